#pragma once
// The game's sound through SDL2: the WAV clips of content/audio/ mixed into one stream, each
// voice at its own volume under the master volume, looping or once; and the engine's hum, a
// low tone that rises with the truck's speed. A machine without a sound device, or a clip
// that can't be read, gets a line in the log and silence.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/media/audio.hpp"

namespace app {

class SdlAudioBackend : public engine::AudioBackend {
public:
    using Log = std::function<void(const std::string&)>;
    // Opens the default sound device; without one every call is kept as state and unheard.
    SdlAudioBackend(std::filesystem::path audioDir, Log log);
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;
    ~SdlAudioBackend() override;

    bool hasDevice() const { return device_ != 0; }

    void setListenerVolume(float volume) override;
    engine::VoiceId startVoice(std::string_view clip, float volume, bool loop) override;
    void stopVoice(engine::VoiceId voice) override;
    void setVoiceVolume(engine::VoiceId voice, float volume) override;
    bool isVoicePlaying(engine::VoiceId voice) const override;

    // The engine's hum: 0 silent; speed 0..1 of the truck's top speed sets its pitch.
    void setEngineHum(float loudness, float speed);

private:
    struct Clip {
        std::vector<float> samples;  // interleaved stereo at the device's rate
    };
    struct Voice {
        std::shared_ptr<const Clip> clip;
        std::size_t at = 0;
        float volume = 1;
        bool loop = false;
    };
    static void fill(void* self, unsigned char* stream, int bytes);
    void mix(float* out, std::size_t frames);
    void mixHum(float* out, std::size_t frames);
    std::shared_ptr<const Clip> load(std::string_view clip);

    std::filesystem::path audioDir_;
    Log log_;
    unsigned device_ = 0;
    int rate_ = 44100;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    mutable std::mutex mutex_;  // the device's thread mixes while the game changes voices
    std::map<engine::VoiceId, Voice> voices_;
    engine::VoiceId next_ = 0;
    float listener_ = 1;
    float humLoudness_ = 0, humSpeed_ = 0;
    double humPhase_ = 0;
};

}  // namespace app
