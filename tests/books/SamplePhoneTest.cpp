// The kitchen's phone in the sample: Pip's message arrives on the closed phone as the kitchen chapter
// begins, the badge on the table counts it, a continued game still shows it unread, and opening the phone
// reads it. The quiz's stone question waits for the stone to be moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ClickOn.h"
#include "SampleWorld.h"
#include "core/CoreStatics.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/ui/Text.h"
#include "support/TempDir.h"
#include "ui/MobileUI.h"
#include "ui/UserInterface.h"

namespace booktest {
namespace {
using namespace OrbelSystem;

struct SamplePhone : ::testing::Test {
    testsupport::TempDir dir;
    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
    }
    void TearDown() override { EndSampleRun(); }
    static bool Until(SampleWorld& run, const std::function<bool()>& done) {
        for (int i = 0; i < 900 && !done(); ++i) run.Frames(1);
        return done();
    }
    static void Click(SampleWorld& run, const char* room, const char* child) {
        ClickOn(run.world, [&](int n) { run.Frames(n); }, room, child);
    }
    // The table's badge as shown: its count, or "-" while hidden.
    static std::string Badge(SampleWorld& run) {
        host::Object* badge = run.world.FindObject("DemoRoom2")->FindChild("Phone/Badge");
        return badge->ActiveInHierarchy() ? badge->FindChild("Count")->GetComponent<host::Text>()->text : "-";
    }
    static MobileUI* Phone() { return dynamic_cast<MobileUI*>(UserInterface::GetElement("MobileUI")); }
};

TEST_F(SamplePhone, PipsMessageWaitsOnTheBadgeThroughASavedGameUntilThePhoneIsOpened) {
    {
        SampleWorld run;
        ASSERT_TRUE(run.StartGame());
        EXPECT_FALSE(run.content->Test("KeyFound"));
        Click(run, "DemoRoom1", "Stone");
        EXPECT_TRUE(run.content->Test("KeyFound"));
        for (int i = 0; i < 3; ++i) Click(run, "DemoRoom1", "Ball");
        ASSERT_TRUE(Until(run, [&] { return run.content->CurrentRoomName() == "DemoRoom2"; }));
        ASSERT_TRUE(Until(run, [&] { return Badge(run) == "1"; }));
        EXPECT_TRUE(run.content->Save());
        run.Frames(5);
    }
    CoreStatics::ResetAll();
    RegisterSampleApp();
    host::LogCapture log;
    SampleWorld run;  // continues the saved game
    ASSERT_TRUE(run.world.Scenes_().LoadScene("MasterScene"));
    run.content = run.world.FindFirst<SampleContent>();
    ASSERT_NE(run.content, nullptr);
    ASSERT_TRUE(Until(run, [&] { return run.content->lastLoadSucceeded() && run.world.FindObject("DemoRoom2"); }));
    run.Frames(240);
    EXPECT_EQ(Badge(run), "1");
    const auto& messages = Phone()->history.messages;
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "00000110"), 1) << "Pip writes once a game";
    Click(run, "DemoRoom2", "Phone");
    EXPECT_TRUE(Phone()->visible());
    EXPECT_EQ(Badge(run), "-");
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace booktest
