#pragma once
// Which web addresses the game may hand to the system's browser: absolute http or https
// addresses with a host, made only of the characters an address may carry unescaped. The
// check is strict on purpose: the address goes to another program, and one that starts with
// "http" can never be read as an option, a file or a script.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Longer addresses are refused; no page the game links to comes near it.
inline constexpr std::size_t kMaxWebAddressLength = 2048;

// Empty when `address` may be opened; otherwise why not, in words for the log.
std::optional<std::string> webAddressProblem(std::string_view address);
inline bool isOpenableWebAddress(std::string_view address) {
    return !webAddressProblem(address).has_value();
}

}  // namespace engine
