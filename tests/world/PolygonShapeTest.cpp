#include <gtest/gtest.h>

#include "Rooms.h"
#include "world/BlockerSet.h"
#include "world/PolygonShape.h"

namespace OrbelSystem {
namespace {

using host::Vec2;

TEST(PolygonShapeTest, PointInPolygonWithHoleTable) {
    PolygonShape area(testrooms::SquareWithHole());
    struct Case { Vec2 p; bool inside; const char* what; };
    const Case cases[] = {
        {{1, 1}, true, "walkable"},
        {{5, 5}, false, "in the hole"},
        {{11, 5}, false, "outside the outline"},
        {{0, 5}, true, "on the outline"},
        {{10, 10}, true, "on an outline corner"},
        {{4, 5}, true, "on the hole's edge"},
        {{6, 6}, true, "on a hole corner"},
        {{-0.00005f, 5}, true, "within the edge tolerance outside"},
        {{-0.0003f, 5}, false, "beyond the edge tolerance"},
        {{4.0003f, 5}, false, "just inside the hole"},
    };
    for (const Case& c : cases) EXPECT_EQ(area.OverlapPoint(c.p), c.inside) << c.what;
}

TEST(PolygonShapeTest, RaycastTable) {
    BlockerSet blockers({PolygonShape({{{4, 4}, {4, 6}, {6, 6}, {6, 4}}})});
    struct Case { Vec2 a, b; bool hit; const char* what; };
    const Case cases[] = {
        {{0, 5}, {10, 5}, true, "through the solid"},
        {{0, 3}, {10, 3}, false, "below it"},
        {{0, 4}, {10, 4}, true, "along its edge"},
        {{5, 5}, {5, 5.5f}, true, "starting inside"},
        {{5, 5}, {5, 5}, false, "zero length"},
        {{0, 0}, {3.9f, 3.9f}, false, "ending short of it"},
    };
    for (const Case& c : cases) EXPECT_EQ(blockers.Raycast(c.a, c.b), c.hit) << c.what;
}

}  // namespace
}  // namespace OrbelSystem
