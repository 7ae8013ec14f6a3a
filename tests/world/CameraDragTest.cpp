// Camera drag: the pan area's edges, the pull back into it, and what ends a scene drag.
#include "world/RoomFixture.h"

#include "core/input/OrbelInput.h"
#include "world/SystemCameraDrag.h"

namespace worldtest {
namespace {

struct Drag : RoomFixture {
    Room* room = nullptr;
    SystemCamera* camera = nullptr;
    SystemCameraDrag* drag = nullptr;
    void SetUp() override {
        RoomFixture::SetUp();
        room = MakeRoom("Garden", {-40, 40}, {-20, 20});
        host::Object* cameraObject = room->Camera()->GetObject();
        cameraObject->SetActive(false);
        drag = cameraObject->AddComponent<SystemCameraDrag>();
        drag->DragHorizontal = {-12, 12};
        drag->DragVertical = {-5, 5};
        cameraObject->SetActive(true);
        Enter("Garden");
        camera = room->Camera();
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

TEST_F(Drag, ARestingPressAimsTheCameraAtTheTouchedPointUnlessTheInteractionLockIsHeld) {
    drag->draggingEnabled(true);
    Content::InteractionLock().Block(*content);
    OrbelInput::UpdatePointer({150, 45}, true, false);
    Frames(4);
    EXPECT_FALSE(drag->interactionStart);
    EXPECT_EQ(camera->target, camera->position());
    Content::InteractionLock().Unblock(*content);
    Frames(2);
    EXPECT_GT(camera->target.x, 5.0f);  // the right edge of the screen, in the world
}

TEST_F(Drag, ATapOnTheSceneLeavesNoSceneDragForTheReleaseOfTheNextPress) {
    drag->draggingEnabled(true);
    // A press ends in either phase of the resting alternation; the next is a short tap or a longer one.
    for (auto [held, next] : {std::pair{2, 4}, {3, 4}, {2, 1}, {3, 1}}) {
        SCOPED_TRACE(testing::Message() << held << " then " << next);
        OrbelInput::UpdatePointer({80, 45}, true, false);
        Frames(held, 1 / 60.f);
        OrbelInput::SetNoPointer();
        Frames(30, 1 / 60.f);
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
