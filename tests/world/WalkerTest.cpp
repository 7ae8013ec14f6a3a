// The walker on a polyline room, frame by frame (0.25 s frames at 2 units a second: half a unit a frame),
// the polyline's paths, the portal's arrival rules and the movement tasks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoomFixture.h"
#include "core/content/FlowGate.h"
#include "host/Log.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "world/ExclusiveVisibility.h"
#include "world/Movement.h"
#include "world/MovementArea.h"
#include "world/MovementTasks.h"
#include "world/NavigationPolyline.h"
#include "world/RoomPortal.h"
#include "scene/Snapping.h"  // beside the portal: both name the facing on arrival, defined once

namespace worldtest {
namespace {

// Drops z, so height has to be checked apart from the trace. %g prints six significant digits
// without trailing zeros, and the half-unit steps of a walk are exact in binary, so the texts can
// be compared literally: x 0.5 and y 0 give "0.5,0".
std::string At(host::Vec3 p) {
    char text[48];
    std::snprintf(text, sizeof text, "%g,%g", p.x, p.y);
    return text;
}

// Each test starts with the player at 0,0 on an L-shaped line of 8 units, 4 along x and then 4 up
// y. The line and the walker are owned by the world, so the pointers here are only borrowed, while
// the record is shared.
struct Walker : RoomFixture {
    Room* room = nullptr;
    NavigationPath* line = nullptr;
    Movement* walker = nullptr;
    std::shared_ptr<EntityContent> mia;
    int callbacks = 0;

    // The base SetUp has to run first because the world, the content and the room come from it.
    // The player's body, her record and playerName are all in place before the room is entered.
    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Yard");
        line = Polyline(room->GetObject(), {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
        mia = Record("Mia");
        host::Object* body = world.CreateObject("Mia", room->GetObject());
        body->AddComponent<Entity>();
        walker = body->AddComponent<Movement>();
        walker->WalkSpeed = 2;
        content->playerName = "Mia";
        Enter("Yard");
    }
    // The corners are child objects of the path, and the order in which they are created is the
    // order of the line.
    NavigationPath* Polyline(host::Object* parent, std::vector<host::Vec3> corners) {
        host::Object* o = world.CreateObject("Path", parent);
        auto* path = o->AddComponent<NavigationPath>();
        for (host::Vec3 c : corners) world.CreateObject("Corner", o)->SetPosition(c);
        return path;
    }
    host::Vec3 Where() const { return walker->GetObject()->Position(); }
    // The callback counts into the fixture, so a test can tell "never" from "once" and from
    // "twice". It holds this, which outlives the walk inside one test.
    DoAfter Count() {
        return [this] { ++callbacks; };
    }
    // Frames until the walk ends (at most n), the positions one a frame.
    std::string Walk(int n) {
        // The trace opens with the position before the first frame. MoveTo already takes a step
        // itself, so after an order from 0,0 it begins with 0.5,0.
        std::string trace = At(Where());
        for (int i = 0; i < n && walker->IsWalking(); ++i) {
            Frames();
            trace += ' ';
            trace += At(Where());
        }
        return trace;
    }
};

TEST_F(Walker, AWalkGoesRoundTheCornersAndCallsBackOnceWithinTheTolerance) {
    walker->MoveTo({4, 4, 0}, false, Count());
    // Eight units at half a unit a step make 16 positions, the first from MoveTo and 15 from
    // frames. One more frame finds the target reached and ends the walk without moving, hence the
    // second 4,4. The limit of 20 only keeps a walk that never ends from hanging the test.
    EXPECT_EQ(Walk(20), "0.5,0 1,0 1.5,0 2,0 2.5,0 3,0 3.5,0 4,0 4,0.5 4,1 4,1.5 4,2 4,2.5 4,3 4,3.5 4,4 4,4");
    EXPECT_EQ(callbacks, 1);
    EXPECT_FALSE(walker->IsWalking());
    EXPECT_EQ(walker->currentlyActiveAnimationParameter(), "");
    EXPECT_FLOAT_EQ(Where().z, 0.4f);  // a tenth of its height
}

// These orders are settled inside MoveTo, so no frame passes before the checks. A target 0.2 away
// counts as reached and leaves the walker where she is, a ban on movement also leaves her there
// but still calls back, and skip mode puts her on the target.
TEST_F(Walker, OrdersThatNeedNoWalkCallBackAtOnce) {
    struct Case {
        const char* what;
        host::Vec3 target;
        bool allowed;
        bool skip;
        const char* endsAt;
        bool panelOpen = false;  // an exclusive panel that stops walks is shown: it refuses only real walks
    };
    const Case cases[] = {
        {"0.2 away", {0.2f, 0, 0}, true, false, "0,0"},
        {"movement not allowed", {4, 4, 0}, false, false, "0,0"},
        {"skip mode", {4, 4, 0}, true, true, "4,4"},
        {"0.2 away beside an open panel", {0.2f, 0, 0}, true, false, "0,0", true},
        {"skip mode beside an open panel", {4, 4, 0}, true, true, "4,4", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A skip case leaves her on 4,4, so each case starts again from the corner; otherwise the
        // next distances would be wrong.
        walker->GetObject()->SetPosition({0, 0, 0});
        walker->movementAllowed(c.allowed);
        ExclusiveVisibility::stopMovement = c.panelOpen;
        if (c.skip) Content::StartForceSkip();
        callbacks = 0;
        walker->MoveTo(c.target, false, Count());
        EXPECT_EQ(callbacks, 1);
        EXPECT_FALSE(walker->IsWalking());
        EXPECT_EQ(At(Where()), c.endsAt);
        if (c.skip) Content::EndForcSkip();
        EXPECT_EQ(ExclusiveVisibility::stopMovement, c.panelOpen);  // still there for the next real walk
    }
    // The flag is static and the last case leaves it set, so it would refuse the first real walk
    // of a later test.
    ExclusiveVisibility::stopMovement = false;
}

// Unlike the orders above, this one needs a real walk, so the flag takes effect: the old walk
// ends, the new one does not begin, neither callback runs, and the refusal uses the flag up.
TEST_F(Walker, AnOrderAnOpenPanelRefusesStillStopsTheWalkUnderWay) {
    int first = 0;
    walker->MoveTo({4, 0, 0}, false, [&] { ++first; });
    Frames(2);
    const std::string stoppedAt = At(Where());
    ExclusiveVisibility::stopMovement = true;
    walker->MoveTo({0, 4, 0}, false, Count());
    EXPECT_FALSE(walker->IsWalking());
    Frames(3);
    EXPECT_EQ(At(Where()), stoppedAt);
    EXPECT_EQ(first + callbacks, 0);
    EXPECT_FALSE(ExclusiveVisibility::stopMovement);
}

// The first callback must be dropped when the order is replaced, or a script waiting on the old
// target would go on although she never got there.
TEST_F(Walker, ANewOrderMidWalkReplacesTheOldOneWithoutItsCallback) {
    int first = 0;
    walker->MoveTo({4, 0, 0}, false, [&] { ++first; });
    Frames(2);
    walker->MoveTo({0, 0, 0}, false, Count());
    Walk(20);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(callbacks, 1);
    // A walk may end anywhere inside the tolerance, so the distance is checked and not the exact
    // point.
    EXPECT_LE(host::Vec3::Distance(Where(), {0, 0, 0}), walker->MovementTolerance);
}

TEST_F(Walker, AStoppedWalkNeverCallsBackAndARoomChangePutsTheWalkerOnItsTarget) {
    walker->MoveTo({4, 4, 0}, false, Count());
    Frames(2);
    walker->StopMovement();
    Frames(3);
    // One step from MoveTo and two from the frames make 1.5, and the three frames after the stop
    // add nothing.
    EXPECT_EQ(At(Where()), "1.5,0");
    walker->MoveTo({4, 4, 0}, false, Count());
    walker->FinalizeOnRoomChange({});
    EXPECT_EQ(At(Where()), "4,4");
    EXPECT_FALSE(walker->IsWalking());
    // Covers both orders: neither the stop nor the jump to the target on a room change counts as
    // an arrival.
    EXPECT_EQ(callbacks, 0);
}

TEST_F(Walker, ATapOnTheGroundWalksTheFollowerAndASecondTapWithinTheWindowRuns) {
    walker->FollowClick = true;
    walker->RunSpeed = 4;
    // The event is shared by the areas and carries the point and the area tapped; only a walker
    // with FollowClick set is expected to react.
    MovementArea::AnyAreaClick().Raise({{4, 0, 0}, line});
    EXPECT_FALSE(walker->IsRunning());
    Frames();
    // One frame, 0.25 s, lies between the two taps, which is inside the window. The run ends with
    // the walk, so a later single tap starts at walking pace again.
    MovementArea::AnyAreaClick().Raise({{4, 4, 0}, line});
    EXPECT_TRUE(walker->IsRunning());
    Walk(20);
    EXPECT_FALSE(walker->IsRunning());
    Content::InteractionLock().Block();
    // She stands at 4,4 by now, so 0,0 would need a real walk; standing still can only mean the
    // tap was ignored.
    MovementArea::AnyAreaClick().Raise({{0, 0, 0}, line});
    EXPECT_FALSE(walker->IsWalking());  // taps count for nothing while the gate is held
}

TEST_F(Walker, ATeleportStepJumpsAtTheEndOfTheFrame) {
    walker->path.clear();
    struct Jumping : NavigationPath {
        std::optional<std::vector<PathStep>> Path(host::Vec2, host::Vec2 to) override {
            return std::vector<PathStep>{{{0, 0, 0}, false, PathStep::FacingOption::MoveDirection, ""},
                                         {{3, 3, 0}, true, PathStep::FacingOption::DontSet, ""},
                                         {{to.x, to.y, 0}, false, PathStep::FacingOption::MoveDirection, ""}};
        }
    };
    auto* jumping = world.CreateObject("Jumps", room->GetObject())->AddComponent<Jumping>();
    walker->currentArea(jumping);
    walker->MoveTo({3, 4, 0}, false, Count());
    // The jump is not taken inside MoveTo, unlike an ordinary first step; she is still at the
    // start until the frame has run.
    EXPECT_EQ(At(Where()), "0,0");
    Frames();
    EXPECT_EQ(At(Where()), "3,3");
    Walk(10);
    EXPECT_EQ(callbacks, 1);
}

// ---- polylines

TEST_F(Walker, APolylinePathRunsFromTheRawStartAlongTheChildrenToTheTargetsClosestPoint) {
    // Without a parent the line stands outside the room, so the walker's own line plays no part in
    // these paths.
    NavigationPath* path = Polyline(nullptr, {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    auto steps = [&](host::Vec2 from, host::Vec2 to) {
        std::string out;
        const auto found = path->Path(from, to);
        for (const PathStep& s : *found) {
            if (!out.empty()) out += ' ';
            out += At(s.position);
        }
        return out;
    };
    // The first point is the raw start and the second its closest point on the line, so a start on
    // the line appears twice. Then come the corners strictly between, 10 and 20, and last the
    // target's closest point.
    EXPECT_EQ(steps({5, 0}, {25, 0}), "5,0 5,0 10,0 20,0 25,0");
    EXPECT_EQ(steps({25, 0}, {5, 0}), "25,0 25,0 20,0 10,0 5,0");
    EXPECT_EQ(steps({5, 2}, {7, 3}), "5,2 5,0 7,0");       // within one segment
    EXPECT_EQ(steps({5, 0}, {40, 9}), "5,0 5,0 10,0 20,0 30,0");  // the target snaps onto the line
}

TEST_F(Walker, APointBesideAPolylineIsReachableWithinTheSquaredTolerance) {
    NavigationPath* path = Polyline(nullptr, {{0, 0, 0}, {20, 0, 0}});
    // The square of 0.3 is 0.09 and that of 0.35 is 0.1225, so the limit on the squared distance
    // lies between the two.
    EXPECT_TRUE(path->IsPointReachable({10, 0.3f}));
    EXPECT_FALSE(path->IsPointReachable({10, 0.35f}));
}

// ---- portals

TEST_F(Walker, APortalPlacesOnArrivalByTheRoomLeft) {
    struct Case {
        const char* what;
        bool entry, start, skipEntry;
        const char* connected;
        const char* left;
        bool places;
    };
    // An empty left room means a new game: then a start point or a skip entry places and a plain
    // entry does not. Otherwise the portal must be an entry whose connected room is the one left,
    // or which names no room at all.
    const Case cases[] = {
        {"entry from its room", true, false, false, "A", "A", true},
        {"entry from another room", true, false, false, "C", "A", false},
        {"exit only", false, false, false, "A", "A", false},
        {"new game, start point", false, true, false, "A", "", true},
        {"new game, skip entry", true, false, true, "A", "", true},
        {"new game, plain entry", true, false, false, "A", "", false},
        {"entry without a room", true, false, false, "", "B", true},
    };
    auto* portal = world.CreateObject("Door", room->GetObject())->AddComponent<RoomPortal>();
    // One portal serves all the cases, so every field that the answer depends on is set anew in
    // each round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        portal->IsEntry = c.entry;
        portal->IsStartPoint = c.start;
        portal->IsSkipEntry = c.skipEntry;
        portal->_ConnectedRoom = c.connected;
        EXPECT_EQ(portal->Places(c.left), c.places);
    }
}

TEST_F(Walker, AnArrivalPutsThePlayerOnThePortalFacingAsSetAndStopsHerWalk) {
    host::Object* door = world.CreateObject("Door", room->GetObject());
    // The door stands off the line, at y 1, so landing on 2,1 shows that she is put on the portal
    // itself and not on the nearest point of the path.
    door->SetPosition({2, 1, 0});
    auto* portal = door->AddComponent<RoomPortal>();
    portal->_ConnectedRoom = "Garden";
    portal->AffectedEntity = "Mia";
    portal->LookDirectionOnEnter = LookDirection::Right;
    walker->MoveTo({4, 4, 0}, false, Count());
    portal->Enter("Garden");
    EXPECT_EQ(At(Where()), "2,1");
    EXPECT_FALSE(walker->IsWalking());
    // The camera has to come along with the arrival, not stay on the place she left.
    EXPECT_EQ(SystemCamera::Current()->target.x, 2);
}

TEST_F(Walker, ADoorToAnUnknownRoomIsOneLogLineAndHoldsNoGate) {
    host::LogCapture log;
    auto* portal = world.CreateObject("Door", room->GetObject())->AddComponent<RoomPortal>();
    portal->IsExit = true;
    portal->_ConnectedRoom = "Nowhere";
    portal->DefaultAction();
    // Gives a room change time to begin, so the checks also catch a gate that is taken later and
    // kept.
    Frames(3);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains("Nowhere"));
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_EQ(content->CurrentRoomName(), "Yard");
}

// ---- tasks

TEST_F(Walker, AMoveTaskWaitsForTheWalkUnlessToldNotTo) {
    Record("Well");
    host::Object* well = world.CreateObject("Well", room->GetObject());
    well->SetPosition({4, 4, 0});
    well->AddComponent<Entity>();
    Frames();
    // Both rounds walk the same 8 units, so the only difference is when the task reports: after
    // the walk, or already within Run.
    for (bool wait : {true, false}) {
        SCOPED_TRACE(wait ? "waits" : "does not wait");
        walker->GetObject()->SetPosition({0, 0, 0});
        auto move = mia->DoMoveTo("Well");
        ASSERT_TRUE(move);
        if (!wait) move->dontWait();
        bool reported = false;
        move->Run(*content, [&](bool, Scripting::Task&) { reported = true; });
        EXPECT_EQ(reported, !wait);
        // The walk is played out in both rounds. The callback refers to a local of this round, so
        // the task must have reported before the round ends; the extra frame lets it notice the
        // end of the walk.
        Walk(20);
        Frames();
        EXPECT_TRUE(reported);
    }
}

TEST_F(Walker, AGrabWithoutAnimationsChangesTheTargetAtItsPeakAndReports) {
    auto well = Record("Well");
    world.CreateObject("Well", room->GetObject())->AddComponent<Entity>();
    auto grab = mia->DoGrab(well.get());
    ASSERT_TRUE(grab);
    // Here the target is the state the well is to take, not the entity to grab; the switch is
    // flipped in the same grab.
    grab->setTarget("Leer")->toggleSwitch();
    bool reported = false;
    grab->Run(*content, [&](bool, Scripting::Task&) { reported = true; });
    Frames();
    EXPECT_TRUE(reported);
    EXPECT_EQ(well->state(), "Leer");
    EXPECT_TRUE(well->IsSwitchedOn());
    // A grab holds both gates while it runs, so both must be free again once it has reported, even
    // with no animation to wait for.
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(FlowGate::Lock().IsLocked());
}

TEST_F(Walker, AGrabWhoseWalkerGoesMidAnimationOpensBothGatesAndItsTaskEnds) {
    auto* animator = walker->GetObject()->AddComponent<host::Animator>();
    // The grab clip lasts 5 s and leaves for Idle only at its end. Two frames are 0.5 s, so the
    // walker is destroyed well inside it, while both gates are held.
    animator->SetController(host::AnimatorController::FromJsonText(
        R"({"defaultState": "Idle", "states": [{"name": "Idle", "loop": true}, {"name": "Grab", "length": 5}],
            "transitions": [{"from": "Grab", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})",
        "Animators/Grabber.json"));
    walker->GrabStartAnimation = "Grab";
    auto well = Record("Well");
    world.CreateObject("Well", room->GetObject())->AddComponent<Entity>();
    auto grab = mia->DoGrab(well.get());
    ASSERT_TRUE(grab);
    grab->awaitEnd();
    bool reported = false;
    grab->Run(*content, [&](bool, Scripting::Task&) { reported = true; });
    Frames(2);
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    EXPECT_TRUE(FlowGate::Lock().IsLocked());
    host::LogCapture log;
    // The walker pointer must not be used after this. The grab can no longer end through its
    // animation, so losing the walker has to free the gates and report; otherwise input would stay
    // blocked and the script would wait for good.
    walker->GetObject()->Destroy();
    Frames(2);
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(FlowGate::Lock().IsLocked());
    EXPECT_TRUE(reported);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "left the scene mid-grab"));
}

TEST_F(Walker, AGrabOfAMissingTargetLeavesNoWaitFromAnEarlierRun) {
    auto well = Record("Well");
    auto grab = mia->DoGrab(well.get());
    ASSERT_TRUE(grab);
    grab->isWaiting = true;  // as a run abandoned by a skip leaves it
    // No record goes by this name, so there is nothing to grab and nothing that would ever clear
    // the old wait. The run must drop the flag itself to be able to report.
    grab->target = "Nowhere";
    bool reported = false;
    grab->Run(*content, [&](bool, Scripting::Task&) { reported = true; });
    Frames();
    EXPECT_TRUE(reported);
}

}  // namespace
}  // namespace worldtest
