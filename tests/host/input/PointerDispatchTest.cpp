/*
 * Checks which objects receive pointer notifications, and in what order, through hover, press,
 * click, drag and drop by mouse and touch. The tests place rectangles with Target, add recording
 * components, inject input one frame at a time and compare Take() with the expected lines. Take
 * empties the journal, so each comparison covers only what happened since the one before. Some
 * tests also read the record from FindPointerData, which carries press, drag and click state from
 * frame to frame.
 */
#include <gtest/gtest.h>

#include "PointerFixture.h"

namespace {

using namespace pointertest;
using host::Rect;
using host::Vec2;

using PointerDispatch = PointerFixture;

TEST_F(PointerDispatch, MouseClickOnOneObjectSendsDownUpClickAndHover) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    a->AddComponent<AllHandlers>();
    // Hovering first keeps the enter apart from the press, so each step below yields its own
    // lines.
    MouseMove({50, 50});
    EXPECT_EQ(Take(), (Lines{"A.enter"}));
    MouseDown({50, 50});
    EXPECT_EQ(Take(), (Lines{"A.down"}));
    MouseUp({50, 50});
    EXPECT_EQ(Take(), (Lines{"A.up", "A.click"}));
    MouseMove({500, 500});
    EXPECT_EQ(Take(), (Lines{"A.exit"}));
}

TEST_F(PointerDispatch, DragStartsOnlyAtThresholdAndReleaseOverAnotherObjectDrops) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    auto* b = Target("B", Rect{200, 0, 100, 100});
    a->AddComponent<DownOnly>();
    a->AddComponent<ClickOnly>();
    a->AddComponent<DragOnly>();
    b->AddComponent<DropOnly>();
    b->AddComponent<ClickOnly>();
    MouseDown({50, 50});
    EXPECT_EQ(Take(), (Lines{"A.down"}));
    MouseMove({59, 50});  // 9 px: below the threshold of 10
    EXPECT_EQ(Take(), Lines{});
    // 60 - 50 = 10 reaches the threshold, which is inclusive. The begin and the first drag come in
    // the same frame.
    MouseMove({60, 50});
    EXPECT_EQ(Take(), (Lines{"A.beginDrag", "A.drag"}));
    MouseMove({60, 50});  // no movement, no drag
    EXPECT_EQ(Take(), Lines{});
    MouseMove({250, 50});
    EXPECT_EQ(Take(), (Lines{"A.drag"}));
    MouseUp({250, 50});
    // Neither object is clicked: A was pressed but the release is over B. The drop comes before
    // endDrag, so the drop target acts while the drag is still open.
    EXPECT_EQ(Take(), (Lines{"A.up", "B.drop", "A.endDrag"}));
}

TEST_F(PointerDispatch, ThresholdIsTheEventSystemSetting) {
    eventSystem->pixelDragThreshold = 30;
    auto* a = Target("A", Rect{0, 0, 100, 100});
    a->AddComponent<DragOnly>();
    MouseDown({10, 10});
    // 39 - 10 = 29 stays below the threshold of 30; one pixel more reaches it.
    MouseMove({39, 10});
    EXPECT_EQ(Take(), Lines{});
    MouseMove({40, 10});
    EXPECT_EQ(Take(), (Lines{"A.beginDrag", "A.drag"}));
}

// Down, up and drag on one object: the drag does not cancel the click when released over it.
TEST_F(PointerDispatch, ClickAfterDragWhenPressAndDragAreTheSameObject) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    a->AddComponent<DownOnly>();
    a->AddComponent<DragOnly>();
    a->AddComponent<ClickOnly>();
    MouseDown({10, 10});
    MouseMove({60, 60});
    EXPECT_EQ(Take(), (Lines{"A.down", "A.beginDrag", "A.drag"}));
    MouseUp({60, 60});
    // The object that takes the drag is the one that was pressed, so the press survives the start
    // of the drag and the release still clicks.
    EXPECT_EQ(Take(), (Lines{"A.up", "A.click", "A.endDrag"}));
}

TEST_F(PointerDispatch, UpGoesToThePressedObjectWhereverThePointerIs) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    a->AddComponent<DownOnly>();
    a->AddComponent<ClickOnly>();
    MouseDown({50, 50});
    MouseUp({500, 500});  // released over nothing
    // The up follows the press, but a click also needs the release to be over the pressed object.
    EXPECT_EQ(Take(), (Lines{"A.down", "A.up"}));
}

// The drag handler sits above the pressed object: the first drag frame ends the press.
TEST_F(PointerDispatch, DragOnAnAncestorCancelsThePressAndItsClick) {
    auto* parent = world.CreateObject("P");
    parent->AddComponent<DragOnly>();
    auto* child = Target("C", Rect{0, 0, 100, 100}, parent);
    child->AddComponent<DownOnly>();
    child->AddComponent<ClickOnly>();
    MouseDown({10, 10});
    MouseMove({40, 10});
    // The up reaches C between P's begin and its first drag, so C is released before any movement
    // is reported.
    EXPECT_EQ(Take(), (Lines{"C.down", "P.beginDrag", "C.up", "P.drag"}));
    auto* record = module->FindPointerData(host::PointerEventData::kMouseLeftId);
    ASSERT_NE(record, nullptr);
    // The press is forgotten along with the right to click, not just marked as released.
    EXPECT_FALSE(record->eligibleForClick);
    EXPECT_EQ(record->pointerPress.Get(), nullptr);
    MouseMove({10, 10});
    // Released over C again, at the point of the press, and still there is no second up and no
    // click.
    MouseUp({10, 10});
    EXPECT_EQ(Take(), (Lines{"P.drag", "P.endDrag"}));
}

TEST_F(PointerDispatch, PressBubblesToTheNearestAncestorWithAHandler) {
    auto* grand = world.CreateObject("G");
    grand->AddComponent<DownOnly>();
    auto* parent = world.CreateObject("P", grand);
    parent->AddComponent<DownOnly>();
    auto* state = Target("State", Rect{0, 0, 100, 100}, parent);  // a child with no handler
    MouseDown({10, 10});
    // G could take the press too, but the search stops at the first ancestor that handles it.
    EXPECT_EQ(Take(), (Lines{"P.down"}));
    auto* record = module->FindPointerData(host::PointerEventData::kMouseLeftId);
    // pointerPress is the object that handled the press, rawPointerPress the one that was actually
    // hit.
    EXPECT_EQ(record->pointerPress.Get(), parent);
    EXPECT_EQ(record->rawPointerPress.Get(), state);
}

TEST_F(PointerDispatch, WithoutDownHandlerTheClickHandlerAncestorIsPressedAndClicked) {
    auto* parent = world.CreateObject("P");
    parent->AddComponent<ClickOnly>();
    Target("C", Rect{0, 0, 100, 100}, parent);
    MouseDown({10, 10});
    EXPECT_EQ(Take(), Lines{});
    // With no down handler on the way up, the press is recorded for the click handler's object.
    // The release finds the same object, and so it clicks.
    EXPECT_EQ(module->FindPointerData(-1)->pointerPress.Get(), parent);
    MouseUp({10, 10});
    EXPECT_EQ(Take(), (Lines{"P.click"}));
}

TEST_F(PointerDispatch, DisabledComponentsAreSkippedAndOthersReceiveInComponentOrder) {
    auto* parent = world.CreateObject("P");
    parent->AddComponent<AllHandlers>("P");
    auto* a = Target("A", Rect{0, 0, 100, 100}, parent);
    auto* first = a->AddComponent<AllHandlers>("first");
    auto* off = a->AddComponent<AllHandlers>("off");
    a->AddComponent<AllHandlers>("second");
    off->SetEnabled(false);
    MouseDown({10, 10});
    Lines got = Take();
    // The press stops at the nearest object with an enabled handler, while the enter also goes on
    // to the parent. Within one object the components are called in the order they were added.
    EXPECT_EQ(got, (Lines{"first.down", "second.down", "first.enter", "second.enter", "P.enter"}));

    // With every handler on the hit object disabled the press goes up to the parent.
    MouseUp({10, 10});
    Take();
    first->SetEnabled(false);
    // Index 2 is "second": the list still counts the disabled components before it.
    a->GetComponents<AllHandlers>()[2]->SetEnabled(false);
    MouseDown({10, 10});
    // There is no enter here, because the pointer never left the objects it was over.
    EXPECT_EQ(Take(), (Lines{"P.down"}));
}

TEST_F(PointerDispatch, HandlersOnAnInactiveObjectReceiveNothing) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    a->AddComponent<AllHandlers>();
    MouseDown({10, 10});
    Take();
    // Deactivated in the middle of a press, the object gets no up, no click and no exit.
    a->SetActive(false);
    MouseUp({10, 10});
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(PointerDispatch, HoverMovesBetweenSiblingsWithoutLeavingTheParent) {
    auto* parent = world.CreateObject("P");
    parent->AddComponent<AllHandlers>();
    Target("A", Rect{0, 0, 100, 100}, parent)->AddComponent<AllHandlers>();
    Target("B", Rect{100.5f, 0, 100, 100}, parent)->AddComponent<AllHandlers>();
    MouseMove({50, 50});
    EXPECT_EQ(Take(), (Lines{"A.enter", "P.enter"}));
    MouseMove({150, 50});
    // P contains both siblings, so it stays entered; only the objects below the common parent are
    // told. On the way out the child hears its exit before the parent.
    EXPECT_EQ(Take(), (Lines{"A.exit", "B.enter"}));
    MouseMove({900, 50});
    EXPECT_EQ(Take(), (Lines{"B.exit", "P.exit"}));
}

TEST_F(PointerDispatch, TouchEntersAtThePressAndExitsAtTheRelease) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    a->AddComponent<AllHandlers>();
    host::Input::SetMousePresent(false);  // a touch device
    host::Input::BeginTouch(0, {50, 50});
    Frame();
    // For a touch the enter comes before the down; a mouse that arrives and presses in one frame
    // gives them the other way round.
    EXPECT_EQ(Take(), (Lines{"A.enter", "A.down"}));
    host::Input::MoveTouch(0, {52, 50});
    Frame();
    // A move of 2 px stays under the drag threshold and changes no hover.
    EXPECT_EQ(Take(), Lines{});
    host::Input::EndTouch(0);
    Frame();
    // A lifted finger hovers over nothing, so the exit follows in the same frame, after the click.
    EXPECT_EQ(Take(), (Lines{"A.up", "A.click", "A.exit"}));
    Frame();
    EXPECT_EQ(Take(), Lines{});
}

TEST_F(PointerDispatch, TouchDragAcrossObjectsAndDropOnAnother) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    auto* b = Target("B", Rect{200, 0, 100, 100});
    a->AddComponent<AllHandlers>();
    b->AddComponent<AllHandlers>();
    host::Input::BeginTouch(3, {50, 50});
    Frame();
    host::Input::MoveTouch(3, {250, 50});
    Frame();
    // A single 200 px move crosses the threshold and changes the hover. Hover is updated first,
    // and the drag goes to A although the finger is over B.
    EXPECT_EQ(Take(), (Lines{"A.enter", "A.down", "A.exit", "B.enter", "A.beginDrag", "A.drag"}));
    host::Input::EndTouch(3);
    Frame();
    EXPECT_EQ(Take(), (Lines{"A.up", "B.drop", "A.endDrag", "B.exit"}));
}

TEST_F(PointerDispatch, TheRecordIsKeptAndUpdatedInPlace) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    auto* h = a->AddComponent<AllHandlers>();
    MouseDown({10, 20});
    // The pointer is held across frames on purpose: the module updates one record per pointer
    // instead of making a new one.
    host::PointerEventData* record = h->lastRecord;
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->pressPosition, (Vec2{10, 20}));
    EXPECT_EQ(record->delta, (Vec2{}));
    EXPECT_EQ(record->pointerPressRaycast.GameObject(), a);

    MouseMove({15, 23});
    EXPECT_EQ(record->position, (Vec2{15, 23}));
    // Measured from the previous frame's position: 15 - 10 and 23 - 20.
    EXPECT_EQ(record->delta, (Vec2{5, 3}));
    EXPECT_EQ(record->pointerCurrentRaycast.GameObject(), a);
    EXPECT_TRUE(record->pointerCurrentRaycast.IsValid());

    MouseMove({500, 500});  // off every target
    EXPECT_FALSE(record->pointerCurrentRaycast.IsValid());
    // The last hit had the world position {0.15, 0.23, 0}; a miss must clear it and not leave it
    // behind.
    EXPECT_EQ(record->pointerCurrentRaycast.worldPosition, (host::Vec3{}));
    // Leaving the target clears only the current hit; the press hit and the drag go on.
    EXPECT_EQ(record->pointerPressRaycast.GameObject(), a);
    EXPECT_TRUE(record->dragging);

    MouseUp({500, 500});
    MouseDown({30, 30});
    EXPECT_EQ(h->lastRecord, record);  // the same record serves the next press
    EXPECT_EQ(record->pressPosition, (Vec2{30, 30}));
}

TEST_F(PointerDispatch, DestroyingThePressedObjectDuringThePressIsHarmless) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    a->AddComponent<AllHandlers>();
    MouseDown({10, 10});
    a->Destroy();
    Frame();
    MouseUp({10, 10});
    auto* record = module->FindPointerData(-1);
    // The record's reference reads as null once its object is gone, so the release has nobody to
    // notify.
    EXPECT_EQ(record->pointerPress.Get(), nullptr);
    // Taken once for the whole test: only the lines from before the destruction are there, with no
    // up, click or exit.
    EXPECT_EQ(Take(), (Lines{"A.down", "A.enter"}));
}

TEST_F(PointerDispatch, QuickSecondPressCountsAsDoubleClick) {
    auto* a = Target("A", Rect{0, 0, 100, 100});
    a->AddComponent<ClickOnly>();
    MouseDown({10, 10});
    MouseUp({10, 10});
    MouseDown({10, 10});
    // Each helper steps 0.016 s, so the second press comes 0.032 s of world time after the first.
    // The count is raised at the press, before any release.
    EXPECT_EQ(module->FindPointerData(-1)->clickCount, 2);
}

TEST_F(PointerDispatch, ADisabledEventSystemOrModuleDispatchesNothing) {
    Target("A", Rect{0, 0, 100, 100})->AddComponent<AllHandlers>();
    module->SetEnabled(false);
    MouseDown({10, 10});
    EXPECT_EQ(Take(), Lines{});
    module->SetEnabled(true);
    eventSystem->SetEnabled(false);
    // Released first, so that the next MouseDown is a new press and the silence is due to the
    // disabled event system.
    MouseUp({10, 10});
    MouseDown({10, 10});
    EXPECT_EQ(Take(), Lines{});
}

}  // namespace
