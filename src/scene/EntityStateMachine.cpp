/*
 * Turns interactions and other entities' state changes into state switches of the entity found on
 * this object. Enabling looks up the companions and subscribes; each handler maps its event to a
 * TriggerType plus the types of the other party and passes both to CheckStateChange. That method
 * and HandleStateChangeOfOtherEntites walk Transitions in order, share the same filters and apply
 * at most one transition per call. The switch itself is done by Entity::currentEntityState. Both
 * set inAction around the walk, and the second returns at once when it is already set. Disabling
 * removes the subscriptions, whose handlers hold a plain pointer to this machine.
 */
#include "scene/EntityStateMachine.h"

#include <cctype>

#include "core/AbstractEntityContent.h"
#include "core/EntityEvents.h"
#include "core/MatchUtil.h"
#include "core/SavedVariable.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "scene/Dragable.h"
#include "scene/DropArea.h"
#include "scene/Entity.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

namespace {
// For log text only. The cast to unsigned char is needed because toupper is undefined for negative
// values, which a plain char can hold for non-ASCII letters.
std::string UpperName(const host::Weak<EntityState>& state) {
    std::string name = state ? state->name() : std::string("AnyState");
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The separator goes before every entry but the first, so {"a", "b"} gives "a, b" and an empty
// list gives an empty text.
std::string Joined(const std::vector<std::string>& list) {
    std::string text;
    for (size_t i = 0; i < list.size(); ++i) text += (i ? ", " : "") + list[i];
    return text;
}

// Covers the two event types that the drop area and drag handlers map alike. Drop, DragStart and
// DragEnd come out as None, and the callers then put in the trigger that fits their side.
TriggerType HooverOrNone(DragAndDropEventData::Type type) {
    switch (type) {
        case DragAndDropEventData::Type::HooverEnter: return TriggerType::HooverEnter;
        case DragAndDropEventData::Type::HooverLeave: return TriggerType::HooverLeave;
        default: return TriggerType::None;
    }
}
}  // namespace

// Looks the record up by name on every call, so a record registered later is taken into account
// without enabling the machine again.
bool EntityStateMachine::EntityStateChangedCondition::Check() const {
    AbstractEntityContent* record = AbstractEntityContent::FromName(entity);
    return !record || record->state() == state;
}

// Builds the text that CheckStateChange logs. A source state named Open starts it with "[OPEN ->
// "; the interaction and condition parts appear only when their lists have entries.
std::string EntityStateMachine::Transition::ToString() const {
    std::string text = "[";
    text += UpperName(SourceState);
    text += " -> ";
    text += UpperName(TargetState);
    text += " On ";
    text += TriggerTypeExtension::PrettyString(triggerType);
    text += " and ";
    text += host::EnumName(dragState);
    if (!InteractionTypes.empty()) text += " When Interactions " + Joined(InteractionTypes);
    if (!Conditions.empty()) text += " And Conditions " + Joined(Conditions);
    return text + "]";
}

// Looked up on first use and cached. While no Entity is found the lookup is repeated on each call,
// and callers must handle null.
Entity* EntityStateMachine::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(GetComponent<Entity>());
    return entity_.Get();
}

// ---- filters

bool EntityStateMachine::ConditionsHold(const Transition& t, bool logTrue) const {
    // All conditions must hold, so the first registered variable that is false ends the check, and
    // an empty list holds. With logTrue a line is written for each variable already found true,
    // even if a later one then fails the transition.
    for (const std::string& name : t.Conditions) {
        const SavedVariable* variable = SavedVariable::FromName(name);
        if (!variable) continue;
        if (!variable->Boolean()) return false;
        if (logTrue) host::Log::Info("not Skipping at " + name);
    }
    return true;
}

// Source, drag state, others' states and conditions: what both kinds of trigger test.
bool EntityStateMachine::PassesCommonFilters(const Transition& t, Entity& owner) const {
    // The source is compared with the state current at this moment, not with the one at the start
    // of the walk, so a walk must stop once it has switched.
    if (t.SourceState && t.SourceState.Get() != owner.currentEntityState()) return false;
    const Dragable* own = dragable_.Get();
    // The test of own comes first so that an entity without a dragable is not taken as dragged
    // when currentlyDragged() is null too.
    const bool dragged = own && Dragable::currentlyDragged() == own;
    if (t.dragState == Transition::DragState::NotWhenDragged && dragged) return false;
    if (t.dragState == Transition::DragState::OnlyWhenDragged && !dragged) return false;
    for (const EntityStateChangedCondition& c : t.StatesOfOthers)
        if (!c.Check()) return false;
    return true;
}

// Runs the first transition that passes for this trigger. The cheap filters come before
// ConditionsHold, so conditions are evaluated and logged only for transitions that otherwise fit.
void EntityStateMachine::CheckStateChange(TriggerType triggerType, const std::vector<std::string>& interactionTypes) {
    Entity* owner = entity();
    if (!owner) return;
    inAction = true;
    const std::string pretty = TriggerTypeExtension::PrettyString(triggerType);
    host::Log::Info(GetObject()->Name() + " in current state " + owner->currentState() + " handled action " + pretty);
    for (const Transition& t : Transitions) {
        if (!PassesCommonFilters(t, *owner)) continue;
        if (!AnyCommon(t.triggerType, triggerType)) continue;
        if (!t.InteractionTypes.empty() && !MatchUtil::AnyMatching(interactionTypes, t.InteractionTypes)) continue;
        if (!ConditionsHold(t, true)) continue;
        // A transition without a target passes null, which Entity::currentEntityState replaces by
        // the default state while another state is active.
        owner->currentEntityState(t.TargetState.Get());
        host::Log::Info(GetObject()->Name() + " changed to " + owner->currentState() + " on action " + pretty + " by " +
                        t.ToString());
        // Stopping here keeps one interaction to one step. With A -> B and B -> A both on Click, a
        // click in A leads to B; going on would match the second transition against the new state
        // and lead straight back to A.
        break;
    }
    inAction = false;
}

void EntityStateMachine::HandleStateChangeOfOtherEntites(const EntityContentChangedEventData& evtData) {
    Entity* owner = entity();
    // inAction is set while this machine is walking its transitions, so a change it causes itself
    // ends here instead of starting a nested walk.
    if (inAction || !owner) return;
    inAction = true;
    for (const Transition& t : Transitions) {
        // Stays false for an empty ReactToStateChanges, so transitions meant for interactions only
        // are passed over. The trigger type and InteractionTypes play no part on this path.
        bool fits = false;
        for (const EntityStateChangedCondition& c : t.ReactToStateChanges)
            fits = fits || AbstractEntityContent::Equal(AbstractEntityContent::FromName(c.entity), evtData.entity) ||
                   c.state == evtData.newState;
        if (!fits || !PassesCommonFilters(t, *owner) || !ConditionsHold(t, true)) continue;
        owner->currentEntityState(t.TargetState.Get());
        break;
    }
    inAction = false;
}

// ---- handlers

void EntityStateMachine::HandleClick() { CheckStateChange(TriggerType::Click, {}); }
// Click, enter and idle have no other party, hence the empty list of interaction types.
void EntityStateMachine::HandlePlayerEntered() { CheckStateChange(TriggerType::Enter, {}); }
void EntityStateMachine::HandleIdle() { CheckStateChange(TriggerType::Idle, {}); }

void EntityStateMachine::HandleDropAreaEvents(const DragAndDropEventData& data) {
    TriggerType trigger = HooverOrNone(data.type);
    if (data.type == DragAndDropEventData::Type::Drop) {
        // Both kinds of drop arrive through the drop area's event, so the dragable's owner tells
        // them apart: another entity's dragable gives DropOnThis, this entity's own gives
        // DropThisOn.
        const bool foreign = data.dragable && EntityOfBehaviour(*data.dragable) != entity();
        trigger = foreign ? TriggerType::DropOnThis : TriggerType::DropThisOn;
    }
    if (trigger == TriggerType::None) return;
    // The types offered to the filter are those of the thing dragged, the other party seen from
    // the drop area.
    CheckStateChange(trigger, data.dragable ? data.dragable->DragTypes : std::vector<std::string>{});
}

// The view from the dragged side: here the drop area is the other party, so its accepted types are
// offered. A Drop event stays None and is ignored.
void EntityStateMachine::HandleDragEvents(const DragAndDropEventData& data) {
    TriggerType trigger = HooverOrNone(data.type);
    if (data.type == DragAndDropEventData::Type::DragStart) trigger = TriggerType::DragStart;
    if (data.type == DragAndDropEventData::Type::DragEnd) trigger = TriggerType::DragEnd;
    if (trigger == TriggerType::None) return;
    CheckStateChange(trigger, data.dropArea ? data.dropArea->AcceptedDragTypes : std::vector<std::string>{});
}

void EntityStateMachine::HandleSnapTargetEvents(const SnapEventData& data) {
    // Any type other than Connect is handled as an unsnap, so a new event type would need its own
    // case here and in HandleSnappableEvents.
    const bool connect = data.type == SnapEventData::Type::Connect;
    CheckStateChange(connect ? TriggerType::SnapToThis : TriggerType::UnSnapFromThis,
                     data.snapable ? data.snapable->SnapTypes : std::vector<std::string>{});
}

void EntityStateMachine::HandleSnappableEvents(const SnapEventData& data) {
    const bool connect = data.type == SnapEventData::Type::Connect;
    CheckStateChange(connect ? TriggerType::SnapThisTo : TriggerType::UnSnapThisFrom,
                     data.snapTarget ? data.snapTarget->SnapTypes : std::vector<std::string>{});
}

// ---- subscriptions

void EntityStateMachine::Unsubscribe() {
    // Uses the cached reference rather than entity(), so that unsubscribing starts no lookup. Each
    // companion is tested because it may never have existed.
    if (Entity* owner = entity_.Get()) {
        owner->Clicked.Remove(*this);
        owner->PlayerEntered.Remove(*this);
    }
    Content::IdleEventTriggered().Remove(*this);
    if (DropArea* area = dropArea_.Get()) area->AnyEvent.Remove(*this);
    if (Dragable* drag = dragable_.Get()) drag->AnyEvent.Remove(*this);
    if (SnapTarget* target = snapTarget_.Get()) target->Change.Remove(*this);
    if (Snapable* snap = snapable_.Get()) snap->Change.Remove(*this);
    AbstractEntityContent::AnyStateChange().Remove(*this);
}

void EntityStateMachine::OnEnable() {
    // Must come before the companions are looked up again: the old references are the only way to
    // reach the old subscriptions. It also keeps a repeated enabling from handling each event
    // twice.
    Unsubscribe();
    Entity* owner = entity();
    if (!owner) return;
    host::Object& object = *owner->GetObject();
    dropArea_ = host::Weak<DropArea>(object.GetComponent<DropArea>());
    dragable_ = host::Weak<Dragable>(object.GetComponent<Dragable>());
    snapTarget_ = host::Weak<SnapTarget>(object.GetComponent<SnapTarget>());
    snapable_ = host::Weak<Snapable>(object.GetComponent<Snapable>());

    owner->Clicked.Add(*this, [this](Entity&) { HandleClick(); });
    owner->PlayerEntered.Add(*this, [this](const TriggerEventData&) { HandlePlayerEntered(); });
    Content::IdleEventTriggered().Add(*this, [this] { HandleIdle(); });
    if (DropArea* area = dropArea_.Get())
        area->AnyEvent.Add(*this, [this](const DragAndDropEventData& d) { HandleDropAreaEvents(d); });
    if (Dragable* drag = dragable_.Get())
        drag->AnyEvent.Add(*this, [this](const DragAndDropEventData& d) { HandleDragEvents(d); });
    if (SnapTarget* target = snapTarget_.Get())
        target->Change.Add(*this, [this](const SnapEventData& d) { HandleSnapTargetEvents(d); });
    if (Snapable* snap = snapable_.Get())
        snap->Change.Add(*this, [this](const SnapEventData& d) { HandleSnappableEvents(d); });
    // AnyStateChange reports for all entities, so the machine listens only if some transition
    // reacts to it, and subscribes once however many do. A reacting transition added after
    // enabling is not heard until the next enabling, unless another one already reacted.
    for (const Transition& t : Transitions)
        if (!t.ReactToStateChanges.empty()) {
            AbstractEntityContent::AnyStateChange().Add(
                *this, [this](const EntityContentChangedEventData& d) { HandleStateChangeOfOtherEntites(d); });
            break;
        }
}

void EntityStateMachine::OnDisable() { Unsubscribe(); }

}  // namespace OrbelSystem
