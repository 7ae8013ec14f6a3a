#include "world/SystemCameraDrag.h"

#include <algorithm>
#include <cmath>

#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/render/Camera.h"
#include "scene/Dragable.h"
#include "world/Room.h"
#include "world/SystemCamera.h"

namespace OrbelSystem {

SystemCamera* SystemCameraDrag::sysCam() {
    if (!sysCam_) sysCam_ = GetObject()->GetComponent<SystemCamera>();
    return sysCam_.Get();
}

host::Vec3 SystemCameraDrag::ConstraintDragTarget(host::Vec3 point) const {
    point.x = std::max(std::min(point.x, rightDragEdge), leftDragEdge);
    point.y = std::max(std::min(point.y, topDragEdge), bottomDragEdge);
    return point;
}

void SystemCameraDrag::CalculateDragConstraints() {
    SystemCamera* camera = sysCam();
    host::Camera* view = camera ? camera->cam() : nullptr;
    if (!view) return;
    const host::Rect pixels = view->PixelRect();
    const host::Vec3 high = view->ScreenToWorldPoint({pixels.x + pixels.width, pixels.y + pixels.height, 0});
    const host::Vec3 low = view->ScreenToWorldPoint({pixels.x, pixels.y, 0});
    screenHorizontal = (high.x - low.x) / 2;
    screenVertical = (high.y - low.y) / 2;
    const Room* room = camera->room();
    const host::Vec3 origin = room ? room->GetObject()->Position() : host::Vec3{};
    rightDragEdge = origin.x + DragHorizontal.y - screenHorizontal;
    leftDragEdge = origin.x + DragHorizontal.x + screenHorizontal;
    topDragEdge = origin.y + DragVertical.y - screenVertical;
    bottomDragEdge = origin.y + DragVertical.x + screenVertical;
}

void SystemCameraDrag::draggingEnabled(bool value) {
    _draggingEnabled = value;
    if (value) {
        if (!detection_.IsRunning()) StartDetection();
        return;
    }
    if (detection_.IsRunning()) StopRoutine(detection_);
    detection_ = {};
    inSceneDragDetection = false;
    _inSceneDrag = false;
}

void SystemCameraDrag::StartDetection() {
    inSceneDragDetection = false;
    _inSceneDrag = false;
    detection_ = StartRoutine(Detection());
}

void SystemCameraDrag::HandleRoomChange() {
    _inSceneDrag = false;
    inSceneDragDetection = false;
}

void SystemCameraDrag::OnCreate() {
    if (SystemCamera* camera = sysCam()) camera->dragComponent = this;
    Content::AnyRoomChangeEvent().Remove(*this);
    Content::AnyRoomChangeEvent().Add(*this, [this](const ChangeRoomEventData&) { HandleRoomChange(); });
    CalculateDragConstraints();
}

void SystemCameraDrag::OnEnable() {
    // A detection left running from before is replaced, never doubled.
    if (_draggingEnabled && !detection_.IsRunning()) StartDetection();
}

void SystemCameraDrag::OnDestroy() { Content::AnyRoomChangeEvent().Remove(*this); }

void SystemCameraDrag::OnFrame() {
    SystemCamera* camera = sysCam();
    if (!camera) return;
    const float dt = host::Time::DeltaTime();
    if (inSceneDragDetection) {
        ConstrainedTime += dt;
        return;
    }
    const host::Vec3 at = camera->position();
    if (!NeedToConstraintDragTarget(at)) {
        ConstrainedTime = 0;
        return;
    }
    camera->target = ConstraintDragTarget(at);
    ConstrainedTime += dt;
    const float step = DragForceBackInSpeed * DragForceBackInAdjustment.Evaluate(ConstrainedTime) * dt;
    camera->GetObject()->SetPosition(SystemCamera::MoveTowards(at, camera->target, step));
}

host::Routine SystemCameraDrag::Detection() {
    bool followX = false, followY = false;
    float lastX = 0, lastY = 0;
    SystemCamera* camera = sysCam();
    host::Camera* view = camera ? camera->cam() : nullptr;
    const float tolerance = DragSpatialThreshold * (view ? static_cast<float>(view->PixelWidth()) : 0);
    auto world = [&](float x, float y) { return view ? view->ScreenToWorldPoint({x, y, 0}) : host::Vec3{}; };
    while (true) {
        co_await host::NextFrame{};
        if (!camera || Content::InteractionLock().IsLocked()) continue;
        const bool pressed = OrbelInput::pointerPresent();
        // A press that drags an object is no drag of the camera: it neither starts nor aims one.
        const bool onScene = pressed && !Dragable::inDrag();
        const host::Vec2 pointer = OrbelInput::pointerPosition();
        if (!interactionStart) {
            if (onScene) {
                // A scene drag left from the last press would swallow the release of this one.
                _inSceneDrag = false;
                inSceneDragDetection = true;
                interactionStart = true;
                dragTime = 0;
                lastX = pointer.x;
                lastY = pointer.y;
            } else {
                _inSceneDrag = false;
            }
            continue;
        }
        if (onScene) {
            // A press that finds the last one's interaction still running clears its scene drag too, or
            // a short tap would be swallowed by what the pause after the last release left.
            _inSceneDrag = false;
            camera->target = world(pointer.x, pointer.y);
            interactionStart = false;
            followX = followY = false;
            inSceneDragDetection = false;
            continue;
        }
        dragTime += host::Time::DeltaTime();
        if (dragTime <= DragDurationThreshold) continue;
        _inSceneDrag = true;
        const float factor = DragTimedAdjustment.Evaluate(dragTime);
        if (followX || std::fabs(pointer.x - lastX) > tolerance) {
            host::Vec3 delta = world(pointer.x, pointer.y) - world(lastX, pointer.y);
            if (invertDragging) delta = delta * -1.0f;
            camera->target = camera->target + delta * factor;
            followX = true;
            lastX = pointer.x;
        }
        if (followY || std::fabs(pointer.y - lastY) > tolerance) {
            host::Vec3 delta = world(pointer.x, pointer.y) - world(pointer.x, lastY);
            if (invertDragging) delta = delta * -1.0f;
            camera->target = camera->target + delta * factor;
            followY = true;
            lastY = pointer.y;
        }
    }
}

}  // namespace OrbelSystem
