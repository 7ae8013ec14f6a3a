#pragma once
// The walker of a character; walking along computed paths, running, grabbing and giving come with the
// navigation work. Depth already applies: each late frame the walker's room scales and sorts it.
#include <string>

#include "core/SceneSide.h"
#include "core/content/Content.h"
#include "host/Component.h"
#include "host/Object.h"
#include "host/Registry.h"

namespace OrbelSystem {

class Entity;

class Movement : public host::Component, public IMovementSide {
public:
    // Every walker by object name; a later walker of the same name replaces the entry.
    static host::Registry<host::Weak<Movement>>& ByName() {
        static host::Registry<host::Weak<Movement>> walkers;
        return walkers;
    }

    bool _movementAllowed = true;
    bool _fast = false;
    float MovementTolerance = 0.01f;
    bool _followDepthSorting = true;

    // Puts the character at the point and reports at once.
    void MoveTo(host::Vec3 point, bool, DoAfter doAfter) override {
        if (_movementAllowed && RefusedByExclusivePanel()) return;
        if (_movementAllowed) {
            GetObject()->SetPosition(point);
            ApplyDepth();
        }
        if (doAfter) doAfter();
    }
    // A shown panel that prevents movement refuses one order (without calling back) and clears its flag.
    static bool RefusedByExclusivePanel();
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

    // -- depth
    Entity* entity() const;
    std::string entityName() const;
    // The record's switch when the entity has a record, else the walker's own.
    bool followDepthSorting() const;
    // The local scale taken at creation.
    host::Vec3 originalScale() {
        if (!originalScaleSet_) {
            originalScale_ = GetObject()->LocalScale();
            originalScaleSet_ = true;
        }
        return originalScale_;
    }
    // World size = originalScale x factor, whatever the parent's world scale.
    void ScaleTo(float factor);
    int sortingOrder() const;
    void sortingOrder(int order);
    void ApplyDepth();

    template <class V>
    void VisitFields(V& v) {
        v("movementAllowed", _movementAllowed);
        v("_fast", _fast);
        v("MovementTolerance", MovementTolerance);
        v("_followDepthSorting", _followDepthSorting);
    }

protected:
    void OnCreate() override {
        originalScale();
        ByName().Register(GetObject()->Name(), host::Weak<Movement>(this));
    }
    void OnEnable() override { ApplyDepth(); }
    void OnLateFrame() override { ApplyDepth(); }

private:
    bool originalScaleSet_ = false;
    host::Vec3 originalScale_{1, 1, 1};
};

}  // namespace OrbelSystem
