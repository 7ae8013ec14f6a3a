// Walker costs: one frame with twenty walkers walking at once across a walkable area with two holes, and a
// tap on the ground to the walker's first step (the path search included; the first step runs inside the
// tap).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/RoomContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/PolygonCollider2D.h"
#include "host/render/Camera.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "world/Movement.h"
#include "world/MovementArea.h"
#include "world/Room.h"
#include "world/WorldTypes.h"

namespace OrbelSystem {
namespace {

constexpr float kFrame = 1.0f / 60;

// A ready room with its walkers. The physics system is built on the world, so it must stay
// declared after it; that also destroys it first.
struct Garden {
    host::World world;
    host::PhysicsSystem physics{world};
    Content* content = nullptr;
    RoomContent garden{"Garden"};
    MovementArea* area = nullptr;
    std::vector<Movement*> walkers;
    std::vector<std::shared_ptr<EntityContent>> records;

    explicit Garden(int count) {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        CoreStatics::ResetAll();
        RegisterSceneTypes();
        RegisterWorldTypes();
        content = world.CreateObject("MasterScene")->AddComponent<Content>();
        world.Step(kFrame);
        host::Object* root = world.CreateObject("Garden");
        root->SetActive(false);
        root->AddComponent<Room>();
        host::Object* camera = world.CreateObject("Camera", root);
        camera->SetPosition({0, 0, -10});
        camera->AddComponent<host::Camera>();
        host::Object* floor = world.CreateObject("Floor", root);
        auto* polygon = floor->AddComponent<host::PolygonCollider2D>();
        // The first path is the outline, 26 units wide and 5 high; the other two are the holes.
        polygon->SetPaths({{{-13, -5}, {13, -5}, {13, 0}, {-13, 0}},
                           {{-6, -3}, {-6, -1.5f}, {-3, -1.5f}, {-3, -3}},
                           {{3, -3.5f}, {3, -1}, {5, -1}, {5, -3.5f}}});
        area = floor->AddComponent<MovementArea>();
        for (int i = 0; i < count; ++i) {
            const std::string name = "Walker" + std::to_string(i);
            // Record and object share one name, and the record is registered before the object is
            // created.
            records.push_back(std::make_shared<EntityContent>(name));
            records.back()->Register();
            host::Object* body = world.CreateObject(name, root);
            // Starting places rise along a diagonal: walker 0 stands at (-12, -4.5) and walker 19
            // at (-2.5, -0.7).
            body->SetPosition({-12.f + 0.5f * static_cast<float>(i), -4.5f + 0.2f * static_cast<float>(i % 20), 0});
            body->AddComponent<Entity>();
            walkers.push_back(body->AddComponent<Movement>());
        }
        // The room is activated once floor, camera and walkers are complete, then gets ten frames
        // to open before anything is measured.
        root->SetActive(true);
        content->SwitchScene("Garden", false, false);
        for (int i = 0; i < 10; ++i) world.Step(kFrame);
    }
    ~Garden() { CoreStatics::ResetAll(); }
};

void BM_TwentyWalkersWalkingOneFrame(benchmark::State& state) {
    Garden g(20);
    bool right = true;
    // Sends each walker to the far side in a lane of its own, 0.2 apart, and flips the direction
    // for the next call. The lanes of walkers 8 to 14, y = -2.9 to -1.7, run into the first hole,
    // so those walkers need a way round it.
    auto sendAll = [&] {
        for (size_t i = 0; i < g.walkers.size(); ++i) {
            const float y = -4.5f + 0.2f * static_cast<float>(i);
            g.walkers[i]->MoveTo({right ? 12.f : -12.f, y, 0}, false, {});
        }
        right = !right;
    };
    sendAll();
    for (auto _ : state) {
        bool anyWalking = false;
        for (Movement* m : g.walkers) anyWalking = anyWalking || m->IsWalking();
        // The next trip waits until the last walker has stopped. The timer is paused meanwhile, so
        // starting the walks is not counted as part of a frame.
        if (!anyWalking) {
            state.PauseTiming();
            sendAll();
            state.ResumeTiming();
        }
        g.world.Step(kFrame);
    }
}
BENCHMARK(BM_TwentyWalkersWalkingOneFrame)->Unit(benchmark::kMicrosecond);

void BM_TapOnTheGroundToTheFirstStep(benchmark::State& state) {
    Garden g(1);
    Movement* walker = g.walkers.front();
    walker->FollowClick = true;
    walker->doubleClickThreshold = 0;
    bool right = true;
    // The world is not stepped here, so the figure holds the work done inside the tap and none of
    // the later frames.
    for (auto _ : state) {
        // Across both holes, so the search has corners to go round.
        MovementArea::AnyAreaClick().Raise({{right ? 12.f : -12.f, -2.2f, 0}, g.area});
        // Reading the position through this call keeps the compiler from treating the result as
        // unused.
        benchmark::DoNotOptimize(walker->GetObject()->Position());
        right = !right;
    }
}
BENCHMARK(BM_TapOnTheGroundToTheFirstStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace OrbelSystem
