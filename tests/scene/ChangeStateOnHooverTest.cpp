// Hover as progress: thresholds crossed by the hovered time, what stops the time, and where it is kept.
#include "scene/DragFixture.h"

#include "core/SavedVariable.h"
#include "scene/ChangeStateOnHoover.h"

namespace scenetest {
namespace {

struct HoverTime : DragFixture {
    Dragable* can = nullptr;
    DropArea* bed = nullptr;
    ChangeStateOnHoover* growing = nullptr;
    std::vector<EntityState*> states;

    void SetUp() override {
        DragFixture::SetUp();
        can = Draggable("Can", {0, 0, 0});
        bed = Area("Bed", {1, 0, 0});
        growing = bed->GetObject()->AddComponent<ChangeStateOnHoover>();
        for (const char* name : {"Dry", "Sprouting", "Blooming"}) {
            states.push_back(State(bed->entity(), name, states.empty()));
            for (host::Component* c : std::initializer_list<host::Component*>{bed, growing})
                states.back()->ActiveBehaviours.push_back(host::Weak<host::Component>(c));
        }
    }
    void Threshold(float seconds, EntityState* state, bool event = false) {
        growing->Changes.push_back({seconds, host::Weak<EntityState>(state), event});
    }
    void ShowAll() {
        Show(can);
        Show(bed);
        Frames();
    }
    // Frames of 0.25 s; the first hovered frame only notes the position.
    std::vector<std::string> HoverFor(int frames) {
        DragBy(can, 1);
        Touch(bed, can);
        std::vector<std::string> seen;
        for (int i = 0; i < frames; ++i) {
            Frames();
            seen.push_back(bed->entity()->currentState());
        }
        Release(can->entity());
        return seen;
    }
    using Seen = std::vector<std::string>;
};

TEST_F(HoverTime, EachThresholdFiresOnceAsTheHoveredTimeCrossesIt) {
    Threshold(0.5f, states[1]);
    Threshold(1.0f, states[2]);
    ShowAll();
    EXPECT_EQ(HoverFor(3), (Seen{"Dry", "Dry", "Sprouting"}));
    bed->entity()->currentEntityState(states[0]);
    EXPECT_EQ(HoverFor(3), (Seen{"Dry", "Dry", "Blooming"}));
    bed->entity()->currentEntityState(states[0]);
    EXPECT_EQ(HoverFor(4), (Seen{"Dry", "Dry", "Dry", "Dry"}));
    EXPECT_FLOAT_EQ(growing->HooveredTime, 1.75f);  // seven counting frames
}

TEST_F(HoverTime, AThresholdOfZeroNeverFiresAndAFalseConditionFreezesTheTime) {
    Threshold(0, states[2]);
    SavedBoolean watered{"Watered", false};
    growing->Conditions = {"NotAVariable", "Watered"};
    ShowAll();
    EXPECT_EQ(HoverFor(3), (Seen{"Dry", "Dry", "Dry"}));
    EXPECT_FLOAT_EQ(growing->HooveredTime, 0);
    watered.Boolean(true);
    HoverFor(3);
    EXPECT_FLOAT_EQ(growing->HooveredTime, 0.5f);
}

TEST_F(HoverTime, ProgressThatNeedsMovementWaitsWhileTheThingIsHeldStill) {
    growing->movementType = ChangeStateOnHoover::MovementType::YAxis;
    ShowAll();
    HoverFor(3);
    EXPECT_FLOAT_EQ(growing->HooveredTime, 0);
    DragBy(can, 1);
    Touch(bed, can);
    Frames();
    for (float y : {0.5f, 1.0f, 1.5f}) MoveTo(1.5f, y);
    Frames();  // the last move is measured a frame later: the thing moves after the hover counted
    Release(can->entity());
    EXPECT_FLOAT_EQ(growing->HooveredTime, 0.75f);
}

TEST_F(HoverTime, ProgressUsesUpTheDropOfThePress) {
    Threshold(0.5f, states[1], true);
    ShowAll();
    std::vector<std::string> drops;
    bed->Drop.Add(eventsKey, [&](const DragAndDropEventData&) { drops.push_back("drop"); });
    HoverFor(3);
    EXPECT_TRUE(drops.empty());
    EXPECT_EQ(events, (Seen{"use Bed, Can"}));
    EXPECT_EQ(bed->entity()->currentState(), "Sprouting");
}

// The bed's entity is destroyed with it, before the hover component's destroy step: the time must already
// be in the record by then, or a room change loses it.
TEST_F(HoverTime, TheHoveredTimeIsKeptInTheRecordAcrossTheRoomsEnd) {
    records[1]->SetFloat("change on hoover", 0.25f);
    ShowAll();
    EXPECT_FLOAT_EQ(growing->HooveredTime, 0.25f);
    HoverFor(3);
    bed->GetObject()->Destroy();
    Frames();
    EXPECT_EQ(records[1]->GetString("change on hoover"), "0.75");
}

}  // namespace
}  // namespace scenetest
