#pragma once
// What the menu screens ask of the platform, in the game's words: the stored progress, the
// master volume, the screen's sleep, the internet, web pages, quitting, the control scheme,
// the ad service and scene loads. A service the host did not provide is reported in the log,
// with the asking component's class, and the call does nothing, so that a bare test engine
// runs the menus too.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/vehicle/vehicle_package.hpp"

namespace engine {
class AdService;
class Component;
class Engine;
class StoredSettings;
}  // namespace engine

namespace game::frontend {

class MenuServices {
public:
    explicit MenuServices(const engine::Component& caller);

    // nullptr (and a line in the log) when the host provided no store.
    engine::StoredSettings* store() const;
    std::int32_t storedInt(std::string_view key) const;
    void storeInt(std::string_view key, std::int32_t value) const;
    // The stored master volume "Muics"; 0 when absent, which silences the game.
    float storedVolume() const;

    void setListenerVolume(float volume) const;
    void setScreenNeverSleeps() const;
    // Mobile data and a local network both count.
    bool internetReachable() const;
    void openUrl(std::string_view address) const;
    void quit() const;
    void setControlScheme(engine::ControlScheme scheme) const;

    // The run's ad service, or nullptr (and a line in the log) when none is running.
    engine::AdService* ads() const;
    // With internet, a rewarded ad; without, the ad service's notice and nothing else.
    void requestRewardedAd() const;

    void loadScene(std::string_view name) const;
    void log(std::string_view message) const;

private:
    engine::Engine& engine_;
    std::string_view caller_;  // the class name that prefixes reports (registered, lasting)
};

}  // namespace game::frontend
