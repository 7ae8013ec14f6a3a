/*
 * Checks how the facade finds and runs what it is given by name, and how running tasks and timed
 * waits hold its gates. CountingTask is used in two ways: created directly in code, and built from
 * JSON files that the tests write below Resources/Tasks, for which its type must be registered
 * first. The tests begin with a started facade and an emptied journal, then advance it in
 * quarter-second frames and look at the counters, the gates and the captured log.
 */
#include "ContentFixture.h"

#include "core/content/TaskAssets.h"
#include "host/Log.h"
#include "support/WavFile.h"

namespace contenttest {

using Scripting::Task;
using Scripting::TaskDoneCallback;

// Reports success after `frames` frames; counts its runs and cancels.
class CountingTask : public Task {
public:
    // Stays 1 unless a test or a JSON file sets it; at 0 the task says that it needs no waiting.
    int frames = 1;
    int runs = 0;
    int cancels = 0;
    void DoAction() override { ++runs; }
    bool needsWaiting() const override { return frames > 0; }
    // Counts the request and stops nothing, so a WaitForFinish already under way still runs to its
    // end.
    void Cancel() override { ++cancels; }
    // Suspends once per frame to wait, then reports success. The callback may be empty, hence the
    // check.
    host::Routine WaitForFinish(host::Component&, TaskDoneCallback done) override {
        for (int i = 0; i < frames; ++i) co_await host::NextFrame{};
        if (done) done(true, *this);
    }
    // Ties the JSON key to the member, so "frames": 2 in the Walk asset makes that task last two
    // frames.
    template <class V>
    void VisitFields(V& v) {
        v("frames", frames);
    }
};

// A short silent PCM clip.
void WriteWav(const std::filesystem::path& file) { testsupport::WriteSilentWav(file, 0.1f, 48000); }

struct Scripts : ContentFixture {
    TestContent* content = nullptr;
    // The journal is cleared last, so that the entries of the startup do not count in the tests.
    void SetUp() override {
        ContentFixture::SetUp();
        host::TypeRegistry<Task>::Register<CountingTask>("CountingTask");
        // The cache is shared between tests while the files lie in the test's own folder, so an
        // asset of the same name must not be served from an earlier test. TearDown clears it for
        // the same reason.
        Scripting::TaskAssets::ClearCache();
        content = MakeContent();
        ASSERT_TRUE(RunUntilStarted(content));
        journal.clear();
    }
    void TearDown() override {
        Scripting::TaskAssets::ClearCache();
        ContentFixture::TearDown();
    }
    // The folder is created first because opening an output stream does not create missing
    // directories. The file name without its extension is the name to execute.
    void WriteTask(const std::string& name, const std::string& json) {
        std::filesystem::create_directories(dir.Path() / "Resources" / "Tasks");
        std::ofstream(dir.Path() / "Resources" / "Tasks" / (name + ".json")) << json;
    }
};

TEST_F(Scripts, ExecuteLooksUpScriptsThenTasksThenTaskAssetsThenSounds) {
    WriteTask("00000000", R"({"type": "CountingTask"})");
    WriteTask("Walk", R"({"type": "CountingTask", "frames": 2})");
    WriteWav(dir.Path() / "Resources" / "AudioEffects" / "Pop.wav");
    int done = 0;
    content->Execute("00000000", [&] { ++done; });  // the script, not the asset of the same name
    EXPECT_EQ(journal, (std::vector<std::string>{"script 00000000"}));
    EXPECT_EQ(done, 1);

    auto registered = Task::Create<CountingTask>();
    content->AddActionScript("Registered", registered);
    content->Execute("Registered", [&] { ++done; });
    EXPECT_EQ(registered->runs, 1);
    content->Execute("Walk", [&] { ++done; });
    // "Registered" lasts one frame and "Walk" two, so both are running now and both are finished
    // after two frames. With the script before them that makes three follow-ups.
    EXPECT_EQ(content->RunningTaskCount(), 2u);
    Frames(2);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(content->RunningTaskCount(), 0u);

    host::LogCapture capture;
    content->Execute("Pop", [&] { ++done; });
    EXPECT_EQ(content->PlayingSoundCount(), 1u);
    EXPECT_EQ(done, 3);  // a sound runs no follow-up
    // Skip mode holds the second sound back without an error, so the count stays at the one
    // already playing.
    Content::StartForceSkip();
    content->Execute("Pop");
    EXPECT_EQ(content->PlayingSoundCount(), 1u);
    Content::EndForcSkip();
    EXPECT_EQ(capture.Count(host::LogLevel::Error), 0u);
    // A name found nowhere is logged, and its follow-up is dropped.
    content->Execute("Nothing", [&] { ++done; });
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not execute Nothing"));
    EXPECT_EQ(done, 3);
}

TEST_F(Scripts, WaitForHoldsTheFlowGateAndAwaitDoesNot) {
    auto task = Task::Create<CountingTask>();
    task->frames = 2;
    int done = 0;
    content->Await(task, [&] { ++done; });
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    host::LogCapture capture;
    // A task that is still running is refused with a warning, and the second follow-up is lost:
    // done ends at 1. The name is empty here, which explains the two spaces in the message.
    content->Await(task, [&] { ++done; });
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Task  is allready running."));
    Frames(2);
    EXPECT_EQ(done, 1);

    task->name = "Dance";
    content->WaitFor(task, [&] { ++done; });
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    // The refused call must not keep the gate shut, which is why the gate has to be open again
    // after the task's two frames.
    content->WaitFor(task);
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Task Dance allready running."));
    EXPECT_FALSE(content->TriggerEvent(GameEvent("clicked", {"Door"})));  // no listener is asked meanwhile
    Frames(2);
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
}

TEST_F(Scripts, CancellingRunningTasksOpensTheGateWithoutTheirFollowUps) {
    auto task = Task::Create<CountingTask>();
    task->frames = 5;
    int done = 0;
    content->WaitFor(task, [&] { ++done; });
    content->CancelRunningTasks();
    EXPECT_EQ(task->cancels, 1);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    Frames(6);  // the task goes on to its end, unrecorded
    EXPECT_EQ(done, 0);
    // Works because the cancelled run has ended and the facade no longer lists the task. The one
    // follow-up counted belongs to this run.
    content->Await(task, [&] { ++done; });  // and can run again
    Frames(6);
    EXPECT_EQ(done, 1);
}

// Counts in steps of 0.25 s: 1 s before the pause, 0.25 s in the first paused frame, nothing in
// the first frame after it and 0.5 s in the next two give 1.75 s. One more frame reaches 2 s and
// opens both gates.
TEST_F(Scripts, WaitHoldsBothGatesForPlayedTime) {
    content->Wait(2);
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    Frames(4);  // 1 s
    Content::gamePaused(true);
    Frames(20);  // 5 s paused: the first paused frame still counts
    Content::gamePaused(false);
    Frames(3);  // the frame after the pause adds nothing
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    Frames(1);  // 2 s counted
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
}

// A wait begun in skip mode does not shut the gate at all. One that is already running when skip
// mode starts ends with the next frame, not at once.
TEST_F(Scripts, WaitInSkipMode) {
    Content::StartForceSkip();
    content->Wait(2);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    Content::EndForcSkip();
    content->Wait(2);
    Frames(1);
    Content::StartForceSkip();
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    Frames(1);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    Content::EndForcSkip();
}

// The 0.5 s call is due after two frames and the 1 s call after four, although the game is paused
// throughout. The second form takes a script name in place of a function.
TEST_F(Scripts, DelayedCallsCountHostTimeAlsoWhilePaused) {
    std::vector<std::string> ran;
    content->Delayed(1.0, [&] { ran.push_back("first"); });
    content->Delayed(0.5, "00000000");
    Content::gamePaused(true);
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"script 00000000"}));
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    Content::gamePaused(false);
}

TEST_F(Scripts, ConditionsAndTables) {
    EXPECT_FALSE(content->Test("00000000"));
    content->Book_Counter.Integer(3);
    // The same name stands for a script and for a condition, which are looked up separately: Test
    // runs no script, as the journal shows at the end.
    EXPECT_TRUE(content->Test("00000000"));
    content->Lamp->IsPowerSource(true);
    content->Lamp->IsSwitchedOn(true);
    EXPECT_TRUE(content->Test("Lamp"));
    EXPECT_FALSE(content->Test("Unknown"));
    EXPECT_FALSE(content->CheckFlowCondition(7));
    content->RunFlowInstructions(7);
    host::LogCapture capture;
    // A name that is already taken is refused with an error and the first script stays, so Execute
    // notes "script 00000000" and not "second".
    content->AddActionScript("00000000", [] { Note("second"); });
    EXPECT_EQ(capture.Count(host::LogLevel::Error), 1u);
    content->Execute("00000000");
    EXPECT_EQ(journal, (std::vector<std::string>{"script 00000000"}));
    EXPECT_EQ(content->scriptsRegistered, 1);
}

}  // namespace contenttest
