// Replays the sample play-through (data/PlayTests/Sample.xml) headless without screenshots, as the app does
// with --headless --replay --no-screenshots. Run from the source tree (or set ORBEL_DATA to the data folder).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "books/Start.h"
#include "core/CoreStatics.h"
#include "core/content/Content.h"
#include "core/playtest/OrbelTestRunner.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"

using namespace OrbelSystem;

namespace {

std::filesystem::path DataDir() {
    const char* env = std::getenv("ORBEL_DATA");
    return env ? env : "data";
}

// Frames of one replay, each frame's time in microseconds; empty when the replay failed.
std::vector<double> ReplayOnce(bool render) {
    // One process runs several replays, so the statics the last one left are reset before
    // StartOrbelSystem sets things up again, and the world is built only after both.
    CoreStatics::ResetAll();
    StartOrbelSystem();
    const auto saves = std::filesystem::temp_directory_path() / "orbel-replay-bench";
    // Removes the save files an earlier replay left in this folder, so that each replay begins
    // with no saved game.
    std::filesystem::remove_all(saves);
    host::Storage::SetRoot(saves);
    host::World world;
    host::PhysicsSystem physics(world);
    host::AudioSystem audio(world);
    // Built in place only when drawing is wanted. Like physics and audio it is declared after the
    // world it refers to, so it is destroyed before it.
    std::optional<host::RenderSystem> renderer;
    if (render) renderer.emplace(world);
    Content::GameSettings::StartNewGame = true;
    host::Object* replay = world.CreateObject("Replay");
    // The replay object exists before MasterScene loads and must outlive that load, because the
    // loop below keeps reading the runner through a plain pointer.
    world.KeepAcrossSceneLoads(replay);
    auto* runner = replay->AddComponent<OrbelTestRunner>();
    runner->takeScreenshots = false;
    runner->LoadTestFile(DataDir() / "PlayTests/Sample.xml");
    std::vector<double> frames;
    // The empty result here means failure to the caller, the same as a replay that ends without
    // success.
    if (!world.Scenes_().LoadScene("MasterScene")) return {};
    // The cap ends a replay that never finishes: 100000 steps of 1/60 s are about 1667 s of game
    // time.
    while (runner->testRunning() && frames.size() < 100000) {
        const auto t0 = std::chrono::steady_clock::now();
        // The step is fixed, so game time advances equally on a fast and a slow machine; only the
        // measured duration differs.
        world.Step(1.0f / 60.0f);
        frames.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    if (!runner->report().Success) frames.clear();
    return frames;
}

void BM_SampleReplay(benchmark::State& state) {
    host::Resources::SetDataRoot(DataDir());
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    std::vector<double> all;
    double frames = 0, wall = 0;
    for (auto _ : state) {
        // This clock also covers the set-up, the scene load and the teardown inside ReplayOnce, so
        // frames_per_s comes out lower than the single frame times suggest.
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<double> one = ReplayOnce(state.range(0) != 0);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (one.empty()) {
            state.SkipWithError("the sample replay did not pass");
            break;
        }
        frames += double(one.size());
        all.insert(all.end(), one.begin(), one.end());
    }
    host::Log::SetSink({});
    // The median, percentile and maximum below index into the list and need at least one frame.
    if (all.empty()) return;
    std::sort(all.begin(), all.end());
    state.counters["frames_per_s"] = frames / wall;
    // A game second has 60 steps, so 1200 frames per second of wall time gives 20.
    state.counters["x_real_time"] = frames / wall / 60.0;
    state.counters["frame_median_us"] = all[all.size() / 2];
    // Integer arithmetic on the sorted times: with 250 frames the index is 250 * 99 / 100 = 247.
    state.counters["frame_p99_us"] = all[std::min(all.size() - 1, all.size() * 99 / 100)];
    state.counters["frame_max_us"] = all.back();
}
// 0: logic only; 1: also drawing each frame, as the headless app does.
BENCHMARK(BM_SampleReplay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
