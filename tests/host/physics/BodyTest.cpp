/*
 * Checks that bodies, colliders and spring joints stay in step with the world's objects:
 * transforms follow the simulation, transform writes move bodies, contacts are reported with tags,
 * and parts can be destroyed between steps. The fixture ties a PhysicsSystem to a World and
 * advances both through Run. Each frame is exactly one fixed step long, so frame counts can be
 * read as simulated time. Results are read from the object and from its body, which must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/World.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/PhysicsHandlers.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/Rigidbody2D.h"
#include "host/physics/SpringJoint2D.h"

namespace {

using host::Vec2;
using host::Vec3;

struct Bodies : ::testing::Test {
    host::World world;
    // Declared after the world it is built on, so it is also destroyed before it.
    host::PhysicsSystem physics{world};
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(world.Time().fixedDeltaTime);
    }
};

TEST_F(Bodies, DynamicBodyFallsUnderGravityAndItsTransformFollows) {
    auto* o = world.CreateObject("Ball");
    o->SetPosition({1, 10, 3});
    o->AddComponent<host::CircleCollider2D>();
    auto* rb = o->AddComponent<host::Rigidbody2D>();
    Run(50);  // one second
    // Semi-implicit Euler: v = g t, y drops by g dt^2 n(n+1)/2.
    const float dt = world.Time().fixedDeltaTime;
    EXPECT_NEAR(rb->Velocity().y, -9.81f, 1e-3);
    // With dt 0.02 the drop is 9.81 * 0.0004 * 1275, about 5.003, and not the 4.905 of the exact
    // parabola.
    EXPECT_NEAR(o->Position().y, 10 - 9.81f * dt * dt * 50 * 51 / 2, 1e-3);
    EXPECT_FLOAT_EQ(o->Position().x, 1);
    EXPECT_FLOAT_EQ(o->Position().z, 3);  // z is kept

    rb->SetGravityScale(0);
    // Without gravity the body would still fall at the speed it had gained, so the velocity is
    // cleared too.
    rb->SetVelocity({0, 0});
    float y = o->Position().y;
    Run(5);
    EXPECT_FLOAT_EQ(o->Position().y, y);

    physics.SetGravity({0, 0});
    rb->SetGravityScale(1);
    rb->AddForce({2, 0}, host::ForceMode2D::Impulse);  // mass 1: 2 units/s
    // An impulse changes the velocity at once, before any step.
    EXPECT_NEAR(rb->Velocity().x, 2, 1e-5);
    Run(50);
    // One second at 2 units/s takes x from 1 to 3.
    EXPECT_NEAR(o->Position().x, 3, 1e-3);
}

TEST_F(Bodies, DynamicBodyLandsOnStaticColliderAndReportsTheTag) {
    struct Hits : host::Component, host::ICollisionHandler2D {
        std::vector<std::string> tags;
        // Notes only the start of a contact, so a body that stays at rest adds one entry, not one
        // per step.
        void OnCollisionEnter2D(const host::Collision2D& c) override { tags.push_back(c.otherTag); }
    };
    auto* ground = world.CreateObject("Ground");
    ground->SetTag("Floor");
    ground->AddComponent<host::BoxCollider2D>()->SetSize({20, 1});
    auto* groundHits = ground->AddComponent<Hits>();
    auto* box = world.CreateObject("Box");
    box->SetTag("Crate");
    box->SetPosition({0, 3, 0});
    box->AddComponent<host::BoxCollider2D>();
    box->AddComponent<host::Rigidbody2D>()->SetMass(5);
    auto* boxHits = box->AddComponent<Hits>();
    Run(100);
    // Half the ground's height plus half the box's: 0.5 + 0.5. Falling 2 units takes about 0.64 s
    // of the 2 s that are run.
    EXPECT_NEAR(box->Position().y, 1.0f, 0.05f);  // resting on the ground's top face
    EXPECT_EQ(boxHits->tags, std::vector<std::string>{"Floor"});
    EXPECT_EQ(groundHits->tags, std::vector<std::string>{"Crate"});
}

TEST_F(Bodies, TransformWritesMoveKinematicBodiesAndKeepVelocity) {
    auto* o = world.CreateObject("Platform");
    o->AddComponent<host::BoxCollider2D>();
    auto* rb = o->AddComponent<host::Rigidbody2D>();
    rb->SetKinematic(true);
    rb->SetVelocity({1, 0});
    Run(1);
    EXPECT_NEAR(rb->Position().x, 0.02f, 1e-5);
    o->SetPosition({5, 5, 0});
    o->SetLocalEulerAngles({0, 0, 90});
    Run(1);
    // The written position is taken over before the step and the velocity still applies: 5 + 1 *
    // 0.02.
    EXPECT_NEAR(rb->Position().x, 5.02f, 1e-5);
    EXPECT_NEAR(rb->Position().y, 5, 1e-5);
    EXPECT_NEAR(rb->Rotation(), 90, 1e-3);
    EXPECT_NEAR(o->Position().x, 5.02f, 1e-5);
    EXPECT_FLOAT_EQ(rb->Velocity().x, 1);  // kinematic: no gravity

    // Moving a parent carries the body along.
    auto* parent = world.CreateObject("Parent");
    o->SetParent(parent);
    parent->SetPosition({0, -10, 0});
    Run(1);
    // The body was at y 5 and the parent moved by -10, so its world position is -5.
    EXPECT_NEAR(rb->Position().y, -5, 1e-4);
}

TEST_F(Bodies, SpringJointPullsTowardItsDistance) {
    auto* anchorObj = world.CreateObject("Anchor");
    auto* anchor = anchorObj->AddComponent<host::Rigidbody2D>();
    anchor->SetBodyType(host::RigidbodyType2D::Static);
    auto* weight = world.CreateObject("Weight");
    weight->SetPosition({4, 0, 0});
    auto* rb = weight->AddComponent<host::Rigidbody2D>();
    rb->SetGravityScale(0);
    auto* spring = weight->AddComponent<host::SpringJoint2D>();
    spring->connectedBody = anchor;
    spring->autoConfigureDistance = false;
    spring->distance = 2;
    spring->frequency = 2;
    // Critical damping brings the weight to rest without swinging, so 3 s are enough to settle.
    spring->dampingRatio = 1;
    Run(1);
    EXPECT_TRUE(spring->IsJointActive());
    Run(150);
    EXPECT_NEAR(weight->Position().x, 2, 0.02f);

    // Disabled: the spring lets go; the body keeps drifting with what velocity it has (none).
    spring->SetEnabled(false);
    // Takes effect at once, without a step in between.
    EXPECT_FALSE(spring->IsJointActive());
    rb->SetVelocity({1, 0});
    Run(50);
    // Free of the spring, it drifts for one second at 1 unit/s, from 2 to 3.
    EXPECT_NEAR(weight->Position().x, 3, 0.02f);

    // Enabled again with the auto distance: it keeps the distance it finds (3).
    spring->autoConfigureDistance = true;
    // Stopped first, so that the distance the joint measures is the one it was left at.
    rb->SetVelocity({0, 0});
    spring->SetEnabled(true);
    Run(1);
    EXPECT_NEAR(spring->distance, 3, 0.02f);
    rb->SetVelocity({0, 0});
    // Pulled out to 5 after the distance was taken: coming back to 3 shows that it is not measured
    // again.
    weight->SetPosition({5, 0, 0});
    Run(150);
    EXPECT_NEAR(weight->Position().x, 3, 0.03f);
}

TEST_F(Bodies, DestroyingBodiesJointsAndCollidersMidFrameIsSafe) {
    auto* a = world.CreateObject("A");
    a->AddComponent<host::BoxCollider2D>();
    auto* rbA = a->AddComponent<host::Rigidbody2D>();
    auto* b = world.CreateObject("B");
    b->SetPosition({3, 0, 0});
    b->AddComponent<host::Rigidbody2D>();
    b->AddComponent<host::SpringJoint2D>()->connectedBody = rbA;
    Run(2);
    a->Destroy();  // the joint's partner goes: the joint waits without it
    Run(2);
    EXPECT_FALSE(b->GetComponent<host::SpringJoint2D>()->IsJointActive());
    // Only the body goes; the joint component stays on B without a body of its own, and stepping
    // must cope with that.
    b->GetComponent<host::Rigidbody2D>()->Destroy();
    Run(2);
    // A had the only collider in this world, and it went with its object.
    EXPECT_EQ(physics.ColliderCount(), 0u);
    world.DestroyImmediate(b);
    Run(1);
}

}  // namespace
