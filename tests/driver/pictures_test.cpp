// Pictures of a campaign run, drawn offscreen through the window's renderer.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/truckcity/run_command.hpp"
#include "apps/truckcity/temporary_directory.hpp"

// Mesa's driver, loaded and unloaded at run time, leaves allocations that LeakSanitizer can't
// name; the rest of AddressSanitizer stays on. (Read only by sanitizer builds.)
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
    return "detect_leaks=0";
}

namespace {

TEST(CampaignPictures, PicturesOfTheRunGoIntoTheFolderItIsGiven) {
    app::TemporaryDirectory folder;
    const auto frames = folder.path() / "frames";
    std::ostringstream out, err;
    const int status = runRunCommand(
        {"--levels", "2", "--budget", "4", "--frames", frames.string(), "--every", "5"}, out, err);
    if (err.str().find("no pictures") != std::string::npos) GTEST_SKIP() << err.str();
    EXPECT_EQ(status, 1) << "a stuck level is not a success\n" << out.str();
    EXPECT_TRUE(std::filesystem::exists(frames / "frame-00001.png")) << err.str();
    EXPECT_TRUE(std::filesystem::exists(frames / "frame-00002.png")) << err.str();
}

}  // namespace
