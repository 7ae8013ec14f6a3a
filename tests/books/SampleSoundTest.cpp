// The kitchen's sounds in the running sample: the radio plays its ambient tune on its mixer group while it
// is switched on, holds it while the game is paused and while the picture's close-up lies over the kitchen;
// the picture chimes when tapped.
#include <gtest/gtest.h>

#include "ClickOn.h"
#include "SampleWorld.h"
#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/audio/AudioSource.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

struct SampleSound : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<host::LogCapture> log = std::make_unique<host::LogCapture>();
    std::unique_ptr<SampleWorld> sample;
    host::AudioSource* radio = nullptr;  // on the radio's "playing" state

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
        sample = std::make_unique<SampleWorld>();
        ASSERT_TRUE(sample->StartGame());
        ASSERT_TRUE(sample->EnterRoom("DemoRoom2"));
        host::Object* object = sample->world.FindObject("Radio");
        ASSERT_NE(object, nullptr);
        host::Object* playing = object->FindChild("playing");
        ASSERT_NE(playing, nullptr);
        radio = playing->GetComponent<host::AudioSource>();
        ASSERT_NE(radio, nullptr);
        EXPECT_FALSE(radio->IsPlaying());  // switched off
        TapAt("Radio");
        sample->Frames(10);
    }
    void TearDown() override {
        for (const host::LogLine& line : log->Lines())
            EXPECT_EQ(line.level, host::LogLevel::Info) << line.text;
        log.reset();
        Content::gamePaused(false);
        sample.reset();
        EndSampleRun();
    }
    void TapAt(const char* name) {
        booktest::ClickOn(sample->world, [this](int n) { sample->Frames(n); }, "DemoRoom2", name);
    }
};

TEST_F(SampleSound, TheRadioPlaysItsTuneAgainAndAgainOnTheObjectSoundsUntilSwitchedOff) {
    EXPECT_TRUE(radio->IsPlaying());
    ASSERT_NE(radio->OutputGroup(), nullptr);
    EXPECT_EQ(radio->OutputGroup()->Name(), "ObjectSounds");
    sample->Frames(60 * 3);  // past the length of the tune
    EXPECT_TRUE(radio->IsPlaying());
    TapAt("Radio");
    EXPECT_EQ(AbstractEntityContent::FromName("Radio")->state(), "off");
    EXPECT_FALSE(radio->IsPlaying());
    sample->Frames(60 * 3);  // no ambient restart while off
    EXPECT_FALSE(radio->IsPlaying());
}

TEST_F(SampleSound, TheRadioHoldsWhileTheGameIsPausedAndPlaysOnAfterwards) {
    sample->Frames(30);
    Content::gamePaused(true);
    const float at = radio->Time();
    sample->Frames(60 * 3);  // longer than the pause before the next play
    EXPECT_TRUE(radio->IsPaused());
    EXPECT_FLOAT_EQ(radio->Time(), at);
    Content::gamePaused(false);
    sample->Frames(1);
    EXPECT_TRUE(radio->IsPlaying());
    EXPECT_GT(radio->Time(), at);
}

TEST_F(SampleSound, ThePictureChimesWhenTappedAndTheRadioFallsSilentInItsCloseUp) {
    TapAt("Picture");
    host::Object* picture = sample->world.FindObject("Picture");
    EXPECT_TRUE(picture->GetComponent<host::AudioSource>()->IsPlaying());
    ASSERT_TRUE(sample->EnterRoom("DemoPicture"));
    ASSERT_EQ(sample->content->CurrentRoomName(), "DemoPicture");
    sample->Frames(150);  // the tune in play has ended, and no other starts
    EXPECT_FALSE(radio->IsPlaying());
}

}  // namespace
}  // namespace booktest
