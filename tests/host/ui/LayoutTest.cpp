/*
 * Places children with the row, column and grid layout groups and compares their screen rectangles
 * with sums done by hand. The fixture builds a 200x100 panel at the lower left of the screen, so
 * screen coordinates equal panel coordinates. Tests set up the group, add children and then run
 * SetLayout or a world step before they read positions.
 */
#include <gtest/gtest.h>

#include "host/World.h"
#include "host/render/Screen.h"
#include "host/ui/Canvas.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/LayoutGroup.h"
#include "host/ui/RectTransform.h"

namespace {

using host::Rect;

struct LayoutFixture : ::testing::Test {
    host::World world;
    host::Object* panel = nullptr;
    host::RectTransform* panelRect = nullptr;
    void SetUp() override {
        host::Screen::SetSize(400, 300);
        auto* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<host::RectTransform>();
        canvas->AddComponent<host::Canvas>();
        panel = world.CreateObject("Panel", canvas);
        panelRect = panel->AddComponent<host::RectTransform>();
        // Anchors and pivot at the lower left put the panel's corner at (0, 0). Rectangles count y
        // upwards, while the groups fill from the top.
        panelRect->anchorMin = panelRect->anchorMax = {0, 0};
        panelRect->pivot = {0, 0};
        panelRect->sizeDelta = {200, 100};
    }
    // The screen size is shared between tests, so it is put back after each one.
    void TearDown() override { host::Screen::Reset(); }
    host::RectTransform* AddChild(float w, float h) {
        auto* rt = world.CreateObject("Item", panel)->AddComponent<host::RectTransform>();
        rt->sizeDelta = {w, h};
        return rt;
    }
};

void ExpectRect(Rect want, Rect got) {
    EXPECT_NEAR(want.x, got.x, 1e-3f);
    EXPECT_NEAR(want.y, got.y, 1e-3f);
    EXPECT_NEAR(want.width, got.width, 1e-3f);
    EXPECT_NEAR(want.height, got.height, 1e-3f);
}

TEST_F(LayoutFixture, HorizontalRowWithPaddingSpacingAndAlignment) {
    auto* g = panel->AddComponent<host::HorizontalLayoutGroup>();
    // The order is left, right, top, bottom.
    g->padding = {10, 10, 5, 5};
    g->spacing = 4;
    g->childForceExpandWidth = false;
    g->childForceExpandHeight = false;
    auto* a = AddChild(30, 20);
    auto* b = AddChild(40, 50);
    g->SetLayout();
    ExpectRect({10, 75, 30, 20}, a->ScreenRect());  // from the top: y = 100 - 5 - 20
    // x = 10 + 30 + 4 = 44 after the first child and the spacing, y = 100 - 5 - 50 = 45.
    ExpectRect({44, 45, 40, 50}, b->ScreenRect());
    g->childAlignment = host::TextAnchor::MiddleCenter;
    g->SetLayout();
    // Row is 74 wide in 180: starts at 10 + 53.
    ExpectRect({63, 40, 30, 20}, a->ScreenRect());
    // Children and spacing make 30 + 4 + 40 = 74, and the left and right padding add 20.
    EXPECT_NEAR(74 + 20, g->PreferredSize().x, 1e-3f);
}

TEST_F(LayoutFixture, VerticalControlledSizesUseLayoutElements) {
    auto* g = panel->AddComponent<host::VerticalLayoutGroup>();
    // The group now sets the children's sizes, so items created with size 0 still get a width of
    // 200 and a height from their layout elements.
    g->childControlWidth = true;
    g->childControlHeight = true;
    g->childForceExpandHeight = false;
    auto* a = AddChild(0, 0);
    auto* b = AddChild(0, 0);
    auto* ignored = AddChild(7, 7);
    a->GetObject()->AddComponent<host::LayoutElement>()->preferredHeight = 30;
    auto* eb = b->GetObject()->AddComponent<host::LayoutElement>();
    eb->minHeight = 20;
    eb->flexibleHeight = 1;
    // Left out of the sums and not resized: it keeps its width of 7.
    ignored->GetObject()->AddComponent<host::LayoutElement>()->ignoreLayout = true;
    g->SetLayout();
    ExpectRect({0, 70, 200, 30}, a->ScreenRect());
    // The first child takes its preferred 30. The second needs at least 20, and as the only
    // flexible one it also gets the remaining 50.
    ExpectRect({0, 0, 200, 70}, b->ScreenRect());  // flexible: takes the rest
    EXPECT_NEAR(7, ignored->Size().x, 1e-4f);
}

TEST_F(LayoutFixture, GridFillsRowsAndRunsLateInTheFrame) {
    auto* g = panel->AddComponent<host::GridLayoutGroup>();
    g->cellSize = {50, 40};
    g->spacing = {10, 5};
    std::vector<host::RectTransform*> kids;
    for (int i = 0; i < 5; ++i) kids.push_back(AddChild(1, 1));
    // SetLayout is not called here, which shows that the step alone lays the children out.
    world.Step(0.016f);  // the layout pass runs in the late-frame step
    int cols, rows;
    g->GridShape(5, cols, rows);
    // Three columns need 3 * 50 + 2 * 10 = 170; a fourth would need 230.
    EXPECT_EQ(3, cols);  // 200 wide: 3 cells of 50 with spacing 10
    EXPECT_EQ(2, rows);
    ExpectRect({0, 60, 50, 40}, kids[0]->ScreenRect());
    ExpectRect({120, 60, 50, 40}, kids[2]->ScreenRect());
    // Index 4 is the second cell of the second row: x = 50 + 10, y = 60 - 40 - 5 = 15.
    ExpectRect({60, 15, 50, 40}, kids[4]->ScreenRect());
    g->constraint = host::GridLayoutGroup::Constraint::FixedColumnCount;
    g->constraintCount = 2;
    g->SetLayout();
    // With two columns the third child already starts the second row.
    ExpectRect({0, 15, 50, 40}, kids[2]->ScreenRect());
}

}  // namespace
