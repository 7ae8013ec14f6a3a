// The play-test menu (data/Scenes/PlayTests.json) used with the mouse: it lists the recordings, a replay
// button replays one in a new game of the sample, and the record button records a new game.
#include <gtest/gtest.h>

#include <filesystem>

#include "SampleStart.h"
#include "books/sample/SampleContent.h"
#include "core/content/Content.h"
#include "core/playtest/OrbelTestRecorder.h"
#include "core/playtest/OrbelTestRunner.h"
#include "core/playtest/PlayTestControls.h"
#include "host/Object.h"
#include "host/Preferences.h"
#include "host/Random.h"
#include "host/Resources.h"
#include "host/SceneManager.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/input/Input.h"
#include "host/physics/PhysicsSystem.h"
#include "host/render/RenderSystem.h"
#include "host/render/Screen.h"
#include "host/ui/Text.h"
#include "support/TempDir.h"

namespace booktest {
namespace {

using namespace OrbelSystem;
using host::Input;

// Works the play-test menu in a hand-stepped world with a simulated mouse. SetUp puts one
// recording into the run's folder before the scene loads, so the list has exactly one entry to
// replay. Click sends a press and release at a screen point, and each test then follows the runner
// or recorder that the click brought up. Input and settings are static, shared beyond the fixture,
// so tests must leave them as they found them.
struct PlayTestMenu : ::testing::Test {
    testsupport::TempDir dir;
    host::World world;
    host::RenderSystem render{world};
    host::PhysicsSystem physics{world};

    void SetUp() override {
        PrepareSampleRun(dir.Path());
        host::Screen::Reset();
        // The folder's name is what the menu shows as the entry's label and what the report names
        // as the replayed test.
        std::filesystem::create_directories(dir.Path() / "Tests/Recorded/050320241307");
        std::filesystem::copy_file(testsupport::DataDir() / "PlayTests/Sample.xml",
                                   dir.Path() / "Tests/Recorded/050320241307/Recorded.xml");
        RegisterSampleApp();
        ASSERT_TRUE(world.Scenes_().LoadScene("PlayTests"));
    }
    void TearDown() override {
        EndSampleRun();
        // A static setting outlives this world, so it is cleared for the tests that follow in the
        // same process.
        Content::GameSettings::StartNewGame = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(1.0f / 60.0f);
    }
    // Screen points of the menu's buttons (origin bottom left, 1024x768).
    void Click(host::Vec2 at) {
        // Pointer move, press and release each get a step of their own, so the menu meets them in
        // separate frames.
        Input::SetMousePosition(at);
        Frames(1);
        Input::SetMouseButton(0, true);
        Frames(1);
        Input::SetMouseButton(0, false);
        Frames(2);
    }
};

TEST_F(PlayTestMenu, ListsTheRecordingsAndReplaysOneInANewGame) {
    Frames(1);
    host::Object* list = world.FindObject("Replays");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Children().size(), 1u);
    EXPECT_EQ(list->GetComponentInChildren<host::Text>()->text, "050320241307");

    Click({512, 520});
    OrbelTestRunner* runner = OrbelTestRunner::current();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->GetObject()->Name(), "Replay");
    EXPECT_NE(runner->GetObject()->GetComponentInChildren<ScreenPositionIndicator>(true), nullptr);
    // Stops as soon as the replay ends, and after 3600 frames at the latest, which is one minute
    // of world time at 60 steps a second.
    for (int i = 0; i < 60 * 60 && runner->testRunning(); ++i) Frames(1);
    EXPECT_TRUE(runner->report().Success) << (runner->report().Notes.empty() ? "" : runner->report().Notes[0]);
    EXPECT_EQ(runner->report().ReplayedTest, "050320241307");
    EXPECT_TRUE(world.Scenes_().IsLoaded("DemoRoom2"));
}

TEST_F(PlayTestMenu, TheRecordButtonRecordsANewGame) {
    Frames(1);
    Click({512, 613});
    OrbelTestRecorder* recorder = OrbelTestRecorder::current();
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->GetObject()->Name(), "Recording");
    Frames(60);
    auto* content = world.FindFirst<SampleContent>();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->GameStarted);
    // An assertion rather than an expectation, since the next line reads element 0.
    ASSERT_FALSE(recorder->recordedTest().gameEvents.empty());
    EXPECT_EQ(recorder->recordedTest().gameEvents[0].ToString(), "start something");
    // Read while the recorder still exists; the files are checked only after it has been
    // destroyed.
    const std::string file = recorder->FilePath();
    world.DestroyImmediate(recorder->GetObject());
    EXPECT_TRUE(host::Storage::FileExists(file));
    // Cuts the 12 characters of "Recorded.xml" and keeps the folder with its separator, so
    // "x/Recorded.xml" becomes "x/evt_0.png".
    EXPECT_TRUE(host::Storage::FileExists(file.substr(0, file.size() - 12) + "evt_0.png"));
}

}  // namespace
}  // namespace booktest
