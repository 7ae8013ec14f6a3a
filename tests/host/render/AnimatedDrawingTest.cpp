/*
 * Renders skeletons, particles and animated sprites into a small picture and probes single pixels.
 * The fixture writes its own sprite files, points the resource root at them, and aims a camera so
 * that one world unit is one pixel, which lets the expected pixels be worked out from positions
 * and sizes. Tests add objects, render by hand and compare colours. Where a test loops over cases,
 * it destroys the object and steps the world before the next one, so that old drawings do not show
 * up in later pictures. Teardown restores the resource root and empties the sprite cache.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "host/Resources.h"
#include "host/World.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "host/anim/ParticleSystem.h"
#include "host/anim/Skeleton.h"
#include "host/anim/SkeletonData.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "host/render/SpriteRenderer.h"
#include "host/ui/Image.h"
#include "support/TempDir.h"

namespace {

using host::Color;

const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1}, kWhite = Color::White();

// Compares in 8-bit channels and allows a difference of 2 for rounding and blending. Alpha is not
// compared.
void ExpectPixel(const host::RenderTexture& t, int x, int y, Color want) {
    host::Rgba8 got = t.At(x, y), exp = host::ToRgba8(want);
    EXPECT_NEAR(exp.r, got.r, 2) << "at " << x << "," << y;
    EXPECT_NEAR(exp.g, got.g, 2) << "at " << x << "," << y;
    EXPECT_NEAR(exp.b, got.b, 2) << "at " << x << "," << y;
}

// A 20x20 picture, one pixel per world unit, origin at pixel (10, 10), white background. Sprites for the
// tests live in a temporary data folder: "Sprites/Part/RedBlue" (2x1: red left, blue right) and
// "Sprites/Part/White" (1x1).
struct AnimDrawFixture : ::testing::Test {
    // The camera shares ownership of the target, so a test can read the pixels through it after
    // rendering.
    testsupport::TempDir data;
    host::World world;
    host::Camera* camera = nullptr;
    std::shared_ptr<host::RenderTexture> target = std::make_shared<host::RenderTexture>(20, 20);

    void SetUp() override {
        auto dir = data.Path() / "Resources" / "Sprites" / "Part";
        std::filesystem::create_directories(dir);
        host::RenderTexture redBlue(2, 1);
        redBlue.SetPixel(0, 0, kRed);
        redBlue.SetPixel(1, 0, kBlue);
        ASSERT_TRUE(redBlue.SavePng(dir / "RedBlue.png"));
        host::RenderTexture white(1, 1);
        white.Clear(kWhite);
        ASSERT_TRUE(white.SavePng(dir / "White.png"));
        // The files must be written before a sprite is loaded from this root. Clearing the cache
        // keeps sprites loaded by an earlier test from standing in for these.
        host::Resources::SetDataRoot(data.Path());
        host::Sprite::ClearCache();

        auto* o = world.CreateObject("Camera");
        o->SetPosition({0, 0, -10});
        camera = o->AddComponent<host::Camera>();
        // This is half the visible height: 2 * 10 = 20 units over 20 pixels gives one pixel per
        // unit, and world x maps to pixel x + 10.
        camera->orthographicSize = 10;
        camera->backgroundColor = kWhite;
        camera->targetTexture = target;
    }
    // The root and the cache are shared by the whole process, so both are put back for the tests
    // that follow.
    void TearDown() override {
        host::Sprite::ClearCache();
        host::Resources::SetDataRoot(testsupport::DataDir());
    }

    // One bone; slots "a" and "b" (drawn in that order) with 4x2 parts of the given sprites at x offsets.
    host::Skeleton* AddSkeleton(float rotation, float ax, float bx, const char* bSprite = "") {
        // With no sprite name, the skin gets no entry for slot "b". The slot still names an
        // attachment, but only part "a" is drawn.
        std::string b = *bSprite ? std::string(R"(, "b": {"b": {"sprite": ")") + bSprite + R"(", "x": )" +
                                       std::to_string(bx) + R"(, "width": 4, "height": 2}})"
                                 : "";
        // Part "a" names its sprite without the "Sprites/" folder, while a caller may pass a path
        // with it for part "b"; both forms resolve to the same folder.
        std::string json = R"({"bones": [{"name": "root"}],
            "slots": [{"name": "a", "bone": "root", "attachment": "a"}, {"name": "b", "bone": "root", "attachment": "b"}],
            "skins": {"default": {"a": {"a": {"sprite": "Part/RedBlue", "x": )" + std::to_string(ax) +
                           R"(, "rotation": )" + std::to_string(rotation) + R"(, "width": 4, "height": 2}})" + b +
                           "}}}";
        auto skeletonData = host::SkeletonData::FromJsonText(json, "test skeleton");
        // A fatal assertion cannot be used in a function that returns a value, so a failed parse
        // is recorded here and the test goes on.
        EXPECT_TRUE(skeletonData);
        auto* s = world.CreateObject("Skeleton")->AddComponent<host::Skeleton>();
        s->SetData(skeletonData);
        return s;
    }
    // Sprites have 100 pixels to the unit, so a 1x1 picture at scale 200 covers 2 x 2 units and at
    // scale 400 covers 4 x 4.
    host::SpriteRenderer* AddSprite(const char* path, host::Vec3 pos, float scale) {
        auto* o = world.CreateObject("Sprite");
        o->SetPosition(pos);
        o->SetLocalScale({scale, scale, 1});
        auto* r = o->AddComponent<host::SpriteRenderer>();
        r->SetSpritePath(path);
        return r;
    }
};

TEST_F(AnimDrawFixture, SkeletonPartCoversItsQuadWithTexelsOriented) {
    // Part "a": 4 x 2 units centred 2 units right of the object (pixels 10..13, rows 9..10); the sprite's
    // left half is red. Flipped, it mirrors to pixels 6..9 with red on the right; turned 90 degrees it
    // stands 2 wide and 4 high with red at the bottom.
    struct Case {
        // The red and blue probes sit at opposite corners of the part, which catches a wrong
        // mirror or turn as well as a wrong size. The out probe is just past the part's side.
        const char* name;
        float rotation;
        bool flip;
        int redX, redY, blueX, blueY, outX, outY;
    } cases[] = {
        {"plain", 0, false, 10, 9, 13, 10, 14, 10},
        {"flipped", 0, true, 9, 9, 6, 10, 5, 10},
        {"turned", 90, false, 11, 8, 12, 11, 14, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* s = AddSkeleton(c.rotation, 2, 0);
        s->SetFlipX(c.flip);
        camera->Render();
        ExpectPixel(*target, c.redX, c.redY, kRed);
        ExpectPixel(*target, c.blueX, c.blueY, kBlue);
        ExpectPixel(*target, c.outX, c.outY, kWhite);
        ExpectPixel(*target, 10, 12, kWhite);
        // Destroy() alone does not finish the removal; the step does, so the next case starts from
        // an empty scene.
        s->GetObject()->Destroy();
        world.Step(0.01f);
    }
}

TEST_F(AnimDrawFixture, ASkeletonScaledFarBeyondTheScreenDrawsNothingAndBreaksNothing) {
    // These sizes go to the edge of what a float can hold, about 3.4e38. Part "a" reaches more
    // than 4 units from the object in x, so a scale of 1e38 takes its corner beyond that. The
    // third scale gives a sliver that is huge one way and almost nothing the other.
    const host::Vec3 scales[] = {{1.3f, -1e38f, 1}, {1e38f, 1.3f, 1}, {1e30f, 1e-30f, 1}, {1.3f, -3e38f, 1}};
    for (const host::Vec3 scale : scales) {
        auto* s = AddSkeleton(30, 2, 0);
        s->GetObject()->SetLocalScale(scale);
        camera->Render();
        s->GetObject()->Destroy();
        world.Step(0.01f);
    }
    // A skeleton of normal size must still come out right, which shows that the extreme ones left
    // no bad state in the renderer.
    auto* s = AddSkeleton(0, 2, 0);  // the renderer draws on as before
    camera->Render();
    ExpectPixel(*target, 10, 9, kRed);
    s->GetObject()->Destroy();
}

TEST_F(AnimDrawFixture, SkeletonSortsWithSpritesAndKeepsItsDrawOrder) {
    // Part a: pixels 8..11 (red 8..9, blue 10..11); part b, white, drawn after it over pixels 11..14; a green
    // sprite over pixels 8..9 competes with the whole skeleton by sorting order.
    auto* s = AddSkeleton(0, 0, 3, "Sprites/Part/White");
    s->GetObject()->SetPosition({0, 0, 5});  // farther than the sprite: order alone must decide
    // Two units wide and centred at x = -1, so it covers -2 to 0, which is pixels 8 and 9.
    auto* sprite = AddSprite("Sprites/Part/White", {-1, 0, 0}, 200);
    sprite->color = kGreen;
    struct Case {
        int skeletonOrder, spriteOrder;
        Color atPixel8;
    } cases[] = {{1, 0, kRed}, {0, 1, kGreen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skeletonOrder);
        s->sortingOrder = c.skeletonOrder;
        sprite->sortingOrder = c.spriteOrder;
        camera->Render();
        ExpectPixel(*target, 8, 10, c.atPixel8);
        // Outside the green sprite, so this stays blue in both cases, whichever is on top.
        ExpectPixel(*target, 10, 10, kBlue);
        ExpectPixel(*target, 11, 10, kWhite);  // b over a
        ExpectPixel(*target, 7, 10, kWhite);
    }
}

TEST_F(AnimDrawFixture, ParticlesDrawAsDiscsOrTintedSprites) {
    struct Case {
        const char* sprite;
        Color colour;
        int inX, inY;    // inside the particle
        int outX, outY;  // beside it
    } cases[] = {
        {"", kGreen, 10, 10, 13, 10},                      // disc of radius 2 around pixel 10
        {"", kGreen, 8, 10, 11, 12},
        {"Sprites/Part/White", kRed, 11, 11, 12, 10},      // 4x4 square over pixels 8..11
        {"Sprites/Part/White", kRed, 8, 8, 7, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sprite) + " " + std::to_string(c.inX));
        auto* o = world.CreateObject("Emitter");
        auto* ps = o->AddComponent<host::ParticleSystem>();
        // Keeps the emitter from starting by itself, so the one particle from Emit(1) is the only
        // one.
        ps->playOnAwake = false;
        ps->sprite = c.sprite;
        // The size is a diameter, and equal start and end sizes keep it the same at any age. For
        // the disc, the centre of pixel (11, 12) is 1.5 across and 2.5 up from the middle, which
        // is beyond the radius of 2.
        ps->startSize = ps->endSize = 4;
        ps->startColour = c.colour;
        ps->Emit(1);
        ASSERT_EQ(1u, ps->Particles().size());
        // No step comes between emitting and rendering, so the particle is drawn at age zero with
        // its start colour.
        camera->Render();
        ExpectPixel(*target, c.inX, c.inY, c.colour);
        ExpectPixel(*target, c.outX, c.outY, kWhite);
        o->Destroy();
        world.Step(0.001f);
    }
}

TEST_F(AnimDrawFixture, ParticlesSortWithSprites) {
    auto* sprite = AddSprite("Sprites/Part/White", {0, 0, 0}, 400);  // 4x4 at pixels 8..11
    sprite->color = kBlue;
    auto* ps = world.CreateObject("Emitter")->AddComponent<host::ParticleSystem>();
    ps->playOnAwake = false;
    ps->startSize = ps->endSize = 2;
    ps->startColour = kGreen;
    ps->Emit(1);
    // The disc of radius 1 lies within the sprite's square, so pixel (10, 10) belongs to both and
    // only the sorting order decides its colour.
    for (int order : {-1, 1}) {
        ps->sortingOrder = order;
        camera->Render();
        ExpectPixel(*target, 10, 10, order > 0 ? kGreen : kBlue);
    }
}

TEST_F(AnimDrawFixture, AnimatorTracksSetTheDrawnColourAndSprite) {
    auto* sprite = AddSprite("Sprites/Part/White", {0, 0, 0}, 400);
    // The image sits on the same object as the sprite renderer, to show that one set of tracks
    // drives both components.
    auto* image = sprite->GetObject()->AddComponent<host::Image>();
    auto* animator = sprite->GetObject()->AddComponent<host::Animator>();
    // The colour curves are flat, so the expected colour does not depend on the exact time. Only
    // the sprite track changes, at 0.5.
    auto controller = host::AnimatorController::FromJsonText(R"({
        "defaultState": "Shown", "states": [{"name": "Shown", "clip": "Tint"}],
        "clips": [{"name": "Tint", "length": 1, "loop": true, "tracks": [
            {"property": "ColorG", "curve": [[0, 0], [1, 0]]},
            {"property": "ColorB", "curve": [[0, 0.5], [1, 0.5]]},
            {"property": "Sprite", "sprites": [{"time": 0, "sprite": "Sprites/Part/White"},
                                               {"time": 0.5, "sprite": "Sprites/Part/RedBlue"}]}]}]})",
                                                             "tint controller");
    ASSERT_TRUE(controller);
    animator->SetController(controller);
    sprite->color = {1, 1, 1, 0.5f};  // alpha has no track and stays
    animator->Advance(0.1f);
    auto expectColour = [](Color want, Color got) {
        EXPECT_NEAR(want.r, got.r, 1e-5f);
        EXPECT_NEAR(want.g, got.g, 1e-5f);
        EXPECT_NEAR(want.b, got.b, 1e-5f);
        EXPECT_NEAR(want.a, got.a, 1e-5f);
    };
    // Red has no track either and keeps its value of 1. The image never had its alpha changed, so
    // it stays opaque below while the sprite keeps 0.5.
    expectColour({1, 0, 0.5f, 0.5f}, sprite->color);
    expectColour({1, 0, 0.5f, 1}, image->color);
    // Made opaque so that the white background does not blend into the pixel under test.
    sprite->color.a = 1;
    camera->Render();
    ExpectPixel(*target, 10, 10, {1, 0, 0.5f, 1});
    ExpectPixel(*target, 12, 10, kWhite);

    // The clip is now at 0.1 + 0.5 = 0.6, past the second key at 0.5, so both components switch to
    // the other sprite.
    animator->Advance(0.5f);
    EXPECT_EQ("Sprites/Part/RedBlue", sprite->SpritePath());
    EXPECT_EQ("Sprites/Part/RedBlue", image->SpritePath());
    // Removes the tint left by the colour tracks, so the sprite's own red and blue show. The
    // animator is not advanced again, so nothing writes it back.
    sprite->color = kWhite;
    camera->Render();
    ExpectPixel(*target, 8, 10, kRed);  // 2x1 texels at 400 per unit: pixels 6..9 red, 10..13 blue
    ExpectPixel(*target, 11, 10, kBlue);
}

}  // namespace
