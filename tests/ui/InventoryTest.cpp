/*
 * Exercises the inventory panel through its own calls, through the containing inventory of the
 * records and through pointer drags, then checks row, badge number, selection and triggered game
 * events. Run turns a short script into panel calls and returns the badge numbers and the row as
 * one string, so whole sequences compare in one line. The drag tests build on the same fixture and
 * use an empty script just to read the row. The interface is built before the game is started, and
 * Start also begins the recording of events.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "core/content/Content.h"
#include "host/Object.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "ui/InventoryFixture.h"

namespace contenttest {

namespace {
// Splits at whitespace. An empty script gives no words, so Run("") performs no operation and
// reports the row as it stands.
std::vector<std::string> Words(const std::string& script) {
    std::istringstream in(script);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}
}  // namespace

struct Inventory : InventoryFixture {
    // Runs "add X", "remove X", "select X", "open", "close" and traces each badge number the panel raises.
    std::string Run(const std::string& script) {
        std::string trace;
        panel->NotificationChange.Add(host::NewEventKey(), [&](int n) { trace += std::to_string(n) + " "; });
        const auto words = Words(script);
        for (size_t i = 0; i < words.size(); ++i) {
            const std::string& op = words[i];
            if (op == "open") panel->Show(false);
            else if (op == "close") panel->Hide(false);
            else if (op == "add") panel->Add(Record(words[++i].c_str()));
            else if (op == "remove") panel->Remove(Record(words[++i].c_str()));
            else if (op == "select") panel->selected(&Record(words[++i].c_str()));
        }
        return trace + "| " + Contents();
    }
    // The items in row order, the selected one starred and every tinted one marked "~".
    std::string Contents() {
        std::string out;
        for (host::Object* o : panel->EntryContainer->Children()) {
            auto* entry = o->GetComponent<InventoryEntryUI>();
            const bool tinted = o->FindChild("Icon")->GetComponent<host::Image>()->color == panel->SelectedHighlightColor;
            // The star comes from the panel's selection and the tilde from the icon's colour, two
            // independent sources. "Pear*~" thus shows that they agree, while one mark alone would
            // reveal a tint out of step with the selection.
            out += entry->itemName() + (AbstractEntityContent::Equal(entry->item(), panel->selected()) ? "*" : "") +
                   (tinted ? "~" : "") + " ";
        }
        return out;
    }
};

// In the first case three adds to the closed panel raise 1 2 3, opening raises 0 and the add to
// the open panel raises 0 again. Adding an item twice, removing and closing raise nothing.
// Removing the selected item or closing the panel drops the selection, so no star is left.
TEST_F(Inventory, OperationsOnThePanelCountAddsWhileClosedAndKeepTheSelectionConsistent) {
    struct Case {
        const char* script;
        const char* expected;
    } cases[] = {
        {"add Apple add Pear add Door open add Lamp", "1 2 3 0 0 | Apple Pear Door Lamp "},
        {"add Apple add Apple", "1 | Apple "},
        {"add Apple add Pear select Pear", "1 2 | Apple Pear*~ "},
        {"add Apple add Pear select Pear remove Pear", "1 2 | Apple "},
        {"add Apple open select Apple close", "1 0 | Apple "},
        {"remove Apple add Apple remove Apple remove Apple", "1 | "},
        {"open add Apple close add Pear select Apple", "0 0 1 | Apple*~ Pear "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // Each case needs a new world and reset statics, or rows and badge counts would carry
        // over. The event system is made again here because SetUp put one only into the world that
        // is now discarded.
        world.reset();
        CoreStatics::ResetAll();
        world = std::make_unique<host::World>();
        world->CreateObject("EventSystem")->AddComponent<host::EventSystem>();
        events.clear();
        MakeInterface();
        Start();
        EXPECT_EQ(Run(c.script), c.expected);
    }
}

TEST_F(Inventory, AnItemNamesThePanelItIsInAndMovesBetweenPanelsByThatName) {
    MakeInterface({"Inventory", "Pocket"});
    Start();
    auto* pocket = dynamic_cast<InventoryUI*>(UserInterface::InventoryInterface().Get("Pocket"));
    ASSERT_NE(pocket, nullptr);
    AbstractEntityContent& apple = Record("Apple");
    apple.AddToInventory();  // the first panel with room
    EXPECT_EQ(apple.containingInventory(), "Inventory");
    // Assigning a name moves the record: it leaves the first panel and gets an entry in the other,
    // as the checks on both sides show.
    apple.containingInventory("Pocket");
    EXPECT_FALSE(panel->Contains(apple));
    EXPECT_TRUE(pocket->Contains(apple));
    EXPECT_EQ(pocket->EntryOf(apple)->icon(), apple.icon());
    apple.RemoveFromInventory();
    EXPECT_EQ(apple.containingInventory(), "");
    EXPECT_EQ(pocket->Count(), 0u);
}

// Without a limit the capacity reads -1. With room for two, Apple and Pear fill the panel, and
// adding Door then simply leaves the record outside any inventory.
TEST_F(Inventory, ALimitedPanelIsFullAtItsCapacityAndAnUnlimitedOneHasNone) {
    MakeInterface();
    Start();
    EXPECT_EQ(panel->capacity(), -1);
    panel->hasLimitedCapacity = true;
    panel->_capacity = 2;
    Record("Apple").AddToInventory();
    Record("Pear").AddToInventory();
    EXPECT_FALSE(panel->hasCapacity());
    Record("Door").AddToInventory();  // no panel has room
    EXPECT_FALSE(Record("Door").InInventory());
}

TEST_F(Inventory, ItemsRestoredWhileTheFacadeLoadsRaiseNoBadge) {
    MakeInterface();
    Start();
    // The same assignments outside a load serve as the control: they count as two adds to a closed
    // panel and bring the badge to 2.
    Record("Apple").containingInventory("Inventory");
    Record("Pear").containingInventory("Inventory");
    EXPECT_EQ(panel->notificationNumber(), 2);
    panel->Remove(Record("Apple"));
    panel->Remove(Record("Pear"));
    // Removing items doesn't lower the badge, so it is zeroed by hand. Otherwise the final check
    // would see the old count instead of the effect of loading.
    panel->notificationNumber(0);
    // What a load does once the records are read back: the panels are filled from them.
    game->isLoading = true;
    Record("Apple").containingInventory("Inventory");
    game->_PopulateInventories();
    game->isLoading = false;
    EXPECT_TRUE(panel->Contains(Record("Apple")));
    EXPECT_EQ(panel->notificationNumber(), 0);
}

TEST_F(Inventory, TappingAnEntryTriggersInventoryClickWhoseDefaultKeepsThePanelOpen) {
    MakeInterface();
    Start();
    panel->Add(Record("Apple"));
    panel->Show(false);
    Frames(1);
    // Closed first, so that the panel being visible afterwards can only come from handling the
    // click. Click() is called directly and works on a hidden panel, whereas Press() further down
    // goes through the button.
    panel->Hide(false);
    Entry("Apple")->Click();  // as the entry's button does
    EXPECT_EQ(events, std::vector<std::string>{"inventoryClick Apple"});
    EXPECT_TRUE(panel->visible());
    panel->Hide(false);
    Entry("Apple")->GetComponent<host::Button>()->Press();  // hidden with its panel: no tap reaches it
    EXPECT_EQ(events.size(), 1u);
}

struct InventoryDragging : Inventory {
    host::PointerEventData pointer;
    InventoryDrag* Drag(const char* item) { return Entry(item)->GetComponent<InventoryDrag>(); }
    void SetUp() override {
        Inventory::SetUp();
        MakeInterface();
        Start();
        panel->Add(Record("Apple"));
        panel->Add(Record("Pear"));
        panel->Show(false);
        // The entries are 80 pixels wide and start at x = 10 and x = 110, which puts Apple's
        // centre at (50, 50) and Pear's at (150, 50).
        LayOut();
        Frames(1);
        events.clear();
    }
    // Presses on the item's entry, moves to the point, lets go there.
    void DragTo(const char* item, host::Vec2 to) {
        InventoryDrag* drag = Drag(item);
        pointer.position = CentreOf(item);
        drag->OnBeginDrag(pointer);
        pointer.position = to;
        drag->OnDrag(pointer);
        drag->OnEndDrag(pointer);
    }
};

// The event names the dragged item first and the one under the pointer second. Afterwards parent,
// drag flag and selection must be back to their state at rest.
TEST_F(InventoryDragging, AnEntryDroppedOnAnotherCombinesTheTwoItemsAndGoesBackToTheRow) {
    const host::Vec2 pear = CentreOf("Pear");
    DragTo("Apple", pear);
    EXPECT_EQ(events, std::vector<std::string>{"combine Apple, Pear"});
    EXPECT_EQ(Entry("Apple")->GetObject()->Parent(), panel->EntryContainer.Get());
    EXPECT_FALSE(Entry("Apple")->inDrag);
    EXPECT_EQ(panel->selected(), nullptr);
}

TEST_F(InventoryDragging, AnEntryDroppedOnItselfOrOnEmptyPanelSpaceTriggersNothing) {
    const host::Vec2 self = CentreOf("Apple");
    DragTo("Apple", self);
    // Inside the bag, which is 800 wide and 100 high, but far right of the last entry, which ends
    // at x = 190.
    DragTo("Apple", {700, 50});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Run(""), "| Apple Pear ");
}

TEST_F(InventoryDragging, WhileDraggedTheItemIsSelectedAndAnyGameEventEndsTheDrag) {
    InventoryDrag* drag = Drag("Apple");
    pointer.position = CentreOf("Apple");
    drag->OnBeginDrag(pointer);
    // The lifted entry hangs under the panel's object instead of the row, so Contents() no longer
    // lists it, although EntryOf still finds it.
    EXPECT_EQ(Entry("Apple")->GetObject()->Parent(), panel->GetObject());
    EXPECT_EQ(Run(""), "| Pear ");  // lifted out of the row
    EXPECT_TRUE(AbstractEntityContent::Equal(panel->selected(), &Record("Apple")));
    Entry("Apple")->Click();  // a tap during a drag does nothing
    EXPECT_TRUE(events.empty());
    // An unrelated event ends the drag. Apple must return in front of Pear, not at the end of the
    // row.
    game->TriggerEvent(GameEvent("clicked", {"Door"}));
    EXPECT_EQ(Run(""), "| Apple Pear ");  // back in its place
    EXPECT_EQ(panel->selected(), nullptr);
    drag->OnEndDrag(pointer);  // the drag is over: nothing more
    EXPECT_EQ(events, std::vector<std::string>{"clicked Door"});
}

TEST_F(InventoryDragging, DraggedOutOfTheBagThePanelClosesAndTheEntryFollowsWhenNothingCanBePlaced) {
    InventoryDrag* drag = Drag("Apple");
    pointer.position = CentreOf("Apple");
    drag->OnBeginDrag(pointer);
    // Well above the bag, which covers y from 0 to 100. The bag is switched off, but the lifted
    // entry hangs under the panel's object and not under the bag, so it can stay on screen.
    pointer.position = {400, 400};
    drag->OnDrag(pointer);
    EXPECT_FALSE(panel->visible());
    EXPECT_FALSE(panel->BackpackContainer->ActiveSelf());
    // No room of the world can place it: the entry stays lifted under the pointer.
    EXPECT_TRUE(Entry("Apple")->inDrag);
    const host::Rect shown = Entry("Apple")->GetObject()->GetComponent<host::RectTransform>()->ScreenRect();
    EXPECT_TRUE(shown.Contains({400, 400}));
    drag->OnEndDrag(pointer);
    EXPECT_TRUE(panel->Contains(Record("Apple")));
    EXPECT_FALSE(Entry("Apple")->inDrag);
}

TEST_F(Inventory, TheSlideMovesTheRowOutOfAnOpenPanelAndIntoAClosedOneButNotInWorldMode) {
    MakeInterface();
    Start();
    auto* row = panel->EntryContainer->GetComponent<host::RectTransform>();
    panel->Show(false);
    panel->Highlight();
    Frames(5);  // a second at a speed of 1
    // The row is as high as the bag, 100, so at -100 it spans -100 to 0 and lies just below the
    // screen. Only the row moves; the panel still counts as visible.
    EXPECT_FLOAT_EQ(row->AnchoredPosition().y, -100);
    EXPECT_TRUE(panel->visible());
    panel->Hide(false);
    panel->Highlight();
    Frames(5);
    EXPECT_FLOAT_EQ(row->AnchoredPosition().y, 10);
    // The panel is open again, which would send the row to -100 in the earlier mode. That it stays
    // at 10 shows the render mode alone prevents the slide.
    panel->renderMode = InventoryRenderMode::World;
    panel->Show(false);
    panel->Highlight();
    Frames(5);
    EXPECT_FLOAT_EQ(row->AnchoredPosition().y, 10);
}

}  // namespace contenttest
