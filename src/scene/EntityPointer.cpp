// The entity's pointer road: a press starts a routine that asks the gesture detectors, frame by frame and
// in list order, whether one claims it; a release nobody claimed is a click. Clicks and the player's
// entering become default actions or the game events "walkTo", "combine", "clicked" and "enter".
#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/Neighbours.h"
#include "core/content/ContentNeighbours.h"
#include "core/content/GameEvent.h"
#include "core/input/OrbelInput.h"
#include "host/render/Camera.h"
#include "host/physics/Collider2D.h"
#include "host/Object.h"
#include "scene/Dragable.h"
#include "scene/DropArea.h"
#include "scene/Entity.h"
#include "scene/Marker.h"
#include "scene/Snapping.h"
#include "scene/SceneLog.h"
#include "story/flow/IPlayable.h"

namespace OrbelSystem {

namespace {
// Without a Content the event is dropped, and followUp with it.
void Trigger(std::string_view verb, std::vector<std::string> objects, DoAfter followUp = {}) {
    if (Content* content = Content::Instance()) content->TriggerEvent(GameEvent(verb, objects), std::move(followUp));
}

// Null both without a Content and without a player, so callers test one pointer for both cases.
AbstractEntityContent* Player() {
    Content* content = Content::Instance();
    return content ? content->PlayerEntity() : nullptr;
}

// A missing record counts as not suppressed: an entity without content data still takes presses.
bool Suppressed(const AbstractEntityContent* record) { return record && record->SuppressEvents(); }
}  // namespace

// ---- presses

void Entity::OnPointerDown(host::PointerEventData& pointer) {
    // The lock and the collider are tested only when the press begins. Suppression is tested again
    // on each frame of DragRoutine and at the release.
    if (Content::InteractionLock().IsLocked() || !attachedCollider2D() || Suppressed(contentEntity())) return;
    lastPointer_.Set(&pointer);
    // A second press replaces the running routine; two at once would share checkedGestures_ and
    // activeGesture_.
    StopDragRoutine();
    currentDragRoutine_ = StartRoutine(DragRoutine());
}

void Entity::OnDrag(host::PointerEventData& pointer) { lastPointer_.Set(&pointer); }

void Entity::OnPointerUp(host::PointerEventData& pointer) {
    lastPointer_.Set(&pointer);
    // A release that ends a drag of the room camera is no tap on what lies under it.
    if (Suppressed(contentEntity()) || Neighbours::World().InSceneDrag()) return;
    // Still true only if no detector claimed the press and its pointer record lived on.
    if (isInClickDetection_) ReciveClick();
    isInClickDetection_ = false;
    // The routine ends before the detectors are told, so it makes no further Detect call after the
    // StopDetection calls below. Detectors that lost to the claiming one were stopped earlier and
    // are stopped here again, so StopDetection has to stand a second call.
    StopDragRoutine();
    for (const ComponentAs<IGestureDetector>& candidate : checkedGestures_)
        if (IGestureDetector* detector = candidate.Get()) detector->StopDetection(pointer);
}

void Entity::StopDragRoutine() {
    if (currentDragRoutine_) StopRoutine(currentDragRoutine_);
    currentDragRoutine_ = {};
}

// Follows one press: resets the state of the last one, collects the enabled detectors, starts them
// and then asks them once a frame. A claim does not end it; it runs until it is stopped from
// outside or the pointer record is gone.
host::Routine Entity::DragRoutine() {
    activeGesture_ = {};
    isInClickDetection_ = true;
    // Static, so shared by all snapables: it has to be cleared per press, or a snap during an
    // earlier press would still count.
    Snapable::CurrentInteractionHadSnapEvent = false;
    // The list is fixed for the whole press. A detector enabled later waits for the next press,
    // and an entry whose Get() gives null is skipped.
    checkedGestures_.clear();
    for (const ComponentAs<IGestureDetector>& g : attachedGestures())
        if (IGestureDetector* detector = g.Get(); detector && detector->GestureEnabled()) checkedGestures_.push_back(g);
    // A snapped object also offers the gestures its target exposes (a tool turning what it sits on).
    if (Snapable* snapable = Snapable::Of(this))
        if (SnapTarget* target = snapable->SnappedTo(); Entity* holder = target ? target->entity() : nullptr)
            for (const ComponentAs<IGestureDetector>& g : holder->attachedGestures())
                if (IGestureDetector* d = g.Get(); d && d->GestureEnabled() && d->ExposeToSnapped())
                    checkedGestures_.push_back(g);
    host::PointerEventData* pointer = lastPointer_.Get();
    if (!pointer) co_return;
    for (const ComponentAs<IGestureDetector>& g : checkedGestures_)
        if (IGestureDetector* detector = g.Get()) detector->StartDetection(*pointer);
    for (;;) {
        // The press is looked up again each frame: its record goes with the input module.
        if (!(pointer = lastPointer_.Get())) {
            isInClickDetection_ = false;
            co_return;
        }
        // Suppression only pauses detection: the loop keeps waiting and goes on when the record is
        // no longer suppressed.
        if (!Suppressed(contentEntity())) {
            // After a claim only the claiming detector is asked, and its answer no longer matters.
            // Should it vanish, Get() gives null and the whole list is asked again.
            if (IGestureDetector* active = activeGesture_.Get()) {
                active->Detect(*pointer);
            } else {
                for (const ComponentAs<IGestureDetector>& g : checkedGestures_) {
                    IGestureDetector* detector = g.Get();
                    if (!detector || detector->Detect(*pointer) != GestureDectectionState::DecidedTrue) continue;
                    // The loop goes on after a claim, so two detectors can decide true in one
                    // frame. With both the first and the third deciding, the first keeps the
                    // gesture.
                    if (activeGesture_.Get()) continue;
                    activeGesture_ = g;
                    // From here on the release is no click, even if the claiming detector goes
                    // away before it.
                    isInClickDetection_ = false;
                    for (const ComponentAs<IGestureDetector>& other : checkedGestures_)
                        if (IGestureDetector* o = other.Get(); o && o != detector) o->StopDetection(*pointer);
                }
            }
        }
        co_await host::NextFrame{};
    }
}

bool Entity::IsHooveredDropArea() const {
    DropArea* hovered = DropArea::currentlyHoovered();
    return hovered && hovered->entity() == this;
}

bool Entity::IsCurrentlyDragged() const {
    Dragable* dragged = Dragable::currentlyDragged();
    return dragged && dragged->entity() == this;
}

void Entity::UnSnapWithoutTrigger() {
    if (Snapable* snapable = Snapable::Of(this)) snapable->UnSnap(false);
}

// ---- clicks

void Entity::ReciveClick() {
    // Feedback and the Clicked event come even while interaction is locked; the lock holds back
    // only the walk and the default action.
    if (Content* content = Content::Instance())
        if (IClickFeedback* feedback = content->click(); feedback && content->MainCamera()) {
            const host::Vec2 at = OrbelInput::pointerPosition();
            feedback->SpawnFeedback(content->MainCamera()->ScreenToWorldPoint({at.x, at.y, 0}));
        }
    Clicked.Raise(*this);
    // Tested after Clicked, since a listener may just have taken the lock, or it was taken between
    // press and release.
    if (Content::InteractionLock().IsLocked()) return;
    AbstractEntityContent* record = contentEntity();
    // Without a record walking is on. With triggerClickEvent and a marker the player walks and
    // then acts; without a marker, or with walking off, the action comes at once. With
    // triggerClickEvent off there is at most a walk.
    const bool walkOnClick = !record || record->WalkToOnClick();
    if (triggerClickEvent) {
        if (marker() && walkOnClick) {
            // The action waits for the walk, and the entity may be destroyed by then, so the
            // callback holds it weakly.
            host::Weak<Entity> self(this);
            WalkTo([self] {
                if (Entity* e = self.Get()) e->DoDefaultClickAction();
            });
        } else {
            DoDefaultClickAction();
        }
    } else if (walkOnClick) {
        WalkTo(DoAfter{});
    }
}

// Without a player neither the walk nor doAfter happens. The goal is read now, so a marker moved
// later does not change it.
void Entity::WalkTo(DoAfter doAfter) {
    if (!Player()) return;
    Marker* target = marker();
    const host::Vec3 point = target ? target->GetObject()->Position() : GetObject()->Position();
    // Holds the point and doAfter but not the entity, so it may outlive it. The player is looked
    // up again when the walk starts.
    auto walk = [point, doAfter = std::move(doAfter)] {
        if (AbstractEntityContent* player = Player()) player->MoveTo(point, false, doAfter);
    };
    // With the event on, the walk is handed over as its follow-up instead of being started here.
    if (TriggerWalkToEvent) Trigger("walkTo", {NameOf(this)}, walk);
    else walk();
}

void Entity::DoDefaultClickAction() {
    Content* content = Content::Instance();
    AbstractEntityContent* record = contentEntity();
    if (AbstractEntityContent* player = Player()) {
        // content needs no test here: Player() gives null without a Content. In a close-up room
        // the player does not turn to look.
        IContentRoom* room = content->CurrentRoom();
        if (!room || !room->IsCloseUp()) player->LookAt(record ? record->name() : std::string());
    }
    // A selected item goes first: "combine" is sent even for an entity whose record is missing or
    // suppressed.
    if (AbstractEntityContent* item = content ? content->selectedInInventory() : nullptr) {
        Trigger("combine", {item->name(), NameOf(this)});
        return;
    }
    if (!record || record->SuppressEvents()) return;
    // The companion plays in addition to the action or event below, not in place of it.
    if (IPlayable* companion = playable()) companion->Play(DoAfter{});
    // An action that is allowed and active replaces the event; otherwise "clicked" goes out.
    if (IDefaultAction* action = defaultClickAction(); action && IsDefaultActionAllowed() && action->actionActive()) {
        action->DefaultAction();
        return;
    }
    Trigger("clicked", {NameOf(this)});
}

// Unlike a click, entering goes on without a record.
void Entity::DoDefaultEnterAction() {
    if (Suppressed(contentEntity())) return;
    if (IDefaultAction* action = defaultEnterAction(); action && IsDefaultActionAllowed() && action->actionActive()) {
        action->DefaultAction();
        return;
    }
    Trigger("enter", {AbstractEntityContent::NameOf(Player()), NameOf(this)});
}

// ---- actions

IDefaultAction* Entity::ActionOf(host::Component* component, const char* what) {
    // An empty reference is normal and gives no warning.
    if (!component) return nullptr;
    if (auto* action = dynamic_cast<IDefaultAction*>(component)) return action;
    // A wrong component in the designer data must not break the click: it counts as no action.
    SceneWarning(*GetObject(), std::string("Entity: the ") + what + " is not an action; the entity has none");
    return nullptr;
}

// The designer's component is taken over on the first read, and only if nothing was set before.
// The setter raises the flag even for null, so an action cleared by code stays cleared.
IDefaultAction* Entity::defaultClickAction() {
    if (!defaultClickActionWasSet_ && DefaultClickActionComponent) defaultClickAction(DefaultClickActionComponent.Get());
    return dynamic_cast<IDefaultAction*>(defaultClickAction_.Get());
}

// Held weakly as a component and cast again at each read, so a destroyed one reads as no action.
void Entity::defaultClickAction(host::Component* action) {
    defaultClickActionWasSet_ = true;
    defaultClickAction_ = host::Weak<host::Component>(ActionOf(action, "click action") ? action : nullptr);
}

// Same rule as for the click action: a value set by code, null included, goes before the
// designer's.
IDefaultAction* Entity::defaultEnterAction() {
    if (!defaultEnterActionWasSet_ && DefaultEnterActionComponent) defaultEnterAction(DefaultEnterActionComponent.Get());
    return dynamic_cast<IDefaultAction*>(defaultEnterAction_.Get());
}

void Entity::defaultEnterAction(host::Component* action) {
    defaultEnterActionWasSet_ = true;
    defaultEnterAction_ = host::Weak<host::Component>(ActionOf(action, "enter action") ? action : nullptr);
}

IPlayable* Entity::playable() const { return OtherPlayable(GetObject()); }

// ---- trigger areas

void Entity::OnTriggerEnter2D(host::Collider2D& other) { RaiseTriggerEvent(other, TriggerEventData::Type::Enter); }
void Entity::OnTriggerStay2D(host::Collider2D& other) { RaiseTriggerEvent(other, TriggerEventData::Type::Stay); }
void Entity::OnTriggerExit2D(host::Collider2D& other) { RaiseTriggerEvent(other, TriggerEventData::Type::Exit); }

// Listeners of the entity hear each change before those of the matching Any event, and the general
// change comes before the specific one.
void Entity::RaiseTriggerEvent(host::Collider2D& other, TriggerEventData::Type type) {
    const TriggerEventData data{this, &other, nullptr, type};
    TriggerChange.Raise(data);
    AnyTriggerChange().Raise(data);
    switch (type) {
        case TriggerEventData::Type::Enter: {
            // Looks only on the collider's own object: a collider on a child without an Entity is
            // not taken for the player.
            Entity* visitor = other.GetObject()->GetComponent<Entity>();
            AbstractEntityContent* visitorRecord = visitor ? visitor->contentEntity() : nullptr;
            // The null test keeps an unknown visitor from being compared with a missing player.
            // The player's default enter action runs before the TriggerEnter listeners.
            if (visitorRecord && AbstractEntityContent::Equal(visitorRecord, Player())) {
                PlayerEntered.Raise(data);
                if (triggerEnterEvent) DoDefaultEnterAction();
            }
            TriggerEnter.Raise(data);
            AnyTriggerEnter().Raise(data);
            break;
        }
        case TriggerEventData::Type::Stay:
            TriggerStay.Raise(data);
            AnyTriggerStay().Raise(data);
            break;
        case TriggerEventData::Type::Exit:
            TriggerExit.Raise(data);
            AnyTriggerExit().Raise(data);
            break;
    }
}

}  // namespace OrbelSystem
