#pragma once
// The surfaces' detail, made at start-up from a seed rather than shipped as pictures: one
// tileable square whose four channels each hold one surface's mix between a shape's colour
// and its pattern colour. Red: grass (tufts and patches). Green: asphalt (grain and worn
// patches). Blue: water ripples, sampled twice moving apart so the water flows. Alpha:
// facades, two by two windows a tile, each pane lit or dark.

#include <cstdint>
#include <vector>

namespace render {

struct TextureImage {
    int size = 0;                    // texels along a side
    std::vector<std::uint8_t> rgba;  // size * size texels, rows from the bottom
    std::uint8_t at(int x, int y, int channel) const {
        return rgba[(static_cast<std::size_t>(y) * size + x) * 4 + channel];
    }
};

enum SurfaceChannel : std::uint8_t {
    kGrassChannel,
    kAsphaltChannel,
    kWaterChannel,
    kFacadeChannel
};

// `size` a power of two of at least 16; the same seed makes the same texels.
TextureImage makeSurfaceDetail(int size, std::uint32_t seed);

// Uploads `image` as a repeating, mipmapped texture and returns its name (current context).
unsigned uploadSurfaceDetail(const TextureImage& image);

}  // namespace render
