#pragma once
// One hit of a pointer ray cast. Ray casters fill every field they know; the event system orders the hits of
// all casters (see Raycaster.h) and keeps the first as the pointer's current result.
#include "host/Identity.h"
#include "host/Math.h"

namespace host {

class Object;
class Raycaster;

struct RaycastResult {
    Weak<Object> object;           // the hit object
    Vec3 worldPosition;            // hit point in world space (2D casters: x, y, 0)
    Vec3 worldNormal;
    Vec2 screenPosition;           // the pointer's screen position, pixels, origin bottom left
    float distance = 0;            // from the caster's camera, or 0; nearer first
    float index = 0;               // order in which the caster found it
    int depth = 0;                 // UI drawing depth within a canvas; higher is on top
    int sortingLayer = 0;          // rank of the sorting layer (higher draws later, so it comes first)
    int sortingOrder = 0;          // order within the layer; higher first

    // The caster that produced the hit, or none once it is gone.
    Raycaster* Module() const { return moduleLife_.Alive() ? module_ : nullptr; }
    void SetModule(Raycaster* module);

    Object* GameObject() const { return object.Get(); }
    // A hit whose object and caster both still exist.
    bool IsValid() const { return Module() != nullptr && object.Get() != nullptr; }
    void Clear() { *this = RaycastResult{}; }

private:
    Raycaster* module_ = nullptr;
    LifeRef moduleLife_;
};

}  // namespace host
