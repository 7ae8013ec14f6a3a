// The sample book played like a user would: the master scene starts the game, three pointer clicks on the
// ball in the first room finish chapter 1 and change rooms, the game is saved, and a second run continues
// in the saved chapter and room. Everything is started as the app starts it; the master scene's data asks
// for the continue.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ClickOn.h"
#include "SampleStart.h"
#include "books/Start.h"
#include "books/sample/SampleContent.h"
#include "core/CoreStatics.h"
#include "core/save/SavingContent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Random.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/input/Input.h"
#include "host/audio/AudioSystem.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/Camera.h"
#include "host/render/RenderSystem.h"
#include "story/flow/Flow.h"
#include "story/flow/FlowContext.h"
#include "support/TempDir.h"
#include "world/Room.h"

namespace booktest {
namespace {

using namespace OrbelSystem;

// One run of the app: a world with the systems the pointer path needs, and the master scene loaded.
struct AppRun {
    host::World world;
    host::RenderSystem render{world};
    host::PhysicsSystem physics{world};
    host::AudioSystem audio{world};  // the kitchen's radio plays on a mixer group
    SampleContent* content = nullptr;

    AppRun() {
        if (world.Scenes_().LoadScene("MasterScene")) content = world.FindFirst<SampleContent>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }
    void ClickOn(const std::string& room, const std::string& child) {
        booktest::ClickOn(world, [this](int n) { Frames(n); }, room, child);
    }
};

struct SamplePlay : ::testing::Test {
    testsupport::TempDir dir;

    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
    }
    void TearDown() override {
        EndSampleRun();
    }
};

TEST_F(SamplePlay, ClicksOnTheBallFinishTheChapterAndASecondRunContinuesThere) {
    {
        host::LogCapture log;
        AppRun run;
        ASSERT_NE(run.content, nullptr);
        EXPECT_TRUE(run.content->AutoLoadAtStart);  // from the scene data; there is no save yet
        ASSERT_TRUE(run.RunUntil([&] { return run.content->GameStarted; }));
        run.Frames(2);
        EXPECT_EQ(run.content->CurrentRoomName(), "DemoRoom1");
        EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter1");
        EXPECT_TRUE(log.Contains("Narrator: Tap the ball three times!"));

        run.ClickOn("DemoRoom1", "Ball");
        run.ClickOn("DemoRoom1", "Ball");
        EXPECT_EQ(run.content->DemoClicks.Integer(), 2);
        EXPECT_EQ(run.content->CurrentRoomName(), "DemoRoom1");
        run.ClickOn("DemoRoom1", "Ball");
        ASSERT_TRUE(run.RunUntil([&] { return run.content->CurrentRoomName() == "DemoRoom2"; }));
        ASSERT_TRUE(run.RunUntil([&] { return log.Contains("Narrator: The end."); }));
        run.Frames(2);

        EXPECT_EQ(run.content->DemoClicks.Integer(), 3);
        EXPECT_TRUE(run.content->DemoCelebrated.Boolean());
        EXPECT_TRUE(log.Contains("Ball: Hooray!"));
        EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter2");
        EXPECT_TRUE(run.world.Scenes_().IsLoaded("DemoRoom2"));
        EXPECT_FALSE(run.world.Scenes_().IsLoaded("DemoRoom1"));
        EXPECT_FALSE(Content::InteractionLock().IsLocked());
        EXPECT_TRUE(run.content->Save());
        EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
        EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    }

    // Second run: a fresh world continues the saved game.
    CoreStatics::ResetAll();
    host::LogCapture log;
    AppRun run;
    ASSERT_NE(run.content, nullptr);
    ASSERT_TRUE(run.RunUntil([&] { return run.content->CurrentRoomName() == "DemoRoom2"; }));
    ASSERT_TRUE(run.RunUntil([&] { return log.Contains("Narrator: The end."); }));
    EXPECT_TRUE(run.content->lastLoadSucceeded());
    EXPECT_EQ(run.content->TimesLoaded, 1);
    EXPECT_EQ(run.content->DemoClicks.Integer(), 3);
    EXPECT_TRUE(run.content->DemoCelebrated.Boolean());
    EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter2");
    EXPECT_TRUE(run.world.Scenes_().IsLoaded("DemoRoom2"));
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace booktest
