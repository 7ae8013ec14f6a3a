#include "host/RoutineMemory.h"

#include <mutex>
#include <new>

namespace host::RoutineMemory {
namespace {

// Sizes by powers of two from 64 bytes to 16 KB (debug frames are large); larger ones come from the heap.
constexpr std::size_t kSmallest = 64;
constexpr std::size_t kClasses = 9;
// Blocks of each size made before the first frame: many small ones, a few large ones (about 280 KB).
constexpr int Prepared(std::size_t c) { return c < 5 ? 16 : 8; }

// A free block holds the link to the next one.
struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex lock;
    FreeBlock* free[kClasses] = {};
    bool prepared = false;
};

Pool& ThePool() {
    static Pool* pool = new Pool;  // never destroyed: a routine may end during static destruction
    return *pool;
}

std::size_t ClassOf(std::size_t bytes) {
    std::size_t c = 0;
    while (c < kClasses && (kSmallest << c) < bytes) ++c;
    return c;
}
std::size_t BlockSize(std::size_t c) { return kSmallest << c; }

}  // namespace

void* Allocate(std::size_t bytes) {
    const std::size_t c = ClassOf(bytes);
    if (c >= kClasses) return ::operator new(bytes);
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> guard(pool.lock);
        if (FreeBlock* block = pool.free[c]) {
            pool.free[c] = block->next;
            return block;
        }
    }
    return ::operator new(BlockSize(c));
}

void Free(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t c = ClassOf(bytes);
    if (c >= kClasses) {
        ::operator delete(block);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    auto* free = static_cast<FreeBlock*>(block);
    free->next = pool.free[c];
    pool.free[c] = free;
}

void Prepare() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> guard(pool.lock);
    if (pool.prepared) return;
    pool.prepared = true;
    for (std::size_t c = 0; c < kClasses; ++c)
        for (int i = 0; i < Prepared(c); ++i) {
            auto* block = static_cast<FreeBlock*>(::operator new(BlockSize(c)));
            block->next = pool.free[c];
            pool.free[c] = block;
        }
}

}  // namespace host::RoutineMemory
