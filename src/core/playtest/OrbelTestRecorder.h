#pragma once
// Records a play test while the game is played: every game event the facade raises (with a screenshot
// "evt_<n>" of the room), the presses and releases of the keys the jump-and-run reads, and every pointer
// stroke from down to up, sampled each frame from the input
// module's pointer state. The recording is written when the recorder goes away (at the latest when the app
// quits) to "Tests/Recorded/<game start stamp>/Recorded.xml". It seeds the game's random numbers and keeps
// the seed in the recording, so a replay draws the same numbers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/playtest/PlayTestRecords.h"
#include "host/Component.h"
#include "host/Identity.h"

namespace host {
class RenderTexture;
}

namespace OrbelSystem {

class GameEvent;

class OrbelTestRecorder : public host::Component {
public:
    // The recorder created last, or none.
    static OrbelTestRecorder* current() { return current_.Get(); }

    std::uint32_t ScreenShotMask = 0;  // layers in the screenshots; none means all

    template <class V>
    void VisitFields(V& v) {
        v("ScreenShotMask", ScreenShotMask);
    }

    const RecordedTest& recordedTest() const { return _recordedTest; }
    // The scene the recording begins in, kept with it so its replay begins there too.
    void StartScene(std::string_view scene) { _recordedTest.scene = std::string(scene); }
    bool strokeInProgress() const { return currentRecordedPointer.has_value(); }

    void RecordGameEvent(const GameEvent& evt);
    // The recording's folder below the persistent data folder, fixed at first use.
    const std::string& AbsoluteTestPath();
    std::string FilePath() { return AbsoluteTestPath() + "Recorded.xml"; }
    void CreateDataPathIfNeeded();
    void TakeScreenshot(std::string_view name);

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void WatchGameEvents();
    void RecordKeys(float now);

    static inline host::Weak<OrbelTestRecorder> current_;

    std::shared_ptr<host::RenderTexture> screenShotRenderTexture;
    std::string _AbsoluteTestPath;
    RecordedTest _recordedTest;
    std::optional<RecordedPointerEvent> currentRecordedPointer;
    host::Vec3 lastAcceleration_{0, 0, -1};  // the device's resting value
};

}  // namespace OrbelSystem
