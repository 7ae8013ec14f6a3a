// Every scene set-up of the school and forest books keeps the books' conventions: a story scene or a
// mini game records the book's bookmark, whether it is a mini game and that the child came from the
// book; the jump-and-run makes the small platformer kangaroo the player; the last scene names the book.
#include <string>

#include "BookScenarios.h"
#include "books/content/scripts/ScriptTables.h"

namespace bookscripttest {
namespace {

struct Book {
    const char* file;
    std::string BooksContent::*bookmark;
    const char* lastScene;
    const char* word;  // what the last scene writes into LastBook
};

bool IsMiniGame(const std::string& context) {
    return (context.find("_Game_") != std::string::npos && context != "MOSK_Game_Feeding") ||
           context == "FOREST_Berries";
}

struct SetUpConventions : BookScenarios {};

TEST_F(SetUpConventions, EverySchoolAndForestSetUpKeepsTheBooksConventions) {
    StartIn("LibraryInside", "", {});
    const Book bookTables[] = {
        {"Resources/Content/Scripts/School.txt", &BooksContent::LastSCHOOLScene, "MOSK_Scene11", "MOSK"},
        {"Resources/Content/Scripts/Forest.txt", &BooksContent::LastFORESTScene, "FOREST_Scene3", "ZORV"},
    };
    for (const Book& book : bookTables) {
        const BookScripts::CompiledBook* compiled = nullptr;
        for (const auto& candidate : books->Scripts()->books)
            if (candidate->file == book.file) compiled = candidate.get();
        ASSERT_NE(compiled, nullptr) << book.file;
        for (const auto& [context, program] : compiled->setUps) {
            SCOPED_TRACE(context);
            books->*book.bookmark = "before";
            books->LastBook = "before";
            books->playerName = "before";
            books->Settings.IsMiniGame(!IsMiniGame(context));
            books->Settings.CameFromBook(false);
            BookScripts::RunProgram(*program, *books);
            EXPECT_EQ(books->LastBook, context == book.lastScene ? book.word : "before");
            if (context.ends_with("_JumpAndRun")) {
                EXPECT_EQ(books->playerName, "KangarooPlatformerSmall");
                EXPECT_EQ(books->KangarooPlatformerSmall->state(), "static");
                EXPECT_EQ(books->*book.bookmark, "before");
                continue;
            }
            EXPECT_EQ(books->*book.bookmark, context);
            EXPECT_EQ(books->Settings.IsMiniGame(), IsMiniGame(context));
            EXPECT_TRUE(books->Settings.CameFromBook());
            EXPECT_EQ(books->playerName, "before");
        }
    }
}

}  // namespace
}  // namespace bookscripttest
