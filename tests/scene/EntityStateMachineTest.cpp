/*
 * Checks how an entity's state machine picks a transition when something happens to the entity and
 * switches its state. A test builds entities with three states, fills in the transition list,
 * shows the entities and then raises an event: a click, a drag, a drop or another record's state
 * change. The machine goes through the list in order and applies the first transition whose source
 * state, trigger and filters all fit. Its own switch is then seen by other machines, which can
 * react in turn. Transitions are set before the event, and the result is read from the entity's
 * current state.
 */
#include <gtest/gtest.h>

#include "core/SavedVariable.h"
#include "host/Log.h"
#include "scene/DragFixture.h"
#include "scene/EntityStateMachine.h"

namespace {

using namespace scenetest;
using Transition = EntityStateMachine::Transition;
using DragState = Transition::DragState;

// An entity with the states "off" (default), "on" and "loud" and a state machine.
struct Machine {
    Entity* entity = nullptr;
    EntityStateMachine* machine = nullptr;
    EntityState *off = nullptr, *on = nullptr, *loud = nullptr;
};

struct StateMachines : DragFixture {
    // The state "off" is the only one made as shown, so it becomes the default. The entity is not
    // shown yet, which lets a test add components and set transitions before calling Show.
    Machine Make(const std::string& name, host::Vec3 at = {}) {
        Machine m;
        m.entity = Thing(name, at);
        m.off = State(m.entity, "off", true);
        m.on = State(m.entity, "on");
        m.loud = State(m.entity, "loud");
        m.machine = m.entity->GetObject()->AddComponent<EntityStateMachine>();
        return m;
    }
    // The target comes first here but second in Transition's constructor. A null source fits
    // whatever state the entity is in, and a null target leads back to the default state, as the
    // tap cycle below shows.
    static Transition To(EntityState* target, TriggerType trigger, EntityState* source = nullptr) {
        Transition t(source, target);
        t.triggerType = trigger;
        return t;
    }
    // Clicked is raised directly, so no press, detector or interaction lock plays a part in these
    // tests.
    void Click(Entity* e) { e->Clicked.Raise(*e); }
};

TEST_F(StateMachines, TheFirstTransitionWhoseFiltersAllPassIsApplied) {
    // The conditions are found by the names given here, so both variables have to stay alive while
    // the rows run.
    SavedBoolean closed("Closed", false), open("Open", true);
    auto record = Record("Other");
    record->state("far");
    // Each filter is put on the first transition, and an unfiltered one to "loud" stands behind
    // it. So "on" means the filter passed, and "loud" means that it was refused and the search
    // went on. Names that nobody has, in a condition or in the states of others, let the
    // transition pass. An entity that cannot be dragged counts as not dragged.
    struct Case {
        const char* what;
        std::function<void(Transition&)> filter;
        bool fires;
    } cases[] = {
        {"no filter", [](Transition&) {}, true},
        {"another trigger", [](Transition& t) { t.triggerType = TriggerType::Idle; }, false},
        {"click among others", [](Transition& t) { t.triggerType = TriggerType::Enter | TriggerType::Click; }, true},
        {"interaction types", [](Transition& t) { t.InteractionTypes = {"key"}; }, false},
        {"false condition", [](Transition& t) { t.Conditions = {"Closed"}; }, false},
        {"true condition", [](Transition& t) { t.Conditions = {"Open"}; }, true},
        {"unknown condition", [](Transition& t) { t.Conditions = {"Nobody"}; }, true},
        {"other in state", [](Transition& t) { t.StatesOfOthers = {{"Other", "far"}}; }, true},
        {"other elsewhere", [](Transition& t) { t.StatesOfOthers = {{"Other", "near"}}; }, false},
        {"unknown other", [](Transition& t) { t.StatesOfOthers = {{"Nobody", "near"}}; }, true},
        {"not when dragged, no dragable", [](Transition& t) { t.dragState = DragState::NotWhenDragged; }, true},
        {"only when dragged", [](Transition& t) { t.dragState = DragState::OnlyWhenDragged; }, false},
    };
    Machine radio = Make("Radio");
    Show(radio.entity);
    Frames();
    for (const Case& c : cases) {
        // Back to "off" for each row, so that the state left by the row before cannot pass for
        // this one's result.
        radio.entity->currentEntityState(radio.off);
        Transition first = To(radio.on, TriggerType::Click);
        c.filter(first);
        radio.machine->Transitions = {first, To(radio.loud, TriggerType::Click)};
        Click(radio.entity);
        EXPECT_EQ(radio.entity->currentState(), c.fires ? "on" : "loud") << c.what;
    }
}

TEST_F(StateMachines, SourceStatesMakeACycleOnTapsAndTheChangeIsLogged) {
    Machine radio = Make("Radio");
    // Each transition names its source, so a tap moves one step: off to on, on to loud, and loud
    // to the default, which is off. After the first tap the second transition would fit the new
    // state, but one click applies one transition, so the first tap ends at "on".
    radio.machine->Transitions = {To(radio.on, TriggerType::Click, radio.off),
                                  To(radio.loud, TriggerType::Click, radio.on), To(nullptr, TriggerType::Click, radio.loud)};
    Show(radio.entity);
    Frames();
    host::LogCapture log;
    std::string trace;
    for (int i = 0; i < 4; ++i) {
        Click(radio.entity);
        trace += radio.entity->currentState() + " ";
    }
    EXPECT_EQ(trace, "on loud off on ");
    // The switch also reaches the entity's record, not only the entity.
    EXPECT_EQ(records[0]->state(), "on");
    EXPECT_TRUE(log.Contains("Radio changed to loud on action Click by [ON -> LOUD On Click and Ignore]"));
    // A null target is written as ANYSTATE in the log, although applying it leads to the default
    // state.
    EXPECT_TRUE(log.Contains("[LOUD -> ANYSTATE On Click and Ignore]"));
}

TEST_F(StateMachines, TheDragStateTellsTheOwnDragFromAForeignOne) {
    Machine can = Make("Can", {0, 0, 0});
    auto* dragable = can.entity->GetObject()->AddComponent<Dragable>();
    Transition whileDragged = To(can.on, TriggerType::HooverEnter);
    whileDragged.dragState = DragState::OnlyWhenDragged;
    can.machine->Transitions = {whileDragged};

    Machine bed = Make("Bed", {1, 0, 0});
    DropArea* area = bed.entity->GetObject()->AddComponent<DropArea>();
    bed.machine->Transitions = {whileDragged};
    // The copied transition still points at a state of the can, so its target is replaced by the
    // bed's own.
    bed.machine->Transitions[0].TargetState = host::Weak<EntityState>(bed.on);
    // The component is listed for both states because the can goes from off to on in the middle of
    // the drag.
    for (EntityState* s : {can.off, can.on}) s->ActiveBehaviours = {host::Weak<host::Component>(dragable)};
    for (EntityState* s : {bed.off, bed.on}) s->ActiveBehaviours = {host::Weak<host::Component>(area)};
    Show(can.entity);
    Show(bed.entity);
    Frames();

    DragBy(dragable, 1);
    Touch(area, dragable);
    // An ASSERT, because the states checked below say nothing unless the can really hovers over
    // the bed.
    ASSERT_EQ(DropArea::currentlyHoovered(), area);
    EXPECT_EQ(can.entity->currentState(), "on");   // its own hover, while it is dragged
    EXPECT_EQ(bed.entity->currentState(), "off");  // hovered by another dragged thing
    // The hovered area is held statically, so the drag is ended before the test is left.
    Release(can.entity);
}

TEST_F(StateMachines, ADropTellsTheForeignDragableFromTheOwn) {
    Machine bed = Make("Bed", {1, 0, 0});
    DropArea* area = bed.entity->GetObject()->AddComponent<DropArea>();
    auto* own = bed.entity->GetObject()->AddComponent<Dragable>();
    Machine can = Make("Can");
    auto* foreign = can.entity->GetObject()->AddComponent<Dragable>();
    bed.machine->Transitions = {To(bed.on, TriggerType::DropOnThis), To(bed.loud, TriggerType::DropThisOn)};
    Show(bed.entity);
    Show(can.entity);
    Frames();
    // A thing dropped on the bed fires DropOnThis. The bed's own dragable fires DropThisOn, and so
    // does an event with no dragable at all.
    struct Case {
        Dragable* dropped;
        const char* state;
    } cases[] = {{foreign, "on"}, {own, "loud"}, {nullptr, "loud"}};
    for (const Case& c : cases) {
        bed.entity->currentEntityState(bed.off);
        // The event is raised on the area by hand, so no drag has to be played out and a null
        // dragable can be tried too.
        area->AnyEvent.Raise({.dragable = c.dropped, .dropArea = area, .type = DragAndDropEventData::Type::Drop});
        EXPECT_EQ(bed.entity->currentState(), c.state);
    }
}

TEST_F(StateMachines, StateChangesCascadeThroughOtherMachinesButNeverReenterTheirOwn) {
    // A tap turns the lamp on; the radio follows any change to "on", and the fan follows the radio's change
    // to "loud"; the lamp reacts to "loud" too, but its own change is still being applied.
    Machine lamp = Make("Lamp"), radio = Make("Radio"), fan = Make("Fan");
    // With no trigger of its own, this transition can only fire through ReactToStateChanges.
    Transition lampReacts = To(lamp.loud, TriggerType::None);
    // An entry holds a record's name and a state, and one of the two is enough to fit. No record
    // is called "Nobody", so this one fits by the state "loud" alone.
    lampReacts.ReactToStateChanges = {{"Nobody", "loud"}};
    lamp.machine->Transitions = {To(lamp.on, TriggerType::Click, lamp.off), lampReacts};
    Transition radioReacts = To(radio.loud, TriggerType::None);
    radioReacts.ReactToStateChanges = {{"Nobody", "on"}};  // the state alone fits
    radio.machine->Transitions = {radioReacts};
    Transition fanReacts = To(fan.on, TriggerType::None, fan.off);
    fanReacts.ReactToStateChanges = {{"Radio", "nothing"}};  // the record alone fits
    fan.machine->Transitions = {fanReacts};
    // Listening only once the entities have put their default states into the records.
    for (Machine* m : {&lamp, &radio, &fan}) m->machine->SetEnabled(false);
    // Showing the entities writes "off" into the records. A machine already listening could take
    // that for a change: the fan's transition fits whatever state the radio's record gets.
    for (Machine* m : {&lamp, &radio, &fan}) Show(m->entity);
    Frames();
    for (Machine* m : {&lamp, &radio, &fan}) m->machine->SetEnabled(true);

    Click(lamp.entity);
    // The click turns the lamp on, that turns the radio to loud, and that turns the fan on. The
    // lamp's second transition fits the radio's change, so a machine that reentered itself would
    // leave the lamp at "loud".
    EXPECT_EQ(lamp.entity->currentState() + " " + radio.entity->currentState() + " " + fan.entity->currentState(),
              "on loud on");
}

TEST_F(StateMachines, ADisabledMachineNoLongerListens) {
    Machine radio = Make("Radio");
    radio.machine->Transitions = {To(radio.on, TriggerType::Click)};
    Show(radio.entity);
    Frames();
    // Disabling the machine stops the transitions but not the entity, which can still be clicked.
    // Enabling it again is enough to make it listen, with no new setup.
    radio.machine->SetEnabled(false);
    Click(radio.entity);
    EXPECT_EQ(radio.entity->currentState(), "off");
    radio.machine->SetEnabled(true);
    Click(radio.entity);
    EXPECT_EQ(radio.entity->currentState(), "on");
}

}  // namespace
