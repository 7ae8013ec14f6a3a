/*
 * Times two jobs of a world: stepping it with many waiting coroutines, and filling it from JSON
 * scene text. The first starts its routines once and steps the same world each round. The second
 * makes a new world per round, so the world's own construction and destruction count too.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "host/SceneLoader.h"
#include "host/TypeRegistry.h"
#include "host/World.h"

namespace {

struct Owner : host::Component {};

// Never finishes by itself. The counter is held by reference, so it must be alive whenever the
// routine is resumed.
host::Routine Ticker(long& ticks) {
    for (;;) {
        ++ticks;
        co_await host::NextFrame{};
    }
}

// One frame with 10,000 routines waiting a frame each.
void BM_Resume10000Routines(benchmark::State& state) {
    host::World world;
    auto* owner = world.CreateObject("Owner")->AddComponent<Owner>();
    long ticks = 0;
    for (int i = 0; i < 10000; ++i) owner->StartRoutine(Ticker(ticks));
    // An untimed step, so the cost of the routines' first frame stays out of the loop.
    world.Step(0.016f);
    for (auto _ : state) world.Step(0.016f);
    state.counters["routines/s"] = benchmark::Counter(10000.0 * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_Resume10000Routines)->Unit(benchmark::kMicrosecond);

struct Tagged : host::Component {
    std::string label;
    float speed = 1;
    host::Weak<host::Object> target;
    template <class V> void VisitFields(V& v) {
        v("label", label);
        v("speed", speed);
        v("target", target);
    }
};

// Room counts as one of the objects, so 1000 gives the children O0 to O998. Each child refers to
// Room/O0, O0 to itself, which gives the loader a reference to resolve per child.
std::string SceneOf(int objects) {
    std::string s = "{\"objects\":[{\"name\":\"Room\",\"children\":[";
    for (int i = 0; i < objects - 1; ++i) {
        if (i) s += ",";
        s += "{\"name\":\"O" + std::to_string(i) + "\",\"position\":[1,2,0],\"components\":[{\"type\":\"Tagged\","
             "\"label\":\"x\",\"speed\":2.5,\"target\":{\"object\":\"Room/O0\"}}]}";
    }
    return s + "]}]}";
}

void BM_LoadScene1000Objects(benchmark::State& state) {
    // The name has to equal the "type" value that SceneOf writes, and the keys in VisitFields have
    // to equal its field names.
    host::TypeRegistry<host::Component>::Register<Tagged>("Tagged");
    std::string text = SceneOf(1000);
    for (auto _ : state) {
        host::World world;
        benchmark::DoNotOptimize(host::SceneLoader::LoadText(world, "Bench", text, "Bench.json"));
    }
}
BENCHMARK(BM_LoadScene1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace
