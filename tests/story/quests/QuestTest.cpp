// Quests: activation and deactivation with their listeners and event, times, entries and state.
#include "story/flow/FlowFixture.h"

#include "core/content/Content.h"
#include "story/ModifyQuest.h"
#include "story/flow/EventListener.h"
#include "core/content/Content.h"
#include "story/quests/Quest.h"

namespace flowtest {
namespace {

// Builds the component description of a listener that waits for the action "clicked" on the object
// Ball; each quest below gets one on a child object.
host::Json Listener() {
    return host::Json{{"type", "EventListener"}, {"_Event", {{"Action", "clicked"}, {"Objects", {"Ball"}}}}};
}
const host::Json kQuest = host::Json{{"type", "Quest"}};

struct QuestFixture : FlowFixture {
    void SetUp() override {
        FlowFixture::SetUp();
        // Both quests sit under Book and have no wires between them, so what happens to them comes
        // from the calls in the tests and not from the flow.
        Load({{"Book", 1, 1, nullptr,
               {{"A", 1, 1, M("a"), {{"AListens", 0, 0, nullptr, {}, host::Json::array({Listener()})}},
                 host::Json::array({kQuest})},
                {"B", 1, 1, M("b"), {{"BListens", 0, 0, nullptr, {}, host::Json::array({Listener()})}},
                 host::Json::array({kQuest})}}}},
             {});
        a = Quest::ByName().Get("A");
        b = Quest::ByName().Get("B");
        // Records each change as last>new, with "-" standing for no quest. The first activation of
        // A therefore reads "->A", and a direct switch to B reads "A>B".
        Quest::ChangeQuest().Add(host::NewEventKey(), [this](const ChangeQuestEventData& d) {
            events.push_back((d.lastQuest ? d.lastQuest->name() : "-") + ">" + (d.newQuest ? d.newQuest->name() : "-"));
        });
    }
    // The path is relative to Book's object, for example "A/AListens".
    EventListener* Of(const std::string& path) { return E("Book")->GetObject()->FindChild(path)->GetComponent<EventListener>(); }
    Quest* a = nullptr;
    Quest* b = nullptr;
    std::vector<std::string> events;
};

TEST_F(QuestFixture, ActivatingAnotherQuestFinishesThePreviousOne) {
    ASSERT_TRUE(a && b);
    a->Activate(false);
    EXPECT_TRUE(Of("A/AListens")->isActive());
    b->Activate(true);
    EXPECT_EQ(Quest::ActiveQuest(), b);
    EXPECT_TRUE(a->finished);
    EXPECT_FALSE(Of("A/AListens")->isActive());
    EXPECT_TRUE(Of("B/BListens")->isActive());
    // A direct switch raises a single event naming both quests; finishing A raises none of its
    // own.
    EXPECT_EQ(events, (std::vector<std::string>{"->A", "A>B"}));
    // A was activated with false and B with true, and only B's step reached the journal: the flag
    // decides whether the quest's own step runs.
    EXPECT_EQ(journal, (std::vector<std::string>{"b"}));
    b->Activate(true);  // already active: nothing
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(QuestFixture, TheFacadesCurrentQuestSwitchesTheActiveQuest) {
    ASSERT_TRUE(a && b);
    Content facade;
    EXPECT_EQ(facade.CurrentQuest(), nullptr);
    facade.CurrentQuest(a);
    facade.CurrentQuest(a);  // already the active quest: nothing
    facade.CurrentQuest(b);
    EXPECT_EQ(facade.CurrentQuest(), b);
    // Null ends the current quest without starting another. It finishes B but adds no entry to the
    // events, so only the two activations are listed below.
    facade.CurrentQuest(nullptr);
    EXPECT_EQ(Quest::ActiveQuest(), nullptr);
    EXPECT_TRUE(b->finished);
    EXPECT_EQ(events, (std::vector<std::string>{"->A", "->B"}));  // deactivated first, then the new one
}

TEST_F(QuestFixture, DeactivatingAnyQuestClearsTheActiveOne) {
    a->Activate(false);
    // B is not the active quest, yet deactivating it clears A from that place and marks B itself
    // as finished.
    b->Deactivate();
    EXPECT_EQ(Quest::ActiveQuest(), nullptr);
    EXPECT_TRUE(b->finished);
}

TEST_F(QuestFixture, StateWithActiveFalseClearsWithoutDisablingListeners) {
    a->Activate(false);
    // The state is read, changed and written back. Restoring with active set to false clears the
    // active quest but leaves A's listener running, unlike a switch to another quest, which turns
    // it off.
    _QuestState s = a->state();
    EXPECT_TRUE(s.active);
    s.active = false;
    s.counter = 4;
    // Parasites are the saved form of a quest's named entries, so this one is read back through
    // GetString.
    s.parasites = {Parasite{"QuestPhoneHint", std::string("call")}};
    a->state(s);
    EXPECT_EQ(Quest::ActiveQuest(), nullptr);
    EXPECT_TRUE(Of("A/AListens")->isActive());
    EXPECT_EQ(a->counter, 4);
    EXPECT_EQ(a->GetString("QuestPhoneHint"), "call");
}

TEST_F(QuestFixture, EntriesAndTimes) {
    a->SetString("n", "not a number");
    // Text that is no number reads as 0, and a missing entry reads as an empty string; neither is
    // an error.
    EXPECT_EQ(a->GetFloat("n"), 0.0f);
    EXPECT_EQ(a->GetString("missing"), "");
    a->SetFloat("f", 0.1f);
    // Compared exactly: 0.1f has to survive being stored as an entry without losing digits.
    EXPECT_EQ(a->GetFloat("f"), 0.1f);
    a->started = true;
    a->finished = true;
    a->startTime = 10;
    a->finishedTime = 25;
    // 25 - 10 = 15. B has neither started nor finished and gives 0.
    EXPECT_EQ(a->timePlayed(), 15.0f);
    EXPECT_EQ(b->timePlayed(), 0.0f);
}

TEST_F(QuestFixture, SkipTillWithoutStartListenerOrActiveQuestHasNothingToSkip) {
    // With no active quest and no start there is nowhere to begin, so the result is false. The
    // predicate checks for null before it reads the name.
    EXPECT_FALSE(Quest::SkipTill([](Quest* q) { return q && q->name() == "Z"; }, {}));
    bool ran = false;
    a->Activate(false);
    // The active quest already satisfies the predicate, so nothing is skipped, yet the call
    // succeeds and still runs the callback.
    EXPECT_TRUE(Quest::SkipTill([](Quest* q) { return q && q->name() == "A"; }, [&] { ran = true; }));
    EXPECT_TRUE(ran);
}

TEST_F(QuestFixture, DoBuildsATaskWritingToThisQuest) {
    auto task = a->Do();
    EXPECT_EQ(task->targetQuest, "A");
    // The task runs on Book's element but writes to the quest named in targetQuest, so the entry
    // ends up on A.
    task->setString("QuestPhoneHint", "ring")->Run(*E("Book"), nullptr);
    EXPECT_EQ(a->GetString("QuestPhoneHint"), "ring");
}

TEST_F(FlowFixture, QuestSkipRunsTheCallbackOfEveryQuestItGoesPast) {
    Load({{"A", 1, 1, nullptr, {}, host::Json::array({kQuest})},
          {"B", 1, 1, nullptr, {}, host::Json::array({kQuest})},
          {"C", 1, 1, nullptr, {}, host::Json::array({kQuest})}},
         {"A.out0 -> B.in0", "B.out0 -> C.in0"});
    // The name is copied in each round and captured by value, since the callbacks run after the
    // loop has ended.
    for (const std::string name : {"A", "B", "C"})
        Quest::SkipFunctions().emplace_back(Quest::ByName().Get(name), [name] { Note(name + " passed"); });
    Quest::ByName().Get("A")->Activate(false);
    EXPECT_TRUE(Quest::SkipTill([](Quest* q) { return q && q->name() == "C"; }, After()));
    // The skip starts at the active quest A and stops at C. The callbacks of A and B run in wire
    // order, C's does not because C is the goal, and the final callback comes last.
    EXPECT_EQ(journal, (std::vector<std::string>{"A passed", "B passed", "after"}));
    EXPECT_FALSE(Content::InSkipMode());  // quests skip without the forced skip mode
}

}  // namespace
}  // namespace flowtest
