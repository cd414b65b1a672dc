/*
 * Clamps the master volume before the backend hears of it, and gives the null backend its record
 * of voices by id and of the latest clip names.
 */
#include "engine/media/audio.hpp"

#include <algorithm>

namespace engine {

float clampVolume(float volume) {
    if (!(volume >= 0)) return 0;  // also NaN
    return std::min(volume, 1.0f);
}

VoiceId NullAudioBackend::startVoice(std::string_view clip, float volume, bool loop) {
    // Counting up before use makes the first id 1, leaving 0 free for AudioSource to mean no
    // voice.
    const VoiceId id = ++next_;
    voices_[id] = Voice{std::string(clip), volume, loop};
    if (started_.size() == kMaxStarted) started_.pop_front();
    started_.emplace_back(clip);
    return id;
}

void NullAudioBackend::setVoiceVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

Audio::Audio(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) backend_ = std::make_unique<NullAudioBackend>();
    backend_->setListenerVolume(listenerVolume_);
}

void Audio::setListenerVolume(float volume) {
    listenerVolume_ = clampVolume(volume);
    backend_->setListenerVolume(listenerVolume_);
}

}  // namespace engine
