#pragma once
// Story tasks that steer the current room's camera and the screen fader: change the camera's allowed
// area, follow an entity or stop following, glide to an entity or object, fade the screen out or in.
//
// - Without a current room camera the camera kinds do nothing; a move logs that it found no camera.
// - A move or fade that waits reports at its first check after the camera's or the fader's completion;
//   a cancelled move puts the camera on its target at once.
#include <memory>
#include <string>

#include "core/content/Task.h"
#include "host/Fields.h"

namespace OrbelSystem::Scripting {

class CameraChangeRestrictions : public Task {
public:
    bool left = false;
    float leftLimit = 0;
    bool right = false;
    float rightLimit = 0;
    bool top = false;
    float topLimit = 0;
    bool bottom = false;
    float bottomLimit = 0;

    static std::shared_ptr<CameraChangeRestrictions> Line(std::string_view text);
    std::string description() const override { return "adjust MainCameraRestrictions"; }
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("left", left);
        v("leftLimit", leftLimit);
        v("right", right);
        v("rightLimit", rightLimit);
        v("top", top);
        v("topLimit", topLimit);
        v("bottom", bottom);
        v("bottomLimit", bottomLimit);
    }
};

class CameraChangeTarget : public Task {
public:
    std::string target;  // an entity name; empty: stop following

    std::string description() const override { return "camera target = " + (target.empty() ? std::string("null") : target); }
    void DoAction() override;

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
    }
};

class CameraMove : public Task {
public:
    std::string target;
    float duration_ = 0;  // "The duration of the movement. 0 = teleport."
    bool waitTillFinished = true;  // "If checked the task will wait for the movement to be finished."

    static std::shared_ptr<CameraMove> To(std::string_view target);
    TaskDurationType timingType() const override {
        return waitTillFinished ? TaskDurationType::Undefined : TaskDurationType::Instant;
    }
    std::string description() const override { return "move MainCamera to '" + target + "'."; }
    void DoAction() override;
    bool needsWaiting() const override { return isWaiting; }
    void Cancel() override;
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("target", target);
        v("duration", duration_);
        v("waitTillFinished", waitTillFinished);
    }

private:
    bool isWaiting = false;
};

class Fade : public Task {
public:
    enum class Mode { In = 0, Out = 1 };
    Mode mode = Mode::In;  // "Determine if the screen should be faded in or out."
    bool wait = true;      // "If checked the task will wait for the fading to finish."

    static std::shared_ptr<Fade> In();
    static std::shared_ptr<Fade> Out();
    std::shared_ptr<Fade> dontWait();

    TaskDurationType timingType() const override { return wait ? TaskDurationType::Fixed : TaskDurationType::Instant; }
    float duration() const override;
    std::string description() const override { return mode == Mode::In ? "Fade In" : "Fade Out"; }
    void DoAction() override;
    bool needsWaiting() const override { return isWaiting; }
    host::Routine WaitForFinish(host::Component& context, TaskDoneCallback done) override;

    template <class V>
    void VisitFields(V& v) {
        v("mode", mode);
        v("wait", wait);
    }

private:
    bool isWaiting = false;
};
HOST_ENUM(Fade::Mode, In, Out);

}  // namespace OrbelSystem::Scripting

namespace OrbelSystem {
// Registers the camera and fade task kinds (part of RegisterWorldTypes).
void RegisterCameraTasks();
}  // namespace OrbelSystem
