// The entity's state operations: collecting, the default state, the switch and selection by name.
#include "core/AbstractEntityContent.h"
#include "host/Object.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/SceneLog.h"
#include "core/TextConversions.h"

namespace OrbelSystem {

namespace {
std::string Trimmed(std::string_view text) { return std::string(TextConversions::TrimWhiteSpace(text)); }
}  // namespace

// Collected on first use. An entity without states collects again on each call. The reference is
// to the member list, which UpdateStates clears.
const std::vector<host::Weak<EntityState>>& Entity::states() {
    if (states_.empty()) UpdateStates();
    return states_;
}

// Rebuilds states_ and stateNames together, so equal indexes belong to the same state.
void Entity::UpdateStates() {
    states_.clear();
    stateNames.clear();
    for (host::Object* child : GetObject()->Children()) {
        EntityState* state = child->GetComponent<EntityState>();
        if (!state) continue;
        std::string name = Trimmed(child->Name());
        if (name.empty()) {
            SceneWarning(*child, "EntityState: the state's name is blank; it is no state of the entity");
            continue;
        }
        // Writes the trimmed name back, so a child named " Open " becomes "Open" and the object
        // agrees with stateNames.
        if (name != child->Name()) child->SetName(name);
        state->StoreTransformValues();
        states_.emplace_back(state);
        stateNames.push_back(std::move(name));
    }
}

// With no default set, the first active state in child order becomes it and later active ones are
// hidden. With A inactive and B and C active, B is the default and C is hidden.
void Entity::ChooseDefaultState() {
    for (const host::Weak<EntityState>& ref : states()) {
        EntityState* state = ref.Get();
        if (!state || !state->GetObject()->ActiveSelf()) continue;
        if (!defaultState_) defaultState_ = ref;
        else state->GetObject()->SetActive(false);
    }
}

// Choosing the current state applies it again without undoing it first.
void Entity::currentEntityState(EntityState* value) {
    EntityState* active = activeState_.Get();
    if (value == active) {
        if (active) active->SetStateActive();
        return;
    }
    if (states().empty()) return;
    if (!value) value = defaultState();
    // Without a default state a switch to none keeps what is shown.
    if (!value) return;
    // Checked a second time because null may just have been replaced by a default that is already
    // active.
    if (value == active) {
        value->SetStateActive();
        return;
    }
    // The old state must give back what it took before the new one configures the entity, or its
    // undoing would overwrite the new settings.
    if (active) active->SetStateInactive();
    activeState_ = host::Weak<EntityState>(value);
    value->SetStateActive();
    for (const host::Weak<EntityState>& ref : states())
        if (EntityState* state = ref.Get()) state->GetObject()->SetActive(state == value);
    // Told last: a call back into currentState(name) then finds the name already current and
    // returns.
    if (AbstractEntityContent* record = contentEntity()) record->state(value->name());
}

std::string Entity::currentState() const {
    EntityState* active = activeState_.Get();
    return active ? active->name() : std::string();
}

// The name must match exactly; an unknown one changes nothing.
void Entity::currentState(std::string_view name) {
    if (name == currentState()) return;
    if (name.empty() || name == "default") {
        currentEntityState(defaultState());
        return;
    }
    for (const host::Weak<EntityState>& ref : states())
        if (EntityState* state = ref.Get(); state && state->name() == name) {
            currentEntityState(state);
            return;
        }
}

// Trims the name first. If nothing matches, the current state stays, or the default is chosen when
// none is active, and the result is false.
bool Entity::TryToSetState(std::string_view name) {
    const std::string wanted = Trimmed(name);
    if (!wanted.empty())
        for (const host::Weak<EntityState>& ref : states())
            if (EntityState* state = ref.Get(); state && state->name() == wanted) {
                currentEntityState(state);
                return true;
            }
    if (!currentEntityState()) currentEntityState(defaultState());
    return false;
}

void Entity::ReactiveState() {
    if (EntityState* active = currentEntityState()) active->SetStateActive();
}

}  // namespace OrbelSystem
