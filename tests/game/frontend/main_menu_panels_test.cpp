// The main menu switches its panels and highlights in its own order (show the main panel,
// then hide the one left; hide the steering wheel's highlight first ...). With panels that
// carry the rectangle banner, the order decides whether the banner stays up.

#include <gtest/gtest.h>

#include "tests/game/frontend/content_story.hpp"

namespace {

TEST(MainMenuPanels, SwitchInTheMenusOwnOrderSoThatTheLastSwitchLeavesTheBanner) {
    EXPECT_EQ(tc_test::runContentStory(
                  // No acceptance stored: the notice shows, then the main panel goes.
                  "load MenuPanels\n"
                  "expect shown MainManu.privacy\n"
                  "expect banner bottomleft hidden\n"
                  "call MainManu.save\n"
                  "expect banner bottomleft shown\n"
                  // Back from a dialog: the main panel shows, then the dialog goes.
                  "call MainManu.ExitPnltrue\n"
                  "call MainManu.ExitNo\n"
                  "expect banner bottomleft hidden\n"
                  "call MainManu.SettingPnlTrue\n"
                  "expect banner bottomleft shown\n"
                  "call MainManu.Settingback\n"
                  "expect banner bottomleft hidden\n"
                  // Steering: its highlight shows, then the gyroscope's and the buttons' go.
                  "call MainManu.SettingPnlTrue\n"
                  "call MainManu.Steering\n"
                  "expect shown MainManu.SteeringBg\n"
                  "expect hidden MainManu.GyroBg\n"
                  "expect banner bottomleft hidden\n"),
              "");
}

}  // namespace
