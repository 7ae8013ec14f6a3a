#pragma once
// Drag-to-pan companion of a room camera, on the same object. Presses on the scene move the camera's
// target, a second, designer-set pan area (DragHorizontal, DragVertical: offsets from the room's
// position) bounds the camera and pulls it back in when it is outside, and the time-adjusted drag speed
// is what the camera uses while an object is dragged to a screen edge.
//
// - The drag edges are computed once, at creation: a later zoom does not move them.
// - A tap is a tap: a press that rests moves no view, and a press that began on an entity or an interface
//   element (anything that answers a press but the floor and the tap surfaces) or that drags an object
//   is no drag of the view at all.
// - A press that began on the floor or on nothing, held past DragDurationThreshold seconds and moved
//   beyond the tolerance (strictly) from where it began, drags the view: from then on pointer travel
//   moves the target, and the scene drag flag is set, which swallows the release. The flag is cleared in
//   the frame after the release and by every room change phase, so it never outlives into the next press.
// - dragTime times the current press, and with it the edge scrolling of a dragged object
//   (AdjustedDragSpeed); the camera resets it at every drag end.
// - Focus moves of the camera switch dragging off while they run.
#include "host/Component.h"
#include "host/Curve.h"
#include "host/Math.h"
#include "host/Routine.h"

namespace OrbelSystem {

class SystemCamera;

class SystemCameraDrag : public host::Component {
public:
    bool _draggingEnabled = false;
    float DragSpeed = 3;
    bool invertDragging = false;
    float DragSpatialThreshold = 0.01f;  // fraction of the screen width
    host::Vec2 DragVertical{};           // x: bottom, y: top
    host::Vec2 DragHorizontal{};         // x: left, y: right
    float DragForceBackInSpeed = 1;
    host::Curve DragForceBackInAdjustment = host::Curve::EaseInOut(0, 0, 1, 1);
    host::Curve DragTimedAdjustment = host::Curve::EaseInOut(0, 2, 0.3f, 1);
    float DragDurationThreshold = 0.2f;

    template <class V>
    void VisitFields(V& v) {
        v("draggingEnabled", _draggingEnabled);
        v("DragSpeed", DragSpeed);
        v("invertDragging", invertDragging);
        v("DragSpatialThreshold", DragSpatialThreshold);
        v("DragVertical", DragVertical);
        v("DragHorizontal", DragHorizontal);
        v("DragForceBackInSpeed", DragForceBackInSpeed);
        v("DragForceBackInAdjustment", DragForceBackInAdjustment);
        v("DragTimedAdjustment", DragTimedAdjustment);
        v("DragDurationThreshold", DragDurationThreshold);
    }

    float dragTime = 0;
    float screenHorizontal = 0, screenVertical = 0;
    bool inSceneDragDetection = false;
    bool interactionStart = false;
    float ConstrainedTime = 0;
    float rightDragEdge = 0, leftDragEdge = 0, topDragEdge = 0, bottomDragEdge = 0;

    SystemCamera* sysCam();
    bool draggingEnabled() const { return _draggingEnabled; }
    void draggingEnabled(bool value);
    bool inSceneDrag() const { return _inSceneDrag; }
    float AdjustedDragSpeed() const { return DragTimedAdjustment.Evaluate(dragTime) * DragSpeed; }
    void CalculateDragConstraints();
    bool NeedToConstraintDragTarget(host::Vec3 point) const {
        return point.x > rightDragEdge || point.x < leftDragEdge || point.y > topDragEdge || point.y < bottomDragEdge;
    }
    host::Vec3 ConstraintDragTarget(host::Vec3 point) const;
    // The point kept within the drag edges on x and y.
    host::Vec3 ClampToDragEdges(host::Vec3 point) const { return ConstraintDragTarget(point); }
    void HandleRoomChange();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    host::Routine Detection();
    void StartDetection();

    host::Weak<SystemCamera> sysCam_;
    bool _inSceneDrag = false;
    host::RoutineHandle detection_;
};

}  // namespace OrbelSystem
