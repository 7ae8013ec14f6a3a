// The sample under 20,000 random presses, moves and releases of the mouse (fixed seed): nothing crashes,
// no gate stays held, and the story still answers afterwards.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "SampleStart.h"
#include "books/sample/SampleContent.h"
#include "books/shell/BookChoice.h"
#include "core/CoreStatics.h"
#include "core/content/FlowGate.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Random.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/audio/AudioSystem.h"
#include "host/input/Input.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/Camera.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

using namespace OrbelSystem;
using host::Input;

// Opens the sample as the app does, in a new game; none when the master scene does not load.
SampleContent* StartSample(host::World& world) {
    RegisterSampleApp();
    if (!world.Scenes_().LoadScene("MasterScene")) return nullptr;
    return world.FindFirst<SampleContent>();
}

struct RandomInput : ::testing::Test {
    testsupport::TempDir dir;
    void SetUp() override {
        PrepareSampleRun(dir.Path(), 11);
    }
    void TearDown() override {
        EndSampleRun();
    }
};

TEST_F(RandomInput, TwentyThousandRandomPointerActionsLeaveTheStoryWorking) {
    host::World world;
    host::PhysicsSystem physics(world);
    host::AudioSystem audio{world};  // the kitchen's radio plays on a mixer group
    SampleContent* content = StartSample(world);
    ASSERT_NE(content, nullptr);
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    };
    for (int i = 0; i < 120 && !content->GameStarted; ++i) frames(1);
    ASSERT_TRUE(content->GameStarted);

    // A third of the actions lands on the ball (screen 589, 306), the rest anywhere, some off the screen.
    std::mt19937 random(20240305);
    std::uniform_int_distribution<int> action(0, 2), near(-60, 60), anywhere(-50, 1100), chance(0, 9);
    bool held = false;
    for (int i = 0; i < 20000; ++i) {
        const bool onBall = chance(random) < 3;
        const host::Vec2 at = onBall ? host::Vec2{589.0f + near(random), 306.0f + near(random)}
                                     : host::Vec2{float(anywhere(random)), float(anywhere(random))};
        // In the library (after the pause panel's way back) the covers open other games; the sample's
        // story is what is pressed at here, so the sample book is opened again.
        if (!Content::Instance()) {
            Input::SetMouseButton(0, held = false);
            frames(1);
            if (!Content::Instance() && world.FindObject("StartMenu")) {
                ASSERT_TRUE(OpenBookFromLibrary(*FindBook("Beispiel")));
                for (int f = 0; f < 600 && !world.FindFirst<SampleContent>(); ++f) frames(1);
                ASSERT_NE(world.FindFirst<SampleContent>(), nullptr);
            }
            continue;
        }
        switch (action(random)) {
            case 0: Input::SetMouseButton(0, held = true); Input::SetMousePosition(at); break;
            case 1: Input::SetMousePosition(at); break;
            default: Input::SetMouseButton(0, held = false); break;
        }
        if (chance(random) < 7) frames(1);  // otherwise the next action lands in the same frame
    }
    Input::SetMouseButton(0, false);
    frames(600);  // whatever the taps started plays out
    // The pause panel's way back to the library may have been tapped: open the sample book again.
    content = world.FindFirst<SampleContent>();
    if (!content) {
        ASSERT_NE(world.FindObject("StartMenu"), nullptr);
        ASSERT_TRUE(OpenBookFromLibrary(*FindBook("Beispiel")));
        for (int i = 0; i < 600 && !(content = world.FindFirst<SampleContent>()); ++i) frames(1);
        ASSERT_NE(content, nullptr);
        frames(300);
    }

    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(FlowGate::Lock().IsLocked());
    // The story still answers: three taps on the ball finish chapter 1 while it lasts; the facade still
    // dispatches an event in any case.
    if (content->CurrentRoomName() == "DemoRoom1" && content->DemoClicks.Integer() < 3) {
        for (int tap = 0; tap < 3; ++tap) {
            // Where the ball shows now: the camera follows Mia wherever the random taps walked her.
            const host::Object* ball = world.FindObject("Ball");
            ASSERT_TRUE(ball);
            Input::SetMousePosition(host::Camera::Main()->WorldToScreenPoint(ball->Position()).xy());
            Input::SetMouseButton(0, true);
            frames(2);
            Input::SetMouseButton(0, false);
            frames(30);
        }
        frames(600);
    }
    // The kitchen, the close-up of its picture that a random tap may have opened, or the garden again
    // through the kitchen's door.
    EXPECT_EQ(content->CurrentRoomName().rfind("Demo", 0), 0u);
    EXPECT_GE(content->DemoClicks.Integer(), 3);
    const size_t before = content->History.size();
    content->TriggerEvent(GameEvent("clicked", {"Ball"}));
    EXPECT_EQ(content->History.size(), before + 1);
}

}  // namespace
}  // namespace booktest
