/*
 * Runs loop and one-shot sound tasks on a started content with silent clips of known length, so
 * that the moment a task reports can be counted in frames of 0.25 s. Start passes a callback that
 * leaves the result in `reported`. Muting goes to an installed journal instead of a mixer and
 * lands in the same list as the notes of story callbacks, which lets the tests compare their
 * order. SetUp creates the clips and installs the journal before the content starts, and TearDown
 * clears the static state a test may leave behind.
 */
#include "core/content/ContentFixture.h"
#include "core/content/MuteJournal.h"

#include <filesystem>
#include <fstream>

#include "core/content/TaskAssets.h"
#include "host/Log.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "story/StoryTypes.h"
#include "story/TaskFactories.h"
#include "support/WavFile.h"

namespace contenttest {

using namespace OrbelSystem::Scripting;

struct AudioTasks : ContentFixture {
    TestContent* content = nullptr;
    std::unique_ptr<host::AudioSystem> audio;
    MuteJournal mixer;
    // Declared after the mixer it is given, so it is destroyed before it even if TearDown has not
    // reset it.
    std::unique_ptr<InstalledSide<IInterfaceSide>> installed;
    std::string reported;  // "ok" or "fail" once the task reports

    void SetUp() override {
        ContentFixture::SetUp();
        RegisterStoryTypes();
        audio = std::make_unique<host::AudioSystem>(*world);
        installed = std::make_unique<InstalledSide<IInterfaceSide>>(mixer);
        // 1.5 s are six frames and the 0.5 s of the other clip are two; the frame counts in the
        // tests rest on these lengths.
        testsupport::WriteSilentWav(dir.Path() / "Resources" / "AudioEffects" / "Chime.wav", 1.5f);
        testsupport::WriteSilentWav(dir.Path() / "Resources" / "AudioEffects" / "Hum.wav", 0.5f);
        content = MakeContent();
        ASSERT_TRUE(RunUntilStarted(content));
        // Drops what starting the content has noted, so a test sees just its own entries.
        journal.clear();
    }
    void TearDown() override {
        // The audio system was built on the fixture's world and has to go before the base class
        // takes that down.
        installed.reset();
        audio.reset();
        // Loaded task assets and skip mode are static and would otherwise carry over into the next
        // test.
        TaskAssets::ClearCache();
        Content::EndForcSkip();
        ContentFixture::TearDown();
    }
    void Start(const TaskPtr& task) {
        // Emptied before the run, because a task may report within Run itself, and a result left
        // from an earlier task would look like its own.
        reported.clear();
        task->Run(*content, [this](bool ok, Task&) { reported = ok ? "ok" : "fail"; });
    }
    // Frames of 0.25 s until the task reports (at most 40); how many it took.
    int FramesUntilReported() {
        int n = 0;
        // Gives 0 if the task has already reported and 40 if it never does, so a stuck task fails
        // its expectation instead of looping forever.
        while (reported.empty() && n < 40) {
            Frames(1);
            ++n;
        }
        return n;
    }
    std::vector<host::AudioSource*> Sources() const { return content->GetObject()->GetComponents<host::AudioSource>(); }
};

TEST_F(AudioTasks, TimedLoopPlaysForItsSecondsThenStopsAndReports) {
    auto task = Run::Loop("Hum", 2);
    EXPECT_EQ(task->timingType(), TaskDurationType::Fixed);
    EXPECT_EQ(task->duration(), 2);
    Start(task);
    EXPECT_TRUE(content->IsLooping("Hum"));
    ASSERT_EQ(Sources().size(), 1u);
    EXPECT_TRUE(Sources()[0]->loop);
    Frames(7);  // 1.75 s: the loop still plays, past the clip's own length
    EXPECT_TRUE(reported.empty());
    EXPECT_TRUE(Sources()[0]->IsPlaying());
    // Two more frames make 2.25 s, past the two seconds asked for.
    Frames(2);
    EXPECT_EQ(reported, "ok");
    EXPECT_FALSE(content->IsLooping("Hum"));
}

TEST_F(AudioTasks, LoopsAreOnePerNameAndPlayInSkipMode) {
    Content::StartForceSkip();
    Start(Run::Loop("Hum"));
    EXPECT_EQ(reported, "ok");  // starting does not wait
    // The second start finds the name already looping and reports without adding a source.
    Start(Run::Loop("Hum"));
    EXPECT_EQ(Sources().size(), 1u);
    EXPECT_TRUE(content->IsLooping("Hum"));
    Start(Stop::Loop("Hum"));
    EXPECT_EQ(reported, "ok");
    EXPECT_FALSE(content->IsLooping("Hum"));
}

TEST_F(AudioTasks, CancelledTimedLoopStopsNowAndStillReportsAfterItsTime) {
    auto task = Seconds::Loop("Hum", 1);
    Start(task);
    Frames(1);
    // Silence comes at once but the time runs on: one of the four frames has passed, so the report
    // is three frames away, and it is "ok" despite the cancelling.
    task->Cancel();
    EXPECT_FALSE(content->IsLooping("Hum"));
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(FramesUntilReported(), 3);
    EXPECT_EQ(reported, "ok");
}

TEST_F(AudioTasks, MissingLoopOnlyLogs) {
    host::LogCapture capture;
    // A loop that cannot start counts as done, so a story goes on after the error line. A one-shot
    // sound without its clip reports "fail" instead.
    Start(Run::Loop("Nothing"));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not execute Nothing"));
    EXPECT_EQ(reported, "ok");
}

TEST_F(AudioTasks, PlaySoundPlaysOnceAndWaitsTheClipAsAsked) {
    struct Case {
        const char* name;
        bool wait;
        bool skip;
        size_t sourcesPlaying;
        int framesToReport;  // 0: at once
        const char* result;
    };
    // Waiting lasts the clip's 1.5 s, or 6 frames. Skip mode drops the sound but not the wait, so
    // the third row has no source playing and still takes 6 frames.
    const std::vector<Case> cases = {
        {"waits the clip's 1.5 s", true, false, 1, 6, "ok"},
        {"does not wait", false, false, 1, 0, "ok"},
        {"in skip mode plays nothing and still waits", true, true, 0, 6, "ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.skip) Content::StartForceSkip();
        auto task = Run::Sound("Chime", "SFX");
        if (!c.wait) task->dontWait();
        EXPECT_EQ(task->timingType(), c.wait ? TaskDurationType::Fixed : TaskDurationType::Instant);
        Start(task);
        EXPECT_EQ(content->PlayingSoundCount(), c.sourcesPlaying);
        // In the skip row nothing plays, so there is no source of this sound to look at.
        if (c.sourcesPlaying) {
            EXPECT_EQ(Sources().back()->outputGroupName, "SFX");
        }
        EXPECT_EQ(reported.empty() ? FramesUntilReported() : 0, c.framesToReport);
        EXPECT_EQ(reported, c.result);
        Content::EndForcSkip();
        // The row that does not wait leaves its clip playing, which would raise the next row's
        // count from 0 to 1.
        content->StopPlayingSounds();
        Frames(1);
    }
}

TEST_F(AudioTasks, PlaySoundWithoutClipFailsAtOnceAfterTheErrorLine) {
    host::LogCapture capture;
    Start(Run::Sound("Nothing")->mute({"SFX"}));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Could not execute Nothing"));
    EXPECT_EQ(reported, "fail");
    // The group is muted before the clip is found missing, so the failure has to release it, still
    // within Start.
    EXPECT_EQ(journal, (std::vector<std::string>{"mute SFX", "unmute SFX"}));
}

TEST_F(AudioTasks, MutedGroupsComeBackWhenTheClipHasPassedAndOnlyThen) {
    Start(Run::Sound("Chime")->mute({"SFX", "Dubbing"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"mute SFX", "mute Dubbing"}));
    // 1.25 s in, the clip is not over and the groups are still muted; the sixth frame completes
    // 1.5 s and releases them in the order they were muted.
    Frames(5);
    EXPECT_EQ(journal.size(), 2u);
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"mute SFX", "mute Dubbing", "unmute SFX", "unmute Dubbing"}));

    // A sound that does not wait leaves its groups muted.
    journal.clear();
    Start(Run::Sound("Chime")->dontWait()->mute({"SFX"}));
    // 2.5 s are well past the clip's end, so the missing unmute is not just late.
    Frames(10);
    EXPECT_EQ(journal, (std::vector<std::string>{"mute SFX"}));
}

TEST_F(AudioTasks, DesignersTaskAssetsOfBothKindsRunByName) {
    // An ofstream does not create missing folders, so without this the task files would not be
    // written.
    std::filesystem::create_directories(dir.Path() / "Resources" / "Tasks");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before Execute looks for it.
    std::ofstream(dir.Path() / "Resources" / "Tasks" / "RadioOn.json")
        << R"({"type": "Audio/Loop", "audioClip": "Hum", "mode": "Duration", "_duration": 0.5})";
    std::ofstream(dir.Path() / "Resources" / "Tasks" / "Doorbell.json")
        << R"({"type": "Audio/PlayOnce", "audioClip": "Chime", "usedMixerGroup": "UI", "mutedGroups": ["SFX"]})";
    content->Execute("RadioOn", [] { Note("radio off"); });
    content->Execute("Doorbell", [] { Note("bell done"); });
    EXPECT_TRUE(content->IsLooping("Hum"));
    EXPECT_EQ(Sources().back()->outputGroupName, "UI");
    // Both tasks run side by side: the loop ends after 0.5 s, the bell after 1.5 s with the sixth
    // frame. The muted group comes back before the bell's callback runs, so what follows can
    // already be heard.
    Frames(6);
    EXPECT_FALSE(content->IsLooping("Hum"));
    EXPECT_EQ(journal, (std::vector<std::string>{"mute SFX", "radio off", "unmute SFX", "bell done"}));
}

TEST_F(AudioTasks, TheStorysWaitForASoundHoldsTheFlowGateForTheClip) {
    content->WaitFor(Run::Sound("Chime"), [] { Note("after the sound"); });
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    // At 1.25 s the callback must not have run; the sixth frame ends the clip, opens the gate and
    // runs it.
    Frames(5);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_EQ(journal, (std::vector<std::string>{"after the sound"}));
}

}  // namespace contenttest
