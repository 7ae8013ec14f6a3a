// Each book read through with its own skip buttons in the books' game: every chapter in turn, in its room,
// and one step back at the end.
#include "BooksRun.h"

#include "core/RoomContent.h"

namespace booktest {
namespace {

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
    ASSERT_EQ(chapters.size(), book.chapters);
    for (size_t i = 0; i < chapters.size(); ++i) {
        const std::string name = FlowContext::NameOf(chapters[i]);
        SCOPED_TRACE(name);
        ASSERT_TRUE(Until([&] { return Reading() && Chapter() == name; })) << "at " << Chapter();
        EXPECT_EQ(Game()->CurrentRoomName(), chapters[i]->Location);
        if (i + 1 < chapters.size()) Press("SkipButtonBook");
    }
    Press("SkipBackButton");
    const std::string previous = FlowContext::NameOf(chapters[chapters.size() - 2]);
    EXPECT_TRUE(Until([&] { return Reading() && Chapter() == previous; })) << "at " << Chapter();
}

INSTANTIATE_TEST_SUITE_P(Books, EveryChapter,
                         ::testing::Values(Book{"FENLO", "FENLO_Scene1", 17}, Book{"TRUV", "TRUV_Scene1", 12},
                                           Book{"MOSK", "MOSK_Scene1", 18}, Book{"KALMO", "KALMO_Scene1", 14},
                                           Book{"ZORV", "FOREST_Scene1", 6}),
                         [](const auto& info) { return std::string(info.param.parent); });

using TheBooksGame = BooksRun;

TEST_F(TheBooksGame, HasEveryContextUnderItsFlowParentEachInARegisteredRoom) {
    ASSERT_TRUE(OpenAt("FOREST_Scene1"));
    size_t contexts = 0;
    for (const char* parent : {"Library", "FENLO", "TRUV", "MOSK", "KALMO", "ZORV"})
        for (FlowContext* context : Chapters(parent)) {
            ++contexts;
            EXPECT_NE(OrbelSystem::RoomContent::FromName(context->Location), nullptr) << FlowContext::NameOf(context);
        }
    EXPECT_EQ(contexts, 70u);
}

}  // namespace
}  // namespace booktest
