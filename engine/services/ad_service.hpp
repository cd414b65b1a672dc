#pragma once
// Advertising, for the whole run: three banners, full-screen interstitials and two kinds of
// rewarded ad, served by a simulated ad network whose fill and ad length are settings.
//
// One AdService lives on an object of the engine's persistent scene (Platform puts it there)
// and is reached through `AdService::instance`. Banners stay as the last call left them,
// across scenes. While a full-screen ad shows, game time is held (time scale 0); it comes
// back afterwards at the scale it had, or at the one the game asked for meanwhile. The ad's
// length is counted in real time. A rewarded ad that ran to its end calls the reward handler
// the game set, from the service's per-frame step on the main thread.
//
// Every operation call is counted by its name, also the ones that change nothing, for tests.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/object_ref.hpp"
#include "engine/core/weak_ref.hpp"

namespace engine {

class SceneObject;

enum class AdKind { Interstitial, RewardedVideo, RewardedInterstitial };
enum class Banner { TopLeft, TopRight, BottomLeftRectangle };
const char* toString(AdKind kind);

class AdService : public Component {
public:
    static inline Published<AdService> instance;

    // --- the simulated ad network ----------------------------------------------------------
    bool interstitialFill = true;  // whether the network has an ad of that kind to give
    bool rewardedVideoFill = true;
    bool rewardedInterstitialFill = true;
    float adSeconds = 5;    // real seconds a full-screen ad stays up
    float loadSeconds = 1;  // real seconds a load takes; an unfilled load is retried as often

    // The notice shown when no rewarded ad can be had; the game may also show it directly.
    // Made hidden, with a close button, in the persistent scene when the scene sets none.
    ObjectRef NoInternetNotice;

    // --- operations, by the names the game calls ------------------------------------------
    void ShowBannerTopLeft();
    void ShowBannerTopRight();
    void ShowRectangleBannerBottomLeft();
    void HideBannerTopLeft();
    void HideBannerBottomLeft();
    // A loaded interstitial, or nothing.
    void ShowInterstitial();
    // A loaded rewarded video, else a loaded rewarded interstitial, else NoInternetNotice.
    void ShowRewarded();
    void ShowNoInternetNotice();
    void HideNoInternetNotice();

    // --- the game's side -------------------------------------------------------------------
    // Called once per reward earned, on the main thread.
    void setRewardHandler(std::function<void()> handler) { rewardHandler_ = std::move(handler); }
    // The ad network reports that the player earned a reward: counted, and handed to the game.
    void grantReward();

    bool bannerShown(Banner banner) const { return banners_[index(banner)]; }
    bool isLoaded(AdKind kind) const { return slots_[index(kind)].loaded; }
    // The full-screen ad up now, if any.
    std::optional<AdKind> showing() const { return showing_; }
    // Real seconds until the full-screen ad that shows closes (0 when none shows).
    double secondsLeft() const { return showing_ ? showLeft_ : 0; }
    int rewardsGranted() const { return rewardsGranted_; }
    // How often an operation was called, by its name.
    int callCount(std::string_view operation) const;
    const std::map<std::string, int, std::less<>>& calls() const { return calls_; }

    // The network's state, set by hand (tests, scenarios). A loaded slot stays loaded until
    // shown; an unloaded one starts a new load.
    void setLoaded(AdKind kind, bool loaded);

    void awake() override;
    void update() override;
    void lateUpdate() override;

private:
    struct Slot {
        bool loaded = false;
        double loadLeft = 0;  // real seconds until the pending load answers
    };

    static std::size_t index(AdKind kind) { return static_cast<std::size_t>(kind); }
    static std::size_t index(Banner banner) { return static_cast<std::size_t>(banner); }
    void count(std::string_view operation);
    void setBanner(Banner banner, bool shown) { banners_[index(banner)] = shown; }
    void makeNotice();
    bool fills(AdKind kind) const;
    bool online() const;
    void advanceLoads(double realDt);
    void startShowing(AdKind kind);
    void finishShowing();
    void holdGameTime();

    std::array<bool, 3> banners_{};
    std::array<Slot, 3> slots_{};
    std::optional<AdKind> showing_;
    double showLeft_ = 0;
    float resumeScale_ = 1;
    std::function<void()> rewardHandler_;
    int rewardsGranted_ = 0;
    std::map<std::string, int, std::less<>> calls_;
};

}  // namespace engine
