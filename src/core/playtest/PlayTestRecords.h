#pragma once
// The records of a play test: the recorded pointer strokes, each anchored to the game event after which it
// began, the game events the game raised, and the report of one replay. Times are game seconds, positions
// screen pixels (origin bottom left).
//
// Files (below the persistent data folder): "Tests/Recorded/<start stamp>/Recorded.xml" with "evt_<n>.png"
// beside it, "Tests/Reports/<report stamp>/Report.xml" with "evt_<n>.png" and "test_end.png". Both XML files
// are UTF-8 with a byte-order mark and a declaration. A recording's root carries format="1" and the game's random
// seed; a reader meeting another format refuses the file instead of replaying it wrongly.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Fields.h"
#include "host/Math.h"
#include "host/input/Input.h"

namespace OrbelSystem {

class GameEvent;

struct RecordedPointerPosition {
    float time = 0;  // seconds since the stroke began
    float x = 0;
    float y = 0;

    host::Vec2 position() const { return {x, y}; }

    template <class V>
    void VisitFields(V& v) {
        v("t", time, {.attribute = true});
        v("x", x, {.attribute = true});
        v("y", y, {.attribute = true});
    }
};

// Where a replayed stroke is at a moment, and whether it goes down or up then.
struct InterpolatedPointer {
    host::Vec2 position;
    bool down = false;
    bool up = false;
};

// One stroke, from pointer down to pointer up.
class RecordedPointerEvent {
public:
    RecordedPointerEvent() = default;
    // The stroke's first sample is (time 0, position).
    RecordedPointerEvent(int eventIndex, float relativeTime, float absoluteTime, host::Vec2 position);

    int afterEvent = -1;          // the last game event raised before the stroke began; -1 for none
    float relativeStartTime = 0;  // seconds after that event (the game time when there is none)
    float absoluteStartTime = 0;
    std::vector<RecordedPointerPosition> pointerPositions;

    float length() const { return pointerPositions.empty() ? 0 : pointerPositions.back().time; }
    bool valid() const { return pointerPositions.size() >= 2; }
    host::Vec2 startPosition() const { return pointerPositions.empty() ? host::Vec2{} : pointerPositions.front().position(); }
    host::Vec2 endPosition() const { return pointerPositions.empty() ? host::Vec2{} : pointerPositions.back().position(); }

    // A sample only when time went on and the pointer moved more than 0.25 pixels.
    void RecordPointer(float gameTime, host::Vec2 position);
    // The last sample, whatever the distance, when time went on.
    void EndRecording(float gameTime, host::Vec2 position);
    InterpolatedPointer InterpolateAtTime(float secondsSinceStart) const;
    // Linear between two samples; a time outside them is logged and clamped.
    static host::Vec2 Lerp(RecordedPointerPosition a, RecordedPointerPosition b, float time);

    template <class V>
    void VisitFields(V& v) {
        v("evt", afterEvent, {.attribute = true});
        v("rel", relativeStartTime, {.attribute = true});
        v("abs", absoluteStartTime, {.attribute = true});
        v("pos", pointerPositions, {.item = "p"});
    }

private:
    void Add(float gameTime, host::Vec2 position, bool needsDistance);
};

// A change of the device's acceleration, anchored to a game event like a stroke; it holds from then on.
struct RecordedAcceleration {
    int afterEvent = -1;
    float relativeStartTime = 0;
    float x = 0, y = 0, z = -1;

    host::Vec3 value() const { return {x, y, z}; }

    template <class V>
    void VisitFields(V& v) {
        v("evt", afterEvent, {.attribute = true});
        v("rel", relativeStartTime, {.attribute = true});
        v("x", x, {.attribute = true});
        v("y", y, {.attribute = true});
        v("z", z, {.attribute = true});
    }
};

// A key the jump-and-run reads going down or up, anchored to the game event after which it happened, as
// strokes are. Keys: "LeftArrow", "RightArrow", "UpArrow", "Space".
struct RecordedKeyEvent {
    int afterEvent = -1;
    float relativeStartTime = 0;
    std::string key;
    bool down = false;

    template <class V>
    void VisitFields(V& v) {
        v("evt", afterEvent, {.attribute = true});
        v("rel", relativeStartTime, {.attribute = true});
        v("key", key, {.attribute = true});
        v("down", down, {.attribute = true});
    }
};

// The keys recorded and replayed, with their names in the files.
struct RecordedKeyName {
    host::Key key;
    std::string_view name;
};
extern const RecordedKeyName kRecordedKeys[4];

class RecordedGameEvent {
public:
    RecordedGameEvent() = default;
    RecordedGameEvent(const GameEvent& evt, float gameTime);

    float time = 0;
    std::string action;
    std::vector<std::string> objects;

    float RelativeTime(float t) const { return t - time; }
    // Same verb and the same object names at the same places; no wildcards, no categories.
    bool Matches(const GameEvent& evt) const;
    // "verb a, b"
    std::string ToString() const;

    template <class V>
    void VisitFields(V& v) {
        v("t", time);
        v("act", action);
        v("objs", objects, {.item = "o"});
    }
};

class RecordedTest {
public:
    static constexpr std::string_view TypeName = "RecordedTest";
    static constexpr int kFormat = 1;
    static constexpr std::uint32_t kDefaultSeed = 5489u;

    // Empty lists and the screen's present size.
    RecordedTest();

    // The random seed the game ran with while recording; a replay seeds the game with it.
    std::uint32_t seed = kDefaultSeed;
    // The scene the recording began in (the library, the game scene); none in older files, which began in
    // the game scene.
    std::optional<std::string> scene;
    int ScreenWidth = 0;
    int ScreenHeight = 0;
    std::vector<RecordedPointerEvent> pointerEvents;  // in the order they ended
    std::vector<RecordedGameEvent> gameEvents;        // in the order they were raised
    std::vector<RecordedAcceleration> accelerations;  // in the order they happened; none in older files
    std::vector<RecordedKeyEvent> keyEvents;          // in the order they happened (none in older files)

    int lastRecordedGameEventIndex() const { return static_cast<int>(gameEvents.size()) - 1; }
    const RecordedGameEvent* lastRecordedGameEvent() const { return gameEvents.empty() ? nullptr : &gameEvents.back(); }
    // Seconds since the last recorded event; the game time itself without one.
    float lastRecordedGameEventTime(float gameTimeNow) const;
    // A negative index gives the relative time itself; an index past the last event is infinite.
    float AbsoluteTime(int eventIndex, float relativeTime) const;
    float AbsoluteTime(const RecordedPointerEvent& stroke) const {
        return AbsoluteTime(stroke.afterEvent, stroke.relativeStartTime);
    }
    // The latest moment the recording knows of: its last event or the end of its last stroke.
    float EndTime() const;

    // path is below the persistent data folder; false (and logged) when it cannot be written.
    bool SaveToFile(std::string_view path) const;
    // Nothing when the file is missing or cannot be read (the reason is logged).
    static std::optional<RecordedTest> LoadFromFile(const std::filesystem::path& file);
    // The same, with the reason kept for a report: "" when the recording was read.
    static std::optional<RecordedTest> LoadFromFile(const std::filesystem::path& file, std::string& fault);

    template <class V>
    void VisitFields(V& v) {
        v("seed", seed, {.attribute = true});
        v("scene", scene, {.attribute = true});
        v("width", ScreenWidth);
        v("height", ScreenHeight);
        v("pointer", pointerEvents, {.item = "evt"});
        v("game", gameEvents, {.item = "evt"});
        v("accel", accelerations, {.item = "a"});
        v("keys", keyEvents, {.item = "key"});
    }

private:
    // "" when the strokes and events make sense together, else what does not.
    std::string Inconsistency() const;
};

class TestReport {
public:
    static constexpr std::string_view TypeName = "TestReport";

    std::string TestName;      // the report's stamp and folder name
    std::string ReplayedTest;  // the recording's name
    std::vector<std::string> Notes;
    bool Success = false;

    // "Tests/Reports/<TestName>/"
    std::string Folder() const;
    // Sets the result and writes the report into its folder as "Report.xml".
    bool EndTest(bool success);

    bool SaveToFile(std::string_view path) const;
    // What EndTest writes to "Report.xml".
    std::string Text() const;
    // Waits for the storage's background writes first: a replay's end hands its report to them.
    static std::optional<TestReport> LoadFromFile(const std::filesystem::path& file);

    template <class V>
    void VisitFields(V& v) {
        v("TestName", TestName);
        v("ReplayedTest", ReplayedTest);
        v("notes", Notes, {.item = "note"});
        v("Success", Success);
    }
};

// Folders below the persistent data folder, ending in '/'.
std::string RecordedTestFolder(std::string_view name);
std::string TestReportFolder(std::string_view reportName);

}  // namespace OrbelSystem
