// One frame of a rope of 40 segments hanging between a beam and a seat: the physics steps its bodies and
// joints (fixed steps of 1/50 s inside frames of 1/60 s), the rope pins its first node and draws its line.
#include <benchmark/benchmark.h>

#include "core/CoreStatics.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/LineRenderer.h"
#include "scene/Rope.h"
#include "scene/SceneTypes.h"
#include "support/AllocationCounter.h"

namespace {

using namespace OrbelSystem;

void BM_FrameWithARopeOfFortySegments(benchmark::State& state) {
    host::Log::SetSink([](host::LogLevel, std::string_view) {});
    CoreStatics::ResetAll();
    RegisterSceneTypes();
    {
        host::World world;
        host::PhysicsSystem physics(world);
        world.CreateObject("MasterScene")->AddComponent<Content>();
        host::Object* beam = world.CreateObject("Beam");
        beam->SetPosition({0, 4, 0});
        host::Object* o = world.CreateObject("Swing");
        o->SetActive(false);
        o->AddComponent<host::LineRenderer>();
        Rope* rope = o->AddComponent<Rope>();
        host::Object* seat = world.CreateObject("Seat", o);
        seat->SetPosition({1, -4, 0});
        rope->startPoint = beam;
        rope->endPoint = seat;
        rope->steps = 41;  // 40 segments between the nodes
        o->SetActive(true);
        rope->GenerateSteps();
        for (int i = 0; i < 120; ++i) world.Step(1.f / 60);  // the chain settles, the lists have grown
        testsupport::AllocationCounter count;
        for (auto _ : state) world.Step(1.f / 60);
        count.Stop();
        state.counters["allocs/frame"] = double(count.Allocations()) / double(state.iterations());
        if (rope->ropeNodes.size() != 41) state.SkipWithError("the rope was not built");
    }
    CoreStatics::ResetAll();
    host::Log::SetSink({});
}
BENCHMARK(BM_FrameWithARopeOfFortySegments)->Unit(benchmark::kMicrosecond);

}  // namespace
