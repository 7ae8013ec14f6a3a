// Dragging an entity: the decision against the threshold, following the pointer, the end of the drag, the
// constraints and the glide back on screen.
#include "scene/DragFixture.h"

#include "host/Time.h"
#include "scene/DragConstraint.h"
#include "scene/EntityTasks.h"
#include "scene/WalkableAreas.h"

namespace scenetest {
namespace {

// Adds nothing to DragFixture; it gives the tests below a suite name of their own.
struct Drag : DragFixture {};

TEST_F(Drag, APressIsADragOnlyOnceThePointerMovedPastTheThreshold) {
    struct Case {
        float move;  // world units; the view is 10 wide, the threshold 0.03 of it
        bool dragged;
        const char* events;
    };
    const Case cases[] = {
        {0.2f, false, "clicked Ball"},
        {0.29f, false, "clicked Ball"},
        {0.4f, true, ""},
    };
    // The threshold is 0.03 * 10 = 0.3 world units, so 0.29 is still a click and 0.4 is a drag.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        Dragable* d = Draggable("Ball", {1, 1, 0});
        Show(d);
        Frames();
        // The cases share one event list, so a click left from the case before would be read as
        // this one's.
        events.clear();
        Press(d->entity(), 1, 1);
        MoveTo(1 + c.move, 1, 2);
        EXPECT_EQ(Dragable::inDrag(), c.dragged);
        // The press hits the ball at its own position, so there is no offset and a dragged ball
        // stands exactly under the pointer, at 1.4 for a move of 0.4.
        EXPECT_FLOAT_EQ(d->entity()->position().x, c.dragged ? 1 + c.move : 1);
        Release(d->entity());
        EXPECT_FALSE(Dragable::inDrag());
        // The conditional yields a std::string, so this compares text and not pointers; an empty
        // list counts as "".
        EXPECT_EQ(events.empty() ? "" : events.front(), c.events);
        // The next case makes another Ball, so this one has to be gone first.
        d->GetObject()->Destroy();
        Frames();
    }
}

TEST_F(Drag, EventsAreRaisedSpecificFirstThenGeneralAndTheRestStateIsSetBeforeTheEnd) {
    Dragable* d = Draggable("Ball", {0, 0, 0});
    EntityState* resting = State(d->entity(), "Resting", true);
    EntityState* carried = State(d->entity(), "Carried");
    d->RestState = host::Weak<EntityState>(resting);
    d->DragState = host::Weak<EntityState>(carried);
    for (EntityState* s : {resting, carried}) s->ActiveBehaviours.push_back(host::Weak<host::Component>(d));
    Show(d);
    Frames();
    Watch(d);
    // Added after Watch, so it writes behind DragEnd:own and before DragEnd:class. The state it
    // reads there must already be Resting, which shows that RestState is set before the first end
    // event goes out.
    d->DragEnd.Add(eventsKey, [&](const DragAndDropEventData&) {
        journal.push_back("state:" + d->entity()->currentState());
    });
    DragBy(d, 1);
    EXPECT_EQ(d->entity()->currentState(), "Carried");
    Release(d->entity());
    EXPECT_EQ(Journal(), "DragStart:own DragStart:class DragStart:any DragStart:all "
                         "DragEnd:own state:Resting DragEnd:class DragEnd:any DragEnd:all");
}

TEST_F(Drag, KeepsTheOffsetToThePressOrJumpsToThePointer) {
    for (const bool offset : {true, false}) {
        SCOPED_TRACE(offset);
        Dragable* d = Draggable("Ball", {0, 0, 0});
        d->UseDragOffset = offset;
        Show(d);
        Frames();
        Press(d->entity(), 0.3f, 0.2f);
        // This first move of 0.7 passes the threshold and starts the drag; the second one shows
        // that the offset is held while the drag goes on.
        MoveTo(1, 0.2f);
        MoveTo(2, 0.2f);
        const host::Vec3 at = d->entity()->position();
        // With the offset the ball stays 0.3 left of and 0.2 below the pointer: 2 - 0.3 = 1.7 and
        // 0.2 - 0.2 = 0. Without it the ball takes the pointer's own position 2, 0.2.
        EXPECT_FLOAT_EQ(at.x, offset ? 1.7f : 2.0f);
        EXPECT_FLOAT_EQ(at.y, offset ? 0.0f : 0.2f);
        Release(d->entity());
        d->GetObject()->Destroy();
        Frames();
    }
}

// A Dragable on a state child that sits deeper than its entity used to sink the entity further every frame.
TEST_F(Drag, TheEntityKeepsItsDepthWhenTheDragableSitsOnAStateChild) {
    Entity* ball = Thing("Ball", {0, 0, 2});
    EntityState* state = State(ball, "Liegt", true);
    // The child stands at depth 2 + 1 = 3. If its depth were written to the entity, the ball would
    // leave 2 and carry the child deeper with it, so several frames of dragging would add up.
    state->GetObject()->SetLocalPosition({0, 0, 1});
    state->GetObject()->AddComponent<Dragable>();
    Show(ball);
    Frames();
    auto* d = state->GetComponent<Dragable>();
    DragBy(d, 1);
    MoveTo(2, 0, 3);
    EXPECT_FLOAT_EQ(ball->position().z, 2);
    EXPECT_FLOAT_EQ(ball->position().x, 2);
    Release(ball);
}

// StopDrag (a snap by hover) used to leave the dragged slot set after the press, so the camera kept scrolling.
TEST_F(Drag, AStoppedDragEndsWithThePressButDropsNothing) {
    Dragable* d = Draggable("Can", {0, 0, 0});
    EntityState* resting = State(d->entity(), "Resting");
    resting->ActiveBehaviours.push_back(host::Weak<host::Component>(d));
    d->RestState = host::Weak<EntityState>(resting);
    DropArea* bed = Area("Bed", {3, 0, 0});
    Show(d);
    Show(bed);
    Frames();
    Watch(d, bed);
    DragBy(d, 1);
    // The bed is hovered before the drag is stopped, so a release that still dropped would show in
    // the journal.
    Touch(bed, d);
    d->StopDrag();
    MoveTo(2, 0);
    // The pointer has gone on to 2, but the can stays at 1, where StopDrag caught it.
    EXPECT_FLOAT_EQ(d->entity()->position().x, 1);
    Release(d->entity());
    EXPECT_FALSE(Dragable::inDrag());
    EXPECT_FALSE(DropArea::somethingHoovered());
    EXPECT_EQ(d->entity()->currentState(), "Resting");
    // The stopped drag still gets its full set of end events and its rest state at the release;
    // what is missing is a Drop entry.
    EXPECT_EQ(Journal(), "DragStart:own DragStart:class DragStart:any DragStart:all "
                         "HooverEnter:area HooverEnter:own HooverEnter:any HooverEnter:all "
                         "DragEnd:own DragEnd:class DragEnd:any DragEnd:all");
}

TEST_F(Drag, APausedDragHoldsStillAndTheReleaseStillEndsIt) {
    Dragable* d = Draggable("Ball", {0, 0, 0});
    Show(d);
    Frames();
    DragBy(d, 1);
    d->PauseDrag();
    MoveTo(3, 0, 2);
    // The pointer is at 3, yet the ball holds the 1 it had when it was paused.
    EXPECT_FLOAT_EQ(d->entity()->position().x, 1);
    Release(d->entity());
    EXPECT_FALSE(Dragable::inDrag());
    // The release clears the pause too, so it does not carry over to the next drag.
    EXPECT_FALSE(d->pausedDrag());
}

TEST_F(Drag, TheEndOfADragPutsTheThingBackWhenAsked) {
    Dragable* d = Draggable("Ball", {0, 0, 0});
    d->resetStartPositiononDrop = true;
    d->resetSnappedToOnDrop = "Hook";
    Show(d);
    Frames();
    DragBy(d, 2);
    Release(d->entity());
    // The ball was dragged to 2 and is back at its start position as soon as the release returns,
    // with no frame in between.
    EXPECT_FLOAT_EQ(d->entity()->position().x, 0);
    // The name given in resetSnappedToOnDrop ends up in the record, not in the Dragable.
    EXPECT_EQ(records.back()->snappedTo(), "Hook");
}

TEST_F(Drag, AThingLeftNearTheEdgeGlidesBackByAtMostItsSpeedPerFrame) {
    // The inner rectangle with the 0.1 border is x, y in [-4, 4]; the view ends at 5.
    struct Case {
        float releaseX;
        float speed;
        std::vector<float> xs;  // at the release (the first step is taken at once), then after each frame
    };
    // A step goes towards the edge of the inner rectangle and stops there. From 4.9 at speed 0.5
    // the release gives 4.4, and the next step would reach 3.9 but ends at 4. At speed 1 the
    // missing 0.9 fits into the first step. From 0 nothing moves, as the ball is already inside.
    const Case cases[] = {
        {0, 1, {0, 0}},
        {4.9f, 1, {4, 4}},
        {4.9f, 0.5f, {4.4f, 4, 4}},
        {6.4f, 1, {4, 4}},  // held in view at 5 while dragged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.releaseX << " at " << c.speed);
        Dragable* d = Draggable("Ball", {0, 0, 0});
        d->clampAnimationSpeed = c.speed;
        Show(d);
        Frames();
        DragBy(d, c.releaseX);
        Release(d->entity());
        for (size_t i = 0; i < c.xs.size(); ++i) {
            // The first value is checked before a frame is run; otherwise the 4.4 of the third
            // case would already have become 4.
            if (i) Frames();
            EXPECT_NEAR(d->entity()->position().x, c.xs[i], 1e-4f) << "frame " << i;
        }
        d->GetObject()->Destroy();
        Frames();
    }
}

TEST_F(Drag, WithoutAConstraintOfItsOwnTheThingStaysInTheViewOfTheRoomShownNow) {
    Dragable* d = Draggable("Ball", {0, 0, 0});
    // Without a border the inner rectangle is the whole view, so a ball released at the edge stays
    // there.
    d->clampBorder = 0;
    Show(d);
    Frames();
    DragBy(d, 8);
    EXPECT_FLOAT_EQ(d->entity()->position().x, 5);
    Release(d->entity());
    // The next room's camera shows more; the first room's view is not kept.
    world.FindObject("Camera")->Destroy();
    Frames();
    // The new view ends at 8. DragBy starts from where the ball stands, so 5 + 6 = 11 is held at
    // 8; a kept first view would hold it at 5.
    MakeCamera(8);
    DragBy(d, 6);
    EXPECT_FLOAT_EQ(d->entity()->position().x, 8);
    Release(d->entity());
}

// Sets y to -2 and lets x and z through, so a y of -2 in a result shows that this area was asked.
struct FakeWalkableArea : host::Component, IConstrainPosition {
    host::Vec3 Constrain(host::Vec3 p) override { return {p.x, -2, p.z}; }
};
// Hands out the area as the current movement area. The handle holds a plain Component, so it is
// cast to FakeWalkableArea, which also has the interface.
struct FakeRooms : NoWalkableAreas {
    host::Weak<host::Component> area;
    ComponentAs<IConstrainPosition> CurrentMovementArea() override {
        return ComponentAs<IConstrainPosition>::Of(dynamic_cast<FakeWalkableArea*>(area.Get()));
    }
};

TEST_F(Drag, AConstraintObjectWinsOverTheRoomAndTheWalkableAreaReplacesItAtTheNextRoomChange) {
    Dragable* d = Draggable("Ball", {0, 0, 0});
    host::Object* box = world.CreateObject("Box");
    auto* rectangle = box->AddComponent<DragConstraint>();
    rectangle->width = 2;
    rectangle->height = 2;
    d->dragConstraint = host::Weak<host::Object>(box);
    // Set from the start, but the box still limits the first drag: the area takes over at the room
    // change.
    d->constraintInMovementArea = true;
    FakeRooms rooms;
    rooms.area = host::Weak<host::Component>(world.CreateObject("Floor")->AddComponent<FakeWalkableArea>());
    // rooms is declared before this and so is destroyed after it, which keeps it alive for as long
    // as it is installed.
    InstalledSide<IWalkableAreas> installed(rooms);
    Show(d);
    Frames();
    DragBy(d, 3);
    // A width of 2 around the box at 0 allows x from -1 to 1, so 3 becomes 1.
    EXPECT_FLOAT_EQ(d->entity()->position().x, 1);
    Release(d->entity());
    // Raising the event is enough to make the Dragable choose its constraint again; no room is
    // really changed.
    Content::AfterRoomChange().Raise(ChangeRoomEventData{});
    DragBy(d, 2);
    // 1 + 2 = 3 lies outside the box, and y is the area's -2, so the box no longer has a say.
    EXPECT_FLOAT_EQ(d->entity()->position().x, 3);
    EXPECT_FLOAT_EQ(d->entity()->position().y, -2);
    Release(d->entity());
}

TEST_F(Drag, TheStartPositionTaskMakesWhereTheThingStandsItsStartAndAnUnknownNameDoesNothing) {
    Dragable* d = Draggable("Ball", {0, 0, 0});
    Show(d);
    Frames();
    // Moved directly and not by a drag, so the new start position can be put down to the task.
    d->GetObject()->SetPosition({2, 1, 0});
    auto task = Scripting::Task::Create<Scripting::SetDragStartPosition>();
    task->target = "Ball";
    EXPECT_EQ(task->description(), "Set Drag StartPosition for Ball");
    task->DoAction();
    EXPECT_FLOAT_EQ(d->startPosition.x, 2);
    EXPECT_FLOAT_EQ(d->startPosition.y, 1);
    task->target = "Nobody";
    task->DoAction();
    // An unknown target leaves the earlier start position as it was instead of clearing it.
    EXPECT_FLOAT_EQ(d->startPosition.x, 2);
}

TEST_F(Drag, ADraggedCharacterTurnsTowardsTheDrag) {
    Dragable* d = Draggable("Pirka", {0, 0, 0});
    d->lookTowardsDragDirection = true;
    Show(d);
    Frames();
    EXPECT_FALSE(d->entity()->lookingRight);
    DragBy(d, -1);
    // A drag to the left, from 0 to -1, makes lookingRight true, and moving on to the right makes
    // it false again within the same drag.
    EXPECT_TRUE(d->entity()->lookingRight);
    MoveTo(1, 0);
    EXPECT_FALSE(d->entity()->lookingRight);
    Release(d->entity());
}

TEST(DragConstraintTest, KeepsXAndYInTheRectangleAndLeavesTheDepth) {
    DragConstraint c;
    c.width = 4;
    c.height = 2;
    struct Case {
        host::Vec3 in, out;
    };
    // A width of 4 allows x from -2 to 2 and a height of 2 allows y from -1 to 1. The last case
    // lies on the edge, which belongs to the rectangle.
    const Case cases[] = {
        {{5, -3, 7}, {2, -1, 7}},
        {{-5, 3, 0}, {-2, 1, 0}},
        {{1, 0.5f, -1}, {1, 0.5f, -1}},
        {{2, -1, 0}, {2, -1, 0}},
    };
    for (const Case& k : cases) {
        const host::Vec3 got = c.Constrain(k.in);
        EXPECT_EQ(got.x, k.out.x);
        EXPECT_EQ(got.y, k.out.y);
        EXPECT_EQ(got.z, k.out.z);
    }
}

// Each step sets the last decision's time relative to the game time now.
TEST_F(Drag, TurnsOnlyPastThePixelThresholdAndNeverTwiceWithinTheTimeThreshold) {
    struct Step {
        float dx;
        float since;  // seconds since the last decision
        bool turns;
        bool looksLeft;
    };
    const std::vector<Step> steps = {
        {1, 1, false, true},    // 1 px
        {-1, 1, false, true},   // jitter back to 0
        {1, 1, false, true},    // 1 px again
        {-4, 1, true, false},   // -3 in total
        {5, 0.01f, false, false},  // too soon: kept
        {0, 1, true, true},     // the kept 5 px count now
    };
    // One object takes all the steps, so their order matters: the pixels add up across calls, 1 -
    // 1 + 1 - 4 = -3, until a turn uses them up.
    DragDirectionThreshold t;
    const float now = static_cast<float>(host::Time::Now());
    for (size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        t.lastUpdateTime = now - steps[i].since;
        EXPECT_EQ(t.UpdateFromDelta({steps[i].dx, 0}), steps[i].turns);
        // Checked after steps without a turn as well: the direction must then be the one from
        // before.
        EXPECT_EQ(t.looksLeft(), steps[i].looksLeft);
    }
}

}  // namespace
}  // namespace scenetest
