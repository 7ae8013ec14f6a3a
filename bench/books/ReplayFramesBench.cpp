// Frames of the sample's own recordings (data/PlayTests/): the heap allocations of each kind of steady frame,
// and the logic time of every frame of every replay. Run from the source tree (or set ORBEL_DATA).
// With ORBEL_FRAME_LOG set, BM_ReplayFrameTimes prints every frame slower than 1 ms (ORBEL_FRAME_LOG_US: than
// that many microseconds). Under callgrind, ORBEL_CALLGRIND_FRAMES=856,857 dumps the instructions of just those
// frames (run with --collect-atstart=no).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "../SideBySide.h"
#include "books/FrameKinds.h"
#include "books/ReplayRun.h"
#include "books/SampleStart.h"
#include "host/Log.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define ORBEL_HAS_CALLGRIND 1
#endif

namespace {

using namespace booktest;

std::filesystem::path DataDir() {
    const char* env = std::getenv("ORBEL_DATA");
    return env ? env : "data";
}

std::vector<std::filesystem::path> Recordings() {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir() / "PlayTests", error))
        if (entry.path().extension() == ".xml") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The process state of a sample run: the shipped data, an empty save folder, no log lines.
struct QuietRun {
    explicit QuietRun(const std::string& saves) {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        const auto folder = std::filesystem::temp_directory_path() / (saves + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        host::Random::Default().Seed(3);
        host::Input::Reset();
        host::Input::SetMousePresent(true);
        host::Resources::SetDataRoot(DataDir());
        host::Resources::ClearCache();
        host::Storage::SetRoot(folder);
        host::Preferences::Reload();
    }
    ~QuietRun() {
        EndSampleRun();
        host::Log::SetSink(nullptr);
    }
};

constexpr std::size_t kCountedFrames = 300;

// The frames ORBEL_CALLGRIND_FRAMES names, comma-separated.
std::vector<int> CallgrindFrames() {
    std::vector<int> frames;
    const char* list = std::getenv("ORBEL_CALLGRIND_FRAMES");
    for (const char* p = list; p && *p;) {
        char* end = nullptr;
        const long f = std::strtol(p, &end, 10);
        if (end == p) break;
        frames.push_back(int(f));
        p = *end == ',' ? end + 1 : end;
    }
    return frames;
}

// Counts the instructions of one frame under callgrind (nothing elsewhere).
template <class Step>
void MaybeProfiled(const std::vector<int>& frames, int f, Step&& step) {
#ifdef ORBEL_HAS_CALLGRIND
    if (std::find(frames.begin(), frames.end(), f) != frames.end()) {
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        step();
        const std::string name = "frame " + std::to_string(f);
        CALLGRIND_DUMP_STATS_AT(name.c_str());
        CALLGRIND_STOP_INSTRUMENTATION;
        return;
    }
#else
    (void)frames;
    (void)f;
#endif
    step();
}

// Each kind of steady frame, drawn as the window draws it: the mean and the most allocations over 300 frames.
void BM_FrameAllocations(benchmark::State& state) {
    const std::size_t kind = std::size_t(state.range(0));
    state.SetLabel(FrameKinds()[kind].name);
    std::vector<std::size_t> counts;
    for (auto _ : state) {
        QuietRun quiet("orbel-frame-allocations");
        counts = CountFrameAllocations(kind, DataDir() / "PlayTests", {.wanted = kCountedFrames});
        if (counts.empty()) {
            state.SkipWithError("the recording did not reach the kind of frame (run from the project folder)");
            return;
        }
    }
    state.counters["frames"] = double(counts.size());
    state.counters["allocs_per_frame"] = double(std::accumulate(counts.begin(), counts.end(), std::size_t(0))) /
                                         double(counts.size());
    state.counters["max_allocs"] = double(*std::max_element(counts.begin(), counts.end()));
}
BENCHMARK(BM_FrameAllocations)->DenseRange(0, int(FrameKinds().size()) - 1)->Iterations(1)->Unit(benchmark::kMillisecond);

double Percentile(std::vector<double> sorted, double p) {
    if (sorted.empty()) return 0;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::min(sorted.size() - 1, std::size_t(double(sorted.size()) * p))];
}

// Every frame of one recording's replay, logic only as the headless app replays it. The frames before the
// first room has settled (from the library: its first second) are the start-up, counted apart.
void BM_ReplayFrameTimes(benchmark::State& state) {
    const auto recordings = Recordings();
    if (std::size_t(state.range(0)) >= recordings.size()) {
        state.SkipWithError("no recording (run from the project folder)");
        return;
    }
    const auto recording = recordings[std::size_t(state.range(0))];
    state.SetLabel(recording.stem().string());
    const bool log = std::getenv("ORBEL_FRAME_LOG") != nullptr;
    const char* over = std::getenv("ORBEL_FRAME_LOG_US");
    const double logOver = over && std::atof(over) > 0 ? std::atof(over) : 1000;
    std::vector<double> p50, p99, max, startupMax, count;
    const std::vector<int> profiled = CallgrindFrames();
    for (auto _ : state) {
        std::vector<double> frames, startup;
        QuietRun quiet("orbel-replay-frame-times");
        ReplayRun run(false);
        if (!run.Start(recording)) {
            state.SkipWithError("no recording");
            return;
        }
        bool started = false;
        for (int f = 0; run.Running() && f < 20000; ++f) {
            // The main thread's CPU: what the frame costs, not what else ran on a busy machine meanwhile
            // (the writer thread's disk work is not the frame's either).
            const double t0 = benchside::ThreadSeconds();
            MaybeProfiled(profiled, f, [&] { run.Frame(); });
            const double us = (benchside::ThreadSeconds() - t0) * 1e6;
            (started ? frames : startup).push_back(us);
            if (log && us > logOver)
                std::fprintf(stderr, "%s frame %d t=%.2f %s%.0f us room=%s\n", recording.stem().c_str(), f,
                             run.world.Time().time, started ? "" : "(start-up) ", us, run.SettledRoom().c_str());
            // In the library there is no room yet: its start-up is the first second.
            started = started || !run.SettledRoom().empty() ||
                      (ReplayRun::StartScene(recording) == "StartMenu" && f >= 60);
        }
        if (!run.Passed()) {
            state.SkipWithError("the replay did not pass");
            return;
        }
        count.push_back(double(frames.size()));
        p50.push_back(Percentile(frames, 0.5));
        p99.push_back(Percentile(frames, 0.99));
        max.push_back(Percentile(frames, 1.0));
        startupMax.push_back(Percentile(startup, 1.0));
    }
    // Medians over the replays.
    state.counters["frames"] = Percentile(count, 0.5);
    state.counters["p50_us"] = Percentile(p50, 0.5);
    state.counters["p99_us"] = Percentile(p99, 0.5);
    state.counters["max_us"] = Percentile(max, 0.5);
    state.counters["startup_max_us"] = Percentile(startupMax, 0.5);
}
BENCHMARK(BM_ReplayFrameTimes)
    ->DenseRange(0, std::max(0, int(Recordings().size()) - 1))
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
