// The window's sound through SDL2's disk driver, which writes the mixed stream to a file: a
// clip is heard and ends by itself, a loop goes on, the master volume scales everything, and
// a clip that isn't there is a line in the log and silence.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>

#include "apps/truckcity/play/sdl_audio.hpp"
#include "apps/truckcity/temporary_directory.hpp"

namespace {

using namespace std::chrono_literals;

class DiskAudio : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output().c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        audio = std::make_unique<app::SdlAudioBackend>(
            std::filesystem::path(TC_SOURCE_DIR) / "content" / "audio",
            [this](const std::string& m) { log += m + "\n"; });
        ASSERT_TRUE(audio->hasDevice()) << log;
    }
    std::string output() const { return (dir.path() / "out.raw").string(); }
    // The loudest sample written since `from` bytes into the file.
    float loudestSince(std::size_t from) const {
        std::ifstream in(output(), std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        float loudest = 0, sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            loudest = std::max(loudest, std::fabs(sample));
        return loudest;
    }
    std::size_t written() const {
        std::error_code ec;
        return static_cast<std::size_t>(std::filesystem::file_size(output(), ec));
    }
    // Waits until `done` holds, for at most `limit`.
    template <class F>
    bool within(std::chrono::milliseconds limit, F done) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(10ms);
        return done();
    }

    app::TemporaryDirectory dir;
    std::string log;
    std::unique_ptr<app::SdlAudioBackend> audio;
};

TEST_F(DiskAudio, AClipIsHeardAndEndsByItselfWhileALoopGoesOn) {
    const std::size_t before = written();
    const engine::VoiceId click = audio->startVoice("button_click.wav", 1, false);
    const engine::VoiceId music = audio->startVoice("music_menu", 0.5f, true);
    EXPECT_TRUE(within(5000ms, [&] { return !audio->isVoicePlaying(click); })) << "the click ends";
    EXPECT_TRUE(audio->isVoicePlaying(music)) << "the loop goes on";
    ASSERT_TRUE(within(3000ms, [&] { return written() > before + 16384; }));
    EXPECT_GT(loudestSince(before), 0.01f) << "and something was heard";
    audio->stopVoice(music);
    EXPECT_FALSE(audio->isVoicePlaying(music));
}

TEST_F(DiskAudio, TheMasterVolumeSilencesEverything) {
    audio->setListenerVolume(0);
    audio->startVoice("music_menu", 1, true);
    audio->setEngineHum(1, 0.5f);
    std::this_thread::sleep_for(100ms);
    const std::size_t from = written();
    ASSERT_TRUE(within(3000ms, [&] { return written() > from + 16384; }));
    EXPECT_EQ(loudestSince(from), 0.0f);
}

TEST_F(DiskAudio, AMissingClipIsALineInTheLogAndSilence) {
    const engine::VoiceId v = audio->startVoice("no_such_clip.wav", 1, true);
    EXPECT_NE(log.find("no_such_clip.wav"), std::string::npos) << log;
    EXPECT_TRUE(within(3000ms, [&] { return !audio->isVoicePlaying(v); }));
}

}  // namespace
