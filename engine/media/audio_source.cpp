/*
 * Keeps one main voice and a list of one-shot voices on the audio backend, started and updated at
 * the source's clamped volume. Play and playOneShot refuse while the component is off, and
 * onDisable stops the voices it holds, so a switched-off source falls silent. Each update carries
 * a changed volume field to the held voices and drops the one-shots that are over.
 */
#include "engine/media/audio_source.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/services/log.hpp"

namespace engine {

// Without an audio service (a bare test engine) the source keeps its state and nothing is
// heard.
AudioBackend* AudioSource::backend() const {
    Audio* audio = engine().findService<Audio>();
    return audio ? &audio->backend() : nullptr;
}

bool AudioSource::refuseWhileOff(std::string_view what) {
    if (isActiveAndEnabled()) return false;
    logLine(engine(), "AudioSource on '" + object().path() +
                          "' is off (switched off, or its object hidden); " + std::string(what) +
                          " ignored");
    return true;
}

void AudioSource::Play() {
    if (refuseWhileOff("Play")) return;
    AudioBackend* out = backend();
    // The old voice is stopped before its id is overwritten; otherwise a looping clip would sound
    // on with no id left to stop it.
    if (out && voice_ != 0) out->stopVoice(voice_);
    voice_ = 0;
    playing_ = !clip.empty();
    appliedVolume_ = clampVolume(volume);
    if (out && playing_) voice_ = out->startVoice(clip, appliedVolume_, loop);
}

void AudioSource::Stop() {
    playing_ = false;
    if (AudioBackend* out = backend()) {
        if (voice_ != 0) out->stopVoice(voice_);
        for (VoiceId v : oneShots_) out->stopVoice(v);
    }
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::playOneShot(std::string_view clipName) {
    if (clipName.empty() || refuseWhileOff("PlayOneShot")) return;
    AudioBackend* out = backend();
    if (!out) return;
    pruneFinishedOneShots();
    oneShots_.push_back(out->startVoice(clipName, clampVolume(volume), false));
}

bool AudioSource::isPlaying() const {
    if (!playing_) return false;
    const AudioBackend* out = backend();
    // Without a service or a voice, even a clip that does not loop counts as playing until Stop;
    // with a voice, the backend tells when it is over.
    return !out || voice_ == 0 || out->isVoicePlaying(voice_);
}

void AudioSource::setVolume(float v) {
    volume = v;
    appliedVolume_ = clampVolume(v);
    if (AudioBackend* out = backend()) {
        if (voice_ != 0) out->setVoiceVolume(voice_, appliedVolume_);
        for (VoiceId one : oneShots_) out->setVoiceVolume(one, appliedVolume_);
    }
}

std::size_t AudioSource::oneShotsPlaying() const {
    const AudioBackend* out = backend();
    if (!out) return 0;
    // Asks the backend about each id, since a one-shot that is over stays listed until the next
    // prune.
    return static_cast<std::size_t>(std::count_if(
        oneShots_.begin(), oneShots_.end(), [&](VoiceId v) { return out->isVoicePlaying(v); }));
}

void AudioSource::onEnable() {
    if (playOnEnable) Play();
}

void AudioSource::onDisable() {
    Stop();
}

// Picks up a volume written straight into the field, and forgets one-shots that are over.
void AudioSource::update() {
    // Both sides are clamped, so a field of 1.5 matches an applied 1 and sends nothing, and NaN
    // settles at 0 instead of differing every frame.
    if (clampVolume(volume) != appliedVolume_) setVolume(volume);
    if (!oneShots_.empty()) pruneFinishedOneShots();
}

void AudioSource::pruneFinishedOneShots() {
    if (AudioBackend* out = backend())
        std::erase_if(oneShots_, [&](VoiceId v) { return !out->isVoicePlaying(v); });
}

TC_COMPONENT(engine::AudioSource, "AudioSource") {
    type.field("clip", &engine::AudioSource::clip, {.assetDir = "audio"})
        .field("volume", &engine::AudioSource::volume)
        .field("loop", &engine::AudioSource::loop)
        .field("playOnEnable", &engine::AudioSource::playOnEnable)
        .op("Play", &engine::AudioSource::Play)
        .op("Stop", &engine::AudioSource::Stop)
        .op("PlayOneShot", &engine::AudioSource::PlayOneShot);
}

}  // namespace engine
