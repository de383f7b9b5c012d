/*
 * Replaces the global operator new and delete so that the blocks they hand out are measured. The
 * new forms go through Take, which adds to a live total and raises the peak; the delete forms go
 * through Give, which subtracts. Both totals are atomics, and HeapCount reads them.
 */
#include "counting_allocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace qnm::test {
namespace {

std::atomic<size_t> live{0};
std::atomic<size_t> peak{0};

void* Take(size_t n, size_t alignment) {
    // Plain new passes alignment 0 and so takes malloc; a size of 0 becomes 1, since malloc(0) may
    // return null, which would read as failure. aligned_alloc gets a multiple of the alignment:
    // 100 bytes at 64 ask for 128.
    void* p = alignment <= alignof(std::max_align_t) ? std::malloc(n ? n : 1)
                                                     : std::aligned_alloc(alignment, (n + alignment - 1) / alignment * alignment);
    if (!p) return nullptr;
    const size_t now = live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    size_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads seen, so the loop ends once this total is stored or another
    // thread's is at least as high.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
    return p;
}

void Give(void* p) {
    if (!p) return;
    // The size has to be read before free, while the block is still valid.
    live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}

}  // namespace

void HeapCount::Reset() { peak.store(live.load()); }
size_t HeapCount::Live() { return live.load(); }
size_t HeapCount::Peak() { return peak.load(); }

}  // namespace qnm::test

using qnm::test::Give;
using qnm::test::Take;

void* operator new(size_t n) {
    if (void* p = Take(n, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    if (void* p = Take(n, 0)) return p;
    throw std::bad_alloc();
}
void* operator new(size_t n, std::align_val_t a) {
    if (void* p = Take(n, size_t(a))) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n, std::align_val_t a) {
    if (void* p = Take(n, size_t(a))) return p;
    throw std::bad_alloc();
}
// The nothrow forms pass on Take's null instead of throwing.
void* operator new(size_t n, const std::nothrow_t&) noexcept { return Take(n, 0); }
void* operator new[](size_t n, const std::nothrow_t&) noexcept { return Take(n, 0); }
void operator delete(void* p) noexcept { Give(p); }
void operator delete[](void* p) noexcept { Give(p); }
void operator delete(void* p, size_t) noexcept { Give(p); }
void operator delete[](void* p, size_t) noexcept { Give(p); }
void operator delete(void* p, std::align_val_t) noexcept { Give(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Give(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Give(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Give(p); }
