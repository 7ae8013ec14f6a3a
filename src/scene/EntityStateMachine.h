#pragma once
// Switches its entity between states by itself: each interaction (tap, the player walking in, idle, drag,
// hover, drop, snap) walks the ordered transitions and applies the first whose filters all pass; another
// entity's state change does the same for the transitions that react to it.
//
// - Filter order: source state, drag state, common trigger bits, interaction types, states of others,
//   conditions (saved booleans; an unregistered name counts as met, as does an unregistered entity).
// - While a transition is applied (inAction) the machine ignores state changes, so its own change does not
//   re-enter it; other machines still react, so machines can cascade.
// - An entity without a dragable counts as not dragged.
// - Subscriptions follow the enabled state; the companions are looked up at enabling.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "scene/EntityState.h"
#include "scene/TriggerType.h"

namespace OrbelSystem {

class Dragable;
class DropArea;
class Entity;
class Snapable;
class SnapTarget;
struct DragAndDropEventData;
struct EntityContentChangedEventData;
struct SnapEventData;

class EntityStateMachine : public host::Component {
public:
    struct EntityStateChangedCondition {
        std::string entity;
        std::string state;
        template <class V>
        void VisitFields(V& v) {
            v("entity", entity);
            v("state", state);
        }
        // True when no record has the name, or that record is in the state.
        bool Check() const;
    };

    struct Transition {
        enum class DragState { Ignore = 0, OnlyWhenDragged = 1, NotWhenDragged = 2 };

        TriggerType triggerType = TriggerType::None;
        std::vector<std::string> InteractionTypes;
        std::vector<std::string> Conditions;
        host::Weak<EntityState> SourceState;  // none: any state
        host::Weak<EntityState> TargetState;  // none: the default state
        DragState dragState = DragState::Ignore;
        std::vector<EntityStateChangedCondition> StatesOfOthers;
        std::vector<EntityStateChangedCondition> ReactToStateChanges;

        Transition() = default;
        Transition(EntityState* source, EntityState* target) : SourceState(source), TargetState(target) {}

        template <class V>
        void VisitFields(V& v) {
            v("triggerType", triggerType);
            v("InteractionTypes", InteractionTypes);
            v("Conditions", Conditions);
            v("SourceState", SourceState);
            v("TargetState", TargetState);
            v("dragState", dragState);
            v("StatesOfOthers", StatesOfOthers);
            v("ReactToStateChanges", ReactToStateChanges);
        }
        std::string ToString() const;
    };

    std::vector<Transition> Transitions;
    bool inAction = false;

    template <class V>
    void VisitFields(V& v) {
        v("Transitions", Transitions);
    }

    Entity* entity();
    void CheckStateChange(TriggerType triggerType, const std::vector<std::string>& interactionTypes);
    void HandleStateChangeOfOtherEntites(const EntityContentChangedEventData& evtData);

    void HandleClick();
    void HandlePlayerEntered();
    void HandleIdle();
    void HandleDropAreaEvents(const DragAndDropEventData& data);
    void HandleDragEvents(const DragAndDropEventData& data);
    void HandleSnapTargetEvents(const SnapEventData& data);
    void HandleSnappableEvents(const SnapEventData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool PassesCommonFilters(const Transition& t, Entity& owner) const;
    bool ConditionsHold(const Transition& t, bool logTrue) const;
    void Unsubscribe();

    host::Weak<Entity> entity_;
    host::Weak<DropArea> dropArea_;
    host::Weak<Dragable> dragable_;
    host::Weak<SnapTarget> snapTarget_;
    host::Weak<Snapable> snapable_;
};
HOST_ENUM(EntityStateMachine::Transition::DragState, Ignore, OnlyWhenDragged, NotWhenDragged);

}  // namespace OrbelSystem
