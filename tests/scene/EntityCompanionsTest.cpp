// What an entity switches on the companions the designer names or puts beside it: the rope's and the
// cable's sorting order follow the state shown, grouped walking is switched on and off, a character is
// told by its NPC, the skeleton for the lip sync is the designer's or the first one found, and a walker
// or a skeleton that was missing is seen once it is added.
#include "scene/SceneFixture.h"

#include "host/render/LineRenderer.h"
#include "host/render/SpriteRenderer.h"
#include "scene/NPC.h"

namespace scenetest {
namespace {

using Companions = SceneFixture;

struct CableStandIn : host::Component, ICableLine {
    int order = -1;
    void LineSortingOrder(int value) override { order = value; }
};
struct GroupStandIn : host::Component, IGroupedMovement {};

TEST_F(Companions, TheRopeAndTheCableTakeTheSortingOrderOfTheStateShown) {
    Record("Lamp");
    Entity* lamp = EntityObject("Lamp");
    EntityState* off = State(lamp, "off", true);
    EntityState* on = State(lamp, "on");
    off->GetObject()->AddComponent<host::SpriteRenderer>()->sortingOrder = 3;
    on->GetObject()->AddComponent<host::SpriteRenderer>()->sortingOrder = 7;
    host::Object* cord = world.CreateObject("Cord");
    auto* line = cord->AddComponent<host::LineRenderer>();
    auto* rope = cord->AddComponent<Rope>();
    rope->_lineRenderer = line;
    auto* cable = world.CreateObject("Cable")->AddComponent<CableStandIn>();
    lamp->connectedRope = rope;
    lamp->connectedCable = cable;
    lamp->GetObject()->SetActive(true);
    EXPECT_EQ(line->sortingOrder, 3);
    EXPECT_EQ(cable->order, 3);
    AbstractEntityContent::FromName("Lamp")->state("on");
    EXPECT_EQ(line->sortingOrder, 7);
    EXPECT_EQ(cable->order, 7);
}

TEST_F(Companions, GroupedWalkingIsSwitchedThroughTheEntityAndItsRecord) {
    auto record = Record("Ben");
    Entity* ben = EntityObject("Ben");
    auto* group = ben->GetObject()->AddComponent<GroupStandIn>();
    ben->GetObject()->SetActive(true);
    record->AllowGroupMovement(false);
    EXPECT_FALSE(group->IsEnabled());
    record->AllowGroupMovement(true);
    EXPECT_TRUE(group->IsEnabled());
}

TEST_F(Companions, ACharacterIsAnEntityWithAnNPC) {
    Entity* ben = EntityObject("Ben");
    Entity* stone = EntityObject("Stone");
    ben->GetObject()->AddComponent<NPC>();
    EXPECT_TRUE(ben->isNPC());
    EXPECT_FALSE(stone->isNPC());
}

TEST_F(Companions, TheSkeletonForTheMouthIsTheDesignersElseTheFirstFound) {
    Entity* ben = EntityObject("Ben");
    host::Object* body = world.CreateObject("Body", ben->GetObject());
    auto* found = body->AddComponent<host::Skeleton>();
    ben->GetObject()->SetActive(true);
    EXPECT_EQ(ben->skeletonUtitlity(), found);
    Entity* pip = EntityObject("Pip");
    auto* chosen = world.CreateObject("Head", pip->GetObject())->AddComponent<host::Skeleton>();
    world.CreateObject("Body", pip->GetObject())->AddComponent<host::Skeleton>();
    pip->_skeletonUtility = chosen;
    pip->GetObject()->SetActive(true);
    EXPECT_EQ(pip->skeletonUtitlity(), chosen);
}

// The record's getters ask for the walker and the skeleton at every save; that they were missing must not
// hide them once the story adds them.
TEST_F(Companions, AWalkerOrASkeletonFoundMissingIsSeenOnceAdded) {
    auto record = Record("Ben");
    Entity* ben = EntityObject("Ben");
    ben->GetObject()->SetActive(true);
    EXPECT_EQ(ben->movement(), nullptr);
    EXPECT_EQ(ben->skeletonAnimator(), nullptr);
    EXPECT_FALSE(record->movementAllowed());
    ben->GetObject()->AddComponent<GroupStandIn>();
    EXPECT_EQ(ben->movement(), nullptr);
    auto* walker = ben->GetObject()->AddComponent<StandInWalker>();
    EXPECT_EQ(ben->movement(), walker);
    EXPECT_TRUE(record->movementAllowed());
    auto* skeleton = world.CreateObject("Body", ben->GetObject())->AddComponent<host::Skeleton>();
    EXPECT_EQ(ben->skeletonAnimator(), skeleton);
    walker->Destroy();
    EXPECT_EQ(ben->movement(), nullptr);
}

}  // namespace
}  // namespace scenetest
