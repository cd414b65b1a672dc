#pragma once
// A sound in the scene: the music, a truck's brake, a ship's horn, a checkpoint's chime.
// Switching the component off (its enabled flag) silences it; switching it on plays its clip
// again when `playOnEnable` is set. One-shots play over whatever the source is playing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/media/audio.hpp"

namespace engine {

class AudioSource : public Component {
public:
    std::string clip;  // a file under content/audio/
    float volume = 1;  // 0..1; written directly it takes effect on the next frame
    bool loop = false;
    bool playOnEnable = true;

    // Starts its clip from the beginning. A source that is switched off, or whose object is
    // hidden, does not play: the call is logged and ignored.
    void Play();
    // Stops its clip and its one-shots.
    void Stop();
    // Plays its own clip once, over whatever it is playing (for buttons).
    void PlayOneShot() { playOneShot(clip); }
    // Plays `clipName` once at this source's volume without stopping what it plays.
    void playOneShot(std::string_view clipName);

    bool isPlaying() const;
    void setVolume(float v);
    // One-shots started and not yet over (none without an audio service: nothing is heard).
    std::size_t oneShotsPlaying() const;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    AudioBackend* backend() const;
    bool refuseWhileOff(std::string_view what);
    void pruneFinishedOneShots();

    VoiceId voice_ = 0;  // 0: none, or no audio service to play it
    bool playing_ = false;
    float appliedVolume_ = 1;
    std::vector<VoiceId> oneShots_;
};

}  // namespace engine
