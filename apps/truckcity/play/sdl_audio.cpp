/*
 * Mixes the game's sound for SDL. The game's side loads clips, starts and changes voices and sets
 * the vehicle's sound; SDL's audio thread calls fill() whenever the device wants more, and mix()
 * adds everything up. One mutex guards what both sides touch. Clips are turned into the device's
 * stereo floats once, when first loaded, so mixing is no more than adding and scaling. Without a
 * device the object still exists and takes calls, but nothing is heard.
 */
#include "apps/truckcity/play/sdl_audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include <SDL2/SDL.h>
#include "engine/core/engine.hpp"
#include "engine/vehicle/vehicle_package.hpp"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace app {

SdlAudioBackend::SdlAudioBackend(std::filesystem::path audioDir, Log log)
    : audioDir_(std::move(audioDir)), log_(std::move(log)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_(std::string("no sound: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::fill;
    want.userdata = this;
    // Only the frequency may differ from what was asked. Format and channel count must stay as
    // wanted, since fill() and mix() take the buffer for interleaved stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log_(std::string("no sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    vehicle_.setRate(rate_);
    // A device opens paused, so the callback can't run before the rate has been passed on above.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // When opening the device failed, the constructor has already shut the subsystem down again.
    if (device_ == 0) return;
    // Closing waits for a running callback to end, so fill() can't reach this object once its
    // members go.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// A clip named without its extension is the WAV or the Ogg file of that name, as the scenes'
// asset check finds it.
std::filesystem::path clipFile(const std::filesystem::path& dir, std::string_view name) {
    std::filesystem::path file = dir / name;
    if (file.has_extension()) return file;
    for (const char* extension : {".wav", ".ogg"}) {
        std::filesystem::path candidate = file;
        candidate += extension;
        if (std::filesystem::exists(candidate)) return candidate;
    }
    // With neither file there the WAV name is returned, so the loader fails on it and logs a path:
    // "horn" is tried as horn.wav, then horn.ogg, and is reported as horn.wav.
    return file += ".wav";
}

// The mix's peaks above 0.8 bent smoothly under 1, so a horn over the music and the engine
// does not crackle as a hard clip would.
float softLimit(float x) {
    // At the knee the curve continues with slope 1, so there is no corner to hear. A sum of 1.0
    // becomes 0.8 + 0.2 * tanh(1), about 0.95; a sum of 2.0 comes out just under 1. The sign is
    // put back by copysign.
    constexpr float kKnee = 0.8f, kRoom = 1 - kKnee;
    const float size = std::fabs(x);
    if (size <= kKnee) return x;
    return std::copysign(kKnee + kRoom * std::tanh((size - kKnee) / kRoom), x);
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A clip that fails is kept as null too, so its file is tried and its problem logged only once.
std::shared_ptr<const SdlAudioBackend::Clip> SdlAudioBackend::load(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    const std::filesystem::path file = clipFile(audioDir_, name);
    std::shared_ptr<Clip> clip = file.extension() == ".ogg" ? loadOgg(file) : loadWav(file);
    clips_.emplace(std::string(name), clip);
    return clip;
}

// Samples of any format SDL knows as the device's interleaved stereo floats.
std::shared_ptr<SdlAudioBackend::Clip> SdlAudioBackend::convert(const void* data, std::size_t bytes,
                                                                unsigned short format, int channels,
                                                                int rate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, 2,
                          rate_) < 0)
        return nullptr;
    // SDL converts in place, so the buffer must have room for the largest stage. At an unchanged
    // rate, 1000 bytes of mono 16-bit sound are 500 samples and become 4000 bytes of stereo
    // floats, four times the input.
    std::vector<Uint8> buffer(bytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) != 0) return nullptr;
    auto clip = std::make_shared<Clip>();
    const auto* f = reinterpret_cast<const float*>(buffer.data());
    // len_cvt is the size in bytes after conversion, so those 4000 bytes give 1000 floats. The
    // rest of the buffer is working room and is left out.
    clip->samples.assign(f, f + cvt.len_cvt / static_cast<int>(sizeof(float)));
    return clip;
}

std::shared_ptr<SdlAudioBackend::Clip> SdlAudioBackend::loadWav(const std::filesystem::path& file) {
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &data, &length)) {
        log_("sound clip " + file.string() + " can't be played: " + SDL_GetError());
        return nullptr;
    }
    auto clip = convert(data, length, format.format, format.channels, format.freq);
    // convert() has copied the samples, so SDL's buffer is freed whether or not the conversion
    // worked.
    SDL_FreeWAV(data);
    if (!clip) log_("sound clip " + file.string() + " has a format SDL can't convert");
    return clip;
}

std::shared_ptr<SdlAudioBackend::Clip> SdlAudioBackend::loadOgg(const std::filesystem::path& file) {
    const std::string bytes = fileBytes(file);
    int channels = 0, rate = 0;
    short* samples = nullptr;
    // The decoder returns frames, one sample for each channel, and allocates `samples` with
    // malloc. One second of stereo at 44100 Hz is therefore 44100 * 2 * 2 = 176400 bytes for
    // convert().
    const int frames =
        stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &channels, &rate, &samples);
    if (frames <= 0 || !samples) {
        log_("sound clip " + file.string() + " can't be played: it does not decode as Ogg Vorbis");
        std::free(samples);
        return nullptr;
    }
    auto clip = convert(
        samples,
        static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) * sizeof(short),
        AUDIO_S16SYS, channels, rate);
    std::free(samples);
    if (!clip) log_("sound clip " + file.string() + " has a format SDL can't convert");
    return clip;
}

void SdlAudioBackend::setListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listener_ = engine::clampVolume(volume);
}

// The file is read and decoded before the lock is taken, or the audio thread would wait for the
// disk and the sound would break up. A clip that failed still gets an id, and counts as playing
// until the next mix drops it.
engine::VoiceId SdlAudioBackend::startVoice(std::string_view clip, float volume, bool loop) {
    auto data = load(clip);
    std::lock_guard lock(mutex_);
    const engine::VoiceId id = ++next_;
    voices_[id] = Voice{std::move(data), 0, engine::clampVolume(volume), loop};
    return id;
}

void SdlAudioBackend::stopVoice(engine::VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

void SdlAudioBackend::setVoiceVolume(engine::VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end())
        it->second.volume = engine::clampVolume(volume);
}

bool SdlAudioBackend::isVoicePlaying(engine::VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voices_.contains(voice);
}

void SdlAudioBackend::setVehicleSound(const engine::VehicleSound& sound) {
    std::lock_guard lock(mutex_);
    vehicle_.set(sound);
}

// The reader runs before setVehicleSound() takes the lock, so the audio thread waits only for the
// result to be handed over. With no audio service, or the listener's volume at 0, the reader is
// told that nothing can be heard.
void SdlAudioBackend::hearCurrentTruck(engine::Engine& e, engine::VehicleSoundReader& reader,
                                       float dt) {
    const auto* master = e.findService<engine::Audio>();
    const bool audible = master && master->listenerVolume() > 0;
    setVehicleSound(reader.read(engine::VehiclePackage::of(e).currentController(), dt, audible));
}

// A frame is two floats, 8 bytes, so 8192 bytes are 1024 frames. The buffer is zeroed because SDL
// does not clear it and mix() only adds.
void SdlAudioBackend::fill(void* self, unsigned char* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    std::fill(out, out + frames * 2, 0.0f);
    static_cast<SdlAudioBackend*>(self)->mix(out, frames);
}

void SdlAudioBackend::mix(float* out, std::size_t frames) {
    // Held for the whole mix, so a voice can't be stopped or its volume changed halfway through a
    // buffer.
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>* samples = v.clip ? &v.clip->samples : nullptr;
        bool ended = !samples || samples->empty();
        // `at` counts single samples, left and right in turn. A loop wraps inside the buffer
        // without a gap. A clip that ends exactly with the buffer is seen as ended only in the
        // next call, when one more sample is wanted.
        for (std::size_t i = 0; !ended && i < frames * 2; ++i) {
            if (v.at >= samples->size()) {
                if (!v.loop) {
                    ended = true;
                    break;
                }
                v.at = 0;
            }
            out[i] += (*samples)[v.at++] * v.volume * listener_;
        }
        // A clip that could not be read is over at once, as if it had played.
        it = ended && !(v.loop && samples && !samples->empty()) ? voices_.erase(it) : std::next(it);
    }
    mixVehicle(out, frames);
    // Limited last, once voices and vehicle are summed; limiting each alone could still add up to
    // more than 1.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = softLimit(out[i]);
}

// Called with the lock held by mix(), so it must not take it again. The vehicle is rendered in
// mono and added equally to both sides, at the listener's volume like the voices.
void SdlAudioBackend::mixVehicle(float* out, std::size_t frames) {
    vehicleMono_.assign(frames, 0.0f);
    vehicle_.render(vehicleMono_.data(), frames);
    for (std::size_t f = 0; f < frames; ++f) {
        const float sample = vehicleMono_[f] * listener_;
        out[2 * f] += sample;
        out[2 * f + 1] += sample;
    }
}

}  // namespace app
