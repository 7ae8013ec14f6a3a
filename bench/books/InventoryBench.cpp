#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "books/SampleWorld.h"
#include "core/EntityContent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/input/PointerEventData.h"
#include "support/AllocationCounter.h"
#include "ui/InventoryUI.h"
#include "ui/UserInterface.h"

namespace {

using OrbelSystem::InventoryUI;

// The sample started in its garden, its bag holding the given number of extra items.
struct InventoryRun {
    booktest::SampleWorld run;
    std::vector<std::shared_ptr<OrbelSystem::EntityContent>> items;
    InventoryUI* bag = nullptr;

    bool Start(int count, const char* saveFolder) {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        const char* data = std::getenv("ORBEL_DATA");  // run from the project folder otherwise
        host::Resources::SetDataRoot(data ? data : "data");
        const auto saves = std::filesystem::temp_directory_path() / saveFolder;
        std::filesystem::remove_all(saves);
        host::Storage::SetRoot(saves);
        host::Preferences::Reload();
        booktest::RegisterSampleApp();
        if (!run.StartGame()) return false;
        bag = dynamic_cast<InventoryUI*>(OrbelSystem::UserInterface::InventoryInterface().Get("Inventory"));
        if (!bag) return false;
        for (int i = 0; i < count; ++i) {
            items.push_back(std::make_shared<OrbelSystem::EntityContent>("Key" + std::to_string(i)));
            items.back()->Register();
            bag->Add(*items.back());
        }
        // Every entry made and laid out once, as after the first opening.
        bag->Show(false);
        run.Frames(1);
        bag->Hide(false);
        run.Frames(1);
        return true;
    }
    ~InventoryRun() {
        OrbelSystem::CoreStatics::ResetAll();
        host::Log::SetSink(nullptr);
    }
};

// Opening the bag with 30 items and drawing the frame that shows it (the sample's whole frame: 1024x768
// software rendering, physics, audio); closing it again is not timed.
void BM_InventoryOpenWith30Items(benchmark::State& state) {
    InventoryRun r;
    if (!r.Start(30, "orbel-inventory-bench")) {
        state.SkipWithError("the sample did not start (run from the project folder or set ORBEL_DATA)");
        return;
    }
    for (auto _ : state) {
        r.run.content->ResetIdleTime();
        r.bag->Show(false);
        r.run.Frames(1);
        state.PauseTiming();
        r.bag->Hide(false);
        r.run.Frames(1);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InventoryOpenWith30Items)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The opening alone: the bag's state, its badge and the 30 entries switched on.
void BM_InventoryShowWith30Items(benchmark::State& state) {
    InventoryRun r;
    if (!r.Start(30, "orbel-inventory-bench")) {
        state.SkipWithError("the sample did not start");
        return;
    }
    for (auto _ : state) {
        r.bag->Show(false);
        state.PauseTiming();
        r.bag->Hide(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InventoryShowWith30Items)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A steady frame of the sample with the bag open and 30 items in it, with its heap allocations.
void BM_InventoryOpenFrameWith30Items(benchmark::State& state) {
    InventoryRun r;
    if (!r.Start(30, "orbel-inventory-bench")) {
        state.SkipWithError("the sample did not start");
        return;
    }
    r.bag->Show(false);
    r.run.Frames(2);
    testsupport::AllocationCounter count;
    for (auto _ : state) {
        r.run.content->ResetIdleTime();
        r.run.Frames(1);
    }
    count.Stop();
    state.counters["allocs/frame"] = double(count.Allocations()) / double(state.iterations());
}
BENCHMARK(BM_InventoryOpenFrameWith30Items)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Drag steps of the bag's first item, from x0 to x1 and round again at the height y, after one step there;
// with the bag open (30 items) the pointer stays inside it, with the bag closed (1 item) it moves over the room.
void DragSteps(benchmark::State& state, bool bagOpen, float x0, float x1, float y) {
    InventoryRun r;
    if (!r.Start(bagOpen ? 30 : 1, "orbel-inventory-drag-bench")) {
        state.SkipWithError("the sample did not start (run from the project folder or set ORBEL_DATA)");
        return;
    }
    if (bagOpen) {
        r.bag->Show(false);
        r.run.Frames(1);
    }
    auto* drag = r.bag->EntryOf(*r.items.front())->GetObject()->GetComponent<OrbelSystem::InventoryDrag>();
    host::PointerEventData pointer;
    pointer.position = {300, 50};
    drag->OnBeginDrag(pointer);
    drag->OnDrag(pointer);
    float x = x0;
    testsupport::AllocationCounter count;
    for (auto _ : state) {
        x = x > x1 ? x0 : x + 3;
        pointer.position = {x, y};
        drag->OnDrag(pointer);
    }
    count.Stop();
    state.counters["allocs/step"] = double(count.Allocations()) / double(state.iterations());
}

// One drag step of an item lifted out of the closed bag over the room: the entry follows the pointer.
void BM_InventoryDragStepOverTheRoom(benchmark::State& state) { DragSteps(state, false, 100, 900, 400); }
BENCHMARK(BM_InventoryDragStepOverTheRoom)->Unit(benchmark::kMicrosecond)->UseRealTime();

// One drag step inside the open bag: the entry follows and the pointer is tested against the bag.
void BM_InventoryDragStepInsideTheBag(benchmark::State& state) { DragSteps(state, true, 300, 700, 50); }
BENCHMARK(BM_InventoryDragStepInsideTheBag)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
