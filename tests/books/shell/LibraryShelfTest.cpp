// The library as a child and a parent meet it: opaque panels, a zoomed cover that stays over its panel,
// "Weiterlesen" only where there is something to continue, covers of read books marked from the save, grey
// covers that answer "Bald!", and "Neu anfangen" that asks before it deletes.
#include "ShellRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "books/content/BooksContent.h"
#include "books/shell/BookProgress.h"
#include "core/EntityContent.h"
#include "core/save/SaveGameRecords.h"
#include "core/save/SavingContent.h"
#include "host/Log.h"
#include "host/Resources.h"
#include "host/Storage.h"
#include "host/input/Input.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "story/flow/FlowContext.h"

namespace booktest {
namespace {
using namespace OrbelSystem;

// Drives the library scene as a user would, through simulated pointer presses, and reads the
// outcome from scene objects, save files and the log. A test that needs a save writes it before
// Open loads StartMenu, then finds its objects with At, Cover and Panel and presses them with Tap.
// After a tap on a cover that can open, 90 frames pass before the panel is looked at, since the
// cover zooms first. LibraryWithoutTheBooks runs the same helpers on a data folder that lacks one
// scene, so that some covers cannot open.
struct LibraryShelf : ShellRun {
    // The ASSERT_ macros return from the function they stand in, so this helper, Tap and WriteSave
    // must return void, and a failure inside one does not by itself end the calling test.
    void Open() {
        ASSERT_TRUE(world.Scenes_().LoadScene("StartMenu"));
        Frames(2);
    }
    // Looks the library up anew on each call, so it gives null once StartMenu is gone and not a
    // stale pointer. The path counts from the Canvas.
    host::Object* At(const std::string& path) {
        host::Object* library = world.FindObject("StartMenu");
        return library ? library->FindChild("Canvas/" + path) : nullptr;
    }
    host::Object* Cover(const std::string& title) {
        host::Object* found = nullptr;
        // Returning true goes on to the next cover, so the walk ends at the first one with this
        // title; an unknown title gives null, which Tap reports.
        world.ForEachComponent<SelectBook>([&](SelectBook& c) {
            if (c.BookToLoad == title) found = c.GetObject();
            return !found;
        });
        return found;
    }
    // A press and release of about a tenth of a second on the middle of an interface object.
    void Tap(host::Object* target) {
        ASSERT_NE(target, nullptr);
        host::Input::SetMousePosition(target->GetComponent<host::RectTransform>()->ScreenRect().center());
        // The pointer gets a frame of its own on the target before the button goes down; the two
        // frames after the release are there for the answer to the tap to show.
        Frames(1);
        host::Input::SetMouseButton(0, true);
        Frames(6);
        host::Input::SetMouseButton(0, false);
        Frames(2);
    }
    host::Object* Panel() { return At("Shelf/LibraryPanel"); }
    std::string ReadingCaption() {
        return Panel()->FindChild("ReadOn")->GetComponentInChildren<host::Text>(true)->text;
    }
    static void WriteSave(std::string_view slot, ContentGameState& state) {
        ASSERT_TRUE(host::Storage::WriteText(SaveGameFiles::ForSlot(slot).state, state.Text()));
    }
};

TEST_F(LibraryShelf, ItsPanelsAreOpaque) {
    Open();
    for (const char* panel : {"Shelf/LibraryPanel", "ParentsGate", "ParentsMenu", "ParentsMenu/ResetQuestion"}) {
        host::Object* object = At(panel);
        ASSERT_NE(object, nullptr) << panel;
        EXPECT_EQ(object->GetComponent<host::Image>()->color.a, 1.0f) << panel;
    }
}

// The books' game is read and made while the cover zooms; the book then opens in that game.
TEST_F(LibraryShelf, ACoversGameIsMadeWhileItZoomsAndTheBookOpensInIt) {
    Open();
    Tap(Cover("Rankelgrund"));
    // Holds two frames after the release, long before the panel shows, so the preparing begins
    // with the tap on the cover and not with a choice on the panel.
    EXPECT_TRUE(world.Scenes_().IsPrepared("BooksMasterScene"));
    Frames(90);
    ASSERT_TRUE(Panel()->ActiveSelf());
    EXPECT_EQ(world.FindObject("Flow"), nullptr) << "nothing of the game shows before it opens";
    Tap(Panel()->FindChild("FromStart"));
    EXPECT_FALSE(world.Scenes_().IsPrepared("BooksMasterScene"));
    // Instance may be null or another kind of game while scenes change; the dynamic_cast gives
    // null for both, and the wait goes on until the books' game has started.
    ASSERT_TRUE(RunUntil([] {
        auto* books = dynamic_cast<BooksContent*>(Content::Instance());
        return books && books->GameStarted;
    }));
    EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "FENLO_Scene1");
}

TEST_F(LibraryShelf, AZoomedCoverStaysOverItsPanelUntilThePanelCloses) {
    Open();
    host::Object* cover = Cover("Beispiel");
    auto* rect = cover->GetComponent<host::RectTransform>();
    const host::Vec2 onShelf = rect->AnchoredPosition();
    Tap(cover);
    Frames(90);  // a third of a second zooming, a second waiting
    ASSERT_TRUE(Panel()->ActiveSelf());
    EXPECT_EQ(cover->LocalScale().x, 2.0f) << "still zoomed while the panel shows";
    // Siblings are drawn in index order, so the higher index lies on top. Closing has to bring it
    // back below the panel's, or this cover would lie over the panel of the next book chosen.
    EXPECT_GT(cover->SiblingIndex(), Panel()->SiblingIndex()) << "drawn over the panel";
    const host::Rect panel = Panel()->GetComponent<host::RectTransform>()->ScreenRect();
    // The centre of each cover must fall inside the panel's rectangle, the zoomed one included, so
    // no other cover shows its middle beside the panel, where a tap could pick a second book.
    world.ForEachComponent<SelectBook>([&](SelectBook& other) {
        const host::Rect shown = other.GetObject()->GetComponent<host::RectTransform>()->ScreenRect();
        EXPECT_TRUE(panel.Contains(shown.center())) << other.BookToLoad << " is hidden by the panel or lies on it";
        return true;
    });
    for (const char* button : {"ReadOn", "ReadTogether", "FromStart", "Close"}) {
        const host::Rect r = Panel()->FindChild(button)->GetComponent<host::RectTransform>()->ScreenRect();
        EXPECT_FALSE(rect->ScreenRect().Contains(r.center())) << button << " is not under the zoomed cover";
    }
    Tap(Panel()->FindChild("Close"));
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_EQ(cover->LocalScale().x, 1.0f);
    EXPECT_EQ(rect->AnchoredPosition(), onShelf);
    EXPECT_LT(cover->SiblingIndex(), Panel()->SiblingIndex());
}

TEST_F(LibraryShelf, TheReadingButtonContinuesOnlyWhereThereIsSomethingToContinueAndReadBooksAreMarked) {
    struct Case {
        const char* title;
        const char* caption;
        bool read;
    };
    // A sample save; and the books' save with the garden's bookmark, the school's chapter active and the
    // forest's cover read.
    ContentGameState sample;
    sample.CurrentRoom = "DemoRoom1";
    WriteSave("1", sample);
    ContentGameState books;
    books.CurrentRoom = "School2";
    books.ActiveContext = "MOSK_Scene2";
    EntityContent forestCover;
    forestCover.name("TannwisperBook_LibraryInside");
    forestCover.state("read");
    books.SetEntry("TannwisperBook_LibraryInside", forestCover);
    books.SetTrailing("LastFENLOScene", "FENLO_Scene3");
    WriteSave("Books", books);
    // Rankelgrund, which starts at FENLO_Scene1, continues by its LastFENLOScene entry although
    // another chapter is active; Wundelhof continues by that active chapter. Tannwisper shows that
    // mark and caption are independent: its cover is read, yet with no place to go back to the
    // button says "Lesen".
    const Case cases[] = {
        {"Beispiel", "Weiterlesen", false}, {"Rankelgrund", "Weiterlesen", false},
        {"Tralloppa", "Lesen", false},      {"Wundelhof", "Weiterlesen", false},
        {"Brummeling", "Lesen", false},     {"Tannwisper", "Lesen", true},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        host::Object* cover = Cover(c.title);
        EXPECT_EQ(cover->FindChild("Read")->ActiveSelf(), c.read);
        Tap(cover);
        Frames(90);
        ASSERT_TRUE(Panel()->ActiveSelf());
        EXPECT_EQ(ReadingCaption(), c.caption);
        Tap(Panel()->FindChild("Close"));
    }
}

TEST_F(LibraryShelf, WithoutASaveEveryBookIsReadFromItsStart) {
    Open();
    for (const char* title : {"Beispiel", "Rankelgrund"}) {
        Tap(Cover(title));
        Frames(90);
        EXPECT_EQ(ReadingCaption(), "Lesen") << title;
        EXPECT_FALSE(Cover(title)->FindChild("Read")->ActiveSelf());
        Tap(Panel()->FindChild("Close"));
    }
}

TEST_F(LibraryShelf, AFaultySaveIsOneErrorNamingItAndIsKept) {
    ASSERT_TRUE(host::Storage::WriteText(SaveGameFiles::ForSlot("Books").state, "<ContentGameState><Broken"));
    // Captures from before Open, so that the loading of the library and the choice of the cover
    // both count; over the two together exactly one error is allowed.
    host::LogCapture log;
    Open();
    Tap(Cover("Rankelgrund"));
    Frames(90);
    EXPECT_EQ(ReadingCaption(), "Lesen");
    EXPECT_EQ(log.Count(host::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Books"));
    EXPECT_TRUE(host::Storage::FileExists(SaveGameFiles::ForSlot("Books").state));
}

TEST_F(LibraryShelf, NeuAnfangenAsksFirstKeepsTheSavesOnNoAndStartsEveryBookAnewOnYes) {
    ContentGameState sample;
    sample.CurrentRoom = "DemoRoom1";
    WriteSave("1", sample);
    ContentGameState books;
    books.CurrentRoom = "Garden1";
    WriteSave("Books", books);
    // Starting from slot "Books" gives the later check its meaning: after Yes the slot must have
    // gone back to "1".
    Content::GameSettings::SaveGameSlot = "Books";  // back from reading one of the five books
    Open();
    At("ParentsMenu")->SetActive(true);  // the gate passed (its own tests)
    Frames(2);
    host::Object* question = At("ParentsMenu/ResetQuestion");
    Tap(At("ParentsMenu/Reset"));
    EXPECT_TRUE(question->ActiveInHierarchy());
    EXPECT_TRUE(host::Storage::FileExists(SaveGameFiles::ForSlot("1").state));
    Tap(question->FindChild("No"));
    Frames(30);
    EXPECT_FALSE(question->ActiveInHierarchy());
    EXPECT_TRUE(host::Storage::FileExists(SaveGameFiles::ForSlot("1").state));
    EXPECT_NE(world.FindObject("StartMenu"), nullptr) << "still in the library";

    EXPECT_TRUE(host::Storage::FileExists(SaveGameFiles::ForSlot("Books").state));

    Tap(At("ParentsMenu/Reset"));
    Tap(question->FindChild("Yes"));
    // Both files are gone within the two frames Tap runs after the release, before the new game is
    // waited for, so that game cannot pick up an old state.
    EXPECT_FALSE(host::Storage::FileExists(SaveGameFiles::ForSlot("1").state));
    EXPECT_FALSE(host::Storage::FileExists(SaveGameFiles::ForSlot("Books").state));
    EXPECT_TRUE(RunUntil([&] { return Started(); })) << "a new game";
    EXPECT_EQ(Content::GameSettings::SaveGameSlot, "1") << "the sample in its own slot";
    Frames(30);
    EXPECT_FALSE(host::Storage::FileExists(SaveGameFiles::ForSlot("Books").state));
}

// The shipped data but the books' game scene, as where a book's scenes are still to come.
struct LibraryWithoutTheBooks : LibraryShelf {
    testsupport::TempDir data;
    // The base set-up runs first and the data root is replaced last, so that Open, called later,
    // reads from the temporary folder. The entries are linked, not copied; Scenes alone becomes a
    // real folder, because a link to the whole of it would bring BooksMasterScene.json back in.
    void SetUp() override {
        LibraryShelf::SetUp();
        // A symbolic link with a relative target is resolved from the link's own folder, so the
        // path is made absolute before links to it are set elsewhere.
        const std::filesystem::path shipped = std::filesystem::absolute(testsupport::DataDir());
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Scenes") std::filesystem::create_directory_symlink(entry.path(), data.Path() / entry.path().filename());
        std::filesystem::create_directory(data.Path() / "Scenes");
        for (const auto& entry : std::filesystem::directory_iterator(shipped / "Scenes"))
            if (entry.path().filename() != "BooksMasterScene.json")
                std::filesystem::create_symlink(entry.path(), data.Path() / "Scenes" / entry.path().filename());
        host::Resources::SetDataRoot(data.Path());
    }
};

TEST_F(LibraryWithoutTheBooks, ACoverWhoseBookCannotOpenIsGreyAndAnswersATapWithAWiggleAndBald) {
    Open();
    host::LogCapture log;
    for (const char* title : {"Beispiel", "Rankelgrund", "Tannwisper"}) {
        const host::Color c = Cover(title)->GetComponent<host::Image>()->color;
        // Grey means three equal channels. Beispiel does not depend on the scene left out and
        // keeps its colours, so the comparison must be false for it and true for the two others.
        EXPECT_EQ(c.r == c.g && c.g == c.b, std::string(title) != "Beispiel") << title;
    }
    host::Object* cover = Cover("Rankelgrund");
    auto* rect = cover->GetComponent<host::RectTransform>();
    const host::Vec2 onShelf = rect->AnchoredPosition();
    host::Object* soon = cover->FindChild("Soon");
    Tap(cover);
    EXPECT_TRUE(soon->ActiveInHierarchy());
    EXPECT_EQ(soon->GetComponentInChildren<host::Text>()->text, "Bald!");
    // Looks at each frame, because the wiggle returns to its start and a single look at the end
    // would find nothing. The greatest sideways distance is kept, while the height may not change
    // at all.
    float furthest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        furthest = std::max(furthest, std::abs(rect->AnchoredPosition().x - onShelf.x));
        EXPECT_EQ(rect->AnchoredPosition().y, onShelf.y);
    }
    EXPECT_GT(furthest, 4.0f) << "it wiggles";
    EXPECT_EQ(rect->AnchoredPosition(), onShelf) << "and comes to rest where it stood";
    EXPECT_EQ(cover->LocalScale().x, 1.0f);
    Frames(70);
    EXPECT_FALSE(soon->ActiveInHierarchy());
    EXPECT_FALSE(Panel()->ActiveSelf());
    EXPECT_EQ(GoToBookButton::BookToLoad, "");
    EXPECT_EQ(log.Count(host::LogLevel::Warning), 0);
}

}  // namespace
}  // namespace booktest
