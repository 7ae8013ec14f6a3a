// Quitting to the library and opening the sample book again gives a game whose story answers taps, and
// the library's cover continues the saved game.
#include "ShellRun.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../ClickOn.h"
#include "../SampleWorld.h"
#include "books/sample/SampleContent.h"
#include "books/shell/AppShell.h"
#include "books/shell/BookChoice.h"
#include "core/save/SavingContent.h"
#include "ui/IInterfaceElement.h"
#include "ui/UserInterface.h"
#include "host/Object.h"
#include "host/SceneManager.h"
#include "host/World.h"
#include "story/flow/FlowContext.h"
#include "support/TempDir.h"

namespace booktest {
namespace {
using namespace OrbelSystem;

// Plays whole rounds through the shell: from the library into a book, back, and in again. The
// tests wait with RunUntil for a state before they act on it, since scenes and games come and go
// over several frames. A click on the ball of DemoRoom1 is the probe: DemoClicks rises when the
// game's story answers. Saves and settings outlast a single game, so the tests also follow what is
// carried into the next one and what a reset wipes.
TEST_F(ShellRun, AGameStartedAgainAfterQuittingToTheLibraryAnswersTheStory) {
    ASSERT_TRUE(world.Scenes_().LoadScene("StartMenu"));
    Frames(2);
    ASSERT_NE(SampleCover(), nullptr);
    OpenSampleBook();
    ASSERT_TRUE(RunUntil([&] { return Started(); }));
    Frames(30);
    ClickOn("DemoRoom1", "Ball");
    EXPECT_EQ(Game()->DemoClicks.Integer(), 1);

    host::Object* ui = world.FindObject("UserInterface");
    QuitToMenu* quit = ui ? ui->GetComponentInChildren<QuitToMenu>(true) : nullptr;
    ASSERT_NE(quit, nullptr) << "the pause panel offers the way back";
    quit->Quit();
    // Both conditions are needed: the cover shows that the library is back, the absent game that
    // the old one is gone, so the next opening does not meet a game still on its way out.
    ASSERT_TRUE(RunUntil([&] { return SampleCover() != nullptr && !Game(); }));
    EXPECT_EQ(FlowContext::Active(), nullptr);

    OpenSampleBook();
    ASSERT_TRUE(RunUntil([&] { return Playing(); }));
    Frames(30);
    // The cover continues slot "1"; the new game's flow counts the next click.
    EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter1");
    // The continued game brings its saved count along, so a rise by one is measured and not a
    // fixed total.
    const int before = Game()->DemoClicks.Integer();
    ClickOn("DemoRoom1", "Ball");
    EXPECT_EQ(Game()->DemoClicks.Integer(), before + 1);
}

TEST_F(ShellRun, TheSampleBookOpensAgainAfterABookOfTheOtherGameWasReadAndLeft) {
    ASSERT_TRUE(world.Scenes_().LoadScene("StartMenu"));
    Frames(2);
    OpenBookFromLibrary(*FindBook("Rankelgrund"));
    // The chapter can be active while the room change still runs, so the end of both is waited for
    // before the pause panel's way back is used.
    ASSERT_TRUE(RunUntil([&] { return FlowContext::NameOf(FlowContext::Active()) == "FENLO_Scene1" &&
                                      !Content::inRoomChange(); }));
    Frames(30);
    host::Object* ui = world.FindObject("UserInterface");
    QuitToMenu* quit = ui ? ui->GetComponentInChildren<QuitToMenu>(true) : nullptr;
    ASSERT_NE(quit, nullptr);
    quit->Quit();
    // Asks for Content::Instance and not Game, because the game being left here is not the
    // sample's.
    ASSERT_TRUE(RunUntil([&] { return SampleCover() != nullptr && !Content::Instance(); }));

    OpenSampleBook();
    ASSERT_TRUE(RunUntil([&] { return Playing(); })) << "in " << (Content::Instance() ? "a game" : "no game");
    Frames(30);
    EXPECT_EQ(FlowContext::NameOf(FlowContext::Active()), "DEMO_Chapter1");
    const int before = Game()->DemoClicks.Integer();
    ClickOn("DemoRoom1", "Ball");
    EXPECT_EQ(Game()->DemoClicks.Integer(), before + 1);
}

TEST_F(ShellRun, AResetInTheParentsMenuWipesTheSaveAndStartsANewGameOnce) {
    ASSERT_TRUE(world.Scenes_().LoadScene("StartMenu"));
    Frames(2);
    OpenSampleBook();
    ASSERT_TRUE(RunUntil([&] { return Started(); }));
    Frames(30);
    for (int i = 0; i < 3; ++i) ClickOn("DemoRoom1", "Ball");
    // Three clicks lead on to DemoRoom2, so the save now holds a room and a count that a new game
    // must not show.
    ASSERT_TRUE(RunUntil([&] { return Game()->CurrentRoomName() == "DemoRoom2" && Playing(); }));
    ASSERT_TRUE(SavingContent::Instance()->CanLoad("1"));

    host::Object* ui = world.FindObject("UserInterface");
    ui->GetComponentInChildren<QuitToMenu>(true)->Quit();
    ASSERT_TRUE(RunUntil([&] { return SampleCover() != nullptr && !Game(); }));
    ResetGameButton* reset = world.FindObject("StartMenu")->GetComponentInChildren<ResetGameButton>(true);
    ASSERT_NE(reset, nullptr);
    reset->HandleClick();
    reset->HandleClick();  // the second click does nothing
    // The new game comes up under the restarter's black overlay.
    ASSERT_TRUE(RunUntil([&] { return Game() != nullptr; }));
    // Looked at as soon as a game exists, before it has started, when the overlay must still hide
    // it. The restarter may finish only later; it is checked again 30 frames after Started.
    EXPECT_TRUE(GameRestarter::Running());
    host::Object* reload = world.FindObject("ReloadScene");
    host::Object* black = reload ? reload->FindChild("Black") : nullptr;
    ASSERT_NE(black, nullptr);
    EXPECT_TRUE(black->ActiveInHierarchy());
    ASSERT_TRUE(RunUntil([&] { return Started(); }));
    Frames(30);
    EXPECT_EQ(Game()->CurrentRoomName(), "DemoRoom1");
    EXPECT_EQ(Game()->DemoClicks.Integer(), 0);
    EXPECT_FALSE(GameRestarter::Running());
}

TEST_F(ShellRun, ThePausePanelsSaveButtonIsGreyedOutWhileSavingIsNotAllowed) {
    ASSERT_TRUE(world.Scenes_().LoadScene("StartMenu"));
    Frames(2);
    OpenSampleBook();
    ASSERT_TRUE(RunUntil([&] { return Started(); }));
    IInterfaceElement* pause = UserInterface::GetElement("PausePanel");
    ASSERT_NE(pause, nullptr);
    pause->Show(false);
    Frames(2);
    SaveButton* save = world.FindFirst<SaveButton>();
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(ShellButton(*save)->interactable);
    // Set by hand to imitate a save in progress. The button is brought up to date as frames run,
    // so one has to pass after each change.
    Game()->isSaving = true;
    Frames(1);
    EXPECT_FALSE(ShellButton(*save)->interactable);
    Game()->isSaving = false;
    Frames(1);
    save->Save();
    EXPECT_TRUE(Game()->CanLoad("1"));
}

TEST_F(ShellRun, EveryCoverOnTheShelfOpensItsBook) {
    ASSERT_TRUE(world.Scenes_().LoadScene("StartMenu"));
    Frames(2);
    int open = 0, shut = 0;
    world.ForEachComponent<SelectBook>([&](SelectBook& c) {
        (c.Available() ? open : shut)++;
        return true;
    });
    EXPECT_EQ(open, 6);
    EXPECT_EQ(shut, 0);
}

TEST_F(ShellRun, ANewSlotIsNamedAfterTheMinuteAndAJumpIsNoNewGame) {
    struct Case {
        std::string slot, jump;
        bool newGame;
    };
    // Neither slot nor jump is a new game; a jump to DEMO_Chapter2 is none, though it too gets a
    // fresh slot name; a given slot is kept as it is.
    for (const Case& c : {Case{"", "", true}, Case{"", "DEMO_Chapter2", false}, Case{"1", "", false}}) {
        OpenGame("NoSuchScene", c.slot, c.jump);
        EXPECT_EQ(Content::GameSettings::StartNewGame, c.newGame) << c.slot << c.jump;
        EXPECT_EQ(Content::GameSettings::JumpToQuest, c.jump);
        if (c.slot.empty()) {
            // The name depends on the clock, so just its length is compared.
            EXPECT_EQ(Content::GameSettings::SaveGameSlot.size(), 12u);
        }
        else EXPECT_EQ(Content::GameSettings::SaveGameSlot, c.slot);
    }
    // The settings are static and would reach the next test in the same process, so they go back
    // to slot "1" without a new game or a jump.
    Content::GameSettings::SaveGameSlot = std::string("1");  // a literal assigned in place makes GCC warn of overlapping copies
    Content::GameSettings::StartNewGame = false;
    Content::GameSettings::JumpToQuest.clear();
}

}  // namespace
}  // namespace booktest
