// Each book read through with its own skip buttons in the books' game: every chapter in turn, in its room,
// one step back at the end, and past the last chapter back to the library with the book finished.
#include "BooksRun.h"

#include "core/AbstractEntityContent.h"
#include "core/RoomContent.h"
#include "books/sample/SampleContent.h"
#include "books/shell/BookChoice.h"
#include "core/content/GameEvent.h"

namespace booktest {
namespace {

// A book's chapters are looked up by their flow parent, while the run opens at the named first
// context. The two need not share a prefix: ZORV begins at FOREST_Scene1.
struct Book {
    const char* parent;
    const char* first;
    size_t chapters;
};

class EveryChapter : public BooksRun, public ::testing::WithParamInterface<Book> {};

TEST_P(EveryChapter, TheSkipButtonStepsThroughTheBookChapterByChapterEachInItsRoom) {
    const Book book = GetParam();
    ASSERT_TRUE(OpenAt(book.first));
    const std::vector<FlowContext*> chapters = Chapters(book.parent);
    // Has to stop the test when it fails: the walk and the step back below rely on the list, and
    // the step back needs at least two chapters.
    ASSERT_EQ(chapters.size(), book.chapters);
    for (size_t i = 0; i < chapters.size(); ++i) {
        const std::string name = FlowContext::NameOf(chapters[i]);
        SCOPED_TRACE(name);
        // Waits for the chapter and for the reading to be open before anything is pressed. If it
        // never comes, the message names the chapter where the book stopped.
        ASSERT_TRUE(Until([&] { return Reading() && Chapter() == name; })) << "at " << Chapter();
        EXPECT_EQ(Game()->CurrentRoomName(), chapters[i]->Location);
        // Not pressed in the last chapter, where it would leave the book and there would be no
        // chapter to step back from.
        if (i + 1 < chapters.size()) Press("SkipButtonBook");
    }
    Press("SkipBackButton");
    const std::string previous = FlowContext::NameOf(chapters[chapters.size() - 2]);
    EXPECT_TRUE(Until([&] { return Reading() && Chapter() == previous; })) << "at " << Chapter();
}

// The parent becomes the end of each test's name, so it has to be unique in the list and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Books, EveryChapter,
                         ::testing::Values(Book{"FENLO", "FENLO_Scene1", 17}, Book{"TRUV", "TRUV_Scene1", 12},
                                           Book{"MOSK", "MOSK_Scene1", 18}, Book{"KALMO", "KALMO_Scene1", 14},
                                           Book{"ZORV", "FOREST_Scene1", 6}),
                         [](const auto& info) { return std::string(info.param.parent); });

// A book's last story chapter marks its cover "read" and writes its word; the jump-and-run after it is the
// last chapter, and the skip button there, or the jump-and-run won, goes back to the library.
struct Ending {
    // The contexts are where the run starts and where it has to pass through; the cover and the
    // word are what must be left behind. The word need not match the contexts' prefix: TRUV writes
    // CIRCUS and FOREST writes ZORV.
    const char* lastStory;
    const char* jumpAndRun;
    const char* cover;
    const char* word;
};

class PastTheLastChapter : public BooksRun, public ::testing::WithParamInterface<Ending> {
protected:
    bool InTheLibrary() { return Reading() && Chapter() == "StartMenu"; }
    // Called once the library is reached. A missing cover ends only this helper, before its state
    // would be read through a null pointer.
    void ExpectTheBookFinished() {
        const Ending book = GetParam();
        EXPECT_EQ(Game()->CurrentRoomName(), "LibraryInside");
        const auto* cover = OrbelSystem::AbstractEntityContent::FromName(book.cover);
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(cover->state(), "read");
        EXPECT_EQ(Game()->LastBook, book.word);
    }
};

TEST_P(PastTheLastChapter, TheSkipButtonGoesBackToTheLibraryWithTheCoverReadAndTheBookWritten) {
    const Ending book = GetParam();
    // Opened one chapter before the jump-and-run, because the cover and the word come from the
    // last story chapter. Starting in the jump-and-run would leave that part out.
    ASSERT_TRUE(OpenAt(book.lastStory));
    Press("SkipButtonBook");
    ASSERT_TRUE(Until([&] { return Reading() && Chapter() == book.jumpAndRun; })) << "at " << Chapter();
    Press("SkipButtonBook");
    ASSERT_TRUE(Until([&] { return InTheLibrary(); })) << "at " << Chapter();
    ExpectTheBookFinished();
}

TEST_P(PastTheLastChapter, TheJumpAndRunWonGoesBackToTheLibrary) {
    const Ending book = GetParam();
    ASSERT_TRUE(OpenAt(book.lastStory));
    Press("SkipButtonBook");
    ASSERT_TRUE(Until([&] { return Reading() && Chapter() == book.jumpAndRun; })) << "at " << Chapter();
    // The win is sent as an event in place of playing the game through, so this covers what
    // follows a win and not how one is reached.
    Game()->TriggerEvent(OrbelSystem::GameEvent("win", {"something"}));
    ASSERT_TRUE(Until([&] { return InTheLibrary(); })) << "at " << Chapter();
    ExpectTheBookFinished();
}

INSTANTIATE_TEST_SUITE_P(
    Books, PastTheLastChapter,
    ::testing::Values(Ending{"FENLO_Game_DrawPet", "FENLO_JumpAndRun", "RankelgrundBook_LibraryInside", "FENLO"},
                      Ending{"TRUV_Scene9", "TRUV_JumpAndRun", "TralloppaBook_LibraryInside", "CIRCUS"},
                      Ending{"MOSK_Scene11", "MOSK_JumpAndRun", "WundelhofBook_LibraryInside", "MOSK"},
                      Ending{"KALMO_Scene8", "KALMO_JumpAndRun", "KalmoReads_LibraryInside", "KALMO"},
                      Ending{"FOREST_Scene3", "FOREST_JumpAndRun", "TannwisperBook_LibraryInside", "ZORV"}),
    [](const auto& info) { return std::string(info.param.word); });

using TheLibraryRoom = BooksRun;

TEST_F(TheLibraryRoom, ReachedPastABooksEndOpensTheSampleBookWithAStoryThatAnswers) {
    ASSERT_TRUE(OpenAt("FOREST_JumpAndRun"));
    Press("SkipButtonBook");
    ASSERT_TRUE(Until([&] { return Reading() && Chapter() == "StartMenu"; })) << "at " << Chapter();
    OrbelSystem::SelectBook* sample = nullptr;
    world.ForEachComponent<OrbelSystem::SelectBook>([&](OrbelSystem::SelectBook& c) {
        if (c.BookToLoad == "Beispiel") sample = &c;
        // False once the book is found, which ends the walk over the components.
        return !sample;
    });
    ASSERT_NE(sample, nullptr);
    sample->HandleEntityClick();
    // The click only has to name the book to load; the book itself is opened by the button on the
    // panel that follows.
    ASSERT_TRUE(Until([&] { return OrbelSystem::GoToBookButton::BookToLoad == "Beispiel"; }));
    Frames(2);  // the panel shown, its buttons started
    Press("LibraryUI/ReadOn");
    // Looked up anew on each call, since the sample's content does not exist until the load is
    // under way.
    auto game = [&] { return world.FindFirst<OrbelSystem::SampleContent>(); };
    ASSERT_TRUE(Until([&] {
        // The tests run from left to right, so the content is checked for null before it is used.
        // The room change and the lock come last because a click sent while either holds might not
        // be answered.
        return game() && game()->GameStarted && game()->CurrentRoom() && FlowContext::Active() &&
               !Content::inRoomChange() && !Content::InteractionLock().IsLocked();
    }));
    EXPECT_EQ(Chapter(), "DEMO_Chapter1");
    // Read before the click, so the test asks for exactly one more whatever the counter held.
    const int before = game()->DemoClicks.Integer();
    game()->TriggerEvent(OrbelSystem::GameEvent("clicked", {"Ball"}));
    Frames(30);
    EXPECT_EQ(game()->DemoClicks.Integer(), before + 1);
}

using TheBooksGame = BooksRun;

// Which context is opened does not matter here; it only brings up the game with its flow and
// rooms. The room check does not stop at a failure, so one run names every context whose room is
// not registered.
TEST_F(TheBooksGame, HasEveryContextUnderItsFlowParentEachInARegisteredRoom) {
    ASSERT_TRUE(OpenAt("FOREST_Scene1"));
    size_t contexts = 0;
    for (const char* parent : {"Library", "FENLO", "TRUV", "MOSK", "KALMO", "ZORV"})
        for (FlowContext* context : Chapters(parent)) {
            ++contexts;
            EXPECT_NE(OrbelSystem::RoomContent::FromName(context->Location), nullptr) << FlowContext::NameOf(context);
        }
    // The five books give 17 + 12 + 18 + 14 + 6 = 67, which leaves 3 for the library. A chapter
    // added to a book changes this sum as well as that book's own count above.
    EXPECT_EQ(contexts, 70u);
}

}  // namespace
}  // namespace booktest
