// The loading panel against a small content folder of its own: it waits its delay and one
// frame, fills its bar as the background load advances, full exactly at the held point, and
// the new scene takes over on a following frame.

#include <gtest/gtest.h>

#include "game/frontend/splash.hpp"
#include "tests/game/frontend/content_story.hpp"

namespace {

using tc_test::runContentStory;

TEST(LoadingScreen, FillsItsBarAndHandsOverAtTheHeldPoint) {
    // At 50 frames a second, the delay of 2 s is up on frame 100; the load starts a frame
    // later and reads 0, 0.3, 0.6 and then 0.9 on the frames after.
    EXPECT_EQ(runContentStory("fps 50\n"
                              "load Waiting\n"
                              "expect sleep never\n"
                              "frames 98\n"
                              "expect sequence Loading AsynchronousLoad ended\n"
                              "frames 2\n"
                              "expect sequence Loading AsynchronousLoad running\n"
                              "expect fill @Canvas/LoadingPanel/Bar 0\n"
                              "frames 2\n"
                              "expect fill @Canvas/LoadingPanel/Bar 0.333\n"
                              "frames 1\n"
                              "expect fill @Canvas/LoadingPanel/Bar 0.667\n"
                              "frames 1\n"
                              "expect fill @Canvas/LoadingPanel/Bar 1\n"
                              "expect scene Waiting\n"
                              "frames 1\n"
                              "expect scene Next\n"),
              "");
}

TEST(LoadingScreen, AFullScreenAdHoldsTheDelay) {
    EXPECT_EQ(runContentStory("ads interstitial loaded\n"
                              "ads length 3\n"
                              "fps 50\n"
                              "load Waiting\n"
                              "call AdService.ShowInterstitial\n"
                              "wait 2.5\n"
                              "expect sequence Loading AsynchronousLoad ended\n"
                              "wait 2.8\n"
                              "expect scene Next\n"),
              "");
}

TEST(LoadingScreen, AnUnknownSceneIsReportedAndLoadsNothing) {
    EXPECT_EQ(
        runContentStory("load Lost\n"
                        "frames 3\n"
                        "expect log \"Loading on 'LostPanel': there is no scene named 'Nowhere'\"\n"
                        "expect sequence Loading AsynchronousLoad ended\n"
                        "expect scene Lost\n"),
        "");
}

TEST(LoadingScreen, TheBarShowsProgressOverTheHeldPoint) {
    struct Case {
        float progress, fill;
    };
    for (const Case c : {Case{0, 0}, Case{0.45f, 0.5f}, Case{0.9f, 1}, Case{1, 1}, Case{-1, 0}})
        EXPECT_FLOAT_EQ(game::loadingBarFill(c.progress), c.fill) << c.progress;
}

}  // namespace
