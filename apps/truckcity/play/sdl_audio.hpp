#pragma once
// The game's sound through SDL2: the WAV and Ogg Vorbis clips of content/audio/ mixed into one
// stream, each voice at its own volume under the master volume, looping or once; and the
// truck's own sounds, synthesised as they play (engine/media/vehicle_synth.hpp). A machine
// without a sound device, or a clip that can't be read, gets a line in the log and silence.

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/media/audio.hpp"
#include "engine/media/vehicle_sound_reader.hpp"
#include "engine/media/vehicle_synth.hpp"

namespace engine {
class Engine;
}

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

    // The current truck's sound, after each frame (VehicleSoundReader).
    void setVehicleSound(const engine::VehicleSound& sound);
    // The same, read through `reader` from the engine's current truck after a frame of `dt`.
    void hearCurrentTruck(engine::Engine& e, engine::VehicleSoundReader& reader, float dt);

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
    void mixVehicle(float* out, std::size_t frames);
    std::shared_ptr<const Clip> load(std::string_view clip);
    std::shared_ptr<Clip> convert(const void* data, std::size_t bytes, unsigned short format,
                                  int channels, int rate);
    std::shared_ptr<Clip> loadWav(const std::filesystem::path& file);
    std::shared_ptr<Clip> loadOgg(const std::filesystem::path& file);

    std::filesystem::path audioDir_;
    Log log_;
    unsigned device_ = 0;
    int rate_ = 44100;
    std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
    mutable std::mutex mutex_;  // the device's thread mixes while the game changes voices
    std::map<engine::VoiceId, Voice> voices_;
    engine::VoiceId next_ = 0;
    float listener_ = 1;
    engine::VehicleSynth vehicle_;
    std::vector<float> vehicleMono_;
};

}  // namespace app
