#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "books/SampleStart.h"
#include "books/content/BooksContent.h"
#include "books/shell/BookTable.h"
#include "host/Log.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"
#include "story/flow/FlowContext.h"
#include "support/AllocationCounter.h"

namespace {

using OrbelSystem::Content;
using OrbelSystem::FlowContext;

struct BooksWorld {
    host::World world;
    host::RenderSystem render{world};
    host::PhysicsSystem physics{world};
    host::AudioSystem audio{world};

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    OrbelSystem::BooksContent* Game() { return world.FindFirst<OrbelSystem::BooksContent>(); }
    bool In(FlowContext* chapter) {
        return Game() && Game()->CurrentRoom() && FlowContext::Active() == chapter && !Content::inRoomChange() &&
               !Content::InteractionLock().IsLocked();
    }
    bool Until(FlowContext* chapter, int limit = 1200) {
        for (int i = 0; i < limit && !In(chapter); ++i) Frames(1);
        return In(chapter);
    }
};

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * double(values.size() - 1) + 0.5));
    return values[i];
}

// Every chapter with a set-up opened in turn as the library opens it (its room loaded, its set-up run, its
// first frame drawn, the room change's fade taking no time), with the median and the 99th percentile of
// the opening times, and the heap allocations of 300 steady frames in each room the chapters use.
void BM_OpenEveryBookChapter(benchmark::State& state) {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    const char* data = std::getenv("ORBEL_DATA");  // run from the project folder otherwise
    host::Resources::SetDataRoot(data ? data : "data");
    const auto saves = std::filesystem::temp_directory_path() / "orbel-chapter-bench";
    for (auto _ : state) {
        std::filesystem::remove_all(saves);
        host::Storage::SetRoot(saves);
        host::Preferences::Reload();
        booktest::RegisterSampleApp();
        std::vector<double> openings;
        size_t steadyAllocations = 0, steadyFrames = 0;
        std::string allocatingRooms;
        {
            BooksWorld run;
            Content::GameSettings::SaveGameSlot = "Books";
            Content::GameSettings::JumpToQuest = "StartMenu";
            run.world.Scenes_().LoadScene(std::string(OrbelSystem::kBooksScene));
            if (!run.Until(FlowContext::FromName("StartMenu"))) {
                state.SkipWithError("the books' game did not start (run from the project folder or set ORBEL_DATA)");
                break;
            }
            run.Game()->SceneTransitionFadeTime = 0;
            std::set<std::string> measuredRooms;
            std::vector<FlowContext*> chapters;
            for (const char* parent : {"Library", "FENLO", "TRUV", "MOSK", "KALMO", "ZORV"})
                if (host::Object* book = run.world.FindObject("Flow")->FindChild(parent))
                    for (host::Object* child : book->Children())
                        if (auto* chapter = child->GetComponent<FlowContext>();
                            chapter && FlowContext::NameOf(chapter) != "QuillmoorAnimation")
                            chapters.push_back(chapter);
            for (FlowContext* chapter : chapters) {
                const auto start = std::chrono::steady_clock::now();
                chapter->SkipTo({}, true);
                if (!run.Until(chapter)) {
                    state.SkipWithError(("the chapter " + FlowContext::NameOf(chapter) + " did not open").c_str());
                    break;
                }
                run.Frames(1);
                openings.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                if (!measuredRooms.insert(chapter->Location).second) continue;
                run.Frames(2);
                testsupport::AllocationCounter count;
                for (int i = 0; i < 300; ++i) {
                    run.Game()->ResetIdleTime();
                    run.Frames(1);
                }
                count.Stop();
                steadyAllocations += count.Allocations();
                steadyFrames += 300;
                if (count.Allocations()) allocatingRooms += chapter->Location + ":" + std::to_string(count.Allocations()) + " ";
            }
        }
        OrbelSystem::CoreStatics::ResetAll();
        if (openings.empty()) break;
        state.counters["chapters"] = double(openings.size());
        state.counters["open_median_ms"] = Percentile(openings, 0.5);
        state.counters["open_p99_ms"] = Percentile(openings, 0.99);
        state.counters["allocs/steady_frame"] = double(steadyAllocations) / double(std::max<size_t>(1, steadyFrames));
        state.SetLabel(allocatingRooms.empty() ? "no room allocates in a steady frame" : allocatingRooms);
    }
    host::Log::SetSink(nullptr);
}
BENCHMARK(BM_OpenEveryBookChapter)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
