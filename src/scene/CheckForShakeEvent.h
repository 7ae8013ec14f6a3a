#pragma once
// Raises "shake" when the device is shaken: the acceleration changes by more than `ShakeThreshold` in every
// frame of an unbroken run longer than `ShakeTimeNeeded` seconds (one calm frame starts the count anew), or
// when the debug key is released. After each shake a cooldown passes before measuring starts again.
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/input/Input.h"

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

}  // namespace OrbelSystem
