#pragma once
// Whether a clip decodes: a WAV file (RIFF/WAVE) with a PCM or float "fmt " chunk and a "data"
// chunk that holds at least one whole sample frame, all inside the file; or an Ogg file that
// starts a Vorbis stream. `truckcity validate` and the game's loader check every clip a scene
// names with it, so that an empty or damaged clip is found before the game is silent.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Nothing when the bytes are a clip that decodes, else what is wrong with them.
std::optional<std::string> clipProblem(std::string_view bytes);
std::optional<std::string> clipFileProblem(const std::filesystem::path& file);

}  // namespace engine
