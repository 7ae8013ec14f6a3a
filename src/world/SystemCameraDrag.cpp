/*
 * Turns a held and moved press into a drag of the view, and draws a view outside the drag edges
 * back in. The Detection routine reads the pointer once a frame and shifts the target of the
 * SystemCamera on the same object, whose own frame step does the moving. OnFrame here handles the
 * way back while no press is being tracked. The flags inSceneDragDetection and _inSceneDrag link
 * the two and are cleared on release, on a room change and when dragging is switched off.
 */
#include "world/SystemCameraDrag.h"

#include <algorithm>
#include <cmath>

#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/render/Camera.h"
#include "scene/Dragable.h"
#include "world/MovementArea.h"
#include "world/Room.h"
#include "world/SystemCamera.h"
#include "world/TapSurface.h"

namespace OrbelSystem {

SystemCamera* SystemCameraDrag::sysCam() {
    if (!sysCam_) sysCam_ = GetObject()->GetComponent<SystemCamera>();
    return sysCam_.Get();
}

// The lower limit is applied last, so it wins when the edges cross: with a right edge of -2 and a
// left edge of 2, x becomes 2. Unlike std::clamp, this order stays defined in that case.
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
    // The visible size is measured between two opposite pixel corners in the world. Only their
    // difference is used, so the camera's place cancels out.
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
    // A stopped routine can no longer clear its flags, so this is done here; otherwise the camera
    // would go on seeing a scene drag.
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
    // The camera finds its companion through this reference, so drag limits and flags count for it
    // from here on.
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
    // While a press is tracked, the view is not pulled back against the pointer.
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
    // The curve shapes the return over the time spent outside: a speed of 4, a curve value of 0.5
    // and a frame of 0.02 seconds give a step of 0.04.
    const float step = DragForceBackInSpeed * DragForceBackInAdjustment.Evaluate(ConstrainedTime) * dt;
    camera->GetObject()->SetPosition(SystemCamera::MoveTowards(at, camera->target, step));
}

namespace {
// A press on an entity or an interface element belongs to it. The floor and the tap surfaces take a
// press to walk, which a drag of the view may take over.
bool PressedOnInteractiveObject() {
    // A press on nothing gives null and counts as free, so empty background can be dragged.
    const host::Object* pressed = OrbelInput::pressTarget();
    return pressed && !pressed->GetComponent<MovementArea>() && !pressed->GetComponent<TriggerNavigationAreaClick>();
}
}  // namespace

host::Routine SystemCameraDrag::Detection() {
    bool following = false, pressIgnored = false;
    host::Vec2 start{}, last{};
    SystemCamera* camera = sysCam();
    host::Camera* view = camera ? camera->cam() : nullptr;
    // The threshold is a fraction of the view's width: 0.02 on 1000 pixels allows 20 pixels of
    // movement. It is computed once, when the routine starts.
    const float tolerance = DragSpatialThreshold * (view ? static_cast<float>(view->PixelWidth()) : 0);
    auto world = [&](host::Vec2 p) { return view ? view->ScreenToWorldPoint({p.x, p.y, 0}) : host::Vec3{}; };
    while (true) {
        // Waiting at the head of the loop lets every `continue` below give up the frame; without
        // it they would spin forever.
        co_await host::NextFrame{};
        if (!camera || Content::InteractionLock().IsLocked()) continue;
        const host::Vec2 pointer = OrbelInput::pointerPosition();
        if (!OrbelInput::pointerPresent()) {
            // The release was delivered before this step: a drag has swallowed it; now the next press is free.
            _inSceneDrag = false;
            interactionStart = inSceneDragDetection = following = pressIgnored = false;
            continue;
        }
        dragTime = OrbelInput::pointerDown() ? 0 : dragTime + host::Time::DeltaTime();
        // A press that drags an object, or that began on something that answers a press, moves no view.
        if (pressIgnored || Dragable::inDrag()) {
            // Stays set until release, so dropping an object while the pointer is still down does
            // not turn the same press into a view drag.
            pressIgnored = true;
            interactionStart = inSceneDragDetection = false;
            continue;
        }
        if (!interactionStart) {
            if (PressedOnInteractiveObject()) {
                pressIgnored = true;
                continue;
            }
            _inSceneDrag = following = false;
            inSceneDragDetection = interactionStart = true;
            start = last = pointer;
            continue;
        }
        if (!following) {
            // A tap rests the view: only a press held past the duration and moved past the tolerance drags it.
            const bool moved = std::fabs(pointer.x - start.x) > tolerance || std::fabs(pointer.y - start.y) > tolerance;
            // Both conditions must hold: a quick swipe waits until its time is up, and a long
            // still press does not drag.
            if (dragTime <= DragDurationThreshold || !moved) continue;
            following = _inSceneDrag = true;
        }
        // Both points are projected through the present view, so the camera's own movement since
        // the last frame does not enter the difference.
        host::Vec3 delta = world(pointer) - world(last);
        if (invertDragging) delta = delta * -1.0f;
        camera->target = camera->target + delta * DragTimedAdjustment.Evaluate(dragTime);
        last = pointer;
    }
}

}  // namespace OrbelSystem
