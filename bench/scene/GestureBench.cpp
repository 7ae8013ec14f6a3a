// One frame with five spin dials and three swipes under a pressed pointer: the routine of the entity
// pressed runs its detectors (a dial that turns and a swipe that strokes), and the other entities' routines
// run as their own presses left them. The pointer circles the first dial while sliding.
#include <benchmark/benchmark.h>

#include "PointerRoom.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "scene/PointerOver.h"
#include "scene/SceneTypes.h"
#include "scene/SpinDial.h"
#include "scene/SwipeGesture.h"
#include "support/AllocationCounter.h"

namespace {

using namespace OrbelSystem;

struct Kitchen : scenebench::PointerRoom {
    std::vector<Entity*> pressed;

    Kitchen() {
        for (int i = 0; i < 5; ++i) {
            Entity* e = Thing("Dial" + std::to_string(i), {-4.0f + 2 * i, 2, 0});
            auto* dial = e->GetObject()->AddComponent<SpinDial>();
            dial->NumberOfPositions = 10;
            dial->SnapToPositionAtEnd = true;
            pressed.push_back(e);
        }
        for (int i = 0; i < 3; ++i) {
            Entity* e = Thing("Curtain" + std::to_string(i), {-3.0f + 3 * i, -2, 0});
            auto* swipe = e->GetObject()->AddComponent<SwipeGesture>();
            swipe->SwipeVector = {4, 0, 0};
            swipe->ClampAboveOne = 1;
            pressed.push_back(e);
        }
        for (Entity* e : pressed) e->GetObject()->SetActive(true);
        world.Step(1.0f / 60);
        // Each entity got its own press, so eight routines ask their detectors every frame.
        for (Entity* e : pressed) {
            const host::Vec3 at = e->position();
            PointAt(at.x + 1, at.y);
            e->OnPointerDown(pointer);
        }
        for (int i = 0; i < 10; ++i) Frame();  // the dial claims its press
    }
    ~Kitchen() {
        for (Entity* e : pressed) e->OnPointerUp(pointer);
    }
    // Around the first dial at one unit, a few degrees a frame, the stroke drifting to the right.
    void Frame() {
        const float a = -0.08f * static_cast<float>(frame % 2000);
        const float drift = 0.0005f * static_cast<float>(frame % 2000);
        ++frame;
        PointAt(-4 + std::cos(a) + drift, 2 + std::sin(a));
        world.Step(1.0f / 60);
    }
    int frame = 0;
};

void BM_FrameWithFiveDialsAndThreeSwipesUnderThePointer(benchmark::State& state) {
    Kitchen kitchen;
    testsupport::AllocationCounter count;
    for (auto _ : state) kitchen.Frame();
    count.Stop();
    state.counters["allocs/frame"] = double(count.Allocations()) / double(state.iterations());
    auto* dial = kitchen.pressed[0]->GetObject()->GetComponent<SpinDial>();
    if (dial->CurrentState() != GestureDectectionState::DecidedTrue) state.SkipWithError("the dial is not turning");
}
BENCHMARK(BM_FrameWithFiveDialsAndThreeSwipesUnderThePointer)->Unit(benchmark::kMicrosecond);

}  // namespace
