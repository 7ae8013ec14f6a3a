// The room camera's bounds, conversions, focus moves and saved state.
#include "world/RoomFixture.h"

#include "core/Neighbours.h"
#include "core/save/SaveGameRecords.h"
#include "host/Log.h"
#include "host/render/Screen.h"
#include "world/SystemCameraDrag.h"

namespace worldtest {
namespace {

// The fixture of the camera tests. With a half height of 5 the 16:9 view has a half width of 5 *
// 16 / 9 = 8.89, and the expected limits below are built from these two numbers.
struct Camera : RoomFixture {
    // A 16:9 view of size 5 is 17.78 wide and 10 high.
    SystemCamera* CameraOf(Room* room) {
        SystemCamera* camera = room->Camera();
        // Following is switched off so that the camera's place comes from the test alone, and the
        // edges are computed afresh from the room before the camera is handed out.
        camera->follow = false;
        camera->CalculateRestictions();
        return camera;
    }
};

// The limits are the room's edges drawn in by half the view. A room from -20 to 20 lets the centre
// go to 20 - 8.89 = 11.11. A room from -4 to 4 is narrower than the view, so x stays on its
// middle, 0, while its height of -8 to 8 leaves y the range -3 to 3, which turns 6 into 3. In the
// last case the restriction allows x from 11.5 to 12.5, so the result 11.5 lies past the room's
// own limit of 11.11.
TEST_F(Camera, TheCentreIsClampedToTheEdgesOrHeldOnTheRoomWhenTheViewIsWider) {
    struct Case {
        host::Vec2 horizontal, vertical;
        bool restricted;
        host::Vec3 wanted, expected;
    } cases[] = {
        {{-20, 20}, {-5, 5}, false, {3, 4, 0}, {3, 0, -10}},         // height fits exactly: y held
        {{-20, 20}, {-5, 5}, false, {30, 0, 0}, {20 - 80.f / 9, 0, -10}},
        {{-20, 20}, {-5, 5}, false, {-30, 0, 0}, {-20 + 80.f / 9, 0, -10}},
        {{-4, 4}, {-8, 8}, false, {6, 6, 0}, {0, 3, -10}},           // narrower than the view: x on the room
        {{-20, 20}, {-8, 8}, true, {0, 0, 0}, {11.5f, 1.5f, -10}},         // the restriction wins, applied last
    };
    for (const Case& c : cases) {
        // The index in the name gives each case a room of its own, so no edges or restriction
        // carry over from the case before.
        Room* room = MakeRoom("Garden" + std::to_string(&c - cases), c.horizontal, c.vertical);
        SystemCamera* camera = CameraOf(room);
        if (c.restricted) {
            CameraRestriction restriction{{12, 2, 0}, 0.5f, 0.5f};
            camera->ActiveRestriction(&restriction);
        }
        const host::Vec3 got = camera->ConstraintTarget(c.wanted);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << &c - cases;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << &c - cases;
        // The z asked for is 0, yet -10 comes back: the clamp puts the camera's own depth in place
        // of the target's.
        EXPECT_EQ(got.z, c.expected.z);
    }
}

// Half the view is 6.67 wide at 4:3, 8.89 at 16:9 and 8 at 16:10, so the leftmost centre in this
// room is -7.33, -5.11 or -6. Edges left over from 4:3 would let a 16:9 view show 2.22 of what
// lies beyond the room.
TEST_F(Camera, AWiderWindowMovesTheEdgesSoTheViewStaysInsideTheRoom) {
    Room* room = MakeRoom("Garden", {-14, 14}, {-5, 5});
    Enter("Garden");
    SystemCamera* camera = CameraOf(room);
    camera->position({-30, 0, 0});  // at the room's left end in 16:9: the view's left side is on -14
    EXPECT_NEAR(camera->position().x - 5 * 16.f / 9, -14, 1e-3f);
    struct Case { int width, height; } sizes[] = {{120, 90}, {192, 108}, {120, 90}, {160, 100}};  // 4:3, 16:9, 16:10
    for (const Case& c : sizes) {
        host::Screen::SetSize(c.width, c.height);
        // The far left is asked for right after the resize and checked only after a frame, so a
        // place found with the earlier size's edges must be corrected by then. The list goes from
        // narrow to wide twice, which is the direction that could uncover the outside.
        camera->position({-30, 0, 0});
        Frames();
        const float halfWidth = 5 * float(c.width) / float(c.height);
        EXPECT_GE(camera->position().x - halfWidth, -14 - 1e-3f) << c.width << "x" << c.height;
    }
}

// At size 2.5 the view reaches 4.44 to the sides and 2.5 up and down from (4, 1). The point (20,
// -20) is therefore pulled to (8.44, -1.5), while (5, 2) is already in view and stays. The point's
// z is kept, unlike in the camera's own clamp.
TEST_F(Camera, TheRoomKeepsADraggedPointInsideTheViewAlsoWhenZoomed) {
    Room* room = MakeRoom("Garden", {-20, 20}, {-10, 10});
    SystemCamera* camera = CameraOf(room);
    camera->size(2.5f);
    camera->position({4, 1, 0});
    EXPECT_EQ(camera->position(), (host::Vec3{4, 1, -10}));
    const host::Vec3 kept = room->Constrain({20, -20, 3});
    EXPECT_NEAR(kept.x, 4 + 2.5f * 16 / 9, 1e-3f);
    EXPECT_NEAR(kept.y, 1 - 2.5f, 1e-3f);
    EXPECT_EQ(kept.z, 3);
    const host::Vec3 inside = room->Constrain({5, 2, 0});
    EXPECT_NEAR(inside.x, 5, 1e-3f);
    EXPECT_NEAR(inside.y, 2, 1e-3f);
}

// With a linear curve each frame covers a quarter of the way: x goes up by 2 and the size down by
// 0.25. The trace shows size times ten cut to a whole number, so 4.75 appears as 47. The target is
// reached after four frames and the callback runs in the fifth, which is why "done" follows
// "8/40".
TEST_F(Camera, ATimedFocusFollowsItsCurvesFrameByFrameAndReportsAtTheEnd) {
    Room* room = MakeRoom("Garden", {-40, 40}, {-20, 20});
    Enter("Garden");
    SystemCamera* camera = CameraOf(room);
    camera->TransitionPositionAdjustment = host::Curve::Linear(0, 0, 1, 1);
    std::string trace;
    camera->FocusOn({8, 4, 0}, 4, 1, [&] { trace += "done "; });
    for (int i = 0; i < 5; ++i) {
        trace += std::to_string(static_cast<int>(camera->position().x)) + "/" +
                 std::to_string(static_cast<int>(camera->size() * 10)) + " ";
        Frames();
    }
    EXPECT_EQ(trace, "0/50 2/47 4/45 6/42 8/40 done ");
    EXPECT_FALSE(camera->follow);
    EXPECT_EQ(camera->position(), (host::Vec3{8, 4, -10}));
}

// No frame runs in this test, so the callback counts and the final x can only come from the calls
// themselves. The second focus asks for two seconds, and skip mode cuts them to nothing.
TEST_F(Camera, AFocusOfNoTimeOrInSkipModeEndsWithinTheCall) {
    Room* room = MakeRoom("Garden", {-40, 40}, {-20, 20});
    SystemCamera* camera = CameraOf(room);
    int done = 0;
    camera->FocusOn({3, 0, 0}, 5, 0, [&] { ++done; });
    EXPECT_EQ(done, 1);
    Content::StartForceSkip();
    camera->FocusOn({6, 0, 0}, 5, 2, [&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_EQ(camera->position().x, 6);
}

// The second focus starts while the first still has dragging switched off. If it noted the flag it
// finds at that moment, it would put back "off" at its end and the player could no longer drag;
// the value to keep is the one from before the first focus.
TEST_F(Camera, AReplacedFocusReportsAndTheDraggingFlagFoundBeforeTheFirstIsRestored) {
    Room* room = MakeRoom("Garden", {-40, 40}, {-20, 20});
    SystemCamera* camera = CameraOf(room);
    auto* drag = camera->GetObject()->AddComponent<SystemCameraDrag>();
    drag->DragHorizontal = {-40, 40};
    drag->DragVertical = {-20, 20};
    drag->CalculateDragConstraints();
    drag->draggingEnabled(true);
    std::string trace;
    camera->FocusOn({4, 0, 0}, 5, 1, [&] { trace += "first "; });
    EXPECT_FALSE(drag->draggingEnabled());
    Frames();
    camera->FocusOn({8, 0, 0}, 5, 1, [&] { trace += "second "; });
    // Checked before another frame runs: the replaced focus reports inside the call that replaces
    // it, so whoever waits for it isn't left hanging.
    EXPECT_EQ(trace, "first ");
    Frames(6);
    EXPECT_EQ(trace, "first second ");
    EXPECT_TRUE(drag->draggingEnabled());
}

TEST_F(Camera, TheStateRoundTripsWithAndWithoutARestriction) {
    Room* room = MakeRoom("Garden", {-40, 40}, {-20, 20});
    SystemCamera* camera = CameraOf(room);
    camera->position({6, -3, 0});
    camera->size(4);
    _CameraState plain = camera->state();
    EXPECT_EQ(plain.positionX, 6);
    EXPECT_EQ(plain.positionZ, -10);
    EXPECT_FALSE(plain.hasRestriction);

    // The last value is the horizontal reach, as the saved state confirms. Around (5, -2) this
    // allows x from 3 to 7 and y from -3 to -1, so the saved position (6, -3) is within it and
    // comes back unclamped.
    CameraRestriction restriction{{5, -2, 0}, 1, 2};
    camera->ActiveRestriction(&restriction);
    _CameraState restricted = camera->state();
    EXPECT_TRUE(restricted.hasRestriction);
    EXPECT_EQ(restricted.restrictionHorizontal, 2);

    // Position, size and restriction are all changed first, so that the checks after the restore
    // can't pass on values left from before.
    camera->ActiveRestriction(nullptr);
    camera->position({0, 0, 0});
    camera->size(5);
    const float edgeBefore = camera->rightEdge;
    camera->state(restricted);
    EXPECT_EQ(camera->position(), (host::Vec3{6, -3, -10}));
    EXPECT_EQ(camera->size(), 4);
    EXPECT_EQ(camera->rightEdge, edgeBefore);  // a restored restriction leaves the edges
    ASSERT_NE(camera->ActiveRestriction(), nullptr);
    EXPECT_EQ(camera->ActiveRestriction()->center.x, 5);

    // The state without a restriction takes the other way: it clears the active one and computes
    // the edges again. At size 4 half the view is 7.11 wide instead of 8.89, so the right edge has
    // to differ.
    camera->state(plain);
    EXPECT_EQ(camera->ActiveRestriction(), nullptr);
    EXPECT_NE(camera->rightEdge, edgeBefore);  // recomputed for size 4
}

// Garden is made first and never entered, so its camera must be off without ever having been
// current. Both the room camera and the host camera behind it are checked.
TEST_F(Camera, EnteringARoomLeavesExactlyItsCameraAndRayCasterOn) {
    Room* garden = MakeRoom("Garden");
    Room* kitchen = MakeRoom("Kitchen");
    Enter("Kitchen");
    EXPECT_FALSE(garden->Camera()->IsEnabled());
    EXPECT_FALSE(garden->Camera()->cam()->IsEnabled());
    EXPECT_TRUE(kitchen->Camera()->IsEnabled());
    EXPECT_TRUE(kitchen->Camera()->GetObject()->GetComponent<host::Physics2DRaycaster>()->IsEnabled());
    EXPECT_EQ(content->MainCamera(), kitchen->Camera()->cam());
}

TEST_F(Camera, AJumpToAnUnknownObjectLogsAndLeavesTheCamera) {
    Room* room = MakeRoom("Garden", {-40, 40}, {-20, 20});
    SystemCamera* camera = CameraOf(room);
    world.CreateObject("Well")->SetPosition({7, 2, 0});
    camera->JumpTo("Well");
    EXPECT_EQ(camera->position(), (host::Vec3{7, 2, -10}));
    // The capture starts after the successful jump, so the error it finds belongs to the unknown
    // name.
    host::LogCapture log;
    camera->JumpToSceneObject("Nowhere");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Nowhere"));
    EXPECT_EQ(camera->position(), (host::Vec3{7, 2, -10}));
}

// The same record is passed twice: without a current room the call returns false, and once Garden
// is entered it is filled. The camera is then moved away, so that (5, 2) can only return through
// the restore.
TEST_F(Camera, TheSaveGameTakesAndRestoresTheCurrentRoomCameraThroughTheWorldSide) {
    _CameraState saved;
    EXPECT_FALSE(Neighbours::World().CameraState(saved));  // no current room yet
    Room* room = MakeRoom("Garden", {-40, 40}, {-20, 20});
    Enter("Garden");
    SystemCamera* camera = CameraOf(room);
    camera->position({5, 2, 0});
    ASSERT_TRUE(Neighbours::World().CameraState(saved));
    camera->position({-5, 0, 0});
    Neighbours::World().SetCameraState(saved);
    EXPECT_EQ(camera->position(), (host::Vec3{5, 2, -10}));
    EXPECT_FALSE(Neighbours::World().InSceneDrag());
}

}  // namespace
}  // namespace worldtest
