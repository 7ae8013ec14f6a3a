/*
 * Measures what pointer input costs over a screen full of UI buttons, once as whole world steps
 * fed with mouse moves and clicks, and once as the bare ray cast. Both benchmarks build the same
 * scene, whose constructor resets the static input state and sets the screen size, and whose
 * destructor resets both again. Two such scenes must therefore not be alive at once.
 */
#include <benchmark/benchmark.h>

#include "host/World.h"
#include "host/input/EventSystem.h"
#include "host/input/GraphicRaycaster.h"
#include "host/input/Input.h"
#include "host/input/PointerInputModule.h"
#include "host/render/Screen.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace {

// An overlay canvas with a 25 x 20 grid of 500 image buttons over a 1920 x 1080 screen.
struct UiScene {
    host::World world;
    long clicks = 0;
    UiScene() {
        host::Input::Reset();
        host::Screen::SetSize(1920, 1080);
        auto* es = world.CreateObject("EventSystem");
        es->AddComponent<host::EventSystem>();
        es->AddComponent<host::PointerInputModule>();
        auto* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<host::RectTransform>();
        canvas->AddComponent<host::Canvas>();
        canvas->AddComponent<host::GraphicRaycaster>();
        for (int i = 0; i < 500; ++i) {
            auto* o = world.CreateObject("Button", canvas);
            auto* rt = o->AddComponent<host::RectTransform>();
            rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
            rt->sizeDelta = {70, 50};
            // The remainder gives the column and the quotient the row: i = 26 lands at (76, 54).
            // Buttons of 70 x 50 on this pitch leave gaps of 6 and 4 units, so they don't overlap.
            rt->SetAnchoredPosition({float(i % 25) * 76.0f, float(i / 25) * 54.0f});
            o->AddComponent<host::Image>();
            // The handler captures this, so the scene must stay where it was built while its
            // buttons can still be clicked.
            o->AddComponent<host::Button>()->onClick.Add(host::NewEventKey(), [this] { ++clicks; });
        }
        world.Step(0.016f);
    }
    ~UiScene() { host::Input::Reset(); host::Screen::Reset(); }
};

// Frames with the mouse moving over the grid and clicking every other frame.
void BM_Dispatch500UiElements(benchmark::State& state) {
    UiScene scene;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        host::Input::SetMousePosition({float((frame * 37) % 1900), float((frame * 23) % 1080)});
        // Down on odd frames and up on even ones, so a press and its release reach the event
        // system in separate steps, with the pointer moved in between.
        host::Input::SetMouseButton(0, frame % 2 == 1);
        scene.world.Step(0.016f);
    }
    state.counters["frames/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(scene.clicks);
}
BENCHMARK(BM_Dispatch500UiElements);

// The ray cast alone: every caster over 500 elements, ordered.
void BM_RaycastAll500UiElements(benchmark::State& state) {
    UiScene scene;
    host::PointerEventData pointer;
    std::vector<host::RaycastResult> results;
    int i = 0;
    for (auto _ : state) {
        ++i;
        pointer.position = {float((i * 37) % 1900), float((i * 23) % 1080)};
        host::RaycastAll(pointer, results);
        benchmark::DoNotOptimize(results.data());
    }
}
BENCHMARK(BM_RaycastAll500UiElements);

}  // namespace
