/*
 * Moves a room's view frame by frame, keeps it within bounds, and runs timed focus moves, pinch
 * zoom and screenshots. Following, scene drags and edge scrolling meet in one shared point,
 * target, towards which OnFrame steps the position. The position setter clamps through
 * ConstraintTarget, whose edges CalculateRestictions derives from the view's size and aspect, so
 * the edges must be computed before a position is set. Jumps and focus moves switch follow off and
 * bring target to the place reached, so that no stale target pulls the view away later. Live
 * cameras share the list in All().
 */
#include "world/SystemCamera.h"

#include <algorithm>
#include <cmath>

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "core/save/SaveGameRecords.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/Time.h"
#include "host/World.h"
#include "host/input/Input.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/render/Camera.h"
#include "host/render/Screen.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"
#include "world/MovementArea.h"
#include "world/Room.h"
#include "world/SystemCameraDrag.h"

namespace OrbelSystem {

// Entries of destroyed cameras are dropped first, because the loop dereferences the rest
// unchecked. A null camera matches no entry, so it disables them all.
void SystemCamera::SetActiveCamera(SystemCamera* camera) {
    std::erase_if(All(), [](const host::Weak<SystemCamera>& c) { return !c; });
    for (auto& c : All()) c->SetEnabled(c.Get() == camera);
}

// The result is null without a facade, and also when the facade's current room is of another type
// than Room.
SystemCamera* SystemCamera::Current() {
    const Content* facade = Content::Instance();
    auto* current = facade ? dynamic_cast<Room*>(facade->CurrentRoom()) : nullptr;
    return current ? current->Camera() : nullptr;
}

// Scales the way to go down to the step: with 5 units left and a step of 1, a fifth of delta is
// added. A distance within the step returns `to` itself, so the move ends exactly on the point,
// and the zero test keeps the division defined.
host::Vec3 SystemCamera::MoveTowards(host::Vec3 from, host::Vec3 to, float step) {
    const host::Vec3 delta = to - from;
    const float distance = delta.Length();
    if (distance <= step || distance == 0) return to;
    return from + delta * (step / distance);
}

// ---- look-ups

host::Camera* SystemCamera::cam() {
    if (!cam_) cam_ = GetObject()->GetComponent<host::Camera>();
    return cam_.Get();
}

// The weak reference caches the look-up, which runs again only while it is empty or its room is
// gone.
Room* SystemCamera::room() {
    if (!room_) room_ = GetObject()->GetComponentInParent<Room>(true);
    return room_.Get();
}

// Read once and then kept. The separate flag is needed because 0 is a valid z and could not mark a
// missing value.
float SystemCamera::originalZ() {
    if (!gotOriginalZ_) {
        originalZ_ = GetObject()->Position().z;
        gotOriginalZ_ = true;
    }
    return originalZ_;
}

// ---- bounds

void SystemCamera::CalculateRestictions() {
    // The edges bound the camera's centre, not the view's border, so half the visible size is
    // taken off each side. With a size of 5 and an aspect of 2 the half width is 10: a room at x 0
    // reaching from -20 to 20 gives edges of -10 and 10.
    host::Camera* view = cam();
    const float ortho = view ? view->orthographicSize : 0;
    edgesAspect_ = view ? view->Aspect() : 1;
    screenHorizontal = edgesAspect_ * ortho;
    screenVertical = ortho;
    const host::Object* roomObject = room() ? room()->GetObject() : nullptr;
    const host::Vec3 origin = roomObject ? roomObject->Position() : host::Vec3{};
    rightEdge = origin.x + horizontal.y - screenHorizontal;
    leftEdge = origin.x + horizontal.x + screenHorizontal;
    topEdge = origin.y + vertical.y - screenVertical;
    bottomEdge = origin.y + vertical.x + screenVertical;
}

// Crossed edges mean that the view is larger than the room on that axis. Bounds of -8 and 8 with a
// half width of 10 give a right edge of -2 and a left edge of 2, so x becomes the room's own x.
// This test also keeps std::clamp from getting a lower limit above its upper one, which is
// undefined.
host::Vec3 SystemCamera::ConstraintTarget(host::Vec3 wanted) {
    const host::Object* roomObject = room() ? room()->GetObject() : nullptr;
    const host::Vec3 origin = roomObject ? roomObject->Position() : host::Vec3{};
    host::Vec3 result = wanted;
    result.x = rightEdge < leftEdge ? origin.x : std::clamp(wanted.x, leftEdge, rightEdge);
    result.y = topEdge < bottomEdge ? origin.y : std::clamp(wanted.y, bottomEdge, topEdge);
    result.z = originalZ();
    if (hasRestriction) {
        // A restriction lying outside the edges wins: it is applied last.
        result.x = std::clamp(result.x, _ActiveRestriction.MinX(), std::max(_ActiveRestriction.MinX(), _ActiveRestriction.MaxX()));
        // The inner max guards the clamp against a negative half height, which would put MaxY
        // below MinY; the range then shrinks to MinY.
        result.y = std::clamp(result.y, _ActiveRestriction.MinY(), std::max(_ActiveRestriction.MinY(), _ActiveRestriction.MaxY()));
    }
    return result;
}

host::Vec3 SystemCamera::position() const { return GetObject()->Position(); }
// Callers may pass raw points, as the bounds, the restriction and the fixed z are applied here.
void SystemCamera::position(host::Vec3 wanted) { GetObject()->SetPosition(ConstraintTarget(wanted)); }

float SystemCamera::size() {
    host::Camera* view = cam();
    return view ? view->orthographicSize : 0;
}

// The edges depend on the visible size, so they are computed anew with it. The position stays as
// it is until the next time it is set.
void SystemCamera::size(float value) {
    if (host::Camera* view = cam()) view->orthographicSize = value;
    CalculateRestictions();
}

// The rectangle is copied, so the caller keeps ownership of its own. Null only clears the flag,
// and the old values stay behind unused. The camera does not move here; the new limits act when a
// position is next set.
void SystemCamera::ActiveRestriction(const CameraRestriction* restriction) {
    host::Log::Info("Set Camera Restriction");
    hasRestriction = restriction != nullptr;
    if (restriction) _ActiveRestriction = *restriction;
}

_CameraState SystemCamera::state() {
    _CameraState saved;
    const host::Vec3 at = position();
    saved.positionX = at.x;
    saved.positionY = at.y;
    saved.positionZ = at.z;
    saved.size = size();
    saved.hasRestriction = hasRestriction;
    if (hasRestriction) {
        saved.restrictionCenterX = _ActiveRestriction.center.x;
        saved.restrictionCenterY = _ActiveRestriction.center.y;
        saved.restrictionVertical = _ActiveRestriction.vertical;
        saved.restrictionHorizontal = _ActiveRestriction.horizontal;
    }
    return saved;
}

void SystemCamera::state(const _CameraState& saved) {
    // Placed with the edges in force before the restore; a saved restriction keeps them as they are.
    position({saved.positionX, saved.positionY, originalZ()});
    // A saved size of 0 or less is passed over and the view keeps its present size, since an
    // orthographic view needs a positive one.
    if (host::Camera* view = cam(); view && saved.size > 0) view->orthographicSize = saved.size;
    hasRestriction = saved.hasRestriction;
    if (saved.hasRestriction) {
        _ActiveRestriction = {{saved.restrictionCenterX, saved.restrictionCenterY, 0}, saved.restrictionVertical,
                              saved.restrictionHorizontal};
    } else {
        CalculateRestictions();
    }
    // Without this, target would still hold the point from before the restore, and the next step
    // would head for it.
    target = position();
}

// ---- following

Entity* SystemCamera::EntityToFollow() {
    // A live cached entity wins, then the one named by TargetEntity, then the player. A failed
    // search stores null, so the next call searches again and finds an entity that appears later.
    if (entityToFollow_) return entityToFollow_.Get();
    Entity* found = TargetEntity.empty() ? nullptr : Entity::FromName(TargetEntity);
    if (!found)
        if (const Content* facade = Content::Instance())
            if (const AbstractEntityContent* player = facade->PlayerEntity()) found = Entity::FromName(player->name());
    entityToFollow_ = found;
    return found;
}

void SystemCamera::EntityToFollow(Entity* entity) { entityToFollow_ = entity; }

// Besides choosing the entity, this clears both flags that would make OnFrame return before
// following.
void SystemCamera::SetFollowTarget(Entity* entity) {
    entityToFollow_ = entity;
    follow = true;
    IsStatic = false;
}

// An entity can name a separate object for the camera to look at; its own object is the fallback.
host::Vec3 SystemCamera::FollowPoint(Entity& entity) {
    const host::Object* point = entity.cameraTarget();
    return (point ? point : entity.GetObject())->Position();
}

// Jumps instead of gliding, and prefers the player to TargetEntity, the reverse of the order in
// EntityToFollow. If neither has an entity in the scene, position and target stay untouched.
void SystemCamera::FocusPlayer() {
    const Content* facade = Content::Instance();
    const AbstractEntityContent* player = facade ? facade->PlayerEntity() : nullptr;
    if (Entity* entity = player ? Entity::FromName(player->name()) : nullptr) {
        position(FollowPoint(*entity));
    } else if (Entity* other = TargetEntity.empty() ? nullptr : Entity::FromName(TargetEntity)) {
        position(other->GetObject()->Position());
    } else {
        return;
    }
    target = position();
}

bool SystemCamera::inSceneDrag() const {
    // A press that drags an object is no drag of the scene, however long the drag companion has timed it:
    // its release must reach the object's gesture.
    if (Dragable::inDrag()) return false;
    return _inSceneDrag || (dragComponent && dragComponent->inSceneDrag());
}

void SystemCamera::FollowAspect() {
    host::Camera* view = cam();
    // The float comparison is exact on purpose of being cheap: an unchanged view yields the same
    // aspect, and edgesAspect_ is updated by CalculateRestictions, so the work runs once per
    // change.
    if (!view || view->Aspect() == edgesAspect_) return;
    CalculateRestictions();
    if (SystemCameraDrag* drag = dragComponent.Get()) drag->CalculateDragConstraints();
    // Setting the position to itself looks idle, but it sends the current place through
    // ConstraintTarget with the new edges.
    position(position());
}

// The aspect check comes before the IsStatic return, so a static camera is still put back inside
// its edges after a resize. With follow off, only a scene drag moves the view, which leaves the
// position to Focus during a timed move.
void SystemCamera::OnFrame() {
    FollowAspect();
    if (IsStatic) return;
    const float dt = host::Time::DeltaTime();
    SystemCameraDrag* drag = dragComponent.Get();
    if (!follow) {
        if (inSceneDrag()) position(MoveTowards(position(), target, speed * dt));
        return;
    }
    // Enabled dragging takes the view over from the followed entity. Target is then left to the
    // drag detection, unless an object drag scrolls the view.
    Entity* followed = !drag || !drag->draggingEnabled() ? EntityToFollow() : nullptr;
    float step = speed * dt;
    if (followed) {
        target = ConstraintTarget(FollowPoint(*followed));
    } else if (Dragable::inDrag()) {
        target = ConstraintTarget(EdgeScrollPoint());
        if (drag) step = drag->AdjustedDragSpeed() * dt;
    }
    if (drag) {
        // Only the point passed on is clamped to the drag edges; target itself keeps its value.
        position(MoveTowards(position(), drag->ClampToDragEdges(target), step));
        return;
    }
    position(MoveTowards(position(), target, step));
}

// Each axis is judged alone. On a screen 1000 pixels wide with a tolerance of 0.2, a pointer at x
// 150 or 850 takes the pointer's world x as the goal, while one at 500 keeps the camera's x.
// Without a view or a screen size the current position comes back, so nothing scrolls.
host::Vec3 SystemCamera::EdgeScrollPoint() {
    host::Vec3 wanted = position();
    host::Camera* view = cam();
    const float width = static_cast<float>(host::Screen::Width()), height = static_cast<float>(host::Screen::Height());
    if (!view || width <= 0 || height <= 0) return wanted;
    const host::Vec2 pointer = OrbelInput::pointerPosition();
    const host::Vec3 world = view->ScreenToWorldPoint({pointer.x, pointer.y, 0});
    const float fx = pointer.x / width, fy = pointer.y / height;
    if (fx < horizontalScrollTolerance || fx > 1 - horizontalScrollTolerance) wanted.x = world.x;
    if (fy < verticalScrollTolerance || fy > 1 - verticalScrollTolerance) wanted.y = world.y;
    return wanted;
}

// ---- moves

void SystemCamera::JumpTo(std::string_view name) {
    // A content record's entity is tried first, then any scene object of that name. An unknown
    // name is logged and changes neither follow nor position.
    std::optional<host::Vec3> at;
    if (const AbstractEntityContent* record = AbstractEntityContent::FromName(name))
        if (Entity* entity = Entity::FromName(record->name())) at = entity->GetObject()->Position();
    if (!at)
        if (const host::Object* object = GetWorld().FindObject(name)) at = object->Position();
    if (!at) {
        host::Log::Error("The camera could not jump to " + std::string(name) + ": there is no such scene object.");
        return;
    }
    follow = false;
    position(*at);
    target = position();
}

void SystemCamera::JumpToSceneObject(std::string_view name) {
    const host::Object* object = GetWorld().FindObject(name);
    if (!object) {
        host::Log::Error("The camera could not jump to " + std::string(name) + ": there is no such scene object.");
        return;
    }
    follow = false;
    position(object->Position());
    target = position();
}

void SystemCamera::MoveToSceneObject(std::string_view name, float time, Done done) {
    host::Object* object = GetWorld().FindObject(name);
    if (!object) {
        host::Log::Error("The camera could not move to " + std::string(name) + ": there is no such scene object.");
        return;
    }
    MoveToSceneObject(*object, time, std::move(done));
}

void SystemCamera::MoveToSceneObject(host::Object& object, float time, Done done) {
    follow = false;
    // The goal is clamped before the move starts, so the glide heads for a point the camera can
    // reach. Passing the current size leaves the zoom unchanged.
    FocusOn(ConstraintTarget(object.Position()), size(), time, std::move(done));
}

void SystemCamera::FocusOn(host::Vec3 wanted, float zoom, float time, Done done) {
    bool restores = false;
    if (focus_.IsRunning()) {
        // The replaced move reports now, and hands on the drag flag it found.
        restores = focusRestoresDragging_;
        const bool flag = focusDragFlag_;
        StopRoutine(focus_);
        focus_ = {};
        Done replaced = std::move(focusDone_);
        focusDone_ = {};
        if (replaced) replaced();
        focusRestoresDragging_ = restores;
        focusDragFlag_ = flag;
    } else {
        // No move was running, so the flag read here is the designer's or player's setting. Later
        // replacements hand it on, since by then dragging is already off.
        SystemCameraDrag* drag = dragComponent.Get();
        focusRestoresDragging_ = drag != nullptr;
        focusDragFlag_ = drag && drag->draggingEnabled();
    }
    focusDone_ = std::move(done);
    focusWanted_ = wanted;
    focusZoom_ = zoom;
    follow = false;
    if (SystemCameraDrag* drag = dragComponent.Get()) {
        // Dragging is off for the length of the move, or the detection would go on shifting
        // target. FinishFocus and CancelFocus put the flag back.
        drag->draggingEnabled(false);
        focusWanted_ = drag->ClampToDragEdges(wanted);
        focusWanted_.z = wanted.z;
    }
    // Ending here also keeps a time of 0 from reaching the division in Focus.
    if (time <= 0 || Content::InSkipMode()) {
        FinishFocus();
        return;
    }
    focus_ = StartRoutine(Focus(focusWanted_, zoom, time, {}));
}

// Position and zoom run on separate curves over the same time, each clamped to 0..1 so that a
// curve cannot overshoot. Halfway through a 2 second move, the curves are read at 0.5; a linear
// zoom from 4 to 6 is then at 5. Entering skip mode leaves the loop, and FinishFocus sets the end
// values.
host::Routine SystemCamera::Focus(host::Vec3 wanted, float zoom, float time, Done) {
    const host::Vec3 start = position();
    const float startSize = size();
    float elapsed = 0;
    while (elapsed <= time && !Content::InSkipMode()) {
        const float p = std::clamp(TransitionPositionAdjustment.Evaluate(elapsed / time), 0.0f, 1.0f);
        position(start + (wanted - start) * p);
        const float z = std::clamp(TransitionZoomAdjustment.Evaluate(elapsed / time), 0.0f, 1.0f);
        size(startSize + (zoom - startSize) * z);
        co_await host::NextFrame{};
        elapsed += host::Time::DeltaTime();
    }
    // The handle is cleared first so that a callback run by FinishFocus can start another focus
    // move without finding this one still running.
    focus_ = {};
    FinishFocus();
}

void SystemCamera::FinishFocus() {
    position(focusWanted_);
    size(focusZoom_);
    target = position();
    if (focusRestoresDragging_)
        if (SystemCameraDrag* drag = dragComponent.Get()) drag->draggingEnabled(focusDragFlag_);
    focusRestoresDragging_ = false;
    // The callback is moved out before it runs, because it may call FocusOn and store a new one in
    // the same field.
    Done done = std::move(focusDone_);
    focusDone_ = {};
    if (done) done();
}

// The view stays where the move had brought it, and follow stays off. With no move running the
// call does nothing.
void SystemCamera::CancelFocus() {
    if (!focus_.IsRunning()) return;
    StopRoutine(focus_);
    focus_ = {};
    focusDone_ = {};
    if (focusRestoresDragging_)
        if (SystemCameraDrag* drag = dragComponent.Get()) drag->draggingEnabled(focusDragFlag_);
    focusRestoresDragging_ = false;
}

// ---- pinch zoom

void SystemCamera::zoomEnabled(bool value) {
    _zoomEnabled = value;
    if (value) {
        // The running check keeps a repeated call from starting a second routine, which would
        // apply each pinch twice.
        if (!pinch_.IsRunning()) pinch_ = StartRoutine(Pinch());
    } else if (pinch_.IsRunning()) {
        StopRoutine(pinch_);
        pinch_ = {};
    }
}

host::Routine SystemCamera::Pinch() {
    while (true) {
        if (host::Input::TouchCount() == 2 && !Content::InteractionLock().IsLocked())
            if (host::Camera* view = cam()) {
                const host::Touch a = host::Input::GetTouch(0), b = host::Input::GetTouch(1);
                // Taking each touch's delta from its position gives the finger distance of the
                // frame before. Fingers going from 20 to 24 apart at a speed of 0.5 change the
                // size by -2, so spreading them zooms in.
                const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
                const float now = (a.position - b.position).Length();
                float ortho = view->orthographicSize + (before - now) * orthoZoomSpeed;
                // Without limits set a pinch would squeeze the view to nothing.
                if (orthoMax > orthoMin) ortho = std::clamp(ortho, orthoMin, orthoMax);
                if (ortho > 0) view->orthographicSize = ortho;
            }
        co_await host::NextFrame{};
    }
}

// ---- pictures and interaction

void SystemCamera::TakeScreenShot(host::RenderTexture& texture) {
    if (host::Camera* view = cam()) TakeScreenShot(texture, view->cullingMask);
}

void SystemCamera::TakeScreenShot(host::RenderTexture& texture, std::uint32_t layerMask) {
    host::Camera* view = cam();
    if (!view) return;
    auto previousTarget = view->targetTexture;
    const std::uint32_t previousMask = view->cullingMask;
    // The camera draws into a texture it shares; the picture is copied out afterwards.
    auto shot = std::make_shared<host::RenderTexture>(texture.Width(), texture.Height());
    view->targetTexture = shot;
    view->cullingMask = layerMask;
    view->Render();
    view->targetTexture = previousTarget;
    view->cullingMask = previousMask;
    texture = *shot;
}

void SystemCamera::ResetInteraction() {
    // Stops an edge scroll where it stands. Clearing dragTime makes a press count its holding time
    // from the start again.
    target = position();
    if (SystemCameraDrag* drag = dragComponent.Get()) drag->dragTime = 0;
}

// ---- life cycle

void SystemCamera::OnCreate() {
    All().emplace_back(this);
    if (!Content::Instance()) return;
    // Only the current room's camera draws and takes taps; the room change enables it.
    SetEnabled(false);
    // Called directly so that the host camera and the caster are switched off here as well.
    // Running it twice does no harm, as each step only sets an off state.
    OnDisable();
}

void SystemCamera::OnEnable() {
    if (host::Camera* view = cam()) view->SetEnabled(true);
    if (auto* caster = GetObject()->GetComponent<host::Physics2DRaycaster>()) {
        // The walkable areas' blockers stand round the floor for the sight tests only; a tap goes through
        // them to what is drawn there.
        caster->eventMask &= ~MovementArea::concaveLayer();
        caster->SetEnabled(true);
    }
    // The edges must be ready before FocusPlayer sets a position, which is clamped against them.
    CalculateRestictions();
    if (!Content::Instance()) return;
    if (follow) FocusPlayer();
    // The setter is used for its effect: OnDisable stopped the routine but left the flag, so this
    // starts the pinch again.
    if (_zoomEnabled) zoomEnabled(true);
}

void SystemCamera::OnDisable() {
    if (auto* caster = GetObject()->GetComponent<host::Physics2DRaycaster>()) caster->SetEnabled(false);
    if (host::Camera* view = cam()) view->SetEnabled(false);
    // A camera out of use does not zoom; enabling starts the pinch again.
    if (pinch_.IsRunning()) StopRoutine(pinch_);
    pinch_ = {};
}

void SystemCamera::OnStart() {
    CalculateRestictions();
    position(position());
    target = position();
    // Removing first leaves a single subscription for this camera, however often this runs.
    Dragable::AnyDragEnd().Remove(*this);
    Dragable::AnyDragEnd().Add(*this, [this](const DragAndDropEventData&) { ResetInteraction(); });
    if (follow) FocusPlayer();
}

void SystemCamera::OnDestroy() {
    Dragable::AnyDragEnd().Remove(*this);
    std::erase_if(All(), [this](const host::Weak<SystemCamera>& c) { return !c || c.Get() == this; });
}

}  // namespace OrbelSystem
