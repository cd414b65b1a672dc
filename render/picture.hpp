#pragma once
// Pictures of what was drawn: the bound framebuffer read back and written as a PNG.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace render {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

// The bound framebuffer's `width` x `height` pixels, top row first.
Picture readFramebuffer(int width, int height);
// Writes `picture` as a PNG; false when the file can't be written.
bool writePng(const Picture& picture, const std::filesystem::path& file);

}  // namespace render
