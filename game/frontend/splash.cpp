/*
 * Runs two timed ways into a scene. The splash sequence waits, calls for ads and loads the main
 * menu by name. The loading panel goes from start through a delayed LoadingEnable to
 * AsynchronousLoad, which polls a background load once a frame, fills the bar and permits the
 * switch when the load reaches its held point.
 */
#include "game/frontend/splash.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/error.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/ui/fill_image.hpp"
#include "game/frontend/menu_services.hpp"
#include "game/state/scene_names.hpp"

namespace game {

namespace {
// A background load holds here until it is allowed to activate.
constexpr float kHeldProgress = 0.9f;
}  // namespace

void Splash::start() {
    startSequence("dely");
}

// The ad service is fetched again after the second wait instead of being kept across it. With none
// running, the waits and the menu load go on unchanged.
engine::TimedSequence Splash::dely() {
    const frontend::MenuServices services(*this);
    co_await engine::seconds(4);
    if (engine::AdService* ads = services.ads()) {
        ads->ShowBannerTopLeft();
        ads->ShowBannerTopRight();
        ads->ShowRectangleBannerBottomLeft();
        ads->ShowInterstitial();
    }
    co_await engine::seconds(4);
    if (engine::AdService* ads = services.ads()) ads->HideBannerBottomLeft();
    co_await engine::seconds(0.3);
    services.loadScene(scenes::MainManu);
}

// A progress of 0.45 fills half the bar and 0.9 fills it. A finished load at 1.0 would give about
// 1.11, which the clamp brings back to 1.
float loadingBarFill(float loadProgress) {
    return std::clamp(loadProgress / kHeldProgress, 0.0f, 1.0f);
}

void Loading::start() {
    frontend::MenuServices(*this).setScreenNeverSleeps();
    invoke("LoadingEnable", delay);
}

// As a registered operation this can also be called before the delay is over; cancelling the
// pending call then keeps it from starting a second load.
void Loading::LoadingEnable() {
    startSequence("AsynchronousLoad");
    cancelInvokes();
}

engine::TimedSequence Loading::AsynchronousLoad() {
    co_await engine::nextFrame();
    std::shared_ptr<engine::BackgroundLoad> load;
    try {
        load = engine().scenes().loadInBackground(SceneName);
    } catch (const engine::Error& unknown) {
        // A scene that cannot be loaded ends the sequence here, with the reason in the log and the
        // current scene still in place.
        frontend::MenuServices(*this).log("Loading on '" + object().path() +
                                          "': " + unknown.what());
        co_return;
    }
    while (!load->done) {
        progress = loadingBarFill(load->progress);
        if (loadingImg) loadingImg->setFillAmount(progress);
        // The bar is full in the frame the load reaches its held point, and the scene may
        // take over from the next frame on.
        if (load->progress == kHeldProgress) load->allowActivation = true;
        // Hands control back to the engine between polls; without it the loop would spin inside
        // one frame.
        co_await engine::nextFrame();
    }
}

}  // namespace game

// The registered name must match the string that start passes to startSequence.
TC_COMPONENT(game::Splash, "Splash") {
    type.sequence("dely", &game::Splash::dely);
}

TC_COMPONENT(game::Loading, "Loading") {
    using game::Loading;
    const engine::FieldFlags required{.required = true, .perLevel = false, .assetDir = {}};
    type.field("loadingImg", &Loading::loadingImg, required)
        .field("SceneName", &Loading::SceneName, required)
        .field("delay", &Loading::delay)
        .op("LoadingEnable", &Loading::LoadingEnable)
        .sequence("AsynchronousLoad", &Loading::AsynchronousLoad);
}
