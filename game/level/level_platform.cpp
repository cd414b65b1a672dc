/*
 * Carries out the level manager's requests to the host, holding nothing but a reference to the
 * caller's engine, so an instance can be built for a single call and dropped. Most calls look
 * their service up afresh through one helper that logs a missing service and returns null, after
 * which the call skips its work or returns a neutral value. The banner calls take the ad service
 * from its own static instance instead. The static setters need no engine and pass over a null
 * pointer without a log line.
 */
#include "game/level/level_platform.hpp"

#include <string>

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/media/audio.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/device.hpp"
#include "engine/services/log.hpp"
#include "engine/services/stored_settings.hpp"
#include "engine/vehicle/vehicle_controller.hpp"
#include "game/state/stored_keys.hpp"

namespace game::level {

namespace {
template <class S>
S* serviceOrReport(const engine::Engine& engine, std::string_view what) {
    S* s = engine.findService<S>();
    if (!s) engine::logLine(engine, "GameManager: no " + std::string(what) + " service; ignored");
    return s;
}
}  // namespace

// Only the engine is taken from the caller and the component itself is not kept, so an instance
// must not outlive that engine.
Platform::Platform(const engine::Component& caller) : engine_(caller.engine()) {}

engine::StoredSettings* Platform::store() const {
    return serviceOrReport<engine::StoredSettings>(engine_, "stored settings");
}

float Platform::storedVolume() const {
    const engine::StoredSettings* s = store();
    return s ? s->getFloat(keys::Muics) : 0.0f;
}

void Platform::setListenerVolume(float volume) const {
    if (auto* audio = serviceOrReport<engine::Audio>(engine_, "audio"))
        audio->setListenerVolume(volume);
}

void Platform::setAudioOn(engine::AudioSource* source, bool on) {
    if (source) source->setEnabled(on);
}

int Platform::totalMemoryMB() const {
    const auto* device = serviceOrReport<engine::Device>(engine_, "device");
    // Without a device this reports 0 MB, which qualityTierFor puts in its lowest tier: level 1,
    // far clip 60, no fence.
    return device ? device->totalMemoryMB() : 0;
}

void Platform::setQualityLevel(int level) const {
    if (auto* device = serviceOrReport<engine::Device>(engine_, "device"))
        device->setQualityLevel(level, true);
}

void Platform::setFarClipPlane(engine::Camera* camera, float metres) {
    if (camera) camera->farClipPlane = metres;
}

void Platform::setBackgroundLoadingLow() const {
    if (auto* device = serviceOrReport<engine::Device>(engine_, "device"))
        device->setBackgroundLoadingPriority(engine::LoadingPriority::Low);
}

void Platform::setScreenNeverSleeps() const {
    if (auto* device = serviceOrReport<engine::Device>(engine_, "device"))
        device->setSleepTimeout(engine::SleepTimeout::never());
}

void Platform::setEngineRunning(bool running) const {
    auto* package = serviceOrReport<engine::VehiclePackage>(engine_, "vehicle package");
    if (!package) return;
    engine::VehicleController* current = package->currentController();
    if (!current) return;
    // The condition holds for stopping as well as starting: with both flags false, a call from
    // Fail or from Resume leaves the controller untouched.
    if (!package->runEngineAtStart && !current->externalControl) return;
    current->engineRunning = running;
    current->fuelInput = 1;
}

void Platform::setControlScheme(engine::ControlScheme scheme) const {
    if (auto* package = serviceOrReport<engine::VehiclePackage>(engine_, "vehicle package"))
        package->setControlScheme(scheme);
}

void Platform::hideBannerTopLeft() const {
    if (engine::AdService* ads = adService()) ads->HideBannerTopLeft();
}

void Platform::hideBannerBottomLeft() const {
    if (engine::AdService* ads = adService()) ads->HideBannerBottomLeft();
}

engine::AdService* Platform::adService() const {
    // The instance is read on every call and never cached, so a service that appears or goes away
    // between two calls is noticed.
    engine::AdService* ads = engine::AdService::instance.get();
    if (!ads)
        engine::logLine(engine_, "GameManager: no ad service is running; banner call ignored");
    return ads;
}

void Platform::logError(std::string_view message) const {
    engine::logLine(engine_, message);
}

}  // namespace game::level
