#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "books/SampleWorld.h"
#include "host/Log.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/render/Screen.h"
#include "support/AllocationCounter.h"

namespace {

// The shipped data, no log lines, and an empty save folder: the sample continues a saved game, and each run
// measures a new one.
void PrepareSample(const char* saveFolder) {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    const char* data = std::getenv("ORBEL_DATA");  // run from the project folder otherwise
    host::Resources::SetDataRoot(data ? data : "data");
    const auto saves = std::filesystem::temp_directory_path() / saveFolder;
    std::filesystem::remove_all(saves);
    host::Storage::SetRoot(saves);
    host::Preferences::Reload();
    booktest::RegisterSampleApp();
}

// One idle frame of the sample in its first room, as the app steps it (1024x768 software frame, physics,
// audio), with the heap allocations per frame as a counter.
void BM_SampleIdleFrame(benchmark::State& state) {
    PrepareSample("orbel-frame-bench");
    {
        booktest::SampleWorld run;
        if (!run.StartGame()) {
            state.SkipWithError("the sample did not start (run from the project folder or set ORBEL_DATA)");
            return;
        }
        testsupport::AllocationCounter count;
        // The idle event (after 30 s without input) is a story event, not a steady frame: keep it away.
        for (auto _ : state) {
            run.content->ResetIdleTime();
            run.Frames(1);
        }
        count.Stop();
        state.counters["allocs/frame"] = double(count.Allocations()) / double(state.iterations());
    }
    OrbelSystem::CoreStatics::ResetAll();
    host::Log::SetSink(nullptr);
}
BENCHMARK(BM_SampleIdleFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The software drawing of a settled room of the sample at a screen size: the garden (0) or the kitchen (1),
// at 1024x768 or 2048x1536 (a tablet's screen). The counter ms_per_frame is the drawing alone.
void BM_SampleDrawing(benchmark::State& state) {
    PrepareSample("orbel-drawing-bench");
    const int width = int(state.range(1)), height = width * 3 / 4;
    state.SetLabel(std::string(state.range(0) ? "kitchen " : "garden ") + std::to_string(width) + "x" +
                   std::to_string(height));
    {
        booktest::SampleWorld run;
        host::Screen::SetSize(width, height);
        if (!run.StartGame() || (state.range(0) && !run.EnterRoom("DemoRoom2"))) {
            state.SkipWithError("the sample did not start (run from the project folder or set ORBEL_DATA)");
            return;
        }
        run.Frames(30);
        double seconds = 0;
        for (auto _ : state) {
            const auto t0 = std::chrono::steady_clock::now();
            run.render.RenderNow();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        }
        state.counters["ms_per_frame"] = seconds * 1e3 / double(state.iterations());
    }
    host::Screen::Reset();
    OrbelSystem::CoreStatics::ResetAll();
    host::Log::SetSink(nullptr);
}
BENCHMARK(BM_SampleDrawing)->ArgsProduct({{0, 1}, {1024, 2048}})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
