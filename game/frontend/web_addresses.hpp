#pragma once
// The four web pages the menus link to. They are settings of the game, not scene data: a host
// that publishes the game elsewhere provides its own (engine.provide<WebAddresses>(...)), and
// every other run uses the defaults below. Only http and https addresses are ever opened; the
// platform's Application refuses anything else.

#include <string>

namespace engine {
class Engine;
}

namespace game::frontend {

struct WebAddresses {
    std::string PrivacyPolicyUrl = "https://truckcity.example/privacy";
    std::string MoreGamesUrl = "https://truckcity.example/more-games";
    std::string RateUsUrl = "https://truckcity.example/rate";
    std::string InstallGameUrl = "https://truckcity.example/other-game";
};

// The host's addresses, or the defaults when it provided none.
const WebAddresses& webAddresses(const engine::Engine& engine);

}  // namespace game::frontend
