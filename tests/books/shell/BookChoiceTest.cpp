// Choosing a book: the cover zooms and shows the panel with its title, the panel's buttons open the book
// at its bookmark or its start, and a book that cannot open says so once and leaves the library showing.
#include <gtest/gtest.h>

#include <string>

#include "../content/BooksFixture.h"
#include "books/shell/BookChoice.h"
#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Storage.h"
#include "host/render/Camera.h"
#include "host/ui/Text.h"
#include "story/flow/FlowContext.h"
#include "support/TempDir.h"
#include "ui/ReadingSettings.h"
#include "ui/UIElement.h"
#include "ui/UserInterface.h"

namespace booktest {
namespace {
using namespace OrbelSystem;
using bookscontenttest::TestBooks;

// The books' game with a few chapters of two books, each under its book's flow parent.
struct BookChoice : bookscontenttest::BooksFixture {
    // Both are filled in SetUp and only pointed to here, so they are of use only between SetUp and
    // the end of a test.
    TestBooks* books = nullptr;
    GoToBookButton* button = nullptr;

    void SetUp() override {
        BooksFixture::SetUp();
        books = StartGame();
        // The interface scene's library panel.
        host::Object* ui = world->CreateObject("UserInterface");
        auto* registry = ui->AddComponent<UserInterface>();
        // The panel is put under the interface before AssureLoaded is called; the tests then fetch
        // it by its name through GetElement.
        world->CreateObject("LibraryUI", ui)->AddComponent<UIElement>();
        registry->AssureLoaded();
        host::Object* flow = world->CreateObject("Flow");
        // These give a start, a later chapter to bookmark and a jump-and-run for one book, and a
        // second book whose chapter names differ from its parent's name.
        Chapter(flow, "FENLO", "FENLO_Scene1");
        Chapter(flow, "FENLO", "FENLO_Scene3");
        Chapter(flow, "FENLO", "FENLO_JumpAndRun");
        Chapter(flow, "ZORV", "FOREST_Scene1");
        Chapter(flow, "ZORV", "FOREST_Berries");
        // Points at a room that isn't registered, which is what makes the "Brummeling" case below
        // a refused one.
        Chapter(flow, "KALMO", "KALMO_Scene1")->Location = "Nowhere";
        button = world->CreateObject("ReadOn")->AddComponent<GoToBookButton>();
        Steps(2);
    }
    // The first chapter of a parent creates the group, later ones join it, so the order of the
    // calls is the order of the chapters under it.
    FlowContext* Chapter(host::Object* flow, const std::string& parent, const std::string& name) {
        host::Object* group = flow->FindChild(parent);
        if (!group) group = world->CreateObject(parent, flow);
        auto* context = world->CreateObject(name, group)->AddComponent<FlowContext>();
        // Lets a chapter become active without a room to load, as the tests register none for
        // these chapters.
        context->activationBehaviour = FlowContext::ActivationOverrideBehaviour::DontLoadRoom;
        return context;
    }
    // Steps of a quarter second: Steps(2) is half a second, Steps(8) two seconds.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world->Step(0.25f);
    }
    std::string Active() { return FlowContext::NameOf(FlowContext::Active()); }
};

TEST_F(BookChoice, TheButtonOpensTheBookAtItsBookmarkOrItsStart) {
    struct Case {
        std::string title, bookmark;
        BookLoadType type;
        std::string opens;  // "" : refused, the library stays
        bool together;
    };
    // The rows share one running game. A bookmark to a chapter that doesn't exist falls back to
    // the start, and the jump-and-run ignores the bookmark.
    const Case cases[] = {
        {"Rankelgrund", "FENLO_Scene3", BookLoadType::Alone, "FENLO_Scene3", false},
        {"Rankelgrund", "", BookLoadType::Alone, "FENLO_Scene1", false},
        {"Rankelgrund", "FENLO_Gone", BookLoadType::Together, "FENLO_Scene1", true},
        {"Rankelgrund", "FENLO_Scene3", BookLoadType::JumpNRun, "FENLO_JumpAndRun", false},
        {"Tralloppa", "", BookLoadType::Alone, "", false},              // no chapter of it registered
        {"Brummeling", "", BookLoadType::Alone, "", false},             // its first room is not registered
        {"Gibt es nicht", "", BookLoadType::Alone, "", false},          // no such book
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + " " + c.bookmark);
        books->LastFENLOScene = c.bookmark;
        // Set to the opposite of what is expected, so the check further down fails if the button
        // leaves the setting alone.
        books->Settings.Multiplayer(!c.together);
        UserInterface::GetElement("LibraryUI")->Show(false);
        // Earlier rows leave a chapter active, so a refusal is checked against that chapter and
        // not against null.
        FlowContext* before = FlowContext::Active();
        GoToBookButton::BookToLoad = c.title;
        button->loadType = c.type;
        // Made anew for each row, just before the press, so that the count covers this row's
        // warnings alone.
        host::LogCapture log;
        button->GoToBook();
        Steps(2);
        if (c.opens.empty()) {
            EXPECT_EQ(log.Count(host::LogLevel::Warning), 1);
            EXPECT_TRUE(UserInterface::GetElement("LibraryUI")->visible());
            EXPECT_EQ(FlowContext::Active(), before);
            // A refused row ends here; its together value isn't checked.
            continue;
        }
        EXPECT_EQ(Active(), c.opens);
        EXPECT_FALSE(UserInterface::GetElement("LibraryUI")->visible());
        EXPECT_EQ(books->Settings.Multiplayer(), c.together);
        EXPECT_EQ(ReadingSettings::Get(ReadingSetting::Tandem), c.together);
        EXPECT_FALSE(button->wasClicked) << "free again once the activation is done";
    }
}

TEST_F(BookChoice, TheStartOfBookButtonSkipsToTheFirstChapterOfTheActiveBookAndStartsItsBookmarkOver) {
    auto* restart = world->CreateObject("FromStart")->AddComponent<GoToStartOfBookButton>();
    struct Case {
        std::string active, after;
        // Points at the game's own bookmark field, so one loop can set and check a different field
        // for each book.
        std::string* bookmark;
    };
    const Case cases[] = {
        {"FENLO_Scene3", "FENLO_Scene1", &books->LastFENLOScene},
        {"FOREST_Berries", "FOREST_Scene1", &books->LastFORESTScene},  // the forest's chapters are under "ZORV"
    };
    for (const Case& c : cases) {
        *c.bookmark = c.active;
        // The button works from the active chapter, so that has to be in place first; the
        // assertion after the steps stops the test if it isn't.
        FlowContext::FromName(c.active)->ActivateAndPlay();
        Steps(2);
        ASSERT_EQ(Active(), c.active);
        restart->HandleClick();
        Steps(2);
        EXPECT_EQ(Active(), c.after);
        // The bookmark was set to the later chapter above, so FENLO_Scene3 turning into
        // FENLO_Scene1 shows that the button rewrote it.
        EXPECT_EQ(*c.bookmark, c.after);
    }
}

TEST_F(BookChoice, ATapOnACoverWhileTheFlowGateIsHeldDoesNothing) {
    auto* cover = world->CreateObject("Cover")->AddComponent<SelectBook>();
    cover->BookToLoad = "Rankelgrund";
    // The title is static and may still hold an earlier test's book, which would spoil the check
    // for an empty one.
    GoToBookButton::BookToLoad.clear();
    UserInterface::GetElement("LibraryUI")->Hide(false);
    // The id is kept because the same one has to be given back to Unblock at the end; the gate is
    // shared and would otherwise stay held after the test.
    const host::InstanceId dialogue = Content::FlowLock().Block();
    cover->HandleEntityClick();
    // Two seconds, longer than the 1.33 s a tapped cover needs to show its panel in the test
    // below, so a late reaction would be seen.
    Steps(8);
    EXPECT_EQ(GoToBookButton::BookToLoad, "");
    EXPECT_FALSE(UserInterface::GetElement("LibraryUI")->visible());
    Content::FlowLock().Unblock(dialogue);
}

// A cover in the library, where no game runs: the panel and its title are the cover's own objects.
TEST(SelectBook, TheCoverZoomsTowardsTheCameraShowsThePanelWithItsTitleAndGoesBackWhenThePanelHides) {
    // This test has no fixture, so it clears the shared state itself, here and again at its end.
    CoreStatics::ResetAll();
    host::World world;
    host::Object* eye = world.CreateObject("Camera");
    eye->SetTag("MainCamera");
    eye->SetPosition({0, 0, -10});
    eye->AddComponent<host::Camera>();
    host::Object* panel = world.CreateObject("LibraryPanel");
    auto* title = world.CreateObject("Title", panel)->AddComponent<host::Text>();
    // Has to start hidden, as the cover goes back once its panel is no longer showing.
    panel->SetActive(false);
    host::Object* book = world.CreateObject("Cover");
    book->SetPosition({3, 2, 0});
    auto* cover = book->AddComponent<SelectBook>();
    cover->BookToLoad = "Beispiel";
    // A straight line from 0 to 1 makes the progress equal to the time share, so the half-way
    // values below can be worked out by hand.
    cover->animationCurve = host::Curve::Linear(0, 0, 1, 1);
    cover->LibraryUI = host::Weak<host::Object>(panel);
    cover->BookTitleText = host::Weak<host::Text>(title);
    const float frame = 1.0f / 60;
    world.Step(frame);

    cover->HandleEntityClick();
    // Ten frames are 0.167 s, half of a zoom of a third of a second. Scale goes from 1 to 4, half
    // way 2.5; y goes from 2 to -1, half way 0.5. One frame is a twentieth of the way, 0.15 in
    // both, which the tolerance of 0.2 covers.
    for (int i = 0; i < 10; ++i) world.Step(frame);  // half way: t = 0.5
    EXPECT_TRUE(Content::InteractionLock().IsLocked());
    EXPECT_TRUE(Content::FlowLock().IsLocked());
    EXPECT_NEAR(book->LocalScale().x, 2.5f, 0.2f);
    EXPECT_NEAR(book->Position().y, 0.5f, 0.2f) << "towards one unit below the camera";
    // Seventy frames since the tap: the zoom has reached its full scale of 4, but the panel isn't
    // due before frame 80.
    for (int i = 0; i < 60; ++i) world.Step(frame);  // 1.17 s: zoomed, waiting
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_EQ(book->LocalScale().x, 4.0f);
    // Frame 85, five past the due one, so rounding in the summed frame times can't decide the
    // result.
    for (int i = 0; i < 15; ++i) world.Step(frame);  // 1.33 s and a little
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(title->text, "Beispiel");
    EXPECT_EQ(GoToBookButton::BookToLoad, "Beispiel");
    EXPECT_FALSE(Content::InteractionLock().IsLocked()) << "the panel's buttons answer";
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    // Half a second more with the panel open, to show that the cover returns because the panel
    // hides and not because time has passed.
    for (int i = 0; i < 30; ++i) world.Step(frame);
    EXPECT_EQ(book->LocalScale().x, 4.0f) << "zoomed while its panel shows";
    EXPECT_TRUE(cover->Shown());
    // Hidden from outside, as closing the panel would do. One step has to bring the cover back to
    // its exact place and scale, without a zoom.
    panel->SetActive(false);
    world.Step(frame);
    EXPECT_EQ(book->Position(), (host::Vec3{3, 2, 0}));
    EXPECT_EQ(book->LocalScale().x, 1.0f);
    EXPECT_FALSE(cover->Shown());
    CoreStatics::ResetAll();
}

TEST(SelectBook, ACoverThatGoesInMidZoomLeavesTheGatesOpen) {
    CoreStatics::ResetAll();
    host::World world;
    host::Object* book = world.CreateObject("Cover");
    // No camera, panel or title is given: the cover is gone before it would need to show them.
    auto* cover = book->AddComponent<SelectBook>();
    cover->BookToLoad = "Beispiel";
    world.Step(1.0f / 60);
    cover->HandleEntityClick();
    world.Step(1.0f / 60);
    // Without this the last checks would also pass for a tap that never closed the gate.
    ASSERT_TRUE(Content::FlowLock().IsLocked());
    book->Destroy();  // the game scene opened alone over the library, say
    world.Step(1.0f / 60);
    EXPECT_FALSE(Content::InteractionLock().IsLocked());
    EXPECT_FALSE(Content::FlowLock().IsLocked());
    CoreStatics::ResetAll();
}

TEST(LibraryOpening, ABookOpensInItsGameAndSlotTheBooksWithoutASaveAtTheChosenChapter) {
    struct Case {
        std::string title;
        LibraryOpening how;
        bool opens, newGame;
        std::string slot, jump;
    };
    // The fourth field is StartNewGame, and it stays false for the five books even from the start:
    // "Brummeling" gets its first chapter as the jump instead, while "Beispiel" gets a new game
    // and no jump.
    const Case cases[] = {
        {"Beispiel", {}, true, false, "1", ""},
        {"Beispiel", {.fromStart = true}, true, true, "1", ""},
        {"Beispiel", {.type = BookLoadType::JumpNRun}, false, false, "untouched", ""},  // it has no jump-and-run
        // The five books share one game and save; without a save the game starts at the chapter.
        {"Rankelgrund", {}, true, false, "Books", "FENLO_Scene1"},
        {"Tannwisper", {.type = BookLoadType::JumpNRun}, true, false, "Books", "FOREST_JumpAndRun"},
        {"Brummeling", {.fromStart = true}, true, false, "Books", "KALMO_Scene1"},
    };
    // An empty folder as the storage root, so no save is found and the rows of the five books have
    // to name a chapter.
    testsupport::TempDir saves;
    host::Storage::SetRoot(saves.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // All three settings are static, so each row sets them anew. "untouched" is no real slot:
        // finding it afterwards shows that a refused opening wrote nothing there.
        Content::GameSettings::StartNewGame = false;
        Content::GameSettings::SaveGameSlot = "untouched";
        Content::GameSettings::JumpToQuest.clear();
        host::LogCapture log;
        // The result of FindBook is used unchecked, so a title added to the table has to be one it
        // finds. There is no world here; the opening is judged by its return value, its warnings
        // and the settings.
        EXPECT_EQ(OpenBookFromLibrary(*FindBook(c.title), c.how), c.opens);
        EXPECT_EQ(log.Count(host::LogLevel::Warning), c.opens ? 0 : 1);
        EXPECT_EQ(Content::GameSettings::StartNewGame, c.newGame);
        EXPECT_EQ(Content::GameSettings::SaveGameSlot, c.slot);
        EXPECT_EQ(Content::GameSettings::JumpToQuest, c.jump);
    }
    // The choice, the storage root and the settings outlive the test, so they are put back for the
    // tests that follow, the root before the temporary folder goes out of scope.
    ResetBookChoice();
    host::Storage::SetRoot(host::Storage::DefaultRoot());
    Content::GameSettings::SaveGameSlot = "1";
    Content::GameSettings::StartNewGame = false;
    Content::GameSettings::JumpToQuest.clear();
}

}  // namespace
}  // namespace booktest
