#pragma once
// Where components live in memory. Scene objects are large and components small; allocated
// side by side, a scene's components end up far apart and the per-frame dispatch walks cold
// memory. The pool keeps components of one size class together, in blocks of their own.
//
// Main thread only, like everything that touches scenes. Sanitizer builds use the ordinary
// heap, so that a use after free is still caught.

#include <cstddef>

namespace engine::component_pool {

void* allocate(std::size_t size);
void release(void* p, std::size_t size) noexcept;

}  // namespace engine::component_pool
