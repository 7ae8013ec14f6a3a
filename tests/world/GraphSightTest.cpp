#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "GeneratedRooms.h"
#include "world/GraphSight.h"
#include "world/NavMeshBaker.h"

namespace OrbelSystem {
namespace {

using host::Vec2;

TEST(GraphSightTest, NodesTouchingAPointAreFoundFourAtATimeAsOneByOne) {
    // The generated rooms' node counts fill their last four or leave part of it empty, and their teleport
    // ends keep every line; the nodes themselves and points on the half-unit grid lie exactly on lines
    // along the corners' edges.
    for (const testrooms::RoomShape& shape : testrooms::kGeneratedRooms) {
        SCOPED_TRACE(shape.name);
        GraphSight sight;
        auto baked = NavMeshBaker::BakeNavMesh(testrooms::GeneratedPolygon(shape), testrooms::GeneratedTeleports(shape),
                                               {}, shape.name, &sight);
        ASSERT_TRUE(baked);
        std::vector<Vec2> points;
        for (const MovementAreaPoint& p : baked->computedConnections) points.push_back(p.coordinates.xy());
        std::mt19937 random(3);
        std::uniform_int_distribution<int> x(-4, static_cast<int>(2 * testrooms::GeneratedWidth(shape)) + 4),
            y(-4, static_cast<int>(2 * testrooms::kGeneratedHeight) + 4);
        for (int i = 0; i < 300; ++i) points.push_back({x(random) * 0.5f, y(random) * 0.5f});
        for (Vec2 towards : points) {
            std::vector<int> oneByOne, fourAtATime;
            for (int n = 0; n < sight.nodeCount(); ++n)
                if (sight.Touches(n, towards)) oneByOne.push_back(n);
            sight.ForEachNodeTouching(towards, [&](int n) { fourAtATime.push_back(n); });
            ASSERT_EQ(fourAtATime, oneByOne) << towards.x << "," << towards.y;
        }
    }
}

}  // namespace
}  // namespace OrbelSystem
