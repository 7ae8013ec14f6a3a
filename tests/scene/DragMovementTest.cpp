// Dragging a character makes its walker walk after the pointer; without a walker a press stays a click.
#include "scene/DragFixture.h"

#include "scene/DragMovement.h"

namespace scenetest {
namespace {

// Records the targets instead of walking, so Pirka stays at its start position through a whole
// test and the expected targets follow from the pointer alone.
struct Walker : StandInWalker {
    std::vector<host::Vec3> targets;
    void MoveTo(host::Vec3 point, bool, DoAfter) override { targets.push_back(point); }
};

struct MoveByDrag : DragFixture {
    Entity* pirka = nullptr;
    DragMovement* moving = nullptr;
    void SetUp() override {
        DragFixture::SetUp();
        pirka = Thing("Pirka", {0, 0, 0});
        moving = pirka->GetObject()->AddComponent<DragMovement>();
    }
    // Copies the current hit into pointerPressRaycast before the entity gets the press, because
    // the walk is measured from that hit.
    void PressWithHit(float x, float y) {
        PointAt(x, y);
        pointer.pointerPressRaycast = pointer.pointerCurrentRaycast;
        pirka->OnPointerDown(pointer);
    }
};

TEST_F(MoveByDrag, TheWalkerFollowsThePointerRelativeToWhereThePressHit) {
    auto* walker = pirka->GetObject()->AddComponent<Walker>();
    Show(pirka);
    Frames();
    PressWithHit(0.5f, 0.5f);
    MoveTo(2.5f, 1.5f);
    Release(pirka);
    ASSERT_FALSE(walker->targets.empty());
    // Pirka stands at 0, 0 and is pressed at 0.5, 0.5, so the pointer at 2.5, 1.5 gives the target
    // 2.5 - 0.5 = 2 and 1.5 - 0.5 = 1.
    EXPECT_FLOAT_EQ(walker->targets.back().x, 2);
    EXPECT_FLOAT_EQ(walker->targets.back().y, 1);
    EXPECT_TRUE(events.empty());  // never a click
    EXPECT_EQ(DragMovement::currentlyDragged(), nullptr);
    // The release empties the current slot, while the last one keeps the record.
    EXPECT_EQ(DragMovement::lastDragged(), records[0].get());
    // A press whose hit is not valid walks relative to the last press.
    walker->targets.clear();
    pointer.pointerPressRaycast = {};
    pirka->OnPointerDown(pointer);
    MoveTo(3.5f, 1.5f);
    Release(pirka);
    // The press point 0.5 of the first drag still counts: 3.5 - 0.5 = 3.
    EXPECT_FLOAT_EQ(walker->targets.back().x, 3);
}

TEST_F(MoveByDrag, WithoutAWalkerAPressStaysAClick) {
    Show(pirka);
    Frames();
    PressWithHit(0, 0);
    Frames();
    Release(pirka);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Pirka"}));
}

TEST_F(MoveByDrag, TheDraggedCharacterIsThePlayerOnlyWhileDraggedWhenAsked) {
    pirka->GetObject()->AddComponent<Walker>();
    moving->SetPlayerEntityWhenDragged = true;
    moving->UnSetPlayerEntityWhenDragEnds = true;
    Show(pirka);
    Frames();
    PressWithHit(0, 0);
    EXPECT_EQ(content->playerName, "Pirka");
    Release(pirka);
    // With UnSetPlayerEntityWhenDragEnds the release clears the name that the press has set.
    EXPECT_EQ(content->playerName, "");
}

}  // namespace
}  // namespace scenetest
