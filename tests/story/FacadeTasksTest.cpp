/*
 * Runs story tasks against a started test content and judges them by the shared journal, the count
 * of successful reports and the room state the content holds. SetUp starts the content and then
 * clears the journal, so an expected journal lists just what the test itself caused. Tests that
 * wait step frames, either a fixed number or up to 20 until a flag is set, so a task that does not
 * report fails its test instead of hanging it.
 */
#include "core/content/ContentFixture.h"

#include "host/Log.h"
#include "host/SceneManager.h"
#include "story/EnterRoom.h"
#include "story/GateTasks.h"
#include "story/ScriptTasks.h"
#include "story/StoryTypes.h"
#include "story/TaskFactories.h"
#include "story/TaskOperators.h"

namespace contenttest {

using namespace OrbelSystem::Scripting;

struct FacadeTasks : ContentFixture {
    TestContent* content = nullptr;
    int reported = 0;
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterStoryTypes();
        content = MakeContent();
        // When this assertion fails, gtest skips the test body, so the tests can use content
        // without a null check.
        ASSERT_TRUE(RunUntilStarted(content));
        journal.clear();
    }
    TaskDoneCallback Count() {
        // A failed report adds 0, so a count equal to the number of runs proves that each one
        // reported success.
        return [this](bool ok, Task&) { reported += ok; };
    }
};

TEST_F(FacadeTasks, ExecuteAndScriptedInstructions) {
    auto scripted = Task::Create<ScriptedInstruction>();
    scripted->ScriptId = "00000000";
    scripted->Run(*content, Count());
    EXPECT_EQ(journal, (std::vector<std::string>{"script 00000000"}));
    // This id adds nothing to the journal but still reports success, which the count of 3 below
    // depends on.
    scripted->ScriptId = "000000FF";
    scripted->Run(*content, Count());
    EXPECT_EQ(journal.size(), 1u);
    host::LogCapture capture;
    Run::Execute("Unknown")->Run(*content, Count());
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not execute Unknown"));
    EXPECT_EQ(reported, 3);
    Run::Function([] { Note("function"); })->Run(*content, Count());
    EXPECT_EQ(journal.back(), "function");
}

TEST_F(FacadeTasks, FlowStepsQueuedOnTheGateRunWhenAnAwaitedTaskEnds) {
    content->WaitFor(Seconds::Wait(0.5) - Run::Function([] { Note("task end"); }), [] { Note("doAfter"); });
    // The wait already holds the gate here, so the step is queued, as the empty journal shows, and
    // runs once the awaited sequence ends.
    Content::FlowLock().WhenUnlocked([] { Note("next flow step"); });
    EXPECT_TRUE(journal.empty());
    Frames(4);
    // The gate is released before the caller's follow-up runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"task end", "next flow step", "doAfter"}));
}

TEST_F(FacadeTasks, EnterRoomWaitsAsAsked) {
    struct Case {
        EnterRoom::WaitingType waitFor;
        std::string reportedAfter;  // the phase seen last when the task reports
    };
    const std::vector<Case> cases = {{EnterRoom::WaitingType::DontWait, "BeforeChange"},
                                     {EnterRoom::WaitingType::WaitForFadeOut, "AfterFadeOut"},
                                     {EnterRoom::WaitingType::Done, "AfterChange"}};
    std::string lastPhase;
    Content::AnyRoomChangeEvent().Add(host::NewEventKey(), [&](const ChangeRoomEventData& d) {
        // Indexed by the numeric value of the phase, so the order must stay that of the enum.
        static const char* names[] = {"BeforeChange", "AfterFadeOut", "BeforePlacing", "AfterPlacing",
                                      "AfterFadeIn", "AfterChange"};
        lastPhase = names[static_cast<int>(d.type)];
    });
    // The content starts in Garden, so going to Kitchen, Garden and Kitchen makes each case a real
    // room change.
    bool toKitchen = true;
    for (const auto& c : cases) {
        auto task = EnterRoom::Room(toKitchen ? "Kitchen" : "Garden");
        task->waitFor = c.waitFor;
        std::string seen;
        task->Run(*content, [&](bool, Task&) { seen = lastPhase; });
        // An empty string means not yet reported; this works because a phase has been raised
        // before the earliest report.
        for (int i = 0; i < 20 && seen.empty(); ++i) Frames(1);
        EXPECT_EQ(seen, c.reportedAfter);
        // DontWait and WaitForFadeOut report in the middle of the change, so it has to finish
        // before the room name is checked and the next case starts.
        for (int i = 0; i < 20 && Content::inRoomChange(); ++i) Frames(1);
        EXPECT_EQ(content->CurrentRoomName(), toKitchen ? "Kitchen" : "Garden");
        toKitchen = !toKitchen;
    }
    EXPECT_EQ(Content::AfterRoomChange().Count(), 0u);  // every task let go of its subscription
}

TEST_F(FacadeTasks, EnterRoomWithAnUnknownRoomOrNoParentReportsAtOnce) {
    EnterRoom::Room("Attic")->Run(*content, Count());
    EnterRoom::Parent()->Run(*content, Count());
    // No frame is stepped, so both tasks reported success inside Run.
    EXPECT_EQ(reported, 2);
    EXPECT_FALSE(Content::inRoomChange());
    EXPECT_EQ(EnterRoom::Parent()->description(), "Leave Closeup");
    EXPECT_EQ(EnterRoom::Room("Attic")->description(), "Enter Attic");
}

TEST_F(FacadeTasks, LeavingACloseUpReturnsToItsParentWithoutPlacing) {
    auto run = [&](TaskPtr task) {
        bool done = false;
        task->Run(*content, [&](bool, Task&) { done = true; });
        for (int i = 0; i < 20 && !done; ++i) Frames(1);
        return done;
    };
    ASSERT_TRUE(run(EnterRoom::Room("Kitchen")));
    // Shelf has to be entered from Kitchen, since for a close-up the room being left becomes the
    // parent.
    ASSERT_TRUE(run(EnterRoom::Room("Shelf")));
    EXPECT_EQ(content->ParentRoomName(), "Kitchen");
    EXPECT_TRUE(world->Scenes_().IsLoaded("Kitchen"));  // a close-up keeps its parent loaded
    journal.clear();
    ASSERT_TRUE(run(EnterRoom::Parent()));
    EXPECT_EQ(content->CurrentRoomName(), "Kitchen");
    EXPECT_EQ(content->ParentRoomName(), "");
    EXPECT_FALSE(world->Scenes_().IsLoaded("Shelf"));
    EXPECT_EQ(journal, (std::vector<std::string>{"enter room Kitchen"}));  // no portals: nothing placed
}

TEST_F(FacadeTasks, ARoomChangeRaisesItsPhasesAndTheEnterEvent) {
    std::vector<int> phases;
    Content::AnyRoomChangeEvent().Add(host::NewEventKey(),
                                      [&](const ChangeRoomEventData& d) { phases.push_back(static_cast<int>(d.type)); });
    auto enter = std::make_unique<TestListener>("enter", GameEvent("enter", {"Kitchen"}), 0, &journal);
    Content::RegisterEventListener(enter.get());
    bool done = false;
    content->LoadScene("Kitchen", [&] { done = true; });
    for (int i = 0; i < 20 && !done; ++i) Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 5}));  // no fader: no fade-in phase
    // The portals are given the name of the room that was left, and the listener gets the enter
    // event after they are placed.
    EXPECT_EQ(journal, (std::vector<std::string>{"enter room Kitchen", "portals Kitchen from 'Garden'",
                                                 "enter <- enter Kitchen"}));
    EXPECT_FALSE(world->Scenes_().IsLoaded("Garden"));
    host::LogCapture capture;
    content->LoadScene("Attic");
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Tried to load unknown room Attic"));
}

}  // namespace contenttest
