/*
 * Replaces the global operator new and delete so that heap allocations can be counted. Every form
 * of new ends in Allocate or AllocateAligned, which report the size to Count before asking for
 * memory. Count adds to totals shared by all threads, but only while at least one counter runs. A
 * counter never resets those totals: it notes them at Start and takes the difference later, which
 * is why several can overlap.
 */
#include "support/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport {
namespace {

// Totals only move while some counter runs, so the rest of the program pays one relaxed load per allocation.
std::atomic<int> running{0};
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> bytes{0};
// Read once during program start, so setting the variable later has no effect.
const bool tracing = std::getenv("ORBEL_ALLOCATION_TRACE") != nullptr;
// One flag per thread: a thread busy printing does not suppress the traces of the others.
thread_local bool insideTrace = false;

void Trace() {
    if (insideTrace) return;  // backtrace may allocate on its first call
    insideTrace = true;
    void* frames[32];
    const int n = backtrace(frames, 32);
    static const char kLine[] = "---- counted allocation\n";
    (void)!write(2, kLine, sizeof kLine - 1);
    // Writes straight to the descriptor; backtrace_symbols would allocate its result and so come
    // back into the code being traced.
    backtrace_symbols_fd(frames, n, 2);
    insideTrace = false;
}

// Counts the size asked for, before the allocation is tried: a request of 0 bytes adds one
// allocation and no bytes, and a failed request is counted too.
void Count(std::size_t size) {
    if (running.load(std::memory_order_relaxed) == 0) return;
    allocations.fetch_add(1, std::memory_order_relaxed);
    bytes.fetch_add(size, std::memory_order_relaxed);
    if (tracing) Trace();
}

void* Allocate(std::size_t size) {
    Count(size);
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a valid pointer even for size 0. Hence at least one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    Count(size);
    // posix_memalign accepts only multiples of the pointer size, so with 8-byte pointers an
    // alignment of 4 is raised to 8.
    const std::size_t a = std::max(sizeof(void*), std::size_t(align));
    void* p = nullptr;
    if (posix_memalign(&p, a, size ? size : 1) == 0) return p;
    throw std::bad_alloc();
}

}  // namespace

void AllocationCounter::Start() {
    // A counter adds itself to the running count only once. Calling Start again merely takes a new
    // snapshot, so one Stop is still enough.
    if (!running_) running.fetch_add(1);
    running_ = true;
    allocations_ = allocations.load();
    bytes_ = bytes.load();
}

void AllocationCounter::Stop() {
    // Makes a second Stop harmless: the destructor after an explicit Stop neither changes the
    // figures nor lowers the running count again.
    if (!running_) return;
    running_ = false;
    allocations_ = allocations.load() - allocations_;
    bytes_ = bytes.load() - bytes_;
    running.fetch_sub(1);
}

std::size_t AllocationCounter::Allocations() const { return running_ ? allocations.load() - allocations_ : allocations_; }
std::size_t AllocationCounter::Bytes() const { return running_ ? bytes.load() - bytes_ : bytes_; }

}  // namespace testsupport

using testsupport::Allocate;
using testsupport::AllocateAligned;

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The function is noexcept, so an exception escaping from Allocate would end the program;
    // failure becomes null instead.
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try { return AllocateAligned(size, align); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    try { return AllocateAligned(size, align); } catch (...) { return nullptr; }
}

// free releases memory from both malloc and posix_memalign, so every form of delete can ignore its
// size and alignment arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
