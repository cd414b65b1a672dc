/*
 * Gives menu components a thin layer over the engine's services. Each call looks its service up
 * afresh, and a missing one leads to a log line naming the caller and a neutral result: null, 0,
 * false or no action. The ad service is found through its published instance instead of the
 * engine's lookup, and scene loads go straight to the engine.
 */
#include "game/frontend/menu_services.hpp"

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/media/audio.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/application.hpp"
#include "engine/services/device.hpp"
#include "engine/services/log.hpp"
#include "engine/services/stored_settings.hpp"
#include "game/state/stored_keys.hpp"

namespace game::frontend {

namespace {
// The pointer is null after a report, so callers must test it. A missing audio service asked for
// by MainManu logs "MainManu: no audio service; ignored".
template <class S>
S* serviceOrReport(const engine::Engine& engine, std::string_view caller, std::string_view what) {
    S* s = engine.findService<S>();
    if (!s)
        engine::logLine(engine,
                        std::string(caller) + ": no " + std::string(what) + " service; ignored");
    return s;
}
}  // namespace

// Keeps a reference to the engine and a view of the type's name, copying neither, so both must
// outlive this object. That matters in sequences such as Splash::dely, which hold one across their
// waits.
MenuServices::MenuServices(const engine::Component& caller)
    : engine_(caller.engine()), caller_(caller.type().name) {}

engine::StoredSettings* MenuServices::store() const {
    return serviceOrReport<engine::StoredSettings>(engine_, caller_, "stored settings");
}

// Without a store this gives 0, so callers that test for 1 take the flag as not set.
std::int32_t MenuServices::storedInt(std::string_view key) const {
    const engine::StoredSettings* s = store();
    return s ? s->getInt(key) : 0;
}

void MenuServices::storeInt(std::string_view key, std::int32_t value) const {
    if (engine::StoredSettings* s = store()) s->setInt(key, value);
}

float MenuServices::storedVolume() const {
    const engine::StoredSettings* s = store();
    return s ? s->getFloat(keys::Muics) : 0.0f;
}

void MenuServices::setListenerVolume(float volume) const {
    if (auto* audio = serviceOrReport<engine::Audio>(engine_, caller_, "audio"))
        audio->setListenerVolume(volume);
}

void MenuServices::setScreenNeverSleeps() const {
    if (auto* device = serviceOrReport<engine::Device>(engine_, caller_, "device"))
        device->setSleepTimeout(engine::SleepTimeout::never());
}

// A missing application service counts as offline; the null test has to stand first because the
// second half uses the pointer.
bool MenuServices::internetReachable() const {
    const auto* app = serviceOrReport<engine::Application>(engine_, caller_, "application");
    return app && app->internetReachability() != engine::Reachability::NotReachable;
}

void MenuServices::openUrl(std::string_view address) const {
    if (auto* app = serviceOrReport<engine::Application>(engine_, caller_, "application"))
        app->openUrl(address);
}

void MenuServices::quit() const {
    if (auto* app = serviceOrReport<engine::Application>(engine_, caller_, "application"))
        app->quit();
}

void MenuServices::setControlScheme(engine::ControlScheme scheme) const {
    if (auto* package =
            serviceOrReport<engine::VehiclePackage>(engine_, caller_, "vehicle package"))
        package->setControlScheme(scheme);
}

// Asks for the instance on each call, so the answer reflects the moment of asking.
engine::AdService* MenuServices::ads() const {
    engine::AdService* ads = engine::AdService::instance.get();
    if (!ads) log(std::string(caller_) + ": no ad service is running; ad call ignored");
    return ads;
}

// The ad service is tested first because both outcomes need it, the notice included. With an ad
// service but no application service, the player gets the notice.
void MenuServices::requestRewardedAd() const {
    engine::AdService* service = ads();
    if (!service) return;
    if (internetReachable())
        service->ShowRewarded();
    else
        service->ShowNoInternetNotice();
}

void MenuServices::loadScene(std::string_view name) const {
    engine_.scenes().load(std::string(name));
}

void MenuServices::log(std::string_view message) const {
    engine::logLine(engine_, message);
}

}  // namespace game::frontend
