#pragma once
// The memory of routines: their coroutine frames and the bookkeeping of a started one come from free lists
// kept per size (powers of two up to 16 KB; larger ones come from the heap), which the first world fills
// and every ended routine gives back. So starting a routine in a steady frame (the swell of a drop area
// a drag enters) allocates nothing. Blocks are never given back to the heap;
// the lists hold at most what the most routines alive at once took.
#include <cstddef>

namespace host::RoutineMemory {

void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;
// Fills the lists once, before the first frame (later calls do nothing).
void Prepare();

// For std::allocate_shared of a routine's bookkeeping.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
};

}  // namespace host::RoutineMemory
