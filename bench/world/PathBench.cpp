// Bake and path-request costs on generated comb rooms with holes and teleports.
// Per-request times are taken one by one so the median and 99th percentile can be reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "RoomQueries.h"
#include "host/Log.h"
#include "world/NavMeshBaker.h"
#include "world/WalkableArea.h"

namespace OrbelSystem {
namespace {

using host::Vec2;

using testrooms::kGeneratedRooms;
using testrooms::RoomShape;

using benchrooms::Query;
using benchrooms::Room;

// Rooms and their queries are made once.
const Room& GetRoom(int index) {
    static std::vector<Room> rooms = [] {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        std::vector<Room> out(std::size(kGeneratedRooms));
        for (size_t i = 0; i < out.size(); ++i) benchrooms::MakeRoom(i, out[i]);
        return out;
    }();
    return rooms[index];
}

void BM_Bake(benchmark::State& state) {
    const RoomShape& shape = kGeneratedRooms[state.range(0)];
    WalkableArea area;
    area.SetPolygon(testrooms::GeneratedPolygon(shape));
    std::vector<TeleportEnds> teleports = testrooms::GeneratedTeleports(shape);
    for (auto _ : state) benchmark::DoNotOptimize(area.BakeNavMesh(teleports, shape.name));
    state.counters["nodes"] = static_cast<double>(area.Baked().computedConnections.size());
    state.SetLabel(shape.name);
}

// A bake into new lists, as a room that loads without a stored bake makes one; BM_Bake bakes an area again.
void BM_FirstBake(benchmark::State& state) {
    const RoomShape& shape = kGeneratedRooms[state.range(0)];
    std::vector<PolygonPath> polygon = testrooms::GeneratedPolygon(shape);
    std::vector<TeleportEnds> teleports = testrooms::GeneratedTeleports(shape);
    for (auto _ : state) {
        GraphSight sight;
        benchmark::DoNotOptimize(NavMeshBaker::BakeNavMesh(polygon, teleports, {}, shape.name, &sight));
    }
    state.SetLabel(shape.name);
}

void BM_Path(benchmark::State& state) {
    const Room& room = GetRoom(static_cast<int>(state.range(0)));
    const std::vector<Query>& queries = room.kinds[state.range(1)];
    std::vector<double> micros;
    // Grown ahead, so no request is timed just after the list moved house.
    micros.reserve(queries.size() * static_cast<size_t>(state.max_iterations));
    // Each request's fastest pass: what it costs when nothing else on the machine gets in the way.
    std::vector<double> fastest(queries.size(), 1e300);
    double rays = 0, expansions = 0, found = 0, failed = 0, requests = 0;
    for (auto _ : state) {
        for (size_t n = 0; n < queries.size(); ++n) {
            const Query& q = queries[n];
            PathQueryStats stats;
            auto t0 = std::chrono::steady_clock::now();
            auto steps = room.area.Path(q.from, q.to, &stats);
            auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(steps);
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            fastest[n] = std::min(fastest[n], micros.back());
            rays += stats.rayCasts;
            expansions += stats.expansions;
            found += steps.has_value();
            failed += stats.searchFailed;
            ++requests;
        }
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double f) { return micros[std::min(micros.size() - 1, static_cast<size_t>(f * micros.size()))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = micros.back();
    std::sort(fastest.begin(), fastest.end());
    state.counters["p99_fastest_us"] = fastest[std::min(fastest.size() - 1, static_cast<size_t>(0.99 * fastest.size()))];
    // What the two clock reads round each request add by themselves, for reading the figures above.
    std::vector<double> clockPairs(1000);
    for (double& c : clockPairs) {
        auto t0 = std::chrono::steady_clock::now();
        auto t1 = std::chrono::steady_clock::now();
        c = std::chrono::duration<double, std::micro>(t1 - t0).count();
    }
    std::sort(clockPairs.begin(), clockPairs.end());
    state.counters["clock_p99_us"] = clockPairs[990];
    state.counters["rays_per_query"] = rays / requests;
    state.counters["expansions"] = expansions / requests;
    state.counters["found_pct"] = 100 * found / requests;
    state.counters["limit_pct"] = 100 * failed / requests;
    state.counters["nodes"] = static_cast<double>(room.area.Baked().computedConnections.size());
    static const char* kKinds[] = {"in_sight", "blocked", "end_outside"};
    state.SetLabel(std::string(kGeneratedRooms[state.range(0)].name) + "/" + kKinds[state.range(1)]);
}

BENCHMARK(BM_Bake)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstBake)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Path)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
}  // namespace OrbelSystem
