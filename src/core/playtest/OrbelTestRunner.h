#pragma once
// Replays a recorded play test: feeds the recorded pointer strokes to the input module in place of the real
// pointer (OrbelInput asks UpdateSimulatedPointer once per frame while the facade exists), presses and
// releases the recorded keys as the strokes are timed, and checks that
// the game raises the recorded game events in the recorded order. Each stroke starts once the event it was
// recorded after has arrived again, as long after it as when recorded; strokes before the first event wait
// InitalReplayDelay more. The test ends at the first mismatch, an event overdue by more than WaitForEvents,
// a skipped event, after the last stroke and event, or when the replayer goes away; the report is then
// written to "Tests/Reports/<stamp>/" (Report.xml, Report.html, evt_<n>.png per arrived event, test_end.png).
//
// While a replay runs the game's random numbers are seeded from the recording and its wall clock reads the
// recording's start plus the game time, so a replay sees what the recorded game saw.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/input/IOrbelTestRunner.h"
#include "core/playtest/PlayTestRecords.h"
#include "host/Component.h"
#include "host/Identity.h"
#include "host/input/PointerEventData.h"

namespace host {
class RenderTexture;
}

namespace OrbelSystem {

class GameEvent;

// One game event as it arrived during the replay.
struct ArrivedGameEvent {
    std::string text;
    float time = 0;
    int matched = -1;  // the recorded event it matched; -1 for none
};

class OrbelTestRunner : public host::Component, public IOrbelTestRunner {
public:
    // The replayer created last, or none.
    static OrbelTestRunner* current() { return current_.Get(); }

    float InitalReplayDelay = 10;  // seconds added before the first stroke, for slow loading
    float WaitForEvents = 20;      // seconds an overdue event may be late before the test fails
    bool takeScreenshots = true;   // off for fast headless replays
    std::string ReplayedTest;

    template <class V>
    void VisitFields(V& v) {
        v("InitalReplayDelay", InitalReplayDelay);
        v("WaitForEvents", WaitForEvents);
    }

    // The recording named so below "Tests/Recorded/".
    void LoadTest(std::string_view testName);
    // A recording kept anywhere; its name is the folder's for a "Recorded.xml", else the file's stem.
    void LoadTestFile(const std::filesystem::path& file);

    // -- what the input module asks
    void UpdateSimulatedPointer() override;
    host::PointerEventData* currentPointerEvent() override { return _hasExposedEvent ? &_currentExposedEvent : nullptr; }
    bool currentPointerEventIsDown() override { return _currentPointerEventIsDown; }
    bool currentPointerEventIsUp() override { return _currentPointerEventIsUp; }
    bool testRunning() override { return !_testEnded; }

    void CheckGameEventOnReplay(const GameEvent& evt);
    int lastRegisteredReplayEvent() const { return nextExpectedReplayEvent - 1; }
    float timeSinceLastRegisteredReplayEvent() const;
    float estimatedTimeTillNextEvent() const;
    void ClearExposedEvent();
    void TakeScreenshot(std::string_view name);
    void EndTest(bool success);

    const TestReport& report() const { return _report; }
    const std::vector<ArrivedGameEvent>& arrivedEvents() const { return arrived_; }
    const std::optional<RecordedTest>& recordedTest() const { return _recordedTest; }
    // Where the report lies, below the persistent data folder.
    std::string ReportFile() const { return _report.Folder() + "Report.xml"; }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void WatchGameEvents();
    void Load(const std::filesystem::path& file, std::string_view name);
    void StartStroke(const RecordedPointerEvent& stroke);
    void ReplayKeys();
    void ReleaseKeys();
    void Fail(std::string note);
    std::string ExpectedText(int index) const;

    static inline host::Weak<OrbelTestRunner> current_;

    std::optional<RecordedTest> _recordedTest;
    TestReport _report;
    std::shared_ptr<host::RenderTexture> screenShotRenderTexture;
    host::PointerEventData _currentExposedEvent;
    bool _hasExposedEvent = false;
    const RecordedPointerEvent* _currentReplayedInputEvent = nullptr;  // into _recordedTest, which stays put
    float _referenceTimeForCurrentEvent = 0;
    bool _testEnded = false;
    size_t _nextRecordedPointer = 0;
    size_t _nextAcceleration = 0;
    // Sets the recorded accelerations that are due, as the pointer strokes are started.
    void ReplayAccelerations();
    size_t _nextRecordedKey = 0;
    int nextExpectedReplayEvent = 0;
    float timeOfLastRegisteredReplayEvent = 0;
    bool _currentPointerEventIsDown = false;
    bool _currentPointerEventIsUp = false;
    bool clockReplaced_ = false;
    std::vector<ArrivedGameEvent> arrived_;
};

}  // namespace OrbelSystem
