#include <gtest/gtest.h>

#include "host/World.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/PolygonCollider2D.h"

namespace {

using host::Vec2;
using host::Vec3;

struct PointCase {
    Vec2 point;
    bool inside;
};

// A 10x10 outline (clockwise) with a square hole, and an island inside the hole: even-odd makes the island solid.
TEST(PolygonCollider2D, EvenOddFillWithHolesAndIsland) {
    host::World world;
    auto* poly = world.CreateObject("Area")->AddComponent<host::PolygonCollider2D>();
    poly->SetPaths({{{0, 0}, {0, 10}, {10, 10}, {10, 0}},
                    {{2, 2}, {8, 2}, {8, 8}, {2, 8}},
                    {{4, 4}, {6, 4}, {6, 6}, {4, 6}}});
    const PointCase cases[] = {
        {{1, 1}, true},     {{9, 5}, true},   {{3, 3}, false},  {{7, 5}, false},  {{5, 5}, true},
        {{-1, 5}, false},   {{11, 5}, false}, {{5, 1.5f}, true}, {{5, 9.5f}, true}, {{5, 3}, false},
        {{5, 12}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(poly->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;

    // Paths set at run time take effect at once; a concave "L" has no inside at its notch.
    poly->SetPaths({{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 4}, {0, 4}}});
    EXPECT_TRUE(poly->OverlapPoint({0.5f, 3}));
    EXPECT_TRUE(poly->OverlapPoint({3, 0.5f}));
    EXPECT_FALSE(poly->OverlapPoint({3, 3}));
    EXPECT_EQ(poly->PathCount(), 1u);
}

TEST(Collider2D, PointTestHonoursPositionRotationScaleAndOffset) {
    host::World world;
    auto* parent = world.CreateObject("Parent");
    parent->SetLocalPosition({10, 0, 0});
    parent->SetLocalScale({2, 1, 1});
    auto* o = world.CreateObject("Box", parent);
    o->SetLocalEulerAngles({0, 0, 90});
    auto* box = o->AddComponent<host::BoxCollider2D>();
    box->SetSize({4, 1});    // long along local x, which now points along world y, then scaled x2 in world x
    box->SetOffset({1, 0});  // centre at local (1,0) -> world (10, 1)
    const PointCase cases[] = {
        {{10, 1}, true}, {{10, 2.9f}, true}, {{10, -0.9f}, true}, {{10, 3.1f}, false},
        {{10.9f, 1}, true}, {{11.1f, 1}, false}, {{12, 1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    host::Rect b = box->Bounds();
    EXPECT_NEAR(b.xMin(), 9, 1e-4);
    EXPECT_NEAR(b.xMax(), 11, 1e-4);
    EXPECT_NEAR(b.yMin(), -1, 1e-4);
    EXPECT_NEAR(b.yMax(), 3, 1e-4);

    auto* circle = world.CreateObject("Circle")->AddComponent<host::CircleCollider2D>();
    circle->GetObject()->SetLocalScale({1, 3, 1});
    circle->SetRadius(1);  // grows with the larger scale
    EXPECT_TRUE(circle->OverlapPoint({2.9f, 0}));
    EXPECT_FALSE(circle->OverlapPoint({3.1f, 0}));

    auto* edge = world.CreateObject("Edge")->AddComponent<host::EdgeCollider2D>();
    EXPECT_FALSE(edge->OverlapPoint({0, 0}));  // a line has no inside
}

TEST(Physics2D, OverlapPointHonoursMaskEnabledAndActive) {
    host::World world;
    auto* a = world.CreateObject("A")->AddComponent<host::BoxCollider2D>();
    auto* b = world.CreateObject("B")->AddComponent<host::CircleCollider2D>();
    b->SetTrigger(true);
    b->GetObject()->SetLayer(8);
    EXPECT_EQ(host::Physics2D::OverlapPointAll({0, 0}), (std::vector<host::Collider2D*>{a, b}));
    EXPECT_EQ(host::Physics2D::OverlapPointAll({0, 0}, 1u << 8), (std::vector<host::Collider2D*>{b}));
    a->SetEnabled(false);
    EXPECT_EQ(host::Physics2D::OverlapPoint({0, 0}), b);
    b->GetObject()->SetActive(false);
    EXPECT_EQ(host::Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
