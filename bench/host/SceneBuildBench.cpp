// A shipped scene made from its parsed file, as a room change makes it: every object, field and reference of
// the build (the parse is done once, outside the loop; the made scene is dropped outside the timing). Counters:
// heap allocations and bytes per build. Run from the source tree (or set ORBEL_DATA).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "books/Start.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/SceneLoader.h"
#include "host/World.h"
#include "support/AllocationCounter.h"

namespace {

std::filesystem::path DataDir() {
    const char* env = std::getenv("ORBEL_DATA");
    return env ? env : "data";
}

const char* const kScenes[] = {"StartMenu", "UserInterface", "DemoRoom1"};

struct Quiet {
    Quiet() {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        host::Resources::SetDataRoot(DataDir());
        OrbelSystem::StartOrbelSystem();
    }
    ~Quiet() { host::Log::SetSink(nullptr); }
};

void BM_SceneBuild(benchmark::State& state) {
    Quiet quiet;
    const std::string name = kScenes[state.range(0)];
    const auto read = host::SceneLoader::ReadFile((DataDir() / "Scenes" / (name + ".json")).string());
    host::World world;
    std::size_t allocations = 0, bytes = 0;
    const auto farAway = std::chrono::steady_clock::time_point::max();
    for (auto _ : state) {
        testsupport::AllocationCounter count;
        auto build = host::SceneLoader::BeginBuild(world, "Scenes/" + name, read);
        if (!build) {
            state.SkipWithError("scene not read");
            return;
        }
        host::SceneLoader::ContinueBuild(*build, farAway);
        count.Stop();
        allocations += count.Allocations();
        bytes += count.Bytes();
        state.PauseTiming();
        build.reset();
        state.ResumeTiming();
    }
    state.SetLabel(name);
    state.counters["allocs_per_build"] = double(allocations) / double(state.iterations());
    state.counters["bytes_per_build"] = double(bytes) / double(state.iterations());
}
BENCHMARK(BM_SceneBuild)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
