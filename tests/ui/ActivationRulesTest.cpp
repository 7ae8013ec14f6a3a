/*
 * Checks which interface elements are visible under a set of activation rules. Each test builds a
 * registry through the fixture, usually starts a game so that a room is current, and then reads
 * the visibility of elements by name. The table tests one rule at a time with an explicit pass
 * over the rules. The tests after it cover what sets off a pass without being asked (locks, a
 * hiding element, a watched variable), how change events are raised, how the registry is torn
 * down, and the toggle button.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/ui/Button.h"
#include "ui/InterfaceFixture.h"

namespace contenttest {

using Rooms = ActivationSetting::RoomSettings;

// One row of the table. The name serves as the failure message and, with its punctuation removed,
// as the name of the test; the two locks and the counter are set up before the rule is applied.
struct RuleCase {
    const char* name;
    ActivationSetting rule;
    bool interactionLocked = false;
    bool flowLocked = false;
    int counter = 0;
    bool shown;
};

// WithParamInterface adds only the parameter, because InterfaceFixture already brings in the test
// base class; TestWithParam would bring it in a second time.
struct ActivationRules : InterfaceFixture, ::testing::WithParamInterface<RuleCase> {};

TEST_P(ActivationRules, DecideWhetherTheTargetShowsInTheCurrentRoom) {
    const RuleCase& c = GetParam();
    // The parameter is const and its rows leave Target empty, so a copy is made and pointed at
    // Pause.
    ActivationSetting rule = c.rule;
    rule.Target = "Pause";
    MakeRegistry({rule});
    ASSERT_TRUE(StartGame());
    game->Book_Counter.Integer(c.counter);
    if (c.interactionLocked) Content::InteractionLock().Block(*game);
    if (c.flowLocked) Content::FlowLock().Block(*game);
    // An explicit pass, so the result does not depend on whether the counter or a lock would have
    // triggered one.
    ui->ApplyActivationSettings();
    EXPECT_EQ(Shown("Pause"), c.shown) << c.name;
}

// The current room is Garden. An empty list allows every room as a black list and none as a white
// list, and the white list of Kitchen and Garden shows the target because one match is enough. A
// lock hides only when the rule has the flag for that very lock. As a condition, a counter of 3
// counts as true and 0 as false, while an unknown variable matches neither, not even when false is
// expected.
INSTANTIATE_TEST_SUITE_P(
    Table, ActivationRules,
    ::testing::Values(
        RuleCase{"an empty black list allows every room", {}, false, false, 0, true},
        RuleCase{"a black list naming the room hides", {.RoomList = {"Garden"}}, false, false, 0, false},
        RuleCase{"an empty white list allows none", {.roomListType = Rooms::Whitelist}, false, false, 0, false},
        RuleCase{"a white list naming the room shows", {.roomListType = Rooms::Whitelist, .RoomList = {"Kitchen", "Garden"}},
                 false, false, 0, true},
        RuleCase{"hidden while input is locked", {.HideOnInteractionLock = true}, true, false, 0, false},
        RuleCase{"input lock without its flag", {}, true, true, 0, true},
        RuleCase{"hidden while the flow is locked", {.HideOnFlowLock = true}, false, true, 0, false},
        RuleCase{"flow flag with the flow free", {.HideOnFlowLock = true}, true, false, 0, true},
        RuleCase{"a condition that holds", {.Conditions = {{"Book_Counter", true}}}, false, false, 3, true},
        RuleCase{"a condition that fails", {.Conditions = {{"Book_Counter", true}}}, false, false, 0, false},
        RuleCase{"expecting false", {.Conditions = {{"Book_Counter", false}}}, false, false, 0, true},
        RuleCase{"a condition on no saved variable never matches", {.Conditions = {{"NoSuchFlag", false}}}, false, false, 0,
                 false}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names and needs them to
        // be unique. Other characters are dropped and the next letter is raised: "hidden while
        // input is locked" becomes HiddenWhileInputIsLocked.
        std::string name;
        bool upper = true;
        for (const char* c = info.param.name; *c; ++c) {
            // The cast matters because isalnum and toupper are undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(*c))) {
                upper = true;
                continue;
            }
            name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
            upper = false;
        }
        return name;
    });

TEST_F(InterfaceFixture, BeforeAnyRoomIsCurrentEveryRuleHidesItsTarget) {
    // Neither rule has a list or condition that would hide its target, so only the missing room
    // can hide Pause. The name Nobody matches no element and must be tolerated.
    MakeRegistry({{.Target = "Pause"}, {.Target = "Nobody"}});
    ui->ApplyActivationSettings();
    EXPECT_FALSE(Shown("Pause"));
    EXPECT_TRUE(Shown("Skip"));  // no rule governs it
    ASSERT_TRUE(StartGame());
    // Starting the game made a room current and applied the rules by itself; no explicit pass
    // comes in between.
    EXPECT_TRUE(Shown("Pause"));
}

TEST_F(InterfaceFixture, AFlowLockHidesItsTargetUntilTheLockOpensWithoutAnyOtherTrigger) {
    MakeRegistry({{.Target = "Pause", .HideOnFlowLock = true}});
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(Shown("Pause"));
    // Blocking alone must hide the target at once, and unblocking must bring it back, with no pass
    // called by the test.
    Content::FlowLock().Block(*game);
    EXPECT_FALSE(Shown("Pause"));
    Content::FlowLock().Unblock(*game);
    EXPECT_TRUE(Shown("Pause"));
}

TEST_F(InterfaceFixture, ShowingAnElementHidesTheOnesItHidesAndHidingItBringsThemBack) {
    MakeRegistry({{.Target = "Map", .HiddenBy = {"Pause"}}, {.Target = "Skip", .HiddenBy = {"Ghost"}}});
    // Pause has to be hidden before the start, or it would keep Map hidden and the first check
    // would fail.
    El("Pause").Hide(false);
    ASSERT_TRUE(StartGame());
    EXPECT_TRUE(Shown("Map"));
    El("Pause").Show(false);
    EXPECT_FALSE(Shown("Map"));
    EXPECT_TRUE(Shown("Skip")) << "an element that does not exist hides nothing";
    El("Pause").Hide(false);
    EXPECT_TRUE(Shown("Map"));
}

TEST_F(InterfaceFixture, AnElementItsHiderKeepsHiddenIsNotShownAndHiddenAgainByEveryPass) {
    MakeRegistry({{.Target = "Map", .HiddenBy = {"Pause"}}});
    ASSERT_TRUE(StartGame());
    ASSERT_FALSE(Shown("Map"));
    int changes = 0;
    // Added after the start, so hiding Map for the first time is not counted.
    El("Map").VisibilityChange.Add(host::NewEventKey(), [&](IInterfaceElement&, bool) { ++changes; });
    // Three explicit passes and the two lock changes below each apply the rules. If a pass first
    // showed Map and then let Pause hide it again, every one of them would raise two changes.
    for (int i = 0; i < 3; ++i) ui->ApplyActivationSettings();
    Content::FlowLock().Block(*game);
    Content::FlowLock().Unblock(*game);
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Shown("Map"));
}

TEST_F(InterfaceFixture, ThePlainElementRaisesItsChangeOnlyWhenItsOwnFlagChangesAndRestoresSilently) {
    MakeRegistry({});
    std::string trace;
    El("Pause").VisibilityChange.Add(host::NewEventKey(), [&](IInterfaceElement& e, bool v) {
        trace += e.name() + (v ? "+" : "-") + " ";
    });
    // Pause is already visible, so this raises nothing. The first Hide raises "Pause- ", the
    // second finds it hidden already, and restoring the state shows it without an event, which
    // leaves a single entry in the trace.
    El("Pause").Show(false);
    El("Pause").Hide(false);
    El("Pause").Hide(true);
    El("Pause").state(_InterfaceState{true});
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_EQ(trace, "Pause- ");
}

TEST_F(InterfaceFixture, AWatchedSavedVariableReappliesTheRulesAndAnUnknownNameIsOneWarning) {
    host::LogCapture log;
    ASSERT_TRUE(StartGame());
    // The arguments are the rules, the elements to create and the variables to watch. The unknown
    // name comes first, so the test also shows that it does not keep Book_Counter from being
    // watched.
    MakeRegistry({{.Target = "Pause", .Conditions = {{"Book_Counter", true}}}}, {"Pause"}, {"NoSuchValue", "Book_Counter"});
    EXPECT_FALSE(Shown("Pause"));
    // The assignment alone reapplies the rules: 5 makes the condition true, and Pause appears
    // without a pass called here.
    game->Book_Counter.Integer(5);
    EXPECT_TRUE(Shown("Pause"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "The interface registry watches 'NoSuchValue', which is no saved variable"));
    EXPECT_FALSE(log.Contains(host::LogLevel::Warning, "'Book_Counter'"));
}

TEST_F(InterfaceFixture, ADestroyedRegistryTakesItsTablesWithItSoAReloadFindsTheNewScene) {
    MakeRegistry({});
    ASSERT_NE(UserInterface::GetElement("Pause"), nullptr);
    ui->GetObject()->Destroy();
    Frames(1);
    EXPECT_EQ(UserInterface::Instance(), nullptr);
    EXPECT_EQ(UserInterface::GetElement("Pause"), nullptr);
    // The new registry has only Inventory. If the old tables had outlived it, Pause would still be
    // found.
    MakeRegistry({}, {"Inventory"});
    EXPECT_NE(UserInterface::GetElement("Inventory"), nullptr);
    EXPECT_EQ(UserInterface::GetElement("Pause"), nullptr);
}

TEST_F(InterfaceFixture, TheToggleButtonHidesAVisibleTargetAndShowsAHiddenOne) {
    MakeRegistry({});
    auto* buttonObject = world->CreateObject("MapButton", ui->GetObject());
    // The object stays inactive while it is put together, so button and target are both in place
    // when it is switched on.
    buttonObject->SetActive(false);
    auto* button = buttonObject->AddComponent<host::Button>();
    auto* toggle = buttonObject->AddComponent<ToggleInterfaceElement>();
    toggle->Target = El("Map").gameObject();
    buttonObject->SetActive(true);
    Frames(1);
    // The toggle goes by the target's current visibility: Map starts visible, so the first press
    // hides it and the second shows it.
    button->Press();
    EXPECT_FALSE(Shown("Map"));
    button->Press();
    EXPECT_TRUE(Shown("Map"));
}

TEST_F(InterfaceFixture, AToggleWithoutTargetOrButtonSaysWhatIsMissing) {
    host::LogCapture log;
    MakeRegistry({});
    auto* a = world->CreateObject("A");
    a->AddComponent<ToggleInterfaceElement>();
    auto* b = world->CreateObject("B");
    b->AddComponent<ToggleInterfaceElement>()->Target = world->CreateObject("Plain");
    auto* c = world->CreateObject("C");
    c->AddComponent<ToggleInterfaceElement>()->Target = El("Map").gameObject();
    Frames(1);
    // One error for each object. A and B have no Button either but report only their target, so
    // the target is checked first and a failure there ends the setup; C has a valid target and
    // gets as far as the missing button.
    EXPECT_EQ(log.Count(host::LogLevel::Error), 3u);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "No target was assigned to the ToggleInterfaceElement component on A"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error,
                             "The target of the ToggleInterfaceElement component on B has no IInterfaceElement interface attaced to it."));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "The ToggleInterfaceElement component on C cannot find a Button component."));
}

}  // namespace contenttest
