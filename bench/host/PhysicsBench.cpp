/*
 * Times 2D physics on a field of colliders with scattered but repeatable places: a trigger pass,
 * an idle fixed step, and point and ray queries. Each benchmark builds its own field, with the
 * argument as collider count. The field's number generator places the colliders first and then
 * goes on to supply the query points and rays.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "host/Random.h"
#include "host/World.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/PolygonCollider2D.h"

namespace {

// A room-sized field: a fifth of the colliders are static triggers, the rest boxes and circles.
struct Field {
    host::World world;
    // Declared after world because it is built from it; members are destroyed in reverse order, so
    // the physics system also goes first.
    host::PhysicsSystem physics{world};
    std::vector<host::Object*> movers;
    unsigned seed = 12345;

    float Next() {  // deterministic, in [0, 1)
        // Unsigned arithmetic wraps at 32 bits by definition. The upper 24 bits are kept because a
        // float holds them exactly, so the largest result is 16777215 / 16777216, still below 1.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    }
    explicit Field(int count) {
        for (int i = 0; i < count; ++i) {
            auto* o = world.CreateObject("C");
            o->SetPosition({Next() * 40, Next() * 25, 0});
            // Multiples of five become triggers before oddness is looked at. Of indices 0 to 9, 0
            // and 5 are triggers, 1, 3, 7 and 9 circles, and 2, 4, 6 and 8 polygons; a count of
            // 300 gives 240 movers.
            if (i % 5 == 0) {
                auto* b = o->AddComponent<host::BoxCollider2D>();
                b->SetSize({2, 2});
                b->SetTrigger(true);
            } else if (i % 2) {
                o->AddComponent<host::CircleCollider2D>()->SetRadius(0.4f);
                movers.push_back(o);
            } else {
                // The fourth point lies above the line between the two lower corners, which makes
                // the outline concave.
                o->AddComponent<host::PolygonCollider2D>()->SetPaths(
                    {{{-0.5f, -0.5f}, {0, 0.5f}, {0.5f, -0.5f}, {0, -0.2f}}});
                movers.push_back(o);
            }
        }
    }
};

// One trigger pass with every non-trigger collider moved by its transform.
void BM_TriggerPass(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    field.physics.RunTriggerPass();
    float phase = 0;
    for (auto _ : state) {
        phase = -phase + 0.05f;
        for (auto* o : field.movers) o->Translate({phase, 0, 0});
        field.physics.RunTriggerPass();
    }
    state.counters["pairs"] = static_cast<double>(field.physics.TriggerPairCount());
}
BENCHMARK(BM_TriggerPass)->Arg(300)->Arg(500);

// A whole fixed step (simulation sync, step, trigger pass) of the same field, nothing moving.
void BM_FixedStepIdle(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    field.physics.FixedStep(0.02f);
    for (auto _ : state) field.physics.FixedStep(0.02f);
}
BENCHMARK(BM_FixedStepIdle)->Arg(500);

void BM_OverlapPointAll(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    size_t found = 0;
    for (auto _ : state) {
        auto hits = host::Physics2D::OverlapPointAll({field.Next() * 40, field.Next() * 25});
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OverlapPointAll)->Arg(500);

void BM_RaycastAll(benchmark::State& state) {
    Field field(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Rays start on the field's left edge and rise or fall by at most half a unit per unit of
        // x.
        auto hits = host::Physics2D::RaycastAll({0, field.Next() * 25}, {1, field.Next() - 0.5f}, 40.0f);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_RaycastAll)->Arg(200)->Arg(500);

}  // namespace
