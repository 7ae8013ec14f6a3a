// The bag shows exactly the items of the game being played: a game loaded over a running one, a game
// continued from the library and a new game after a reset each show their own bag and a badge that counts
// nothing the child did not add since.
#include "ShellRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/AbstractEntityContent.h"
#include "ui/InventoryUI.h"
#include "ui/ScreenFader.h"
#include "ui/UserInterface.h"

namespace booktest {
namespace {
using namespace OrbelSystem;

enum class Path { LoadWhilePlaying, QuitAndContinue, QuitAndReset };

struct BagAcrossGames : ShellRun {
    void QuitToLibrary() {
        host::Object* ui = world.FindObject("UserInterface");
        ASSERT_NE(ui, nullptr);
        ui->GetComponentInChildren<QuitToMenu>(true)->Quit();
        ASSERT_TRUE(RunUntil([&] { return SampleCover() != nullptr && !Game(); }));
    }
    void Take(Path path) {
        switch (path) {
            case Path::LoadWhilePlaying:
                Game()->StartRoutine(Game()->Load("", false));
                break;
            case Path::QuitAndContinue:
                QuitToLibrary();
                OpenSampleBook();
                break;
            case Path::QuitAndReset:
                QuitToLibrary();
                world.FindObject("StartMenu")->GetComponentInChildren<ResetGameButton>(true)->HandleClick();
                break;
        }
        // Until the load's fade-in is over too: a load started during it would cut it short.
        ASSERT_TRUE(RunUntil([&] { return Playing() && !Game()->isLoading && ScreenFader::isFadedIn(); }));
        Frames(2);
    }

    InventoryUI* Bag() { return dynamic_cast<InventoryUI*>(UserInterface::InventoryInterface().Get("Inventory")); }
    // The items in row order.
    std::string Row() {
        std::string out;
        for (host::Object* o : Bag()->EntryContainer->Children())
            if (auto* entry = o->GetComponent<InventoryEntryUI>()) out += entry->itemName() + " ";
        return out;
    }
    void Carry(const std::vector<const char*>& items) {
        for (const auto& [name, thing] : AbstractEntityContent::ByName().Entries()) {
            const bool wanted = std::find(items.begin(), items.end(), name) != items.end();
            if (wanted && !thing->InInventory()) thing->AddToInventory();
            if (!wanted && thing->InInventory()) thing->RemoveFromInventory();
        }
    }
};

// One game played on through the cases: each saves its bag, carries another and takes its way back.
TEST_F(BagAcrossGames, EachWayIntoAGameShowsThatGamesBagAndABadgeOfNothing) {
    struct Case {
        Path path;
        std::vector<const char*> saved, running;
        const char* row;
    } cases[] = {
        {Path::LoadWhilePlaying, {"Key"}, {"Apple", "Ball"}, "Key "},
        {Path::LoadWhilePlaying, {}, {"Key"}, ""},
        {Path::LoadWhilePlaying, {"Key", "Apple"}, {"Apple"}, "Key Apple "},
        {Path::QuitAndContinue, {"Key"}, {"Apple"}, "Apple "},  // leaving for the library saves the bag
        {Path::QuitAndReset, {"Key"}, {"Apple"}, ""},
    };
    ASSERT_TRUE(world.Scenes_().LoadScene("StartMenu"));
    Frames(2);
    ASSERT_NE(SampleCover(), nullptr);
    OpenSampleBook();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.path)) + ", expected '" + c.row + "'");
        Carry(c.saved);
        ASSERT_TRUE(Game()->Save());
        Carry(c.running);
        ASSERT_NO_FATAL_FAILURE(Take(c.path));
        ASSERT_NE(Bag(), nullptr);
        EXPECT_EQ(Row(), c.row);
        EXPECT_EQ(Bag()->notificationNumber(), 0);
        for (const auto& [name, thing] : AbstractEntityContent::ByName().Entries())
            EXPECT_EQ(thing->InInventory(), Bag()->Contains(*thing)) << name;
    }
}

}  // namespace
}  // namespace booktest
