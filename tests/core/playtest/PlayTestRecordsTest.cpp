// Strokes, events, recordings and reports as records and as files.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/content/GameEvent.h"
#include "core/playtest/PlayTestRecords.h"
#include "host/Log.h"
#include "host/Storage.h"
#include "support/TempDir.h"

namespace playtest {
namespace {

using namespace OrbelSystem;
using host::Vec2;

// Points the storage at a temporary folder for each test. TearDown puts the default root back
// while that folder still exists, since the member is destroyed only afterwards.
struct StorageFixture : ::testing::Test {
    testsupport::TempDir dir;
    void SetUp() override { host::Storage::SetRoot(dir.Path()); }
    void TearDown() override { host::Storage::SetRoot(host::Storage::DefaultRoot()); }
    std::filesystem::path Full(const char* relative) { return *host::Storage::FullPath(relative); }
};

// Each case starts a stroke at time 1.0 at (10, 20), which already stores the first sample, and
// then feeds it one more position. A count of 1 means that the position was dropped.
TEST(RecordedPointerEvent, SamplesOnlyWhenTimeWentOnAndThePointerMovedMoreThanAQuarterPixel) {
    struct Case {
        const char* what;
        bool end;
        float time;
        Vec2 at;
        size_t samples;
    };
    // 10.25 is exact in a float, so the first case sits right on the limit and shows that it is
    // exclusive. The diagonal move is 0.18 by 0.24, under the limit on both axes, but its length
    // is 0.3, so the distance decides. Ending a stroke stores a sample whatever the time or
    // distance.
    const Case cases[] = {
        {"a move of exactly 0.25 px", false, 1.1f, {10.25f, 20}, 1},
        {"a move of 0.26 px", false, 1.1f, {10.26f, 20}, 2},
        {"a diagonal move of 0.3 px", false, 1.1f, {10.18f, 20.24f}, 2},
        {"a move in the same moment", false, 1.0f, {40, 20}, 1},
        {"the end without a move", true, 1.1f, {10, 20}, 2},
        {"the end in the same moment: a click within one frame", true, 1.0f, {40, 20}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordedPointerEvent stroke(2, 0.5f, 1.0f, {10, 20});
        if (c.end) stroke.EndRecording(c.time, c.at);
        else stroke.RecordPointer(c.time, c.at);
        ASSERT_EQ(stroke.pointerPositions.size(), c.samples);
        EXPECT_EQ(stroke.valid(), c.samples >= 2);
        if (c.samples == 2) {
            // Sample times count from the stroke's start: 1.1 gives 0.1, and an end in the same
            // moment gives 0, the same as the first sample.
            EXPECT_FLOAT_EQ(stroke.pointerPositions[1].time, c.time - 1.0f);
        }
    }
}

// The stroke runs from 3 to 5, so its samples lie at 0, 1 and 2 and its length is 2. At 1.5 the
// pointer is halfway from (10, 0) to (10, 20), which is (10, 10). Times before the start give the
// first sample with down set, times past the end the last sample with up set, so a frame that
// steps over either end still gets its press or release.
TEST(RecordedPointerEvent, InterpolatesBetweenTheSamplesAndGoesDownAtTheStartAndUpAtTheEnd) {
    RecordedPointerEvent stroke(-1, 3, 3, {0, 0});
    stroke.RecordPointer(4, {10, 0});
    stroke.EndRecording(5, {10, 20});
    ASSERT_FLOAT_EQ(stroke.length(), 2);
    struct Case {
        float t;
        Vec2 at;
        bool down, up;
    };
    const Case cases[] = {
        {-1, {0, 0}, true, false}, {0, {0, 0}, true, false},    {0.5f, {5, 0}, false, false},
        {1, {10, 0}, false, false}, {1.5f, {10, 10}, false, false}, {2, {10, 20}, false, true},
        {7, {10, 20}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const InterpolatedPointer p = stroke.InterpolateAtTime(c.t);
        EXPECT_FLOAT_EQ(p.position.x, c.at.x);
        EXPECT_FLOAT_EQ(p.position.y, c.at.y);
        EXPECT_EQ(p.down, c.down);
        EXPECT_EQ(p.up, c.up);
    }
}

// The first sample is the later one. Swapped, they run from x 0 at time 1 to x 10 at time 2, so
// 1.25 gives 2.5 and no error is logged. Time 3 lies past both and gives the later sample's 10,
// this time with an error.
TEST(RecordedPointerEvent, LerpSwapsItsSamplesAndClampsATimeOutsideThemWithAnError) {
    const RecordedPointerPosition a{2, 10, 0}, b{1, 0, 0};
    host::LogCapture log;
    EXPECT_FLOAT_EQ(RecordedPointerEvent::Lerp(a, b, 1.25f).x, 2.5f);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    EXPECT_FLOAT_EQ(RecordedPointerEvent::Lerp(a, b, 3).x, 10);
    EXPECT_TRUE(log.Contains("time value for interpolating pointer values is out of range."));
}

// Verb, names, their order and their number must all agree, and capitals count. "something" is
// compared like an ordinary name and does not stand for Key.
TEST(RecordedGameEvent, MatchesTheSameVerbAndNamesInTheirPlacesOnly) {
    const RecordedGameEvent recorded(GameEvent("use", {"Key", "Door"}), 4);
    struct Case {
        GameEvent raised;
        bool matches;
    };
    const Case cases[] = {
        {GameEvent("use", {"Key", "Door"}), true},  {GameEvent("use", {"Door", "Key"}), false},
        {GameEvent("use", {"Key"}), false},         {GameEvent("use", {"Key", "Door", "Lamp"}), false},
        {GameEvent("Use", {"Key", "Door"}), false}, {GameEvent("use", {"something", "Door"}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(recorded.Matches(c.raised), c.matches) << c.raised.ToString();
    EXPECT_EQ(recorded.ToString(), "use Key, Door");
    // The time that has passed since this event: 5.5 - 4 = 1.5.
    EXPECT_FLOAT_EQ(recorded.RelativeTime(5.5f), 1.5f);
}

TEST(RecordedTest, TimesRelativeToItsEvents) {
    RecordedTest test;
    // Gives the time since the last event and not the time of that event. Without events the time
    // comes back as it is; with the last event at 5, a time of 7 gives 2.
    EXPECT_FLOAT_EQ(test.lastRecordedGameEventTime(7), 7);
    test.gameEvents.emplace_back(GameEvent("start"), 2);
    test.gameEvents.emplace_back(GameEvent("clicked", {"Ball"}), 5);
    EXPECT_FLOAT_EQ(test.lastRecordedGameEventTime(7), 2);
    // Index -1 stands for the time before the first event and counts from zero. Index 1 adds to
    // that event's time, 5 + 0.5. Index 2 has no event yet, and its infinite time is one that no
    // clock reaches.
    EXPECT_FLOAT_EQ(test.AbsoluteTime(-1, 3), 3);
    EXPECT_FLOAT_EQ(test.AbsoluteTime(1, 0.5f), 5.5f);
    EXPECT_TRUE(std::isinf(test.AbsoluteTime(2, 0.5f)));
}

// A recording with one event, one stroke and one key. The stroke's times agree with the event: it
// starts at 1.75, which is 0.25 after the event at 1.5.
RecordedTest SmallRecording() {
    RecordedTest test;
    test.seed = 7;
    test.ScreenWidth = 800;
    test.ScreenHeight = 600;
    test.gameEvents.emplace_back(GameEvent("clicked", {"Door", "Mia"}), 1.5f);
    RecordedPointerEvent stroke(0, 0.25f, 1.75f, {10, 20.5f});
    stroke.EndRecording(1.85f, {11, 21});
    test.pointerEvents.push_back(stroke);
    // In order: the event it follows, the seconds after that event, the key's name and whether it
    // went down.
    test.keyEvents.push_back({0, 0.5f, "Space", true});
    return test;
}

// Compares the whole text, so a changed attribute, order or space shows up here. The file begins
// with a byte-order mark, has no line breaks, and keeps an empty accel element when no
// acceleration was recorded.
TEST_F(StorageFixture, ARecordingIsWrittenInItsLayoutAndReadBack) {
    ASSERT_TRUE(SmallRecording().SaveToFile("Tests/Recorded/050320241307/Recorded.xml"));
    EXPECT_EQ(*host::Storage::ReadText("Tests/Recorded/050320241307/Recorded.xml"),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?>"
              "<RecordedTest format=\"1\" seed=\"7\"><width>800</width><height>600</height>"
              "<pointer><evt evt=\"0\" rel=\"0.25\" abs=\"1.75\"><pos><p t=\"0\" x=\"10\" y=\"20.5\"/>"
              "<p t=\"0.100000024\" x=\"11\" y=\"21\"/></pos></evt></pointer>"
              "<game><evt><t>1.5</t><act>clicked</act><objs><o>Door</o><o>Mia</o></objs></evt></game><accel/>"
              "<keys><key evt=\"0\" rel=\"0.5\" key=\"Space\" down=\"true\"/></keys></RecordedTest>");
    auto read = RecordedTest::LoadFromFile(Full("Tests/Recorded/050320241307/Recorded.xml"));
    ASSERT_TRUE(read);
    const RecordedTest original = SmallRecording();
    EXPECT_EQ(read->seed, 7u);
    EXPECT_EQ(read->ScreenWidth, 800);
    ASSERT_EQ(read->pointerEvents.size(), 1u);
    const auto& stroke = read->pointerEvents[0];
    EXPECT_EQ(stroke.afterEvent, 0);
    EXPECT_EQ(stroke.absoluteStartTime, original.pointerEvents[0].absoluteStartTime);
    // Compared exactly and not nearly. 1.85f - 1.75f is not quite 0.1 and is written as
    // 0.100000024, with enough digits to read the same float back.
    EXPECT_EQ(stroke.pointerPositions[1].time, original.pointerEvents[0].pointerPositions[1].time);
    EXPECT_EQ(stroke.endPosition(), (Vec2{11, 21}));
    ASSERT_EQ(read->keyEvents.size(), 1u);
    EXPECT_EQ(read->keyEvents[0].key, "Space");
    EXPECT_TRUE(read->keyEvents[0].down);
    ASSERT_EQ(read->gameEvents.size(), 1u);
    EXPECT_EQ(read->gameEvents[0].ToString(), "clicked Door, Mia");
}

// Press and release share one moment, so both samples have time 0. The loader has to let this pair
// through, although it refuses a longer stroke whose sample times stand still.
TEST_F(StorageFixture, AClickPressedAndReleasedWithinOneFrameIsReadBackAsItWasRecorded) {
    RecordedTest test = SmallRecording();
    RecordedPointerEvent click(0, 2, 3.5f, {40, 20});
    click.EndRecording(3.5f, {40, 20});
    test.pointerEvents.push_back(click);
    ASSERT_TRUE(test.SaveToFile("Tests/Recorded/050320241308/Recorded.xml"));
    std::string fault;
    auto read = RecordedTest::LoadFromFile(Full("Tests/Recorded/050320241308/Recorded.xml"), fault);
    ASSERT_TRUE(read) << fault;
    ASSERT_EQ(read->pointerEvents.size(), 2u);
    EXPECT_EQ(read->pointerEvents[1].pointerPositions.size(), 2u);
    EXPECT_EQ(read->pointerEvents[1].endPosition(), (Vec2{40, 20}));
}

TEST_F(StorageFixture, AReportIsWrittenIntoItsOwnFolderAndReadBack) {
    TestReport report;
    report.TestName = "060320240900";
    report.ReplayedTest = "050320241307";
    report.Notes = {"Triggered event clicked Lamp did not match expected event clicked Door"};
    // The argument is the test's outcome, while the returned value tells whether the report was
    // written. EndTest saves the file itself, in a folder named after TestName.
    ASSERT_TRUE(report.EndTest(false));
    EXPECT_EQ(*host::Storage::ReadText("Tests/Reports/060320240900/Report.xml"),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><TestReport><TestName>060320240900</TestName>"
              "<ReplayedTest>050320241307</ReplayedTest><notes><note>Triggered event clicked Lamp did not match "
              "expected event clicked Door</note></notes><Success>false</Success></TestReport>");
    auto read = TestReport::LoadFromFile(Full("Tests/Reports/060320240900/Report.xml"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Notes, report.Notes);
    EXPECT_FALSE(read->Success);
}

// Each case gives the loader one recording and expects the exact reason for refusing it. The
// wording matters, as the runner puts it into its report.
TEST_F(StorageFixture, ARecordingThatCannotBeReplayedIsRefusedWithTheReason) {
    // Leaves the root element open, so that a case can add its own parts and close it.
    const std::string ok = "<RecordedTest><width>8</width><height>6</height>";
    // Gives a case something to replay, so that it is not refused as empty before the fault it is
    // about.
    const std::string oneEvent = "<game><evt><t>1</t><act>start</act></evt></game>";
    struct Case {
        const char* what;
        std::optional<std::string> text;  // none: no file
        std::string fault;
    };
    // Several texts have more than one fault, and the expected reason shows which is found first.
    // The format 2 file has no screen size and no events, yet its format is named. The unreadable
    // width is reported before the lack of events. In the stroke case the only event has index 0,
    // so a stroke that follows event 1 points past the end.
    const Case cases[] = {
        {"missing", std::nullopt, "the file does not exist"},
        {"empty", "", "the file is empty"},
        {"only a byte-order mark and blanks", "\xEF\xBB\xBF \n", "the file is empty"},
        {"cut off", "<RecordedTest><width>8</wi", "the file is not well-formed XML"},
        {"a report", "<TestReport/>", "its root element is 'TestReport', not 'RecordedTest'"},
        {"another format", "<RecordedTest format=\"2\"/>",
         "it was written in play-test format 2, this app reads format 1"},
        {"a value that is no number", "<RecordedTest><width>wide</width></RecordedTest>",
         "some of its values cannot be read (see the lines before)"},
        {"nothing recorded", ok + "</RecordedTest>", "it holds no pointer strokes and no game events"},
        {"a screen no device has", "<RecordedTest><width>1048576</width><height>1048576</height>" + oneEvent + "</RecordedTest>",
         "its screen size 1048576 x 1048576 is larger than 8192 pixels a side"},
        {"a stroke after an event not recorded",
         ok + "<pointer><evt evt=\"1\" rel=\"0\" abs=\"0\"><pos><p t=\"0\" x=\"1\" y=\"1\"/></pos></evt></pointer>" +
             oneEvent + "</RecordedTest>",
         "pointer stroke 0 follows game event 1, but the recording has 1"},
        {"samples going back in time",
         ok + "<pointer><evt evt=\"0\" rel=\"0\" abs=\"0\"><pos><p t=\"0\" x=\"1\" y=\"1\"/><p t=\"0.2\" x=\"2\" y=\"1\"/>"
              "<p t=\"0.2\" x=\"3\" y=\"1\"/></pos></evt></pointer>" + oneEvent + "</RecordedTest>",
         "pointer stroke 0 has sample times that do not increase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the file of the case before, so that a case without text finds none.
        host::Storage::Delete("Recorded.xml");
        if (c.text) {
            ASSERT_TRUE(host::Storage::WriteText("Recorded.xml", *c.text));
        }
        host::LogCapture log;
        std::string fault;
        EXPECT_FALSE(RecordedTest::LoadFromFile(Full("Recorded.xml"), fault));
        EXPECT_EQ(fault, c.fault);
        // The log line adds the path in front and a full stop behind, while the fault holds the
        // bare reason. That lets a caller build its own sentence from it.
        EXPECT_TRUE(log.Contains(Full("Recorded.xml").string() + ": the play-test recording cannot be replayed: " +
                                 c.fault + "."));
    }
}

}  // namespace
}  // namespace playtest
