#pragma once
// The generated rooms baked, with their path requests: 1,000 of each kind from a fixed seed. Shared by the
// path benchmark and the room export for the comparison with other path finders, so both ask the same.
#include <random>
#include <vector>

#include "../../tests/world/GeneratedRooms.h"
#include "world/WalkableArea.h"

namespace OrbelSystem::benchrooms {

struct Query {
    host::Vec2 from, to;
};

enum QueryKind { kInSight, kBlocked, kEndOutside };

struct Room {
    WalkableArea area;
    std::vector<Query> kinds[3];
};

inline void MakeRoom(size_t index, Room& room) {
    const testrooms::RoomShape& shape = testrooms::kGeneratedRooms[index];
    room.area.SetPolygon(testrooms::GeneratedPolygon(shape));
    room.area.BakeNavMesh(testrooms::GeneratedTeleports(shape), shape.name);
    std::mt19937 random(1234 + static_cast<unsigned>(index));
    float w = testrooms::GeneratedWidth(shape);
    std::uniform_real_distribution<float> x(-2, w + 2), y(-2, testrooms::kGeneratedHeight + 2);
    auto pick = [&](bool reachable) {
        for (;;) {
            host::Vec2 p{x(random), y(random)};
            if (room.area.IsPointReachable(p) == reachable) return p;
        }
    };
    while (room.kinds[kInSight].size() < 1000 || room.kinds[kBlocked].size() < 1000) {
        Query q{pick(true), pick(true)};
        PathQueryStats stats;
        room.area.Path(q.from, q.to, &stats);
        auto& list = room.kinds[stats.searched ? kBlocked : kInSight];
        if (list.size() < 1000) list.push_back(q);
    }
    for (int n = 0; n < 1000; ++n)
        room.kinds[kEndOutside].push_back(n % 2 ? Query{pick(false), pick(true)} : Query{pick(true), pick(false)});
}

}  // namespace OrbelSystem::benchrooms
