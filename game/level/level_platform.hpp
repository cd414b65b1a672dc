#pragma once
// What the level manager asks of the platform, in the game's words: the stored progress, the
// master volume, sounds on and off, the device's quality, the current vehicle controller, the
// control scheme and the banners. A service the host did not provide is reported in the log
// and the call does nothing, so that a bare test engine runs the level manager too.

#include <string_view>

#include "engine/vehicle/vehicle_package.hpp"

namespace engine {
class AdService;
class AudioSource;
class Camera;
class Component;
class Engine;
class StoredSettings;
}  // namespace engine

namespace game::level {

class Platform {
public:
    explicit Platform(const engine::Component& caller);

    // nullptr (and a line in the log) when the host provided no store.
    engine::StoredSettings* store() const;
    // The stored master volume "Muics"; 0 when absent, which silences the game.
    float storedVolume() const;
    void setListenerVolume(float volume) const;
    // An audio source is switched on and off through its enabled flag.
    static void setAudioOn(engine::AudioSource* source, bool on);

    int totalMemoryMB() const;
    void setQualityLevel(int level) const;
    static void setFarClipPlane(engine::Camera* camera, float metres);
    void setBackgroundLoadingLow() const;
    void setScreenNeverSleeps() const;

    // Acts on the current vehicle controller, only while the package starts engines itself
    // or that controller is under external control; the fuel input then goes to 1.
    void setEngineRunning(bool running) const;
    void setControlScheme(engine::ControlScheme scheme) const;

    void hideBannerTopLeft() const;
    void hideBannerBottomLeft() const;

    void logError(std::string_view message) const;

private:
    engine::AdService* adService() const;

    engine::Engine& engine_;
};

}  // namespace game::level
