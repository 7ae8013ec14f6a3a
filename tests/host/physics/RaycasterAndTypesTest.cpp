/*
 * Covers two ways in which physics meets the rest of the host: pointer picking through a camera,
 * and building physics components from scene text. The picking tests turn a world point into a
 * screen position and let the raycaster find and order the colliders under it. The scene test
 * registers the types, loads objects from JSON, checks the fields and references that were set,
 * and then steps the world to see that the loaded joint works. Registration has to come before the
 * load, since the loader finds components by type name.
 */
#include <gtest/gtest.h>

#include "host/Log.h"
#include "host/SceneLoader.h"
#include "host/TypeRegistry.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/PhysicsTypes.h"
#include "host/physics/PolygonCollider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/physics/SpringJoint2D.h"
#include "host/render/Camera.h"
#include "host/render/SpriteRenderer.h"

namespace {

using host::Vec2;

// Camera and raycaster share one object at z = -10 looking along z, so a hit's distance is the
// object's z plus 10.
struct PointerCaster : ::testing::Test {
    host::World world;
    host::Camera* camera = nullptr;
    host::Physics2DRaycaster* caster = nullptr;

    void SetUp() override {
        auto* camObj = world.CreateObject("Camera");
        camObj->SetPosition({0, 0, -10});
        camera = camObj->AddComponent<host::Camera>();
        caster = camObj->AddComponent<host::Physics2DRaycaster>();
    }
    // Puts the objects at the same x and y, so that they overlap under one pointer and differ only
    // in depth, layer and sorting order.
    template <class T> T* Make(const char* name, float z, int layer = 0) {
        auto* o = world.CreateObject(name);
        o->SetPosition({1, 1, z});
        o->SetLayer(layer);
        return o->AddComponent<T>();
    }
    // Goes from world to screen through the camera, so the raycaster has to map the pointer back
    // by itself. The parameter hides the fixture's world inside this method.
    std::vector<host::RaycastResult> CastAt(Vec2 world) {
        host::PointerEventData pointer;
        pointer.position = camera->WorldToScreenPoint({world.x, world.y, 0}).xy();
        std::vector<host::RaycastResult> out;
        caster->Raycast(pointer, out);
        return out;
    }
};

TEST_F(PointerCaster, EveryColliderUnderThePointerBySortingThenDistance) {
    auto* plain = Make<host::BoxCollider2D>("Plain", 2);
    auto* nearer = Make<host::CircleCollider2D>("Nearer", -1);
    nearer->SetTrigger(true);  // triggers count
    auto* sorted = Make<host::BoxCollider2D>("Sorted", 5);
    // Sorting order outranks depth: this box is the farthest, at 5 + 10 = 15, but must come first.
    sorted->GetObject()->AddComponent<host::SpriteRenderer>()->sortingOrder = 3;
    Make<host::BoxCollider2D>("Hidden", 0, 11);
    // Two separate masks filter the hits: the camera's culling mask drops layer 11 and the
    // raycaster's event mask drops layer 9.
    camera->cullingMask = ~(1u << 11);
    Make<host::BoxCollider2D>("NotEvents", 0, 9);
    caster->eventMask = ~(1u << 9);
    (void)plain;

    auto hits = CastAt({1.2f, 0.9f});
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].GameObject()->Name(), "Sorted");
    EXPECT_EQ(hits[0].sortingOrder, 3);
    EXPECT_EQ(hits[1].GameObject()->Name(), "Nearer");
    // With equal sorting order the nearer object wins: -1 + 10 = 9 comes before 2 + 10 = 12.
    EXPECT_NEAR(hits[1].distance, 9, 1e-4);
    EXPECT_EQ(hits[2].GameObject()->Name(), "Plain");
    EXPECT_NEAR(hits[2].distance, 12, 1e-4);
    EXPECT_NEAR(hits[2].worldPosition.x, 1.2f, 1e-3);
    EXPECT_NEAR(hits[2].worldPosition.y, 0.9f, 1e-3);
    // The hit position lies on the z = 0 plane, although the collider's object is at z = 2.
    EXPECT_EQ(hits[2].worldPosition.z, 0);
    EXPECT_EQ(hits[2].Module(), caster);
    EXPECT_TRUE(CastAt({5, 5}).empty());

    EXPECT_TRUE(caster->IsRaycasterActive());
    // The raycaster depends on its camera: disabling the camera alone makes it inactive.
    camera->SetEnabled(false);
    EXPECT_FALSE(caster->IsRaycasterActive());
}

TEST(PhysicsTypes, SceneFilesDeclareCollidersBodiesAndJoints) {
    host::RegisterPhysicsTypes();
    // The second call shows that registering again does no harm to the load that follows.
    host::RegisterPhysicsTypes();
    host::World world;
    host::PhysicsSystem physics(world);
    // Must exist before the load, so that errors logged while parsing are counted.
    host::LogCapture logs;
    const char* text = R"({"objects": [
      {"name": "Area", "layer": "navMesh", "components": [
        {"type": "PolygonCollider2D", "isTrigger": true, "offset": [1, 0],
         "paths": [[[0, 0], [0, 4], [4, 4], [4, 0]], [[1, 1], [3, 1], [3, 3], [1, 3]]]}]},
      {"name": "Anchor", "components": [{"type": "Rigidbody2D", "bodyType": "Static"}]},
      {"name": "Weight", "position": [3, 0, 0], "components": [
        {"type": "CircleCollider2D", "radius": 0.25},
        {"type": "Rigidbody2D", "gravityScale": 0, "mass": 2},
        {"type": "SpringJoint2D", "connectedBody": {"object": "Anchor", "component": "Rigidbody2D"},
         "frequency": 3, "dampingRatio": 1, "autoConfigureDistance": false, "distance": 1}]},
      {"name": "Camera", "components": [{"type": "Camera"}, {"type": "Physics2DRaycaster", "eventMask": 5}]}
    ]})";
    // The camera type is another area's; register it here only if nobody has.
    if (!host::TypeRegistry<host::Component>::Find("Camera"))
        host::TypeRegistry<host::Component>::Register<host::Camera>("Camera");
    ASSERT_NE(host::SceneLoader::LoadText(world, "Test", text, "Test.json"), nullptr);
    EXPECT_EQ(logs.Count(host::LogLevel::Error), 0u) << (logs.Lines().empty() ? "" : logs.Lines().front().text);

    auto* area = world.FindObject("Area")->GetComponent<host::PolygonCollider2D>();
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->IsTrigger());
    EXPECT_EQ(area->PathCount(), 2u);
    // The offset moves the outline by 1 in x, so this point is (0.5, 0.5) in path coordinates:
    // inside the outer square and outside the hole, which spans 1 to 3.
    EXPECT_TRUE(area->OverlapPoint({1.5f, 0.5f}));
    EXPECT_FALSE(area->OverlapPoint({3, 2}));  // in the hole (offset by 1)
    auto* joint = world.FindObject("Weight")->GetComponent<host::SpringJoint2D>();
    // The scene names the body by object and component; after loading, the reference must resolve
    // to that very instance.
    EXPECT_EQ(joint->connectedBody.Get(), world.FindObject("Anchor")->GetComponent<host::Rigidbody2D>());
    EXPECT_EQ(joint->frequency, 3);
    EXPECT_EQ(world.FindObject("Anchor")->GetComponent<host::Rigidbody2D>()->BodyType(),
              host::RigidbodyType2D::Static);
    EXPECT_EQ(world.FindObject("Weight")->GetComponent<host::Rigidbody2D>()->Mass(), 2);
    EXPECT_EQ(world.FindObject("Camera")->GetComponent<host::Physics2DRaycaster>()->eventMask, 5u);
    // With no gravity and a damping ratio of 1, the spring pulls the weight from x = 3 towards its
    // rest length of 1 from the static anchor at the origin, so it settles near x = 1.
    for (int i = 0; i < 200; ++i) world.Step(world.Time().fixedDeltaTime);
    EXPECT_NEAR(world.FindObject("Weight")->Position().x, 1, 0.02f);
}

}  // namespace
