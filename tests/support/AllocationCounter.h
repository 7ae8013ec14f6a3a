#pragma once
// Counts heap allocations made through operator new, on every thread, while a counter runs. Linking this
// file replaces the global operator new and delete; they forward to malloc and free, so the address
// sanitizer still checks the memory. Count only the region you measure: the test framework allocates too.
//
//     testsupport::AllocationCounter count;   // runs from here
//     world.Step(dt);
//     count.Stop();
//     EXPECT_EQ(count.Allocations(), 0u);
//
// With ORBEL_ALLOCATION_TRACE set in the environment, every counted allocation also prints a backtrace to
// stderr, to find where it comes from.
#include <cstddef>

namespace testsupport {

class AllocationCounter {
public:
    AllocationCounter() { Start(); }
    ~AllocationCounter() { Stop(); }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Start resets the figures; counters may run side by side.
    void Start();
    void Stop();
    std::size_t Allocations() const;
    std::size_t Bytes() const;

private:
    bool running_ = false;
    std::size_t allocations_ = 0, bytes_ = 0;  // at Start while running, the totals once stopped
};

}  // namespace testsupport
