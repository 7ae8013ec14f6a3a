/*
 * Takes the facade from its creation through a running game to unloading and restart, and checks
 * most of it through one shared journal. The noting structs stand in for the facade's neighbours
 * and write an entry when they are asked for something, so the order of entries is the order of
 * the startup steps. They must be installed before MakeContent, which the fixture sees to. After
 * that the tests advance the world in frames of a quarter of a second, so Frames(4) is one second
 * of play.
 */
#include "ContentFixture.h"

#include "core/content/FlowGate.h"
#include "host/DateTime.h"
#include "host/Log.h"

namespace contenttest {

// A facade whose continue branch can be switched on.
class SavedGameContent : public TestContent {
public:
    // Has to be set before the startup reaches its choice between continuing and a new game,
    // because CanLoad reads it at that moment.
    bool saveGamePresent = false;

protected:
    // The file name is ignored; the flag alone decides whether there is something to continue.
    bool CanLoad(std::string_view) override { return saveGamePresent; }
    // The note is written before the suspension and the gates are freed after it, so they stay as
    // they were until the routine is resumed.
    host::Routine LoadRoutine(std::string_view file) override {
        Note("load '" + std::string(file) + "'");
        co_await host::NextFrame{};
        Content::FlowLock().Free();
        Content::InteractionLock().Free();
    }
};

// The text is taken by value because the coroutine outlives the call: a reference to the temporary
// made from the literal would dangle after the first suspension. The two notes bracket the wait,
// so an entry between "load flow" and "flow loaded" would show that the caller did not wait.
static host::Routine Loading(std::string what) {
    Note("load " + what);
    co_await host::NextFrame{};
    Note(what + " loaded");
}

// The neighbours of the start, noting what is asked of them.
struct NotingStory : NoStorySide {
    // Not owned. The fixture points it at its FlowStart listener in SetUp, before a facade exists.
    IEventListener* start = nullptr;
    host::Routine LoadFlow() override { return Loading("flow"); }
    // Registers the start listener as late as this, so the "start" event reaches it only if the
    // root listeners were enabled beforehand.
    void EnableRootListeners() override {
        Note("enable root listeners");
        Content::RegisterEventListener(start);
    }
    // Makes "Chapter2" the one valid jump target; another name, such as "Nowhere", is refused.
    bool IsFlowContext(std::string_view name) override { return name == "Chapter2"; }
    void SkipToContext(std::string_view name) override { Note("skip to " + std::string(name)); }
};
struct NotingLines : NoDialogueSide {
    void LoadLines(std::string_view) override { Note("dialogue lines"); }
};
struct NotingInterface : NoInterfaceSide {
    bool dialoguePlaying = false;
    host::Routine LoadUserInterface() override { return Loading("interface"); }
    bool AnyDialoguePlaying() override { return dialoguePlaying; }
};
struct NotingWorld : roomtest::RoomWorld<TestRoom> {
    host::Routine LoadGlobalEntities() override { return Loading("global entities"); }
};

// The sides are declared before the InstalledSide members that refer to them, so they are
// constructed earlier and destroyed later. The world side has no such member here because
// RoomWorld installs itself.
struct Lifecycle : ContentFixture {
    std::unique_ptr<TestListener> start;
    NotingStory story;
    NotingLines lines;
    NotingInterface interface;
    NotingWorld worldSide;
    InstalledSide<IStorySide> storyInstalled{story};
    InstalledSide<IDialogueSide> linesInstalled{lines};
    InstalledSide<IInterfaceSide> interfaceInstalled{interface};
    // A short name for the flag that the installed interface side answers with, so a test can
    // switch a dialogue on and off in mid-run.
    bool& dialoguePlaying = interface.dialoguePlaying;

    void SetUp() override {
        ContentFixture::SetUp();
        start = std::make_unique<TestListener>("FlowStart", GameEvent("start"), 9999, &journal);
        story.start = start.get();
    }
};

// The interaction gate is already shut when MakeContent returns and is open once the game has
// started, so the player cannot act on a half-built game.
TEST_F(Lifecycle, NewGameStartsInTheFixedOrder) {
    auto* content = MakeContent();
    EXPECT_EQ(content, Content::Instance());
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    ASSERT_TRUE(RunUntilStarted(content));
    // The load and loaded entries stand directly next to each other, which shows that one routine
    // is awaited before the next step begins. The room is entered after the global entities exist,
    // and the start event comes last.
    const std::vector<std::string> expected = {
        "_RegisterFlowInstructions", "_RegisterScripts", "_RegisterFlowConditions",
        "load flow", "flow loaded", "enable root listeners", "dialogue lines", "load interface", "interface loaded",
        "_RegisterEntities", "_InitilizeCategoryLists", "_SetSkipInstructions", "_CustomSetup",
        "load global entities", "global entities loaded", "enter room Garden", "portals Garden from ''",
        "FlowStart <- start something"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(content->scriptsRegistered, 1);
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_EQ(content->CurrentRoomName(), "Garden");
    // Twelve characters are two each for day, month, hour and minute and four for the year.
    EXPECT_EQ(content->gameStartedTime().size(), 12u);
    // The start room is entered without an "enter" event: "start" is the only one dispatched.
    ASSERT_EQ(content->History.size(), 1u);
    EXPECT_EQ(content->History[0].evt.Action, "start");
}

// IsFlowContext accepts the name, so the start ends with the skip as its last entry and the
// FlowStart listener is not called after it.
TEST_F(Lifecycle, AKnownJumpTargetSkipsToItsContext) {
    Content::GameSettings::JumpToQuest = "Chapter2";
    host::LogCapture capture;
    auto* content = MakeContent();
    ASSERT_TRUE(RunUntilStarted(content));
    EXPECT_TRUE(capture.Contains(host::LogLevel::Info, "Jumping to quest Chapter2"));
    EXPECT_EQ(journal.back(), "skip to Chapter2");
    EXPECT_EQ(content->CurrentRoomName(), "");  // the skip loads its room
}

// Both other ways to start are asked for and both fall through: "Nowhere" is no flow context, and
// saveGamePresent is still false, so CanLoad refuses the automatic load.
TEST_F(Lifecycle, AnUnknownJumpTargetOrAMissingSaveGameStartsANewGame) {
    Content::GameSettings::JumpToQuest = "Nowhere";
    auto* content = MakeContent<SavedGameContent>();
    content->AutoLoadAtStart = true;
    ASSERT_TRUE(RunUntilStarted(content));
    EXPECT_EQ(journal.back(), "FlowStart <- start something");
}

TEST_F(Lifecycle, ASaveGameIsContinued) {
    auto* content = MakeContent<SavedGameContent>();
    content->AutoLoadAtStart = true;
    content->AutoSaveFile = "slot";
    content->saveGamePresent = true;
    // A fixed number of frames is run because GameStarted is still false afterwards on this path,
    // as checked below.
    Frames(6);
    EXPECT_EQ(journal.back(), "load 'slot'");
    EXPECT_FALSE(content->GameStarted);
    Content::GameSettings::StartNewGame = true;  // asked for a new game, the save is not loaded
}

// The first facade keeps the instance, and the second one must not register its scripts on it
// again.
TEST_F(Lifecycle, ASecondFacadeDestroysItself) {
    auto* first = MakeContent();
    auto* second = MakeContent();
    EXPECT_EQ(Content::Instance(), first);
    EXPECT_TRUE(second->IsDestroyed());
    ASSERT_TRUE(RunUntilStarted(first));
    EXPECT_EQ(first->scriptsRegistered, 1);
}

// Follows the quiet time through its threshold and through what holds or resets it: 120 frames of
// 0.25 s make exactly 30 s.
TEST_F(Lifecycle, IdleEventAfterThirtyQuietSeconds) {
    auto* content = MakeContent();
    ASSERT_TRUE(RunUntilStarted(content));
    auto idle = std::make_unique<TestListener>("idle", GameEvent("idle"), 0, &journal);
    Content::RegisterEventListener(idle.get());
    int raised = 0;
    Content::IdleEventTriggered().Add(host::NewEventKey(), [&] { ++raised; });
    Frames(119);  // 29.75 s
    EXPECT_EQ(raised, 0);
    Frames(1);
    EXPECT_EQ(raised, 1);
    // The class-wide event and the "idle" game event are both raised, and the count begins again
    // at zero.
    EXPECT_EQ(idle->timesCalled, 1);
    EXPECT_FLOAT_EQ(content->currentIdleTime(), 0);
    dialoguePlaying = true;
    // These are 50 s, well past the threshold, but a playing dialogue keeps the quiet time at
    // zero.
    Frames(200);
    EXPECT_FLOAT_EQ(content->currentIdleTime(), 0);
    dialoguePlaying = false;
    Content::FlowLock().Block();
    Frames(200);
    EXPECT_EQ(raised, 1);
    Content::FlowLock().Free();
    // One second after the gate opens the timer reads exactly 1, so none of the 50 blocked seconds
    // were counted.
    Frames(4);
    EXPECT_FLOAT_EQ(content->currentIdleTime(), 1);
    content->TriggerEvent(GameEvent("clicked", {"Door"}));
    EXPECT_FLOAT_EQ(content->currentIdleTime(), 0);
}

// Pausing twice and resuming twice notify once each, and both gates end up open again.
TEST_F(Lifecycle, APausedGameStandsStill) {
    auto* content = MakeContent();
    ASSERT_TRUE(RunUntilStarted(content));
    int paused = 0, resumed = 0;
    Content::PauseGame().Add(host::NewEventKey(), [&] { ++paused; });
    Content::ResumeGame().Add(host::NewEventKey(), [&] { ++resumed; });
    const float played = content->timePlayed();
    Content::gamePaused(true);
    Content::gamePaused(true);
    EXPECT_EQ(paused, 1);
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    // Two seconds pass in the world while played time and idle time stand still.
    Frames(8);
    EXPECT_FLOAT_EQ(content->timePlayed(), played);
    EXPECT_FLOAT_EQ(content->currentIdleTime(), 0);
    Content::gamePaused(false);
    Content::gamePaused(false);
    EXPECT_EQ(resumed, 1);
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    Frames(4);
    EXPECT_FLOAT_EQ(content->timePlayed(), played + 1);
}

TEST_F(Lifecycle, TheStartTimeIsStampedAtTheFirstRead) {
    host::DateTime::SetClock([] { return host::LocalDateTime{2026, 3, 5, 13, 7, 0}; });
    auto* content = MakeContent();
    EXPECT_EQ(content->gameStartedTime(), "050320261307");
    // The clock is moved on to show that the second read returns the stored stamp and does not
    // format the time anew.
    host::DateTime::SetClock([] { return host::LocalDateTime{2027, 1, 1, 0, 0, 0}; });
    EXPECT_EQ(content->gameStartedTime(), "050320261307");
    // The clock is shared by the whole process, so the fixed one is taken out again before another
    // test runs. EXPECT does not leave the test, so this is reached after a mismatch too.
    host::DateTime::SetClock({});
}

// Objects of the first game leave handlers on class-wide events and callbacks queued on the gates; a
// second game in the same process must never reach them (AddressSanitizer reports any such call).
TEST_F(Lifecycle, ARestartNeverCallsIntoThePreviousGame) {
    struct GameObjectState {
        int calls = 0;
    };
    auto* first = MakeContent();
    ASSERT_TRUE(RunUntilStarted(first));
    auto state = std::make_unique<GameObjectState>();
    // The handlers hold a bare pointer on purpose: a handler that survives the unload would touch
    // freed memory once state is reset.
    GameObjectState* raw = state.get();
    auto key = host::NewEventKey();
    Content::AfterRoomChange().Add(key, [raw](const ChangeRoomEventData&) { ++raw->calls; });
    Content::PauseGame().Add(key, [raw] { ++raw->calls; });
    Content::StartedSkipMode().Add(key, [raw] { ++raw->calls; });
    Content::IdleEventTriggered().Add(key, [raw] { ++raw->calls; });
    Content::LanguageChanged().Add(key, [raw] { ++raw->calls; });
    Content::TriggeredGameEvent().Add(key, [raw](const GameEvent&) { ++raw->calls; });
    // Both gates are shut before the callbacks are queued, so these are still waiting when the
    // game is unloaded.
    Content::FlowLock().Block();
    Content::FlowLock().WhenUnlocked([raw] { ++raw->calls; });
    Content::InteractionLock().Block();
    Content::InteractionLock().WhenUnlocked([raw] { ++raw->calls; });
    auto oldListener = std::make_unique<TestListener>("old", GameEvent("something", {"something"}), 5000, &journal);
    Content::RegisterEventListener(oldListener.get());

    // A stopped time scale must not carry over into the next game; the unload has to bring it back
    // to 1.
    world->Time().timeScale = 0;
    Content::Unload();
    Frames(1);  // the facade goes at the end of the frame
    EXPECT_FLOAT_EQ(world->Time().timeScale, 1);
    EXPECT_EQ(Content::Instance(), nullptr);
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_EQ(Content::EventListenerCount(), 0u);
    state.reset();  // the first game's objects are gone
    oldListener.reset();
    // Called while no facade exists and the first game's objects are freed, so a leftover handler
    // would show here already.
    Content::EndForcSkip();

    journal.clear();
    auto* second = MakeContent();
    ASSERT_TRUE(RunUntilStarted(second));
    // The following calls set off what the first game had subscribed to: pausing, the opening of
    // the gates, skip mode, a language change and the idle event.
    Content::gamePaused(true);
    Content::gamePaused(false);
    Content::Skip();
    Content::StartForceSkip();
    Content::EndForcSkip();
    Content::currentLanguage("EN");
    second->TriggerIdle();
    // The same FlowStart listener serves both games, so a registration left over from the first
    // would be able to add a second entry.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "FlowStart <- start something"), 1);
}

}  // namespace contenttest
