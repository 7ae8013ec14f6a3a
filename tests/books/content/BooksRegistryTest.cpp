/*
 * Pins the books' content list and the registries built from it: how many entries of each kind
 * there are, their order, their spelling and who belongs to which category. The expected values
 * come partly from expanding BooksContent.inc a second time with counting macros, partly from
 * literals. Further tests replace a record, feed entity variables allowed and refused records, and
 * create facades side by side. The registries are static and keyed by name, so the order in which
 * facades are created decides whose objects a name leads to.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "BooksFixture.h"
#include "host/Log.h"

namespace bookscontenttest {
namespace {

// Keeps the order and any repeats of the list, so comparing two results compares the sequence and
// not just the set. A null record in the list would be dereferenced here.
std::vector<std::string> Names(const std::vector<EntityPtr>& records) {
    std::vector<std::string> out;
    for (const auto& r : records) out.push_back(r->name());
    return out;
}

using BooksRegistry = BooksFixture;

TEST_F(BooksRegistry, EveryListHasItsCountAndTheRegistryFollowsDeclarationOrder) {
    TestBooks* books = StartGame();
    std::vector<std::string> declared;
    size_t records = 0, variables = 0, bookObjects = 0, categories = 0, members = 0, saved = 0, rooms = 0,
           contexts = 0, interfaceElements = 0;
// Both record macros append to the same list, so declared keeps the two kinds interleaved just as
// the content list has them. The comma operator makes the append and the count one statement.
#define BOOKS_ENTITY(name, type) declared.push_back(#name), ++records;
#define BOOKS_ENTITY_VARIABLE(name, ...) declared.push_back(#name), ++variables;
#define BOOKS_BOOK_OBJECT(name) ++bookObjects;
// Goes through the facade's member of the same name, so a category in the list without such a
// member does not compile. The sizes are summed, so a record that belongs to two categories counts
// twice in members.
#define BOOKS_CATEGORY(name, ...) ++categories, members += books->name->entities().size();
#define BOOKS_SAVED(group, property, kind) ++saved;
#define BOOKS_ROOM(name) ++rooms;
#define BOOKS_CONTEXT(name) ++contexts;
#define BOOKS_INTERFACE(name, kind) ++interfaceElements;
#include "books/content/BooksContent.inc"
    // These totals are literals on purpose: adding or dropping an entry in the content list fails
    // here until the number is changed too.
    EXPECT_EQ(records, 311u);
    EXPECT_EQ(variables, 5u);
    EXPECT_EQ(bookObjects, 6u);
    EXPECT_EQ(categories, 57u);
    EXPECT_EQ(members, 284u);  // no member is given twice, and each one resolves
    EXPECT_EQ(saved, 31u);
    EXPECT_EQ(rooms, 34u);
    EXPECT_EQ(contexts, 70u);
    EXPECT_EQ(interfaceElements, 13u);

    std::vector<std::string> registered;
    for (const auto& [name, record] : AbstractEntityContent::ByName()) registered.push_back(name);
    // Compares whole sequences, so the registry must hold exactly the 311 records and 5 entity
    // variables, 316 names, in the order they are declared. A registry sorted by name would fail.
    EXPECT_EQ(registered, declared);
    EXPECT_EQ(EntityCategory::ByName().Size(), 57u);
    EXPECT_EQ(SavedVariable::ByName().Size(), 31u);
    EXPECT_EQ(RoomContent::ByName().Size(), 34u);
    // Each category member is the registered record of its name.
    for (const auto& [name, category] : EntityCategory::ByName())
        for (const auto& member : category->entities())
            EXPECT_EQ(member, AbstractEntityContent::SharedFromName(member->name())) << name;
}

TEST_F(BooksRegistry, TheStoryDataQuirksStandAsGiven) {
    TestBooks* books = StartGame();
    // The order matters as well as the members: the second bush berry is a raspberry, so sorting
    // or grouping the list by name would fail.
    EXPECT_EQ(Names(books->Berries_Forest_Bush->entities()),
              (std::vector<std::string>{"Blueberry1_Forest_Bush", "Raspberry1_Forest_Bush", "Blueberry2_Forest_Bush",
                                        "Blueberry3_Forest_Bush", "Raspberry2_Forest_Bush", "Raspberry3_Forest_Bush"}));
    EXPECT_TRUE(EntityCategory::FromName("UnpackingRelated")->entities().empty());
    EXPECT_TRUE(EntityCategory::FromName("SMSRelated")->entities().empty());
    const std::vector<std::string> daffodils = Names(books->Daffodils_Garden3->entities());
    EXPECT_EQ(std::count_if(daffodils.begin(), daffodils.end(),
                            [](const std::string& n) { return n.starts_with("DaffodilHead"); }),
              1);
    EXPECT_TRUE(books->Daffodils_Garden3->Contains("DaffodilHead2_Garden3"));
    EXPECT_FALSE(books->Flowers_Garden_FlowerBed->Contains("Flower6_Garden_FlowerBed"));
    // Two categories with the same members in the same order are still two objects, as the last
    // check of this group shows. Merging them would make one name lead to the other's category.
    EXPECT_EQ(Names(books->Foods_School3->entities()), Names(books->FeedingRelated->entities()));
    EXPECT_EQ(Names(books->FoodWish_School3->entities()),
              (std::vector<std::string>{"Egg_School3", "Kohlrabi_School3", "Lemon_School3", "Cookie_School3"}));
    EXPECT_NE(books->Foods_School3, books->FeedingRelated);

    std::vector<std::string> holdingF;
    // Searches from the record to its categories by asking all of them. The result follows the
    // registry's order, so the expected names are listed in that order too.
    for (const auto& [name, category] : EntityCategory::ByName())
        if (category->Contains("F_Castle2")) holdingF.push_back(name);
    EXPECT_EQ(holdingF, (std::vector<std::string>{"FrogWord_Castle2", "FrogLetters_Castle2", "HatWord_Castle2",
                                                  "HatLetters_Castle2", "AllLetters_Castle2"}));
    // Names kept letter for letter as the story data spells them.
    for (const char* odd : {"QuennWindow_Garden1", "Watercan_Garden2", "KalmoReads_LibraryInside",
                            "ShelfBtm_Garden_House"})
        EXPECT_NE(AbstractEntityContent::FromName(odd), nullptr) << odd;
    EXPECT_NE(SavedVariable::FromName("Garden_DespositedBigBox"), nullptr);
    // The counterpart to the odd names above: the record is registered as Watercan_Garden2, and
    // the more regular spelling finds nothing. Lookups by name depend on the exact letters.
    EXPECT_EQ(AbstractEntityContent::FromName("WateringCan_Garden2"), nullptr);
}

TEST_F(BooksRegistry, CategoriesMadeAfterARecordIsReplacedHoldTheNewRecord) {
    TestBooks* books = StartGame();
    // The copy keeps the replaced record alive, so old.get() is still a valid pointer for the
    // Contains checks after the field has been given a new one.
    const EntityPtr old = books->Apple_Garden_Groceries;
    books->Apple_Garden_Groceries = std::make_shared<EntityContent>("Apple_Garden_Groceries");
    EXPECT_TRUE(books->Food_Garden_Groceries->Contains(old.get()));  // until the categories are made again

    // Categories hold the records they were made with, not the facade's fields, so assigning a
    // field leaves them behind. After replacing records the lists have to be made again, as here.
    books->_InitilizeCategoryLists();
    EXPECT_TRUE(books->Food_Garden_Groceries->Contains(books->Apple_Garden_Groceries.get()));
    EXPECT_FALSE(books->Food_Garden_Groceries->Contains(old.get()));
    // Making the lists again must leave the registry and the facade with the same category object,
    // or lookups by name would answer from an outdated list.
    EXPECT_EQ(EntityCategory::FromName("Food_Garden_Groceries"), books->Food_Garden_Groceries.get());
}

TEST_F(BooksRegistry, AnEntityVariableTakesOnlyItsAllowedRecords) {
    TestBooks* books = StartGame();
    struct Case {
        VariableEntityContent* variable;
        std::string value;
        bool accepted;
    };
    const Case cases[] = {
        {books->Var_NextItem_Garden_House.get(), "Wheel_Garden_House", true},  // a member of Items_Garden_House
        {books->Var_NextItem_Garden_House.get(), "Box1_Garden_House", false},
        {books->Var_NextBox_Garden_House.get(), "Box3_Garden_House", true},
        {books->Var_CurrentMusician_Circus2.get(), "Trumpeteer", true},
        {books->Var_CurrentMusician_Circus2.get(), "Trumpet_Circus2", false},
        {books->Var_CurrentInstrument_Circus2.get(), "Trumpet_Circus2", true},
        {books->Var_CurrentFoodWish_School3.get(), "Cookie_School3", true},  // allowed by name
        {books->Var_CurrentFoodWish_School3.get(), "Apple_Garden_Groceries", false},
    };
    for (const Case& c : cases) {
        // Clearing first lets a refused value show as an empty name instead of the previous case's
        // value. It comes before the log capture, so only the assignment under test can add the
        // message. Box1_Garden_House, for example, leaves Var_NextItem_Garden_House without a
        // value and logs the refusal.
        c.variable->SetCurrentValue(nullptr);
        host::LogCapture log;
        c.variable->SetCurrentValue(AbstractEntityContent::SharedFromName(c.value));
        EXPECT_EQ(c.variable->currentValueName(), c.accepted ? c.value : "") << c.variable->ownName() << " " << c.value;
        EXPECT_EQ(log.Contains("Can not set"), !c.accepted) << c.variable->ownName() << " " << c.value;
    }
    // The property writes the same variable, and none clears it.
    books->CurrentMusician_Circus2(books->Saxophoneer);
    EXPECT_TRUE(AbstractEntityContent::Equal(books->CurrentMusician_Circus2(), books->Saxophoneer.get()));
    books->CurrentMusician_Circus2(nullptr);
    EXPECT_FALSE(AbstractEntityContent::HasValue(books->CurrentMusician_Circus2()));
}

TEST_F(BooksRegistry, TheRegistriesKeepTheRunningGamesVariablesAndRooms) {
    // Made one after the other (a restart), the later facade's objects take the names.
    {
        // Both facades are alive at once, and the one constructed last owns the names. The block
        // ends their lives before the running game below is made, so they do not count as its
        // rivals.
        TestBooks first;
        TestBooks second;
        EXPECT_EQ(SavedVariable::FromName("Settings_Tandem"), &second.Settings_Tandem);
        EXPECT_EQ(RoomContent::FromName("Garden1"), &second.Garden1);
    }
    // A duplicate facade destroys itself at its creation: the running game keeps its names.
    TestBooks* running = MakeContent();
    world->Step(0.25f);
    // The returned pointer is dropped deliberately, since this second facade does not survive. The
    // step afterwards gives its removal time to happen before the names are checked.
    MakeContent();
    world->Step(0.25f);
    EXPECT_EQ(SavedVariable::FromName("Settings_Tandem"), &running->Settings_Tandem);
    EXPECT_EQ(RoomContent::FromName("Garden1"), &running->Garden1);
    // The property finds its variable by name, so this write reaches the running game's variable
    // only if the duplicate left the registry entry alone.
    running->Settings.Tandem(true);
    EXPECT_TRUE(running->Settings_Tandem.Boolean());
}

}  // namespace
}  // namespace bookscontenttest
