#pragma once
// The walker of a character; walking along computed paths, running, grabbing and giving come with the
// navigation work.
#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Component.h"
#include "host/Object.h"

namespace OrbelSystem {

class Movement : public host::Component, public IMovementSide {
public:
    bool _movementAllowed = true;
    bool _fast = false;
    float MovementTolerance = 0.01f;

    // Puts the character at the point and reports at once.
    void MoveTo(host::Vec3 point, bool, DoAfter doAfter) override {
        if (_movementAllowed) GetObject()->SetPosition(point);
        if (doAfter) doAfter();
    }
    void PauseMovement() override {}
    void ResumeMovement() override {}
    void StopMovement() override {}
    bool movementAllowed() const override { return _movementAllowed; }
    void movementAllowed(bool value) override { _movementAllowed = value; }
    bool running() const override { return _fast; }
    void running(bool value) override { _fast = value; }
    void RecalculatePathfindingOfCurrentMoveTo() override {}
    // Without the animations of a grab, both steps follow at once.
    void Grab(IEntitySceneSide&, bool, DoAfter onPeak, DoAfter onEnd) override {
        if (onPeak) onPeak();
        if (onEnd) onEnd();
    }
    void Give(IEntitySceneSide& other, bool blocking, DoAfter onPeak, DoAfter onEnd) override {
        Grab(other, blocking, std::move(onPeak), std::move(onEnd));
    }

    template <class V>
    void VisitFields(V& v) {
        v("movementAllowed", _movementAllowed);
        v("_fast", _fast);
        v("MovementTolerance", MovementTolerance);
    }
};

}  // namespace OrbelSystem
