/*
 * Checks that a light source treats the lights and glow sprites on and below its object as one
 * lamp, for strength as well as for switching. The last test adds a component that switches this
 * source by the state of a named record, which must be both on and powered.
 */
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "host/render/Light2D.h"
#include "host/render/SpriteRenderer.h"
#include "scene/Light.h"

namespace scenetest {
namespace {

// A light source with two lights (one on an inactive child) and a reddish glow sprite.
struct Lights : SceneFixture {
    LightSource* source = nullptr;
    host::Light2D *a = nullptr, *b = nullptr;
    host::SpriteRenderer* glow = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        host::Object* lamp = world.CreateObject("Lamp");
        source = lamp->AddComponent<LightSource>();
        a = lamp->AddComponent<host::Light2D>();
        host::Object* hidden = world.CreateObject("Bulb", lamp);
        hidden->SetActive(false);
        b = hidden->AddComponent<host::Light2D>();
        glow = world.CreateObject("Glow", lamp)->AddComponent<host::SpriteRenderer>();
        glow->color = {1, 0.5f, 0.25f, 1};
    }
};

TEST_F(Lights, StrengthDimsLightsAndGlowSpritesAlikeKeepingTheGlowColour) {
    source->SetStrength(0.5f);
    EXPECT_FLOAT_EQ(a->intensity, 0.5f);
    EXPECT_FLOAT_EQ(b->intensity, 0.5f);
    EXPECT_EQ(glow->color, (host::Color{1, 0.5f, 0.25f, 0.5f}));
    EXPECT_EQ(source->lightIntensities().size(), 2u);
}

TEST_F(Lights, StatusSwitchesEveryLightAndGlowAndAVanishedListIsGatheredAgain) {
    source->SetStatus(false);
    EXPECT_FALSE(a->IsEnabled() || b->IsEnabled() || glow->IsEnabled());
    source->SetStatus(true);
    EXPECT_TRUE(a->IsEnabled() && b->IsEnabled() && glow->IsEnabled());
    a->Destroy();  // every listed light goes
    b->GetObject()->Destroy();
    Frames(1);
    // Added after the source had gathered its lights, so it can be reached only if the emptied
    // list is built anew.
    auto* fresh = source->GetObject()->AddComponent<host::Light2D>();
    source->SetStatus(false);
    EXPECT_FALSE(fresh->IsEnabled());
}

TEST_F(Lights, ASwitchedLightFollowsItsLampFromTheNextFrameAndNeedsPower) {
    auto lamp = Record("Desk");
    auto plug = Record("Plug");
    plug->IsPowerSource(true);
    plug->SwitchOn();
    auto* follower = source->GetObject()->AddComponent<SwitchedLight>();
    follower->condition = "Desk";
    std::string seen;
    auto look = [&] {
        Frames(1);
        seen += a->IsEnabled() ? "1" : "0";
    };
    look();
    lamp->SwitchOn();  // on, but powered by nothing
    look();
    lamp->SetPoweredBy("Plug");
    look();
    plug->SwitchOff();
    look();
    follower->condition = "";
    plug->SwitchOn();
    look();
    // In order: lamp off, lamp on without power, powered by the plug, plug switched off, and no
    // condition at all. An empty condition leaves the light off even though the plug is on again.
    EXPECT_EQ(seen, "00100");
}

}  // namespace
}  // namespace scenetest
