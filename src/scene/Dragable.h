#pragma once
// Picking an entity up with the pointer. A Dragable is one of its entity's gesture detectors: the pointer
// road offers it every press, and it claims the press once the pointer has moved further than
// Content::DragDetectionThreshold in viewport units. While dragged, the entity follows the pointer inside
// its constraint; at the end the hovered drop area gets the drop, and the entity glides back on screen.
//
// - One object is dragged at a time (currentlyDragged, class-wide), and a press drops at most once
//   (CurrentInteractionHadDragEvent, cleared at each drag decision).
// - Events are raised specific per-object, specific class-wide, AnyEvent, AnyEventOnAny; skipped when all
//   four are empty.
// - StopDrag (a snap by hover) freezes the drag; the end of that press still releases the slot, sets the
//   rest state and raises the drag end, but drops nothing.
// - The depth the entity had at the press is kept during the drag, wherever on the entity this sits.
// - Without a constraint of its own the entity stays inside the room camera's view; that room is looked
//   up at each use, never kept.
#include <optional>
#include <string>
#include <vector>

#include "core/input/PointerRef.h"
#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Object.h"
#include "host/Routine.h"
#include "scene/DragConstraint.h"
#include "scene/EntityContracts.h"
#include "scene/EntityState.h"

namespace host {
class Camera;
class Collider2D;
class Rigidbody2D;
}  // namespace host

namespace OrbelSystem {

class Dragable;
class DropArea;
struct ChangeRoomEventData;

struct DragAndDropEventData {
    enum class Type { DragStart = 0, DragEnd = 1, HooverEnter = 2, HooverLeave = 3, Drop = 4 };
    Dragable* dragable = nullptr;
    DropArea* dropArea = nullptr;  // none for drag start and drag end
    host::PointerEventData* pointerEvent = nullptr;  // none when a physics contact caused it
    Type type = Type::DragStart;
};
using DragAndDropEvent = host::Event<const DragAndDropEventData&>;

// The entity a behaviour belongs to: the one on its object, else that of the state there.
Entity* EntityOfBehaviour(const host::Component& behaviour);

// The camera dragging measures with: the current room's, else the main camera.
host::Camera* DragCamera();

class Dragable : public host::Component, public IGestureDetector {
public:
    // -- designer data
    bool UseDragOffset = true;
    float DragThreshold = 4;  // kept with the data; the decision uses the facade's threshold
    bool TriggerDrop = true;
    host::Weak<host::Object> dragConstraint;
    bool constraintInMovementArea = false;
    std::vector<std::string> DragTypes;
    bool ignoreBlocking = false;
    bool _ExposeToSnapped = false;
    bool resetStartPositiononDrop = false;
    std::string resetSnappedToOnDrop;
    host::Vec3 startPosition;
    host::Weak<EntityState> RestState;
    bool SetRestStateWhenDisabled = false;
    host::Weak<EntityState> HooverState;
    host::Weak<EntityState> DragState;
    bool UpdatePositionWhenSnapped = true;
    bool SkipOnInteraction = false;
    bool lookTowardsDragDirection = false;
    DragDirectionThreshold dragDirectionUpdateThresholds;
    float clampBorder = 0.1f;
    float clampAnimationSpeed = 1;

    template <class V>
    void VisitFields(V& v) {
        v("UseDragOffset", UseDragOffset);
        v("DragThreshold", DragThreshold);
        v("TriggerDrop", TriggerDrop);
        v("dragConstraint", dragConstraint);
        v("constraintInMovementArea", constraintInMovementArea);
        v("DragTypes", DragTypes);
        v("ignoreBlocking", ignoreBlocking);
        v("_ExposeToSnapped", _ExposeToSnapped);
        v("resetStartPositiononDrop", resetStartPositiononDrop);
        v("resetSnappedToOnDrop", resetSnappedToOnDrop);
        v("RestState", RestState);
        v("SetRestStateWhenDisabled", SetRestStateWhenDisabled);
        v("HooverState", HooverState);
        v("DragState", DragState);
        v("UpdatePositionWhenSnapped", UpdatePositionWhenSnapped);
        v("SkipOnInteraction", SkipOnInteraction);
        v("lookTowardsDragDirection", lookTowardsDragDirection);
        v("dragDirectionUpdateThresholds", dragDirectionUpdateThresholds);
        v("clampBorder", clampBorder);
        v("clampAnimationSpeed", clampAnimationSpeed);
    }

    // -- events
    DragAndDropEvent AnyEvent, DragStart, HooverEnter, HooverLeave, DragEnd;
    static DragAndDropEvent& AnyEventOnAny();
    static DragAndDropEvent& AnyDragStart();
    static DragAndDropEvent& AnyDragEnd();

    // -- class-wide state
    static Dragable* currentlyDragged() { return _currentlyDragged.Get(); }
    static bool inDrag() { return currentlyDragged() != nullptr; }
    static inline bool CurrentInteractionHadDragEvent = false;
    static void ResetStatics();
    bool isDragged() const { return currentlyDragged() == this; }

    // -- IEntityBehaviour, IGestureDetector
    std::string description() const override { return "draggable"; }
    host::Component& component() override { return *this; }
    Entity* entity() override;
    bool GestureEnabled() const override { return IsActiveAndEnabled(); }
    void GestureEnabled(bool) override {}
    void StartDetection(host::PointerEventData& pointer) override;
    GestureDectectionState Detect(host::PointerEventData& pointer) override;
    void StopDetection(host::PointerEventData& pointer) override;
    GestureDectectionState CurrentState() const override { return _currentState; }
    bool ExposeToSnapped() const override { return _ExposeToSnapped; }

    IConstrainPosition* constraint();
    void constraint(IConstrainPosition* value) { _constraint = ComponentAs<IConstrainPosition>::Of(value); }
    host::Rigidbody2D* attachedBody();
    host::Collider2D* attachedCollider();
    host::PointerEventData* lastPointerEvent() const { return lastPointer_.Get(); }
    host::Vec3 PointerDownPos() const { return pointerDownPos_; }
    bool pausedDrag() const { return pausedDrag_; }

    void SetStartPosition();
    void SetDragged(host::PointerEventData* pointer, bool value);
    virtual void OnDragStart(host::PointerEventData* pointer);
    virtual void OnDragEnd(host::PointerEventData* pointer);
    void _NotifyHooverEnter(const DragAndDropEventData& data);
    void _NotifyHooverLeave(const DragAndDropEventData& data);
    void PauseDrag() { pausedDrag_ = true; }
    void ResumeDrag() { pausedDrag_ = false; }
    void StopDrag() { _currentState = GestureDectectionState::Finished; }
    void RestartDrag(host::PointerEventData* pointer);
    void StartClampAnimation(const DragAndDropEventData& data);
    void SetDragMovement(const ChangeRoomEventData& data);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static inline host::Weak<Dragable> _currentlyDragged;
    void Raise(DragAndDropEvent& own, DragAndDropEvent& anyOwnKind, DragAndDropEventData::Type type,
               host::PointerEventData* pointer);
    struct EndSettings {
        bool drop = true;          // hand the drop to the hovered area
        bool resetToStart = false; // honour resetStartPositiononDrop and resetSnappedToOnDrop
    };
    void EndDrag(host::PointerEventData* pointer, EndSettings settings);
    void SetState(const host::Weak<EntityState>& state);
    void FollowPointer(host::PointerEventData& pointer);
    host::Routine GlideOnScreen();

    host::Weak<Entity> entity_;
    ComponentAs<IConstrainPosition> _constraint;
    host::Vec3 _DragOffset;
    float pressDepth_ = 0;
    host::Vec3 pointerDownPos_;
    bool pausedDrag_ = false;
    PointerRef lastPointer_;
    GestureDectectionState _currentState = GestureDectectionState::NotInitalized;
    host::RoutineHandle clampAnimationRoutine_;
};

}  // namespace OrbelSystem
