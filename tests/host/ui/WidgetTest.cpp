/*
 * Drives the UI widgets with simulated mouse input and checks their state and the events they
 * raise. The fixture puts image rectangles on a canvas, the tests add a widget to one, and the
 * mouse helpers press, move and release at screen points. Handlers collect events in local
 * variables, so a silent change shows up as a missing entry. The last test needs no canvas and
 * looks up registered component types by name.
 */
#include <gtest/gtest.h>

#include "../input/PointerFixture.h"
#include "host/Object.h"
#include "host/TypeRegistry.h"
#include "host/input/GraphicRaycaster.h"
#include "host/input/InputTypes.h"
#include "host/ui/UiToolkitTypes.h"
#include "host/render/Screen.h"
#include "host/ui/Button.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/ScrollRect.h"
#include "host/ui/Slider.h"
#include "host/ui/Toggle.h"

namespace {

using namespace pointertest;
using host::Vec2;

struct Widgets : CanvasFixture {
    // An image rectangle with its lower-left corner at the screen point.
    host::Object* Box(const char* name, Vec2 corner, Vec2 size, host::Object* parent = nullptr) {
        auto* o = world.CreateObject(name, parent ? parent : canvas);
        auto* rt = o->AddComponent<host::RectTransform>();
        // Zero anchors and pivot measure from the parent's lower-left corner to the box's own, so
        // a box given a parent takes its corner relative to that parent, not to the screen.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(corner);
        o->AddComponent<host::Image>();
        return o;
    }
    void Click(Vec2 p) {
        MouseDown(p);
        MouseUp(p);
    }
};

TEST_F(Widgets, ButtonClicksOnlyWhileInteractable) {
    auto* b = Box("b", {100, 100}, {100, 50})->AddComponent<host::Button>();
    int clicks = 0;
    b->onClick.Add(host::NewEventKey(), [&] { ++clicks; });
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
    b->interactable = true;
    // The button's own flag is true again by now, so only the group on the canvas above it can
    // hold back the third click.
    canvas->AddComponent<host::CanvasGroup>()->interactable = false;
    Click({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Widgets, ToggleFlipsOnClickAndCanBeSetSilently) {
    auto* o = Box("t", {100, 100}, {50, 50});
    auto* check = world.CreateObject("Check", o);
    auto* t = o->AddComponent<host::Toggle>();
    t->graphic = check;
    std::vector<bool> seen;
    t->onValueChanged.Add(host::NewEventKey(), [&](bool v) { seen.push_back(v); });
    // The toggle starts on, so the first click turns it off and hides its graphic.
    Click({120, 120});
    EXPECT_FALSE(t->isOn());
    EXPECT_FALSE(check->ActiveSelf());
    t->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->ActiveSelf());
    t->isOn(true);  // no change, no event
    EXPECT_EQ(seen, (std::vector<bool>{false}));
}

TEST_F(Widgets, SliderRangeWholeNumbersAndSilentSet) {
    auto* s = Box("s", {100, 100}, {200, 20})->AddComponent<host::Slider>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> seen;
    s->onValueChanged.Add(host::NewEventKey(), [&](float v) { seen.push_back(v); });
    // 3.4 is rounded to 3 and 12 is cut to the maximum, 10; the silent -5 ends at the minimum, 0,
    // and adds no entry.
    s->value(3.4f);
    s->value(12);
    s->value(10);  // unchanged: no event
    s->SetValueWithoutNotify(-5);
    EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(seen, (std::vector<float>{3, 10}));
}

TEST_F(Widgets, SliderFollowsPressAndDrag) {
    auto* s = Box("s", {100, 100}, {200, 20})->AddComponent<host::Slider>();
    s->maxValue = 100;
    // The box spans x 100 to 300, so x 150 is a quarter of the way, 0.25 * 100 = 25, and x 250
    // gives 75.
    MouseDown({150, 110});
    EXPECT_NEAR(s->value(), 25, 1e-3);
    MouseMove({250, 110});
    EXPECT_NEAR(s->value(), 75, 1e-3);
    MouseMove({900, 110});  // past the end: the maximum
    EXPECT_NEAR(s->value(), 100, 1e-3);
    MouseUp({900, 110});
}

TEST_F(Widgets, ScrollRectDragsContentWithinTheViewport) {
    auto* view = Box("view", {100, 100}, {200, 200});
    auto* scroll = view->AddComponent<host::ScrollRect>();
    auto* content = Box("content", {0, -400}, {200, 600}, view);  // taller than the view, top edges aligned
    auto* crt = content->GetComponent<host::RectTransform>();
    scroll->content = crt;
    // With horizontal off, the 30 pixels the pointer moves sideways leave x at 0.
    scroll->horizontal = false;
    MouseDown({200, 200});
    MouseMove({230, 300});  // up by 100: reveals the lower part
    EXPECT_EQ(crt->AnchoredPosition(), (Vec2{0, -300}));
    // 700 pixels above the press would put y at -400 + 700 = 300, but it is held at 0, where the
    // lower edges meet.
    MouseMove({230, 900});  // far up: stops at the content's bottom edge
    EXPECT_EQ(crt->AnchoredPosition(), (Vec2{0, 0}));
    MouseMove({230, -900});  // far down: stops at its top edge
    EXPECT_EQ(crt->AnchoredPosition(), (Vec2{0, -400}));
    MouseUp({230, -900});
}

TEST(InputTypes, RegisteredByName) {
    host::RegisterInputTypes();
    host::RegisterUiToolkitTypes();
    for (const char* name : {"EventSystem", "GraphicRaycaster", "Button", "Toggle", "Slider", "ScrollRect"})
        EXPECT_NE(host::TypeRegistry<host::Component>::Find(name), nullptr) << name;
}

}  // namespace
