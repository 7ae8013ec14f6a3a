/*
 * Builds pointer strokes from samples, interpolates them for a replay, compares game events, and
 * turns recordings and reports into XML files and back. Sample times count from their stroke's
 * start, while strokes and keys are placed relative to the recorded event they follow, with -1 for
 * those before the first event. Saving and loading share one pair of templates. A loaded recording
 * must also pass a consistency check before a caller receives it, so replay code can rely on its
 * indices and times. Reasons for a failed load travel up as fault strings and are logged once at
 * the top.
 */
#include "core/playtest/PlayTestRecords.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "host/NumberText.h"
#include "host/Storage.h"
#include "host/Xml.h"
#include "host/render/Screen.h"

namespace OrbelSystem {

namespace {

// In the units of the pointer positions; a move of exactly this distance is still dropped.
constexpr float kMinimumMove = 0.25f;

// The record as this system writes its play-test files: BOM, declaration, root named after the type.
template <class T>
std::string RecordText(const T& record, std::string_view path, int format) {
    // The path goes only into the context and no file is touched here, which lets TestReport::Text
    // build the text without saving.
    host::XmlContext ctx;
    ctx.prefix = std::string(path);
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(std::string(T::TypeName).c_str());
    // Reports pass 0 and so carry no format attribute; recordings pass kFormat.
    if (format > 0) root.append_attribute("format").set_value(format);
    host::XmlWriter writer(ctx, root, std::string(T::TypeName));
    writer.Record(root, record);
    return host::XmlDocumentText(doc, {.declaration = true, .byteOrderMark = true});
}

template <class T>
bool SaveRecord(const T& record, std::string_view path, int format) {
    if (!host::Storage::WriteText(path, RecordText(record, path, format))) {
        host::Log::Error(std::string(path) + ": the play-test file could not be written.");
        return false;
    }
    return true;
}

// The file's text, or the reason there is none.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::string& fault) {
    // The error code overloads keep an unreachable path from throwing; it ends up as a fault text
    // instead.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        fault = std::filesystem::exists(file, ec) ? "it is not a file" : "the file does not exist";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fault = "the file cannot be opened";
        return std::nullopt;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        fault = "the file cannot be read";
        return std::nullopt;
    }
    // The set holds whitespace and the three bytes of the byte order mark, so a file with just a
    // mark and a line break counts as empty and is not reported as malformed XML.
    if (text.find_first_not_of(" \t\r\n\xEF\xBB\xBF") == std::string::npos) {
        fault = "the file is empty";
        return std::nullopt;
    }
    return text;
}

// Reads a record whose root is T::TypeName; format 0 accepts any format attribute.
template <class T>
std::optional<T> LoadRecord(const std::filesystem::path& file, int format, std::string& fault) {
    // Cleared so that a string the caller reuses carries no old reason into a successful load.
    fault.clear();
    const std::string name = file.string();
    auto text = ReadWholeFile(file, fault);
    if (!text) return std::nullopt;
    pugi::xml_document doc;
    if (!host::ParseXml(*text, doc, name)) {
        fault = "the file is not well-formed XML";
        return std::nullopt;
    }
    pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != T::TypeName) {
        fault = "its root element is '" + std::string(root.name()) + "', not '" + std::string(T::TypeName) + "'";
        return std::nullopt;
    }
    if (format > 0) {
        // A file without the attribute has the layout of the first format.
        const int found = root.attribute("format").as_int(1);
        // An attribute that holds no number reads as 0 and is refused too, since format is above 0
        // here.
        if (found != format) {
            fault = "it was written in play-test format " + std::string(root.attribute("format").value()) +
                    ", this app reads format " + std::to_string(format);
            return std::nullopt;
        }
    }
    T record;
    host::XmlContext ctx;
    ctx.prefix = name;
    host::XmlReader reader(ctx, root.name());
    reader.Record(root, record, root.name());
    // One unreadable value rejects the whole record, so no caller gets a half-filled one.
    if (ctx.faults) {
        fault = "some of its values cannot be read (see the lines before)";
        return std::nullopt;
    }
    return record;
}

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

// Inconsistency accepts key events with these names alone, so renaming or removing an entry makes
// recordings that use it fail to load.
const RecordedKeyName kRecordedKeys[4] = {{host::Key::LeftArrow, "LeftArrow"},
                                          {host::Key::RightArrow, "RightArrow"},
                                          {host::Key::UpArrow, "UpArrow"},
                                          {host::Key::Space, "Space"}};

// ---- strokes

RecordedPointerEvent::RecordedPointerEvent(int eventIndex, float relativeTime, float absoluteTime, host::Vec2 position)
    : afterEvent(eventIndex), relativeStartTime(relativeTime), absoluteStartTime(absoluteTime) {
    // The first sample lies at time 0 by definition; later ones are offsets from
    // absoluteStartTime.
    pointerPositions.push_back({0, position.x, position.y});
}

void RecordedPointerEvent::Add(float gameTime, host::Vec2 position, bool needsDistance) {
    // A stroke started at 12.0 stores a sample taken at 12.5 with time 0.5.
    const float t = gameTime - absoluteStartTime;
    if (!pointerPositions.empty()) {
        const RecordedPointerPosition& last = pointerPositions.back();
        // Keeps sample times strictly increasing, which Inconsistency demands when the recording
        // is loaded.
        if (!(t > last.time)) return;
        // The distance is measured from the last kept sample, so slow movement adds up: at 0.2 per
        // frame the first step is dropped and the second, now 0.4 away, is kept.
        if (needsDistance && host::Vec2::Distance(position, last.position()) <= kMinimumMove) return;
    }
    pointerPositions.push_back({t, position.x, position.y});
}

void RecordedPointerEvent::RecordPointer(float gameTime, host::Vec2 position) { Add(gameTime, position, true); }

void RecordedPointerEvent::EndRecording(float gameTime, host::Vec2 position) {
    // A press released in its own frame ends where it began, at no time.
    if (pointerPositions.size() == 1 && !(gameTime - absoluteStartTime > 0)) {
        // Add would refuse this sample because its time does not advance. The pair of samples at
        // time 0 is the one exception Inconsistency allows.
        pointerPositions.push_back({0, position.x, position.y});
        return;
    }
    // The distance test is skipped, so the release time is stored even when the pointer rested
    // before it.
    Add(gameTime, position, false);
}

host::Vec2 RecordedPointerEvent::Lerp(RecordedPointerPosition a, RecordedPointerPosition b, float time) {
    if (a.time > b.time) std::swap(a, b);
    // A time outside the range is only logged; the clamp below then yields the nearer end.
    if (time < a.time || time > b.time) host::Log::Error("time value for interpolating pointer values is out of range.");
    const float span = b.time - a.time;
    // Samples at the same time give the first position instead of a division by zero. Between x 10
    // at 1.0 and x 20 at 1.5, time 1.2 gives f 0.4 and x 14.
    const float f = span > 0 ? host::Clamp01((time - a.time) / span) : 0.0f;
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

InterpolatedPointer RecordedPointerEvent::InterpolateAtTime(float t) const {
    // The start is tested before the end, so a stroke of no length still reports its start at t 0
    // and its end at the next later time. The first flag marks the start, the second the end.
    if (t <= 0) return {startPosition(), true, false};
    if (t >= length()) return {endPosition(), false, true};
    for (size_t i = 0; i + 1 < pointerPositions.size(); ++i) {
        const auto& a = pointerPositions[i];
        const auto& b = pointerPositions[i + 1];
        if (a.time <= t && t <= b.time) return {Lerp(a, b, t), false, false};
    }
    return {{0, 0}, false, false};
}

// ---- game events

RecordedGameEvent::RecordedGameEvent(const GameEvent& evt, float gameTime)
    : time(gameTime), action(evt.Action), objects(evt.Objects) {}

bool RecordedGameEvent::Matches(const GameEvent& evt) const {
    // The time is left out, so an event raised earlier or later than recorded still matches.
    return evt.Action == action && evt.Objects == objects;
}

std::string RecordedGameEvent::ToString() const {
    GameEvent evt;  // as raised, without the constructor's clean-up of names
    evt.Action = action;
    evt.Objects = objects;
    return evt.ToString();
}

// ---- the recording

RecordedTest::RecordedTest() : ScreenWidth(host::Screen::Width()), ScreenHeight(host::Screen::Height()) {}

float RecordedTest::lastRecordedGameEventTime(float gameTimeNow) const {
    // The result is a span, not a moment: with the last event at 30 and the game at 34.5 it is
    // 4.5. Before any event it is the game time itself, which AbsoluteTime returns unchanged for
    // index -1.
    return gameEvents.empty() ? gameTimeNow : gameTimeNow - gameEvents.back().time;
}

float RecordedTest::AbsoluteTime(int eventIndex, float relativeTime) const {
    if (eventIndex < 0) return relativeTime;
    // An event that was not recorded never comes, and infinity compares as later than any game
    // time.
    if (eventIndex > lastRecordedGameEventIndex()) return std::numeric_limits<float>::infinity();
    // Event 2 at 30 with a relative time of 4.5 gives 34.5.
    return gameEvents[size_t(eventIndex)].time + relativeTime;
}

float RecordedTest::EndTime() const {
    float end = gameEvents.empty() ? 0 : gameEvents.back().time;
    // Every stroke is compared because one may outlast the last event: an event at 40 and a stroke
    // from 38 lasting 5 give 43. Key events do not count.
    for (const auto& s : pointerEvents) end = std::max(end, s.absoluteStartTime + s.length());
    return end;
}

std::string RecordedTest::Inconsistency() const {
    // Returns the first problem found, worded to follow "cannot be replayed: ", or an empty string
    // when there is none. A recording with key events alone is refused here.
    if (pointerEvents.empty() && gameEvents.empty()) return "it holds no pointer strokes and no game events";
    if (ScreenWidth < 1 || ScreenHeight < 1) return "its screen size is not positive";
    // A replay draws its screenshots at the recorded size: no screen is larger.
    constexpr int kLargestSide = 8192;
    if (ScreenWidth > kLargestSide || ScreenHeight > kLargestSide)
        return "its screen size " + std::to_string(ScreenWidth) + " x " + std::to_string(ScreenHeight) +
               " is larger than " + std::to_string(kLargestSide) + " pixels a side";
    for (size_t i = 0; i < gameEvents.size(); ++i) {
        if (!Finite(gameEvents[i].time)) return "game event " + std::to_string(i) + " has no valid time";
        if (gameEvents[i].action.empty()) return "game event " + std::to_string(i) + " has no verb";
    }
    for (size_t i = 0; i < pointerEvents.size(); ++i) {
        const RecordedPointerEvent& s = pointerEvents[i];
        const std::string stroke = "pointer stroke " + std::to_string(i);
        // With three game events the valid values are -1 to 2; for a higher one AbsoluteTime would
        // give infinity.
        if (s.afterEvent < -1 || s.afterEvent > lastRecordedGameEventIndex())
            return stroke + " follows game event " + std::to_string(s.afterEvent) + ", but the recording has " +
                   std::to_string(gameEvents.size());
        if (!Finite(s.relativeStartTime) || !Finite(s.absoluteStartTime)) return stroke + " has no valid start time";
        // Lets the first sample pass with any finite time.
        float previous = -std::numeric_limits<float>::infinity();
        // A press released in its own frame is recorded as its two samples at no time.
        const bool clickInOneFrame = s.pointerPositions.size() == 2 && s.pointerPositions[0].time == 0 &&
                                     s.pointerPositions[1].time == 0;
        for (const auto& p : s.pointerPositions) {
            if (!Finite(p.time) || !Finite(p.x) || !Finite(p.y)) return stroke + " has a sample that is not a number";
            // Equal times are refused as well, so 0, 0.1, 0.1 fails.
            if (!(p.time > previous) && !clickInOneFrame) return stroke + " has sample times that do not increase";
            previous = p.time;
        }
    }
    for (size_t i = 0; i < keyEvents.size(); ++i) {
        const RecordedKeyEvent& k = keyEvents[i];
        const std::string key = "key event " + std::to_string(i);
        if (k.afterEvent < -1 || k.afterEvent > lastRecordedGameEventIndex())
            return key + " follows game event " + std::to_string(k.afterEvent) + ", but the recording has " +
                   std::to_string(gameEvents.size());
        if (!Finite(k.relativeStartTime)) return key + " has no valid time";
        bool known = false;
        for (const RecordedKeyName& n : kRecordedKeys) known = known || n.name == k.key;
        if (!known) return key + " names the key '" + k.key + "', which is not recorded";
    }
    return {};
}

bool RecordedTest::SaveToFile(std::string_view path) const { return SaveRecord(*this, path, kFormat); }

std::optional<RecordedTest> RecordedTest::LoadFromFile(const std::filesystem::path& file, std::string& fault) {
    std::optional<RecordedTest> test = LoadRecord<RecordedTest>(file, kFormat, fault);
    // This overwrites the fault, so it is empty exactly when the file was read and is consistent;
    // both kinds of failure then share the log line below.
    if (test) fault = test->Inconsistency();
    if (fault.empty()) return test;
    host::Log::Error(file.string() + ": the play-test recording cannot be replayed: " + fault + ".");
    return std::nullopt;
}

std::optional<RecordedTest> RecordedTest::LoadFromFile(const std::filesystem::path& file) {
    std::string fault;
    // The reason is dropped here, but the call has already logged it.
    return LoadFromFile(file, fault);
}

// ---- the report

std::string TestReport::Folder() const { return TestReportFolder(TestName); }

bool TestReport::EndTest(bool success) {
    // Must precede the save, which writes the record as it stands at that moment.
    Success = success;
    return SaveToFile(Folder() + "Report.xml");
}

bool TestReport::SaveToFile(std::string_view path) const { return SaveRecord(*this, path, 0); }

// Uses the same path and format as EndTest, so the text equals what that writes for the same
// record.
std::string TestReport::Text() const { return RecordText(*this, Folder() + "Report.xml", 0); }

std::optional<TestReport> TestReport::LoadFromFile(const std::filesystem::path& file) {
    host::Storage::FlushWrites();  // the replayer hands its report to the storage's writer thread
    std::string fault;
    std::optional<TestReport> report = LoadRecord<TestReport>(file, 0, fault);
    if (!report) host::Log::Error(file.string() + ": the play-test report cannot be read: " + fault + ".");
    return report;
}

// Both folder names end in a slash so that a file name can be appended directly: a report named
// run1 is saved as Tests/Reports/run1/Report.xml.
std::string RecordedTestFolder(std::string_view name) { return "Tests/Recorded/" + std::string(name) + "/"; }
std::string TestReportFolder(std::string_view reportName) { return "Tests/Reports/" + std::string(reportName) + "/"; }

}  // namespace OrbelSystem
