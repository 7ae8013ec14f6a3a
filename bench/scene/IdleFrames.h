#pragma once
// Steps idle frames of a world, reporting the heap allocations per frame beside the time.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "host/World.h"
#include "support/AllocationCounter.h"

namespace scenebench {

inline void StepIdleFrames(benchmark::State& state, host::World& world) {
    testsupport::AllocationCounter count;
    for (auto _ : state) world.Step(1.0f / 60);
    count.Stop();
    state.counters["allocs/frame"] =
        static_cast<double>(count.Allocations()) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}

}  // namespace scenebench
