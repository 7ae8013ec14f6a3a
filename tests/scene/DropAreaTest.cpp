// Drop areas: which area is hovered, which drags it accepts, and the one drop of a press.
#include "scene/DragFixture.h"

namespace scenetest {
namespace {

// The can is created here but shown in ShowAll, so a test can first set up its areas and then
// start everything together. ShowAll has to run before a drag.
struct Drop : DragFixture {
    Dragable* can = nullptr;
    void SetUp() override {
        DragFixture::SetUp();
        can = Draggable("Can", {0, 0, 0});
    }
    // The can dragged over the area, the journal cleared for what the release brings.
    void DragOnto(DropArea* area) {
        Watch(can, area);
        DragBy(can, 1);
        Touch(area, can);
        journal.clear();
    }
    void ShowAll(std::initializer_list<host::Component*> all) {
        Show(can);
        for (host::Component* c : all) Show(c);
        Frames();
    }
};

TEST_F(Drop, TheFirstAreaTouchedKeepsTheHoverUntilAHigherPriorityTakesItWithoutALeave) {
    DropArea* first = Area("First", {1, 0, 0}, 1);
    DropArea* tie = Area("Tie", {1, 0, 0}, 1);
    DropArea* higher = Area("Higher", {1, 0, 0}, 2);
    DropArea* lower = Area("Lower", {1, 0, 0}, 0);
    ShowAll({first, tie, higher, lower});
    // Watches the can alone, which is why the journal below has no HooverEnter:area entries.
    Watch(can);
    DragBy(can, 1);
    journal.clear();
    Touch(first, can);
    // An equal priority does not take the hover; a greater one is needed.
    Touch(tie, can);
    EXPECT_EQ(DropArea::currentlyHoovered(), first);
    // A Stay contact is enough, so an area touched earlier can still take over later.
    Touch(higher, can, TriggerEventData::Type::Stay);
    Touch(lower, can);
    EXPECT_EQ(DropArea::currentlyHoovered(), higher);
    Touch(first, can, TriggerEventData::Type::Exit);  // no longer the hovered one: nothing
    // Exactly two enters, for first and for higher: the tie, the lower area and the exit of first
    // leave no trace.
    EXPECT_EQ(Journal(), "HooverEnter:own HooverEnter:any HooverEnter:all HooverEnter:own HooverEnter:any HooverEnter:all");
    Touch(higher, can, TriggerEventData::Type::Exit);
    EXPECT_FALSE(DropArea::somethingHoovered());
    Release(can->entity());
}

TEST_F(Drop, AnAreaAcceptsTheDragsWhoseKeywordsItShares) {
    struct Case {
        std::vector<std::string> accepted, dragTypes;
        bool hovered;
    };
    // An empty accepted list takes any drag. A filled one needs at least one shared keyword, so a
    // drag without keywords is refused.
    const Case cases[] = {
        {{}, {}, true},
        {{}, {"water"}, true},
        {{"water"}, {}, false},
        {{"water"}, {"seed", "water"}, true},
        {{"water"}, {"seed"}, false},
    };
    DropArea* bed = Area("Bed", {1, 0, 0});
    ShowAll({bed});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.accepted.size() << " " << c.dragTypes.size());
        bed->AcceptedDragTypes = c.accepted;
        can->DragTypes = c.dragTypes;
        DragBy(can, 1);
        Touch(bed, can);
        EXPECT_EQ(bed->isHoovered(), c.hovered);
        // Ends the drag in the refused cases too, so the next case starts with nothing hovered.
        Release(can->entity());
    }
}

TEST_F(Drop, NothingIsHoveredWhileNothingIsDraggedOrByAForeignContact) {
    DropArea* bed = Area("Bed", {1, 0, 0});
    Entity* stone = Thing("Stone", {1, 0, 0});
    ShowAll({bed, stone});
    Touch(bed, can);
    EXPECT_FALSE(DropArea::somethingHoovered());
    DragBy(can, 1);
    // A drag is running, but the collider is the stone's and not that of the dragged can, so the
    // contact does not count.
    bed->entity()->RaiseTriggerEvent(*stone->attachedCollider2D(), TriggerEventData::Type::Enter);
    EXPECT_FALSE(DropArea::somethingHoovered());
    Release(can->entity());
}

TEST_F(Drop, ReleasingOverTheHoveredAreaDropsOnceAfterTheDragEnd) {
    DropArea* bed = Area("Bed", {1, 0, 0});
    ShowAll({bed});
    DragOnto(bed);
    Release(can->entity());
    // The complete drag end comes before the drop, so a drop listener finds the drag already
    // ended.
    EXPECT_EQ(Journal(), "DragEnd:own DragEnd:class DragEnd:any DragEnd:all Drop:area Drop:areas");
    EXPECT_FALSE(DropArea::somethingHoovered());
    journal.clear();
    // The release has used up this press's one drop, so even a forced second one adds nothing to
    // the journal.
    bed->ForceDrop(*can, nullptr);  // the same press
    EXPECT_EQ(Journal(), "");
}

TEST_F(Drop, ADropThroughTheGameEventNamesTheDraggedThingAndTheArea) {
    DropArea* bed = Area("Bed", {1, 0, 0});
    bed->triggerDropEvent = true;
    ShowAll({bed});
    DragOnto(bed);
    Release(can->entity());
    // Stops the test here when nothing was raised, since back() on an empty vector is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "drop Can, Bed");
    // The way through the game event brings the same entries in the same order as a direct drop.
    EXPECT_EQ(Journal(), "DragEnd:own DragEnd:class DragEnd:any DragEnd:all Drop:area Drop:areas");
}

TEST_F(Drop, AnAreaDisabledWhileHoveredGetsNoDrop) {
    DropArea* bed = Area("Bed", {1, 0, 0});
    ShowAll({bed});
    DragOnto(bed);
    bed->SetEnabled(false);
    // Disabling clears the hover at once, so the release that follows finds no area to drop on.
    EXPECT_FALSE(DropArea::somethingHoovered());
    Release(can->entity());
    EXPECT_EQ(Journal(), "DragEnd:own DragEnd:class DragEnd:any DragEnd:all");
}

TEST_F(Drop, TheClassWideSlotsAreEmptyAfterAReset) {
    DropArea* bed = Area("Bed", {1, 0, 0});
    ShowAll({bed});
    DragBy(can, 1);
    Touch(bed, can);
    // Set by hand, so the check after the reset does not depend on whether the drag has set it.
    Dragable::CurrentInteractionHadDragEvent = true;
    // Called in the middle of a press, while the drag and hover slots are filled; no release helps
    // to empty them.
    CoreStatics::ResetAll();
    EXPECT_FALSE(Dragable::inDrag());
    EXPECT_FALSE(DropArea::somethingHoovered());
    EXPECT_FALSE(Dragable::CurrentInteractionHadDragEvent);
}

}  // namespace
}  // namespace scenetest
