/*
 * Fills a square RGBA image with four surface patterns, one to a channel, and hands it to OpenGL
 * as a repeating texture with mipmaps. The noise comes from hashed lattice values that wrap at the
 * tile's edge, so the image follows from its size and seed alone and repeats without a seam.
 * Making the image needs no OpenGL, while uploading it needs a current context.
 */
#include "render/generated_textures.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <epoxy/gl.h>

namespace render {

namespace {

std::uint32_t mix(std::uint32_t x) {
    // Unsigned arithmetic wraps by definition, and each step can be undone, so two different
    // inputs never give the same result.
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// A value in 0..1 for a lattice point, repeating every `period` points so the tile wraps.
float lattice(int x, int y, int period, std::uint32_t seed) {
    // The remainder of a negative number is negative in C++, hence the added period: with a period
    // of 4, -1 becomes 3 and 4 becomes 0.
    const auto wx = static_cast<std::uint32_t>((x % period + period) % period);
    const auto wy = static_cast<std::uint32_t>((y % period + period) % period);
    return static_cast<float>(mix(wx * 73856093U ^ wy * 19349663U ^ seed) & 0xFFFFU) / 65535.0f;
}

// Smooth value noise at (u, v) in 0..1 of the tile, `cells` lattice cells across it.
float noise(float u, float v, int cells, std::uint32_t seed) {
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(ix), fy = y - static_cast<float>(iy);
    // Eases the blend so that its slope is zero at the lattice points, where straight blending
    // would show creases. A quarter of the way across gives 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(ix, iy, cells, seed), b = lattice(ix + 1, iy, cells, seed);
    const float c = lattice(ix, iy + 1, cells, seed), d = lattice(ix + 1, iy + 1, cells, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float octaves(float u, float v, int cells, int count, std::uint32_t seed) {
    float sum = 0, weight = 0, amplitude = 1;
    // Doubling a whole number of cells keeps every layer wrapping at the tile's edge. Dividing by
    // the summed weights, 1.75 for three layers, brings the result back into 0..1.
    for (int i = 0; i < count; ++i, cells *= 2, amplitude *= 0.5f) {
        sum += noise(u, v, cells, seed + static_cast<std::uint32_t>(i) * 101U) * amplitude;
        weight += amplitude;
    }
    return sum / weight;
}

std::uint8_t byte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
}

float grass(float u, float v, std::uint32_t seed) {
    const float patches = octaves(u, v, 4, 3, seed);
    const float tufts = noise(u, v, 64, seed + 7);
    // Stretches the patches' contrast around 0.5 and lets the tufts add or take up to 0.25:
    // patches of 0.7 with tufts of 0.5 give 0.82.
    return std::clamp((patches - 0.5f) * 1.6f + 0.5f + (tufts - 0.5f) * 0.5f, 0.0f, 1.0f);
}

// Mostly grain around 0.3; worn patches lighter. A road's markings are drawn over it.
float asphalt(float u, float v, std::uint32_t seed) {
    const float grain = octaves(u, v, 64, 2, seed + 11);
    // Only noise above 0.55 shows as wear, so 0.75 adds 0.1 and anything lower adds nothing. The
    // sum stays between 0.2 and 0.725.
    const float worn = std::max(0.0f, octaves(u, v, 4, 2, seed + 13) - 0.55f) * 0.5f;
    return 0.2f + grain * 0.3f + worn;
}

float ripples(float u, float v, std::uint32_t seed) {
    return octaves(u, v, 8, 3, seed + 17);
}

// Two by two windows: the wall is 0, a pane 0.6 (dark) to 1 (lit), its cross bars 0.1.
float facade(float u, float v, std::uint32_t seed) {
    // The position within one window's cell, running from 0 to 1 twice across the tile.
    const float cu = u * 2 - std::floor(u * 2), cv = v * 2 - std::floor(v * 2);
    const bool inPane = cu > 0.2f && cu < 0.8f && cv > 0.3f && cv < 0.82f;
    if (!inPane) return 0;
    if (std::abs(cu - 0.5f) < 0.025f || std::abs(cv - 0.6f) < 0.025f) return 0.1f;
    // Numbers the windows 0 to 3, so all texels of a pane agree on whether it is lit. Each has
    // about one chance in four, and a seed may light none.
    const int window = static_cast<int>(u * 2) + 2 * static_cast<int>(v * 2);
    const bool lit = (mix(static_cast<std::uint32_t>(window) ^ seed) & 3U) == 0;
    // Panes brighten toward higher v. A lit one reaches 1.078 at its edge, which byte() cuts to 1.
    return (lit ? 1.0f : 0.6f) + (cv - 0.56f) * 0.3f;
}

}  // namespace

TextureImage makeSurfaceDetail(int size, std::uint32_t seed) {
    // Clearing the lowest set bit leaves nothing of a power of two: 64 & 63 is 0, while 48 & 47 is
    // 32. Zero and negative sizes already fail the first test.
    if (size < 16 || (size & (size - 1)) != 0)
        throw std::invalid_argument(
            "a surface detail texture is a power of two of at least 16 "
            "texels across, not " +
            std::to_string(size));
    TextureImage image{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at texel centres, which keeps u and v inside 0..1: 16 texels run from
            // 0.03125 to 0.96875, so the step across the tile's edge equals every other.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(size);
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(size);
            std::uint8_t* texel = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            texel[kGrassChannel] = byte(grass(u, v, seed));
            texel[kAsphaltChannel] = byte(asphalt(u, v, seed));
            texel[kWaterChannel] = byte(ripples(u, v, seed));
            texel[kFacadeChannel] = byte(facade(u, v, seed));
        }
    return image;
}

// The caller owns the returned texture and has to delete it. The active unit's 2D binding is left
// at 0, whatever it was before.
unsigned uploadSurfaceDetail(const TextureImage& image) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.size, image.size, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    // The nearest mip level, filtered: a software renderer pays for each texel it blends.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

}  // namespace render
