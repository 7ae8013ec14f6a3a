#include "core/content/ContentFixture.h"

#include "host/Log.h"
#include "host/audio/AudioMixer.h"
#include "host/audio/AudioSystem.h"
#include "ui/HandleMixerGroupVolume.h"
#include "ui/UiTypes.h"

namespace contenttest {

struct MixerVolumes : ContentFixture {
    std::unique_ptr<host::AudioSystem> audio;
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterUiTypes();
        audio = std::make_unique<host::AudioSystem>(*world);
        HandleMixerGroupVolume::ByName().Clear();
    }
    void TearDown() override {
        HandleMixerGroupVolume::ByName().Clear();
        audio.reset();
        ContentFixture::TearDown();
    }
    float Db(const char* group) { return audio->Mixer().FindGroup(group)->VolumeDecibels(); }
};

TEST_F(MixerVolumes, TheFacadeRegistersItsVolumesAndMutesThemByName) {
    auto* object = world->CreateObject("MasterScene");
    object->SetActive(false);
    auto* sfx = world->CreateObject("Sfx", object)->AddComponent<HandleMixerGroupVolume>();
    sfx->mixerGroup = "SFX";
    sfx->value = 0.5f;
    auto* content = object->AddComponent<TestContent>();
    object->SetActive(true);
    ASSERT_TRUE(HandleMixerGroupVolume::ByName().Contains("SFX"));
    EXPECT_NEAR(Db("SFX"), host::GainToDecibels(0.5f), 1e-4);
    content->MuteMixerGroups({"SFX"});
    EXPECT_LE(Db("SFX"), -80);
    content->ResumeMixerGroups({"SFX"});
    EXPECT_NEAR(Db("SFX"), host::GainToDecibels(0.5f), 1e-4);
    host::LogCapture capture;
    content->MuteMixerGroups({"Dubbing"});
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not mute unknown MixerGroup Dubbing"));
    content->ResumeMixerGroups({"Dubbing"});
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not unmute unknown MixerGroup Dubbing"));

    std::vector<Parasite> saved{{"SFX", std::string("0.1")}, {"Other", std::string("1")}};
    HandleMixerGroupVolume::SaveMixerGroupVolumes(saved);
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Value, std::optional<std::string>("0.5"));
    saved[0].Value = "0.25";
    HandleMixerGroupVolume::LoadMixerGroupVolumes(saved);
    EXPECT_FLOAT_EQ(sfx->value, 0.25f);
}

}  // namespace contenttest
