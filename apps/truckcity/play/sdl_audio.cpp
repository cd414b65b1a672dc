#include "apps/truckcity/play/sdl_audio.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <SDL2/SDL.h>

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
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log_(std::string("no sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const SdlAudioBackend::Clip> SdlAudioBackend::load(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::filesystem::path file = audioDir_ / name;
    if (!file.has_extension()) file += ".wav";
    SDL_AudioSpec format{};
    Uint8* data = nullptr;
    Uint32 length = 0;
    std::shared_ptr<Clip> clip;
    if (!SDL_LoadWAV(file.string().c_str(), &format, &data, &length)) {
        log_("sound clip " + file.string() + " can't be played: " + SDL_GetError());
    } else {
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_F32SYS, 2,
                              rate_) >= 0) {
            std::vector<Uint8> buffer(static_cast<std::size_t>(length) *
                                      static_cast<std::size_t>(std::max(1, cvt.len_mult)));
            std::copy(data, data + length, buffer.begin());
            cvt.buf = buffer.data();
            cvt.len = static_cast<int>(length);
            if (SDL_ConvertAudio(&cvt) == 0) {
                clip = std::make_shared<Clip>();
                const auto* f = reinterpret_cast<const float*>(buffer.data());
                clip->samples.assign(f, f + cvt.len_cvt / static_cast<int>(sizeof(float)));
            }
        }
        SDL_FreeWAV(data);
        if (!clip) log_("sound clip " + file.string() + " has a format SDL can't convert");
    }
    clips_.emplace(std::string(name), clip);
    return clip;
}

void SdlAudioBackend::setListenerVolume(float volume) {
    std::lock_guard lock(mutex_);
    listener_ = engine::clampVolume(volume);
}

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

void SdlAudioBackend::setEngineHum(float loudness, float speed) {
    std::lock_guard lock(mutex_);
    humLoudness_ = std::clamp(loudness, 0.0f, 1.0f);
    humSpeed_ = std::clamp(speed, 0.0f, 1.0f);
}

void SdlAudioBackend::fill(void* self, unsigned char* stream, int bytes) {
    auto* out = reinterpret_cast<float*>(stream);
    const auto frames = static_cast<std::size_t>(bytes) / (2 * sizeof(float));
    std::fill(out, out + frames * 2, 0.0f);
    static_cast<SdlAudioBackend*>(self)->mix(out, frames);
}

void SdlAudioBackend::mix(float* out, std::size_t frames) {
    std::lock_guard lock(mutex_);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const std::vector<float>* samples = v.clip ? &v.clip->samples : nullptr;
        bool ended = !samples || samples->empty();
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
    mixHum(out, frames);
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// A diesel's low rumble: a fundamental from 38 Hz at idle to 110 Hz at top speed, with two
// overtones and a slow wobble.
void SdlAudioBackend::mixHum(float* out, std::size_t frames) {
    if (humLoudness_ <= 0) return;
    const double pitch = 38 + 72 * humSpeed_;
    const double step = 2 * std::numbers::pi * pitch / rate_;
    for (std::size_t f = 0; f < frames; ++f) {
        humPhase_ += step;
        if (humPhase_ > 2 * std::numbers::pi * 1000) humPhase_ -= 2 * std::numbers::pi * 1000;
        const double s = std::sin(humPhase_) * 0.6 + std::sin(2 * humPhase_ + 0.3) * 0.25 +
                         std::sin(3.02 * humPhase_) * 0.15;
        const auto sample = static_cast<float>(s * 0.18 * humLoudness_ * listener_);
        out[2 * f] += sample;
        out[2 * f + 1] += sample;
    }
}

}  // namespace app
