// A game saved in the garden while the story already is in the kitchen's chapter: continuing it loads the
// garden, and the chapter's start, played again, changes to the kitchen. The load's fade-in and that room
// change must not hold each other up.
#include <gtest/gtest.h>

#include "ClickOn.h"
#include "SampleWorld.h"
#include "core/CoreStatics.h"
#include "host/Log.h"
#include "story/flow/FlowContext.h"
#include "support/TempDir.h"
#include "ui/MobileUI.h"
#include "ui/ScreenFader.h"
#include "ui/UserInterface.h"

namespace booktest {
namespace {
using namespace OrbelSystem;

struct ContinueIntoChapterRoom : ::testing::Test {
    testsupport::TempDir dir;
    void SetUp() override {
        PrepareSampleRun(dir.Path() / "persistent");
        RegisterSampleApp();
    }
    void TearDown() override { EndSampleRun(); }
    static MobileUI* Phone() { return dynamic_cast<MobileUI*>(UserInterface::GetElement("MobileUI")); }
};

TEST_F(ContinueIntoChapterRoom, TheKitchenTakesTapsAsSoonAsItHasFadedInWithoutAWarning) {
    {
        SampleWorld run;
        ASSERT_TRUE(run.StartGame());
        for (int i = 0; i < 3; ++i) ClickOn(run.world, [&](int n) { run.Frames(n); }, "DemoRoom1", "Ball");
        ASSERT_TRUE(run.Until([&] { return run.content->CurrentRoomName() == "DemoRoom2"; }));
        ASSERT_TRUE(run.Settled());
        ASSERT_TRUE(run.EnterRoom("DemoRoom1"));
        ASSERT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter2");
        ASSERT_TRUE(run.content->Save());
    }
    CoreStatics::ResetAll();
    RegisterSampleApp();
    host::LogCapture log;
    SampleWorld run;
    ASSERT_TRUE(run.ContinueGame());
    ASSERT_TRUE(run.Until([&] {
        return run.content->CurrentRoomName() == "DemoRoom2" && ScreenFader::isFadedIn() &&
               !Content::InteractionLock().IsLocked();
    }));
    ClickOn(run.world, [&](int n) { run.Frames(n); }, "DemoRoom2", "Phone");
    EXPECT_TRUE(Phone()->visible()) << "the tap on the phone was lost";
    run.Frames(180);  // past the time the load would wait for its fade-in
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0u);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace booktest
