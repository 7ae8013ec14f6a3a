// Bake and path-request costs on generated comb rooms with holes and teleports.
// Per-request times are taken one by one so the median and 99th percentile can be reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>
#include <vector>

#include "host/Log.h"
#include "world/WalkableArea.h"

namespace OrbelSystem {
namespace {

using host::Vec2;

struct RoomShape {
    const char* name;
    int notches;    // each hangs from the top or bottom edge and adds two reflex corners
    int holes;
    int holeSides;
    int teleports;
};

const RoomShape kRooms[] = {
    {"S_8", 1, 1, 6, 0},
    {"M_30", 3, 4, 6, 1},
    {"L_58", 8, 6, 7, 2},
    {"XL_136", 20, 12, 8, 2},
};

constexpr float kHeight = 20, kNotchDepth = 6, kNotchWidth = 1, kHoleRadius = 1.2f;

float Width(const RoomShape& r) { return 4.0f * static_cast<float>(std::max(r.notches, r.holes)) + 8; }

// Clockwise outline with notches alternating between top and bottom, then a row of regular holes.
std::vector<PolygonPath> MakePolygon(const RoomShape& r) {
    float w = Width(r);
    auto notchX = [&](int k) { return (k + 1) * w / (r.notches + 1); };
    PolygonPath outline{{0, 0}, {0, kHeight}};
    for (int k = 0; k < r.notches; k += 2) {
        float a = notchX(k) - kNotchWidth / 2, b = a + kNotchWidth;
        outline.insert(outline.end(), {{a, kHeight}, {a, kHeight - kNotchDepth}, {b, kHeight - kNotchDepth}, {b, kHeight}});
    }
    outline.insert(outline.end(), {{w, kHeight}, {w, 0}});
    for (int k = r.notches - 1; k >= 0; --k) {
        if (k % 2 == 0) continue;  // top notches are done
        float a = notchX(k) - kNotchWidth / 2, b = a + kNotchWidth;
        outline.insert(outline.end(), {{b, 0}, {b, kNotchDepth}, {a, kNotchDepth}, {a, 0}});
    }
    std::vector<PolygonPath> paths{outline};
    for (int h = 0; h < r.holes; ++h) {
        Vec2 c{(h + 1) * w / (r.holes + 1), kHeight / 2 + (h % 2 ? 0.6f : -0.6f)};
        PolygonPath hole;
        for (int s = 0; s < r.holeSides; ++s) {
            float angle = -2 * host::kPi * static_cast<float>(s) / static_cast<float>(r.holeSides);
            hole.push_back({c.x + kHoleRadius * std::cos(angle), c.y + kHoleRadius * std::sin(angle)});
        }
        paths.push_back(hole);
    }
    return paths;
}

std::vector<TeleportEnds> MakeTeleports(const RoomShape& r) {
    float w = Width(r);
    std::vector<TeleportEnds> out;
    for (int t = 0; t < r.teleports; ++t)
        out.push_back({{w * 0.1f + 2.0f * t, 12.5f, 0}, {w * 0.9f - 2.0f * t, 7.5f, 0}});
    return out;
}

struct Query {
    Vec2 from, to;
};

struct Room {
    WalkableArea area;
    std::vector<Query> kinds[3];  // in sight, blocked, one end outside
};

// Rooms and their queries are made once; each kind gets 1,000 requests from a fixed seed.
const Room& GetRoom(int index) {
    static std::vector<Room> rooms = [] {
        host::Log::SetSink([](host::LogLevel, std::string_view) {});
        std::vector<Room> out(std::size(kRooms));
        for (size_t i = 0; i < out.size(); ++i) {
            const RoomShape& shape = kRooms[i];
            Room& room = out[i];
            room.area.SetPolygon(MakePolygon(shape));
            room.area.BakeNavMesh(MakeTeleports(shape), shape.name);
            std::mt19937 random(1234 + static_cast<unsigned>(i));
            float w = Width(shape);
            std::uniform_real_distribution<float> x(-2, w + 2), y(-2, kHeight + 2);
            auto inside = [&] {
                for (;;) {
                    Vec2 p{x(random), y(random)};
                    if (room.area.IsPointReachable(p)) return p;
                }
            };
            auto outside = [&] {
                for (;;) {
                    Vec2 p{x(random), y(random)};
                    if (!room.area.IsPointReachable(p)) return p;
                }
            };
            while (room.kinds[0].size() < 1000 || room.kinds[1].size() < 1000) {
                Query q{inside(), inside()};
                PathQueryStats stats;
                room.area.Path(q.from, q.to, &stats);
                auto& list = room.kinds[stats.searched ? 1 : 0];
                if (list.size() < 1000) list.push_back(q);
            }
            for (int n = 0; n < 1000; ++n) room.kinds[2].push_back(n % 2 ? Query{outside(), inside()} : Query{inside(), outside()});
        }
        return out;
    }();
    return rooms[index];
}

void BM_Bake(benchmark::State& state) {
    const RoomShape& shape = kRooms[state.range(0)];
    WalkableArea area;
    area.SetPolygon(MakePolygon(shape));
    std::vector<TeleportEnds> teleports = MakeTeleports(shape);
    for (auto _ : state) benchmark::DoNotOptimize(area.BakeNavMesh(teleports, shape.name));
    state.counters["nodes"] = static_cast<double>(area.Baked().computedConnections.size());
    state.SetLabel(shape.name);
}

void BM_Path(benchmark::State& state) {
    const Room& room = GetRoom(static_cast<int>(state.range(0)));
    const std::vector<Query>& queries = room.kinds[state.range(1)];
    std::vector<double> micros;
    double rays = 0, expansions = 0, found = 0, failed = 0, requests = 0;
    for (auto _ : state) {
        for (const Query& q : queries) {
            PathQueryStats stats;
            auto t0 = std::chrono::steady_clock::now();
            auto steps = room.area.Path(q.from, q.to, &stats);
            auto t1 = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(steps);
            micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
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
    state.counters["rays_per_query"] = rays / requests;
    state.counters["expansions"] = expansions / requests;
    state.counters["found_pct"] = 100 * found / requests;
    state.counters["limit_pct"] = 100 * failed / requests;
    state.counters["nodes"] = static_cast<double>(room.area.Baked().computedConnections.size());
    static const char* kKinds[] = {"in_sight", "blocked", "end_outside"};
    state.SetLabel(std::string(kRooms[state.range(0)].name) + "/" + kKinds[state.range(1)]);
}

BENCHMARK(BM_Bake)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Path)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMicrosecond)->Iterations(5);

}  // namespace
}  // namespace OrbelSystem
