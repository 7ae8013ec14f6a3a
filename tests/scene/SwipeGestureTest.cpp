// The swipe: progress along its vector from pointer strokes, giving up strokes in other directions, the
// events at its bounds once per press, and the progress kept under the description's key.
#include "scene/DragFixture.h"

#include <clocale>

#include "host/input/RaycastResult.h"
#include "scene/SwipeGesture.h"

namespace scenetest {
namespace {

using Effect = SwipeGesture::ReachedThresholdEffect;

// The built-in operator would yield an int at best, which does not convert back to the enum, so
// two effects could not be assigned together.
Effect operator|(Effect a, Effect b) { return static_cast<Effect>(static_cast<int>(a) | static_cast<int>(b)); }

struct Swipe : DragFixture {
    SwipeGesture* swipe = nullptr;

    void SetUp() override {
        DragFixture::SetUp();
        swipe = Thing("Curtain", {0, 0, 0})->GetObject()->AddComponent<SwipeGesture>();
        // Progress is the way along this vector divided by its length: 1 unit up is 0.5, 2 units
        // are the whole swipe.
        swipe->SwipeVector = {0, 2, 0};
    }
    void ShowSwipe() {
        Show(swipe);
        Frames();
    }
    // A stroke from the entity's point by (dx, dy) in `steps` frames.
    void Stroke(float dx, float dy, int steps = 4, bool release = true) {
        // Read once before the press, because the thing moves along with the stroke. Reading it
        // again in the loop would add the way already made to each step.
        const host::Vec3 at = swipe->GetObject()->Position();
        Press(swipe->entity(), at.x, at.y);
        for (int i = 1; i <= steps; ++i) MoveTo(at.x + dx * i / steps, at.y + dy * i / steps);
        // With release false the press stays open, so that a test can go on moving within it.
        if (release) Release(swipe->entity());
    }
};

TEST_F(Swipe, TheDescriptionIsTheVectorWithTwoDecimalsAndAPointWhateverTheLocale) {
    // Copied into a string at once, since the next setlocale call may overwrite what this pointer
    // refers to.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string restore = previous ? previous : "C";
    // German writes a decimal comma. The description is also the key of the kept progress, so a
    // text that varied with the locale would lose progress saved under another one.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    SwipeGesture plain;
    const std::string standard = plain.description();
    // 0.125 is exact in binary, a true tie between two decimals, and comes out as 0.12. The
    // negative zero must lose its sign, or the same direction would have two keys.
    swipe->SwipeVector = {-0.5f, 0.125f, -0.0f};
    const std::string own = swipe->description();
    std::setlocale(LC_ALL, restore.c_str());
    EXPECT_EQ(standard, "swipe (0.00, 1.00, 0.00)");
    EXPECT_EQ(own, "swipe (-0.50, 0.12, 0.00)");
}

TEST_F(Swipe, AStrokeAlongTheVectorMovesTheThingAlongWithItsProgress) {
    ShowSwipe();
    Stroke(0, 1);
    EXPECT_NEAR(swipe->LastPathPos, 0.5f, 1e-4f);
    EXPECT_NEAR(swipe->GetObject()->Position().y, 1, 1e-4f);
    EXPECT_TRUE(events.empty()) << "a claimed press is no click";
    EXPECT_NEAR(records[0]->GetFloat("swipe (0.00, 2.00, 0.00)"), 0.5f, 1e-4f);
}

TEST_F(Swipe, AStrokeOffTheDirectionGivesThePressUpAndTheReleaseIsAClick) {
    ShowSwipe();
    // Sideways is at right angles to the vector, so the gesture drops its claim on the press
    // before the release arrives.
    Stroke(0.5f, 0, 2);
    EXPECT_EQ(swipe->CurrentState(), GestureDectectionState::NotInitalized);
    EXPECT_FLOAT_EQ(swipe->LastPathPos, 0);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Curtain"}));
}

// The camera's plane stands in where no collider is under the pointer; a zero hit made the progress stall.
TEST_F(Swipe, LeavingEveryColliderDuringTheStrokeKeepsTheProgressGoing) {
    ShowSwipe();
    Press(swipe->entity(), 0, 0);
    MoveTo(0, 0.5f);
    // The empty hit replaces what PointAt has set, so just the pointer's position is left to go
    // by. Progress reaches 1.5 / 2 = 0.75; stalled, it would stay at the 0.25 of the step to 0.5.
    for (float y : {1.0f, 1.5f}) {
        PointAt(0, y);
        pointer.pointerCurrentRaycast = host::RaycastResult{};
        Frames();
    }
    Release(swipe->entity());
    EXPECT_NEAR(swipe->LastPathPos, 0.75f, 1e-4f);
}

TEST_F(Swipe, ReachingTheEndRaisesUseOncePerPressAndItsDefaultActionSetsTheState) {
    EntityState* open = State(swipe->entity(), "Offen");
    swipe->AboveOneState = host::Weak<EntityState>(open);
    swipe->AboveOneEffect = Effect::TriggerEvent;
    ShowSwipe();
    // Six steps of 0.5 take the pointer to 1.5 times the vector, and the press stays open for a
    // further move beyond the end, which must not raise the event again.
    Stroke(0, 3, 6, false);
    MoveTo(0, 3.5f, 3);
    Release(swipe->entity());
    EXPECT_EQ(events, (std::vector<std::string>{"use Curtain"}));
    EXPECT_FLOAT_EQ(swipe->LastPathPos, 1);
    EXPECT_EQ(swipe->entity()->currentEntityState(), open);
    // The stroke starts where the thing now stands, at the end of its way, so even this short one
    // is beyond the bound and raises the event for the new press.
    Stroke(0, 0.5f);
    EXPECT_EQ(events.size(), 2u) << "the next press raises it again";
}

TEST_F(Swipe, StoppingAtTheEndKeepsWhereTheFrameBeforeLeftTheThing) {
    swipe->AboveOneEffect = Effect::StopGesture;
    ShowSwipe();
    // Two steps of 1.5 units: the first gives 0.75, the second would give 1.5 and stops the
    // gesture before it is applied. The progress is therefore neither clamped to 1 nor set back to
    // 0.
    Stroke(0, 3, 2);
    EXPECT_NEAR(swipe->LastPathPos, 0.75f, 1e-4f);
    EXPECT_NEAR(swipe->GetObject()->Position().y, 1.5f, 1e-4f);
}

TEST_F(Swipe, PushedBelowZeroBackwardsItRaisesItsFailOnce) {
    swipe->CanMoveBackwards = true;
    swipe->BelowZeroEffect = Effect::TriggerEvent | Effect::EventIsFail;
    ShowSwipe();
    // The three steps stand for -0.25, -0.5 and -0.75. Each is below zero, yet the press raises
    // one event, and EventIsFail turns its "use" into "fail".
    Stroke(0, -1.5f, 3);
    EXPECT_EQ(events, (std::vector<std::string>{"fail Curtain"}));
    EXPECT_FLOAT_EQ(swipe->LastPathPos, 0) << "clamped";
}

TEST_F(Swipe, HalfWayKeptInTheParasiteShowsHalfWayWhenTheRoomIsBack) {
    // Written before the gesture is shown, because it takes up the kept progress when it starts:
    // 0.5 of 2 units puts the thing at y = 1.
    records[0]->SetString("swipe (0.00, 2.00, 0.00)", "0.5");
    ShowSwipe();
    EXPECT_NEAR(swipe->GetObject()->Position().y, 1, 1e-4f);
    records[0]->SetString("swipe (0.00, 2.00, 0.00)", "halb");
    SwipeGesture* other = Thing("Other", {3, 0, 0})->GetObject()->AddComponent<SwipeGesture>();
    other->SwipeVector = {0, 2, 0};
    Show(other);
    Frames();
    EXPECT_FLOAT_EQ(other->LastPathPos, 0) << "no number";
}

}  // namespace
}  // namespace scenetest
