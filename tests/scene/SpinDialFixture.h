#pragma once
// A pointer circling an entity at one unit's distance, one step a frame; clockwise turns are positive, as
// the turning gestures count them. Shared by the dial and spin tests and the gesture benchmark's checks.
#include <cmath>

#include "scene/DragFixture.h"

namespace scenetest {

struct SpinFixture : DragFixture {
    host::Vec3 centre;
    float pointerDegrees = 0;  // where the pointer stands around the centre, counter-clockwise from +x

    void PointAround() {
        PointAt(centre.x + std::cos(pointerDegrees * host::kDegToRad), centre.y + std::sin(pointerDegrees * host::kDegToRad));
    }
    void PressAround(Entity* e, float degrees = 0) {
        centre = e->position();
        pointerDegrees = degrees;
        PointAround();
        e->OnPointerDown(pointer);
    }
    // Turns clockwise by `degrees` (counter-clockwise when negative) in steps of `step` degrees a frame.
    void TurnBy(float degrees, float step = 10) {
        const int steps = static_cast<int>(std::ceil(std::fabs(degrees) / step - 1e-4f));
        for (int i = 0; i < steps; ++i) {
            pointerDegrees -= degrees / static_cast<float>(steps);
            PointAround();
            Frames();
        }
    }
    // The z turn of an object's local rotation in (-180, 180].
    static float ZTurn(const host::Object* o) {
        float z = o->LocalRotation().ZAngle();
        return z > 180 ? z - 360 : z;
    }
};

}  // namespace scenetest
