// The kitchen's sounds in the running sample: the radio's ambient tune on its mixer group, held while the
// game is paused and while the picture's close-up lies over the kitchen; the picture chimes when tapped.
#include <gtest/gtest.h>

#include "SampleWorld.h"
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
    host::AudioSource* radio = nullptr;

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
        sample = std::make_unique<SampleWorld>();
        ASSERT_TRUE(sample->StartGame());
        ASSERT_TRUE(sample->EnterRoom("DemoRoom2"));
        host::Object* object = sample->world.FindObject("RadioSound");
        ASSERT_NE(object, nullptr);
        radio = object->GetComponent<host::AudioSource>();
        ASSERT_NE(radio, nullptr);
    }
    void TearDown() override {
        for (const host::LogLine& line : log->Lines())
            EXPECT_EQ(line.level, host::LogLevel::Info) << line.text;
        log.reset();
        Content::gamePaused(false);
        sample.reset();
        EndSampleRun();
    }
};

TEST_F(SampleSound, TheRadioPlaysItsTuneAgainAndAgainOnTheObjectSounds) {
    EXPECT_TRUE(radio->IsPlaying());
    ASSERT_NE(radio->OutputGroup(), nullptr);
    EXPECT_EQ(radio->OutputGroup()->Name(), "ObjectSounds");
    sample->Frames(60 * 3);  // past the length of the tune
    EXPECT_TRUE(radio->IsPlaying());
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
    host::Object* picture = sample->world.FindObject("Picture");
    ASSERT_NE(picture, nullptr);
    host::Input::SetMousePosition(host::Camera::Main()->WorldToScreenPoint(picture->Position()).xy());
    sample->Frames(1);
    host::Input::SetMouseButton(0, true);
    sample->Frames(1);
    host::Input::SetMouseButton(0, false);
    sample->Frames(1);
    EXPECT_TRUE(picture->GetComponent<host::AudioSource>()->IsPlaying());
    ASSERT_TRUE(sample->EnterRoom("DemoPicture"));
    ASSERT_EQ(sample->content->CurrentRoomName(), "DemoPicture");
    sample->Frames(150);  // the tune in play has ended, and no other starts
    EXPECT_FALSE(radio->IsPlaying());
}

}  // namespace
}  // namespace booktest
