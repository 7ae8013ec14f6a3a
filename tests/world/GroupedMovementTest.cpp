// A grouped character keeps its distance to its group: too far, it walks up to PreferedDistance short of
// the group; too close to one member, it steps aside; in between, or while it is the one dragged last, in
// a room it is off in, or walking, it is left alone.
#include <gtest/gtest.h>

#include "YardFixture.h"
#include "host/Random.h"
#include "host/input/PointerEventData.h"
#include "scene/DragMovement.h"
#include "world/GroupFollower.h"

namespace worldtest {
namespace {

struct Grouped : YardFixture {
    Movement* kim = nullptr;
    GroupedMovement* group = nullptr;

    void SetUp() override {
        YardFixture::SetUp();
        kim = Character("Kim", {3, 0, 0});
        group = kim->GetObject()->AddComponent<GroupedMovement>();
        group->GroupMembers = {"Mia", "Nobody"};
        Enter("Yard");
    }
    // Kim put at x, one frame for the follower to decide: where the walk goes, or "stays".
    std::string OrderFrom(float x) {
        kim->StopMovement();
        kim->GetObject()->SetPosition({x, 0, 0});
        Frames();
        return kim->IsWalking() ? At(kim->currentMoveTargetPosition()) : "stays";
    }
    void Drag(host::Object* character) {
        auto* drag = character->AddComponent<DragMovement>();
        host::PointerEventData pointer;
        drag->StartDetection(pointer);
        drag->StopDetection(pointer);
    }
};

TEST_F(Grouped, UnknownMembersAreSkippedAtTheStart) {
    EXPECT_EQ(group->groupEntities(), std::vector<std::string>{"Mia"});
}

TEST_F(Grouped, TooFarItWalksUpToThePreferredDistanceAndInBetweenItStays) {
    struct Case {
        float from;
        const char* order;
    };
    const Case cases[] = {{6, "2,0"}, {-7, "-2,0"}, {3, "stays"}, {5, "stays"}, {1, "stays"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(OrderFrom(c.from), c.order);
    }
}

TEST_F(Grouped, TooCloseItStepsThePreferredDistanceLeftOrRight) {
    host::Random::Default().Seed(1);
    bool left = false, right = false;
    for (int i = 0; i < 20; ++i) {
        const std::string order = OrderFrom(0.5f);
        left = left || order == "-1.5,0";
        right = right || order == "2.5,0";
        EXPECT_TRUE(order == "-1.5,0" || order == "2.5,0") << order;
    }
    EXPECT_TRUE(left && right);
}

TEST_F(Grouped, AfterWalkingUpItKeepsItsDistanceWithoutFidgeting) {
    kim->GetObject()->SetPosition({9, 0, 0});
    Frames(20);
    EXPECT_FALSE(kim->IsWalking());
    const float distance = host::Vec3::Distance(Where(kim), Where(mia));
    EXPECT_NEAR(distance, group->PreferedDistance, kim->MovementTolerance);
}

TEST_F(Grouped, TheGoalIsTheMembersAverageOrTheMemberDraggedLast) {
    group->disabledInRooms = {"Yard"};  // Kim out of the way
    Character("Tom", {4, 0, 0});
    Movement* lea = Character("Lea", {10, 0, 0});
    auto* leas = lea->GetObject()->AddComponent<GroupedMovement>();
    leas->GroupMembers = {"Mia", "Tom"};
    Frames();
    EXPECT_EQ(At(lea->currentMoveTargetPosition()), "4,0");  // average 2: 8 away
    Drag(mia->GetObject());
    lea->StopMovement();
    lea->GetObject()->SetPosition({10, 0, 0});
    Frames();
    EXPECT_EQ(At(lea->currentMoveTargetPosition()), "2,0");  // Mia: 10 away
}

TEST_F(Grouped, ItIsLeftAloneWhenDraggedLastInARoomItIsOffInAndWhileWalking) {
    Drag(kim->GetObject());
    EXPECT_EQ(OrderFrom(8), "stays");
    DragMovement::ResetStatics();
    group->disabledInRooms = {"Yard"};
    EXPECT_EQ(OrderFrom(8), "stays");
    group->disabledInRooms.clear();
    kim->GetObject()->SetPosition({8, 0, 0});
    kim->MoveTo({15, 0, 0}, false, {});
    Frames();
    EXPECT_EQ(At(kim->currentMoveTargetPosition()), "15,0");
}

}  // namespace
}  // namespace worldtest
