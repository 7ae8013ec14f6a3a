#pragma once
// The pointer caster of a camera: everything whose 2D collider contains the pointer's world point, triggers
// included, limited to the camera's culling mask combined with the caster's event mask. Each hit carries the
// world point (x, y, 0), the sorting layer rank and order of the first renderer on the collider's own object
// (0 when it has none) and the distance from the camera along its view (+z). Sits on an object with a
// Camera; it casts while it and that camera are active and enabled.
#include <cstdint>
#include <vector>

#include "host/Component.h"
#include "host/Layers.h"
#include "host/Math.h"
#include "host/input/Raycaster.h"

namespace host {

class Camera;
class Collider2D;
class Object;

struct PointHit2D {
    Collider2D* collider = nullptr;
    Object* object = nullptr;  // the collider's object
    Vec3 worldPosition;        // (x, y, 0)
    float distance = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

// Colliders containing the world point, ordered: higher sorting layer, then higher sorting order, then nearer
// (distance from eyeZ along +z to the collider's object), then in the order found.
std::vector<PointHit2D> PointHits2D(Vec2 worldPoint, float eyeZ, std::uint32_t mask);
// The same into hits (cleared first; it keeps its capacity for the next query).
void PointHits2D(Vec2 worldPoint, float eyeZ, std::uint32_t mask, std::vector<PointHit2D>& hits);

class Physics2DRaycaster : public Component, public Raycaster {
public:
    std::uint32_t eventMask = Layers::kAll;

    template <class V> void VisitFields(V& v) { v("eventMask", eventMask); }

    Camera* EventCamera() const;
    std::uint32_t FinalEventMask() const;

    void Raycast(const PointerEventData& pointer, std::vector<RaycastResult>& results) override;
    bool IsRaycasterActive() const override;
    std::optional<float> EventCameraDepth() const override;

protected:
    void OnEnable() override { RegisterRaycaster(); }
    void OnDisable() override { UnregisterRaycaster(); }
};

}  // namespace host
