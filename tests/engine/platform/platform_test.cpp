/*
 * Checks how a Platform joins an Engine, and how its Log behaves. Attaching hands the platform's
 * own services to the engine and creates the ad service inside the engine's persistent scene, so
 * that service lives and dies with the engine while the platform outlasts it. Settings go to a
 * temporary folder, so runs share nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/error.hpp"
#include "engine/core/scene.hpp"
#include "engine/media/audio.hpp"
#include "engine/platform/platform.hpp"
#include "engine/services/ad_service.hpp"
#include "engine/services/stored_settings.hpp"
#include "tests/engine/services/temp_dir.hpp"

namespace {

TEST(Platform, ProvidesEveryServiceAndPutsTheAdServiceInThePersistentScene) {
    tc_test::TempDir dir;
    engine::StoredSettings settings(dir / "settings.db");
    engine::Platform platform(settings);
    EXPECT_THROW(platform.ads(), engine::Error);
    {
        // The inner scope ends the engine while the platform lives on, which lets the checks after
        // it see the ad service gone.
        engine::Engine engine;
        engine::AdService& ads = platform.attach(engine);

        // Addresses are compared because the engine must hand out the platform's own objects, not
        // copies.
        EXPECT_EQ(&engine.service<engine::Log>(), &platform.log());
        EXPECT_EQ(&engine.service<engine::Application>(), &platform.application());
        EXPECT_EQ(&engine.service<engine::Device>(), &platform.device());
        EXPECT_EQ(&engine.service<engine::Audio>(), &platform.audio());
        EXPECT_EQ(&engine.service<engine::StoredSettings>(), &settings);
        EXPECT_EQ(&platform.ads(), &ads);
        EXPECT_EQ(engine::AdService::instance.get(), &ads);
        EXPECT_EQ(&ads.scene(), &engine.persistentScene());
        EXPECT_NE(platform.audio().nullBackend(), nullptr);
    }
    EXPECT_THROW(platform.ads(), engine::Error);  // gone with its engine
    EXPECT_FALSE(engine::AdService::instance);
}

TEST(Platform, TheLogIsReadableAndEchoedOnlyWhenAskedFor) {
    tc_test::TempDir dir;
    engine::StoredSettings settings(dir / "settings.db");
    engine::Platform quiet(settings);
    testing::internal::CaptureStderr();
    quiet.log().write("Rewarding User");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(quiet.log().count("Rewarding User"), 1u);

    engine::PlatformOptions echo;
    echo.logToStderr = true;
    engine::Platform loud(settings, std::move(echo));
    // Reading the captured text also ends the capture, so the second platform needs a new one.
    testing::internal::CaptureStderr();
    loud.log().write("Rewarding User");
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Rewarding User"), std::string::npos);
}

TEST(Log, KeepsTheLatestLinesWhenALongRunLogsALot) {
    engine::Log log;
    // Lines "0" to "4" are pushed out by the last five, which leaves "5" at the front.
    for (std::size_t i = 0; i < engine::Log::kMaxLines + 5; ++i) log.write(std::to_string(i));
    EXPECT_EQ(log.lines().size(), engine::Log::kMaxLines);
    EXPECT_EQ(log.lines().front(), "5");
    EXPECT_EQ(log.droppedLines(), 5u);
}

}  // namespace
