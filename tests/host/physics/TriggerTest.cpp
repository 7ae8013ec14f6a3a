/*
 * Checks when trigger enter, stay and exit calls are sent, to whom and in what order. The fixture
 * puts a trigger box at the origin and a small circle far to the left, with listeners that append
 * to one shared log. A test moves or changes a collider, steps the world, and compares the whole
 * log, so an extra or misplaced call fails as well. Later tests end an overlap in several ways,
 * including from inside a handler, and compare the system's own counts of colliders and pairs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/World.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/PhysicsHandlers.h"
#include "host/physics/PhysicsSystem.h"

namespace {

using host::Vec3;

// Writes entries as "listener.event:other", so "Area.enter:Mover" means that the area was told
// about the mover.
struct TriggerLog : host::Component, host::ITriggerHandler2D {
    std::vector<std::string>* log = nullptr;
    std::string name;
    void Note(const char* what, host::Collider2D& other) {
        if (log) log->push_back(name + "." + what + ":" + other.GetObject()->Name());
    }
    void OnTriggerEnter2D(host::Collider2D& other) override { Note("enter", other); }
    void OnTriggerStay2D(host::Collider2D& other) override { Note("stay", other); }
    void OnTriggerExit2D(host::Collider2D& other) override { Note("exit", other); }
};

// The world is declared before the system that holds on to it, so the system is destroyed first.
struct Triggers : ::testing::Test {
    host::World world;
    host::PhysicsSystem physics{world};
    std::vector<std::string> log;
    host::Object* area = nullptr;
    host::Object* mover = nullptr;

    void SetUp() override {
        area = world.CreateObject("Area");
        area->AddComponent<host::BoxCollider2D>()->SetTrigger(true);
        Listen(area);
        mover = world.CreateObject("Mover");
        mover->SetPosition({-5, 0, 0});
        mover->AddComponent<host::CircleCollider2D>()->SetRadius(0.25f);
        Listen(mover);
    }
    // May be called more than once for one object; the listeners then share the object's name
    // unless a test renames one.
    TriggerLog* Listen(host::Object* o) {
        auto* l = o->AddComponent<TriggerLog>();
        l->log = &log;
        l->name = o->Name();
        return l;
    }
    // Clears the log first, so the result holds only what this step sent. Calls made between
    // frames, such as an exit sent at once by a disable, have to be read from the log before
    // calling this.
    std::vector<std::string> Frame() {  // one frame, one fixed step
        log.clear();
        world.Step(world.Time().fixedDeltaTime);
        return log;
    }
    using Log = std::vector<std::string>;
};

TEST_F(Triggers, TransformMovedColliderOverStaticTriggerFrameByFrame) {
    EXPECT_EQ(Frame(), Log{});
    mover->SetPosition({0, 0, 0});
    // The first step of an overlap sends both enters and then both stays, so a handler gets its
    // enter and its first stay in the same step.
    EXPECT_EQ(Frame(), (Log{"Area.enter:Mover", "Mover.enter:Area", "Area.stay:Mover", "Mover.stay:Area"}));
    EXPECT_EQ(Frame(), (Log{"Area.stay:Mover", "Mover.stay:Area"}));
    mover->SetPosition({0.6f, 0.2f, 0});  // still touching the box's edge (0.5 + 0.25)
    EXPECT_EQ(Frame(), (Log{"Area.stay:Mover", "Mover.stay:Area"}));
    mover->SetPosition({5, 0, 0});
    EXPECT_EQ(Frame(), (Log{"Area.exit:Mover", "Mover.exit:Area"}));
    EXPECT_EQ(Frame(), Log{});
    EXPECT_EQ(physics.TriggerPairCount(), 0u);

    // A frame without a fixed step sends nothing; the next step catches up.
    mover->SetPosition({0, 0, 0});
    log.clear();
    // Half a step is not enough to run physics, but the time is kept: the second half completes
    // one fixed step, and the enter arrives then.
    world.Step(world.Time().fixedDeltaTime / 2);
    EXPECT_EQ(log, Log{});
    world.Step(world.Time().fixedDeltaTime / 2);
    EXPECT_EQ(log, (Log{"Area.enter:Mover", "Mover.enter:Area", "Area.stay:Mover", "Mover.stay:Area"}));
}

TEST_F(Triggers, OnlyTheCollidersOwnObjectHearsAndOnlyActiveEnabledHandlers) {
    auto* parent = world.CreateObject("Parent");
    // The parent has a listener but no collider. It must stay silent, since calls do not climb
    // from the child to its parent.
    Listen(parent);
    auto* child = world.CreateObject("Child", parent);
    child->AddComponent<host::BoxCollider2D>()->SetTrigger(true);
    auto* childLog = Listen(child);
    auto* muted = Listen(child);
    muted->name = "Muted";
    muted->SetEnabled(false);
    parent->SetPosition({20, 0, 0});
    mover->SetPosition({20, 0, 0});
    // Here the mover comes first, while in the fixture's own pair the area does: the collider that
    // was made earlier is told first.
    EXPECT_EQ(Frame(), (Log{"Mover.enter:Child", "Child.enter:Mover", "Mover.stay:Child", "Child.stay:Mover"}));
    childLog->SetEnabled(false);
    // Disabling a listener silences that side only; the pair lives on and the mover still gets its
    // stay.
    EXPECT_EQ(Frame(), (Log{"Mover.stay:Child"}));
}

TEST_F(Triggers, PartsOfOneObjectTreeDoNotTriggerEachOther) {
    auto* child = world.CreateObject("Part", area);
    // A solid box right on top of the area's trigger would make a pair, were its object not a
    // child of the area.
    child->AddComponent<host::BoxCollider2D>();
    Listen(child);
    EXPECT_EQ(Frame(), Log{});
}

TEST_F(Triggers, DisableDeactivateDestroyAndTriggerFlagEndTheOverlap) {
    mover->SetPosition({0, 0, 0});
    Frame();
    auto* moverCollider = mover->GetComponent<host::CircleCollider2D>();

    log.clear();
    moverCollider->SetEnabled(false);  // at once, to both sides (the mover's handler is still enabled)
    EXPECT_EQ(log, (Log{"Mover.exit:Area", "Area.exit:Mover"}));
    EXPECT_EQ(Frame(), Log{});
    moverCollider->SetEnabled(true);
    // Enabling the collider again starts a new overlap, with an enter, instead of resuming the old
    // one.
    EXPECT_EQ(Frame(), (Log{"Area.enter:Mover", "Mover.enter:Area", "Area.stay:Mover", "Mover.stay:Area"}));

    log.clear();
    mover->SetActive(false);  // the mover's own handler is inactive now
    EXPECT_EQ(log, (Log{"Area.exit:Mover"}));
    mover->SetActive(true);
    Frame();

    // The trigger flag cleared on the area: two solid colliders, no trigger pair.
    area->GetComponent<host::BoxCollider2D>()->SetTrigger(false);
    // Unlike a disable, a cleared trigger flag takes effect at the next step: the exits land in
    // the log after Frame() has cleared it.
    EXPECT_EQ(Frame(), (Log{"Area.exit:Mover", "Mover.exit:Area"}));
    area->GetComponent<host::BoxCollider2D>()->SetTrigger(true);
    Frame();

    // Destroyed: the area hears of it within the same frame, while the collider's memory is still there.
    log.clear();
    mover->Destroy();
    // Steps directly because Frame() would clear the log and lose anything sent by Destroy()
    // itself.
    world.Step(world.Time().fixedDeltaTime);
    EXPECT_EQ(log, (Log{"Area.exit:Mover"}));
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
    EXPECT_EQ(physics.ColliderCount(), 1u);
    EXPECT_EQ(Frame(), Log{});
}

// A handler that destroys its own object and disables the other collider while the pass runs.
struct Destroyer : host::Component, host::ITriggerHandler2D {
    host::Collider2D* toDisable = nullptr;
    int* enters = nullptr;
    // Ends the pair from both sides in the middle of its own enter call, before the other side has
    // been told.
    void OnTriggerEnter2D(host::Collider2D&) override {
        ++*enters;
        GetObject()->Destroy();
        if (toDisable) toDisable->SetEnabled(false);
    }
};

TEST_F(Triggers, HandlersMayDestroyAndDisableDuringThePass) {
    int enters = 0;
    // Added after the area's listener, so "Area.enter" is logged before the objects are torn down.
    // Disabling the mover's collider then sends its exit at once, and neither the mover's enter
    // nor a stay follows.
    auto* d = area->AddComponent<Destroyer>();
    d->enters = &enters;
    d->toDisable = mover->GetComponent<host::CircleCollider2D>();
    mover->SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), (Log{"Area.enter:Mover", "Mover.exit:Area"}));
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(Frame(), Log{});
    // The mover's collider is disabled and the area is destroyed, so neither is registered any
    // more.
    EXPECT_EQ(physics.ColliderCount(), 0u);
}

// A collider whose own disable step leaves it registered.
struct StayingCollider : host::BoxCollider2D {
    // Skips the base class's disable step, so the collider is still registered when its object is
    // freed and the system has to drop it at that point.
    void OnDisable() override {}
};

TEST_F(Triggers, ACollidersObjectFreedWhileItIsStillRegisteredLeavesWithoutATriggerExit) {
    auto* staying = world.CreateObject("Staying");
    staying->AddComponent<StayingCollider>();
    Listen(staying);
    Frame();
    // Area, mover and the new box are registered, but only the box overlaps the area's trigger at
    // the origin; the mover is still at x = -5.
    ASSERT_EQ(physics.ColliderCount(), 3u);
    ASSERT_EQ(physics.TriggerPairCount(), 1u);
    log.clear();
    world.DestroyImmediate(staying);
    EXPECT_EQ(log, Log{});  // its object half gone: the freeing tells no one
    EXPECT_EQ(physics.ColliderCount(), 2u);
    EXPECT_EQ(physics.TriggerPairCount(), 0u);
}

TEST(TriggerAdoption, SystemMadeLaterAdoptsRunningColliders) {
    host::World world;
    auto* a = world.CreateObject("A");
    a->AddComponent<host::BoxCollider2D>()->SetTrigger(true);
    world.CreateObject("B")->AddComponent<host::BoxCollider2D>();
    // Made after the colliders on purpose: the constructor has to pick up those that are already
    // running in the world.
    host::PhysicsSystem physics(world);
    EXPECT_EQ(physics.ColliderCount(), 2u);
    world.Step(world.Time().fixedDeltaTime);
    EXPECT_EQ(physics.TriggerPairCount(), 1u);
}

}  // namespace
