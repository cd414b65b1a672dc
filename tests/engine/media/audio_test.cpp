/*
 * Checks audio sources, the listener volume and the button click against the null backend, which
 * lets a test read back the voices now sounding and the clips that were started. A test sets up a
 * source, plays or switches it, then compares what the source says of itself with what the backend
 * holds. One test builds an engine without an audio service to show that a source still keeps its
 * own state. The registration test needs no engine at all and asks the type registry for names.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/type_registry.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/button_click.hpp"
#include "engine/ui/button.hpp"
#include "tests/engine/media/media_fixture.hpp"

namespace {

using mediatest::MediaTest;

// One volume asked for and the volume that must result from it.
struct VolumeCase {
    float asked;
    float heard;
};

TEST_F(MediaTest, ListenerVolumeStaysWithinZeroToOneAndReachesTheBackend) {
    // Values outside the range go to the nearer end: -0.25 gives 0 and 3 gives 1. NaN needs its
    // own rule, since it compares false with both ends; it has to come out as silence.
    const VolumeCase cases[] = {{0.5f, 0.5f}, {0.0f, 0.0f},
                                {1.0f, 1.0f}, {-0.25f, 0.0f},
                                {3.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (const VolumeCase& c : cases) {
        audio.setListenerVolume(c.asked);
        EXPECT_EQ(audio.listenerVolume(), c.heard) << "asked " << c.asked;
        // The service and the backend each report a volume, so both are checked against the same
        // number.
        EXPECT_EQ(speakers().listenerVolume(), c.heard) << "asked " << c.asked;
    }
}

TEST_F(MediaTest, SwitchingASourceOffSilencesItAndSwitchingItOnPlaysItAgain) {
    auto& music = make("Music").addComponent<engine::AudioSource>();
    music.clip = "music_gameplay.wav";
    music.loop = true;
    music.setEnabled(false);  // as the level manager's start step does
    // No Play() here: switching the source on is what starts the clip.
    music.setEnabled(true);
    ASSERT_TRUE(music.isPlaying());
    // Fatal, because the lines below dereference begin(), which an empty container does not allow.
    ASSERT_EQ(speakers().voices().size(), 1u);
    EXPECT_EQ(speakers().voices().begin()->second.clip, "music_gameplay.wav");
    EXPECT_TRUE(speakers().voices().begin()->second.loop);

    music.setEnabled(false);
    EXPECT_FALSE(music.isPlaying());
    EXPECT_TRUE(speakers().voices().empty());

    music.setEnabled(true);
    EXPECT_TRUE(music.isPlaying());
    // One voice, not two: the second start must not leave an earlier voice behind.
    EXPECT_EQ(speakers().voices().size(), 1u);
}

TEST_F(MediaTest, AOneShotPlaysOverTheSourcesClipWithoutStoppingIt) {
    auto& source = make("Checkpoint").addComponent<engine::AudioSource>();
    source.clip = "engine_idle.wav";
    source.loop = true;
    source.Play();
    source.playOneShot("checkpoint_1.wav");
    source.playOneShot("checkpoint_2.wav");

    EXPECT_TRUE(source.isPlaying());
    // One-shots are counted apart from the source's own clip: one clip and two one-shots make the
    // three voices below.
    EXPECT_EQ(source.oneShotsPlaying(), 2u);
    EXPECT_EQ(speakers().voices().size(), 3u);
    EXPECT_EQ(speakers().startedClips(),
              (std::deque<std::string>{"engine_idle.wav", "checkpoint_1.wav", "checkpoint_2.wav"}));

    source.Stop();  // a stop silences the one-shots too
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.oneShotsPlaying(), 0u);
    EXPECT_TRUE(speakers().voices().empty());
}

TEST_F(MediaTest, ASourceThatIsOffOrHiddenDoesNotPlayAndSaysWhy) {
    auto& object = make("Horn");
    auto& horn = object.addComponent<engine::AudioSource>();
    horn.clip = "ship_horn.wav";
    // Otherwise switching the source on further down could start the clip, and the list of started
    // clips would not stay empty.
    horn.playOnEnable = false;
    horn.setEnabled(false);
    horn.Play();
    horn.playOneShot("ship_horn.wav");
    horn.setEnabled(true);
    // The source itself is on now, so this covers the other reason for refusing: a hidden object.
    object.hide();
    horn.Play();

    EXPECT_FALSE(horn.isPlaying());
    EXPECT_TRUE(speakers().startedClips().empty());
    // Each refusal is logged, even when repeated: Play and playOneShot while off, then Play while
    // hidden.
    EXPECT_EQ(log.matching("'Horn' is off").size(), 3u);
}

TEST_F(MediaTest, AVolumeWrittenIntoTheFieldReachesThePlayingVoicesOnTheNextFrame) {
    auto& brake = make("Brake").addComponent<engine::AudioSource>();
    brake.clip = "truck_brake.wav";
    brake.volume = 0.8f;
    brake.Play();
    brake.playOneShot("truck_brake.wav");
    brake.volume = 0;  // as the forklift task mutes the brake
    // The volume is a plain field with no setter to pass it on, so a frame has to run before the
    // voices follow. Both the clip and the one-shot were started at 0.8.
    run(0.02);
    for (const auto& [id, voice] : speakers().voices()) EXPECT_EQ(voice.volume, 0.0f);
}

TEST_F(MediaTest, AFinishedClipIsNoLongerPlaying) {
    auto& source = make("Brake").addComponent<engine::AudioSource>();
    source.clip = "truck_brake.wav";
    source.Play();
    // The clip ends in the backend with no Stop() call, and the source has to notice.
    speakers().finishVoice(speakers().voices().begin()->first);
    EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceWithoutAudio, KeepsItsStateWhenNoAudioServiceWasProvided) {
    // Not the fixture's engine: nothing is provided to this one, so playing has no backend to
    // reach.
    engine::Engine bare;
    auto& source = bare.persistentScene().createObject("Music").addComponent<engine::AudioSource>();
    source.clip = "music_gameplay.wav";
    source.Play();
    source.playOneShot("checkpoint_1.wav");
    // With no voice behind it, this answer comes from the source's own state.
    EXPECT_TRUE(source.isPlaying());
    source.setEnabled(false);
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace

namespace {

// Scene files reach these by name; buttons call the operations.
TEST(MediaRegistration, SourcesWalkersAndCamerasAreRegisteredWithTheirFields) {
    const struct {
        const char* type;
        std::vector<const char*> fields;
        // Names as registered, which can differ from the C++ ones: PlayOneShot here, playOneShot
        // on the class.
        std::vector<const char*> operations;
    } types[] = {
        {"AudioSource",
         {"clip", "volume", "loop", "playOnEnable"},
         {"Play", "Stop", "PlayOneShot"}},
        {"PathFollower", {"waypoints", "speed", "loop", "faceDirection"}, {}},
        {"Camera", {"farClipPlane", "nearClipPlane", "fieldOfView"}, {}},
    };
    for (const auto& t : types) {
        const engine::TypeInfo* type = engine::TypeRegistry::global().find(t.type);
        ASSERT_NE(type, nullptr) << t.type;
        for (const char* f : t.fields) EXPECT_NE(type->field(f), nullptr) << t.type << "." << f;
        for (const char* o : t.operations)
            EXPECT_NE(type->operation(o), nullptr) << t.type << "." << o;
    }
    // The loop has already ended the test if AudioSource is not registered, so the result of
    // find() is used directly.
    EXPECT_EQ(engine::TypeRegistry::global().find("AudioSource")->field("clip")->flags.assetDir,
              "audio");
}

}  // namespace

namespace {

TEST_F(MediaTest, AButtonPressedByHandClicksOnlyWhenItTakesThePress) {
    auto& button = make("Button").addComponent<engine::Button>();
    // The return value tells whether the button took the press.
    EXPECT_TRUE(engine::clickAudibly(button));
    // Fatal, because back() on an empty deque is undefined.
    ASSERT_EQ(speakers().startedClips().size(), 1u);
    EXPECT_EQ(speakers().startedClips().back(), engine::kButtonClickClip);

    button.interactable = false;  // a greyed-out button takes no press and makes no sound
    EXPECT_FALSE(engine::clickAudibly(button));
    // Still the one clip from the first press.
    EXPECT_EQ(speakers().startedClips().size(), 1u);
}

}  // namespace
