/*
 * Runs the screen helpers against a started game, since they look up the camera through the
 * current room and not through an argument. The fixture sizes the screen, starts the content and
 * only then hangs a camera on the room. Each test calls a static helper and compares the answer
 * with numbers worked out from the camera's half height of 5 and the screen's proportions. Screen
 * size and pointer state are static and outlive a test, so they are reset on the way in and again
 * on the way out.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/content/ContentFixture.h"
#include "core/input/OrbelInput.h"
#include "core/input/ScreenUtil.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/input/Raycaster.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/render/Screen.h"
#include "support/TempDir.h"

namespace {

using host::Vec3;
using OrbelSystem::ScreenUtil;

// Adds no hit to the list. It is here only to be the module that a hand-made raycast result names.
struct NoCaster : host::Raycaster {
    void Raycast(const host::PointerEventData&, std::vector<host::RaycastResult>&) override {}
};

// A running game whose current room has a camera: the helpers find it through the facade.
struct ScreenUtilFixture : contenttest::ContentFixture {
    // Both pointers are borrowed from the world. Some tests destroy the object behind one of them,
    // after which that pointer must not be used again.
    contenttest::TestContent* content = nullptr;
    host::Camera* camera = nullptr;
    void SetUp() override {
        ContentFixture::SetUp();
        host::Screen::SetSize(800, 600);
        content = MakeContent("Garden");
        // A failed start leaves SetUp here with the camera still null. GoogleTest then skips the
        // test body but still calls TearDown.
        ASSERT_TRUE(RunUntilStarted(content));
        camera = AddCamera("Garden");
        OrbelSystem::OrbelInput::ResetPointerState();
    }
    void TearDown() override {
        host::Screen::Reset();
        OrbelSystem::OrbelInput::ResetPointerState();
        ContentFixture::TearDown();
    }
    host::Camera* AddCamera(const std::string& room) {
        auto* o = world->CreateObject("RoomCamera");
        // The room has to be registered by now, as at() throws for an unknown name. Being a child
        // of the room is what makes this the camera of that room and no other.
        o->SetParent(contenttest::TestRoom::ByName().at(room)->GetObject());
        o->SetPosition({0, 0, -10});
        auto* cam = o->AddComponent<host::Camera>();
        cam->orthographicSize = 5;  // view 13.33 x 10 world units
        return cam;
    }
    // Enters another room and gives it a camera of its own, because the first one belongs to
    // Garden. The eight frames let the switch finish before the new room is looked up by name. A
    // failed assertion here leaves only this helper, and the calling test goes on.
    void EnterCloseUp() {
        content->SwitchScene("Shelf", false, false);
        Frames(8);
        contenttest::TestRoom::ByName().at("Shelf")->closeUpOf = "Kitchen";
        ASSERT_TRUE(content->InCloseup());
        AddCamera("Shelf");
    }
};

// Compares x and y to a thousandth and leaves z out, so a difference in depth goes unnoticed.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

// The square screen gives a half width of 5 * 600 / 600 = 5, which a float holds exactly. At 800 x
// 600 it would be 6.666..., and a test right on the edge would hang on rounding.
TEST_F(ScreenUtilFixture, IsOnScreenIsStrictlyInside) {
    host::Screen::SetSize(600, 600);  // a square view: the left edge is exactly x = -5
    const float halfWidth = 5.0f;
    EXPECT_TRUE(ScreenUtil::IsOnScreen({0, 0, 0}));
    EXPECT_FALSE(ScreenUtil::IsOnScreen({-halfWidth, 0, 0}));  // on the left edge
    EXPECT_FALSE(ScreenUtil::IsOnScreen({0, 5, 0}));           // on the top edge
    EXPECT_TRUE(ScreenUtil::IsOnScreen({halfWidth - 0.01f, 4.99f, 0}));
    // Even the world's centre, on screen a moment ago, counts as off screen once no camera can be
    // found.
    camera->GetObject()->Destroy();  // a room without a camera
    EXPECT_FALSE(ScreenUtil::IsOnScreen({0, 0, 0}));
}

// Each axis is clamped by itself: at a half width of 5 * 800 / 600 = 6.67, (-100, 2) becomes
// (-6.67, 2) and its y is kept.
TEST_F(ScreenUtilFixture, ClampToScreen) {
    const float halfWidth = 5.0f * 800 / 600;
    ExpectNear(ScreenUtil::ClampToScreen({-100, 2, 0}), {-halfWidth, 2, 0});
    ExpectNear(ScreenUtil::ClampToScreen({1, 1, 0}), {1, 1, 0});
    ExpectNear(ScreenUtil::ClampToScreen({100, -100, 0}), {halfWidth, -5, 0});
    EnterCloseUp();
    ExpectNear(ScreenUtil::ClampToScreen({-100, 2, 0}), {0, 5, 0});  // the top centre, whatever the position
}

// Walks through the sources of the position in turn: the screen position when nothing was hit, the
// hit's own world position, the screen position again for a UI hit, the input module's pointer for
// a null event, and zero without a camera.
TEST_F(ScreenUtilFixture, WorldPositionFromPointerEvent) {
    NoCaster module;
    host::PointerEventData pointer;
    pointer.position = {400, 300};  // the screen centre
    ExpectNear(ScreenUtil::WorldPositionFromPointerEvent(&pointer), {0, 0, 0});

    auto* sceneObject = world->CreateObject("Thing");
    pointer.pointerCurrentRaycast.object = sceneObject;
    pointer.pointerCurrentRaycast.SetModule(&module);
    // (3, 4) lies away from the (0, 0) that the screen centre gives, so the result shows which
    // source was used.
    pointer.pointerCurrentRaycast.worldPosition = {3, 4, 0};
    ExpectNear(ScreenUtil::WorldPositionFromPointerEvent(&pointer), {3, 4, 0});

    sceneObject->SetLayer(host::Layers::NameToLayer("UI"));  // UI hits fall back to the screen position
    ExpectNear(ScreenUtil::WorldPositionFromPointerEvent(&pointer), {0, 0, 0});

    OrbelSystem::OrbelInput::UpdatePointer({800, 600}, false, false);
    ExpectNear(ScreenUtil::WorldPositionFromPointerEvent(nullptr), {5.0f * 800 / 600, 5, 0});

    pointer.pointerCurrentRaycast = {};
    content->GetObject()->Destroy();  // no game: no camera
    Frames(1);
    EXPECT_EQ(ScreenUtil::WorldPositionFromPointerEvent(&pointer), (Vec3{}));
}

// The diagonal of 800 x 600 is 1000 pixels, which at 100 dpi makes 10 inches. A dpi of 0 gives 0
// and exactly one error instead of a division by zero.
TEST_F(ScreenUtilFixture, ScreenInchSizeLogsAndMeasuresTheDiagonal) {
    host::LogCapture capture;
    host::Screen::SetDpi(100);
    EXPECT_FLOAT_EQ(ScreenUtil::ScreenInchSize(), 10.0f);
    EXPECT_TRUE(capture.Contains("Screen Size: 800x600px @ 100"));
    host::Screen::SetDpi(0);
    EXPECT_EQ(ScreenUtil::ScreenInchSize(), 0.0f);
    EXPECT_EQ(capture.Count(host::LogLevel::Error), 1u);
}

TEST_F(ScreenUtilFixture, ScreenSizedTextureSavesAsPng) {
    auto texture = ScreenUtil::ScreenSizedRenderTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 800);
    EXPECT_EQ(texture->Height(), 600);
    texture->Clear(host::Color{1, 0, 0, 1});
    testsupport::TempDir dir;
    auto file = dir.Path() / "shot.png";
    ASSERT_TRUE(ScreenUtil::SaveRenderTextureToFile(*texture, file));
    host::RenderTexture back;
    ASSERT_TRUE(back.LoadPng(file));
    EXPECT_EQ(back.At(10, 10), (host::Rgba8{255, 0, 0, 255}));
    host::LogCapture capture;
    // The folder "missing" does not exist, so saving has to report failure through its return
    // value.
    EXPECT_FALSE(ScreenUtil::SaveRenderTextureToFile(*texture, dir.Path() / "missing" / "shot.png"));
}

}  // namespace
