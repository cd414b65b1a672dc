/*
 * Builds one log, passes it to the application and device services, and registers these with an
 * engine in attach(). That call also creates the ad service in the persistent scene and keeps a
 * weak reference to it, which ads() checks before use.
 */
#include "engine/platform/platform.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/stored_settings.hpp"

namespace engine {

namespace {
Application::Browser browserOf(const PlatformOptions& options) {
    // The host's opener wins over the desktop flag: with both set the result is HandToHost.
    if (options.openWebPage) return Application::Browser::HandToHost;
    return options.desktop ? Application::Browser::OpenWithXdgOpen
                           : Application::Browser::RecordOnly;
}
}  // namespace

// Members are built in the order the class declares them, so log_ must stay ahead of application_
// and device_, which take it.
Platform::Platform(StoredSettings& settings, PlatformOptions options)
    : log_(options.logToStderr),
      application_(log_, browserOf(options), std::move(options.openWebPage)),
      device_(log_),
      audio_(std::move(options.audioBackend)),
      settings_(settings) {}

AdService& Platform::attach(Engine& engine) {
    engine.provide<Log>(log_);
    engine.provide<Application>(application_);
    engine.provide<Device>(device_);
    engine.provide<Audio>(audio_);
    engine.provide<StoredSettings>(settings_);
    SceneObject& holder = engine.persistentScene().createObject("AdService");
    AdService& ads = holder.addComponent<AdService>();
    ads_.reset(&ads);
    return ads;
}

AdService& Platform::ads() const {
    if (!ads_)
        throw Error(
            "the platform has no ad service: attach(engine) makes it, and it goes with the engine");
    return *ads_;
}

}  // namespace engine
