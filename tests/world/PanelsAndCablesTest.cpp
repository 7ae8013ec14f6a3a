// Mutually exclusive panels with the walker they may stop, and cables drawn along their curve.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/CoreStatics.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/World.h"
#include "host/render/LineRenderer.h"
#include "world/Bezier.h"
#include "world/DrawCable.h"
#include "world/ExclusiveVisibility.h"
#include "world/INavigationSupplier.h"
#include "world/Movement.h"
#include "world/MovementArea.h"
#include "world/WorldTypes.h"

namespace {

using namespace OrbelSystem;

// A panel that shows and hides by a flag, raising its visibility change each time, as interface elements do.
struct Panel : host::Component, IInterfaceElement {
    bool shown = false, stopsWalks = false;
    // One string shared by the panels of a test, so it keeps the order across them. It must be set
    // before the first Show or Hide, as Set writes through it unchecked.
    std::string* trace = nullptr;
    // The flag and the trace are written before the event is raised: a handler already sees the
    // new state, and the panel that opened stands in the trace ahead of those it causes to hide.
    // Setting the same value again is recorded and raised too.
    void Set(bool v) {
        shown = v;
        *trace += GetObject()->Name() + (v ? "+ " : "- ");
        VisibilityChange.Raise(*this, v);
    }
    void Show(bool) override { Set(true); }
    void Hide(bool) override { Set(false); }
    bool visible() const override { return shown; }
    void visible(bool v) override { Set(v); }
    bool disableOnRoomChange() const override { return false; }
    bool preventMovementBeforeHiding() const override { return stopsWalks; }
    std::string name() const override { return GetObject()->Name(); }
    void Highlight() override {}
    void HideOnMovement(const AreaClickEventData&) override { Hide(false); }
    host::Object* gameObject() const override { return GetObject(); }
    _InterfaceState state() const override { return {}; }
    void state(const _InterfaceState&) override {}
};

// Three panels under one exclusive group; each test reads the shared trace to see who was shown or
// hidden, and in what order.
struct Panels : ::testing::Test {
    host::World world;
    std::string trace;
    std::vector<Panel*> panels;
    ExclusiveVisibility* group = nullptr;

    void SetUp() override {
        CoreStatics::ResetAll();
        RegisterWorldTypes();
        host::Object* root = world.CreateObject("Interface");
        // The root stays inactive until both lists are filled, so the group never becomes active
        // with part of its panels.
        root->SetActive(false);
        group = root->AddComponent<ExclusiveVisibility>();
        for (const char* name : {"Map", "Phone", "Wardrobe"}) {
            auto* p = world.CreateObject(name, root)->AddComponent<Panel>();
            p->trace = &trace;
            panels.push_back(p);
            group->ExcludingInterfaces.push_back(p->GetObject());
        }
        // Only the Phone is listed for walking; the other two belong to the exclusive group alone.
        group->DisableOnWalk.push_back(panels[1]->GetObject());
        root->SetActive(true);
    }
    void TearDown() override { CoreStatics::ResetAll(); }
};

TEST_F(Panels, OpeningOnePanelHidesTheOthersOnceAndClosingHidesNothing) {
    panels[0]->Show(false);
    // Phone and Wardrobe were never shown, yet each is told to hide once: the group does not look
    // at their state first. Their own hide events cause nothing further.
    EXPECT_EQ(trace, "Map+ Phone- Wardrobe- ");
    trace.clear();
    panels[0]->Hide(false);
    EXPECT_EQ(trace, "Map- ");
}

TEST_F(Panels, APanelThatPreventsMovementRefusesTheNextWalkOnce) {
    panels[2]->stopsWalks = true;
    auto* walker = world.CreateObject("Mia")->AddComponent<Movement>();
    panels[2]->Show(false);
    EXPECT_TRUE(ExclusiveVisibility::stopMovement);
    host::LogCapture log;
    int arrived = 0;
    // The refused order logs the error, leaves the arrival callback uncalled and uses up the
    // static flag, which is why the same order passes below.
    walker->MoveTo({1, 1, 0}, false, [&] { ++arrived; });
    EXPECT_EQ(arrived, 0);
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Got MovementOrder while the exclusive Visibility prevents it."));
    EXPECT_FALSE(ExclusiveVisibility::stopMovement);
    // Without clearing, the check below would find the first order's error.
    log.Clear();
    walker->MoveTo({1, 1, 0}, false, [&] { ++arrived; });
    EXPECT_FALSE(log.Contains(host::LogLevel::Error, "Got MovementOrder"));  // the next order is taken
}

TEST_F(Panels, ATapOnTheWalkableAreaHidesThePanelsListedForWalking) {
    panels[1]->Show(false);
    // Drops what opening the Phone recorded, so only the tap's effect remains.
    trace.clear();
    MovementArea::TriggerAreaClick(AreaClickEventData{});
    EXPECT_EQ(trace, "Phone- ");
}

TEST(Cables, TheLineFollowsTheCurveFromStartToEndEachFrame) {
    CoreStatics::ResetAll();
    host::World world;
    RegisterWorldTypes();
    host::Object* o = world.CreateObject("Cable");
    // Both components are in place before the object becomes active.
    o->SetActive(false);
    auto* line = o->AddComponent<host::LineRenderer>();
    auto* cable = o->AddComponent<DrawCable>();
    o->SetActive(true);
    world.Step(0.1f);  // not set up yet: nothing drawn, nothing read
    EXPECT_EQ(line->positions.size(), 10u);
    EXPECT_EQ(line->sortingOrder, 100);
    host::Vec3 at[] = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
    // In the same order as the positions above, so the loop can pair them by index.
    host::Weak<host::Object>* ends[] = {&cable->StartPoint, &cable->ControlStartPoint, &cable->ControlEndPoint,
                                        &cable->EndPoint};
    for (int i = 0; i < 4; ++i) {
        host::Object* p = world.CreateObject(std::string("P") + std::to_string(i));
        p->SetPosition(at[i]);
        *ends[i] = p;
    }
    world.Step(0.1f);
    ASSERT_EQ(line->positions.size(), 10u);
    EXPECT_EQ(line->positions.front(), at[0]);
    EXPECT_EQ(line->positions.back(), at[3]);
    // Ten points leave nine intervals, so the point at index 4 lies at 4/9 along the curve's
    // parameter.
    host::Vec3 mid = Bezier::At(at[0], at[1], at[2], at[3], 4.f / 9.f);
    EXPECT_NEAR(line->positions[4].x, mid.x, 1e-5f);
    EXPECT_NEAR(line->positions[4].y, mid.y, 1e-5f);
    CoreStatics::ResetAll();
}

}  // namespace
