/*
 * Runs simulated ads as a cycle of load, show and close, driven by update(). A slot per ad kind
 * counts down to an answer from the network; a show operation uses up a loaded slot and freezes
 * game time, and the countdown in update() closes the ad, restores the time scale and grants a
 * reward for the rewarded kinds. Loads go on while an ad is up, and one full-screen ad shows at a
 * time. Banners are plain flags outside this cycle.
 */
#include "engine/services/ad_service.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/services/application.hpp"
#include "engine/services/log.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_label.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

const char* toString(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded video";
        case AdKind::RewardedInterstitial:
            return "rewarded interstitial";
    }
    return "?";
}

// --- life ---------------------------------------------------------------------------------

void AdService::awake() {
    instance.publish(*this);
    if (&scene() != &engine().persistentScene())
        logLine(engine(), "AdService on '" + object().path() +
                              "' is not in the persistent scene; it will go with its scene");
    if (!NoInternetNotice) makeNotice();
    // A slot's countdown starts at 0, so without this the first update() would already get an
    // answer instead of waiting loadSeconds.
    for (Slot& slot : slots_) slot.loadLeft = loadSeconds;  // the network is asked at once
}

// The notice of a run without internet: a panel with a line of text and a close button.
void AdService::makeNotice() {
    SceneObject& notice = scene().createObject("NoInternetNotice", &object());
    notice.hide();
    notice.addComponent<TextLabel>().text = "No ad is available. Check your internet connection.";
    auto& panel = notice.addComponent<UiLayout>();
    panel.size = {640, 280};
    panel.opacity = 0.95f;
    SceneObject& close = scene().createObject("Close", &notice);
    auto& closeLayout = close.addComponent<UiLayout>();
    closeLayout.anchor = "bottom";
    closeLayout.position = {0, -24};
    closeLayout.size = {220, 70};
    closeLayout.caption = "Close";
    auto& button = close.addComponent<Button>();
    // The button finds its action by text: these two strings must match the component and
    // operation names registered at the end of the file, or the notice's close button loses its
    // action.
    button.target = &object();
    button.component = "AdService";
    button.operation = "HideNoInternetNotice";
    NoInternetNotice = &notice;
}

void AdService::update() {
    // Unscaled time is needed because a showing ad sets the time scale to 0; a scaled delta would
    // stay at zero and the ad would never close.
    const double realDt = engine().time().unscaledDeltaTime;
    advanceLoads(realDt);
    if (!showing_) return;
    // Comes before the countdown so that a scale the game set since the last frame reaches
    // resumeScale_ before finishShowing() restores it, even on the ad's last frame.
    holdGameTime();
    showLeft_ -= realDt;
    // With adSeconds at 5 and frames of 0.25 s, the twentieth update closes the ad. A length of
    // zero or less closes it on the next update.
    if (showLeft_ <= 0) finishShowing();
}

// The game may set the time scale while an ad is up (a scene that starts sets it to 1);
// that wish is kept for afterwards, and time stays held until the ad is gone.
void AdService::lateUpdate() {
    if (showing_) holdGameTime();
}

// A nonzero scale here was set by someone else during the ad, so it becomes the one to restore. If
// the game ran at 1 and a scene sets 0.5 meanwhile, resumeScale_ turns to 0.5 and time stops
// again. A zero is taken as the hold itself and leaves resumeScale_ alone.
void AdService::holdGameTime() {
    float& scale = engine().time().timeScale;
    if (scale != 0) {
        resumeScale_ = scale;
        scale = 0;
    }
}

// --- the network --------------------------------------------------------------------------

bool AdService::fills(AdKind kind) const {
    switch (kind) {
        case AdKind::Interstitial:
            return interstitialFill;
        case AdKind::RewardedVideo:
            return rewardedVideoFill;
        case AdKind::RewardedInterstitial:
            return rewardedInterstitialFill;
    }
    return false;
}

// Without an application service (a bare test engine) the network counts as reachable.
bool AdService::online() const {
    const Application* app = engine().findService<Application>();
    return !app || app->internetReachability() != Reachability::NotReachable;
}

// The slot's position doubles as its AdKind value, so slots_ needs an entry for every enumerator.
// Fill and reachability count only at the moment a load answers: a loaded ad survives a later loss
// of network. With loadSeconds at 1 and frames of 0.25 s, the fourth update answers, and a failed
// load is tried again four updates later.
void AdService::advanceLoads(double realDt) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.loaded) continue;
        slot.loadLeft -= realDt;
        if (slot.loadLeft > 0) continue;
        slot.loaded = fills(static_cast<AdKind>(i)) && online();
        slot.loadLeft = loadSeconds;
    }
}

void AdService::setLoaded(AdKind kind, bool loaded) {
    Slot& slot = slots_[index(kind)];
    slot.loaded = loaded;
    // The countdown matters only while the slot is unloaded; unloading a slot whose load is
    // pending starts its wait over.
    slot.loadLeft = loadSeconds;
}

// --- full-screen ads ----------------------------------------------------------------------

void AdService::startShowing(AdKind kind) {
    setLoaded(kind, false);  // used up; the next load starts
    showing_ = kind;
    showLeft_ = adSeconds;
    // Saved directly rather than through holdGameTime(), which skips a zero: a game already paused
    // must still be paused after the ad, not resume at a scale left from an earlier one.
    resumeScale_ = engine().time().timeScale;
    engine().time().timeScale = 0;
    logLine(engine(), std::string("AdService: showing a ") + toString(kind));
}

// Needs an ad to be showing, since showing_ is read unchecked. The kind is copied out before the
// reset, and the reward comes last, so the handler finds no ad up and the time scale restored; it
// can set its own scale or start another ad.
void AdService::finishShowing() {
    const AdKind kind = *showing_;
    showing_.reset();
    engine().time().timeScale = resumeScale_;
    logLine(engine(), std::string("AdService: the ") + toString(kind) + " closed");
    if (kind != AdKind::Interstitial) grantReward();
}

void AdService::grantReward() {
    // Counted before the handler runs, so a handler that reads rewardsGranted() sees this reward
    // included. It counts without a handler too.
    ++rewardsGranted_;
    if (rewardHandler_)
        rewardHandler_();
    else
        logLine(engine(), "AdService: a reward was earned but the game set no reward handler");
}

// --- operations ---------------------------------------------------------------------------

void AdService::count(std::string_view operation) {
    // The map's transparent comparison lets a string_view be looked up directly; a std::string is
    // built only for a name's first call.
    auto it = calls_.find(operation);
    if (it == calls_.end()) it = calls_.emplace(std::string(operation), 0).first;
    ++it->second;
}

int AdService::callCount(std::string_view operation) const {
    const auto it = calls_.find(operation);
    // An operation never called gives 0 and gets no entry in calls_.
    return it == calls_.end() ? 0 : it->second;
}

void AdService::ShowBannerTopLeft() {
    count("ShowBannerTopLeft");
    setBanner(Banner::TopLeft, true);
}
void AdService::ShowBannerTopRight() {
    count("ShowBannerTopRight");
    setBanner(Banner::TopRight, true);
}
void AdService::ShowRectangleBannerBottomLeft() {
    count("ShowRectangleBannerBottomLeft");
    setBanner(Banner::BottomLeftRectangle, true);
}
void AdService::HideBannerTopLeft() {
    count("HideBannerTopLeft");
    setBanner(Banner::TopLeft, false);
}
// Clears the flag that ShowRectangleBannerBottomLeft() sets, though the two names differ.
void AdService::HideBannerBottomLeft() {
    count("HideBannerBottomLeft");
    setBanner(Banner::BottomLeftRectangle, false);
}

void AdService::ShowInterstitial() {
    count("ShowInterstitial");
    // A request made while an ad is up or the load is pending is dropped, not queued; only its
    // count remains.
    if (!showing_ && isLoaded(AdKind::Interstitial)) startShowing(AdKind::Interstitial);
}

// While an ad is up the call stops after counting, so the notice does not appear over it. When
// neither rewarded kind is loaded, the fallback goes through the public operation, so one call
// here raises both the ShowRewarded and ShowNoInternetNotice counts.
void AdService::ShowRewarded() {
    count("ShowRewarded");
    if (showing_) return;
    if (isLoaded(AdKind::RewardedVideo))
        startShowing(AdKind::RewardedVideo);
    else if (isLoaded(AdKind::RewardedInterstitial))
        startShowing(AdKind::RewardedInterstitial);
    else
        ShowNoInternetNotice();
}

void AdService::ShowNoInternetNotice() {
    count("ShowNoInternetNotice");
    if (NoInternetNotice) NoInternetNotice->show();
}

void AdService::HideNoInternetNotice() {
    count("HideNoInternetNotice");
    if (NoInternetNotice) NoInternetNotice->hide();
}

// The operation strings here repeat the keys passed to count(), so renaming an operation means
// changing both, and for HideNoInternetNotice the close button's setting in makeNotice() as well.
TC_COMPONENT(engine::AdService, "AdService") {
    type.order(-1000)
        .published(engine::AdService::instance)
        .field("interstitialFill", &engine::AdService::interstitialFill)
        .field("rewardedVideoFill", &engine::AdService::rewardedVideoFill)
        .field("rewardedInterstitialFill", &engine::AdService::rewardedInterstitialFill)
        .field("adSeconds", &engine::AdService::adSeconds)
        .field("loadSeconds", &engine::AdService::loadSeconds)
        .field("NoInternetNotice", &engine::AdService::NoInternetNotice)
        .op("ShowBannerTopLeft", &engine::AdService::ShowBannerTopLeft)
        .op("ShowBannerTopRight", &engine::AdService::ShowBannerTopRight)
        .op("ShowRectangleBannerBottomLeft", &engine::AdService::ShowRectangleBannerBottomLeft)
        .op("HideBannerTopLeft", &engine::AdService::HideBannerTopLeft)
        .op("HideBannerBottomLeft", &engine::AdService::HideBannerBottomLeft)
        .op("ShowInterstitial", &engine::AdService::ShowInterstitial)
        .op("ShowRewarded", &engine::AdService::ShowRewarded)
        .op("ShowNoInternetNotice", &engine::AdService::ShowNoInternetNotice)
        .op("HideNoInternetNotice", &engine::AdService::HideNoInternetNotice);
}

}  // namespace engine
