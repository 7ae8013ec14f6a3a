// The garden book's tables in play: the scenarios its set-ups and the garden-house game must get right,
// with Pirka and Quenn drawn in the room, each scenario a row: what happens, then the world it leaves.
#include <functional>
#include <string>

#include "BookScenes.h"
#include "ScriptFixture.h"
#include "host/HostTypes.h"
#include "host/anim/Animator.h"
#include "scene/Entity.h"
#include "scene/SceneTypes.h"
#include "world/WorldTypes.h"

namespace bookscripttest {
namespace {

// Plays garden rows in a running game. The fixture writes the tables, a character rig and a room
// into its directory, creates the flow contexts, then starts the game in "Garden8" and waits until
// it has begun. The tests activate a context by name or execute a key, then compare the records,
// variables and counters this leaves, with Look and OnOff turning drawn characters and records
// into short texts. Within one test the same books object serves throughout, so later steps build
// on earlier ones.
struct GardenBook : ScriptFixture {
    void SetUp() override {
        // This calls the BooksFixture step by name instead of ScriptFixture's SetUp, so the
        // registrations and files needed here are all arranged below, before the game object
        // exists.
        bookscontenttest::BooksFixture::SetUp();
        host::RegisterHostTypes();
        RegisterSceneTypes();
        RegisterWorldTypes();
        RegisterElements();
        CopyProjectTables();
        WriteCharacterRig(dir.Path());
        WriteRoom(dir.Path(), "Garden8", {"Pirka", "Quenn"}, {"Key_Garden8", "ShedLight_Garden8", "LightCone"}, {});
        for (const char* context : {"FENLO_Scene9", "FENLO_Scene10", "FENLO_Game_ShoppingBasket"}) MakeContext(context);
        // The object stays inactive until StartScene is written, so activating it must come last
        // for the start to find "Garden8" there.
        auto* object = world->CreateObject("MasterScene");
        object->SetActive(false);
        books = object->AddComponent<TestBooks>();
        books->StartScene = "Garden8";
        object->SetActive(true);
        // Steps at most 40 times and leaves the loop as soon as the game reports that it has
        // started. If it never does, the assertion fails in SetUp and the test body is not run.
        for (int i = 0; i < 40 && !books->GameStarted; ++i) Steps(1, 0.25f);
        ASSERT_TRUE(books->GameStarted);
    }
    // A character as it is drawn: its record's state and mouth, its skin and animator bools.
    std::string Look(const std::string& name, const char* mouth) {
        // The entity is looked up in the scene and the record in the content, so both sides must
        // know the name. If either the animator or the record is absent, the text says so and the
        // comparison fails readably instead of dereferencing null.
        Entity* entity = Entity::FromName(name);
        auto* animator = entity ? entity->GetObject()->GetComponentInChildren<host::Animator>() : nullptr;
        AbstractEntityContent* record = AbstractEntityContent::FromName(name);
        if (!animator || !record) return name + " is not drawn";
        std::string look = name + " " + record->state() + " " + entity->Skin();
        // The record can only be asked about a given mouth here, so the caller passes the one it
        // expects. Set animator bools follow in the fixed order Torch, Pajama, Rabbit, which the
        // expected texts have to keep.
        look += record->IsClothSet("Mouth", mouth) ? std::string(" ") + mouth : " another mouth";
        for (const char* flag : {"Torch", "Pajama", "Rabbit"})
            if (animator->GetBool(flag)) look += std::string(" ") + flag;
        return look;
    }
    // The name must belong to an existing record, because the result of the lookup is dereferenced
    // at once.
    static std::string OnOff(const char* name) {
        return std::string(name) + (AbstractEntityContent::FromName(name)->IsEnabled() ? " on" : " off");
    }
};

// The tenth chapter runs first to leave a different look behind: pajama skin, big mouth, no torch.
// The ninth must then replace each of these itself, so a set-up that wrote only part of its look
// would show leftovers.
TEST_F(GardenBook, TheNinthChapterAfterTheTenthWritesItsWholeStartingLookAgain) {
    FlowContext::FromName("FENLO_Scene10")->Activate();
    EXPECT_EQ(Look("Pirka", "Mouth_Opened_big"), "Pirka idle Pirka_pajama Mouth_Opened_big Pajama");
    // Switched on by hand, so that the "off" expected at the end has to come from the ninth
    // chapter.
    books->ShedLight_Garden8->Enable();

    FlowContext::FromName("FENLO_Scene9")->Activate();
    EXPECT_EQ(books->LastFENLOScene, "FENLO_Scene9");
    EXPECT_EQ(Look("Pirka", "Mouth_Opened_small"), "Pirka idle Pirka_torch Mouth_Opened_small Torch Pajama");
    EXPECT_EQ(Look("Quenn", "Mouth_Opened_small"), "Quenn idle Quenn_default Mouth_Opened_small Pajama");
    EXPECT_EQ(OnOff("Key_Garden8") + ", " + OnOff("ShedLight_Garden8"), "Key_Garden8 off, ShedLight_Garden8 off");
}

TEST_F(GardenBook, TheGardenHouseChainAsksForEachItemInTurnAndEndsWithEveryItemMoveable) {
    struct Step {
        const char* key;
        const char* asked;  // the item and box the game asks for afterwards, and the count
    };
    // Each row holds a key and the question expected after it. 0000005E leaves the pair and the
    // count as they are, while 0000005F to 00000061 each move on to the next pair and add one;
    // 00000062 empties the pair at four.
    const Step steps[] = {
        {"00000052", "Bucket_Garden_House in Box3_Garden_House, 0 found"},
        {"0000005E", "Bucket_Garden_House in Box3_Garden_House, 0 found"},
        {"0000005F", "RubberBoots_Garden_House in Box2_Garden_House, 1 found"},
        {"0000005E", "RubberBoots_Garden_House in Box2_Garden_House, 1 found"},
        {"00000060", "Tube_Garden_House in Box1_Garden_House, 2 found"},
        {"0000005E", "Tube_Garden_House in Box1_Garden_House, 2 found"},
        {"00000061", "Wheel_Garden_House in Box4_Garden_House, 3 found"},
        {"0000005E", "Wheel_Garden_House in Box4_Garden_House, 3 found"},
        {"00000062", "none in none, 4 found"},
    };
    // Reads the pair and the count afresh on each call; a variable without a value gives "none".
    const auto asked = [&] {
        const auto* item = books->Var_NextItem_Garden_House->currentValue();
        const auto* box = books->Var_NextBox_Garden_House->currentValue();
        return (item ? item->name() : std::string("none")) + " in " + (box ? box->name() : std::string("none")) + ", " +
               std::to_string(books->Garden.ItemsFound()) + " found";
    };
    // Starts from a wrong world on purpose: with the items off and the count at 7, "0 found" after
    // the first key proves a reset.
    books->Items_Garden_House->Disable();
    books->Garden.ItemsFound(7);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        // Taken before the key runs, so the checks below concern the pair that was being asked for
        // at that moment. Both may be null at the start, but they are dereferenced only for
        // 0000005E, which always follows a key that left a pair set.
        const AbstractEntityContent* item = books->Var_NextItem_Garden_House->currentValue();
        const AbstractEntityContent* box = books->Var_NextBox_Garden_House->currentValue();
        books->Execute(step.key);
        EXPECT_EQ(asked(), step.asked);
        if (std::string(step.key) == "0000005E") {
            EXPECT_TRUE(item->IsEnabled()) << "the asked item shows";
            EXPECT_EQ(box->state(), "open");
        }
    }
    EXPECT_TRUE(books->Items_Garden_House->AreAllInState("Moveable"));
    // The flow's questions about the pair, now that it is empty.
    EXPECT_FALSE(books->Test("0000000F"));
    EXPECT_TRUE(books->Test("00000014"));
}

// Two runs from 2 must give 2 + 1 + 1 = 4. The first run empties both variables, so the second
// meets them empty and still has to count.
TEST_F(GardenBook, TheLastItemWithTheVariablesAlreadyEmptyStillCountsOne) {
    books->Garden.ItemsFound(2);
    books->Execute("00000062");
    books->Execute("00000062");
    EXPECT_EQ(books->Garden.ItemsFound(), 4);
    EXPECT_EQ(books->Var_NextItem_Garden_House->currentValue(), nullptr);
    EXPECT_EQ(books->Var_NextBox_Garden_House->currentValue(), nullptr);
}

TEST_F(GardenBook, TheBasketSetUpZeroesItsCountersAndLeavesTheMiniGameFlags) {
    struct Case {
        bool miniGame, cameFromBook;
    };
    // The two cases hold opposite flags, so a set-up that wrote either value into either flag
    // would fail in one of them.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        // The four counters start at 2, 3, 7 and 5, none of them zero. The sum checked below would
        // therefore betray a forgotten one: a banana counter left alone would make it 7.
        books->ShoppingBasketGroceries.AppleRotation(2);
        books->ShoppingBasketGroceries.TomatoesRotation(3);
        books->ShoppingBasketGroceries.BananaRotation(7);
        books->ShoppingBasketGroceries.CarrotRotation(5);
        books->Settings.IsMiniGame(c.miniGame);
        books->Settings.CameFromBook(c.cameFromBook);
        FlowContext::FromName("FENLO_Game_ShoppingBasket")->Activate();
        EXPECT_EQ(books->ShoppingBasketGroceries.AppleRotation() + books->ShoppingBasketGroceries.TomatoesRotation() +
                      books->ShoppingBasketGroceries.BananaRotation() + books->ShoppingBasketGroceries.CarrotRotation(),
                  0);
        EXPECT_EQ(books->Settings.IsMiniGame(), c.miniGame);
        EXPECT_EQ(books->Settings.CameFromBook(), c.cameFromBook);
        EXPECT_EQ(books->LastFENLOScene, "FENLO_Game_ShoppingBasket");
    }
}

TEST_F(GardenBook, TheBagIsNeverFilledAndTheCarrotCountsAskMoreThanNoneToMoreThanFive) {
    // The position in this list is the threshold, and the keys are not in ascending order:
    // 0000001F asks for more than 2 and 0000001E for more than 3. With 3 carrots the first three
    // hold and the last three do not.
    const char* moreThan[] = {"0000001C", "0000001D", "0000001F", "0000001E", "00000020", "0000001B"};
    for (int carrots = 0; carrots <= 6; ++carrots) {
        books->Garden.CollectedCarrots(carrots);
        // Alternates between true and false as the carrots go up, so the condition below is seen
        // to be false whichever value the flag has.
        books->ShoppingBasketGroceries.Filled(carrots % 2 == 0);
        EXPECT_FALSE(books->Test("00000006")) << carrots;
        for (int n = 0; n < 6; ++n) EXPECT_EQ(books->Test(moreThan[n]), carrots > n) << carrots << " > " << n;
    }
}

TEST_F(GardenBook, ACarrotCollectedInTheJumpAndRunLeavesAndCounts) {
    books->Carrots_Garden_JumpRun->Enable();
    books->Garden.CollectedCarrots(0);
    // The event has to come before the key, since it is what tells the row which carrot was
    // collected; its neighbour Carrot4 must stay on.
    books->TriggerEvent(GameEvent("collected", {"Carrot5_Garden_JumpRun"}));
    host::LogCapture log;
    books->Execute("00000077");
    EXPECT_FALSE(books->Carrot5_Garden_JumpRun->IsEnabled());
    EXPECT_TRUE(books->Carrot4_Garden_JumpRun->IsEnabled());
    EXPECT_EQ(books->Garden.CollectedCarrots(), 1);
    EXPECT_TRUE(log.Contains("Could not execute GameFeedbackPositive1")) << "a sound of the designers' data";
}

}  // namespace
}  // namespace bookscripttest
