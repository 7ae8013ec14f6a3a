// What a tap does by default: containers with their covers, pick-ups (single and stacked, across a save
// and load) and talking to characters.
#include <gtest/gtest.h>

#include "core/CoreStatics.h"
#include "core/EntityContent.h"
#include "core/content/ContentNeighbours.h"
#include "core/content/GameEvent.h"
#include "core/save/SavingContent.h"
#include "host/Object.h"
#include "host/Storage.h"
#include "host/World.h"
#include "host/input/PointerEventData.h"
#include "host/physics/BoxCollider2D.h"
#include "host/render/ShapeRenderer.h"
#include "scene/Container.h"
#include "scene/Entity.h"
#include "scene/EntityState.h"
#include "scene/NPC.h"
#include "scene/PickUp.h"
#include "scene/SceneFixture.h"
#include "scene/SceneTypes.h"
#include "support/TempDir.h"

namespace scenetest {
namespace {

using namespace OrbelSystem;

// One inventory panel that keeps names; "u" in a step list uses its oldest item up.
struct Panel : IInventoryPanel {
    // Kept in the order of adding, so the front is the oldest item.
    std::vector<std::string> items;
    std::string name() const override { return "Inventory"; }
    bool hasCapacity() const override { return true; }
    AbstractEntityContent* selected() const override { return nullptr; }
    void Add(AbstractEntityContent& r) override { items.push_back(r.name()); }
    void Remove(AbstractEntityContent& r) override { std::erase(items, r.name()); }
    // Items are compared by name, not by address, so a fresh record made after a load still counts
    // as the item already held.
    bool Contains(const AbstractEntityContent& r) const override {
        return std::find(items.begin(), items.end(), r.name()) != items.end();
    }
};
struct Panels : NoInterfaceSide {
    // Not owned; it has to be set before the side is installed, since the list handed out contains
    // whatever it points to.
    Panel* panel = nullptr;
    std::vector<IInventoryPanel*> InventoryPanels() override { return {panel}; }
};

// The player's walker: a grab waits until the test lets its peak and its end come.
struct Walker : StandInWalker {
    std::vector<std::string>* journal = nullptr;
    DoAfter peak, end;
    bool walking = false;
    bool IsWalking() const override { return walking; }
    // Only stores the two callbacks and returns. Nothing that depends on them happens until a test
    // calls them, and a second grab would replace the first one's.
    void Grab(IEntitySceneSide&, bool, DoAfter onPeak, DoAfter onEnd) override {
        journal->push_back("grab");
        peak = std::move(onPeak);
        end = std::move(onEnd);
    }
};

struct Actions : ::testing::Test {
    // Declared before the world, so it is destroyed after it and the save folder outlasts the
    // scene objects.
    testsupport::TempDir saves;
    host::World world;
    SavingContent* content = nullptr;
    Panel panel;
    Panels panels;
    // Optional so that TearDown can take the side out and a later SetUp can install it again; the
    // table test runs both several times in one test.
    std::optional<InstalledSide<IInterfaceSide>> installed;
    std::vector<std::string> journal;  // game events and what the walker was asked
    std::vector<std::shared_ptr<EntityContent>> records;
    Walker* mia = nullptr;
    host::EventKey key = host::NewEventKey();

    void SetUp() override {
        CoreStatics::ResetAll();
        host::Storage::SetRoot(saves.Path());
        RegisterSceneTypes();
        panels.panel = &panel;
        installed.emplace(panels);
        content = world.CreateObject("MasterScene")->AddComponent<SavingContent>();
        content->playerName = "Mia";
        content->loadingBehaviour = LoadingBehaviour::None;
        Content::InteractionLock().Free();
        Content::TriggeredGameEvent().Add(key, [this](const GameEvent& e) { journal.push_back(e.ToString()); });
        world.Step(0.25f);
        // The player's entity bears the name given as playerName above. Its walker gets the
        // journal before activation because Grab writes through that pointer unchecked.
        Entity* player = Thing("Mia");
        mia = player->GetObject()->AddComponent<Walker>();
        mia->journal = &journal;
        player->GetObject()->SetActive(true);
        world.Step(0.25f);
        // Whatever the start-up raised is dropped, so the expected strings begin with the first
        // tap.
        journal.clear();
    }
    void TearDown() override {
        Content::TriggeredGameEvent().Remove(key);
        installed.reset();
        CoreStatics::ResetAll();
    }
    // Pass false when a record of that name is already registered and should be kept. The object
    // is returned inactive so that the caller can add and set up components before Show activates
    // it.
    Entity* Thing(const std::string& name, bool withRecord = true) {
        if (withRecord) {
            records.push_back(std::make_shared<EntityContent>(name));
            records.back()->Register();
        }
        host::Object* o = world.CreateObject(name);
        o->SetActive(false);
        return o->AddComponent<Entity>();
    }
    void Show(host::Component* c) {
        c->GetObject()->SetActive(true);
        world.Step(0.25f);
    }
    std::string Journal() const {
        std::string s;
        for (const std::string& j : journal) s += (s.empty() ? "" : "; ") + j;
        return s;
    }
    // A save, then the game started again and the save loaded: records replaced by fresh ones (their own
    // parasites gone), the facade's read back from the file.
    void SaveAndLoad() {
        ASSERT_TRUE(content->Save("test"));
        // The replacements keep their names and places in the list, so records.back() still means
        // the same entity.
        for (auto& r : records) {
            r = std::make_shared<EntityContent>(r->name());
            r->Register();
        }
        // Emptied so that anything found here after the load must have come from the file.
        content->_Parasites.items.clear();
        // Load runs as a coroutine over the steps below, 8 * 0.25 = 2 seconds in all. The scene
        // objects stay, and callers go on using their pointers to them.
        content->StartRoutine(content->Load("test", false));
        for (int i = 0; i < 8; ++i) world.Step(0.25f);
        ASSERT_TRUE(content->lastLoadSucceeded());
    }
};

// ---- containers and covers

struct Containers : Actions {
    Container* drawer = nullptr;
    Cover* front = nullptr;
    host::ShapeRenderer* inside = nullptr;
    host::ShapeRenderer* frontPicture = nullptr;
    void SetUp() override {
        Actions::SetUp();
        Build(true);
    }
    // The drawer and its front as the room's scene makes them.
    void Build(bool newRecord) {
        Entity* e = Thing("Drawer", newRecord);
        inside = e->GetObject()->AddComponent<host::ShapeRenderer>();
        drawer = e->GetObject()->AddComponent<Container>();
        // The drawer's inside and its front have opposite settings, so exactly one of the two
        // pictures shows in either state.
        drawer->VisibleWhenClosed = false;
        e->defaultClickAction(drawer);
        host::Object* o = world.CreateObject("DrawerFront");
        o->SetActive(false);
        frontPicture = o->AddComponent<host::ShapeRenderer>();
        o->AddComponent<host::BoxCollider2D>();
        front = o->AddComponent<Cover>();
        front->Target = "Drawer";
        front->VisibleWhenClosed = true;
        front->VisibleWhenOpen = false;
    }
    void ShowBoth() {
        // The front is activated without a step of its own; Show then steps once for both, as when
        // a room appears as a whole.
        front->GetObject()->SetActive(true);
        Show(drawer);
    }
    // Three fields, the drawer's picture, the front's picture and the front's click area, with a
    // dash for each one that is off: a closed drawer reads "-/front/area".
    std::string Shown() const {
        return std::string(inside->IsEnabled() ? "inside" : "-") + "/" +
               (frontPicture->IsEnabled() ? "front" : "-") + "/" +
               (front->GetComponent<host::BoxCollider2D>()->IsEnabled() ? "area" : "-");
    }
    void ClickFront() {
        host::PointerEventData pointer;
        // Calls the handler directly, with no hit test in between, so a hidden cover has to turn
        // the click down itself.
        front->OnPointerClick(pointer);
    }
};

TEST_F(Containers, AClickOnTheCoverOpensThroughTheEventAndEachSideShowsItsState) {
    ShowBoth();
    EXPECT_EQ(Shown(), "-/front/area");
    ClickFront();
    EXPECT_EQ(Journal(), "open Drawer");
    EXPECT_EQ(Shown(), "inside/-/-");
    // The same default action closes the drawer when it is open.
    drawer->DefaultAction();
    EXPECT_EQ(Journal(), "open Drawer; close Drawer");
    EXPECT_EQ(Shown(), "-/front/area");
}

TEST_F(Containers, AHiddenCoverTakesNoClickAndOneWithoutTargetFollowsTheContainerOfItsName) {
    ShowBoth();
    // Opening with false changes the state but raises no event, which is why the journal is still
    // empty below.
    drawer->Open(false);
    ClickFront();
    EXPECT_EQ(Journal(), "") << "the cover is hidden while the drawer is open";
    front->Target = "";
    front->GetObject()->SetName("Drawer");
    drawer->Close(false);
    EXPECT_EQ(Shown(), "-/front/area");
    ClickFront();
    EXPECT_EQ(Journal(), "open Drawer");
}

TEST_F(Containers, OpenedByATapItIsFoundOpenWhenTheRoomIsEnteredAgain) {
    ShowBoth();
    drawer->DefaultAction();
    EXPECT_TRUE(records.back()->IsOpen()) << "the record holds what the tap did";
    // The room left and entered again (a load too): new scene objects, the record as it was.
    drawer->GetObject()->Destroy();
    front->GetObject()->Destroy();
    // The step lets the old objects go before new ones with the same names are built.
    world.Step(0.25f);
    // False keeps the record of the first drawer; with a new one the open state would be lost and
    // the check would prove nothing.
    Build(false);
    ShowBoth();
    EXPECT_EQ(Shown(), "inside/-/-");
    EXPECT_TRUE(drawer->IsOpen());
}

// ---- pick-up

struct PickUps : Actions {
    PickUp* pickUp = nullptr;
    void Make(std::vector<std::string> stack, bool refill, bool isStack = true) {
        for (const std::string& name : stack) {
            // The items need registered records because the stack holds only names. The shelf's
            // own record is added after them and so ends up last in the list.
            records.push_back(std::make_shared<EntityContent>(name));
            records.back()->Register();
        }
        Entity* e = Thing("Shelf");
        pickUp = e->GetObject()->AddComponent<PickUp>();
        pickUp->IsStack = isStack;
        pickUp->Stack = std::move(stack);
        pickUp->Refill = refill;
        // Without a grab the item is handed out within the tap, and no test has to run the
        // walker's callbacks.
        pickUp->SuppressGrabAnimation = true;
        Show(pickUp);
    }
    AbstractEntityContent& Shelf() { return *AbstractEntityContent::FromName("Shelf"); }
};

struct StackCase {
    std::vector<std::string> stack;
    bool refill;
    const char* steps;  // t: tap, s: save and load, u: the oldest item used up
    const char* events;
};

TEST_F(PickUps, AStackHandsOutItsItemsInTurnAndKeepsItsPlaceAcrossASaveAndLoad) {
    // In the third row, both items are still held at the third tap, so it is a mere click; using
    // up A lets the next tap hand A out again. In the fourth, A is used up after the load, yet B
    // comes next because the saved place counts first. With no stack the shelf itself is picked
    // up, once: using it up after a load does not bring it back.
    const StackCase table[] = {
        {{"A", "B", "C"}, false, "tttt", "pickup A; pickup B; pickup C; click Shelf"},
        {{"A", "B", "C"}, false, "tstst", "pickup A; pickup B; pickup C"},
        {{"A", "B"}, true, "tttut", "pickup A; pickup B; click Shelf; pickup A"},
        {{"A", "B"}, true, "tsut", "pickup A; pickup B"},
        {{}, false, "tt", "pickup Shelf; click Shelf"},
        {{}, false, "tsut", "pickup Shelf; click Shelf"},
    };
    for (const StackCase& c : table) {
        // The framework has already run SetUp, so each row first undoes the previous one, and the
        // last row is left to the framework's TearDown. The world is carried over; content, mia
        // and pickUp are pointed at new objects. Records and panel items are cleared by hand
        // because neither function does it.
        TearDown();
        records.clear();
        panel.items.clear();
        journal.clear();
        SetUp();
        Make(c.stack, c.refill);
        for (const char* s = c.steps; *s; ++s) {
            if (*s == 't') pickUp->DefaultAction();
            if (*s == 's') SaveAndLoad();
            if (*s == 'u' && !panel.items.empty()) panel.items.erase(panel.items.begin());
        }
        EXPECT_EQ(Journal(), c.events) << c.steps << (c.refill ? " with refill" : "");
        // A failed ASSERT in SaveAndLoad leaves only that helper, so the loop has to stop itself.
        if (HasFatalFailure()) return;
    }
}

TEST_F(PickUps, AStaleIndexOrANameWithoutRecordHandsOutNothing) {
    Make({"A", "B"}, false);
    // The stack's place is kept as text in the content under this key. 5 lies beyond the two
    // items, and without refill it counts as used up.
    content->SetString("pickUp Shelf", "5");
    pickUp->DefaultAction();
    content->SetString("pickUp Shelf", "-2");  // read as the start
    pickUp->Stack = {"Ghost"};
    pickUp->DefaultAction();
    // The two taps together raise a single click: the item without a record adds no event and does
    // not move the index.
    EXPECT_EQ(Journal(), "click Shelf");
    EXPECT_EQ(pickUp->StackIndex(), 0);
    pickUp->Refill = true;
    pickUp->Stack = {"A", "B"};
    // Wrapped over two items, 5 % 2 = 1, which is B.
    content->SetString("pickUp Shelf", "5");
    pickUp->DefaultAction();
    EXPECT_EQ(Journal(), "click Shelf; pickup B") << "a refilling stack wraps a stale index";
}

struct Order {
    bool actionBeforeDialogue;
    bool suppressGrab;
    const char* trace;  // "(in)": the item is in the inventory when the event comes
};

TEST_F(PickUps, TheThreeOrdersOfGrabAddAndEvent) {
    const Order table[] = {
        {true, false, "grab; peak in; pickup Key (in); end; in"},
        {true, true, "pickup Key (in); in"},
        {false, false, "pickup Key; grab; peak in; in"},  // nothing at the grab's end
        {false, true, "pickup Key; in"},
    };
    records.push_back(std::make_shared<EntityContent>("Key"));
    records.back()->Register();
    Entity* key = Thing("Key", false);
    pickUp = key->GetObject()->AddComponent<PickUp>();
    Show(pickUp);
    const host::EventKey inKey = host::NewEventKey();
    // Relies on running after the fixture's handler, which was added first: journal.back() is then
    // the event just written.
    Content::TriggeredGameEvent().Add(inKey, [this](const GameEvent&) {
        if (!panel.items.empty()) journal.back() += " (in)";
    });
    for (const Order& o : table) {
        panel.items.clear();
        // The row before left the record disabled, as the check at the end of the loop demands.
        records.back()->Enable();
        journal.clear();
        pickUp->ActionBeforeDialogue = o.actionBeforeDialogue;
        pickUp->SuppressGrabAnimation = o.suppressGrab;
        pickUp->DefaultAction();
        // Takes the callback out and leaves an empty one, so a row without a grab cannot run one
        // left from an earlier row.
        if (auto peak = std::exchange(mia->peak, {})) {
            peak();
            journal.push_back(panel.items.empty() ? "peak" : "peak in");
        }
        // In the first row the event is raised from this callback, so it stands between "peak in"
        // and "end". In the third it came before the grab and no end callback was given, so no
        // "end" is written.
        if (auto end = std::exchange(mia->end, {})) {
            end();
            journal.push_back("end");
        }
        journal.push_back(panel.items.empty() ? "out" : "in");
        EXPECT_EQ(Journal(), o.trace);
        EXPECT_FALSE(records.back()->IsEnabled()) << "a single thing leaves the scene";
    }
    // TearDown removes only the fixture's own key, so this handler has to be taken off here.
    Content::TriggeredGameEvent().Remove(inKey);
}

// ---- talking

TEST_F(Actions, ATapOnACharacterRaisesTalkToUnlessItWalks) {
    Entity* pip = Thing("Pip");
    auto* npc = pip->GetObject()->AddComponent<NPC>();
    // This walker belongs to the character, apart from the player's; its walking flag alone
    // decides whether the tap raises the event.
    auto* walker = pip->GetObject()->AddComponent<Walker>();
    walker->journal = &journal;
    Show(npc);
    walker->walking = true;
    npc->DefaultAction();
    EXPECT_EQ(Journal(), "");
    walker->walking = false;
    npc->DefaultAction();
    EXPECT_EQ(Journal(), "talkTo Pip");
}

}  // namespace
}  // namespace scenetest
