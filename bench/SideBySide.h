#pragma once
// Two pieces of work timed in turn in every iteration, each on the thread's CPU clock: the counter `ratio`
// is the first's time over the second's, taken under the same machine load (a busy machine moves both),
// and "first ms" / "second ms" are their times per iteration.
#include <benchmark/benchmark.h>

#include <time.h>

#include <string>

namespace benchside {

inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

template <class First, class Second>
void RunSideBySide(benchmark::State& state, const std::string& ratio, First&& first, Second&& second) {
    double firstSeconds = 0, secondSeconds = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        first();
        const double middle = ThreadSeconds();
        second();
        firstSeconds += middle - start;
        secondSeconds += ThreadSeconds() - middle;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters[ratio] = secondSeconds > 0 ? firstSeconds / secondSeconds : 0;
    state.counters["first ms"] = firstSeconds * 1e3 / iterations;
    state.counters["second ms"] = secondSeconds * 1e3 / iterations;
}

}  // namespace benchside
