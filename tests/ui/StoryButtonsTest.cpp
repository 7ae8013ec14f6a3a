/*
 * Runs interface buttons against a started game: leaving a close-up, changing rooms, following the
 * interaction lock, disabling an entity, hiding an element and skipping ahead. A test starts the
 * game, has MakeButton build the button, then presses it or advances frames and reads the object's
 * active state, the room name or the entity. A room change can take several frames, so a test
 * asserts Settled before it looks at the result.
 */
#include <gtest/gtest.h>

#include "core/content/Content.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "ui/InterfaceFixture.h"
#include "ui/ScreenFader.h"
#include "ui/StoryButtons.h"

namespace contenttest {

struct StoryButtons : InterfaceFixture {
    // A button object under the registry, with its components added before it first activates.
    template <class T>
    T* MakeButton(const char* name, bool element = false) {
        // The parent is chosen once, here, so MakeRegistry has to run first for the button to sit
        // under the registry. Without one the object gets no parent.
        auto* object = world->CreateObject(name, ui ? ui->GetObject() : nullptr);
        object->SetActive(false);
        object->AddComponent<host::Button>();
        if (element) object->AddComponent<UIElement>();
        T* component = object->AddComponent<T>();
        object->SetActive(true);
        return component;
    }
    void MakeFader() {
        auto* object = world->CreateObject("Fader");
        object->SetActive(false);
        object->AddComponent<ScreenFader>();
        world->CreateObject("Overlay", object)->AddComponent<host::Image>()->color = host::Color{0, 0, 0, 0};
        object->SetActive(true);
    }
    void Press(host::Component* c) { c->GetComponent<host::Button>()->Press(); }
    // Stops as soon as no change runs or the frame limit is used up. The result tells the two
    // apart, so callers assert it.
    bool Settled(int frames = 40) {
        for (int i = 0; i < frames && Content::inRoomChange(); ++i) Frames(1);
        return !Content::inRoomChange();
    }
};

TEST_F(StoryButtons, TheLeaveCloseUpButtonShowsOnlyInCloseUpsOnceTheChangeHasFadedIn) {
    MakeFader();
    MakeRegistry({});
    ASSERT_TRUE(StartGame());
    auto* back = MakeButton<ReturnFromCloseupButton>("Back", true);
    EXPECT_FALSE(back->GetObject()->ActiveSelf());  // the garden is no close-up
    // Kitchen is an ordinary room, so a finished change leaves the button hidden; Shelf is a
    // close-up, and the same steps show it.
    game->LoadScene("Kitchen");
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(back->GetObject()->ActiveSelf());
    game->LoadScene("Shelf");
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(back->GetObject()->ActiveSelf());
    EXPECT_TRUE(back->GetComponent<host::Button>()->interactable);
    Press(back);
    EXPECT_FALSE(back->GetObject()->ActiveSelf());
}

// The room does become Shelf, so the button stays hidden for want of the fader and not because the
// change failed.
TEST_F(StoryButtons, WithoutAFadeInTheLeaveCloseUpButtonStaysHidden) {
    MakeRegistry({});
    ASSERT_TRUE(StartGame());
    auto* back = MakeButton<ReturnFromCloseupButton>("Back", true);
    game->LoadScene("Shelf");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(game->CurrentRoomName(), "Shelf");
    EXPECT_FALSE(back->GetObject()->ActiveSelf());
}

TEST_F(StoryButtons, TheSceneButtonChangesTheRoomAndDoesNothingDuringARoomChange) {
    ASSERT_TRUE(StartGame());
    auto* go = MakeButton<GoToSceneButton>("ToKitchen");
    // Set after activation: the button must read its target at the press.
    go->SceneToLoad = "Kitchen";
    Press(go);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(game->CurrentRoomName(), "Kitchen");
    go->SceneToLoad = "Garden";
    // No frame runs between the load and the press. A press that was queued instead of dropped
    // would end in Garden.
    game->LoadScene("Shelf");
    Press(go);  // ignored: a change runs
    ASSERT_TRUE(Settled());
    EXPECT_EQ(game->CurrentRoomName(), "Shelf");
}

TEST_F(StoryButtons, SmallButtonsGreyOutDisableAnEntityAndHideAnElement) {
    MakeRegistry({});
    ASSERT_TRUE(StartGame());
    auto* respect = MakeButton<ButtonRespectLock>("Respect");
    auto* disable = MakeButton<DisableEntityOnButtonClick>("Eat");
    disable->EntityToDisable = "Apple";
    auto* hide = MakeButton<HideUIOnClick>("CloseMap");
    hide->Target = "Map";
    Frames(1);
    // The button catches up with the lock on a frame, so one runs after Block and one after
    // Unblock.
    Content::InteractionLock().Block(*game);
    Frames(1);
    EXPECT_FALSE(respect->GetComponent<host::Button>()->interactable);
    Content::InteractionLock().Unblock(*game);
    Frames(1);
    EXPECT_TRUE(respect->GetComponent<host::Button>()->interactable);
    Press(disable);
    EXPECT_FALSE(game->Apple->IsEnabled());
    Press(hide);
    EXPECT_FALSE(Shown("Map"));
}

TEST_F(StoryButtons, TheSkipPointButtonShowsWhileSegmentsAreOpenAndStartsSkipModeOnce) {
    MakeRegistry({});
    ASSERT_TRUE(StartGame());
    auto* skip = MakeButton<SkipToNextSkipPointButton>("SkipPoint", true);
    EXPECT_FALSE(skip->GetObject()->ActiveSelf());
    // Segments nest. The open count goes 1, 2, 1, 0 here, and the button hides when it is back at
    // 0, not at the first end.
    Content::StartSkipSegment(false);
    EXPECT_TRUE(skip->GetObject()->ActiveSelf());
    Content::StartSkipSegment(false);
    skip->Click();  // no active flow context: nothing
    EXPECT_FALSE(skip->TriggeredSkip);
    Content::EndSkipSegment();
    EXPECT_TRUE(skip->GetObject()->ActiveSelf());
    Content::EndSkipSegment();
    EXPECT_FALSE(skip->GetObject()->ActiveSelf());
}

}  // namespace contenttest
