// The sample's facade names its default sounds in its scene data: a tap on the floor, a switch and a door
// sound with them, as a child plays.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ClickOn.h"
#include "SampleWorld.h"
#include "host/Object.h"
#include "host/audio/AudioSource.h"
#include "host/input/Input.h"
#include "host/render/Camera.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

// Plays the sample with pointer input and gathers the names of the clips that sound on the
// facade's object. The tests step time through the fixture's Frames, which looks at the sources
// after each single frame, so a short clip still counts when it has ended before the check. Frames
// and Tap read the sample's content, so the game must have been started first.
struct SampleDefaultSounds : ::testing::Test {
    testsupport::TempDir dir;
    std::unique_ptr<SampleWorld> sample;
    std::set<std::string> heard;  // the facade's one-shot clips, by name

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
        sample = std::make_unique<SampleWorld>();
        ASSERT_TRUE(sample->StartGame());
    }
    void TearDown() override {
        // The world is destroyed while the prepared run is still in place; left to the fixture's
        // destructor, it would go only after EndSampleRun.
        sample.reset();
        EndSampleRun();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            sample->Frames(1);
            for (host::AudioSource* source : sample->content->GetObject()->GetComponents<host::AudioSource>())
                if (source->clip && source->IsPlaying()) heard.insert(source->clip->Name());
        }
    }
    void Tap(const std::string& room, const std::string& child) {
        // The click is stepped through this fixture's Frames, so a sound during the click itself
        // is heard too.
        ClickOn(sample->world, [this](int n) { Frames(n); }, room, child);
    }
};

TEST_F(SampleDefaultSounds, ATapOnTheFloorClicks) {
    host::Input::SetMousePosition(host::Camera::Main()->WorldToScreenPoint({2, -3.5f, 0}).xy());
    Frames(1);
    host::Input::SetMouseButton(0, true);
    Frames(1);
    host::Input::SetMouseButton(0, false);
    Frames(3);
    EXPECT_TRUE(heard.count("Tap")) << "heard " << heard.size();
}

TEST_F(SampleDefaultSounds, TheKitchenLampSoundsItsSwitchAndTheDoorOpensAudibly) {
    ASSERT_TRUE(sample->EnterRoom("DemoRoom2"));
    Tap("DemoRoom2", "Lamp");
    Frames(60);
    EXPECT_TRUE(heard.count("SwitchOn"));
    Tap("DemoRoom2", "Door");
    // Ends at the room change or after 1200 frames; the assertion below tells the two apart.
    for (int i = 0; i < 1200 && sample->content->CurrentRoomName() != "DemoRoom1"; ++i) Frames(1);
    ASSERT_EQ(sample->content->CurrentRoomName(), "DemoRoom1");
    Frames(5);
    EXPECT_TRUE(heard.count("DoorOpen"));
}

}  // namespace
}  // namespace booktest
