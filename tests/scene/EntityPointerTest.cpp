// The pointer road: detectors arbitrated in list order, clicks, the interaction gate, enter actions.
#include "scene/SceneFixture.h"

#include "core/content/ContentNeighbours.h"
#include "host/Log.h"
#include "core/input/OrbelInput.h"
#include "host/input/EventSystem.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "story/flow/IPlayable.h"

namespace scenetest {
namespace {

// A detector whose answer is scripted; it writes what it is asked into a shared journal.
struct ScriptedDetector : host::Component, IGestureDetector {
    std::vector<std::string>* journal = nullptr;
    std::string label;
    // The answer is what a running detector will report, and the state is what it reports now. A
    // script set through the answer has no effect before the detector is started and polled.
    GestureDectectionState answer = GestureDectectionState::Undediced;
    GestureDectectionState state = GestureDectectionState::NotInitalized;
    bool enabled = true;

    std::string description() const override { return label; }
    host::Component& component() override { return *this; }
    Entity* entity() override { return GetObject()->GetComponent<Entity>(); }
    bool GestureEnabled() const override { return enabled; }
    void GestureEnabled(bool v) override { enabled = v; }
    // Starting gives an undecided state even when the scripted answer is a claim, so the claim
    // only comes with the first Detect. The journal is dereferenced without a check and has to be
    // set before a press.
    void StartDetection(host::PointerEventData&) override {
        state = GestureDectectionState::Undediced;
        journal->push_back(label + ".start");
    }
    int lastPointerId = 0;
    GestureDectectionState Detect(host::PointerEventData& pointer) override {
        // Without this read, a poll with a freed record would go unnoticed in the test that
        // destroys the input module during a press.
        lastPointerId = pointer.pointerId;  // reads the record, as real detectors do
        // A stopped or unstarted detector keeps reporting NotInitalized, so it cannot claim a
        // press it is no longer part of.
        if (state != GestureDectectionState::NotInitalized) state = answer;
        return state;
    }
    void StopDetection(host::PointerEventData&) override {
        // Only a running detector writes its stop. A second stop leaves no trace, so the expected
        // journals show when a detector was first stopped.
        if (state != GestureDectectionState::NotInitalized) journal->push_back(label + ".stop");
        state = GestureDectectionState::NotInitalized;
    }
    GestureDectectionState CurrentState() const override { return state; }
    bool ExposeToSnapped() const override { return false; }
};

// A click action that records its run.
struct Action : host::Component, IDefaultAction {
    std::vector<std::string>* journal = nullptr;
    void DefaultAction() override { journal->push_back("action"); }
    bool actionActive() const override { return true; }
    std::string description() const override { return "action"; }
    host::Component& component() override { return *this; }
};

// Two records are kept apart: the journal takes what detectors, actions and the Clicked handler
// do, and the fixture's events take what reaches the content, such as "clicked Ball". Many tests
// check both, since a click can reach the first and not the second.
struct Pointer : SceneFixture {
    host::PointerEventData pointer;
    std::vector<std::string> journal;
    std::shared_ptr<EntityContent> record;
    Entity* ball = nullptr;

    void SetUp() override {
        SceneFixture::SetUp();
        record = Record("Ball");
        ball = EntityObject("Ball");
        ball->GetObject()->AddComponent<host::BoxCollider2D>();
        ball->Clicked.Add(*ball, [this](Entity&) { journal.push_back("Clicked"); });
    }
    // Detectors are added before Show, and the order of the calls is the list order in which they
    // are later started and asked.
    ScriptedDetector* Detector(const std::string& label, GestureDectectionState answer) {
        auto* d = ball->GetObject()->AddComponent<ScriptedDetector>();
        d->journal = &journal;
        d->label = label;
        d->answer = answer;
        return d;
    }
    void Show() {
        ball->GetObject()->SetActive(true);
        Frames();
    }
    // With no frames held, press and release fall in the same frame, so detectors are started but
    // get no frame in between. Tests that need a claim hold the press for two frames.
    void Tap(int framesHeld = 0) {
        ball->OnPointerDown(pointer);
        Frames(framesHeld);
        ball->OnPointerUp(pointer);
    }
};

using G = GestureDectectionState;

TEST_F(Pointer, APressReleasedInTheSameFrameWithUndecidedDetectorsIsAClick) {
    Detector("a", G::Undediced);
    Detector("b", G::Undediced);
    Show();
    Tap();
    // The detectors are stopped after Clicked is raised, so they are still running while its
    // handlers are called.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "b.start", "Clicked", "a.stop", "b.stop"}));
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Ball"}));
}

TEST_F(Pointer, AReleaseWhileTheRoomCameraIsDraggedIsNoClick) {
    struct DraggedCamera : NoWorldSide {
        bool InSceneDrag() override { return true; }
    } camera;
    Show();
    {
        // The dragged camera is installed for this block alone. The same tap after it gives the
        // event, which shows that the drag was what held the first one back.
        InstalledSide<IWorldSide> installed{camera};
        Tap();
    }
    EXPECT_TRUE(events.empty());
    Tap();
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Ball"}));
}

TEST_F(Pointer, TheFirstDetectorToClaimInListOrderKeepsThePressAndTheOthersAreStopped) {
    // In the first row d0 claims, so d1 is stopped at once and d0 on release. In the second, d0 is
    // undecided and d1 claims: d0 and d2 are stopped in list order, then d1 on release. In the
    // third nobody claims. A refusing detector is not stopped early, so both stops follow the
    // click.
    struct Case {
        std::vector<G> answers;
        std::vector<std::string> trace;
    } cases[] = {
        {{G::DecidedTrue, G::DecidedTrue}, {"d0.start", "d1.start", "d1.stop", "d0.stop"}},
        {{G::Undediced, G::DecidedTrue, G::DecidedTrue}, {"d0.start", "d1.start", "d2.start", "d0.stop", "d2.stop", "d1.stop"}},
        {{G::DecidedFalse, G::Undediced}, {"d0.start", "d1.start", "Clicked", "d0.stop", "d1.stop"}},
    };
    for (const Case& c : cases) {
        // A fresh ball for each row leaves the detectors of the row before behind. The Clicked
        // handler sat on the old entity and has to be added again.
        ball->GetObject()->Destroy();
        ball = EntityObject("Ball");
        ball->GetObject()->AddComponent<host::BoxCollider2D>();
        ball->Clicked.Add(*ball, [this](Entity&) { journal.push_back("Clicked"); });
        for (size_t i = 0; i < c.answers.size(); ++i) Detector(std::string("d") + std::to_string(i), c.answers[i]);
        Show();
        journal.clear();
        // Two frames give the detectors time to be polled before the release, which the claims in
        // the first two rows depend on.
        Tap(2);
        EXPECT_EQ(journal, c.trace);
    }
}

TEST_F(Pointer, APressWhoseInputModuleGoesMidPressEndsWithoutTouchingItsRecord) {
    host::Object* input = world.CreateObject("EventSystem");
    input->AddComponent<host::EventSystem>();
    auto* module = input->AddComponent<OrbelInput>();
    Detector("a", G::Undediced);
    Show();
    // The press uses the record that belongs to the input module, not the fixture's own, so that
    // destroying the module takes the record away during the press.
    ball->OnPointerDown(module->GetPointerData(host::PointerEventData::kMouseLeftId));
    Frames(2);
    input->Destroy();
    Frames(3);  // the record is freed: the press must not read it (the sanitizers watch)
    EXPECT_FALSE(ball->IsInClickDetection());
    // The press ends with neither Clicked nor "a.stop". StopDetection takes the record as its
    // argument, so it cannot be called once the record is gone.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start"}));
}

TEST_F(Pointer, ALockTakenDuringThePressStillRaisesClickedButNothingFollows) {
    Show();
    ball->OnPointerDown(pointer);
    // The lock is taken between press and release. The press was let in before it, so Clicked
    // still comes, but the content hears nothing. Unblock needs the id returned here.
    const host::InstanceId blocker = Content::InteractionLock().Block();
        ball->OnPointerUp(pointer);
    EXPECT_EQ(journal, (std::vector<std::string>{"Clicked"}));
    EXPECT_TRUE(events.empty());
    Content::InteractionLock().Unblock(blocker);
}

// The two gates are tried one at a time: the suppression is lifted before the lock is taken. Both
// turn the press away at its start, so even Clicked is missing, unlike with a lock taken during
// the press.
TEST_F(Pointer, APressOnASuppressedRecordOrDuringTheLockStartsNothing) {
    Show();
    record->SuppressEvents(true);
    Tap();
    record->SuppressEvents(false);
    const host::InstanceId blocker = Content::InteractionLock().Block();
        Tap();
    Content::InteractionLock().Unblock(blocker);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(Pointer, TheStatesClickActionRunsInsteadOfTheEventAndAComponentThatIsNoActionIsWarnedAbout) {
    EntityState* idle = State(ball, "idle", true);
    auto* action = ball->GetObject()->AddComponent<Action>();
    action->journal = &journal;
    idle->DefaultClickAction = action;
    Show();
    Tap();
    // Clicked is raised before the action runs. The action takes the place of the content's event,
    // so the events stay empty.
    EXPECT_EQ(journal, (std::vector<std::string>{"Clicked", "action"}));
    EXPECT_TRUE(events.empty());

    host::LogCapture log;
    // A collider is a component and so fits the field, but it does not implement IDefaultAction.
    // The click then warns and falls back to the event it would raise with no action set.
    idle->DefaultClickAction = ball->GetObject()->GetComponent<host::BoxCollider2D>();
    ball->ReactiveState();
    Tap();
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Ball: Entity: the click action is not an action"));
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Ball"}));
}

TEST_F(Pointer, APlayableCompanionPlaysOnEveryClickBeforeTheActionOrTheEvent) {
    struct Sound : host::Component, IPlayable {
        std::vector<std::string>* journal = nullptr;
        bool Play(DoAfter) override {
            journal->push_back("play");
            return true;
        }
        bool isPlaying() const override { return false; }
        std::string name() const override { return "Sound"; }
    };
    ball->GetObject()->AddComponent<Sound>()->journal = &journal;
    Show();
    Tap();
    // Playing does not use up the click: the companion returns true from Play and "clicked Ball"
    // is still raised.
    EXPECT_EQ(journal, (std::vector<std::string>{"Clicked", "play"}));
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Ball"}));

    auto* action = ball->GetObject()->AddComponent<Action>();
    action->journal = &journal;
    // This action is set on the entity itself and not on a state. The journal is cleared next, so
    // that it holds the second tap alone.
    ball->defaultClickAction(action);
    journal.clear();
    Tap();
    EXPECT_EQ(journal, (std::vector<std::string>{"Clicked", "play", "action"}));
}

TEST_F(Pointer, WithAnItemSelectedAClickCombinesAndNeverRunsTheDefaultAction) {
    struct Panel : IInventoryPanel {
        AbstractEntityContent* item = nullptr;
        std::string name() const override { return "Inventory"; }
        bool hasCapacity() const override { return true; }
        AbstractEntityContent* selected() const override { return item; }
        void Add(AbstractEntityContent&) override {}
        void Remove(AbstractEntityContent&) override {}
        bool Contains(const AbstractEntityContent&) const override { return false; }
    } panel;
    auto keyRecord = Record("Key");
    // The panel holds a plain pointer, so keyRecord has to outlive the tap.
    panel.item = keyRecord.get();
    struct Panels : NoInterfaceSide {
        IInventoryPanel* panel = nullptr;
        std::vector<IInventoryPanel*> InventoryPanels() override { return {panel}; }
    } panels;
    panels.panel = &panel;
    // Declared after the panels it installs, so it is destroyed before them.
    InstalledSide<IInterfaceSide> installed{panels};
    Show();
    Tap();
    // The selected item comes first and the clicked entity second, and this event comes instead of
    // "clicked Ball".
    EXPECT_EQ(events, (std::vector<std::string>{"combine Key, Ball"}));
}

TEST_F(Pointer, ThePlayerEnteringAStatesTriggerAreaRaisesPlayerEnteredAndTheEnterEvent) {
    auto mia = Record("Mia");
    // The name matches both the record and the entity made for Mia, which is how her collider can
    // be told to be the player's.
    content->playerName = "Mia";
    EntityState* open = State(ball, "open", true);
    Entity* player = EntityObject("Mia");
    player->GetObject()->AddComponent<host::BoxCollider2D>();
    player->GetObject()->SetActive(true);
    Show();
    ball->PlayerEntered.Add(*ball, [this](const TriggerEventData& d) {
        journal.push_back(std::string("PlayerEntered:") + d.triggeredOn->GetObject()->Name());
    });
    // The trigger callback is called directly with the player's collider, so the test needs no
    // physics step.
    open->OnTriggerEnter2D(*player->GetObject()->GetComponent<host::BoxCollider2D>());
    // The trigger was on the state "open", yet triggeredOn names the entity that owns the state.
    EXPECT_EQ(journal, (std::vector<std::string>{"PlayerEntered:Ball"}));
    EXPECT_EQ(events, (std::vector<std::string>{"enter Mia, Ball"}));
}

}  // namespace
}  // namespace scenetest
