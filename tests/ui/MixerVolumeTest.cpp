/*
 * Checks that volume sliders, the mixer parameters behind them, muting and the saved list of
 * volumes stay in step. Sliders are looked up by group name in the static table ByName, which the
 * fixture clears before and after each test so that no entry passes from one to the next. The
 * group "SFX" drives the parameter "SFXVolume", and tests compare slider and parameter separately.
 */
#include "core/content/ContentFixture.h"

#include "host/Log.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSystem.h"
#include "host/ui/Slider.h"
#include "host/ui/Toggle.h"
#include "ui/HandleMixerGroupVolume.h"
#include "ui/UiTypes.h"

namespace contenttest {

// The facade with volume sliders below it, on the world's mixer.
struct MixerVolumes : ContentFixture {
    std::unique_ptr<host::AudioSystem> audio;
    TestContent* content = nullptr;
    host::Object* facade = nullptr;

    void SetUp() override {
        ContentFixture::SetUp();
        RegisterUiTypes();
        audio = std::make_unique<host::AudioSystem>(*world);
        HandleMixerGroupVolume::ByName().Clear();
    }
    void TearDown() override {
        HandleMixerGroupVolume::ByName().Clear();
        // The audio system was built on the world, so it goes before the base fixture tears down.
        audio.reset();
        ContentFixture::TearDown();
    }
    // The group name is set after AddComponent, so nothing that runs while the component is being
    // added can see it. A slider added to a facade that is already active is therefore registered
    // by an explicit Register() call in the test.
    HandleMixerGroupVolume* AddVolume(const char* group, host::Object* parent) {
        host::Object* o = world->CreateObject(std::string(group) + "Slider", parent);
        auto* slider = o->AddComponent<host::Slider>();
        slider->minValue = -80;
        slider->maxValue = 0;
        auto* volume = o->AddComponent<HandleMixerGroupVolume>();
        volume->mixerGroupName = group;
        return volume;
    }
    // The facade registers the sliders below it, inactive ones included, when it is created.
    void StartFacade(const std::vector<const char*>& groups) {
        facade = world->CreateObject("MasterScene");
        // Kept inactive while it is built, so that the sliders already hang below it with their
        // names when the content component comes to life.
        facade->SetActive(false);
        for (const char* g : groups) AddVolume(g, facade)->GetObject()->SetActive(false);
        content = facade->AddComponent<TestContent>();
        facade->SetActive(true);
    }
    HandleMixerGroupVolume* Volume(const char* group) { return HandleMixerGroupVolume::ByName().Get(group).Get(); }
    float Parameter(const std::string& name) {
        // Far outside the slider range of -80 to 0, so a parameter that GetFloat leaves unset
        // fails the comparison instead of passing as 0.
        float db = 12345;
        audio->Mixer().GetFloat(name, db);
        return db;
    }
};

TEST_F(MixerVolumes, MutingHoldsTheParameterSilentAndTheSliderStillUntilUnmuted) {
    StartFacade({"SFX"});
    HandleMixerGroupVolume* sfx = Volume("SFX");
    ASSERT_NE(sfx, nullptr);
    auto* slider = sfx->GetComponent<host::Slider>();
    slider->value(-12);  // the child moves the slider
    EXPECT_FLOAT_EQ(sfx->currentValue(), -12);
    EXPECT_FLOAT_EQ(Parameter("SFXVolume"), -12);

    content->MuteMixerGroups({"SFX"});
    EXPECT_FLOAT_EQ(Parameter("SFXVolume"), -80);
    EXPECT_FALSE(slider->interactable);
    // While muted, a new value reaches the slider but not the mixer. Resuming then applies this
    // -6, not the -12 that was in force when muting began.
    sfx->currentValue(-6);  // stored, still silent
    EXPECT_FLOAT_EQ(Parameter("SFXVolume"), -80);
    EXPECT_FLOAT_EQ(slider->value(), -6);

    content->ResumeMixerGroups({"SFX"});
    EXPECT_FLOAT_EQ(Parameter("SFXVolume"), -6);
    EXPECT_TRUE(slider->interactable);
}

TEST_F(MixerVolumes, UnknownGroupsAreLoggedAndTheOthersOfTheCallStillHandled) {
    StartFacade({"SFX"});
    host::LogCapture capture;
    // The unknown name stands first in both calls, so SFX being handled proves that the error
    // doesn't stop the loop.
    content->MuteMixerGroups({"Dubbing", "SFX"});
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not mute unknown MixerGroup Dubbing"));
    EXPECT_TRUE(Volume("SFX")->isMuted());
    content->ResumeMixerGroups({"Dubbing", "SFX"});
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not unmute unknown MixerGroup Dubbing"));
    EXPECT_FALSE(Volume("SFX")->isMuted());
}

TEST_F(MixerVolumes, SavedVolumesReplaceTheListAndLoadBackExactly) {
    StartFacade({"SFX", "BookText"});
    Volume("SFX")->currentValue(-10);
    Volume("BookText")->currentValue(0);
    // The stale entry must be gone after saving, which the size of 2 confirms. The new entries
    // follow the order of the sliders below the facade.
    std::vector<Parasite> saved{{"Old", std::string("3")}};
    HandleMixerGroupVolume::SaveMixerGroupVolumes(saved);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Key, "SFX");
    EXPECT_EQ(saved[0].Value, std::optional<std::string>("-10"));
    EXPECT_EQ(saved[1].Value, std::optional<std::string>("0"));

    // Both volumes are moved away from the saved ones so that loading has something to restore.
    // The additional entry has no slider and must not disturb the others.
    Volume("SFX")->currentValue(-33.3f);
    Volume("BookText")->currentValue(-1);
    saved.push_back({"Unknown", std::string("-5")});
    HandleMixerGroupVolume::LoadMixerGroupVolumes(saved);
    EXPECT_EQ(Volume("SFX")->currentValue(), -10.0f);
    EXPECT_EQ(Volume("BookText")->currentValue(), 0.0f);
    EXPECT_EQ(Parameter("SFXVolume"), -10.0f);

    // Text that is no number loads as 0, the top of the slider's range, and replaces the -10 just
    // restored.
    HandleMixerGroupVolume::LoadMixerGroupVolumes({{"SFX", std::string("laut")}});
    EXPECT_EQ(Volume("SFX")->currentValue(), 0.0f);
}

TEST_F(MixerVolumes, TheLaterOfTwoSameNamedSlidersWinsAndDestroyingEitherEmptiesTheEntry) {
    StartFacade({});
    HandleMixerGroupVolume* first = AddVolume("SFX", facade);
    HandleMixerGroupVolume* second = AddVolume("SFX", facade);
    first->Register();
    second->Register();
    EXPECT_EQ(Volume("SFX"), second);
    // The first slider is no longer the registered one, yet destroying it clears the entry, and
    // the lookup gives null although the second still exists. The step is needed because
    // destruction takes effect at the end of the frame.
    first->GetObject()->Destroy();
    world->Step(1.0f / 60);
    EXPECT_EQ(Volume("SFX"), nullptr);
}

TEST_F(MixerVolumes, AMuteToggleStartsOffOnASilentParameterAndSwitchesIt) {
    StartFacade({});
    // Set before the object is activated, since the toggle takes its starting state from the
    // parameter. On means audible here: switching it on writes 0 and hides the inverse sprite.
    audio->Mixer().SetFloat("UIVolume", -80);
    host::Object* o = world->CreateObject("UiMute");
    o->SetActive(false);
    auto* toggle = o->AddComponent<host::Toggle>();
    host::Object* inverse = world->CreateObject("Crossed", o);
    auto* mute = o->AddComponent<MuteMixerGroup>();
    mute->valueName = "UIVolume";
    mute->inverseSprite = inverse;
    o->SetActive(true);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_TRUE(inverse->ActiveSelf());
    toggle->isOn(true);
    EXPECT_FLOAT_EQ(Parameter("UIVolume"), 0);
    EXPECT_FALSE(inverse->ActiveSelf());
}

}  // namespace contenttest
