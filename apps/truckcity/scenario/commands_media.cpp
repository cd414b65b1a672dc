// Audio, animators, path followers and cameras.

#include <algorithm>
#include <string>

#include "apps/truckcity/scenario/commands.hpp"
#include "apps/truckcity/scenario/values.hpp"
#include "engine/media/animator.hpp"
#include "engine/media/audio.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/camera.hpp"
#include "engine/media/path_follower.hpp"

namespace scenario {

namespace {

// Checks sound, animators, path followers and cameras against a scenario's "expect" lines. Most
// handlers resolve PATH to a component of a given type with componentAt, then compare one of its
// values; the listener volume and the list of started clips come from the platform's audio
// instead. Nothing here changes the run.
void expectListener(Session& s, const Args& a) {
    const float volume = s.platform().audio().listenerVolume();
    expectThat(nearlyEqual(volume, a.number(0)), "listener " + a[0], formatNumber(volume));
}

// A source, an animator, a follower is switched on and off through its enabled flag.
template <class C>
void expectSwitch(Session& s, const Args& a, const char* kind, const char* what) {
    // C picks the component type and kind is its name as text, while what is the command word used
    // in the failure. The two are passed separately because they differ, as with PathFollower and
    // "follower".
    const auto& c = componentAt<C>(s.paths(), a[0], kind);
    expectThat(c.enabled() == (a[1] == "on"), std::string(what) + " " + a[0] + " " + a[1],
               onOff(c.enabled()));
}

void expectAudioVolume(Session& s, const Args& a) {
    const auto& source = componentAt<engine::AudioSource>(s.paths(), a[0], "AudioSource");
    expectThat(nearlyEqual(source.volume, a.number(1)), "audio " + a[0] + " volume " + a[1],
               formatNumber(source.volume));
}

void expectAnimatorBool(Session& s, const Args& a) {
    const auto& animator = componentAt<engine::Animator>(s.paths(), a[0], "Animator");
    // A wrong name is a mistake in the scenario, so it is a LineError and not a failed
    // expectation. It is tested before getBool so that a misspelt boolean cannot pass for one that
    // is false.
    if (!animator.hasParameter(a[1]))
        throw LineError("the Animator on '" + animator.object().path() + "' has no boolean '" +
                        a[1] + "'");
    const bool value = animator.getBool(a[1]);
    expectThat(value == (a[2] == "true"), "anim " + a[0] + " " + a[1] + " = " + a[2],
               trueFalse(value));
}

void expectFarClip(Session& s, const Args& a) {
    const auto& camera = componentAt<engine::Camera>(s.paths(), a[0], "Camera");
    expectThat(nearlyEqual(camera.farClipPlane, a.number(1)), "farclip " + a[0] + " " + a[1],
               formatNumber(camera.farClipPlane));
}

// How many times a clip was started since the file began (music, one-shots, chimes).
void expectPlayed(Session& s, const Args& a) {
    // The list of started clips is read from the null backend; without one there is nothing to
    // count, which is reported as an error and not as 0 times.
    const engine::NullAudioBackend* heard = s.platform().audio().nullBackend();
    if (!heard) throw LineError("the run's audio keeps no list of what it played");
    const auto& started = heard->startedClips();
    // Counts exact names, repeats included: after horn, music, horn the name horn gives 2. N must
    // equal the count, so 0 asserts that the clip was never started.
    const auto times = std::count(started.begin(), started.end(), a[0]);
    expectThat(times == a.integer(1), "played \"" + a[0] + "\" " + a[1] + " times",
               std::to_string(times) + " times");
}

}  // namespace

// The two "expect audio PATH" forms differ by what follows the path: on|off tests the enabled
// flag, the fixed word volume leads to the source's own volume.
void addMediaCommands(CommandTable& t) {
    t.add("expect listener X", expectListener);
    t.add("expect audio PATH on|off", [](Session& s, const Args& a) {
        expectSwitch<engine::AudioSource>(s, a, "AudioSource", "audio");
    });
    t.add("expect audio PATH volume X", expectAudioVolume);
    t.add("expect anim PATH NAME = true|false", expectAnimatorBool);
    t.add("expect animator PATH on|off", [](Session& s, const Args& a) {
        expectSwitch<engine::Animator>(s, a, "Animator", "animator");
    });
    t.add("expect follower PATH on|off", [](Session& s, const Args& a) {
        expectSwitch<engine::PathFollower>(s, a, "PathFollower", "follower");
    });
    t.add("expect farclip PATH X", expectFarClip);
    t.add("expect played NAME N", expectPlayed);
}

}  // namespace scenario
