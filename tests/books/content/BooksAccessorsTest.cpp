/*
 * Checks how the books' content is reached through its facade: scene contexts and interface
 * elements by name, saved variables through grouped properties, and start values read from XML.
 * The tests build the facade with MakeContent, which switches its object on but steps no frames,
 * so start values are seen as creation leaves them. Lookups go through static registries that
 * outlive a facade, which is why the fixture resets them before and after a test.
 */
#include "BooksFixture.h"
#include "story/flow/FlowContext.h"

namespace bookscontenttest {
namespace {

using BooksAccessors = BooksFixture;

TEST_F(BooksAccessors, FlowContextsAreFoundByNameOnceTheirSceneRegisteredThem) {
    TestBooks* books = MakeContent();
    EXPECT_EQ(books->KALMO_Scene1(), nullptr);
    EXPECT_EQ(books->StartMenu(), nullptr);

    auto* flow = world->CreateObject("Flow");
    auto* scene1 = world->CreateObject("KALMO_Scene1", flow)->AddComponent<FlowContext>();
    auto* menu = world->CreateObject("StartMenu", flow)->AddComponent<FlowContext>();
    world->Step(0.25f);
    EXPECT_EQ(books->KALMO_Scene1(), scene1);
    EXPECT_EQ(books->StartMenu(), menu);  // the library's context, not the scene of the same name
    EXPECT_EQ(books->KALMO_Scene2(), nullptr);

    flow->Destroy();
    // The lookup is read only after a step, so the check holds whether the destruction is done at
    // once or at the end of the frame.
    world->Step(0.25f);
    EXPECT_EQ(books->KALMO_Scene1(), nullptr);  // nothing is kept of a context that went
}

TEST_F(BooksAccessors, InterfaceElementsAndThePhoneChatAreFoundInTheInterfaceRegistries) {
    TestBooks* books = MakeContent();
    EXPECT_EQ(books->Pause(), nullptr);
    EXPECT_EQ(books->ConversationsUI(), nullptr);

    RegisterElements();
    EXPECT_EQ(books->Pause(), elements["Pause"].get());
    EXPECT_EQ(books->BookTitleText(), elements["BookTitleText"].get());
    // The accessor returns another type than the one elements holds, so the cast is needed to show
    // that both pointers lead to the same object.
    EXPECT_EQ(dynamic_cast<IInterfaceElement*>(books->ConversationsUI()), elements["ConversationsUI"].get());
    EXPECT_EQ(UserInterface::InterfaceElement().Get("ConversationsUI"), nullptr);  // a presenter only
}

TEST_F(BooksAccessors, PerBookPropertiesReadAndWriteTheSavedVariableOfTheirName) {
    TestBooks* books = MakeContent();
    EXPECT_FALSE(books->Settings.Tandem());  // until start values or a load set it

    books->ShoppingBasketGroceries.AppleRotation(90);
    // The variable's name is group, underscore, property: ShoppingBasketGroceries with
    // AppleRotation gives ShoppingBasketGroceries_AppleRotation. The pairs below go through both
    // directions, writing one side and reading the other.
    EXPECT_EQ(books->ShoppingBasketGroceries_AppleRotation.Integer(), 90);
    books->Settings_Multiplayer.Boolean(true);
    EXPECT_TRUE(books->Settings.Multiplayer());
    books->Kalmo->FrogCount(4);
    EXPECT_EQ(books->Kalmo_FrogCount.Integer(), 4);
    books->WateringCan_Garden_FlowerBed_Filled.Boolean(true);
    EXPECT_TRUE(books->WateringCan_Garden_FlowerBed->Filled());

    int changes = 0;
    books->School_CollectedGems.Changed.Add(*books, [&](SavedVariable&) { ++changes; });
    books->School.CollectedGems(3);
    books->School.CollectedGems(3);
    EXPECT_EQ(changes, 1);  // writing the value it has raises nothing

    // Without the variable a property reads 0 and a write goes nowhere.
    SavedVariable::ByName().Remove("Forest_BerryCount");
    // The facade's member Forest_BerryCount still exists here, only its registry entry is gone.
    // That it stays 0 after writing 7 shows that the property finds its variable by name and holds
    // no link to the member.
    books->Forest.BerryCount(7);
    EXPECT_EQ(books->Forest.BerryCount(), 0);
    EXPECT_EQ(books->Forest_BerryCount.Integer(), 0);
}

TEST_F(BooksAccessors, TheShippedStartValuesSwitchTheReadingAidsOn) {
    // SetUp pointed the data root at the temporary folder, so the shipped data has to be chosen,
    // and the cache emptied, before MakeContent reads the start values. TearDown does both again
    // for the next test.
    host::Resources::SetDataRoot(testsupport::DataDir());
    host::Resources::ClearCache();
    TestBooks* books = MakeContent("Content/BooksStartValues");
    EXPECT_TRUE(books->Settings.SpeechBubbles());
    EXPECT_TRUE(books->Settings.DubbingBookText());
    EXPECT_TRUE(books->Settings.DubbingCharacters());
    EXPECT_FALSE(books->Settings.Tandem());
}

TEST_F(BooksAccessors, StartValuesInTheSaveRecordsShapeSetRecordsVariablesAndCloseUps) {
    // Must be written before MakeContent, which takes the values in while it creates the facade.
    // FrogCount inside the Kalmo element ends up in the variable Kalmo_FrogCount, while
    // Garden_ItemsFound stands on its own under its full name.
    WriteStartValues(R"(<ContentGameState>
  <Pirka><state>sleeping</state><IsEnabled>false</IsEnabled></Pirka>
  <Kalmo><FrogCount>2</FrogCount></Kalmo>
  <Garden_ItemsFound>1</Garden_ItemsFound>
  <Garden_Drawing><CloseUpOf>Garden1</CloseUpOf></Garden_Drawing>
</ContentGameState>)");
    TestBooks* books = MakeContent("Content/Start");
    EXPECT_EQ(books->Pirka->state(), "sleeping");
    EXPECT_FALSE(books->Pirka->IsEnabled());
    EXPECT_EQ(books->Pirka->name(), "Pirka");
    EXPECT_EQ(books->Kalmo_FrogCount.Integer(), 2);
    EXPECT_EQ(books->Garden_ItemsFound.Integer(), 1);
    EXPECT_EQ(books->Garden_Drawing.CloseUpOf(), "Garden1");
    // The XML gives the link on the drawing's side only; the room's list of close-ups is filled
    // from it.
    EXPECT_EQ(books->Garden1.CloseUps, std::vector<std::string>{"Garden_Drawing"});
    EXPECT_TRUE(books->Quenn->IsEnabled());  // not named: its defaults
}

}  // namespace
}  // namespace bookscontenttest
