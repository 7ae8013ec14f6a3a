// The five books' chapters as a child meets them, headless: each chapter opened from the library (its room
// loaded, its set-up run, its first frame drawn), and a steady frame in every book room.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
#include "host/render/Screen.h"
#include "story/flow/FlowContext.h"
#include "support/AllocationCounter.h"

namespace {

using OrbelSystem::Content;
using OrbelSystem::FlowContext;

// The books' game in the library, in a save folder of its own, drawn as the headless app draws it.
struct BooksGame {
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
    bool Open(FlowContext* chapter) {
        chapter->SkipTo({}, true);
        if (!Until(chapter)) return false;
        Frames(1);
        return true;
    }
    // Where a chapter that did not open stands instead.
    std::string Standing() {
        return "at " + FlowContext::NameOf(FlowContext::Active()) + (Content::inRoomChange() ? ", changing rooms" : "") +
               (Content::InteractionLock().IsLocked() ? ", input locked" : "");
    }
    // Every context with a set-up, in flow order: the library's, then each book's chapters.
    std::vector<FlowContext*> Chapters() {
        std::vector<FlowContext*> chapters;
        for (const char* parent : {"Library", "FENLO", "TRUV", "MOSK", "KALMO", "ZORV"})
            if (host::Object* book = world.FindObject("Flow")->FindChild(parent))
                for (host::Object* child : book->Children())
                    if (auto* chapter = child->GetComponent<FlowContext>();
                        chapter && FlowContext::NameOf(chapter) != "QuillmoorAnimation")
                        chapters.push_back(chapter);
        return chapters;
    }
};

// Starts the books' game at the library; false (the benchmark skipped) when it does not start.
bool StartInTheLibrary(benchmark::State& state, BooksGame& run) {
    Content::GameSettings::SaveGameSlot = "Books";
    Content::GameSettings::JumpToQuest = "StartMenu";
    run.world.Scenes_().LoadScene(std::string(OrbelSystem::kBooksScene));
    FlowContext* library = nullptr;
    for (int i = 0; i < 1200 && !(library && run.In(library)); ++i) {
        run.Frames(1);
        library = FlowContext::FromName("StartMenu");
    }
    if (!library || !run.In(library)) {
        state.SkipWithError("the books' game did not start (run from the project folder or set ORBEL_DATA)");
        return false;
    }
    run.Game()->SceneTransitionFadeTime = 0;  // the fade is time, not work
    return true;
}

void PrepareRun() {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    const char* data = std::getenv("ORBEL_DATA");  // run from the project folder otherwise
    host::Resources::SetDataRoot(data ? data : "data");
    const auto saves = std::filesystem::temp_directory_path() / "orbel-chapter-bench";
    std::filesystem::remove_all(saves);
    host::Storage::SetRoot(saves);
    host::Preferences::Reload();
    host::Screen::SetReferenceSize(1024, 768);
    booktest::RegisterSampleApp();
}

void EndRun() {
    OrbelSystem::CoreStatics::ResetAll();
    host::Log::SetSink(nullptr);
}

// The main thread's own work, apart from the time it waits (for the disk, or for a busy machine).
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    const size_t i = std::min(values.size() - 1, static_cast<size_t>(p * double(values.size() - 1) + 0.5));
    return values[i];
}

// Each of the 69 chapters opened from the library, as a cover's "Weiterlesen" opens its bookmark: from the
// library room, the chapter's room loaded, its set-up run and its first frame drawn: the wall time and the
// main thread's own working time of each (the rest is waiting, for the disk or a busy machine). The slowest
// is named.
void BM_OpenEveryChapterFromTheLibrary(benchmark::State& state) {
    for (auto _ : state) {
        PrepareRun();
        std::vector<double> openings, work;
        std::string slowest;
        {
            BooksGame run;
            if (!StartInTheLibrary(state, run)) break;
            FlowContext* library = FlowContext::FromName("StartMenu");
            for (FlowContext* chapter : run.Chapters()) {
                if (!run.Open(library)) {
                    state.SkipWithError("the library did not open again");
                    break;
                }
                const auto start = std::chrono::steady_clock::now();
                const double startCpu = ThreadCpuMs();
                if (!run.Open(chapter)) {
                    state.SkipWithError(("the chapter " + FlowContext::NameOf(chapter) + " did not open, " + run.Standing()).c_str());
                    break;
                }
                openings.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
                work.push_back(ThreadCpuMs() - startCpu);
                // The intro plays on into the library by itself; a skip does not stop its page's wait, so
                // it is let end before the next chapter opens.
                if (FlowContext::NameOf(chapter) == "IntroCutscene" && !run.Until(library)) {
                    state.SkipWithError(("the intro did not end in the library, " + run.Standing()).c_str());
                    break;
                }
                if (openings.back() >= *std::max_element(openings.begin(), openings.end()))
                    slowest = FlowContext::NameOf(chapter) + " " + std::to_string(int(openings.back())) + " ms";
            }
        }
        EndRun();
        if (openings.empty()) break;
        state.counters["chapters"] = double(openings.size());
        state.counters["open_median_ms"] = Percentile(openings, 0.5);
        state.counters["open_p99_ms"] = Percentile(openings, 0.99);
        state.counters["open_max_ms"] = Percentile(openings, 1.0);
        state.counters["open_cpu_median_ms"] = Percentile(work, 0.5);
        state.counters["open_cpu_p99_ms"] = Percentile(work, 0.99);
        state.SetLabel("slowest " + slowest);
    }
}
BENCHMARK(BM_OpenEveryChapterFromTheLibrary)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// 300 steady frames in every room the chapters use, entered from the library through its first chapter (the
// chapter's autosave written, the hint's idle timer held back), with the heap allocations per frame of each
// room as its own counter. A chapter that moves on by itself (the intro) has no steady frame and is named.
void BM_SteadyFrameInEveryBookRoom(benchmark::State& state) {
    const bool tracing = std::getenv("ORBEL_ALLOCATION_TRACE") != nullptr;  // the room before its traces
    for (auto _ : state) {
        PrepareRun();
        size_t allocations = 0, frames = 0, rooms = 0;
        std::string allocating, movingOn;
        {
            BooksGame run;
            if (!StartInTheLibrary(state, run)) break;
            FlowContext* library = FlowContext::FromName("StartMenu");
            std::set<std::string> measured;
            for (FlowContext* chapter : run.Chapters()) {
                if (!measured.insert(chapter->Location).second) continue;
                if (!run.Open(library) || !run.Open(chapter)) {
                    state.SkipWithError(("the chapter " + FlowContext::NameOf(chapter) + " did not open, " + run.Standing()).c_str());
                    break;
                }
                run.Frames(2);
                host::Storage::FlushWrites();  // the chapter's autosave is written on its own thread
                if (tracing) std::fprintf(stderr, "---- room %s\n", chapter->Location.c_str());
                testsupport::AllocationCounter count;
                for (int i = 0; i < 300 && FlowContext::Active() == chapter; ++i) {
                    run.Game()->ResetIdleTime();
                    run.Frames(1);
                }
                count.Stop();
                if (FlowContext::Active() != chapter) {
                    movingOn += FlowContext::NameOf(chapter) + " ";
                    continue;
                }
                ++rooms;
                allocations += count.Allocations();
                frames += 300;
                state.counters["allocs/" + chapter->Location] = double(count.Allocations()) / 300.0;
                if (count.Allocations())
                    allocating += chapter->Location + " (" + FlowContext::NameOf(chapter) + "): " +
                                  std::to_string(count.Allocations()) + " ";
            }
        }
        EndRun();
        if (!frames) break;
        state.counters["rooms"] = double(rooms);
        state.counters["allocs_per_frame"] = double(allocations) / double(frames);
        std::string label = allocating.empty() ? "no room allocates in a steady frame" : "allocating: " + allocating;
        if (!movingOn.empty()) label += "; moves on by itself: " + movingOn;
        state.SetLabel(label);
    }
}
BENCHMARK(BM_SteadyFrameInEveryBookRoom)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
