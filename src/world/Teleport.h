#pragma once
// A pair of points below a walkable area that its bake joins at no cost; a walk across makes the walker
// jump. The ends are kept in the teleport's own coordinates and read and written in world coordinates.
#include "host/Component.h"
#include "host/Object.h"
#include "world/MovementArea.h"

namespace OrbelSystem {

class Teleport : public host::Component, public IMovementAreaTeleport {
public:
    host::Vec3 LocalPointA{0, 1, 0};
    host::Vec3 LocalPointB{0, -1, 0};

    template <class V>
    void VisitFields(V& v) {
        v("LocalPointA", LocalPointA);
        v("LocalPointB", LocalPointB);
    }

    host::Vec3 PointA() const { return GetObject()->TransformPoint(LocalPointA); }
    void PointA(host::Vec3 world) { LocalPointA = GetObject()->InverseTransformPoint(world); }
    host::Vec3 PointB() const { return GetObject()->TransformPoint(LocalPointB); }
    void PointB(host::Vec3 world) { LocalPointB = GetObject()->InverseTransformPoint(world); }
    TeleportEnds Ends() const override { return {PointA(), PointB()}; }
};

}  // namespace OrbelSystem
