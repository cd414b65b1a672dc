/*
 * Judges the text of an address and answers with the first reason to refuse it, or with nothing
 * when it passes. The checks go from the whole to the parts: emptiness, length, scheme, the
 * characters of the entire address, and last the host and port cut out of it. Each helper that
 * finds a problem returns it in words, so a filled optional means refusal and is handed on
 * unchanged. No state is kept between calls.
 */
#include "engine/services/web_address.hpp"

#include <cctype>

namespace engine {
namespace {

bool isHex(char c) {
    // The cast matters: isxdigit is undefined for negative values, which a plain char may hold for
    // bytes above 127.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}
bool isAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The unreserved and reserved characters of an address; everything else must be escaped.
bool mayAppearUnescaped(char c) {
    if (isAlnum(c)) return true;
    constexpr std::string_view allowed = "-._~:/?#[]@!$&'()*+,;=";
    return allowed.find(c) != std::string_view::npos;
}

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

std::optional<std::string> characterProblem(std::string_view address) {
    for (std::size_t i = 0; i < address.size(); ++i) {
        const char c = address[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%4" at the very end is refused, "%41" passes.
            // The digits themselves are then visited by the next rounds as ordinary characters.
            if (i + 2 >= address.size() || !isHex(address[i + 1]) || !isHex(address[i + 2]))
                return "a '%' at position " + std::to_string(i) +
                       " is not followed by two hex digits";
            continue;
        }
        // Going through unsigned char makes the message show a byte's code as 0 to 255, never as a
        // huge number from a negative char.
        if (!mayAppearUnescaped(c))
            return "the character with code " +
                   std::to_string(static_cast<unsigned>(static_cast<unsigned char>(c))) +
                   " at position " + std::to_string(i) + " may not appear in an address";
    }
    return std::nullopt;
}

// The host part: letters, digits, dots and dashes (or a bracketed IPv6 address), an optional
// port; no user name, which only serves to disguise where an address leads.
std::optional<std::string> hostProblem(std::string_view authority) {
    if (authority.empty()) return "it names no host";
    if (authority.find('@') != std::string_view::npos) return "it carries a user name";
    std::string_view host = authority;
    if (host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos) return "its IPv6 host is not closed with ']'";
        // From here on `host` is only what follows the name: "[::1]:8080" leaves ":8080".
        host = host.substr(close + 1);
    } else {
        const std::size_t colon = host.find(':');
        const std::string_view name = host.substr(0, colon);
        if (name.empty()) return "it names no host";
        if (name.front() == '-' || name.front() == '.') return "its host starts with '-' or '.'";
        for (char c : name)
            if (!isAlnum(c) && c != '-' && c != '.')
                return "its host holds a '" + std::string(1, c) + "'";
        // Without a colon the rest must be set to empty by hand, since substr(npos) would throw.
        // "example.com:8080" leaves ":8080".
        host = colon == std::string_view::npos ? std::string_view{} : host.substr(colon);
    }
    if (host.empty()) return std::nullopt;
    // Refuses a lone ":" as well as text stuck to a closing bracket, as in "[::1]x".
    if (host.front() != ':' || host.size() == 1) return "its port is malformed";
    for (char c : host.substr(1))
        if (c < '0' || c > '9') return "its port is not a number";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> webAddressProblem(std::string_view address) {
    if (address.empty()) return "the address is empty";
    if (address.size() > kMaxWebAddressLength)
        return "the address is longer than " + std::to_string(kMaxWebAddressLength) + " characters";
    std::string_view rest;
    if (startsWithIgnoringCase(address, "https://")) {
        rest = address.substr(8);
    } else if (startsWithIgnoringCase(address, "http://")) {
        rest = address.substr(7);
    } else {
        return "only http and https addresses are opened";
    }
    // Runs on the full address, so that the positions in its messages count from the scheme's
    // first letter.
    if (auto bad = characterProblem(address)) return bad;
    // The host part ends at the first of these, so an '@' or ':' in a path or query is not taken
    // for a user name or port. With none of them, `end` is npos and the whole rest is judged.
    const std::size_t end = rest.find_first_of("/?#");
    return hostProblem(rest.substr(0, end));
}

}  // namespace engine
