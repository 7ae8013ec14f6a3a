#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "books/SampleWorld.h"
#include "host/Log.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "support/AllocationCounter.h"

namespace {

// One idle frame of the sample in its first room, as the app steps it (1024x768 software frame, physics,
// audio), with the heap allocations per frame as a counter.
void BM_SampleIdleFrame(benchmark::State& state) {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    const char* data = std::getenv("ORBEL_DATA");  // run from the project folder otherwise
    host::Resources::SetDataRoot(data ? data : "data");
    // An empty save folder: the sample continues a saved game, and each run measures a new one.
    const auto saves = std::filesystem::temp_directory_path() / "orbel-frame-bench";
    std::filesystem::remove_all(saves);
    host::Storage::SetRoot(saves);
    host::Preferences::Reload();
    booktest::RegisterSampleApp();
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

}  // namespace
