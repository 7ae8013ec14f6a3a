/*
 * Draws small scenes through a camera with the software renderer and compares chosen pixels with
 * values worked out by hand. The fixture's target shows one world unit per pixel with the origin
 * at the lower left corner of pixel (10, 10), so a world position plus 10 gives the pixel. Tests
 * often change a component and render again, which also shows that nothing stale is kept from the
 * picture before. Later tests cover camera conversions, effects applied by name, PNG files and
 * sprite loading. Sorting layers and the data root are set through static calls, not per world.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/Layers.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "support/TempDir.h"
#include "host/World.h"
#include "host/render/Camera.h"
#include "host/render/LineRenderer.h"
#include "host/render/Material.h"
#include "host/render/RenderPipeline.h"
#include "host/render/RenderTexture.h"
#include "host/render/ShapeRenderer.h"
#include "host/render/SoftwareRenderer.h"
#include "host/render/SortingLayers.h"
#include "host/render/SpriteRenderer.h"

namespace {

using host::Color;
using host::Rgba8;

// Makes a one-coloured sprite with its pivot in the middle. Its size in world units is w / ppu by
// h / ppu, so at the default of 1 a texel fills one pixel of the fixture's picture.
std::shared_ptr<host::Sprite> SolidSprite(Color c, int w, int h, float ppu = 1) {
    auto tex = std::make_shared<host::RenderTexture>(w, h);
    tex->Clear(c);
    return host::Sprite::Create(tex, {}, {0.5f, 0.5f}, ppu);
}

// Compares red, green and blue but not alpha. The tolerance absorbs rounding from blending; the
// position is printed because callers check many pixels.
void ExpectPixel(const host::RenderTexture& t, int x, int y, Color want, int tolerance = 2) {
    Rgba8 got = t.At(x, y), exp = host::ToRgba8(want);
    EXPECT_NEAR(exp.r, got.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(exp.g, got.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(exp.b, got.b, tolerance) << "at " << x << "," << y;
}

// A 20x20 picture seen by a camera at the origin, one pixel per world unit, white background.
struct RenderFixture : ::testing::Test {
    host::World world;
    host::Camera* camera = nullptr;
    std::shared_ptr<host::RenderTexture> target = std::make_shared<host::RenderTexture>(20, 20);
    void SetUp() override {
        auto* o = world.CreateObject("Camera");
        o->SetPosition({0, 0, -10});
        camera = o->AddComponent<host::Camera>();
        // Half the height of the view: 20 units over 20 pixels.
        camera->orthographicSize = 10;
        camera->backgroundColor = Color::White();
        camera->targetTexture = target;
    }
    host::SpriteRenderer* AddSprite(std::shared_ptr<host::Sprite> s, host::Vec3 pos, int order = 0) {
        auto* o = world.CreateObject("Sprite");
        o->SetPosition(pos);
        auto* r = o->AddComponent<host::SpriteRenderer>();
        r->SetSprite(std::move(s));
        r->sortingOrder = order;
        return r;
    }
};

TEST_F(RenderFixture, SpriteQuadCoversItsPixels) {
    AddSprite(SolidSprite({1, 0, 0, 1}, 4, 4), {0, 0, 0});
    camera->Render();
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            // Four units centred on the origin span -2 to 2, which is pixels 8 to 11.
            bool inside = x >= 8 && x < 12 && y >= 8 && y < 12;
            ExpectPixel(*target, x, y, inside ? Color{1, 0, 0, 1} : Color::White());
        }
}

TEST_F(RenderFixture, DrawOrderIsLayerThenOrderThenDepth) {
    // Later names are drawn on top. The order outlives this test's worlds, so it is set back at
    // the end.
    host::SortingLayers::SetOrder({"Back", "Default", "Front"});
    // In each case A is red and B is blue at the same spot, so the colour in the middle tells
    // which was drawn last.
    struct Case { const char* layerA; int orderA; float zA; const char* layerB; int orderB; float zB; bool aOnTop; };
    const Case cases[] = {
        {"Default", 1, 0, "Default", 0, 0, true},
        {"Default", 0, 0, "Default", 1, 0, false},
        {"Front", 0, 0, "Default", 5, 0, true},
        {"Back", 9, 0, "Default", 0, 0, false},
        {"Default", 0, 1, "Default", 0, 5, true},   // B farther: drawn first
        {"Default", 0, 5, "Default", 0, 1, false},
    };
    for (const auto& c : cases) {
        // A new world for each case keeps the sprites of earlier cases from covering the pixel
        // under test.
        host::World w;
        auto* camObj = w.CreateObject("Camera");
        camObj->SetPosition({0, 0, -10});
        auto* cam = camObj->AddComponent<host::Camera>();
        cam->orthographicSize = 10;
        auto tex = std::make_shared<host::RenderTexture>(20, 20);
        cam->targetTexture = tex;
        auto* a = w.CreateObject("A")->AddComponent<host::SpriteRenderer>();
        a->SetSprite(SolidSprite({1, 0, 0, 1}, 4, 4));
        // The camera looks from z = -10, so a larger z is farther away. Depth decides only between
        // equal layers and orders: "Back" with order 9 still lies under "Default" with order 0.
        a->sortingLayerName = c.layerA; a->sortingOrder = c.orderA; a->GetObject()->SetPosition({0, 0, c.zA});
        auto* b = w.CreateObject("B")->AddComponent<host::SpriteRenderer>();
        b->SetSprite(SolidSprite({0, 0, 1, 1}, 4, 4));
        b->sortingLayerName = c.layerB; b->sortingOrder = c.orderB; b->GetObject()->SetPosition({0, 0, c.zB});
        cam->Render();
        ExpectPixel(*tex, 10, 10, c.aOnTop ? Color{1, 0, 0, 1} : Color{0, 0, 1, 1});
    }
    host::SortingLayers::SetOrder({"Default"});
}

TEST_F(RenderFixture, TintAlphaBlendsOverBackground) {
    auto* r = AddSprite(SolidSprite(Color::White(), 4, 4), {0, 0, 0});
    r->color = {1, 0, 0, 0.5f};
    camera->Render();
    // Half red over white: red stays 1, green and blue become 0.5 * 0 + 0.5 * 1 = 0.5.
    ExpectPixel(*target, 10, 10, {1, 0.5f, 0.5f, 1});
}

TEST_F(RenderFixture, FlipMirrorsTexels) {
    auto tex = std::make_shared<host::RenderTexture>(2, 2);
    tex->SetPixel(0, 0, Color{1, 0, 0, 1});
    tex->SetPixel(1, 0, Color{0, 1, 0, 1});
    tex->SetPixel(0, 1, Color{0, 0, 1, 1});
    tex->SetPixel(1, 1, Color{0, 0, 0, 1});
    // Two texels at 0.5 pixels per unit are 4 units wide, so a texel fills 2x2 pixels and pixel
    // (8, 8) shows the one at the lower left.
    auto* r = AddSprite(host::Sprite::Create(tex, {}, {0.5f, 0.5f}, 0.5f), {0, 0, 0});  // 4x4 pixels
    // A flip brings the texel from the opposite side to the lower left: flipX alone shows texel
    // (1, 0), green, and both flips show (1, 1), black.
    struct Case { bool fx, fy; Color lowerLeft; };
    const Case cases[] = {{false, false, {1, 0, 0, 1}}, {true, false, {0, 1, 0, 1}},
                          {false, true, {0, 0, 1, 1}}, {true, true, {0, 0, 0, 1}}};
    // The same renderer is reused, so a flip must take effect on a sprite that has been drawn
    // before.
    for (const auto& c : cases) {
        r->flipX = c.fx;
        r->flipY = c.fy;
        camera->Render();
        ExpectPixel(*target, 8, 8, c.lowerLeft);
    }
}

TEST_F(RenderFixture, PivotAndScalePlaceTheSprite) {
    auto s = SolidSprite({0, 1, 0, 1}, 2, 2);
    // With the pivot at the lower left corner the sprite grows up and to the right from its
    // position. Two units scaled by 2 cover pixels 10 to 13, and 9 and 14 stay white.
    s->pivot = {0, 0};
    auto* r = AddSprite(s, {0, 0, 0});
    r->GetObject()->SetLocalScale({2, 2, 1});
    camera->Render();
    ExpectPixel(*target, 10, 10, {0, 1, 0, 1});
    ExpectPixel(*target, 13, 13, {0, 1, 0, 1});
    ExpectPixel(*target, 14, 10, Color::White());
    ExpectPixel(*target, 9, 10, Color::White());
}

TEST_F(RenderFixture, LineAndShapesFill) {
    auto* line = world.CreateObject("Line")->AddComponent<host::LineRenderer>();
    // A width of 2 is spread evenly about y = 0 and fills rows 9 and 10. The line ends at pixel
    // 15, so column 16 is past it.
    line->positions = {{-5, 0, 0}, {5, 0, 0}};
    line->width = 2;
    line->color = {0, 0, 1, 1};
    auto* shape = world.CreateObject("Box")->AddComponent<host::ShapeRenderer>();
    // The 4x2 box about (0, 6) fills columns 8 to 11 and rows 15 and 16, which makes column 12 the
    // first one outside.
    shape->GetObject()->SetPosition({0, 6, 0});
    shape->size = {4, 2};
    shape->color = {0, 1, 0, 1};
    camera->Render();
    ExpectPixel(*target, 10, 10, {0, 0, 1, 1});
    ExpectPixel(*target, 10, 9, {0, 0, 1, 1});
    ExpectPixel(*target, 10, 12, Color::White());
    ExpectPixel(*target, 16, 10, Color::White());
    ExpectPixel(*target, 9, 16, {0, 1, 0, 1});
    ExpectPixel(*target, 12, 16, Color::White());
}

// Three corners of a square: only a closed line draws the diagonal back to its first point, through the centre.
TEST_F(RenderFixture, ALoopedLineClosesBackToItsFirstPoint) {
    auto* line = world.CreateObject("Line")->AddComponent<host::LineRenderer>();
    line->positions = {{-6, -6, 0}, {6, -6, 0}, {6, 6, 0}};
    line->width = 2;
    line->color = {0, 0, 1, 1};
    // One line object is drawn open and then closed, so switching the loop on must also reach a
    // line that was already drawn.
    for (bool loop : {false, true}) {
        line->loop = loop;
        camera->Render();
        ExpectPixel(*target, 10, 10, loop ? Color{0, 0, 1, 1} : Color::White());
        // The side at y = -6 with width 2 fills rows 3 and 4.
        ExpectPixel(*target, 10, 4, {0, 0, 1, 1});  // the first side, drawn either way
    }
}

// Guards against a shape that keeps the outline from its first drawing: size and kind are changed
// on the live component between renders.
TEST_F(RenderFixture, AShapeDrawnAgainFollowsChangesToItsSizeAndKind) {
    auto* shape = world.CreateObject("Shape")->AddComponent<host::ShapeRenderer>();
    shape->GetObject()->SetPosition({0, 6, 0});
    shape->size = {4, 2};
    shape->color = {0, 1, 0, 1};
    camera->Render();
    // The 4 wide box ends at column 11.
    ExpectPixel(*target, 13, 16, Color::White());
    // Now 8x8 about (0, 6), covering columns 6 to 13 and rows 12 to 19, so both pixels checked
    // next are corners or edges of the box.
    shape->size = {8, 8};
    camera->Render();
    ExpectPixel(*target, 13, 16, {0, 1, 0, 1});
    ExpectPixel(*target, 6, 12, {0, 1, 0, 1});
    shape->shape = host::ShapeRenderer::Shape::Ellipse;
    camera->Render();
    // The middle of this corner pixel is 3.5 units off the centre both ways, a distance of about
    // 4.95. That is beyond the ellipse's radius of 4, so the background shows again.
    ExpectPixel(*target, 6, 12, Color::White());
    ExpectPixel(*target, 10, 16, {0, 1, 0, 1});
}

TEST_F(RenderFixture, CullingMaskHidesLayers) {
    auto* r = AddSprite(SolidSprite({1, 0, 0, 1}, 4, 4), {0, 0, 0});
    r->GetObject()->SetLayer(host::Layers::NameToLayer("UI"));
    // The mask has one bit per layer and a cleared bit hides that layer; the other layers stay
    // visible.
    camera->cullingMask = ~(1u << host::Layers::NameToLayer("UI"));
    camera->Render();
    ExpectPixel(*target, 10, 10, Color::White());
}

// Draws one layer with a named effect in place of its normal look, first as a flat white cutout
// and then as an outline around the sprites.
TEST_F(RenderFixture, ReplacementEffectsDrawOneLayer) {
    const int outline = host::Layers::NameToLayer("Outline");
    // Stays on its default layer and would cover columns 2 to 5, so pixel (4, 10) shows whether
    // the layer filter works.
    auto* hidden = AddSprite(SolidSprite({1, 0, 0, 1}, 4, 4), {-6, 0, 0});
    (void)hidden;
    auto* marked = AddSprite(SolidSprite({0, 0, 1, 1}, 4, 4), {0, 0, 0});
    marked->GetObject()->SetLayer(outline);
    camera->backgroundColor = Color::Black();
    camera->RenderWithReplacement("Outline/PlainWhiteCutout", outline);
    // The sprite is blue, yet it comes out white: the cutout takes the shape from the sprite but
    // not its colour.
    ExpectPixel(*target, 10, 10, Color::White());
    ExpectPixel(*target, 4, 10, Color::Black());  // the other layer is not drawn

    // The outline takes its colour and its width in pixels from the camera, so both are set before
    // the render.
    camera->outlineColor = {1, 0, 0, 1};
    camera->outlineWidth = 2;
    camera->RenderWithReplacement("Outline/SpriteOutline", outline);
    // The sprite covers columns 8 to 11. Its inside is black here, so this effect paints the ring
    // without the sprite itself.
    ExpectPixel(*target, 10, 10, Color::Black());      // inside stays clear
    ExpectPixel(*target, 7, 10, {1, 0, 0, 1});         // one pixel out
    ExpectPixel(*target, 6, 10, {1, 0, 0, 1});         // two pixels out
    ExpectPixel(*target, 5, 10, Color::Black());       // beyond the width
}

TEST(MaterialTest, OutlineBlitPaintsRingAroundMask) {
    host::RenderTexture src(9, 9), mask(9, 9), dst(9, 9);
    src.Clear(Color::Black());
    // The other mask pixels stay clear, so the ring must form around this single one.
    mask.SetPixel(4, 4, Color::White());
    host::Material m("Outline/SpriteOutline");
    m.SetColor("_Color", {0, 1, 0, 1});
    m.SetInt("_Outline", 1);
    // The material gets its own copy of the mask, so later changes to the local texture would not
    // reach it.
    m.SetTexture("_OutlineTex", std::make_shared<host::RenderTexture>(mask));
    EXPECT_TRUE(host::Blit(src, dst, &m));
    ExpectPixel(dst, 4, 4, Color::Black());
    // A diagonal neighbour counts as one pixel away, so a width of 1 gives the full 3x3 ring,
    // while (6, 4) at distance 2 stays black.
    ExpectPixel(dst, 3, 3, {0, 1, 0, 1});
    ExpectPixel(dst, 5, 4, {0, 1, 0, 1});
    ExpectPixel(dst, 6, 4, Color::Black());
    // An unknown effect name can be given to a material without failing there; it is the blit that
    // reports it by returning false.
    host::Material bad("Outline/Nope");
    EXPECT_FALSE(host::Blit(src, dst, &bad));
}

TEST_F(RenderFixture, PostRenderHookSeesThePicture) {
    AddSprite(SolidSprite({1, 0, 0, 1}, 4, 4), {0, 0, 0});
    int calls = 0;
    // The hook runs once per render, after the sprites are in the texture it is handed. It holds
    // references to locals of this test, so the camera must not render after the test body ends.
    camera->postRender.Add(host::NewEventKey(), [&](host::Camera& c, host::RenderTexture& t) {
        ++calls;
        EXPECT_EQ(&c, camera);
        EXPECT_EQ(255, t.At(10, 10).r);
    });
    camera->Render();
    EXPECT_EQ(1, calls);
}

TEST(CameraTest, ConversionsRoundTrip) {
    host::World world;
    auto* o = world.CreateObject("Camera");
    o->SetPosition({3, -2, -10});
    auto* cam = o->AddComponent<host::Camera>();
    cam->orthographicSize = 4;
    cam->targetTexture = std::make_shared<host::RenderTexture>(200, 100);  // aspect 2: 16 x 8 units
    const host::Vec3 points[] = {{3, -2, 0}, {-5, -6, 5}, {11, 2, 1}, {0.25f, 1.5f, -3}};
    for (auto p : points) {
        // The screen point keeps the distance from the camera in z. Without it the way back could
        // not restore the different depths of these points.
        host::Vec3 s = cam->WorldToScreenPoint(p);
        host::Vec3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(p.x, back.x, 1e-4f);
        EXPECT_NEAR(p.y, back.y, 1e-4f);
        EXPECT_NEAR(p.z, back.z, 1e-4f);
        host::Vec3 v = cam->WorldToViewportPoint(p);
        host::Vec3 vb = cam->ViewportToWorldPoint(v);
        EXPECT_NEAR(p.x, vb.x, 1e-4f);
    }
    // The camera at (3, -2) sees 8 units to each side and 4 up and down, so (-5, -6) is the lower
    // left corner of the view, screen point (0, 0).
    host::Vec3 corner = cam->WorldToScreenPoint({-5, -6, 0});
    EXPECT_NEAR(0, corner.x, 1e-3f);
    EXPECT_NEAR(0, corner.y, 1e-3f);
    // Distance along the view direction: 0 - (-10) = 10.
    EXPECT_NEAR(10, corner.z, 1e-4f);
    // Viewport coordinates run from 0 to 1, so (1, 1) is the full size of the 200x100 target.
    host::Vec3 top = cam->ViewportToScreenPoint({1, 1, 0});
    EXPECT_NEAR(200, top.x, 1e-3f);
    EXPECT_NEAR(100, top.y, 1e-3f);
}

TEST(CameraTest, MainCameraCopyAndDisable) {
    host::World world;
    auto* a = world.CreateObject("A")->AddComponent<host::Camera>();
    auto* b = world.CreateObject("B")->AddComponent<host::Camera>();
    // Cameras without the tag are not picked as a fallback.
    EXPECT_EQ(nullptr, host::Camera::Main());
    b->GetObject()->SetTag("MainCamera");
    EXPECT_EQ(b, host::Camera::Main());
    // The tag alone is not enough: a disabled camera no longer counts as the main one.
    b->SetEnabled(false);
    EXPECT_EQ(nullptr, host::Camera::Main());
    b->orthographicSize = 7;
    b->cullingMask = 4;
    b->GetObject()->SetPosition({1, 2, -10});
    // Copies the view settings and also moves the object of the receiving camera to the position
    // of the source.
    a->CopyFrom(*b);
    EXPECT_EQ(7, a->orthographicSize);
    EXPECT_EQ(4u, a->cullingMask);
    EXPECT_EQ(host::Vec3(1, 2, -10), a->GetObject()->Position());
}

// Two different colours in opposite corners would expose a picture that is flipped or mirrored on
// the way through the file.
TEST(RenderTextureTest, PngRoundTripKeepsRowsBottomUp) {
    host::RenderTexture t(3, 2);
    t.SetPixel(0, 0, Color{1, 0, 0, 1});
    // Half transparent on purpose: the exact comparison below includes alpha, as well as the
    // pixels that were left clear.
    t.SetPixel(2, 1, Color{0, 0, 1, 0.5f});
    auto file = std::filesystem::temp_directory_path() / "render_texture_roundtrip.png";
    ASSERT_TRUE(t.SavePng(file));
    // The texture starts without a size and must take it from the file.
    host::RenderTexture back;
    ASSERT_TRUE(back.LoadPng(file));
    std::filesystem::remove(file);
    EXPECT_EQ(t.Pixels(), back.Pixels());
    host::LogCapture capture;
    // A file that cannot be read returns false and logs an error that names the path.
    EXPECT_FALSE(back.LoadPng("/nonexistent/file.png"));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "/nonexistent/file.png"));
}

}  // namespace

namespace {

TEST(SpriteLoadTest, MissingOrUnsafePathsAreLoggedAndDrawNothing) {
    host::Resources::SetDataRoot(testsupport::DataDir());
    host::LogCapture log;
    host::World world;
    auto* r = world.CreateObject("S")->AddComponent<host::SpriteRenderer>();
    // A bad path does not throw: the renderer is left without a sprite and the path appears in the
    // error log.
    r->SetSpritePath("Sprites/DoesNotExist");
    EXPECT_FALSE(r->GetSprite());
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Sprites/DoesNotExist"));
    // A path that climbs up with ".." gives no sprite.
    EXPECT_FALSE(host::Sprite::Load("../Scenes/RenderDemo"));
    auto tree = host::Sprite::Load("Sprites/Tree");
    ASSERT_TRUE(tree);
    // Compares pointers, so the second load must return the same sprite object and not an equal
    // copy.
    EXPECT_EQ(tree, host::Sprite::Load("Sprites/Tree"));  // cached
    EXPECT_EQ(host::Vec2(1.28f, 1.28f), tree->WorldSize());
    host::RenderTexture t(8, 8);
    host::SoftwareRenderer device(t);
    host::Camera* none = nullptr;
    // Draw is called directly, without a camera. The texture was never cleared, so an untouched
    // pixel still has its default value.
    host::RenderContext ctx{device, none};
    r->Draw(ctx);  // no sprite: nothing, no crash
    EXPECT_EQ(host::Rgba8{}, t.At(4, 4));
}

// An unknown effect name must not crash the render; it is reported through an error that contains
// the name.
TEST(RenderEffectTest, UnknownEffectIsLogged) {
    host::World world;
    auto* cam = world.CreateObject("C")->AddComponent<host::Camera>();
    cam->targetTexture = std::make_shared<host::RenderTexture>(4, 4);
    host::LogCapture log;
    cam->RenderWithReplacement("Outline/Glow", 11);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Outline/Glow"));
}

}  // namespace
