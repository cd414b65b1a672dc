// The window's sound through SDL2's disk driver, which writes the mixed stream to a file: a
// clip is heard and ends by itself, a loop goes on (the music is Ogg Vorbis, the click WAV),
// the master volume scales everything, and a clip that isn't there is a line in the log and
// silence.

#include <gtest/gtest.h>

#include <thread>

#include "tests/apps/window/disk_audio.hpp"

namespace {

using namespace std::chrono_literals;
using disk::DiskAudio;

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
    engine::VehicleSound truck;
    truck.engineRunning = true;
    truck.rpm = 1500;
    truck.reversing = true;
    audio->setVehicleSound(truck);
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
