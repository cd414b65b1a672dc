#pragma once
// Everything the game calls on besides the engine core, in one bundle for a host (the
// window, the headless runner, a test): the log, the application and device services, the
// audio, the caller's stored settings, and the ad service on its object of the persistent
// scene.
//
//     StoredSettings settings(StoredSettings::defaultPath());
//     Platform platform(settings, std::move(options));  // declared before the engine:
//     Engine engine;                                   // the engine's scenes use the
//     platform.attach(engine);                         // services until they go
//
// Main thread only.

#include <memory>

#include "engine/core/weak_ref.hpp"
#include "engine/media/audio.hpp"
#include "engine/services/application.hpp"
#include "engine/services/device.hpp"
#include "engine/services/log.hpp"

namespace engine {

class AdService;
class Engine;
class StoredSettings;

struct PlatformOptions {
    bool desktop = false;      // open web pages with xdg-open; headless runs only record them
    bool logToStderr = false;  // echo the diagnostic log
    Application::Opener openWebPage;  // set: web pages open through it instead (the browser)
    std::unique_ptr<AudioBackend> audioBackend;  // empty: the null backend
};

class Platform {
public:
    explicit Platform(StoredSettings& settings, PlatformOptions options = {});
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // Provides every service to `engine` and creates the ad service in its persistent scene.
    // The platform must outlive the engine.
    AdService& attach(Engine& engine);

    Log& log() { return log_; }
    Application& application() { return application_; }
    Device& device() { return device_; }
    Audio& audio() { return audio_; }
    StoredSettings& settings() { return settings_; }
    // Throws engine::Error before attach() and after the engine is gone.
    AdService& ads() const;

private:
    Log log_;
    Application application_;
    Device device_;
    Audio audio_;
    StoredSettings& settings_;
    WeakRef<AdService> ads_;  // absent before attach() and once the engine is gone
};

}  // namespace engine
