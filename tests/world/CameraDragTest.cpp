// Camera drag: the pan area's edges, the pull back into it, and what ends a scene drag.
#include "world/RoomFixture.h"

#include "core/input/OrbelInput.h"
#include "host/input/PointerEventData.h"
#include "world/SystemCameraDrag.h"

namespace worldtest {
namespace {

// Puts a drag companion with a narrow pan area on the camera of a wide room, then checks it either
// by calling its methods directly or by feeding a simulated pointer and running frames. The
// pointer is static state shared by all tests, so a press has to be taken away again before the
// next one starts and at teardown.
struct Drag : RoomFixture {
    Room* room = nullptr;
    SystemCamera* camera = nullptr;
    SystemCameraDrag* drag = nullptr;
    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Garden", {-40, 40}, {-20, 20});
        host::Object* cameraObject = room->Camera()->GetObject();
        // The object is off while the companion is added, so the pan limits are in place before it
        // is switched on.
        cameraObject->SetActive(false);
        drag = cameraObject->AddComponent<SystemCameraDrag>();
        drag->DragHorizontal = {-12, 12};
        drag->DragVertical = {-5, 5};
        cameraObject->SetActive(true);
        Enter("Garden");
        camera = room->Camera();
        // With following off, the movements measured below come from the drag companion and not
        // from a follow target.
        camera->follow = false;
    }
    void TearDown() override {
        OrbelInput::SetNoPointer();
        RoomFixture::TearDown();
    }
};

TEST_F(Drag, ThePanAreaLimitsTheCameraCentreByHalfTheView) {
    struct Case {
        host::Vec3 point, kept;
        bool outside;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}, false},
        {{5, 0, 0}, {12 - 80.f / 9, 0, 0}, true},
        {{-5, 0, 0}, {-12 + 80.f / 9, 0, 0}, true},
        {{0, 1, 7}, {0, 0, 7}, true},
    };
    for (const Case& c : cases) {
        const host::Vec3 kept = drag->ConstraintDragTarget(c.point);
        EXPECT_NEAR(kept.x, c.kept.x, 1e-3f) << &c - cases;
        EXPECT_NEAR(kept.y, c.kept.y, 1e-3f) << &c - cases;
        EXPECT_EQ(kept.z, c.kept.z);
        EXPECT_EQ(drag->NeedToConstraintDragTarget(c.point), c.outside) << &c - cases;
    }
}

TEST_F(Drag, ACameraOutsideThePanAreaIsPulledBackAtASpeedThatStartsAtZero) {
    drag->DragForceBackInSpeed = 4;
    // x = 8 lies 4.89 beyond the limit of 3.11; the 16 frames of 0.25 s give the pull four seconds
    // to bring it back.
    camera->GetObject()->SetPosition({8, 0, -10});
    std::vector<float> xs;
    for (int i = 0; i < 16; ++i) {
        Frames(1, 0.25f);
        xs.push_back(camera->GetObject()->Position().x);
    }
    EXPECT_LT(xs[0], 8.0f);
    EXPECT_LT(8 - xs[0], xs[0] - xs[1]);  // the pull grows with the time spent outside
    EXPECT_NEAR(xs.back(), 12 - 80.f / 9, 1e-3f);
    EXPECT_EQ(drag->ConstrainedTime, 0);
}

// A press of `frames` frames from (80, 45) that moves `step` pixels to the right each frame.
struct Stroke {
    const char* what;
    int frames;
    float step;
    bool onThing, locked, drags;
};

// The resting press lasts a second but covers no distance, and the swipe covers 8 * 8 = 64 pixels
// in only 9/60 = 0.15 s, so each misses one threshold. The last two strokes repeat the slow drag
// with one condition changed, which alone must refuse them.
TEST_F(Drag, OnlyAPressFromTheFloorHeldAndMovedPastTheThresholdsMovesTheView) {
    drag->draggingEnabled(true);
    host::Object* thing = world.CreateObject("Thing");
    const Stroke strokes[] = {
        {"a long resting press", 60, 0, false, false, false},
        {"a quick swipe", 9, 8, false, false, false},
        {"a slow drag", 40, 2, false, false, true},
        {"a drag begun on a thing", 40, 2, true, false, false},
        {"a drag while the interaction lock is held", 40, 2, false, true, false},
    };
    for (const Stroke& s : strokes) {
        SCOPED_TRACE(s.what);
        // Starts each stroke with the target at the camera, so a glide left over from the stroke
        // before does not count as movement.
        camera->target = camera->position();
        const host::Vec3 before = camera->target;
        if (s.locked) Content::InteractionLock().Block(*content);
        host::PointerEventData pressed;
        pressed.pointerPress = host::Weak<host::Object>(s.onThing ? thing : nullptr);
        bool dragged = false;
        for (int frame = 0; frame < s.frames; ++frame) {
            OrbelInput::UpdatePointer({80 + s.step * frame, 45}, frame == 0, false);
            OrbelInput::TrackPressTarget(&pressed);
            Frames(1, 1 / 60.f);
            // Collected during the press, because the flag is gone again once the pointer is
            // released.
            dragged = dragged || camera->inSceneDrag();
        }
        EXPECT_EQ(camera->target.x != before.x, s.drags);
        EXPECT_EQ(dragged, s.drags);  // what swallows the release
        OrbelInput::SetNoPointer();
        // `pressed` lives only for this stroke, so the tracker must drop its address before the
        // loop goes on.
        OrbelInput::TrackPressTarget(nullptr);
        Frames(2, 1 / 60.f);
        EXPECT_FALSE(camera->inSceneDrag());
        if (s.locked) Content::InteractionLock().Unblock(*content);
    }
}

TEST_F(Drag, ATapOnTheSceneLeavesNoSceneDragForTheReleaseOfTheNextPress) {
    drag->draggingEnabled(true);
    // A short or longer press, then a short tap or a longer one.
    for (auto [held, next] : {std::pair{2, 4}, {3, 4}, {2, 1}, {3, 1}}) {
        SCOPED_TRACE(testing::Message() << held << " then " << next);
        OrbelInput::UpdatePointer({80, 45}, true, false);
        Frames(held, 1 / 60.f);
        OrbelInput::SetNoPointer();
        Frames(30, 1 / 60.f);
        // The second press is fed frame by frame, so only its first frame is marked as the start
        // of a press.
        for (int frame = 0; frame < next; ++frame) {
            OrbelInput::UpdatePointer({80, 45}, frame == 0, false);
            Frames(1, 1 / 60.f);
        }
        EXPECT_FALSE(camera->inSceneDrag());  // what the next release on a thing asks
        OrbelInput::SetNoPointer();
        Frames(30, 1 / 60.f);
    }
}

TEST_F(Drag, ARoomChangeEndsAnySceneDrag) {
    drag->inSceneDragDetection = true;
    drag->HandleRoomChange();
    EXPECT_FALSE(drag->inSceneDragDetection);
    EXPECT_FALSE(drag->inSceneDrag());
    EXPECT_FALSE(camera->inSceneDrag());
}

}  // namespace
}  // namespace worldtest
