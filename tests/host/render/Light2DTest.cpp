/*
 * Checks how lights change a rendered picture by reading single pixels back. The fixture points a
 * camera at an empty white background, so a pixel darker than 255 is the work of the lights. Tests
 * add lights to the world, render into the shared target and compare, often several times on the
 * same growing scene.
 */
#include <gtest/gtest.h>

#include <memory>

#include "host/World.h"
#include "host/render/Camera.h"
#include "host/render/Light2D.h"
#include "host/render/RenderTexture.h"

namespace {

using host::Color;

// A white 20x20 picture, one pixel per world unit, centred on the origin.
struct Lighting : ::testing::Test {
    host::World world;
    host::Camera* camera = nullptr;
    std::shared_ptr<host::RenderTexture> target = std::make_shared<host::RenderTexture>(20, 20);
    void SetUp() override {
        auto* o = world.CreateObject("Camera");
        o->SetPosition({0, 0, -10});
        camera = o->AddComponent<host::Camera>();
        camera->orthographicSize = 10;
        camera->backgroundColor = Color::White();
        camera->targetTexture = target;
    }
    host::Light2D* Light(host::Light2D::LightType type, float intensity, host::Vec3 at = {}) {
        auto* o = world.CreateObject("Light");
        o->SetPosition(at);
        auto* l = o->AddComponent<host::Light2D>();
        l->lightType = type;
        l->intensity = intensity;
        return l;
    }
    // Renders afresh on every call, so lights added, changed or disabled since the last call count
    // at once.
    int Red(int x, int y) {
        camera->Render();
        return target->At(x, y).r;
    }
};

TEST_F(Lighting, GlobalLightsDimTheSceneByTheProductOfTheirIntensities) {
    EXPECT_EQ(Red(3, 3), 255);
    Light(host::Light2D::LightType::Global, 0.5f);
    EXPECT_NEAR(Red(3, 3), 128, 2);
    // The second light is off and must not count: the value stays at 255 * 0.5 = 127.5 and does
    // not halve again.
    Light(host::Light2D::LightType::Global, 0.5f)->SetEnabled(false);
    EXPECT_NEAR(Red(3, 3), 128, 2);
    // Two enabled lights multiply: 255 * 0.5 * 0.5 = 63.75.
    Light(host::Light2D::LightType::Global, 0.5f);
    EXPECT_NEAR(Red(3, 3), 64, 2);
}

TEST_F(Lighting, APointLightGlowsInItsColourAroundItselfOverTheDimming) {
    // An intensity of 0 blacks the scene out, so what is still visible comes from the point light.
    Light(host::Light2D::LightType::Global, 0);
    auto* lamp = Light(host::Light2D::LightType::Point, 1, {5, 5, 0});
    lamp->radius = 4;
    lamp->color = {1, 0.8f, 0, 1};
    camera->Render();
    // The world origin lies at pixel 10, so the lamp at (5, 5) is at pixel (15, 15). The rim pixel
    // is 4 up, at the radius, where the glow has nearly faded.
    const host::Rgba8 centre = target->At(15, 15), rim = target->At(15, 19), away = target->At(3, 3);
    EXPECT_GT(centre.r, 150);
    EXPECT_LT(centre.b, 10);
    EXPECT_LT(rim.r, 20);
    EXPECT_EQ(away.r, 0);
    lamp->SetEnabled(false);
    EXPECT_EQ(Red(15, 15), 0);
}

}  // namespace
