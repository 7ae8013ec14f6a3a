// The start listener, event listeners on elements (priority, limits, activity by context and by room),
// decisions, and the name checks of the flow scene.
#include "story/flow/StoryFixture.h"

#include <filesystem>
#include <fstream>

#include "host/Random.h"
#include "story/flow/ActiveInRoom.h"
#include "story/flow/EventListener.h"
#include "story/flow/FlowDecisions.h"

namespace flowtest {
namespace {

host::Json Listener(const std::string& verb, std::vector<std::string> objects, const std::string& behaviour = "WhenChildOfContextActive",
                    int modifier = 0) {
    return host::Json{{"type", "EventListener"},
                      {"_Event", {{"Action", verb}, {"Objects", objects}}},
                      {"behaviour", behaviour},
                      {"priorityModifier", modifier}};
}
const host::Json kStart = host::Json{{"type", "FlowStart"}};
const host::Json kContext = host::Json{{"type", "FlowContext"}};

EventListener* L(FlowFixture& f, const std::string& path) {
    return f.E(path)->GetObject()->GetComponent<EventListener>();
}

TEST_F(StoryFixture, TheStartListenerConsumesStartBeforeAnyOther) {
    WriteFlow({{"Start", 1, 1, M("first"), {}, host::Json::array({kStart})},
               {"Other", 1, 1, M("other"), {}, host::Json::array({Listener("start", {"something"}, "AlwaysActive", 50)})}},
              {});
    MakeContent();
    ASSERT_TRUE(RunUntilStarted());
    Frames(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"enter Room1", "first"}));
    FlowStart* start = FlowStart::Instance();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->priority(), 9999);
    EXPECT_FALSE(start->Listen(GameEvent("clicked", {"Ball"}), {}));
    host::LogCapture log;
    start->Event(GameEvent("clicked", {"Ball"}));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Tried to set start GameEvent to clicked Ball"));
    EXPECT_EQ(start->Event().Action, "start");
}

TEST_F(StoryFixture, ListenersPlayTheirElementAndEventsWaitWhileAnAwaitedTaskRuns) {
    WriteFlow({{"Start", 1, 1, nullptr, {}, host::Json::array({kStart})},
               {"Click", 1, 1, M("bounce", 2), {}, host::Json::array({Listener("clicked", {"Ball"}, "AlwaysActive")})}},
              {});
    MakeContent();
    ASSERT_TRUE(RunUntilStarted());
    Frames(1);
    journal.clear();
    EXPECT_TRUE(content->TriggerEvent(GameEvent("clicked", {"Ball"}), [] { Note("follow-up 1"); }));
    EXPECT_FALSE(content->TriggerEvent(GameEvent("clicked", {"Ball"}), [] { Note("follow-up 2"); }));
    Frames(3);
    // The one follow-up slot went to the second event, which ran it at once as nobody could take it.
    EXPECT_EQ(journal, (std::vector<std::string>{"bounce", "follow-up 2", "bounce.ok"}));
    EXPECT_FALSE(Flow::Lock().IsLocked());
}

TEST_F(FlowFixture, PriorityFollowsDepthModifierAndAbstraction) {
    Load({{"Chapter", 1, 1, nullptr,
           {{"Click", 1, 1, nullptr, {}, host::Json::array({Listener("clicked", {"Ball"})})},
            {"Idle", 1, 1, nullptr, {}, host::Json::array({Listener("idle", {"something"})})},
            {"Any", 1, 1, nullptr, {}, host::Json::array({Listener("something", {"something"}, "AlwaysActive", 7)})}},
           host::Json::array({kContext})}},
         {});
    EXPECT_EQ(L(*this, "Chapter/Click")->priority(), 100);
    EXPECT_EQ(L(*this, "Chapter/Idle")->priority(), 98);
    EXPECT_EQ(L(*this, "Chapter/Any")->priority(), 102);
    EXPECT_TRUE(L(*this, "Chapter/Click")->listenerRelevant());
    EXPECT_FALSE(L(*this, "Chapter/Idle")->listenerRelevant());
}

TEST_F(FlowFixture, ListenersFollowTheActiveContextByTheirRule) {
    Load({{"Outer", 1, 1, nullptr,
           {{"Child", 1, 1, nullptr, {}, host::Json::array({Listener("clicked", {"Ball"}, "WhenChildOfContextActive")})},
            {"Exact", 1, 1, nullptr, {}, host::Json::array({Listener("clicked", {"Ball"}, "WhenContextActive")})},
            {"Always", 1, 1, nullptr, {}, host::Json::array({Listener("clicked", {"Ball"}, "AlwaysActive")})},
            {"Inner", 1, 1, nullptr, {}, host::Json::array({kContext})}},
           host::Json::array({kContext})},
          {"Elsewhere", 1, 1, nullptr, {}, host::Json::array({kContext})}},
         {});
    auto* child = L(*this, "Outer/Child");
    auto* exact = L(*this, "Outer/Exact");
    auto* always = L(*this, "Outer/Always");
    always->Disable();
    FlowContext::FromName("Outer")->Activate();
    EXPECT_TRUE(child->isActive());
    EXPECT_TRUE(exact->isActive());
    FlowContext::FromName("Inner")->Activate();
    EXPECT_TRUE(child->isActive());
    EXPECT_FALSE(exact->isActive());
    FlowContext::FromName("Elsewhere")->Activate();
    EXPECT_FALSE(child->isActive());
    EXPECT_FALSE(always->isActive());
}

TEST_F(FlowFixture, LimitedListenerLetsFurtherEventsPass) {
    host::Json limited = Listener("clicked", {"Ball"}, "AlwaysActive");
    limited["isLimited"] = true;
    limited["times"] = 1;
    Load({{"Once", 1, 1, nullptr, {}, host::Json::array({limited})}}, {});
    auto* l = L(*this, "Once");
    EXPECT_TRUE(l->Listen(GameEvent("clicked", {"Ball"}), {}));
    EXPECT_FALSE(l->Matches(GameEvent("clicked", {"Ball"})));
}

TEST_F(FlowFixture, ActiveInRoomSwitchesListenersByTheRoomEntered) {
    host::Json room{{"type", "ActiveInRoom"}, {"ActivatingRooms", {"Kitchen"}}};
    Load({{"Bound", 1, 1, nullptr, {{"Below", 1, 1, nullptr, {}, host::Json::array({Listener("clicked", {"Ball"})})}},
           host::Json::array({room, Listener("clicked", {"Pot"})})}},
         {});
    RoomContent kitchen("Kitchen");
    RoomContent pantry("KitchenPantry", "Kitchen");
    RoomContent garden("Garden");
    auto* own = L(*this, "Bound");
    auto* below = L(*this, "Bound/Below");
    auto enter = [](const RoomContent& r) {
        ChangeRoomEventData d;
        d.RoomEntered = &r;
        Content::AnyRoomChangeEvent().Raise(d);
    };
    enter(kitchen);
    EXPECT_TRUE(own->isActive() && below->isActive());
    enter(pantry);
    EXPECT_TRUE(own->isActive() && below->isActive());
    enter(garden);
    EXPECT_FALSE(own->isActive() || below->isActive());
}

TEST(DecideRandom, NeverRepeatsWithThreeOutputsButMayWithTwo) {
    host::Random::Default().Seed(7);
    OrbelSystem::DecideRandom three;
    int last = -1;
    for (int i = 0; i < 200; ++i) {
        const int c = three.Select(3);
        EXPECT_NE(c, last);
        EXPECT_GE(c, 0);
        EXPECT_LT(c, 3);
        last = c;
    }
    OrbelSystem::DecideRandom two;
    bool repeated = false;
    last = -1;
    for (int i = 0; i < 200; ++i) {
        const int c = two.Select(2);
        repeated = repeated || c == last;
        last = c;
    }
    EXPECT_TRUE(repeated);
    OrbelSystem::DecideRandom none;
    EXPECT_EQ(none.Select(0), 0);
    EXPECT_EQ(none.Select(1), 0);
}

TEST_F(StoryFixture, LoadingChecksTheNamesTheGraphRefersTo) {
    host::Json stepTask{{"type", "Sequence"},
                        {"tasks",
                         {host::Json{{"type", "ScriptedInstruction"}, {"ScriptId", "000000FF"}},
                          host::Json{{"type", "SetSavedInteger"}, {"variable", "NoSuchCounter"}},
                          host::Json{{"type", "RunExecute"}, {"ExecuteToRun", "Celebrate"}},
                          host::Json{{"type", "PlaySound"}, {"audioClip", "Chime"}},
                          host::Json{{"type", "PlaySound"}, {"audioClip", "Gong"}},
                          host::Json{{"type", "EnterRoom"}, {"RoomToLoad", "Room2"}}}}};
    std::filesystem::create_directories(dir.Path() / "Resources" / "AudioEffects");
    std::ofstream(dir.Path() / "Resources" / "AudioEffects" / "Chime.wav") << "RIFF";
    WriteFlow({{"Start", 1, 1, nullptr, {}, host::Json::array({kStart})},
               {"Chapter", 1, 1, nullptr,
                {{"Step", 1, 1, stepTask, {}, host::Json::array({Listener("clicked", {"Ball", "Ghost"})})},
                 {"Decide", 1, 2, nullptr, {}, host::Json::array({host::Json{{"type", "GeneratedBinaryFlowDecision"}, {"ConditionID", "00000099"}}})}},
                host::Json::array({host::Json{{"type", "FlowContext"}, {"Location", "Attic"}}})}},
              {});
    host::LogCapture log;
    MakeContent();
    ASSERT_TRUE(RunUntilStarted());
    const std::string at = "Scenes/Flow: Flow/Chapter";
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, at + ": FlowContext.Location: unknown room 'Attic'"));
    EXPECT_TRUE(log.Contains(at + "/Step: ScriptedInstruction.ScriptId: unknown instruction script '000000FF'"));
    EXPECT_TRUE(log.Contains(at + "/Step: SetSavedInteger.variable: unknown saved variable 'NoSuchCounter'"));
    EXPECT_TRUE(log.Contains(at + "/Step: RunExecute.ExecuteToRun: unknown script, task or sound 'Celebrate'"));
    EXPECT_TRUE(log.Contains(at + "/Step: EventListener: unknown entity or category 'Ghost'"));
    EXPECT_TRUE(log.Contains(at + "/Decide: GeneratedBinaryFlowDecision: unknown condition script '00000099'"));
    EXPECT_TRUE(log.Contains(at + "/Step: PlaySound.audioClip: unknown sound 'Gong'"));
    EXPECT_FALSE(log.Contains("'Chime'"));  // a sound is a .wav or .ogg file
    EXPECT_FALSE(log.Contains("'Room2'"));
    EXPECT_FALSE(log.Contains("'Ball'"));
}

}  // namespace
}  // namespace flowtest
