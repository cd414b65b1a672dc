/*
 * Serves component memory by size class, in steps of 16 bytes. A request takes a released piece of
 * its class first, then the unused tail of the class's current block, and a new block only when
 * that tail is too short. Released pieces return to their class, and the blocks stay until the
 * pool itself is destroyed. With the address sanitizer both calls go straight to the ordinary
 * heap.
 */
#include "engine/core/component_pool.hpp"

#include <array>
#include <memory>
#include <new>
#include <vector>

namespace engine::component_pool {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TC_HEAP_IS_CHECKED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TC_HEAP_IS_CHECKED 1
#endif

#if defined(TC_HEAP_IS_CHECKED)
void* allocate(std::size_t size) {
    return ::operator new(size);
}
void release(void* p, std::size_t) noexcept {
    ::operator delete(p);
}
#else
namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 32;  // pooled up to 512 bytes; larger go to the heap
constexpr std::size_t kBlockBytes = 64 * 1024;

// Lies inside the released piece itself, so the free list needs no memory of its own; the smallest
// piece, 16 bytes, has room for the pointer.
struct FreeNode {
    FreeNode* next;
};

struct SizeClass {
    FreeNode* free = nullptr;
    std::byte* bump = nullptr;
    std::byte* end = nullptr;
};

struct Pool {
    std::array<SizeClass, kClasses> classes{};
    std::vector<std::unique_ptr<std::byte[]> > blocks;

    void* take(std::size_t index) {
        SizeClass& c = classes[index];
        if (c.free) {
            FreeNode* n = c.free;
            c.free = n->next;
            return n;
        }
        const std::size_t bytes = (index + 1) * kGranule;
        // The old block's tail is left unused: 48-byte pieces fit 1365 times into 65536 bytes and
        // leave 16 over.
        if (!c.bump || bytes > static_cast<std::size_t>(c.end - c.bump)) {
            blocks.push_back(std::make_unique<std::byte[]>(kBlockBytes));
            c.bump = blocks.back().get();
            c.end = c.bump + kBlockBytes;
        }
        void* p = c.bump;
        c.bump += bytes;
        return p;
    }

    void give(void* p, std::size_t index) {
        auto* n = static_cast<FreeNode*>(p);
        n->next = classes[index].free;
        classes[index].free = n;
    }
};

Pool& pool() {
    static Pool instance;
    return instance;
}

std::size_t classOf(std::size_t size) {
    // Sizes 1 to 16 give 0, 17 gives 1 and 512 gives 31; 513 gives 32, the first that goes to the
    // heap. Allocate and release must get the same size, or a piece lands in the wrong class.
    return (size + kGranule - 1) / kGranule - 1;
}

}  // namespace

void* allocate(std::size_t size) {
    const std::size_t index = classOf(size);
    if (index >= kClasses) return ::operator new(size);
    return pool().take(index);
}

void release(void* p, std::size_t size) noexcept {
    if (!p) return;
    const std::size_t index = classOf(size);
    if (index >= kClasses) {
        ::operator delete(p);
        return;
    }
    pool().give(p, index);
}
#endif

}  // namespace engine::component_pool
