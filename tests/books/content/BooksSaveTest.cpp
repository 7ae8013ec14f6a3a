/*
 * Follows values from the running game into the save file and back. The tests save slot 1, often
 * edit the file's text, change the running game so that file and game differ, and then load. What
 * the game holds afterwards tells which side won: records, variables, categories, entity variables
 * or resume fields. Load steps the world until the load routine is done, so results are read only
 * after it returns.
 */
#include <string>

#include "BooksFixture.h"

namespace bookscontenttest {
namespace {

using BooksSave = BooksFixture;

TEST_F(BooksSave, EverySavedGameReadsAsInterruptedWhileTheRunningGameKeepsItsValue) {
    TestBooks* books = StartGame();
    books->Settings.AppInterrupted(false);
    ASSERT_TRUE(books->Save());
    // The file says true although the running game says false, so saving must not write the
    // setting back into the game. Searching for the next variable's opening tag in the same string
    // also fixes the entry's place.
    EXPECT_NE(File("1.save").find("<Settings_AppInterrupted>true</Settings_AppInterrupted><Circus_InstrumentsFound>"),
              std::string::npos);  // in its place among the variables
    EXPECT_FALSE(books->Settings.AppInterrupted());

    ASSERT_TRUE(Load(books));
    EXPECT_TRUE(books->Settings.AppInterrupted());
}

TEST_F(BooksSave, ALoadTakesTheFilesRecordsAndWhatReferredToTheOldOnesFollows) {
    TestBooks* books = StartGame();
    // Sets up a reference to a record that the load will replace, so that the end of the test can
    // see what becomes of it.
    books->NextItem_Garden_House(books->Wheel_Garden_House);
    books->Apple_Garden_Groceries->state("eaten");
    books->LastBook = std::string(LastBookWords::Forest);
    books->LastFORESTScene = "FOREST_Scene2";
    ASSERT_TRUE(books->Save());
    // As a save made before the bear's sorcerer existed.
    std::string text = File("1.save");
    // Cuts from the opening tag through the end of the closing one, hence the closing tag's length
    // is added before the start is taken off.
    const size_t sorcerer = text.find("<Sorcerer>");
    text.erase(sorcerer, text.find("</Sorcerer>") + std::string("</Sorcerer>").size() - sorcerer);
    host::Storage::WriteText("1.save", text);
    // These copies keep the old records alive through the load. Without them a new record could be
    // given the old one's address, and the inequality check would mean nothing.
    const EntityPtr oldWheel = books->Wheel_Garden_House, oldSorcerer = books->Sorcerer;
    books->Apple_Garden_Groceries->state("fresh");
    books->LastBook.clear();

    ASSERT_TRUE(Load(books));
    EXPECT_NE(books->Wheel_Garden_House, oldWheel);
    EXPECT_EQ(AbstractEntityContent::SharedFromName("Wheel_Garden_House"), books->Wheel_Garden_House);
    EXPECT_TRUE(books->Items_Garden_House->Contains(books->Wheel_Garden_House.get()));
    EXPECT_EQ(books->Apple_Garden_Groceries->state(), "eaten");
    EXPECT_EQ(books->Sorcerer, oldSorcerer);  // not in the file: the constructed record stays
    EXPECT_EQ(AbstractEntityContent::SharedFromName("Sorcerer"), oldSorcerer);
    // The entity variables are not saved and stood for replaced records: they stand for none.
    EXPECT_FALSE(AbstractEntityContent::HasValue(books->NextItem_Garden_House()));
    EXPECT_EQ(books->LastBook, "ZORV");
    EXPECT_EQ(books->LastFORESTScene, "FOREST_Scene2");
}

TEST_F(BooksSave, LoadingTheValuesTheGameHasRaisesNoChange) {
    TestBooks* books = StartGame();
    books->Circus.AcrobatsStacked(2);
    ASSERT_TRUE(books->Save());
    books->Circus.AcrobatsStacked(3);
    std::vector<std::string> changed;
    // The handlers are attached after both writes above, so only what the load changes is listed.
    // They hold the local vector by reference and must not be raised once the test has returned.
    for (const auto& [name, variable] : SavedVariable::ByName())
        variable->Changed.Add(*books, [&changed](SavedVariable& v) { changed.push_back(v.name()); });

    ASSERT_TRUE(Load(books));
    // AppInterrupted reads true from the file.
    EXPECT_EQ(changed, (std::vector<std::string>{"Settings_AppInterrupted", "Circus_AcrobatsStacked"}));
}

// What a file changes of the running game when it is read without taking its records and values: only the
// variables behind the typed records' properties, and only from an element read whole.
TEST_F(BooksSave, AFileChangesTheTypedRecordsVariablesOnlyFromElementsReadWhole) {
    // aWordsClicked is the value expected after the load: 5 if the file's value came through, 1 if
    // the running game kept its own.
    struct Case {
        const char* what;
        std::function<std::string(std::string)> edit;
        int aWordsClicked;
        bool loads;
    };
    // Turns an edit of the Kalmo element into an edit of the whole file. The element's text is
    // handed over without its closing tag, so text appended to it still lands inside the element.
    const auto kalmo = [](std::function<void(std::string&)> edit) {
        return [edit](std::string text) { return EditElement(std::move(text), "Kalmo", edit); };
    };
    const Case cases[] = {
        {"as written", [](std::string text) { return text; }, 5, true},
        {"properties before the record's fields",
         kalmo([](std::string& e) {
             Replace(e, "<AWordsClicked>5</AWordsClicked>", "");
             Replace(e, "<Kalmo>", "<Kalmo><AWordsClicked>5</AWordsClicked>");
         }),
         5, true},
        {"a faulty field after the property",
         kalmo([](std::string& e) { e += "<IsEnabled>maybe</IsEnabled>"; }), 1, true},
        {"truncated", [](std::string text) { return text.substr(0, text.size() / 2); }, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh game for each case, as no case may see the last one's variables. The world goes
        // before the statics are reset, the same order as in TearDown.
        world.reset();
        CoreStatics::ResetAll();
        world = std::make_unique<host::World>();
        TestBooks* books = StartGame();
        // With this behaviour the load leaves the running game's records and plain variables in
        // place, which the unchanged Kalmo record and the 3 found items confirm below.
        books->loadingBehaviour = LoadingBehaviour::LoadRoom;
        books->Kalmo->AWordsClicked(5);
        books->Garden.ItemsFound(2);
        books->LastKALMOScene = "KALMO_Scene3";
        ASSERT_TRUE(books->Save());
        host::Storage::WriteText("1.save", c.edit(File("1.save")));
        // From here file and game differ in three values: 5 against 1, 2 against 3, and
        // KALMO_Scene3 against KALMO_Scene4.
        books->Kalmo->AWordsClicked(1);
        books->Garden.ItemsFound(3);
        books->LastKALMOScene = "KALMO_Scene4";
        const EntityPtr record = books->Kalmo;

        EXPECT_EQ(Load(books), c.loads);
        EXPECT_EQ(books->Kalmo_AWordsClicked.Integer(), c.aWordsClicked);
        EXPECT_EQ(books->Garden.ItemsFound(), 3);
        EXPECT_EQ(books->Kalmo, record);
        // The resume scene is taken from the file even though records are not, but only if the
        // load succeeds; the truncated file leaves KALMO_Scene4.
        EXPECT_EQ(books->LastKALMOScene, c.loads ? "KALMO_Scene3" : "KALMO_Scene4");
    }
}

}  // namespace
}  // namespace bookscontenttest
