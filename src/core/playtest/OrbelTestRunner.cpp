/*
 * Replays a recording against the running game and reports whether the same game events arrive in
 * the same order. Load reads the recording, seeds the random numbers and replaces the clock.
 * UpdateSimulatedPointer, called by the input module in each frame, then feeds in the recorded
 * inputs, while CheckGameEventOnReplay compares arriving events. Both work from
 * nextExpectedReplayEvent, which decides the inputs that are due. Success and failure alike go
 * through EndTest, which lets go of the inputs, gives up the replaced clock and hands the report
 * to the storage.
 */
#include "core/playtest/OrbelTestRunner.h"

#include <chrono>

#include "core/content/Content.h"
#include "core/playtest/PlayTestScreenshot.h"
#include "core/playtest/ReportPage.h"
#include "host/DateTime.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Random.h"
#include "host/Storage.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/input/Input.h"

namespace OrbelSystem {

namespace {

float GameTime() { return static_cast<float>(host::Time::Now()); }

// The moment a recording was started, from its stamp "ddMMyyyyHHmm"; a fixed day for other names.
host::LocalDateTime StampTime(std::string_view stamp) {
    // Used only once the length is known to be 12, as substr throws when its start lies past the
    // end.
    auto number = [&](size_t at, size_t n) { return host::ParseInteger<int>(stamp.substr(at, n)); };
    if (stamp.size() == 12) {
        auto d = number(0, 2), mo = number(2, 2), y = number(4, 4), h = number(8, 2), mi = number(10, 2);
        if (d && mo && y && h && mi) return {*y, *mo, *d, *h, *mi, 0};
    }
    return {2000, 1, 1, 0, 0, 0};
}

// Goes through the calendar types so that a carry reaches the day, month and year. Fractions of a
// second are cut off: 23:59:50 plus 15.7 seconds gives 00:00:05 on the next day.
host::LocalDateTime Plus(const host::LocalDateTime& t, double seconds) {
    using namespace std::chrono;
    const sys_days day = year_month_day{year{t.year}, month{unsigned(t.month)}, std::chrono::day{unsigned(t.day)}};
    const sys_seconds at = day + hours{t.hour} + minutes{t.minute} + std::chrono::seconds{t.second} +
                           std::chrono::seconds{static_cast<long long>(seconds)};
    // Splits the sum into a date and a time of day between 0 and 24 hours.
    const sys_days atDay = floor<days>(at);
    const year_month_day ymd{atDay};
    const hh_mm_ss<std::chrono::seconds> clock{at - atDay};
    return {int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), int(clock.hours().count()),
            int(clock.minutes().count()), int(clock.seconds().count())};
}

// A report stamp whose folder is not taken yet, so two replays in one minute keep both reports.
std::string FreeReportName(const std::string& stamp) {
    std::string name = stamp;
    // The first report of a minute has the bare stamp, the next ones end in "_2", "_3" and so on.
    for (int n = 2; host::Storage::Exists(TestReportFolder(name)); ++n) name = stamp + "_" + std::to_string(n);
    return name;
}

}  // namespace

void OrbelTestRunner::OnCreate() {
    current_ = host::Weak<OrbelTestRunner>(this);
    IOrbelTestRunner::current = this;
    WatchGameEvents();
}

// A game's end clears the facade's class-wide events; the replay goes on into the next game.
void OrbelTestRunner::OnFrame() { WatchGameEvents(); }

void OrbelTestRunner::WatchGameEvents() {
    if (Content::TriggeredGameEvent().Contains(*this)) return;
    Content::TriggeredGameEvent().Add(*this, [this](const GameEvent& evt) { CheckGameEventOnReplay(evt); });
}

void OrbelTestRunner::OnDestroy() {
    // Clears the slot only if it is still this runner's, since one created later may have taken it
    // over.
    if (IOrbelTestRunner::current == this) IOrbelTestRunner::current = nullptr;
    Content::TriggeredGameEvent().Remove(*this);
    // A replay broken off by the runner's destruction still gets its report, as a failure.
    if (!_testEnded) {
        _report.Notes.push_back("Ended test as application was quited.");
        EndTest(false);
    }
}

void OrbelTestRunner::LoadTest(std::string_view testName) {
    // When the storage finds no file, the plain path goes on to Load, which names it in the
    // failure note if it cannot be read.
    auto file = host::Storage::FullPath(RecordedTestFolder(testName) + "Recorded.xml");
    Load(file ? *file : std::filesystem::path(RecordedTestFolder(testName) + "Recorded.xml"), testName);
}

void OrbelTestRunner::LoadTestFile(const std::filesystem::path& file) {
    // A file "X/Recorded.xml" is named "X" after its folder, and "tour.xml" is named "tour". The
    // name matters beyond the report, as StampTime reads the start of the replayed clock from it.
    const bool inRecordingFolder = file.filename() == "Recorded.xml" && file.has_parent_path();
    Load(file, inRecordingFolder ? file.parent_path().filename().string() : file.stem().string());
}

void OrbelTestRunner::Load(const std::filesystem::path& file, std::string_view name) {
    ReplayedTest = std::string(name);
    _report = TestReport{};
    // The report gets its name before the recording is read, so that a failed load has a folder to
    // report into.
    _report.TestName = FreeReportName(host::DateTime::NowStamp());
    _report.ReplayedTest = ReplayedTest;
    std::string fault;
    _recordedTest = RecordedTest::LoadFromFile(file, fault);
    if (!_recordedTest) {
        Fail("Could not replay the recording '" + file.string() + "': " + fault + ".");
        // Leaves before the seed and the clock are touched, so a failed load changes neither.
        return;
    }
    // The recorder seeded the same generator with this value, so the game draws the same numbers
    // again as long as it asks in the same order.
    host::Random::Default().Seed(_recordedTest->seed);
    const host::LocalDateTime start = StampTime(ReplayedTest);
    // The clock starts at the recording's own start and advances with unscaled world time. The
    // start is captured by value and the world is looked up in each call, so the function holds no
    // pointer to the runner or to a world that may go away.
    host::DateTime::SetClock([start] {
        const host::World* world = host::World::CurrentOrNull();
        return Plus(start, world ? world->Time().unscaledTime : 0.0);
    });
    clockReplaced_ = true;
}

// Before the first event has arrived there is no event time to count from, so InitalReplayDelay
// stands in for it: with a delay of 2, game time 5 gives 3.
float OrbelTestRunner::timeSinceLastRegisteredReplayEvent() const {
    return GameTime() - (nextExpectedReplayEvent > 0 ? timeOfLastRegisteredReplayEvent : InitalReplayDelay);
}

// What is left of the recorded gap before the expected event; negative means overdue. With events
// recorded at 10 and 14 and the first one replayed at 11, game time 13 gives 4 - 2 = 2 and game
// time 20 gives 4 - 9 = -5. When no event is expected any more it is infinity, so the waiting
// limit cannot be reached.
float OrbelTestRunner::estimatedTimeTillNextEvent() const {
    const auto& events = _recordedTest->gameEvents;
    const size_t k = size_t(nextExpectedReplayEvent);
    if (k >= events.size()) return std::numeric_limits<float>::infinity();
    if (k == 0) return events[0].time - GameTime();
    return (events[k].time - events[k - 1].time) - timeSinceLastRegisteredReplayEvent();
}

std::string OrbelTestRunner::ExpectedText(int index) const {
    const auto& events = _recordedTest->gameEvents;
    return index >= 0 && size_t(index) < events.size() ? events[size_t(index)].ToString() : std::string();
}

void OrbelTestRunner::ClearExposedEvent() {
    if (_hasExposedEvent) host::Log::Info(host::FloatToText(GameTime()) + " Pointer is cleared");
    _hasExposedEvent = false;
    _currentPointerEventIsDown = false;
    _currentPointerEventIsUp = false;
}

// Keeps the stroke's address while it is played, so it must be an element of the loaded recording,
// whose list may not change meanwhile.
void OrbelTestRunner::StartStroke(const RecordedPointerEvent& stroke) {
    ++_nextRecordedPointer;
    _currentReplayedInputEvent = &stroke;
    _referenceTimeForCurrentEvent = GameTime();
    // A fresh record for each stroke, so that no press or drag state of the stroke before it
    // carries over.
    _currentExposedEvent = host::PointerEventData{};
    _currentExposedEvent.button = host::PointerButton::Left;
    _currentExposedEvent.position = stroke.startPosition();
    _currentExposedEvent.delta = {};
    _hasExposedEvent = true;
    _currentPointerEventIsDown = true;
    // A stroke of no length was pressed and released in one frame: so it is replayed.
    _currentPointerEventIsUp = !(stroke.length() > 0);
    // With no stroke left in progress, the next update clears the record, which is thus exposed
    // for this one frame.
    if (_currentPointerEventIsUp) _currentReplayedInputEvent = nullptr;
}

// Applies every sample that is due, in recorded order; one that is not due holds back those behind
// it. The last event that arrived has index k - 1, or -1 before the first. With k = 2, a sample
// recorded after event 1 waits for its relative time, one after event 2 waits for that event, and
// one after event 0 is applied at once.
void OrbelTestRunner::ReplayAccelerations() {
    const auto& samples = _recordedTest->accelerations;
    const int k = nextExpectedReplayEvent;
    while (_nextAcceleration < samples.size()) {
        const RecordedAcceleration& a = samples[_nextAcceleration];
        if (a.afterEvent > k - 1) return;
        if (a.afterEvent == k - 1 && timeSinceLastRegisteredReplayEvent() < a.relativeStartTime) return;
        host::Input::SetAcceleration(a.value());
        ++_nextAcceleration;
    }
}

void OrbelTestRunner::ReplayKeys() {
    const auto& keys = _recordedTest->keyEvents;
    const int last = nextExpectedReplayEvent - 1;
    while (_nextRecordedKey < keys.size()) {
        const RecordedKeyEvent& k = keys[_nextRecordedKey];
        if (k.afterEvent > last) return;
        // A key of an event that is past already goes at once.
        if (k.afterEvent == last && timeSinceLastRegisteredReplayEvent() < k.relativeStartTime) return;
        // A name that is not among kRecordedKeys sets no key, and the replay moves on to the next
        // entry.
        for (const RecordedKeyName& n : kRecordedKeys)
            if (n.name == k.key) host::Input::SetKey(n.key, k.down);
        ++_nextRecordedKey;
    }
}

void OrbelTestRunner::ReleaseKeys() {
    // All recorded keys are let go, whichever are down, so a replay that ends in the middle of a
    // press leaves none held.
    for (const RecordedKeyName& n : kRecordedKeys) host::Input::SetKey(n.key, false);
}

// One step of the replay. Acceleration and keys go first, in every frame, whether or not a stroke
// is running. A stroke in progress then takes the rest of the step; otherwise the old record is
// cleared and the next stroke is started, waited for or found impossible. With no strokes left,
// the step waits for the remaining events and inputs before it ends the test.
void OrbelTestRunner::UpdateSimulatedPointer() {
    if (_testEnded) return;
    if (!_recordedTest) {
        Fail("No recording was loaded for this replay.");
        return;
    }
    ReplayAccelerations();
    ReplayKeys();
    if (_currentReplayedInputEvent) {
        // The same record is delivered in each frame of a stroke, so the used mark of the last
        // delivery has to come off first.
        _currentExposedEvent.ResetUsed();
        const InterpolatedPointer at = _currentReplayedInputEvent->InterpolateAtTime(GameTime() - _referenceTimeForCurrentEvent);
        // Must be worked out before the position is overwritten, as it is the way moved since the
        // last frame.
        _currentExposedEvent.delta = at.position - _currentExposedEvent.position;
        _currentExposedEvent.position = at.position;
        _currentPointerEventIsDown = at.down;
        _currentPointerEventIsUp = at.up;
        if (at.up) {
            // Only the stroke is dropped. The record stays exposed with up set so the release can
            // be delivered in this frame, and the next update clears it.
            _currentReplayedInputEvent = nullptr;
            host::Log::Info(host::FloatToText(GameTime()) + " Replay event was cleared");
        }
        return;
    }
    ClearExposedEvent();
    const auto& strokes = _recordedTest->pointerEvents;
    const int k = nextExpectedReplayEvent;
    if (_nextRecordedPointer < strokes.size()) {
        const RecordedPointerEvent& stroke = strokes[_nextRecordedPointer];
        if (!stroke.valid()) {
            ++_nextRecordedPointer;
            return;
        }
        // The stroke was recorded after an event that has not arrived yet. The replay waits until
        // that event is overdue by more than WaitForEvents; for the very first event there is no
        // limit.
        if (stroke.afterEvent > k - 1) {
            if (k > 0 && estimatedTimeTillNextEvent() < -WaitForEvents)
                Fail("Test endend waiting for event '" + ExpectedText(k) + "'.");
            return;
        }
        if (stroke.afterEvent == k - 1) {
            if (timeSinceLastRegisteredReplayEvent() >= stroke.relativeStartTime) StartStroke(stroke);
            return;
        }
        // Here more events have arrived than had when the stroke was recorded: with k = 2, a
        // stroke recorded after event 0 can no longer be played in its place.
        if (size_t(k) < _recordedTest->gameEvents.size()) Fail("As event '" + ExpectedText(k) + "' was skipped.");
        else Fail("As pointer stroke " + std::to_string(_nextRecordedPointer) + " was recorded before events that had already arrived.");
        return;
    }
    if (size_t(k) < _recordedTest->gameEvents.size()) {
        if (k > 0 && estimatedTimeTillNextEvent() < -WaitForEvents)
            Fail("Test endend waiting for event '" + ExpectedText(k) + "'.");
        return;
    }
    // Acceleration and keys recorded after the last stroke are played out before the test may
    // succeed.
    if (_nextAcceleration < _recordedTest->accelerations.size() || _nextRecordedKey < _recordedTest->keyEvents.size())
        return;
    _report.Notes.push_back("All recorded Pointer events were played.");
    EndTest(true);
}

void OrbelTestRunner::CheckGameEventOnReplay(const GameEvent& evt) {
    if (_testEnded || !_recordedTest) return;
    const auto& events = _recordedTest->gameEvents;
    const size_t k = size_t(nextExpectedReplayEvent);
    // Entered before the checks, so the event that makes the test fail is in the report page too;
    // -1 marks it as unmatched until the lines below say otherwise.
    arrived_.push_back({evt.ToString(), GameTime(), -1});
    if (k >= events.size()) {
        Fail("List of Expected events Exceded.");
        return;
    }
    if (!events[k].Matches(evt)) {
        Fail("Triggered event " + evt.ToString() + " did not match expected event " + events[k].ToString());
        return;
    }
    arrived_.back().matched = int(k);
    // Later inputs are timed from this arrival and not from the recorded time, so delays do not
    // add up from event to event.
    timeOfLastRegisteredReplayEvent = GameTime();
    TakeScreenshot("evt_" + std::to_string(k));
    // From here on, inputs recorded after event k can become due.
    ++nextExpectedReplayEvent;
}

void OrbelTestRunner::TakeScreenshot(std::string_view name) {
    if (!takeScreenshots) return;
    SavePlayTestScreenshot(screenShotRenderTexture, host::Layers::kAll, _report.Folder() + std::string(name) + ".png");
}

void OrbelTestRunner::Fail(std::string note) {
    _report.Notes.push_back(std::move(note));
    EndTest(false);
}

void OrbelTestRunner::EndTest(bool success) {
    // The first result stands: a second call neither changes it nor writes the report again.
    if (_testEnded) return;
    ClearExposedEvent();
    _currentReplayedInputEvent = nullptr;
    // A recording without keys never set one, so the real keys are left as they are.
    if (_recordedTest && !_recordedTest->keyEvents.empty()) ReleaseKeys();
    TakeScreenshot("test_end");
    _testEnded = true;
    if (clockReplaced_) host::DateTime::SetClock({});
    clockReplaced_ = false;
    // Handed to the storage's writer thread like an autosave, so the replay's last frame does not wait for the disk.
    _report.Success = success;
    const std::string folder = _report.Folder();
    // Both texts are built within this call, so the writer thread needs nothing from the runner,
    // which may be in the middle of its destruction.
    host::Storage::WriteTextsInBackground(
        {{folder + "Report.xml", _report.Text()},
         {folder + "Report.html", TestReportPage(_report, _recordedTest ? &*_recordedTest : nullptr, arrived_)}},
        folder + ": the play-test report could not be written.");
}

}  // namespace OrbelSystem
