/*
 * Collects the seed, game events, keys, device acceleration and pointer strokes of a play session
 * in memory and saves them when the component is destroyed. Inputs are stored with the index of
 * the last recorded game event and the time relative to it, which is how a replay places them even
 * when the game runs a little faster or slower. Events arrive through the facade's subscription,
 * the other inputs are polled in OnFrame.
 */
#include "core/playtest/OrbelTestRecorder.h"

#include <functional>

#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "core/playtest/PlayTestScreenshot.h"
#include "host/DateTime.h"
#include "host/Layers.h"
#include "host/Log.h"
#include "host/Random.h"
#include "host/Storage.h"
#include "host/Time.h"
#include "host/input/Input.h"

namespace OrbelSystem {

namespace {
float GameTime() { return static_cast<float>(host::Time::Now()); }
}  // namespace

void OrbelTestRecorder::OnCreate() {
    current_ = host::Weak<OrbelTestRecorder>(this);
    // A seed of its own for every recording, so recordings cover the game's random choices.
    _recordedTest.seed = static_cast<std::uint32_t>(std::hash<std::string>{}(host::DateTime::NowStamp() +
                                                                              std::to_string(GetInstanceId())));
    host::Random::Default().Seed(_recordedTest.seed);
    WatchGameEvents();
}

// A game's end clears the facade's class-wide events; the recording goes on into the next game.
void OrbelTestRecorder::WatchGameEvents() {
    // Keeps the handler from being added twice, so OnFrame can call this in every frame.
    if (Content::TriggeredGameEvent().Contains(*this)) return;
    Content::TriggeredGameEvent().Add(*this, [this](const GameEvent& evt) { RecordGameEvent(evt); });
}

void OrbelTestRecorder::RecordGameEvent(const GameEvent& evt) {
    // Taken before the event is appended, so the number is the index the event is about to get:
    // the first one gives "evt_0". The replayer numbers its own screenshots the same way, so the
    // pictures pair up.
    TakeScreenshot("evt_" + std::to_string(_recordedTest.gameEvents.size()));
    _recordedTest.gameEvents.emplace_back(evt, GameTime());
}

const std::string& OrbelTestRecorder::AbsoluteTestPath() {
    // The first call settles the folder. A recorder that needs it before a facade exists keeps
    // that moment's stamp, even when a game starts later.
    if (_AbsoluteTestPath.empty()) {
        Content* content = Content::Instance();
        _AbsoluteTestPath = RecordedTestFolder(content ? content->gameStartedTime() : host::DateTime::NowStamp());
    }
    return _AbsoluteTestPath;
}

void OrbelTestRecorder::CreateDataPathIfNeeded() {
    if (!host::Storage::DirectoryExists(AbsoluteTestPath())) host::Storage::CreateDirectory(AbsoluteTestPath());
}

void OrbelTestRecorder::TakeScreenshot(std::string_view name) {
    if (ScreenShotMask == 0) ScreenShotMask = host::Layers::kAll;
    SavePlayTestScreenshot(screenShotRenderTexture, ScreenShotMask, AbsoluteTestPath() + std::string(name) + ".png");
}

void OrbelTestRecorder::RecordKeys(float now) {
    const int after = _recordedTest.lastRecordedGameEventIndex();
    const float rel = _recordedTest.lastRecordedGameEventTime(now);
    for (const RecordedKeyName& k : kRecordedKeys) {
        // A tap pressed and released between two frames gives both, in that order.
        if (host::Input::GetKeyDown(k.key)) _recordedTest.keyEvents.push_back({after, rel, std::string(k.name), true});
        if (host::Input::GetKeyUp(k.key)) _recordedTest.keyEvents.push_back({after, rel, std::string(k.name), false});
    }
}

void OrbelTestRecorder::OnFrame() {
    WatchGameEvents();
    const float now = GameTime();
    // A sample is stored only when the value changes. The first comparison is with the resting
    // value (0, 0, -1), so a device that reports just that adds none.
    if (const host::Vec3 a = host::Input::Acceleration(); !(a == lastAcceleration_)) {
        lastAcceleration_ = a;
        _recordedTest.accelerations.push_back({_recordedTest.lastRecordedGameEventIndex(),
                                               _recordedTest.lastRecordedGameEventTime(now), a.x, a.y, a.z});
    }
    RecordKeys(now);
    if (currentRecordedPointer) {
        // The frame with the release ends the stroke at its last position. The mouse's second up
        // frame then finds no stroke open and, having no down, starts none.
        if (OrbelInput::pointerUp()) {
            currentRecordedPointer->EndRecording(now, OrbelInput::pointerPosition());
            _recordedTest.pointerEvents.push_back(std::move(*currentRecordedPointer));
            // Needed after the move: a moved-from optional still holds a value, and
            // strokeInProgress would go on answering true.
            currentRecordedPointer.reset();
        } else {
            currentRecordedPointer->RecordPointer(now, OrbelInput::pointerPosition());
        }
        return;
    }
    if (!OrbelInput::pointerDown()) return;
    currentRecordedPointer.emplace(_recordedTest.lastRecordedGameEventIndex(),
                                   _recordedTest.lastRecordedGameEventTime(now), now, OrbelInput::pointerPosition());
    // Pressed and released between two frames (a quick click): a stroke of its own, not the start of one
    // that the next click would end.
    if (OrbelInput::pointerUp()) {
        // Start and end share the same time, which gives the stroke of no length that the replayer
        // shows as down and up in one frame.
        currentRecordedPointer->EndRecording(now, OrbelInput::pointerPosition());
        _recordedTest.pointerEvents.push_back(std::move(*currentRecordedPointer));
        currentRecordedPointer.reset();
    }
}

void OrbelTestRecorder::OnDestroy() {
    Content::TriggeredGameEvent().Remove(*this);
    // AbsoluteTestPath only settles the name; the folder has to exist before the save writes into
    // it.
    CreateDataPathIfNeeded();
    host::Log::Info("Saving recorded Test to " + FilePath());
    _recordedTest.SaveToFile(FilePath());
}

}  // namespace OrbelSystem
