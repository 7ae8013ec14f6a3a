// The room camera while an object is dragged: scrolling at the screen edges, the camera drag holding back,
// and what the end of the object drag resets.
#include "world/RoomFixture.h"

#include <utility>

#include "core/input/OrbelInput.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "scene/Dragable.h"
#include "world/SystemCameraDrag.h"

namespace worldtest {
namespace {

// The 160x90 screen shows 17.78 x 10 units around the camera: 9 pixels a unit, the view centre at (80, 45).
struct EdgeScroll : RoomFixture {
    Room* room = nullptr;
    SystemCamera* camera = nullptr;
    SystemCameraDrag* drag = nullptr;
    Entity* cup = nullptr;
    std::shared_ptr<EntityContent> cupRecord;
    host::PointerEventData pointer;

    // A wide room; with `panning` its camera has a drag companion with the pan area of the whole room.
    void MakeKitchen(bool panning, const std::string& name = "Kitchen") {
        drag = nullptr;
        room = MakeRoom(name, {-40, 40}, {-20, 20});
        host::Object* cameraObject = room->Camera()->GetObject();
        if (panning) {
            cameraObject->SetActive(false);
            drag = cameraObject->AddComponent<SystemCameraDrag>();
            drag->DragHorizontal = {-40, 40};
            drag->DragVertical = {-20, 20};
            cameraObject->SetActive(true);
        }
        cupRecord = Record("Cup");
        host::Object* cupObject = world.CreateObject("Cup", room->GetObject());
        cupObject->AddComponent<host::BoxCollider2D>()->SetSize({1, 1});
        cup = cupObject->AddComponent<Entity>();
        cupObject->AddComponent<Dragable>();
        Enter(name);
        camera = room->Camera();
    }
    void TearDown() override {
        OrbelInput::ResetPointerState();
        RoomFixture::TearDown();
    }
    void PointAt(host::Vec2 screen) {
        pointer.delta = screen - pointer.position;
        pointer.position = screen;
        OrbelInput::UpdatePointer(screen, false, false);
    }
    // The cup at the view centre picked up and carried to a screen pixel, as the event system sends it. A
    // drag companion starts dragging with the press, so the press starts its interaction before the cup
    // is taken up.
    void CarryCupTo(host::Vec2 screen) {
        PointAt({80, 45});
        cup->OnPointerDown(pointer);
        if (drag) drag->draggingEnabled(true);
        Frames(1, 1 / 60.f);
        PointAt({80 + (screen.x - 80) / 2, 45 + (screen.y - 45) / 2});
        Frames(1, 1 / 60.f);
        PointAt(screen);
        Frames(1, 1 / 60.f);
    }
    void Release() {
        cup->OnPointerUp(pointer);
        OrbelInput::SetNoPointer();
    }
};

TEST_F(EdgeScroll, AnObjectCarriedIntoAnEdgeBandScrollsTheViewTowardsThePointer) {
    struct Case {
        bool panning;
        host::Vec2 screen;
        float dx, dy;  // camera move per frame of 1/60 s
    } cases[] = {
        {false, {95, 45}, 0, 0},                 // near the middle: no scrolling
        {false, {150, 45}, 3 / 60.f, 0},         // the right fifth: at the camera's speed
        {false, {10, 84}, -0.04368f, 0.02434f},  // a corner: straight towards the pointer (-7.78, 4.33)
        {true, {10, 45}, -3 / 60.f, 0},          // with a drag companion: at its drag speed, settled
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        MakeKitchen(c.panning, "Kitchen" + std::to_string(&c - cases));
        camera->follow = true;
        CarryCupTo(c.screen);
        ASSERT_TRUE(Dragable::inDrag());
        Frames(30, 1 / 60.f);  // past the drag companion's speed-up
        const host::Vec3 before = camera->position();
        Frames(1, 1 / 60.f);
        EXPECT_NEAR(camera->position().x - before.x, c.dx, 2e-3f);
        EXPECT_NEAR(camera->position().y - before.y, c.dy, 2e-3f);
        Release();
        Frames(1, 1 / 60.f);
        const host::Vec3 stopped = camera->position();
        Frames(5, 1 / 60.f);
        EXPECT_EQ(camera->position(), stopped);  // the drag's end stops the scrolling where it is
        room->GetObject()->Destroy();
        Frames(1, 1 / 60.f);
    }
}

TEST_F(EdgeScroll, TheCameraIsNotScrolledWhileItFollowsAnEntityWithoutDragging) {
    MakeKitchen(false);
    auto walkerRecord = Record("Walker");
    host::Object* walker = world.CreateObject("Walker", room->GetObject());
    Entity* followed = walker->AddComponent<Entity>();
    Frames(1, 1 / 60.f);
    camera->SetFollowTarget(followed);
    CarryCupTo({150, 45});
    Frames(20, 1 / 60.f);
    EXPECT_NEAR(camera->position().x, 0, 1e-4f);
}

TEST_F(EdgeScroll, AnObjectDragStartsNoCameraDragWhenNoneWasUnderWay) {
    MakeKitchen(true);
    SystemCameraDrag* companion = std::exchange(drag, nullptr);  // off during the carry, as in a focus move
    CarryCupTo({100, 45});
    drag = companion;
    drag->draggingEnabled(true);
    for (int i = 0; i < 30; ++i) {
        PointAt({100.f + static_cast<float>(i % 2), 45});
        Frames(1, 1 / 60.f);
        ASSERT_FALSE(drag->inSceneDragDetection) << i;
    }
    EXPECT_FALSE(drag->inSceneDrag());
    EXPECT_FALSE(camera->inSceneDrag());
}

TEST_F(EdgeScroll, TheTimeOfAnInteractionRunsOnWhileAnObjectIsDraggedAndItsEndResetsIt) {
    MakeKitchen(true);
    CarryCupTo({100, 45});
    Frames(30, 1 / 60.f);
    // The press is never taken for a rest on the scene: the speed settles from twice the drag speed.
    EXPECT_GT(drag->dragTime, 0.4f);
    EXPECT_FLOAT_EQ(drag->AdjustedDragSpeed(), drag->DragSpeed);
    Release();
    Frames(1, 1 / 60.f);
    EXPECT_LT(drag->dragTime, 0.05f);
    EXPECT_EQ(camera->target, camera->position());
}

TEST_F(EdgeScroll, TheReleaseOfALongObjectDragEndsItsGestureAlsoWhereTheCameraPans) {
    MakeKitchen(true);
    auto* cupDrag = cup->GetObject()->GetComponent<Dragable>();
    cupDrag->resetStartPositiononDrop = true;
    CarryCupTo({100, 45});
    Frames(30, 1 / 60.f);  // longer than the camera drag's duration threshold
    EXPECT_FALSE(camera->inSceneDrag());  // the press drags the cup, not the camera
    Release();
    EXPECT_FALSE(Dragable::inDrag());
    EXPECT_NEAR(cup->position().x, 0, 1e-4f);  // back at its start, as the end of its gesture puts it
}

}  // namespace
}  // namespace worldtest
