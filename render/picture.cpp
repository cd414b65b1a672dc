/*
 * Copies the bound framebuffer into memory as opaque RGBA, top row first, and saves such a picture
 * as a PNG.
 */
#include "render/picture.hpp"

#include <cstring>

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

namespace render {

Picture readFramebuffer(int width, int height) {
    Picture p;
    p.width = width;
    p.height = height;
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // An alignment of 8 would pad the rows of an odd width, and bottomUp has room for exactly
    // width * 4 bytes each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    p.rgba.resize(bottomUp.size());
    // OpenGL hands back the bottom row first: at height 3, row 0 comes from row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(p.rgba.data() + static_cast<std::size_t>(y) * row,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * row, row);
    for (std::size_t i = 3; i < p.rgba.size(); i += 4) p.rgba[i] = 255;  // a picture is opaque
    return p;
}

bool writePng(const Picture& picture, const std::filesystem::path& file) {
    if (picture.width <= 0 || picture.height <= 0) return false;
    return stbi_write_png(file.string().c_str(), picture.width, picture.height, 4,
                          picture.rgba.data(), picture.width * 4) != 0;
}

}  // namespace render
