// The whole game through the save game: written in this process, read and written again by a second
// run of this test program (the test below that runs only when asked for by the first).
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BooksFixture.h"
#include "WholeGame.h"

namespace bookscontenttest {
namespace {

constexpr const char* kSecondRunFolder = "ORBEL_BOOKS_SECOND_RUN";

using BooksRoundTrip = BooksFixture;

TEST_F(BooksRoundTrip, ASavedWholeGameReadInAnotherProcessIsWrittenAgainByteForByte) {
    RegisterElements();
    TestBooks* books = StartGame();
    FillWholeGame(*books);
    bool visible = false;
    for (auto& [name, element] : elements) element->visible(visible = !visible);
    ASSERT_TRUE(books->Save());
    const std::string first = File("1.save");
    // The generated entries in their order: records, saved variables, interface states; the resume
    // fields after the runtime's.
    std::vector<std::string> order;
#define BOOKS_ENTITY(name, type) order.push_back(#name);
#define BOOKS_SAVED(group, property, kind) order.push_back(#group "_" #property);
#define BOOKS_INTERFACE(name, kind) order.push_back(#name);
#include "books/content/BooksContent.inc"
    for (const char* resume : {"LastFENLOScene", "LastTRUVScene", "LastSCHOOLScene", "LastKALMOScene",
                               "LastFORESTScene", "LastBook"})
        order.push_back(resume);
    ContentGameState parsed;
    ASSERT_TRUE(SavingContent::ReadState(first, parsed, "1.save"));
    EXPECT_EQ(parsed.EntryNames(), order);

    const std::filesystem::path saves = dir.Path() / "persistent";
    ::setenv(kSecondRunFolder, saves.c_str(), 1);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const int status = std::system((self + " --gtest_filter=BooksRoundTrip.SecondRun > /dev/null 2>&1").c_str());
    ::unsetenv(kSecondRunFolder);
    ASSERT_EQ(status, 0);

    // The second run counts its load; everything else is as it was read.
    std::string expected = first;
    Replace(expected, "<timesLoaded>0</timesLoaded>", "<timesLoaded>1</timesLoaded>");
    EXPECT_EQ(File("2.save"), expected);
}

TEST_F(BooksRoundTrip, SecondRun) {
    const char* folder = std::getenv(kSecondRunFolder);
    if (!folder) GTEST_SKIP() << "run by the round-trip test";
    host::Storage::SetRoot(folder);
    Content::gamePaused(true);  // the time played stays as read
    RegisterElements();
    TestBooks* books = MakeContent({}, true);
    for (int i = 0; i < 40 && !books->lastLoadSucceeded(); ++i) world->Step(0.25f);
    ASSERT_TRUE(books->lastLoadSucceeded());
    ASSERT_TRUE(books->Save("2"));
}

}  // namespace
}  // namespace bookscontenttest
