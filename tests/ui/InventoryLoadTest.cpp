// A save game loaded over a running one: the panel shows the saved items and nothing the running game
// carried, with the records read back as fresh objects the way generated content reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/save/SavingContent.h"
#include "ui/InventoryFixture.h"

namespace contenttest {
namespace {

// Loading swaps the shared_ptr members for newly read objects instead of filling the old ones in
// place. A record pointer or reference taken before a load may therefore no longer be the game's
// record afterwards, so look it up by name again.
class BagContent : public SavingContent {
public:
    std::shared_ptr<EntityContent> Apple = std::make_shared<EntityContent>("Apple");
    std::shared_ptr<EntityContent> Pear = std::make_shared<EntityContent>("Pear");
    std::shared_ptr<EntityContent> Door = std::make_shared<EntityContent>("Door");
    RoomContent Garden{"Garden"};

protected:
    void _RegisterEntities() override {
        for (auto& r : {Apple, Pear, Door}) r->Register();
    }
    void _SaveEntityData(ContentGameState& state) override {
        for (auto& r : {Apple, Pear, Door}) state.SetEntry(r->name(), *r);
    }
    void _LoadEntityData(const ContentGameState& state) override {
        // Walks over pointers to the members because the body assigns to them. A list of
        // shared_ptr copies, enough for registering and saving, would leave the members on their
        // old objects.
        for (auto* r : {&Apple, &Pear, &Door}) {
            auto fresh = std::make_shared<EntityContent>();
            // The old record's name is the key. Without a readable entry the member keeps the
            // object it has.
            if (state.ReadEntry((*r)->name(), *fresh)) *r = fresh;
        }
    }
};

struct InventoryLoad : InventoryFixture {
    BagContent* bagGame = nullptr;

    void StartBagGame() {
        MakeInterface();
        bagGame = MakeContent<BagContent>();
        ASSERT_TRUE(RunUntilStarted(bagGame));
    }
    // Makes the inventory hold exactly the given items. The fixed outer order decides the order of
    // adding, so {"Door", "Apple"} adds Apple first. The string_view compares text, where two
    // const char* would compare addresses.
    void Carry(const std::vector<const char*>& items) {
        for (const char* name : {"Apple", "Pear", "Door"}) {
            AbstractEntityContent& record = Record(name);
            const bool wanted =
                std::any_of(items.begin(), items.end(), [&](const char* i) { return std::string_view(i) == name; });
            if (wanted) record.AddToInventory();
            else record.RemoveFromInventory();
        }
    }
    // Waits at most 40 frames. The loop relies on isLoading being set by the time StartRoutine
    // returns, otherwise no frame runs at all.
    bool LoadSlot(const char* slot) {
        bagGame->StartRoutine(bagGame->Load(slot, false));
        for (int i = 0; i < 40 && bagGame->isLoading; ++i) Frames(1);
        return bagGame->lastLoadSucceeded();
    }
    std::string Row() {
        std::string out;
        for (host::Object* o : panel->EntryContainer->Children()) {
            const bool tinted = o->FindChild("Icon")->GetComponent<host::Image>()->color == panel->SelectedHighlightColor;
            out += o->GetComponent<InventoryEntryUI>()->itemName() + (tinted ? "~ " : " ");
        }
        return out;
    }
};

// All cases share one game and overwrite the same slot, so each also starts from what the previous
// load left. The expected rows contain no "~", which makes the row comparison check the tint as
// well.
TEST_F(InventoryLoad, ThePanelShowsExactlyTheSavedItemsInRecordOrderWithNoBadgeAndNoSelection) {
    struct Case {
        std::vector<const char*> saved, running;
        const char* row;
    } cases[] = {
        {{"Apple"}, {"Pear", "Door"}, "Apple "},
        {{}, {"Apple"}, ""},
        {{"Door", "Apple"}, {"Pear", "Door"}, "Apple Door "},
        {{"Pear"}, {"Pear"}, "Pear "},
    };
    StartBagGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Carry(c.saved);
        ASSERT_TRUE(bagGame->Save("bag"));
        Carry(c.running);
        // Gives the load a selection to drop. front() needs a running list that isn't empty, which
        // each case provides.
        panel->selected(&Record(c.running.front()));
        ASSERT_TRUE(LoadSlot("bag"));
        EXPECT_EQ(Row(), c.row);
        EXPECT_EQ(panel->notificationNumber(), 0);
        EXPECT_EQ(panel->selected(), nullptr);
        for (const char* name : {"Apple", "Pear", "Door"})
            EXPECT_EQ(Record(name).InInventory(), panel->Contains(Record(name))) << name;
    }
}

}  // namespace
}  // namespace contenttest
