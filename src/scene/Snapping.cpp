/*
 * Keeps pieces attached to places through a one-to-one relation of names, in which the snapped
 * piece is the source and the place the target. Snap and UnSnap, called directly or from drag
 * events, raise a game event first when triggering is set and write the relation in its follow-up.
 * A change of the relation then comes back through one routed handler to both ends, which do the
 * visible work: placing, entity states, sounds and their Change events. SnapConnector listens to
 * Change and mirrors the attachment into another named table.
 */
#include "scene/Snapping.h"

#include "core/AbstractEntityContent.h"
#include "core/Connections.h"
#include "core/MatchUtil.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "host/physics/Rigidbody2D.h"
#include "scene/Entity.h"
#include "scene/SceneLog.h"

namespace OrbelSystem {

namespace {
OneToOneConnections& Relation() { return Content::snappedTo(); }

void SetEntityState(Entity* e, const host::Weak<EntityState>& state) {
    if (EntityState* s = state.Get(); s && e) e->currentEntityState(s);
}

std::string Joined(std::string prefix, const std::vector<std::string>& keywords) {
    for (size_t i = 0; i < keywords.size(); ++i) prefix += (i ? ", " : " ") + keywords[i];
    return prefix;
}

void Trigger(std::string_view verb, std::vector<std::string> objects, DoAfter followUp) {
    // Without a Content instance the follow-up is dropped with the event, so a triggering Snap
    // then connects nothing.
    if (Content* content = Content::Instance()) content->TriggerEvent(GameEvent(verb, objects), std::move(followUp));
}

constexpr bool Has(SnapTarget::SnapMode flags, SnapTarget::SnapMode f) {
    return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}
constexpr bool Has(SnapTarget::UnSnapMode flags, SnapTarget::UnSnapMode f) {
    return (static_cast<int>(flags) & static_cast<int>(f)) != 0;
}

host::EventKey RouterKey() {
    static const host::EventKey key = host::NewEventKey();
    return key;
}
}  // namespace

// Both components call this on enabling, but the shared key leaves one handler, so a change
// reaches the two ends once.
void RouteSnapChanges() {
    // Behind the facade's handler, which writes the record first, whenever that was added.
    Relation().ChangeConnection.Remove(RouterKey());
    Relation().ChangeConnection.Add(RouterKey(), [](const ConnectionChangeEventData& e) {
        // Either end may be absent from the scene; the other is still told. The piece comes first,
        // so it is placed before the target plays its sound and raises Change.
        if (Snapable* snapable = Snapable::FromName(e.source)) snapable->_HandleSnapToConnectionChange(e);
        if (SnapTarget* target = SnapTarget::FromName(e.target)) target->_HandleSnapToConnectionChange(e);
    });
}

// ---- Snapable

Snapable* Snapable::Of(Entity* entity) {
    return entity ? entity->GetObject()->GetComponentInChildren<Snapable>() : nullptr;
}
Snapable* Snapable::FromName(std::string_view name) { return name.empty() ? nullptr : Of(Entity::FromName(name)); }

std::string Snapable::name() { return entity() ? Entity::NameOf(entity()) : std::string(); }

std::string Snapable::description() const { return SnapTypes.empty() ? "snapable" : Joined("snapable", SnapTypes); }

Entity* Snapable::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

Dragable* Snapable::dragable() {
    if (!dragable_) dragable_ = host::Weak<Dragable>(GetComponent<Dragable>());
    return dragable_.Get();
}

SnapTarget* Snapable::SnappedTo() {
    const std::string own = name();
    return own.empty() ? nullptr : SnapTarget::FromName(Relation().TargetOf(own));
}

void Snapable::SnappedTo(SnapTarget* target) {
    const std::string own = name();
    if (own.empty()) return;
    // Writes the table directly, without CanSnap or a game event; placing, states and sounds
    // follow from the change handler.
    if (!target) Relation().DisconnectSource(own);
    else if (const std::string to = target->name(); !to.empty()) Relation().Connect(own, to);
}

void Snapable::Snap(SnapTarget* target, bool triggering) {
    if (target) target->Snap(this, triggering);
}

void Snapable::UnSnap(bool triggering) {
    if (SnapTarget* target = SnappedTo()) target->UnSnap(triggering);
}

void Snapable::SetTargetPosition(SnapTarget* target) {
    Entity* e = entity();
    if (!target || !e) return;
    const host::Vec3 p = target->SnapPosition(this);
    const host::Vec3 q = GetObject()->TransformPoint(SnapPivot);
    const host::Vec3 at = e->position();
    // Moves the entity so that the pivot, not the entity's origin, lands on the snap point. With
    // the entity at x 2, the pivot at 3 and the snap point at 10, it goes to 10 - (3 - 2) = 9.
    // With ignoreDepth z becomes 0 rather than keeping its value.
    e->position({p.x - (q.x - at.x), p.y - (q.y - at.y), ignoreDepth ? 0.0f : p.z - (q.z - at.z)});
    if (_SyncTargetRotation) e->rotation(target->GetObject()->Rotation());
}

void Snapable::SetLayerFromSnapTarget(SnapTarget* target) {
    Entity* own = entity();
    Entity* other = target ? target->entity() : nullptr;
    if (!other) {
        host::Log::Warning("Trying to update layer of snapable " + GetObject()->Name() + "  from null target.");
        return;
    }
    if (own) own->sortingOrder(other->sortingOrder() + SnapTargetLayerOffset);
}

void Snapable::ResetTargetPosition() {
    SnapTarget* target = SnappedTo();
    SetTargetPosition(target);
    if (SyncSnapTargetLayer) SetLayerFromSnapTarget(target);
}

void Snapable::_HandleSnapToConnectionChange(const ConnectionChangeEventData& e) {
    // The target is null when its name has no SnapTarget in the scene. The state still changes and
    // listeners get an event with a null target, so they must test it.
    SnapTarget* target = SnapTarget::FromName(e.target);
    const bool connect = e.eventType == ConnectionChangeEventData::EventType::Connect;
    if (connect) {
        SetEntityState(entity(), SnappedState);
        if (Entity* own = entity())
            if (host::Rigidbody2D* body = own->attachedRigidbody2D()) body->SetVelocity({});
        SetTargetPosition(target);
        if (SyncSnapTargetLayer) SetLayerFromSnapTarget(target);
    } else {
        SetEntityState(entity(), UnSnappedState);
    }
    if (!Change.Empty())
        Change.Raise({this, target, connect ? SnapEventData::Type::Connect : SnapEventData::Type::Disconnect});
}

void Snapable::HandleDragStart(const DragAndDropEventData&) {
    SnapTarget* target = SnappedTo();
    if (!target) return;
    // Set before the unsnap so that HandleDrop does not snap the piece again in the same
    // interaction, unless UnSnap clears the flag.
    CurrentInteractionHadSnapEvent = true;
    target->TriggerUnSnap();
}

void Snapable::OnEnable() {
    RouteSnapChanges();
    if (Dragable* d = dragable()) {
        d->DragStart.Remove(*this);
        d->DragStart.Add(*this, [this](const DragAndDropEventData& data) { HandleDragStart(data); });
        // Remembers the Dragable actually subscribed to, so OnDisable removes the handler from
        // that one whatever dragable() finds by then.
        subscribedTo_ = host::Weak<Dragable>(d);
    }
}

void Snapable::OnDisable() {
    if (Dragable* d = subscribedTo_.Get()) d->DragStart.Remove(*this);
    subscribedTo_ = {};
}

void Snapable::OnStart() {
    Entity* e = entity();
    AbstractEntityContent* record = e ? e->contentEntity() : nullptr;
    // A connection in the record may be older than this component, which then saw no change event,
    // so the piece is placed here. State, sound and Change are left out.
    if (record && !record->snappedTo().empty()) SetTargetPosition(SnapTarget::FromName(record->snappedTo()));
}

void Snapable::OnLateFrame() {
    if ((SyncPosition || SyncSnapTargetLayer) && IsAttached()) ResetTargetPosition();
}

// ---- SnapTarget

SnapTarget* SnapTarget::Of(Entity* entity) {
    return entity ? entity->GetObject()->GetComponentInChildren<SnapTarget>() : nullptr;
}
SnapTarget* SnapTarget::FromName(std::string_view name) { return name.empty() ? nullptr : Of(Entity::FromName(name)); }

std::string SnapTarget::name() {
    Entity* e = entity();
    AbstractEntityContent* record = e ? e->contentEntity() : nullptr;
    return record ? record->name() : std::string();
}

std::string SnapTarget::description() const {
    return SnapTypes.empty() ? "snapTarget" : Joined("snapTarget", SnapTypes);
}

Entity* SnapTarget::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

DropArea* SnapTarget::dropArea() {
    if (!dropArea_) dropArea_ = host::Weak<DropArea>(GetComponent<DropArea>());
    if (!dropArea_)
        host::Log::Error("No DropArea present at " + GetObject()->Name() + " but SnapTarget requires it.");
    return dropArea_.Get();
}

Snapable* SnapTarget::SnappedHere() {
    const std::string own = name();
    return own.empty() ? nullptr : Snapable::FromName(Relation().SourceOf(own));
}

void SnapTarget::SnappedHere(Snapable* snapable) {
    const std::string own = name();
    if (own.empty()) return;
    if (!snapable) Relation().DisconnectTarget(own);
    else if (const std::string from = snapable->name(); !from.empty()) Relation().Connect(from, own);
}

host::Object& SnapTarget::SnapFrame() {
    host::Object* frame = _SnapFrame.Get();
    return frame ? *frame : *GetObject();
}

host::Vec3 SnapTarget::SnapPosition(Snapable*) { return SnapFrame().TransformPoint(LocalSnapPosition); }

bool SnapTarget::CanSnap(Snapable* snapable) {
    if (!snapable || SomethingAttached()) return false;
    // A target without types takes any piece, while a piece without types fits only such a target.
    if (SnapTypes.empty()) return true;
    if (snapable->SnapTypes.empty()) return false;
    return MatchUtil::AnyMatching(SnapTypes, snapable->SnapTypes);
}

void SnapTarget::HandleDrop(const DragAndDropEventData& data) {
    using Type = DragAndDropEventData::Type;
    const bool byDrop = Has(snapMode, SnapMode::ByDrop) && data.type == Type::Drop;
    const bool byHover = Has(snapMode, SnapMode::ByHooverEnter) && data.type == Type::HooverEnter;
    if (byDrop || byHover) {
        if (SomethingAttached()) return;
        Dragable* dragged = data.dragable;
        Snapable* snapable = dragged ? dragged->GetComponent<Snapable>() : nullptr;
        if (snapable && !Snapable::CurrentInteractionHadSnapEvent) {
            // Set before Snap so that one interaction snaps at most once until the flag is
            // cleared; moving over several targets does not attach the piece to one after another.
            Snapable::CurrentInteractionHadSnapEvent = true;
            // Snap may run game logic that destroys the dragged object, so it is held weakly and
            // tested afterwards.
            host::Weak<Dragable> drag(dragged);
            Snap(snapable, TriggerSnapEvent);
            if (Dragable* d = drag.Get(); d && byHover) {
                if (WhenSnapByHoover == SnapOnHooverBehaviour::ResetDrag) d->RestartDrag(data.pointerEvent);
                else if (WhenSnapByHoover == SnapOnHooverBehaviour::EndDrag) d->StopDrag();
            }
        }
    }
    Snapable* here = SnappedHere();
    if (!IsEnabled() || !here || data.dragable != here->dragable()) return;
    if ((Has(unsnapMode, UnSnapMode::ByDrop) && data.type == Type::Drop) ||
        (Has(unsnapMode, UnSnapMode::ByDrag) && data.type == Type::DragStart) ||
        (Has(unsnapMode, UnSnapMode::ByHooverExit) && data.type == Type::HooverLeave))
        UnSnap(true);
}

void SnapTarget::Snap(Snapable* source, bool triggering) {
    if (!source) return;
    // Four outcomes: a fitting piece is connected at once, or first announced by a "snap" event
    // when triggering is set. One that does not fit raises "combine" when triggering and is
    // ignored otherwise.
    const bool fits = CanSnap(source);
    if (fits && !triggering) {
        Relation().Connect(source->name(), name());
        if (lookDirectionOnSnap != LookDirection::DoNotSet)
            if (Entity* e = source->entity()) {
                const float side = lookDirectionOnSnap == LookDirection::Right ? 1.0f : -1.0f;
                e->LookAtPoint(e->position() + host::Vec3{side, 0, 0});
            }
    } else if (fits) {
        host::Weak<SnapTarget> self(this);
        host::Weak<Snapable> snap(source);
        Trigger("snap", {source->name(), name()}, [self, snap] {
            // Comes back without triggering, so no second event is raised, and CanSnap is asked
            // again because the target may have been taken meanwhile.
            if (SnapTarget* t = self.Get(); t && snap.Get()) t->Snap(snap.Get(), false);
        });
    } else if (triggering) {
        Trigger("combine", {source->name(), name()}, {});
    }
}

void SnapTarget::UnSnap(bool triggering) {
    Snapable* here = SnappedHere();
    if (!here) return;
    if (triggering) {
        // The drag rests while the event plays out; the follow-up resumes it and makes the actual
        // cut.
        if (Dragable* d = here->dragable()) d->PauseDrag();
        host::Weak<SnapTarget> self(this);
        Trigger("unsnap", {name(), here->name()}, [self] {
            SnapTarget* t = self.Get();
            if (!t) return;
            // Must come before the cut: SnappedHere reads the relation, so after UnSnap(false)
            // there would be no piece left to resume.
            if (Snapable* still = t->SnappedHere())
                if (Dragable* d = still->dragable()) d->ResumeDrag();
            t->UnSnap(false);
        });
        return;
    }
    host::Log::Info("Disconnecting " + name());
    Relation().DisconnectTarget(name());
    if (ResetInteractionOnUnsnap) {
        // The flags are shared by all pieces; clearing them lets the same drag snap again, for
        // instance onto the next target.
        Dragable::CurrentInteractionHadDragEvent = false;
        Snapable::CurrentInteractionHadSnapEvent = false;
    }
}

void SnapTarget::ResetTargetPosition() {
    if (Snapable* here = SnappedHere()) here->ResetTargetPosition();
}

void SnapTarget::_HandleSnapToConnectionChange(const ConnectionChangeEventData& e) {
    Snapable* snapable = Snapable::FromName(e.source);
    const bool connect = e.eventType == ConnectionChangeEventData::EventType::Connect;
    if (Content* content = Content::Instance()) {
        // A disabled target stops here, so it sets no state, plays no sound and raises no Change;
        // the piece's own handler is not affected.
        if (!IsEnabled()) return;
        if (connect) {
            SetEntityState(entity(), SnappedState);
            if (!SuppressSnapSound && !(snapable && snapable->SuppressSnapSound))
                content->PlaySnapSound(snapable && snapable->SnapSound ? snapable->SnapSound : SnapSound);
        } else {
            SetEntityState(entity(), UnSnappedState);
            if (!SuppressUnSnapSound && !(snapable && snapable->SuppressUnSnapSound))
                content->PlayUnSnapSound(snapable && snapable->UnSnapSound ? snapable->UnSnapSound : UnSnapSound);
        }
    } else {
        host::Log::Info("INSTANCE is null?");
    }
    if (!Change.Empty())
        Change.Raise({snapable, this, connect ? SnapEventData::Type::Connect : SnapEventData::Type::Disconnect});
}

void SnapTarget::OnCreate() {
    if (DropArea* area = dropArea())
        area->AnyEvent.Add(*this, [this](const DragAndDropEventData& data) { HandleDrop(data); });
}

void SnapTarget::OnEnable() { RouteSnapChanges(); }

void SnapTarget::OnDisable() {
    // Goes through the "unsnap" event, so the cut comes only with its follow-up; if the target is
    // still disabled then, it plays no unsnap sound.
    if (UnSnapWhenDisabled && SomethingAttached()) UnSnap(true);
}

void SnapTarget::OnLateFrame() {
    if (!SyncSnapped) return;
    if (Snapable* here = SnappedHere()) here->ResetTargetPosition();
}

// ---- SnapConnector

Entity* SnapConnector::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

void SnapConnector::OnStart() {
    SnapTarget* target = GetComponent<SnapTarget>();
    if (!target) return;
    target->Change.Add(*this, [this](const SnapEventData& data) { HandleSnap(data); });
    // A piece attached before this subscription raised its change unheard, so it is handled now as
    // if it had just snapped.
    if (Snapable* here = target->SnappedHere()) HandleSnap({here, target, SnapEventData::Type::Connect});
}

void SnapConnector::HandleSnap(const SnapEventData& data) {
    Connections* table = Connections::ByName().Get(ConnectionType);
    if (!table) {
        host::Log::Error(SceneFaultLine(*GetObject(), "SnapConnector.ConnectionType: no relation table '" +
                                                          ConnectionType + "'; nothing is connected"));
        return;
    }
    if (data.type == SnapEventData::Type::Disconnect) {
        SnapConnector* other = connected_.Get();
        if (!other) return;
        // Works out again which side was the source. For two different directions it agrees with
        // the test used on connecting: with Output here and Input there, both name the snapped
        // piece.
        const bool snappedWasSource = direction != Direction::Input && other->direction != Direction::Output;
        table->DisconnectSource(Entity::NameOf(snappedWasSource ? other->entity() : entity()));
        connected_ = {};
        return;
    }
    if (!data.snapable || !data.snapTarget) return;
    const std::string snapped = data.snapable->name(), target = data.snapTarget->name();
    // Looks only at connectors on the piece's own object that have the same ConnectionType. If
    // several qualify, connected_ keeps the last one.
    for (SnapConnector* other : data.snapable->GetObject()->GetComponents<SnapConnector>()) {
        if (other->ConnectionType != ConnectionType) continue;
        const Direction mine = direction, theirs = other->direction;
        if (mine == theirs) continue;  // two ways of the same kind make no entry
        // Output here means the entry runs from the piece to this target. BiDirectional takes the
        // part the other side leaves open, so with Input there the piece is again the source.
        const bool snappedIsSource =
            mine == Direction::Output || (mine == Direction::BiDirectional && theirs == Direction::Input);
        if (snappedIsSource) table->Connect(snapped, target);
        else table->Connect(target, snapped);
        connected_ = host::Weak<SnapConnector>(other);
    }
}

}  // namespace OrbelSystem
