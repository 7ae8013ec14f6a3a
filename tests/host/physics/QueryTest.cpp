/*
 * Checks the static ray, line and segment queries of Physics2D against colliders placed so that
 * the expected distances can be worked out by hand. The fixture tests run with a PhysicsSystem
 * attached to the world, and the last test runs with none. A query names no world: a test builds
 * its objects first, then compares the collider, point, normal and distance that come back. Layers
 * narrow the search through a bit mask, with bit n standing for layer n.
 */
#include <gtest/gtest.h>

#include "host/World.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/Physics2D.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/PolygonCollider2D.h"

namespace {

using host::Physics2D;
using host::Vec2;

// Members are built in this order and destroyed in reverse, so the system is attached before a
// test makes a collider and is gone before the world it refers to.
struct Queries : ::testing::Test {
    host::World world;
    host::PhysicsSystem physics{world};

    template <class T> T* Make(const char* name, Vec2 at, int layer = 0) {
        auto* o = world.CreateObject(name);
        o->SetPosition({at.x, at.y, 0});
        o->SetLayer(layer);
        return o->AddComponent<T>();
    }
};

TEST_F(Queries, RaycastAllOrdersByDistanceAndHonoursMaskAndLength) {
    auto* far = Make<host::BoxCollider2D>("Far", {9, 0});
    auto* nearC = Make<host::CircleCollider2D>("Near", {3, 0});
    auto* mid = Make<host::EdgeCollider2D>("Mid", {6, 0});
    mid->SetPoints({{0, -1}, {0, 1}});
    auto* other = Make<host::BoxCollider2D>("OtherLayer", {4.5f, 0}, 9);
    Make<host::BoxCollider2D>("Behind", {-5, 0});

    // The direction has length 2, yet the distances come back in world units. The unit box and the
    // circle of radius 0.5 are met at their near sides: 3 - 0.5 = 2.5 for the circle, 4.5 - 0.5 =
    // 4 for the other layer, 6 for the edge and 9 - 0.5 = 8.5 for the last box.
    auto hits = Physics2D::RaycastAll({0, 0}, {2, 0});
    ASSERT_EQ(hits.size(), 4u);
    EXPECT_EQ(hits[0].collider, nearC);
    EXPECT_EQ(hits[1].collider, other);
    EXPECT_EQ(hits[2].collider, mid);
    EXPECT_EQ(hits[3].collider, far);
    EXPECT_NEAR(hits[0].distance, 2.5f, 1e-4);
    EXPECT_NEAR(hits[0].normal.x, -1, 1e-4);
    EXPECT_NEAR(hits[2].point.x, 6, 1e-4);
    EXPECT_NEAR(hits[2].normal.x, -1, 1e-4);  // edges are two-sided: the normal faces the ray
    EXPECT_NEAR(hits[3].distance, 8.5f, 1e-4);

    hits = Physics2D::RaycastAll({0, 0}, {1, 0}, Physics2D::kInfinity, ~(1u << 9));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].collider, mid);

    // A limit of 5 keeps the hits at 2.5 and 4 and drops the edge at 6. The fraction is relative
    // to that limit: 2.5 / 5 = 0.5.
    hits = Physics2D::RaycastAll({0, 0}, {1, 0}, 5.0f);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_NEAR(hits[0].fraction, 0.5f, 1e-4);

    // From the far side the edge is hit too, facing the other way.
    auto back = Physics2D::Raycast({7, 0.5f}, {-1, 0}, 2.0f);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.collider, mid);
    EXPECT_NEAR(back.normal.x, 1, 1e-4);

    // A zero direction gives no ray, so nothing is hit.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST_F(Queries, StartingInsideHitsAtZeroUnlessCastFromOutside) {
    auto* body = Make<host::BoxCollider2D>("Character", {0, 0});
    auto* ground = Make<host::BoxCollider2D>("Ground", {0, -3});
    ground->SetSize({10, 1});

    auto inside = Physics2D::Raycast({0, 0}, {0, -1}, 10);
    EXPECT_EQ(inside.collider, body);
    EXPECT_EQ(inside.distance, 0);

    // Skips the collider that contains the origin and goes on to the next one. The ground's top is
    // at -3 + 0.5 = -2.5, so the hit is at 2.5 and a ray of 2.4 falls short.
    auto down = Physics2D::RaycastFromOutside({0, 0}, {0, -1}, 10);
    EXPECT_EQ(down.collider, ground);
    EXPECT_NEAR(down.distance, 2.5f, 1e-4);
    EXPECT_NEAR(down.normal.y, 1, 1e-4);
    EXPECT_FALSE(Physics2D::RaycastFromOutside({0, 0}, {0, -1}, 2.4f));
}

TEST_F(Queries, LinecastAndSegmentEdgeTestOnConcavePolygon) {
    // A "U": the segment across its gap touches no edge; a segment through an arm does.
    auto* u = Make<host::PolygonCollider2D>("U", {0, 0}, 10);
    u->SetPaths({{{0, 0}, {0, 4}, {1, 4}, {1, 1}, {3, 1}, {3, 4}, {4, 4}, {4, 0}}});
    const std::uint32_t concave = 1u << 10;
    EXPECT_FALSE(Physics2D::SegmentTouchesEdges({1.5f, 2}, {2.5f, 3}, concave));     // inside the gap
    EXPECT_TRUE(Physics2D::SegmentTouchesEdges({-1, 2}, {2, 2}, concave));          // through the left arm
    EXPECT_FALSE(Physics2D::SegmentTouchesEdges({0.2f, 0.2f}, {3.8f, 0.5f}, concave));  // wholly inside the base
    EXPECT_FALSE(Physics2D::SegmentTouchesEdges({-1, 2}, {2, 2}, 1u << 9));          // other layer
    EXPECT_TRUE(Physics2D::SegmentTouchesEdges({1, 1}, {1, 3}, concave));             // along an edge

    EXPECT_TRUE(Physics2D::Linecast({0.2f, 0.2f}, {0.3f, 0.3f}, concave));  // starts inside a solid
    EXPECT_FALSE(Physics2D::Linecast({1.5f, 2}, {2.5f, 3}, concave));
    EXPECT_FALSE(Physics2D::Linecast({0.5f, 0.5f}, {0.5f, 0.5f}, concave));  // zero length never hits
    // Starts in the gap of the "U" and goes down, so the first contact is the top of the base at y
    // = 1.
    auto hit = Physics2D::Linecast({2, 3}, {2, -1}, concave);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.y, 1, 1e-4);
}

TEST(Physics2DWithoutSystem, QueriesWalkTheWorld) {
    host::World world;
    auto* box = world.CreateObject("Box")->AddComponent<host::BoxCollider2D>();
    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), box);
    EXPECT_EQ(Physics2D::Raycast({-3, 0}, {1, 0}).collider, box);
}

}  // namespace
