/*
 * Follows a game event from TriggerEvent to the listener that consumes it, and its follow-up
 * action to the one time it runs. Active listeners are asked by priority and the first match takes
 * the event. The follow-up of a consumed event waits in a slot until the consumer's flow ends or
 * the default is called for; an unconsumed event settles its follow-up or failure action before
 * TriggerEvent returns. Listeners and slot are reached through static functions of Content, so the
 * tests rely on the fixture's reset between them.
 */
#include "ContentFixture.h"

#include "core/content/FlowGate.h"

namespace contenttest {

struct Dispatch : ContentFixture {
    TestContent* content = nullptr;
    void SetUp() override {
        ContentFixture::SetUp();
        content = MakeContent();
        // Registers directly, without stepping a frame, so most tests run before the game has
        // started. The hooks write to the journal, which is why it is cleared afterwards.
        content->RegisterContent(true);  // records and the category "Fruit"
        journal.clear();
    }
    // The caller owns the listener and has to hold it as long as it should be asked; registration
    // gets just the raw pointer.
    std::unique_ptr<TestListener> Listen(const std::string& name, GameEvent pattern, int priority) {
        auto l = std::make_unique<TestListener>(name, std::move(pattern), priority, &journal);
        Content::RegisterEventListener(l.get());
        return l;
    }
};

TEST_F(Dispatch, EventsDropEmptyNamesAndStandForSomethingWithoutObjects) {
    // With both names dropped the list would be empty, and the wildcard takes its place.
    GameEvent evt("clicked", std::vector<std::string>{"", ""});
    EXPECT_EQ(evt.Objects, (std::vector<std::string>{"something"}));
    EXPECT_EQ(evt.ToString(), "clicked something");
    EXPECT_EQ(GameEvent("combine", {"Apple", "", "Door"}).ToString(), "combine Apple, Door");
}

TEST_F(Dispatch, PatternsMatchByVerbCountWildcardAndCategory) {
    struct Case {
        GameEvent pattern;
        GameEvent event;
        bool matches;
        int level;
    };
    // The level adds up how general a pattern is: a category counts 1, the wildcard as an object 2
    // and as a verb 3. So "something something" is 5 and "combine Fruit, something" is 1 + 2 = 3.
    // Objects match in any order: against Door and Apple, Fruit takes Apple and the wildcard takes
    // Door. The number of objects must agree, and letter case counts. "start" has no object,
    // becomes "start something" and gets 2.
    const std::vector<Case> cases = {
        {GameEvent("clicked", {"something"}), GameEvent("clicked", {"Door"}), true, 2},
        {GameEvent("something", {"something"}), GameEvent("use", {"Lamp"}), true, 5},
        {GameEvent("combine", {"Apple", "Door"}), GameEvent("combine", {"Door", "Apple"}), true, 0},
        {GameEvent("combine", {"Apple", "Door"}), GameEvent("combine", {"Apple"}), false, 0},
        {GameEvent("clicked", {"Fruit"}), GameEvent("clicked", {"Pear"}), true, 1},
        {GameEvent("clicked", {"Fruit"}), GameEvent("clicked", {"Door"}), false, 1},
        {GameEvent("combine", {"Fruit", "something"}), GameEvent("combine", {"Door", "Apple"}), true, 3},
        {GameEvent("clicked", {"Door"}), GameEvent("Clicked", {"Door"}), false, 0},
        {GameEvent("clicked", {"Door"}), GameEvent("clicked", {"door"}), false, 0},
        {GameEvent("start"), GameEvent("start"), true, 2},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.pattern.Match(c.event), c.matches) << c.pattern.ToString() << " vs " << c.event.ToString();
        EXPECT_EQ(c.pattern.abstractionLevel(), c.level) << c.pattern.ToString();
    }
}

TEST_F(Dispatch, InvolvementByNameOrCategory) {
    GameEvent evt("combine", {"Door", "Pear"});
    // Door is no member and is passed over; the result is the record of the first member, Pear.
    EXPECT_EQ(evt.InvolvedObjectOfType(*content->Fruit), content->Pear.get());
    EXPECT_TRUE(evt.IsInvolved("Door"));
    EXPECT_TRUE(evt.IsInvolved("Fruit"));
    EXPECT_FALSE(GameEvent("clicked", {"Door"}).IsInvolved("Fruit"));
}

TEST_F(Dispatch, HighestPriorityConsumesAndNoOtherListenerSeesTheEvent) {
    // The priorities are a base less the pattern's level. With the same base of 100, the wildcard
    // pattern gets 98 and yields to the exact one at 100; a base of 200 gives 198 and beats both.
    auto general = Listen("general", GameEvent("clicked", {"something"}), 100 - 2);
    auto specific = Listen("specific", GameEvent("clicked", {"Door"}), 100);
    auto deeper = Listen("deeper", GameEvent("clicked", {"something"}), 200 - 2);
    // Has the highest priority and a fitting pattern, so being inactive is the one thing that
    // keeps it out.
    auto inactive = Listen("inactive", GameEvent("clicked", {"Door"}), 900);
    inactive->active = false;
    EXPECT_TRUE(content->TriggerEvent(GameEvent("clicked", {"Door"})));
    EXPECT_EQ(journal, (std::vector<std::string>{"deeper <- clicked Door"}));
    deeper->active = false;
    EXPECT_TRUE(content->TriggerEvent(GameEvent("clicked", {"Door"})));
    EXPECT_EQ(journal.back(), "specific <- clicked Door");
    EXPECT_EQ(general->timesCalled, 0);
    ASSERT_EQ(content->History.size(), 2u);
    EXPECT_EQ(content->History[1].wasConsumedBy, "specific");
}

TEST_F(Dispatch, ALimitedListenerLetsLaterEventsPass) {
    auto once = Listen("once", GameEvent("clicked", {"Door"}), 10);
    // The first event uses up the limit. The second is declined by the higher priority and so
    // falls to the wildcard listener.
    once->limit = 1;
    auto fallback = Listen("fallback", GameEvent("clicked", {"something"}), 0);
    content->TriggerEvent(GameEvent("clicked", {"Door"}));
    content->TriggerEvent(GameEvent("clicked", {"Door"}));
    EXPECT_EQ(journal, (std::vector<std::string>{"once <- clicked Door", "fallback <- clicked Door"}));
}

TEST_F(Dispatch, HeldFlowGateOrNoMatchRunsTheFailureOrDefaultAtOnceAndOnlyOnce) {
    auto listener = Listen("door", GameEvent("clicked", {"Door"}), 0);
    int followUps = 0, failures = 0;
    // While the gate is held, even a matching listener is not asked. The first call has no failure
    // action, so its follow-up runs; the second has one, which runs in place of the follow-up.
    FlowGate::Lock().Block();
    EXPECT_FALSE(content->TriggerEvent(GameEvent("clicked", {"Door"}), [&] { ++followUps; }));
    EXPECT_EQ(followUps, 1);
    EXPECT_FALSE(content->TriggerEvent(GameEvent("clicked", {"Door"}), [&] { ++followUps; }, [&] { ++failures; }));
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(failures, 1);
    FlowGate::Lock().Free();
    // The gate is free again, but nobody listens for Lamp, which ends the same way as a held gate.
    EXPECT_FALSE(content->TriggerEvent(GameEvent("clicked", {"Lamp"}), [&] { ++followUps; }));
    EXPECT_EQ(followUps, 2);
    // The spent follow-up is gone from the slot: nothing can run it again.
    EXPECT_FALSE(content->HasDefaultAction());
    // With an empty slot this must do nothing, so the count stays at 2.
    Content::DoDefaultEventAction();
    listener->timesCalled = 0;
    EXPECT_EQ(followUps, 2);
    EXPECT_EQ(listener->timesCalled, 0);
    // Events turned away by the gate are recorded as well, with an empty consumer name.
    EXPECT_EQ(content->History.size(), 3u);
    EXPECT_EQ(content->History[0].wasConsumedBy, "");
}

// An observer of triggered events may raise an event of its own before the first one is dispatched; the
// first event, left unconsumed, still runs its own follow-up, and the newer one keeps the slot.
TEST_F(Dispatch, AnUnconsumedEventRunsItsOwnFollowUpWhenAnObserverTriggeredAnother) {
    struct Case {
        bool nestedConsumed;
        std::vector<std::string> ranAtOnce;
        bool slotHeld;
    };
    // In the first row the lamp event finds nobody and runs its follow-up inside the nested call,
    // before the door event gets its turn: lamp, then door. In the second row the lamp's follow-up
    // stays in the slot for its consumer, so the door's runs alone and the slot is still held.
    const std::vector<Case> cases = {
        {false, {"lamp", "door"}, false},
        {true, {"door"}, true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<TestListener> lamp;
        if (c.nestedConsumed) lamp = Listen("lamp", GameEvent("clicked", {"Lamp"}), 0);
        std::vector<std::string> ran;
        bool nestedDone = false;
        Content::TriggeredGameEvent().Add(host::NewEventKey(), [&](const GameEvent& e) {
            // The nested event comes back to this same observer and has to return here, or it
            // would trigger without end.
            if (nestedDone || e.Objects.front() != "Door") return;
            nestedDone = true;
            content->TriggerEvent(GameEvent("clicked", {"Lamp"}), [&] { ran.push_back("lamp"); });
        });
        EXPECT_FALSE(content->TriggerEvent(GameEvent("clicked", {"Door"}), [&] { ran.push_back("door"); }));
        EXPECT_EQ(ran, c.ranAtOnce) << "nested consumed: " << c.nestedConsumed;
        EXPECT_EQ(content->HasDefaultAction(), c.slotHeld);
        if (lamp) {
            lamp->lastDoAfter();  // the end of the lamp's flow
            EXPECT_EQ(ran, (std::vector<std::string>{"door", "lamp"}));
        }
        // The observer refers to locals of this pass, so it must be removed before they go out of
        // scope.
        Content::TriggeredGameEvent().Clear();
    }
}

TEST_F(Dispatch, TheConsumingFlowRunsTheFollowUpOnce) {
    auto listener = Listen("door", GameEvent("clicked", {"Door"}), 0);
    int followUps = 0;
    EXPECT_TRUE(content->TriggerEvent(GameEvent("clicked", {"Door"}), [&] { ++followUps; }));
    EXPECT_EQ(followUps, 0);
    // Three attempts, two by the flow and one by the default call, may run the follow-up just
    // once: the first one spends it.
    listener->lastDoAfter();
    listener->lastDoAfter();
    Content::DoDefaultEventAction();
    EXPECT_EQ(followUps, 1);
}

TEST_F(Dispatch, SuppressedEventsVanish) {
    Listen("any", GameEvent("something", {"something"}), 0);
    int seen = 0, ran = 0;
    Content::TriggeredGameEvent().Add(host::NewEventKey(), [&](const GameEvent&) { ++seen; });
    content->SuppressEvents = true;
    // While events are suppressed neither the follow-up nor the failure action runs, and observers
    // hear nothing. This differs from a held gate, where one of the two actions runs.
    EXPECT_FALSE(content->TriggerEvent(GameEvent("clicked", {"Door"}), [&] { ++ran; }, [&] { ++ran; }));
    EXPECT_EQ(seen + ran, 0);
    EXPECT_TRUE(journal.empty());
    content->SuppressEvents = false;
    content->TriggerEvent(GameEvent("clicked", {"Door"}));
    EXPECT_EQ(seen, 1);
}

TEST_F(Dispatch, DelayedDefaultRunsWhatIsInTheSlotThen) {
    ASSERT_TRUE(RunUntilStarted(content));  // the start holds the flow gate while its first room loads
    auto listener = Listen("door", GameEvent("clicked", {"Door"}), 0);
    std::vector<std::string> ran;
    content->TriggerEvent(GameEvent("clicked", {"Door"}), [&] { ran.push_back("original"); });
    // The delay of 0.5 is two frames of 0.25. The slot is read when the delay is over, so the
    // action put there in the meantime runs and the original does not.
    content->DoDefault(0.5);
    Content::OverrideDefaultEventAction([&] { ran.push_back("replacement"); });
    Frames(1);
    EXPECT_TRUE(ran.empty());
    Frames(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"replacement"}));
    content->TriggerEvent(GameEvent("clicked", {"Door"}), [&] { ran.push_back("cleared"); });
    content->DoDefault(0.5);
    // Empties the slot but leaves the delay running, so the delayed call finds nothing to do.
    content->PreventDefault();
    Frames(3);
    EXPECT_EQ(ran.size(), 1u);
}

TEST_F(Dispatch, DestroyedListenersAreNotAsked) {
    auto gone = Listen("gone", GameEvent("clicked", {"Door"}), 50);
    auto stays = Listen("stays", GameEvent("clicked", {"Door"}), 0);
    // Destroying the listener is enough; the test does not unregister it, and the count below
    // drops to one.
    gone.reset();
    EXPECT_TRUE(content->TriggerEvent(GameEvent("clicked", {"Door"})));
    EXPECT_EQ(journal, (std::vector<std::string>{"stays <- clicked Door"}));
    EXPECT_EQ(Content::EventListenerCount(), 1u);
}

}  // namespace contenttest

namespace contenttest {

// The name is taken by value because a coroutine keeps its own copy across suspensions, while a
// reference could outlive the caller's string. The flag behind the pointer must live until the
// routine ends.
host::Routine TriggerAndMark(std::string object, bool* ended) {
    // Built outside the co_await: a braced list's temporary array inside it trips the compiler.
    std::vector<std::string> objects{object};
    co_await GameEvent::TriggerAndWait("clicked", objects);
    *ended = true;
}

TEST_F(Dispatch, TheTriggeringRoutineWaitsForTheFollowUpOfAConsumedEvent) {
    auto listener = Listen("door", GameEvent("clicked", {"Door"}), 0);
    bool ended = false;
    content->StartRoutine(TriggerAndMark("Door", &ended));
    Frames(1);
    // The event was consumed, so the routine stays suspended, however many frames pass, until the
    // follow-up runs.
    EXPECT_FALSE(ended);
    listener->lastDoAfter();
    Frames(1);
    EXPECT_TRUE(ended);
    bool unconsumed = false;
    content->StartRoutine(TriggerAndMark("Lamp", &unconsumed));
    // StartRoutine runs the body at once up to its first real wait, so here the mark is set
    // without a single frame.
    EXPECT_TRUE(unconsumed);  // nobody consumed it: at once
}

}  // namespace contenttest
