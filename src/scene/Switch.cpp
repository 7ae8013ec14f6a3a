/*
 * Connects a switch flag kept in an entity's record with what the room shows and what a click
 * does. DefaultAction raises the gesture event and toggles, while SwitchOn and SwitchOff play a
 * sound and write the flag. They do not touch entity states themselves: the subscription made in
 * OnStart passes a reported change to FollowFlag, which sets the states of this entity and of the
 * side effects. The lights go another way and are refreshed from IsOn in OnFrame.
 */
#include "scene/Switch.h"

#include <utility>

#include "core/AbstractEntityContent.h"
#include "core/EntityEvents.h"
#include "core/content/Content.h"
#include "core/content/ContentNeighbours.h"
#include "host/Object.h"
#include "scene/Dragable.h"
#include "scene/SpinDial.h"

namespace OrbelSystem {

namespace {
bool InCloseUp() {
    Content* content = Content::Instance();
    IContentRoom* room = content ? content->CurrentRoom() : nullptr;
    return room && room->IsCloseUp();
}

AbstractEntityContent* Player() {
    Content* content = Content::Instance();
    return content ? content->PlayerEntity() : nullptr;
}
}  // namespace

Entity* Switch::entity() const {
    if (!entity_) entity_ = host::Weak<Entity>(EntityOfBehaviour(*this));
    return entity_.Get();
}

AbstractEntityContent* Switch::record() const {
    Entity* e = entity();
    return e ? e->contentEntity() : nullptr;
}

bool Switch::IsOn() const {
    AbstractEntityContent* r = record();
    return r && r->IsOn();
}

bool Switch::IsSwitchedOn() const {
    AbstractEntityContent* r = record();
    return r && r->IsSwitchedOn();
}

void Switch::IsSwitchedOn(bool value) {
    // Writing the value already held is dropped here, so the record's setter is called only for a
    // real change.
    if (AbstractEntityContent* r = record(); r && r->IsSwitchedOn() != value) r->IsSwitchedOn(value);
}

bool Switch::IsPowered() const {
    AbstractEntityContent* r = record();
    return r && r->IsPowered();
}

const std::vector<host::Weak<LightSource>>& Switch::lights() { return LightSourcesBelow(*GetObject(), _lights); }

// ---- life cycle

void Switch::OnCreate() { ShowPower(); }
// Polled, as the lights show IsOn while the subscription below reports the switch flag.
void Switch::OnFrame() { ShowPower(); }

void Switch::ShowPower() {
    const bool on = IsOn();
    for (const host::Weak<LightSource>& light : lights())
        if (LightSource* l = light.Get()) l->SetStatus(on);
}

void Switch::OnStart() {
    IsSwitchedOn(IsSwitchedOn());
    // Only the entity's own state is shown at the start; side effects wait for a change, so
    // entering does not alter other entities.
    ShowOwnState(IsSwitchedOn());
    AbstractEntityContent::AnySwitchChanged().Remove(*this);
    AbstractEntityContent::AnySwitchChanged().Add(*this, [this](const SwitchChangeEventData& d) {
        // The event is shared by all records, so changes of other entities are filtered out here.
        if (AbstractEntityContent::Equal(d.entity, record())) _HandleSwitchChange(d);
    });
}

// The subscribed closure holds a plain pointer to this switch and must not outlive it.
void Switch::OnDestroy() { AbstractEntityContent::AnySwitchChanged().Remove(*this); }

// ---- switching

void Switch::SwitchOn(bool suppressSound) {
    // The sound does not depend on the flag: switching on what is already on still plays it.
    if (!SuppressSwitchOnSound && !suppressSound)
        if (Content* content = Content::Instance()) content->PlaySwitchOnSound(SwitchOnSound);
    IsSwitchedOn(true);
}

void Switch::SwitchOff(bool suppressSound) {
    if (!SuppressSwitchOffSound && !suppressSound)
        if (Content* content = Content::Instance()) content->PlaySwitchOffSound(SwitchOffSound);
    IsSwitchedOn(false);
}

void Switch::ToggleSwitch(bool suppressSound) {
    if (IsSwitchedOn()) SwitchOff(suppressSound);
    else SwitchOn(suppressSound);
}

void Switch::DefaultAction() {
    AbstractEntityContent* own = record();
    const std::string name = Entity::NameOf(entity());
    AbstractEntityContent* player = Player();
    const bool closeUp = InCloseUp();
    if (player && !closeUp) player->LookAt(name);
    const bool grab = player && !closeUp && !SuppressGrabAnimation;
    // Moved from closure to closure, never copied: two copies of one reference let go here make GCC warn
    // of a use after free that cannot happen.
    auto toggle = [self = host::Weak<Switch>(this)] {
        // A grab or a flow may call this after the switch is gone; then nothing is toggled.
        if (Switch* s = self.Get()) s->ToggleSwitch();
    };
    if (ActionBeforeDialogue) {
        // Read before the toggle, since afterwards the flag would name the opposite verb. A switch
        // that is off announces "switchOn".
        const std::string verb = IsSwitchedOn() ? "switchOff" : "switchOn";
        auto announce = [verb, name] { TriggerGestureEvent(verb, {name}); };
        if (grab) {
            player->Grab(own, std::move(toggle), std::move(announce));
        } else {
            toggle();
            announce();
        }
        return;
    }
    // Here the event comes first and the toggle is its default action, so a flow consuming the
    // event can delay or replace the switching.
    TriggerGestureEvent(IsSwitchedOn() ? "switchOff" : "switchOn", {name}, [toggle = std::move(toggle), grab, name] {
        // Player and record are looked up again when the action runs, because pointers taken at
        // the click could be stale by then.
        AbstractEntityContent* p = grab ? Player() : nullptr;
        if (p) p->Grab(AbstractEntityContent::FromName(name), toggle);
        else toggle();
    });
}

void Switch::_HandleSwitchChange(const SwitchChangeEventData& data) { FollowFlag(data.newState); }

void Switch::ShowOwnState(bool on) {
    Entity* e = entity();
    const std::string& state = on ? onState : offState;
    // An empty name leaves the entity's state alone for that direction.
    if (setStates && e && !state.empty()) e->TryToSetState(state);
}

void Switch::FollowFlag(bool on) {
    ShowOwnState(on);
    // Not governed by setStates, which covers only the entity's own state. An effect with an
    // OnState but an empty OffState acts when switching on and leaves its entity as it is when
    // switching off.
    for (const SwitchSideEffect& effect : SideEffects) {
        Entity* affected = effect.AffectedEntity.Get();
        const std::string& state = on ? effect.OnState : effect.OffState;
        if (affected && !state.empty()) affected->currentState(state);
    }
}

}  // namespace OrbelSystem
