// Flow contexts: history, room loading and the timing of the activation against the room change, the
// saving rule, the fault of an unknown room, and the skip to a context.
#include "story/flow/StoryFixture.h"

#include <algorithm>

#include "story/flow/FlowContext.h"

namespace flowtest {
namespace {

// Builds one FlowContext component for the extra list of a test element. The defaults give a
// context without a room that follows the global loading rule and may save when activated.
host::Json Context(const std::string& location = {}, const std::string& rule = "UseGlobal", bool prevent = false) {
    return host::Json{{"type", "FlowContext"},
                      {"Location", location},
                      {"activationBehaviour", rule},
                      {"PreventAutoSaveOnActivation", prevent}};
}

TEST_F(FlowFixture, ActivationKeepsHistoryAndTellsObservers) {
    Load({{"A", 1, 1, nullptr, {}, host::Json::array({Context()})},
          {"B", 1, 1, nullptr, {}, host::Json::array({Context()})},
          {"C", 1, 1, nullptr, {}, host::Json::array({Context()})}},
         {});
    FlowContext* a = FlowContext::FromName("A");
    FlowContext* b = FlowContext::FromName("B");
    FlowContext* c = FlowContext::FromName("C");
    std::vector<std::string> events;
    FlowContext::ContextChanged().Add(host::NewEventKey(), [&](const ContextChangedEventData& d) {
        events.push_back(FlowContext::NameOf(d.PreviousContext) + ">" + FlowContext::NameOf(d.NewContext));
    });
    b->WhenDeactivated.Add(host::NewEventKey(), [&] { events.push_back("B off"); });
    a->Activate();
    b->Activate();
    c->Activate();
    // The first activation has no previous context, so its name is empty. When B is left, its own
    // deactivation handler runs before the general change event.
    EXPECT_EQ(events, (std::vector<std::string>{">A", "A>B", "B off", "B>C"}));
    // History holds the contexts that were left, oldest first; the active one is not in it, and
    // LastActive is its newest entry.
    EXPECT_EQ(FlowContext::History(), (std::vector<FlowContext*>{a, b}));
    EXPECT_EQ(FlowContext::LastActive(), b);
    EXPECT_EQ(FlowContext::Active(), c);
    // Activating the active context again still raises the change event, as C>C, but adds nothing
    // to the history. Otherwise going back below would land on C instead of B.
    c->Activate();
    EXPECT_EQ(FlowContext::History().size(), 2u);
    EXPECT_EQ(events.back(), "C>C");
    // The double negative expects true: the step back succeeded.
    EXPECT_FALSE(FlowContext::GoBackInHistory(false, {}) == false);
    EXPECT_EQ(FlowContext::Active(), b);
}

TEST_F(FlowFixture, GoingBackWithAnEmptyHistoryChangesNothing) {
    Load({{"A", 1, 1, nullptr, {}, host::Json::array({Context()})}}, {});
    FlowContext::FromName("A")->Activate();
    // A was the first context, so nothing was left before it; the call returns false and A stays
    // active.
    EXPECT_FALSE(FlowContext::GoBackInHistory(true, {}));
    EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "A");
}

TEST_F(FlowFixture, ASecondContextOfTheSameNameReplacesTheFirstWithAWarning) {
    host::LogCapture log;
    // The inner element is a child of the outer one and both are called A, so the clash arises
    // while the scene loads. The capture therefore has to exist before Load.
    Load({{"A", 1, 1, nullptr, {{"A", 1, 1, nullptr, {}, host::Json::array({Context()})}}, host::Json::array({Context()})}},
         {});
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "A FlowContext named 'A' allready existed, its value was overridden."));
}

struct ContextInGame : StoryFixture {
    std::vector<std::string> phases;
    void StartGame(const std::vector<N>& nodes) {
        // The flow is written before the content starts. The phase handler is added only after the
        // start, and the journal is cleared last, so expected journals hold nothing from the
        // start-up.
        WriteFlow(nodes, {});
        MakeContent("Room1");
        ASSERT_TRUE(RunUntilStarted());
        Content::AnyRoomChangeEvent().Add(host::NewEventKey(), [this](const ChangeRoomEventData& d) {
            Note("phase " + std::to_string(static_cast<int>(d.type)));
        });
        journal.clear();
    }
};

TEST_F(ContextInGame, ContextOfTheCurrentRoomFinishesAtOnce) {
    StartGame({{"C1", 1, 1, nullptr, {}, host::Json::array({Context("Room1", "AutoloadRoom")})}});
    FlowContext::FromName("C1")->Activate([] { Note("done"); });
    // No frame is stepped and no phase is noted: Room1 is already current, so the follow-up runs
    // inside Activate without a room change.
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(ContextInGame, ForcedLoadingFinishesAfterPlacingAndBeforeTheFadeIn) {
    StartGame({{"C1", 1, 1, nullptr, {}, host::Json::array({Context("Room1", "AutoloadRoom")})}});
    FlowContext* c1 = FlowContext::FromName("C1");
    c1->WhenActivated.Add(host::NewEventKey(), [] { Note("activated"); });
    // The second argument forces a load even though Room1 is current. The activation then has to
    // wait for the room, so nothing may be noted as activated before frames pass.
    c1->Activate([] { Note("done"); }, true);
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "activated") == journal.end());
    Frames(12);
    // The handler and then the follow-up run between phase 2 and phase 3, after the room has been
    // entered. Phase 4 is not raised in this run.
    EXPECT_EQ(journal, (std::vector<std::string>{"phase 0", "phase 1", "phase 2", "enter Room1", "activated", "done",
                                                 "phase 3", "phase 5"}));
}

TEST_F(ContextInGame, AutoloadRoomLoadsAnotherRoomAndDontLoadKeepsIt) {
    StartGame({{"C2", 1, 1, nullptr, {}, host::Json::array({Context("Room2", "AutoloadRoom")})},
               {"C3", 1, 1, nullptr, {}, host::Json::array({Context("Room2", "UseGlobal")})}});
    // Both contexts name Room2 and differ only in their rule. C3 goes first, since after C2 the
    // room would already be Room2 and staying put would prove nothing.
    FlowContext::FromName("C3")->Activate();  // the global rule does not load rooms
    Frames(8);
    EXPECT_EQ(content->CurrentRoomName(), "Room1");
    FlowContext::FromName("C2")->Activate();
    Frames(12);
    EXPECT_EQ(content->CurrentRoomName(), "Room2");
}

TEST_F(ContextInGame, TheGlobalRuleIsTheFacadesDesignerField) {
    StartGame({{"C3", 1, 1, nullptr, {}, host::Json::array({Context("Room2", "UseGlobal")})}});
    // Set after the flow was loaded and still obeyed, so UseGlobal is resolved when a context is
    // activated and not when it is read.
    content->ContextActivationBehaviour = ContextActivation::AutoloadRoom;
    FlowContext::FromName("C3")->Activate();
    Frames(12);
    EXPECT_EQ(content->CurrentRoomName(), "Room2");
}

TEST_F(ContextInGame, AnUnknownRoomIsReportedAndTheChapterStillStarts) {
    StartGame({{"C1", 1, 1, nullptr, {}, host::Json::array({Context("Attic", "AutoloadRoom")})}});
    host::LogCapture log;
    FlowContext::FromName("C1")->Activate([] { Note("done"); });
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Tried to load unknown room Attic"));
    // The follow-up has run without a frame and no phase was noted, so the unknown room starts no
    // change and does not hold up the chapter.
    EXPECT_EQ(journal, (std::vector<std::string>{"done"}));
}

TEST_F(ContextInGame, SavingRuleOfTheActivation) {
    StartGame({{"Saves", 1, 1, nullptr, {}, host::Json::array({Context()})},
               {"Quiet", 1, 1, nullptr, {}, host::Json::array({Context({}, "UseGlobal", true)})}});
    // Quiet goes first, while no save file exists; after Saves, the file would be there either
    // way.
    FlowContext::FromName("Quiet")->Activate();
    EXPECT_FALSE(host::Storage::FileExists("1.save"));
    FlowContext::FromName("Saves")->Activate();
    EXPECT_TRUE(host::Storage::FileExists("1.save"));
    // Deleted so that the next check can only pass through a new save. With OnContextChange set,
    // even the context that prevents saving writes a file, and that file already names Quiet as
    // active.
    host::Storage::Delete("1.save");
    content->autoSaveBehaviour = AutoSaveFlags::OnContextChange;
    FlowContext::FromName("Quiet")->Activate();
    EXPECT_TRUE(host::Storage::FileExists("1.save"));
    EXPECT_NE(host::Storage::ReadText("1.save")->find("<ActiveContext>Quiet</ActiveContext>"), std::string::npos);
}

// A chapter that plays on into the next within its follow-up (a skip button's step) saves once, after both.
TEST_F(ContextInGame, AnActivationInsideAnotherOnesFollowUpSavesOnceForBoth) {
    StartGame({{"Outer", 1, 1, nullptr, {}, host::Json::array({Context()})},
               {"Inner", 1, 1, nullptr, {}, host::Json::array({Context()})}});
    std::vector<std::string> saved;
    // Notes the active context at the moment of each save, which shows both how many saves there
    // are and which state they hold.
    SavingContent::Saving().Add(host::NewEventKey(), [&](const SavingGameEventData&) {
        saved.push_back(FlowContext::NameOf(FlowContext::Active()));
    });
    FlowContext::FromName("Outer")->Activate([] { FlowContext::FromName("Inner")->Activate(); });
    EXPECT_EQ(saved, std::vector<std::string>{"Inner"});
    EXPECT_NE(host::Storage::ReadText("1.save")->find("<ActiveContext>Inner</ActiveContext>"), std::string::npos);
    // An activation on its own saves again, so only nested activations are merged into one save.
    FlowContext::FromName("Outer")->Activate();
    EXPECT_EQ(saved, (std::vector<std::string>{"Inner", "Outer"}));
}

TEST_F(ContextInGame, SkipToDropsQueuedStepsOpensTheGatesAndPlays) {
    StartGame({{"C1", 1, 1, M("c1"), {}, host::Json::array({Context()})}});
    Flow::Lock().Block();
    Content::InteractionLock().Block();
    // Both steps wait behind blocked gates. If SkipTo opened the gates without emptying their
    // queues first, these notes would appear in the journal beside c1.
    Flow::Lock().WhenUnlocked([] { Note("stale flow step"); });
    Content::InteractionLock().WhenUnlocked([] { Note("stale interaction step"); });
    FlowContext::FromName("C1")->SkipTo();
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"c1"}));
    EXPECT_FALSE(Flow::Lock().IsLocked());
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "C1");
}

}  // namespace
}  // namespace flowtest
