/*
 * Checks which UI graphics a screen position hits, in what order, and that such a hit feeds
 * pointer dispatch. Images are built under the canvas that CanvasFixture sets up, and one
 * RaycastAll is turned into a list of object names, topmost first. The last test goes the other
 * way round: it drives the mouse through world frames and reads the journal. The order in which
 * boxes are created matters, because it is also their drawing order.
 */
#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "host/input/GraphicRaycaster.h"
#include "host/render/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/CanvasGroup.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"

namespace {

using namespace pointertest;
using host::Vec2;

struct GraphicCast : CanvasFixture {
    // An image of the size centred at the screen position.
    host::Object* Box(const char* name, Vec2 centre, Vec2 size) {
        auto* o = world.CreateObject(name, canvas);
        auto* rt = o->AddComponent<host::RectTransform>();
        // With both anchors on the parent's corner the anchored position is an offset in pixels
        // from it: centre 100 and size 100 cover 50 to 150.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(centre);
        o->AddComponent<host::Image>();
        return o;
    }
    std::vector<std::string> HitNames(Vec2 at) {
        // Casts directly with its own event data, so a test sees a change without stepping a
        // frame.
        host::PointerEventData p;
        p.position = at;
        std::vector<host::RaycastResult> results;
        host::RaycastAll(p, results);
        std::vector<std::string> names;
        for (auto& r : results) names.push_back(r.GameObject()->Name());
        return names;
    }
};

TEST_F(GraphicCast, LaterSiblingsAreOnTopAndUiComesBeforeTheScene) {
    Box("back", {100, 100}, {100, 100});
    Box("front", {120, 100}, {100, 100});
    Target("scene", host::Rect{0, 0, 800, 600});
    // At x 110 the boxes overlap (50 to 150 and 70 to 170); x 60 lies in "back" alone.
    EXPECT_EQ(HitNames({110, 100}), (Lines{"front", "back", "scene"}));
    EXPECT_EQ(HitNames({60, 100}), (Lines{"back", "scene"}));
}

// A nested canvas with a caster of its own draws in its place among its siblings.
TEST_F(GraphicCast, ANestedCanvasCasterKeepsTheDrawingOrderOfItsRoot) {
    Box("back", {100, 100}, {100, 100});
    auto* nested = world.CreateObject("Nested", canvas);
    auto* rt = nested->AddComponent<host::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    // Stretched anchors with no extra size give the nested canvas its parent's rectangle, so child
    // positions still equal screen positions.
    rt->sizeDelta = {0, 0};
    nested->AddComponent<host::Canvas>();
    nested->AddComponent<host::GraphicRaycaster>();
    auto* front = world.CreateObject("front", nested);
    auto* frontRect = front->AddComponent<host::RectTransform>();
    frontRect->anchorMin = frontRect->anchorMax = {0, 0};
    frontRect->sizeDelta = {100, 100};
    frontRect->SetAnchoredPosition({100, 100});
    front->AddComponent<host::Image>();
    Box("top", {100, 100}, {50, 50});
    // "front" belongs to the nested caster, yet it lands between two hits of the root's caster.
    EXPECT_EQ(HitNames({100, 100}), (Lines{"top", "front", "back"}));
}

TEST_F(GraphicCast, NonTargetsAndNonBlockingGroupsAreNotHit) {
    auto* a = Box("a", {100, 100}, {100, 100});
    auto* b = Box("b", {100, 100}, {50, 50});
    b->GetComponent<host::Image>()->raycastTarget = false;
    EXPECT_EQ(HitNames({100, 100}), (Lines{"a"}));
    a->AddComponent<host::CanvasGroup>()->blocksRaycasts = false;
    EXPECT_EQ(HitNames({100, 100}), Lines{});
    canvas->GetComponent<host::GraphicRaycaster>()->SetEnabled(false);
    // The group blocks again here, so the empty result below can come only from the disabled
    // caster.
    a->GetComponent<host::CanvasGroup>()->blocksRaycasts = true;
    EXPECT_EQ(HitNames({100, 100}), Lines{});
}

TEST_F(GraphicCast, AClickOnAButtonImageDispatchesToIt) {
    auto* button = Box("button", {100, 100}, {80, 40});
    button->AddComponent<AllHandlers>();
    MouseDown({100, 100});
    MouseUp({100, 100});
    EXPECT_EQ(Take(), (Lines{"button.down", "button.enter", "button.up", "button.click"}));
}

}  // namespace
