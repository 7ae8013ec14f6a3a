/*
 * Works through how anchors, pivot, size and position turn into a rectangle in screen pixels, for
 * overlay canvases and for canvases seen through a camera. The fixture sets an 800x600 screen with
 * one canvas, and Child hangs a rectangle with given values under a parent. Tests then change the
 * screen, the canvas or the object and read ScreenRect again, so results must follow such changes
 * without an explicit update call. The last test covers how canvas groups combine along the
 * parents.
 */
#include <gtest/gtest.h>

#include "host/World.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/RectTransform.h"

namespace {

using host::Rect;
using host::Vec2;

struct RectTransformTest : ::testing::Test {
    host::World world;
    host::Object* canvasObject = nullptr;
    host::Canvas* canvas = nullptr;
    void SetUp() override {
        host::Screen::SetSize(800, 600);
        canvasObject = world.CreateObject("Canvas");
        canvasObject->AddComponent<host::RectTransform>();
        canvas = canvasObject->AddComponent<host::Canvas>();
    }
    // The screen settings are static and would otherwise leak into the next test.
    void TearDown() override { host::Screen::Reset(); }
    // Sets anchors, pivot and size before the position, so the anchored position is applied to a
    // rectangle that is already fully described.
    host::RectTransform* Child(host::Object* parent, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 sizeDelta, Vec2 pos) {
        auto* o = world.CreateObject("child", parent);
        auto* rt = o->AddComponent<host::RectTransform>();
        rt->anchorMin = aMin;
        rt->anchorMax = aMax;
        rt->pivot = pivot;
        rt->sizeDelta = sizeDelta;
        rt->SetAnchoredPosition(pos);
        return rt;
    }
};

void ExpectRect(Rect want, Rect got) {
    EXPECT_NEAR(want.x, got.x, 1e-3f);
    EXPECT_NEAR(want.y, got.y, 1e-3f);
    EXPECT_NEAR(want.width, got.width, 1e-3f);
    EXPECT_NEAR(want.height, got.height, 1e-3f);
}

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveScreenRect) {
    // The anchors pick a part of the parent, the size is added to that part, and the position
    // moves the pivot. Third case: the pivot lands at (800 - 10, 600 - 20) = (790, 580), and being
    // the upper right corner it puts the lower left at (690, 530). Fourth case: the anchors span
    // 800x600, and a size of -20 leaves 780x580.
    struct Case { Vec2 aMin, aMax, pivot, size, pos; Rect want; };
    const Case cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {350, 275, 100, 50}},
        {{0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}},
        {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}, {690, 530, 100, 50}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10, 780, 580}},   // stretched, inset 10
        {{0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {0, 560, 800, 40}},           // top bar
    };
    for (const auto& c : cases) {
        auto* rt = Child(canvasObject, c.aMin, c.aMax, c.pivot, c.size, c.pos);
        ExpectRect(c.want, rt->ScreenRect());
    }
}

TEST_F(RectTransformTest, NestedRectsAndScaleFactor) {
    canvas->scaleFactor = 2;  // canvas is 400x300 units
    auto* panel = Child(canvasObject, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {50, 50});
    // Anchored from the middle to the right edge of the panel with no extra size, so it is the
    // panel's right half: units 100 to 200, which is 200 pixels wide at scale 2.
    auto* inner = Child(panel->GetObject(), {0.5f, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0});
    ExpectRect({100, 100, 400, 200}, panel->ScreenRect());
    ExpectRect({300, 100, 200, 200}, inner->ScreenRect());
    // The left edge is at pixel 300, so points one pixel to either side of it give different
    // answers.
    EXPECT_TRUE(inner->ContainsScreenPoint({301, 101}));
    EXPECT_FALSE(inner->ContainsScreenPoint({299, 101}));
    // Size is in canvas units and not in pixels: 100 units appear as 200 pixels.
    EXPECT_FLOAT_EQ(100, inner->Size().x);
}

// The child is not touched between the checks; its rectangle must be worked out from the current
// screen size.
TEST_F(RectTransformTest, ScreenResizeMovesAnchoredChildren) {
    auto* corner = Child(canvasObject, {1, 1}, {1, 1}, {1, 1}, {10, 10}, {0, 0});
    ExpectRect({790, 590, 10, 10}, corner->ScreenRect());
    host::Screen::SetSize(1000, 500);
    ExpectRect({990, 490, 10, 10}, corner->ScreenRect());
}

TEST_F(RectTransformTest, AReferenceSizeScalesTheCanvasSoWhatFitsItFitsAnyWindow) {
    // The canvas is scaled by the smaller of the width and height ratios. At 800x500 these are
    // 0.78 and 0.65, so 500 / 768 is used and the whole layout still fits.
    host::Screen::SetReferenceSize(1024, 768);
    // A button laid out for the reference at its top right corner, 12 pixels in.
    auto* corner = Child(canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {140, 56}, {430, 330});
    struct Case { int width, height; Rect want; };
    // Measured from the screen centre the button's lower left corner is at 430 - 70 = 360 and 330
    // - 28 = 302. Those offsets are scaled and added to the centre: at 1024x768 that gives 512 +
    // 360 = 872 and 384 + 302 = 686.
    const Case cases[] = {
        {1024, 768, {872, 686, 140, 56}},
        {800, 500, {400 + 360 * 500 / 768.f, 250 + 302 * 500 / 768.f, 140 * 500 / 768.f, 56 * 500 / 768.f}},
        {2048, 1536, {1744, 1372, 280, 112}},
    };
    for (const auto& c : cases) {
        host::Screen::SetSize(c.width, c.height);
        ExpectRect(c.want, corner->ScreenRect());
    }
}

TEST_F(RectTransformTest, DirectMoveOfObjectIsAdopted) {
    auto* rt = Child(canvasObject, {0, 0}, {0, 0}, {0.5f, 0.5f}, {10, 10}, {100, 100});
    EXPECT_FLOAT_EQ(100, rt->GetObject()->Position().x);  // overlay: world units are pixels
    // Moves the object behind the rectangle's back. The new place must be taken over as the
    // anchored position and not be overwritten by the old one.
    rt->GetObject()->SetPosition({300, 200, 0});
    EXPECT_NEAR(300, rt->AnchoredPosition().x, 1e-3f);
    ExpectRect({295, 195, 10, 10}, rt->ScreenRect());
}

TEST_F(RectTransformTest, ScaledObjectShrinksRectAroundPivot) {
    auto* rt = Child(canvasObject, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {100, 100});
    rt->GetObject()->SetLocalScale({0.5f, 0.5f, 1});
    // Half of 100 is 50, centred on the pivot at (100, 100), so the corner moves in to 75.
    ExpectRect({75, 75, 50, 50}, rt->ScreenRect());
}

TEST_F(RectTransformTest, CameraCanvasMapsThroughCamera) {
    auto* camObject = world.CreateObject("Camera");
    camObject->SetPosition({10, 0, -10});
    auto* cam = camObject->AddComponent<host::Camera>();
    cam->orthographicSize = 3;  // 600 px tall: 100 px per unit
    canvas->renderMode = host::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    auto* rt = Child(canvasObject, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 300});
    // The same rectangle an overlay canvas would give: the camera's position must not show in
    // screen pixels.
    ExpectRect({200, 300, 100, 100}, rt->ScreenRect());
    // In the world the object does follow the camera. Pixel 200 is 200 left of the screen centre,
    // which is 2 units, so x = 10 - 2 = 8.
    EXPECT_NEAR(10 + (200 - 400) / 100.0f, rt->GetObject()->Position().x, 1e-4f);
    EXPECT_TRUE(rt->ContainsScreenPoint({250, 350}));
    EXPECT_FALSE(rt->ContainsScreenPoint({150, 350}));
}

// The canvas hangs under a parent 200 units up. That offset must not move the button on the
// screen, with or without a camera.
TEST_F(RectTransformTest, ACanvasInsideARoomAwayFromTheOriginStillCoversTheScreen) {
    auto* camObject = world.CreateObject("Camera");
    camObject->SetPosition({0, 200, -10});
    auto* cam = camObject->AddComponent<host::Camera>();
    cam->orthographicSize = 3;
    // Runs both kinds of canvas through the same checks; the trace names the kind when one of them
    // fails.
    for (bool throughCamera : {false, true}) {
        SCOPED_TRACE(throughCamera ? "camera canvas" : "overlay canvas");
        host::Object* room = world.CreateObject("Room");
        room->SetPosition({0, 200, 0});
        host::Object* ui = world.CreateObject("InGameUI", room);
        ui->AddComponent<host::RectTransform>();
        auto* roomCanvas = ui->AddComponent<host::Canvas>();
        if (throughCamera) {
            roomCanvas->renderMode = host::Canvas::RenderMode::ScreenSpaceCamera;
            roomCanvas->worldCamera = cam;
        }
        auto* button = Child(ui, {0, 0}, {0, 0}, {0, 0}, {100, 60}, {160, 8});
        ExpectRect({160, 8, 100, 60}, button->ScreenRect());
        EXPECT_TRUE(button->ContainsScreenPoint({200, 30}));
    }
}

TEST(CanvasGroupTest, CombinesAlongAncestors) {
    host::World world;
    auto* root = world.CreateObject("root");
    auto* mid = world.CreateObject("mid", root);
    auto* leaf = world.CreateObject("leaf", mid);
    auto* g1 = root->AddComponent<host::CanvasGroup>();
    auto* g2 = mid->AddComponent<host::CanvasGroup>();
    g1->alpha = 0.5f;
    g2->alpha = 0.5f;
    g1->interactable = false;
    // The leaf has no group of its own and takes the product of its parents: 0.5 * 0.5.
    EXPECT_FLOAT_EQ(0.25f, host::CanvasGroup::AlphaOf(*leaf));
    // One parent that is not interactable is enough to switch off what is below it, although the
    // nearer group allows it.
    EXPECT_FALSE(host::CanvasGroup::InteractableOf(*leaf));
    EXPECT_TRUE(host::CanvasGroup::BlocksRaycastsOf(*leaf));
    // Cuts the chain above this group. Its own alpha of 0.5 still counts, but the root's alpha and
    // its interactable flag no longer reach the leaf.
    g2->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(0.5f, host::CanvasGroup::AlphaOf(*leaf));
    EXPECT_TRUE(host::CanvasGroup::InteractableOf(*leaf));
}

}  // namespace
