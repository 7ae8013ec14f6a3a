#include <gtest/gtest.h>

#include <random>
#include <vector>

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
        {{5, 10.00005f}, true, "within the edge tolerance above the top edge"},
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

TEST(PolygonShapeTest, RaysAnswerAlikeWithFewEdgesAndWithMany) {
    // A few edges are tested all at once, many through a grid: a far shape of many edges moves the same
    // blockers into a grid and must change no answer, on the edges and corners least of all. Seven edges
    // leave part of the last four empty; fifty-seven fill the scan's places past the first thirty-two.
    const PolygonShape square({{{4, 4}, {4, 6}, {6, 6}, {6, 4}}}), triangle({{{1, 1}, {2, 3}, {3, 1}}});
    const PolygonShape fiftySided({testrooms::ManySided({8.5f, 8.5f}, 2, 50)});
    const PolygonShape farAway({testrooms::ManySided({50, 50}, 2, 100)});
    const std::vector<PolygonShape> sets[] = {{square, triangle}, {square, triangle, fiftySided}};
    for (const std::vector<PolygonShape>& shapes : sets) {
        SCOPED_TRACE(shapes.size());
        BlockerSet few(shapes);
        std::vector<PolygonShape> more = shapes;
        more.push_back(farAway);
        BlockerSet many(std::move(more));
        std::mt19937 random(5);
        std::uniform_int_distribution<int> grid(-2, 24);  // half units: corners and edges are hit exactly
        int hits = 0;
        for (int i = 0; i < 4000; ++i) {
            Vec2 a{grid(random) * 0.5f, grid(random) * 0.5f}, b{grid(random) * 0.5f, grid(random) * 0.5f};
            bool hit = few.Raycast(a, b);
            hits += hit;
            ASSERT_EQ(many.Raycast(a, b), hit) << a.x << "," << a.y << " -> " << b.x << "," << b.y;
        }
        EXPECT_GT(hits, 400);
        EXPECT_LT(hits, 3600);  // both answers met often
    }
}

}  // namespace
}  // namespace OrbelSystem
