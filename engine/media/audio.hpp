#pragma once
// The game's sound: the master volume that every source is heard through, and the backend
// that turns the sources' wishes into sound. The null backend, used headless and in tests,
// only keeps what it was asked as state; the desktop client brings one that plays.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

using VoiceId = std::uint64_t;

// What a sound device does for the game. Clips are named as the scenes name them: a file
// under content/audio/.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void setListenerVolume(float volume) = 0;
    // Starts a clip; a voice that does not loop ends by itself when its clip is over.
    virtual VoiceId startVoice(std::string_view clip, float volume, bool loop) = 0;
    virtual void stopVoice(VoiceId voice) = 0;
    virtual void setVoiceVolume(VoiceId voice, float volume) = 0;
    virtual bool isVoicePlaying(VoiceId voice) const = 0;
};

// Keeps every voice as state until it is stopped (it knows no clip lengths): enough for a
// headless run and for tests to see what would be heard.
class NullAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume = 1;
        bool loop = false;
    };

    void setListenerVolume(float volume) override { listenerVolume_ = volume; }
    VoiceId startVoice(std::string_view clip, float volume, bool loop) override;
    void stopVoice(VoiceId voice) override { voices_.erase(voice); }
    void setVoiceVolume(VoiceId voice, float volume) override;
    bool isVoicePlaying(VoiceId voice) const override { return voices_.contains(voice); }

    // As if the clip had played to its end.
    void finishVoice(VoiceId voice) { voices_.erase(voice); }
    float listenerVolume() const { return listenerVolume_; }
    const std::unordered_map<VoiceId, Voice>& voices() const { return voices_; }
    // The clips started, in order (the latest kMaxStarted); tests read what was played.
    static constexpr std::size_t kMaxStarted = 10'000;
    const std::deque<std::string>& startedClips() const { return started_; }

private:
    float listenerVolume_ = 1;
    VoiceId next_ = 0;
    std::unordered_map<VoiceId, Voice> voices_;
    std::deque<std::string> started_;
};

// The audio service: engine().service<Audio>(). It outlives every scene.
class Audio {
public:
    explicit Audio(std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>());

    // The master volume, 0..1; it stays as last set across scene changes.
    float listenerVolume() const { return listenerVolume_; }
    // Clamped to 0..1; NaN reads as 0.
    void setListenerVolume(float volume);

    AudioBackend& backend() { return *backend_; }
    // The null backend when that is the one in use, else nullptr.
    NullAudioBackend* nullBackend() { return dynamic_cast<NullAudioBackend*>(backend_.get()); }

private:
    std::unique_ptr<AudioBackend> backend_;
    float listenerVolume_ = 1;
};

// 0..1, with NaN as 0: volumes come from sliders and scene files.
float clampVolume(float volume);

}  // namespace engine
