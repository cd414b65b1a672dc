#pragma once
// What the solids' and the models' vertex arrays share: the per-instance attributes the shape
// shader reads (render::Instance, from location 2 on), and the model's material colour.

#include <cstddef>

namespace render {

// Where the shape shader reads a vertex's material colour; the solids leave it at white with
// paint 1 (the instance's own colour), the models' meshes carry one per vertex.
inline constexpr unsigned kMaterialAttribute = 10;

// OpenGL names a place in the bound buffer by a pointer-typed byte offset.
const void* bufferOffset(std::size_t bytes);
// Points the bound vertex array's instance attributes at the bound GL_ARRAY_BUFFER, one
// render::Instance each, from `firstByte` on.
void instanceAttributes(std::size_t firstByte = 0);

}  // namespace render
