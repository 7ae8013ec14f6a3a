// A game recorded with the recorder and replayed with the runner, as the game changed in between.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/playtest/PlayTestFixture.h"
#include "host/Log.h"
#include "host/Storage.h"
#include "host/input/Input.h"

namespace playtest {
namespace {

// Gives the index of the first event with exactly this text, or -1. Strokes and samples name the
// event they follow by the same index, so the result can be compared with their afterEvent.
int IndexOf(const RecordedTest& test, const std::string& text) {
    for (size_t i = 0; i < test.gameEvents.size(); ++i)
        if (test.gameEvents[i].ToString() == text) return int(i);
    return -1;
}

// One way in which recording and game differ. The first function edits the recorded file before
// the replay, the second the running game, and the outcome is the text that Outcome() makes of the
// report.
struct RunnerCase {
    const char* what;
    std::function<void(RecordedTest&)> editRecording;  // may be empty
    std::function<void(PlayTestFixture&)> changeGame;  // may be empty
    const char* outcome;
};

struct RunnerFixture : PlayTestFixture {
    // Gives an empty recording when loading fails, so the caller goes on with a failure already
    // noted. ASSERT_TRUE would not compile here, because it returns without a value.
    RecordedTest Load(const std::string& name) {
        auto test = RecordedTest::LoadFromFile(*host::Storage::FullPath(RecordedTestFolder(name) + "Recorded.xml"));
        EXPECT_TRUE(test);
        return test ? *test : RecordedTest{};
    }
};

TEST_F(RunnerFixture, ARecordedGameReplaysAgainstTheGameAsItIsNow) {
    // The single-sample stroke in the last case lies on the lamp and comes before all others.
    // Replayed as a click, it would raise "clicked Lamp" where "clicked Door" is expected, so
    // passing shows that it was left out.
    const RunnerCase cases[] = {
        {"the same game", {}, {}, "passed: All recorded Pointer events were played."},
        {"another event than recorded", {}, [](PlayTestFixture& f) { f.door->instead = "Window"; },
         "failed: Triggered event clicked Window did not match expected event clicked Door"},
        {"an event more than recorded", {}, [](PlayTestFixture& f) { f.lamp->alsoAfter = "Bell"; },
         "failed: List of Expected events Exceded."},
        {"a recorded event that no longer comes",
         [](RecordedTest& t) {
             // Puts "opened Door" right behind "clicked Door". Every later event moves up by one,
             // so strokes that followed the door click or a later event must move too. With the
             // door at index 3, the new event gets 4 and the lamp stroke that waited for 3 now
             // waits for 4, which never comes.
             const int door = IndexOf(t, "clicked Door");
             RecordedGameEvent opened = t.gameEvents[size_t(door)];
             opened.action = "opened";
             t.gameEvents.insert(t.gameEvents.begin() + door + 1, opened);
             for (auto& stroke : t.pointerEvents)
                 if (stroke.afterEvent >= door) ++stroke.afterEvent;
         },
         {}, "failed: Test endend waiting for event 'opened Door'."},
        {"a recorded event after the last stroke that no longer comes",
         [](RecordedTest& t) {
             // The copy keeps the object name and changes only the verb. It stands behind the last
             // event and no stroke follows it, so all strokes are played and the runner is left
             // waiting for it.
             RecordedGameEvent rang = t.gameEvents.back();
             rang.action = "rang";
             t.gameEvents.push_back(rang);
         },
         {}, "failed: Test endend waiting for event 'rang Lamp'."},
        {"a stroke of a single sample is not replayed",
         [](RecordedTest& t) { t.pointerEvents.insert(t.pointerEvents.begin(), RecordedPointerEvent(-1, 0, 0, {150, 50})); },
         {}, "passed: All recorded Pointer events were played."},
    };
    for (const RunnerCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = RecordDoorThenLamp();
        if (c.editRecording) {
            RecordedTest test = Load(name);
            c.editRecording(test);
            ASSERT_TRUE(test.SaveToFile(RecordedTestFolder(name) + "Recorded.xml"));
        }
        // NewGame replaces the door and lamp components, so the change has to come after it. For
        // the same reason the replay is told not to start a fresh game, which would throw the
        // change away.
        NewGame();  // the game as it is now
        if (c.changeGame) c.changeGame(*this);
        OrbelTestRunner* runner = Replay(name, false);
        // Replay also gives up after 3600 frames, so this tells a test that ended by itself from
        // one that ran out of time.
        EXPECT_FALSE(runner->testRunning());
        EXPECT_EQ(Outcome(runner->report()), c.outcome);
        EXPECT_TRUE(host::Storage::FileExists(runner->ReportFile()));
        // The fixture's clock stands still, so names taken from the time would repeat in the next
        // case and meet the files of this one.
        host::Storage::Delete("Tests");
    }
}

TEST_F(RunnerFixture, AReplayFeedsTheRecordedStrokesThroughTheInputModule) {
    const std::string name = RecordDoorThenLamp();
    OrbelTestRunner* runner = Replay(name);
    EXPECT_TRUE(runner->report().Success);
    // Replay started a fresh game with new components, so the clicks made while recording are not
    // in these counts.
    EXPECT_EQ(door->clicks, 1);
    EXPECT_EQ(lamp->clicks, 1);
    EXPECT_EQ(runner->report().ReplayedTest, name);
    // The report lies in its own stamp's folder, with a screenshot per arrived event and the page.
    EXPECT_EQ(runner->ReportFile(), "Tests/Reports/" + runner->report().TestName + "/Report.xml");
    EXPECT_TRUE(host::Storage::FileExists(runner->report().Folder() + "Report.html"));
    auto reread = TestReport::LoadFromFile(*host::Storage::FullPath(runner->ReportFile()));
    ASSERT_TRUE(reread);
    EXPECT_EQ(Outcome(*reread), Outcome(runner->report()));
}

// Records two acceleration readings between the door click and the lamp click, then checks that
// the second is in force again when the replay clicks the lamp.
TEST_F(RunnerFixture, AReplayShakesTheDeviceWhenTheRecordingDid) {
    NewGame();
    host::Object* recording = world->CreateObject("Recording");
    auto* recorder = recording->AddComponent<OrbelTestRecorder>();
    Step(30);
    Click({40, 50});
    Step(5);
    host::Input::SetAcceleration({0.6f, 0, -1});
    Step();
    host::Input::SetAcceleration({0, 0.6f, -1});
    Step(3);
    Click({150, 50});
    const auto& samples = recorder->recordedTest().accelerations;
    // Four frames ran before the lamp click with a changed reading, yet there are two samples: a
    // reading that stays the same adds none.
    ASSERT_EQ(samples.size(), 2u);
    const int doorClicked = IndexOf(recorder->recordedTest(), "clicked Door");
    EXPECT_EQ(samples[0].afterEvent, doorClicked);
    EXPECT_NEAR(samples[1].relativeStartTime - samples[0].relativeStartTime, kFrame, 1e-4f);
    // The path and the samples above belong to the recorder, so they are used before it is
    // destroyed. The file is read only after that.
    const std::string folder = recorder->AbsoluteTestPath();
    world->DestroyImmediate(recording);
    // Cuts off the leading folders and the closing slash. "Tests/Recorded/050320241307/" has 28
    // characters, so 28 - 1 - 15 = 12 are taken from position 15.
    const std::string name = folder.substr(std::string("Tests/Recorded/").size(),
                                           folder.size() - 1 - std::string("Tests/Recorded/").size());
    EXPECT_EQ(Load(name).accelerations.size(), 2u);

    // Clears the reading left over from recording, so that what the lamp click sees can come only
    // from the replay.
    host::Input::Reset();
    NewGame();
    host::Vec3 atLampClick;
    // The listener hangs on an object of the new world, so it is added after NewGame and the
    // replay must stay in this world.
    Content::TriggeredGameEvent().Add(*world->CreateObject("Watch"), [&](const GameEvent& e) {
        if (e.ToString() == "clicked Lamp") atLampClick = host::Input::Acceleration();
    });
    OrbelTestRunner* runner = Replay(name, false);
    EXPECT_TRUE(runner->report().Success);
    EXPECT_EQ(atLampClick, (host::Vec3{0, 0.6f, -1}));
}

TEST_F(RunnerFixture, AReplayerGoingAwayEndsItsTestAndHearsNoMoreEvents) {
    const std::string name = RecordDoorThenLamp();
    NewGame();
    host::Object* replay = world->CreateObject("Replay");
    auto* runner = replay->AddComponent<OrbelTestRunner>();
    runner->LoadTest(name);  // waits InitalReplayDelay (10 s) before the first stroke
    // Thirty frames are half a second, well within the ten-second delay, so the runner goes away
    // before it has played a stroke.
    Step(30);
    // Copied now, because the runner is gone when the report is read.
    const std::string reportFile = runner->ReportFile();
    world->DestroyImmediate(replay);
    Content::Instance()->TriggerEvent(GameEvent("clicked", {"Door"}));  // nobody to hear it
    auto report = TestReport::LoadFromFile(*host::Storage::FullPath(reportFile));
    ASSERT_TRUE(report);
    EXPECT_EQ(Outcome(*report), "failed: Ended test as application was quited.");
}

TEST_F(RunnerFixture, AGameEndedAndStartedAgainBetweenTwoClicksIsRecordedAndReplayedToTheEnd) {
    // As quitting to the library and opening the book again: the facade's end clears its class-wide events.
    auto startAgain = [this] {
        // The old facade has to be gone before the next one starts. Recorder and runner live on
        // objects of their own and stay through the restart.
        world->DestroyImmediate(Content::Instance()->GetObject());
        ASSERT_TRUE(RunUntilStarted(MakeContent()));
    };
    const std::string name = RecordDoorThenLamp(startAgain);
    // A lamp click that was not recorded gives -1 and fails here, so this also shows that
    // recording went on after the restart.
    EXPECT_GT(IndexOf(Load(name), "clicked Lamp"), IndexOf(Load(name), "clicked Door"));
    NewGame();
    auto* runner = world->CreateObject("Replay")->AddComponent<OrbelTestRunner>();
    runner->InitalReplayDelay = 0.5f;
    runner->WaitForEvents = 1;
    runner->LoadTest(name);
    // Steps by hand instead of calling Replay, since the restart must fall between the two clicks
    // as it did in the recording. The first arrived event marks that place, and the limit is 3600
    // frames, a minute of game time.
    for (int i = 0; i < 60 * 60 && runner->arrivedEvents().empty(); ++i) Step();
    startAgain();
    for (int i = 0; i < 60 * 60 && runner->testRunning(); ++i) Step();
    EXPECT_EQ(Outcome(runner->report()), "passed: All recorded Pointer events were played.");
}

TEST_F(RunnerFixture, ADamagedRecordingEndsTheTestAtOnceNamingTheFileAndTheFault) {
    ASSERT_TRUE(host::Storage::WriteText("Broken.xml", "<RecordedTest><width>1"));
    NewGame();
    host::LogCapture log;
    auto* runner = world->CreateObject("Replay")->AddComponent<OrbelTestRunner>();
    // Takes the full path of a file, where LoadTest takes a recording's name. The report then
    // names the replayed test after the file without its extension.
    runner->LoadTestFile(*host::Storage::FullPath("Broken.xml"));
    EXPECT_FALSE(runner->testRunning());
    const std::string file = host::Storage::FullPath("Broken.xml")->string();
    EXPECT_EQ(Outcome(runner->report()),
              "failed: Could not replay the recording '" + file + "': the file is not well-formed XML.");
    EXPECT_EQ(runner->report().ReplayedTest, "Broken");
    Step(5);  // nothing more happens
    // Still a single note after five more frames, so the test was not ended a second time.
    EXPECT_EQ(runner->report().Notes.size(), 1u);
    EXPECT_TRUE(host::Storage::FileExists(runner->ReportFile()));
}

}  // namespace
}  // namespace playtest
