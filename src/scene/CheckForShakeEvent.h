#pragma once
// Raises "shake" when the device is shaken: the acceleration changes by more than `ShakeThreshold` in every
// frame of an unbroken run longer than `ShakeTimeNeeded` seconds (one calm frame starts the count anew), or
// when the debug key is released. After each shake a cooldown passes before measuring starts again.
//
// ShakeByDrag stands in for the device where there is none: a quick back-and-forth drag on its object (at
// least Reversals turns of the pointer within Within seconds, each stroke MinStroke pixels or longer)
// raises the shake of the CheckForShakeEvent on the same object, cooldown included.
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/input/Input.h"
#include "host/input/PointerHandlers.h"

namespace OrbelSystem {

class CheckForShakeEvent : public host::Component {
public:
    float ShakeThreshold = 0.4f;
    float ShakeTimeNeeded = 2;  // seconds
    float currentShakeTime = 0;
    float EventCooldownTime = 0;  // seconds
    float currentEventCooldown = 0;
    bool initalized = false;
    host::Vec3 lastAccVector;
    host::Key shakeDebugButton = host::Key::Space;

    template <class V>
    void VisitFields(V& v) {
        v("ShakeThreshold", ShakeThreshold);
        v("ShakeTimeNeeded", ShakeTimeNeeded);
        v("EventCooldownTime", EventCooldownTime);
        v("shakeDebugButton", shakeDebugButton);
    }

    void TriggerEvent();

protected:
    void OnFrame() override;
};

class ShakeByDrag : public host::Component, public host::IBeginDragHandler, public host::IDragHandler {
public:
    int Reversals = 4;
    float Within = 1.5f;    // seconds
    float MinStroke = 20;  // screen pixels

    template <class V>
    void VisitFields(V& v) {
        v("Reversals", Reversals);
        v("Within", Within);
        v("MinStroke", MinStroke);
    }

    void OnBeginDrag(host::PointerEventData& pointer) override;
    void OnDrag(host::PointerEventData& pointer) override;

private:
    float direction_ = 0;  // of the stroke under way: -1, 1, or 0 before the first
    float stroke_ = 0;     // its length so far
    int turns_ = 0;
    double firstTurn_ = 0;
};

}  // namespace OrbelSystem
