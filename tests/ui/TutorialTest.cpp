/*
 * Checks hint panels that close themselves and a highlight that repeats while the player is idle.
 * Panels are built by name, shown directly or through Tutorial::ShowHint, and then fed pointer
 * states and game events. A pointer state stays in force over the following frames until it is set
 * again, so one UpdatePointer call can serve several counted frames.
 */
#include <gtest/gtest.h>

#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/anim/Animator.h"
#include "ui/InterfaceFixture.h"
#include "ui/Tutorial.h"

namespace contenttest {

struct Hints : InterfaceFixture {
    Tutorial* MakePanel(const char* name, int clicks = 1, bool byClicks = true) {
        auto* object = world->CreateObject(name);
        object->SetActive(false);
        auto* panel = object->AddComponent<Tutorial>();
        panel->DisableOnAnyClick = byClicks;
        panel->ClicksNeededToDisable = clicks;
        object->SetActive(true);
        return panel;
    }
    // The pointer state is static and outlives the test; left set, it would count frames for a
    // panel in the next one.
    void TearDown() override {
        OrbelInput::SetNoPointer();
        InterfaceFixture::TearDown();
    }
};

// With a count of 5 the panel survives four pointer frames and closes at the fifth. Showing it
// again does not restart the count, so a single further pointer frame closes it.
TEST_F(Hints, APanelClosesAfterItsNumberOfPointerFramesAndAtTheNextOneWhenShownAgain) {
    Tutorial* panel = MakePanel("DragHint", 5);
    Tutorial::ShowHint("DragHint");
    ASSERT_TRUE(panel->visible());
    Frames(2);  // no pointer: nothing counts
    OrbelInput::UpdatePointer({10, 10}, false, false);
    Frames(4);
    EXPECT_TRUE(panel->visible());
    Frames(1);
    EXPECT_FALSE(panel->visible());
    panel->Show(false);
    Frames(1);
    EXPECT_FALSE(panel->visible());
}

TEST_F(Hints, APanelWaitingForAClickOnAnythingClosesAtTheNextClickedEvent) {
    ASSERT_TRUE(StartGame());
    Tutorial* panel = MakePanel("TapHint", 1, false);
    // The argument "something" matches whatever was clicked, here Apple. The event name still has
    // to agree, so "dropped" leaves the panel open.
    panel->DisableAfterEvent = GameEvent("clicked", {"something"});
    panel->Show(false);
    game->TriggerEvent(GameEvent("dropped", {"Apple"}));
    EXPECT_TRUE(panel->visible());
    game->TriggerEvent(GameEvent("clicked", {"Apple"}));
    EXPECT_FALSE(panel->visible());
}

TEST_F(Hints, ShowHintShowsOnlyTheNamedPanelAndAnUnknownStepHidesThemAll) {
    Tutorial* a = MakePanel("A");
    Tutorial* b = MakePanel("B");
    Tutorial::ShowHint("A");
    EXPECT_TRUE(a->visible());
    Tutorial::ShowHint("B");
    EXPECT_FALSE(a->visible());
    EXPECT_TRUE(b->visible());
    Tutorial::ShowHint("C");
    EXPECT_FALSE(b->visible());
}

TEST_F(Hints, ADestroyedPanelLeavesTheRegistry) {
    Tutorial* a = MakePanel("A");
    a->GetObject()->Destroy();
    Frames(1);
    EXPECT_EQ(Tutorial::ByName().Get("A"), nullptr);
    // Would reach the destroyed panel if its entry were still registered.
    Tutorial::ShowHint("A");
}

// An element that counts its highlights.
class CountingElement : public UIElement {
public:
    int highlights = 0;
    void Highlight() override { ++highlights; }
};

// 81 frames make 20.25 s, just past the first 20 s. After 15 s more the press restarts the count;
// the 79 held frames that follow make 19.75 s, too few, and the next two pass 20 s again.
TEST_F(Hints, TheIdleHighlightRepeatsEveryTriggerTimeAndAPressRestartsTheCount) {
    auto* object = world->CreateObject("Pause");
    auto* element = object->AddComponent<CountingElement>();
    object->AddComponent<HighlightOnIdle>();  // 20 s
    Frames(81);                               // a quarter second each
    EXPECT_EQ(element->highlights, 1);
    Frames(60);
    OrbelInput::UpdatePointer({1, 1}, true, false);
    Frames(1);
    OrbelInput::UpdatePointer({1, 1}, false, false);  // held: no reset
    Frames(79);
    EXPECT_EQ(element->highlights, 1);
    Frames(2);
    EXPECT_EQ(element->highlights, 2);
}

}  // namespace contenttest
