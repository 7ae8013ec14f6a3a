// One frame of a drag over a room with 50 drop areas and 20 snap targets (trigger colliders in rows): the
// physics step with its trigger pass, the drag routine's Detect moving the dragged key, and the hover
// changes as the key passes over the areas.
#include <benchmark/benchmark.h>

#include "PointerRoom.h"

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
#include "host/physics/PhysicsSystem.h"
#include "scene/PointerOver.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "scene/Dragable.h"
#include "scene/DropArea.h"
#include "scene/SceneTypes.h"
#include "scene/Snapping.h"

namespace {

using namespace OrbelSystem;

struct Garden : scenebench::PointerRoom {
    host::PhysicsSystem physics{world};
    Entity* key = nullptr;

    Garden() {
        for (int i = 0; i < 70; ++i) {
            Entity* e = Thing("Area" + std::to_string(i), {-4.5f + (i % 10), -3.0f + (i / 10), 0}, true);
            e->GetObject()->AddComponent<DropArea>()->Priority = i % 3;
            if (i < 20) e->GetObject()->AddComponent<SnapTarget>();
            e->GetObject()->SetActive(true);
        }
        key = Thing("Key", {0, 4, 0}, false);
        key->GetObject()->AddComponent<Dragable>();
        key->GetObject()->AddComponent<Snapable>()->SnapTypes = {"nothingFits"};
        key->GetObject()->SetActive(true);
        world.Step(1.0f / 60);
        PointAt(0, 4);
        key->OnPointerDown(pointer);
        PointAt(0, 3.5f);
        world.Step(1.0f / 60);  // the drag decision
    }
    ~Garden() { key->OnPointerUp(pointer); }
};

void BM_DragFrameOverFiftyAreasAndTwentyTargets(benchmark::State& state) {
    Garden garden;
    int frame = 0;
    for (auto _ : state) {
        // A slow zigzag over the rows of areas, so the hover changes now and then.
        const int step = frame++ % 400;
        const float t = static_cast<float>(step < 200 ? step : 400 - step) / 200.0f;
        garden.PointAt(-4.5f + 9 * t, -3.0f + 6 * t);
        garden.world.Step(1.0f / 60);
    }
    if (!Dragable::inDrag()) state.SkipWithError("the key is not dragged");
}
BENCHMARK(BM_DragFrameOverFiftyAreasAndTwentyTargets)->Unit(benchmark::kMicrosecond);

}  // namespace
