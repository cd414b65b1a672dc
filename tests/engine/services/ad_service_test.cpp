/*
 * Drives the ad service through an engine with two small scenes, stepping frames by hand at 0.1 s
 * each. Tests choose which ads are loaded, ask for one and run frames past its 3 seconds, then
 * look at what is showing, the time scale, the rewards and the call counts. The service sits in
 * the persistent scene, so scene changes in the middle of a test leave it in place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/application.hpp"
#include "engine/services/log.hpp"
#include "engine/ui/button.hpp"

namespace {

using engine::AdKind;
using engine::AdService;
using engine::Banner;

// Sets the time scale when its scene wakes, as the gameplay scene's level manager does.
class ScaleSetter : public engine::Component {
public:
    void awake() override { engine().time().timeScale = 1; }
};
TC_COMPONENT(ScaleSetter, "TestScaleSetter") {}

class AdServiceTest : public ::testing::Test {
protected:
    AdServiceTest() {
        engine.provide(log);
        engine.provide(application);
        // Loading depends on being online, so the fixture fixes the answer instead of asking the
        // machine it runs on.
        application.overrideReachability(engine::Reachability::ViaLocalNetwork);
        for (const char* name : {"MainManu", "GamePlay"})
            engine.scenes().registerScene(name, [](engine::Engine& e, const std::string& n) {
                auto s = std::make_unique<engine::Scene>(e, n);
                // Only GamePlay gets the component that writes the time scale, so entering
                // MainManu never disturbs it.
                if (n == "GamePlay") s->createObject("GameManager").addComponent<ScaleSetter>();
                return s;
            });
        engine.scenes().loadNow("MainManu");
        ads = &engine.persistentScene().createObject("AdService").addComponent<AdService>();
        // At 0.1 s a frame, 29 frames (2.9 s) fall short of the end and 31 (3.1 s) pass it. The
        // tests avoid exactly 30, where rounding in the summed time could decide.
        ads->adSeconds = 3;
        ads->setRewardHandler([this] { ++rewards; });
        frames(1);  // its start step
    }
    void frames(int n, double dt = 0.1) { engine.runFrames(n, dt); }
    // All three kinds are set each time, so nothing left from an earlier case or loaded meanwhile
    // carries over.
    void loadOnly(bool video, bool rewardedInterstitial, bool interstitial) {
        ads->setLoaded(AdKind::RewardedVideo, video);
        ads->setLoaded(AdKind::RewardedInterstitial, rewardedInterstitial);
        ads->setLoaded(AdKind::Interstitial, interstitial);
    }

    // The engine is declared after the log and the application it was given, so it is destroyed
    // before them.
    engine::Log log;
    engine::Application application{log};
    engine::Engine engine;
    AdService* ads = nullptr;
    int rewards = 0;
};

TEST_F(AdServiceTest, IsPublishedAndItsNoticeWaitsHiddenInThePersistentScene) {
    EXPECT_EQ(AdService::instance.get(), ads);
    ASSERT_NE(ads->NoInternetNotice, nullptr);
    EXPECT_EQ(&ads->NoInternetNotice->scene(), &engine.persistentScene());
    EXPECT_FALSE(ads->NoInternetNotice->activeSelf());

    engine.scenes().loadNow("GamePlay");
    EXPECT_EQ(AdService::instance.get(), ads);  // scenes come and go, the service stays
}

TEST_F(AdServiceTest, ShowRewardedFallsBackFromVideoToRewardedInterstitialToTheNotice) {
    // An empty shown means that no ad could run and the notice is expected in its place.
    const struct {
        bool video, rewardedInterstitial;
        std::optional<AdKind> shown;
    } cases[] = {{true, true, AdKind::RewardedVideo},
                 {true, false, AdKind::RewardedVideo},
                 {false, true, AdKind::RewardedInterstitial},
                 {false, false, std::nullopt}};
    for (const auto& c : cases) {
        ads->HideNoInternetNotice();
        // The plain interstitial is loaded in each case, yet the last one still ends in the
        // notice: it never stands in for a rewarded ad.
        loadOnly(c.video, c.rewardedInterstitial, true);
        ads->ShowRewarded();
        EXPECT_EQ(ads->showing(), c.shown) << c.video << c.rewardedInterstitial;
        EXPECT_EQ(ads->NoInternetNotice->activeSelf(), !c.shown)
            << c.video << c.rewardedInterstitial;
        frames(31);  // the ad runs its 3 s out
        EXPECT_EQ(ads->showing(), std::nullopt);
    }
    // Four calls but three rewards: the call that only raised the notice is counted and pays
    // nothing.
    EXPECT_EQ(rewards, 3);
    EXPECT_EQ(ads->callCount("ShowRewarded"), 4);
}

TEST_F(AdServiceTest, AFullScreenAdHoldsGameTimeAndGivesBackThePreviousScale) {
    engine.time().timeScale = 3;  // a fast-forwarded level
    loadOnly(false, false, true);
    ads->ShowInterstitial();
    ASSERT_EQ(ads->showing(), AdKind::Interstitial);
    const double gameTimeAtStart = engine.time().time;
    frames(29);  // 2.9 real seconds: still up
    // Game time stands still while the ad's own 3 seconds run in real time; measured in game time,
    // the ad would never end.
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    EXPECT_EQ(engine.time().time, gameTimeAtStart);
    ASSERT_EQ(ads->showing(), AdKind::Interstitial);

    frames(2);
    EXPECT_EQ(ads->showing(), std::nullopt);
    EXPECT_EQ(engine.time().timeScale, 3.0f);
    // The scale came back somewhere within the two frames above, so a whole frame runs at scale 3
    // before the clock is read.
    frames(1);
    EXPECT_GT(engine.time().time, gameTimeAtStart);
    EXPECT_EQ(rewards, 0);  // an interstitial pays nothing
}

TEST_F(AdServiceTest, ASceneThatSetsTheScaleDuringAnAdWaitsForTheAdToClose) {
    loadOnly(false, false, true);
    // 2 differs from the 1 that the new scene writes, so the end of the test can tell a restored
    // old value from the newer one.
    engine.time().timeScale = 2;
    ads->ShowInterstitial();
    engine.scenes().load("GamePlay");  // its level manager sets the scale to 1 when it wakes
    frames(5);
    EXPECT_EQ(engine.activeScene()->name(), "GamePlay");
    // ScaleSetter has written 1 by now, 0.5 s into the ad, but the hold must still win.
    EXPECT_EQ(engine.time().timeScale, 0.0f);
    frames(30);
    EXPECT_EQ(engine.time().timeScale, 1.0f);  // the latest wish, not the 2 from before
}

TEST_F(AdServiceTest, TheRewardIsGrantedInAFrameAfterTheAdRanOutNotWhenItWasAskedFor) {
    loadOnly(true, false, false);
    ads->ShowRewarded();
    EXPECT_EQ(rewards, 0);
    frames(29);
    EXPECT_EQ(rewards, 0);
    // These two frames take the ad from 2.9 s to 3.1 s, across its end.
    frames(2);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->rewardsGranted(), 1);
}

TEST_F(AdServiceTest, ShowCallsDuringAnAdAreCountedAndChangeNothing) {
    loadOnly(true, true, true);
    ads->ShowRewarded();
    ads->ShowRewarded();
    ads->ShowInterstitial();
    EXPECT_EQ(ads->showing(), AdKind::RewardedVideo);
    // The ignored calls must not use up the ads they asked for, so both are still loaded.
    EXPECT_TRUE(ads->isLoaded(AdKind::RewardedInterstitial));
    EXPECT_TRUE(ads->isLoaded(AdKind::Interstitial));
    frames(31);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(ads->callCount("ShowRewarded"), 2);
    EXPECT_EQ(ads->callCount("ShowInterstitial"), 1);
}

TEST_F(AdServiceTest, BannersStayAsTheLastCallLeftThemAcrossScenes) {
    ads->ShowBannerTopLeft();
    ads->ShowBannerTopRight();
    ads->ShowRectangleBannerBottomLeft();
    // The hiding call leaves out "Rectangle", but it acts on the same banner as
    // ShowRectangleBannerBottomLeft.
    ads->HideBannerBottomLeft();
    engine.scenes().loadNow("GamePlay");
    frames(3);
    EXPECT_TRUE(ads->bannerShown(Banner::TopLeft));
    EXPECT_TRUE(ads->bannerShown(Banner::TopRight));
    EXPECT_FALSE(ads->bannerShown(Banner::BottomLeftRectangle));

    ads->HideBannerTopLeft();
    // Hiding a hidden banner changes nothing, yet it counts as a call: the counters record
    // requests, not effects.
    ads->HideBannerTopLeft();
    EXPECT_FALSE(ads->bannerShown(Banner::TopLeft));
    EXPECT_EQ(ads->callCount("HideBannerTopLeft"), 2);
    EXPECT_EQ(ads->callCount("ShowBannerTopRight"), 1);
    EXPECT_EQ(ads->callCount("HideBannerTopRight"), 0);
}

TEST_F(AdServiceTest, TheNetworkFillsOnlyWhatItHasAndOnlyWhenOnline) {
    // A load takes 0.5 s, so the 6 frames below (0.6 s) are just enough for one.
    ads->loadSeconds = 0.5f;
    ads->rewardedVideoFill = false;
    loadOnly(false, false, false);
    frames(6);
    EXPECT_FALSE(ads->isLoaded(AdKind::RewardedVideo));
    EXPECT_TRUE(ads->isLoaded(AdKind::RewardedInterstitial));
    EXPECT_TRUE(ads->isLoaded(AdKind::Interstitial));

    application.overrideReachability(engine::Reachability::NotReachable);
    ads->rewardedVideoFill = true;
    ads->ShowInterstitial();  // used up; offline, no new one comes
    // 4 s covers the 3 s ad and a 0.5 s load after it, so if the network still answered, a new
    // interstitial would be there by now.
    frames(40);
    EXPECT_FALSE(ads->isLoaded(AdKind::Interstitial));
    EXPECT_FALSE(ads->isLoaded(AdKind::RewardedVideo));

    application.overrideReachability(engine::Reachability::ViaMobileData);
    frames(6);
    EXPECT_TRUE(ads->isLoaded(AdKind::Interstitial));
    EXPECT_TRUE(ads->isLoaded(AdKind::RewardedVideo));
}

TEST_F(AdServiceTest, TheNoticesCloseButtonHidesIt) {
    ads->ShowNoInternetNotice();
    ASSERT_TRUE(ads->NoInternetNotice->activeInHierarchy());
    // The close button is the notice's first child, so the order of its children matters here.
    auto& close = ads->NoInternetNotice->child(0).get<engine::Button>();
    EXPECT_TRUE(close.click());
    EXPECT_FALSE(ads->NoInternetNotice->activeSelf());
}

TEST_F(AdServiceTest, TheGameCallsEveryOperationByItsName) {
    const char* names[] = {
        "ShowBannerTopLeft", "ShowBannerTopRight",   "ShowRectangleBannerBottomLeft",
        "HideBannerTopLeft", "HideBannerBottomLeft", "ShowInterstitial",
        "ShowRewarded"};
    // Calling by name must reach the same counter as the method of that name. ShowRewarded comes
    // right after ShowInterstitial and is counted whether or not it can show anything.
    for (const char* name : names) ads->call(name);
    for (const char* name : names) EXPECT_EQ(ads->callCount(name), 1) << name;
}

}  // namespace
