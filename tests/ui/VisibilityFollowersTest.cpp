/*
 * Checks components that show, hide or animate an object in answer to rooms and other interface
 * elements. Make configures a component on an inactive object and then activates it; the test
 * changes the room or shows and hides elements and reads the active state or scale. Reactions to
 * an element come at once, except that children hidden by a presenter return a frame later. Pulses
 * advance with frame time, so their tests choose the frame length.
 */
#include <gtest/gtest.h>

#include "core/content/Content.h"
#include "dialogue/IDialogueUI.h"
#include "dialogue/SilentPresenter.h"
#include "host/Object.h"
#include "ui/InterfaceFixture.h"
#include "ui/UIElement.h"
#include "ui/VisibilityFollowers.h"

namespace contenttest {

// A presenter that is an interface element shown and hidden by its object, as presenters are.
class StandInPresenter : public UIElement, public testsupport::SilentPresenter {};

struct Followers : InterfaceFixture {
    template <class T, class F>
    T* Make(const char* name, F configure, host::Object* parent = nullptr) {
        auto* object = world->CreateObject(name, parent);
        object->SetActive(false);
        T* c = object->AddComponent<T>();
        configure(*c);
        object->SetActive(true);
        return c;
    }
    // The result is false when the change still runs after 40 frames.
    bool Settled() {
        for (int i = 0; i < 40 && Content::inRoomChange(); ++i) Frames(1);
        return !Content::inRoomChange();
    }
};

TEST_F(Followers, HideInRoomsShowsItsTargetByItsRoomListAtEveryChange) {
    MakeRegistry({});
    ASSERT_TRUE(StartGame());
    auto* outside = Make<HideInRooms>("OutsideKitchen", [](HideInRooms& h) { h.DeactivatedInRooms = {"Kitchen"}; });
    auto* inside = Make<HideInRooms>("OnlyKitchen", [](HideInRooms& h) {
        h.HideInListedRooms = false;
        h.DeactivatedInRooms = {"Kitchen"};
    });
    // With HideInListedRooms off the object shows in listed rooms, and this list is empty, so it
    // stays hidden in both rooms visited.
    auto* never = Make<HideInRooms>("Never", [](HideInRooms& h) { h.HideInListedRooms = false; });
    // One digit for each object in the order outside, inside, never: "100" means that the first
    // alone is active.
    auto trace = [&] {
        std::string out;
        for (HideInRooms* h : {outside, inside, never}) out += h->GetObject()->ActiveSelf() ? "1" : "0";
        return out;
    };
    EXPECT_EQ(trace(), "100");
    game->LoadScene("Kitchen");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(trace(), "010");
    game->LoadScene("Garden");
    ASSERT_TRUE(Settled());
    EXPECT_EQ(trace(), "100");
}

TEST_F(Followers, AnObjectDisabledByTwoElementsComesBackOnlyWhenBothAreHidden) {
    MakeRegistry({}, {"Pause", "Map"});
    ASSERT_TRUE(StartGame());
    // Both elements start hidden, so nothing holds the follower back at first.
    El("Pause").Hide(false);
    El("Map").Hide(false);
    auto* follower = Make<DisableWhenUIsAreVisible>("Hint", [](DisableWhenUIsAreVisible& d) {
        // No element is called Unknown; the name is passed over and the ones after it still count.
        d.DisablingUIs = {"Pause", "Unknown", "Map"};
    });
    Frames(1);
    host::Object* hint = follower->GetObject();
    EXPECT_TRUE(hint->ActiveSelf());
    El("Pause").Show(false);
    EXPECT_FALSE(hint->ActiveSelf());
    El("Map").Show(false);
    // Map is still visible, so hiding Pause alone must not bring the object back.
    El("Pause").Hide(false);
    EXPECT_FALSE(hint->ActiveSelf());
    // The follower sits on the object it switched off, and no frame runs before the check, so its
    // return has to come from the element's own event.
    El("Map").Hide(false);
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(Followers, ChildrenHideWhileThePresenterShowsAndThoseThatWereOnReturnAFrameAfter) {
    // The registry is built by hand because Speech must be a presenter as well as an element. It
    // is activated last, with the child already in place.
    auto* registry = world->CreateObject("UserInterface");
    registry->SetActive(false);
    world->CreateObject("Speech", registry)->AddComponent<StandInPresenter>();
    ui = registry->AddComponent<UserInterface>();
    registry->SetActive(true);
    ASSERT_TRUE(StartGame());
    IInterfaceElement& speech = El("Speech");
    speech.Hide(false);
    auto* hider = Make<HideOnUIActivation>("Buttons", [](HideOnUIActivation&) {});
    host::Object* on = world->CreateObject("On", hider->GetObject());
    host::Object* off = world->CreateObject("Off", hider->GetObject());
    // Inactive before the presenter shows, so it must still be inactive after the others return.
    off->SetActive(false);
    Frames(1);
    speech.Show(false);
    EXPECT_FALSE(on->ActiveSelf());
    speech.Hide(false);
    // The return waits for the next frame.
    EXPECT_FALSE(on->ActiveSelf());
    Frames(1);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    speech.Show(false);
    speech.Hide(false);
    // The return left pending by the Hide must be dropped here, or the children would appear while
    // the presenter shows.
    speech.Show(false);  // hidden and shown again within the frame
    Frames(2);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(hider->hidden());
}

TEST_F(Followers, APulseSwellsTheButtonToItsTopHalfwayAndEndsAtItsSize) {
    auto* button = Make<HighlightUIButton>("Hint", [](HighlightUIButton&) {});
    Frames(1);
    host::Object* object = button->GetObject();
    button->Highlight();
    // Steps of 0.05 s: seven frames reach the top of the 0.7 s pulse at 0.35 s, and seven more its
    // end.
    auto scaleAfter = [&](int frames) {
        Frames(frames, 0.05f);
        return object->LocalScale().x;
    };
    EXPECT_NEAR(scaleAfter(7), 1.1f, 1e-4f);   // 0.35 s
    EXPECT_NEAR(scaleAfter(7), 1.0f, 1e-4f);   // 0.7 s
    EXPECT_FALSE(button->needsHighlight());
    button->Highlight();
    // Stops partway up. Had the second pulse started from this swollen scale, its top would lie
    // above 1.1.
    scaleAfter(3);
    button->Highlight();  // starts again from the base scale
    EXPECT_NEAR(scaleAfter(7), 1.1f, 1e-4f);
    // The scale is not reset to 1: five more frames leave it at the value it had.
    button->Hide(false);  // stops where it is
    const float kept = object->LocalScale().x;
    EXPECT_GT(kept, 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(object->LocalScale().x, kept);
}

TEST_F(Followers, AHighlightAskedForWhileHiddenPlaysWhenTheButtonIsShown) {
    auto* button = Make<HighlightUIButton>("Hint", [](HighlightUIButton& b) { b.VisibleOnStart = false; });
    Frames(1);
    EXPECT_FALSE(button->visible());
    int changes = 0;
    // Added after the start, so the initial hide is not counted and the 2 comes from the two Show
    // calls, the second on a button already visible.
    button->VisibilityChange.Add(host::NewEventKey(), [&](IInterfaceElement&, bool) { ++changes; });
    button->Highlight();
    EXPECT_FALSE(button->pulsing());
    button->Show(false);
    EXPECT_TRUE(button->pulsing());
    button->Show(false);
    EXPECT_EQ(changes, 2);  // every write raises
}

}  // namespace contenttest
