// The spin dial: positions and rotations as inverse conversions, claiming a press by one fast frame, the
// saved variable both ways, and the end of a press raising "use" once.
#include "scene/SpinDialFixture.h"

#include <clocale>
#include <memory>

#include "core/Connections.h"
#include "core/SavedVariable.h"
#include "host/Log.h"
#include "scene/Snapping.h"
#include "scene/SpinDial.h"

namespace scenetest {
namespace {

// Tests make the dial, set its fields and only then show it, since bindings, resets and checks
// take effect as it starts. The saved variable belongs to the fixture, so it lasts through the
// test; it has to exist before the dial is shown.
struct Dial : SpinFixture {
    SpinDial* dial = nullptr;
    std::unique_ptr<SavedInteger> code;

    SpinDial* MakeDial(int positions = 4) {
        Entity* e = Thing("Dial", {0, 0, 0});
        dial = e->GetObject()->AddComponent<SpinDial>();
        dial->NumberOfPositions = positions;
        return dial;
    }
    void ShowDial() {
        Show(dial);
        Frames();
    }
    // Turns clockwise at up to 10 degrees a frame, well above the speed that claims the press.
    // With 0 degrees no step is made and it is a plain press and release.
    void Turn(float degrees) {
        PressAround(dial->entity());
        TurnBy(degrees);
        Release(dial->entity());
    }
};

// Read both ways: one test goes from degrees to position, the other from position to degrees,
// where the position may lie outside the valid range.
struct Conversion {
    int positions;
    float offset;
    float degrees;
    int position;
};

// Positions count like the numbers on a safe's face read at a fixed mark: clockwise goes 0, N - 1, ...
TEST_F(Dial, RotationsGiveTheNearestPositionCountedAgainstTheClockwiseSpin) {
    // With four positions a step is 90 degrees, so 44 still gives 0 and 46 already 3. At the
    // midpoints 135 and 225, 1.5 and 2.5 steps both land on 2. An offset shifts the zero: for ten
    // positions and offset 18, -234 is 252 degrees or seven steps of 36 before it.
    const Conversion table[] = {
        {4, 0, 0, 0},    {4, 0, 44, 0},   {4, 0, 46, 3},   {4, 0, 100, 3},  {4, 0, 180, 2},
        {4, 0, 135, 2},  {4, 0, 225, 2},  {4, 0, -90, 1},  {4, 0, 270, 1},  {4, 0, 720, 0},
        {4, 45, 45, 0},  {4, 45, 135, 3}, {10, 18, -234, 7}, {2, 0, 180, 1}, {1, 0, 123, 0},
    };
    for (const Conversion& c : table) {
        SpinDial d;
        d.NumberOfPositions = c.positions;
        d.PositionOffset = c.offset;
        EXPECT_EQ(d.RotationToPosition(c.degrees), c.position) << c.positions << " positions, " << c.degrees << " degrees";
    }
}

// The rotation is the offset less position times step, as in 10 - 120 = -110 for position 1 of 3.
// Positions out of range are wrapped first: with four, 5 counts as 1 and -1 as 3.
TEST_F(Dial, APositionGivesBackItsRotationAndTheRotationTheSamePosition) {
    const Conversion table[] = {
        {4, 0, 0, 0},  {4, 0, -90, 1}, {4, 0, -270, 3}, {4, 0, -90, 5}, {4, 0, -270, -1},
        {10, 18, -234, 7}, {3, 10, -110, 1}, {2, 0, -180, 1},
    };
    for (const Conversion& c : table) {
        SpinDial d;
        d.NumberOfPositions = c.positions;
        d.PositionOffset = c.offset;
        EXPECT_FLOAT_EQ(d.PositionToRoatation(c.position), c.degrees) << c.positions << " positions, position " << c.position;
    }
    for (int positions : {1, 2, 3, 4, 7, 10})
        for (int k = -12; k <= 12; ++k) {
            SpinDial d;
            d.NumberOfPositions = positions;
            d.PositionOffset = 33;
            d.SetPosition(k);
            // C++ keeps the sign of the dividend in %, so the count is added before the second %:
            // for -1 and 4 that is (-1 + 4) % 4 = 3.
            EXPECT_EQ(d.CurrentPosition(), ((k % positions) + positions) % positions) << positions << " positions, " << k;
        }
}

// The field's raw 0 is named in the warning, but the conversions work with one position, so every
// input gives position 0 and rotation 0 without a division by zero.
TEST_F(Dial, FewerThanOnePositionIsLoggedAndCountsAsOne) {
    host::LogCapture log;
    MakeDial(0);
    ShowDial();
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "NumberOfPositions 0 is below 1"));
    EXPECT_EQ(dial->ToValidPosition(5), 0);
    EXPECT_EQ(dial->RotationToPosition(123), 0);
    EXPECT_FLOAT_EQ(dial->PositionToRoatation(3), 0);
}

TEST_F(Dial, SlowFramesNeverClaimThePressAndOneFastFrameAppliesTheWholeTurn) {
    MakeDial();
    ShowDial();
    PressAround(dial->entity());
    // Twenty frames of 2.9 degrees stay undecided however far they add up. The single frame of 3.1
    // claims the press, and the dial then takes all 61.1 degrees turned since the press, not just
    // the last step.
    TurnBy(58, 2.9f);
    EXPECT_EQ(dial->CurrentState(), GestureDectectionState::Undediced);
    EXPECT_FLOAT_EQ(dial->currentSpin(), 0);
    TurnBy(3.1f, 3.1f);
    EXPECT_EQ(dial->CurrentState(), GestureDectectionState::DecidedTrue);
    EXPECT_NEAR(dial->currentSpin(), 61.1f, 1e-3f);
    // Spin counts clockwise as positive and the z angle counts the other way, hence the opposite
    // sign.
    EXPECT_NEAR(ZTurn(dial->GetObject()), -61.1f, 1e-3f);
    EXPECT_FALSE(dial->entity()->IsInClickDetection()) << "a claimed press is no click";
}

TEST_F(Dial, TurnedByAHundredDegreesItRestsOnItsNearestPositionAtTheRelease) {
    MakeDial();
    dial->SnapToPositionAtEnd = true;
    ShowDial();
    Turn(100);
    EXPECT_EQ(dial->CurrentPosition(), 3);
    // 100 degrees is nearest to 90, which is position 3. Snapping stores that position's own
    // rotation, -270, which looks the same as 90 on the object.
    EXPECT_FLOAT_EQ(dial->currentSpin(), -270);
    EXPECT_NEAR(ZTurn(dial->GetObject()), -90, 1e-3f) << "shown a quarter turn clockwise";
}

TEST_F(Dial, SnappingBackReturnsToTheStartAfterEveryPress) {
    MakeDial();
    dial->SnapBackAtEnd = true;
    ShowDial();
    Turn(100);
    // The stored spin must return as well as the picture.
    EXPECT_FLOAT_EQ(dial->currentSpin(), 0);
    EXPECT_NEAR(ZTurn(dial->GetObject()), 0, 1e-3f);
}

TEST_F(Dial, TheBoundVariableFollowsTheDialAndTurnsItWhenAScriptWritesIt) {
    code = std::make_unique<SavedInteger>("SafeDigit", 2);
    MakeDial();
    dial->UsedVariable = "SafeDigit";
    ShowDial();
    EXPECT_FLOAT_EQ(dial->currentSpin(), -180) << "loaded from the variable";
    Turn(100);
    // From -180 the turn leads to -80, nearest to position 1 at -90. The dial writes 1 but stays
    // at -80, as snapping is off; only a write from outside moves it onto a position, here 3 at
    // -270.
    EXPECT_EQ(code->Integer(), 1);
    EXPECT_NEAR(dial->currentSpin(), -80, 1e-3f) << "its own write does not snap it onto the position";
    code->Integer(3);
    EXPECT_FLOAT_EQ(dial->currentSpin(), -270);
}

// The reset wins over the stored 2: the variable is overwritten with 1, and the dial shows that
// position's -90.
TEST_F(Dial, ResettingOnLoadWritesTheResetPositionIntoTheVariable) {
    code = std::make_unique<SavedInteger>("SafeDigit", 2);
    MakeDial();
    dial->UsedVariable = "SafeDigit";
    dial->ResetSpinOnLoad = true;
    dial->ResetSpinValue = 1;
    ShowDial();
    EXPECT_EQ(code->Integer(), 1);
    EXPECT_FLOAT_EQ(dial->currentSpin(), -90);
}

// The road stops the dial when another gesture wins and once more at the release.
TEST_F(Dial, EveryPressRaisesUseOnceTurnedOrNotAndAlsoWhenADragWinsIt) {
    MakeDial();
    dial->GetObject()->AddComponent<Dragable>();
    ShowDial();
    Turn(0);
    EXPECT_EQ(events, (std::vector<std::string>{"clicked Dial", "use Dial"})) << "an unturned press";
    events.clear();
    // The drag takes the press over before the release, so the click is gone but "use" must still
    // come, and only once.
    DragBy(dial->GetObject()->GetComponent<Dragable>(), 2);
    Release(dial->entity());
    EXPECT_EQ(events, (std::vector<std::string>{"use Dial"})) << "a press the drag took";
}

TEST_F(Dial, TheSpinIsKeptInTheParasiteWithAPointWhateverTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // The returned text may be overwritten by the next setlocale call, so it is copied first.
    const std::string restore = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "no German locale installed";
    MakeDial();
    dial->PositionOffset = 12.5f;
    dial->SnapToPositionAtEnd = true;
    ShowDial();
    // A turn of 20 degrees is less than half a step, so the dial rests on position 0, whose
    // rotation is the offset 12.5. German rules would write that with a comma.
    Turn(20);
    std::setlocale(LC_ALL, restore.c_str());
    EXPECT_EQ(records[0]->GetString("spin"), "12.5");
}

// The dial is its own snap target for the tool. The answer follows the current state: once the
// snapped crank's types include the needed one, the gesture is allowed without a new snap, and one
// match among several types is enough.
TEST_F(Dial, ANeededToolThatIsMissingOrDoesNotFitKeepsThePressFromTheDial) {
    MakeDial();
    dial->EnabledByAttachedTools = {"crank"};
    SnapTarget* holder = dial->GetObject()->AddComponent<SnapTarget>();
    dial->GetObject()->AddComponent<DropArea>();
    Entity* tool = Thing("Crank", {3, 3, 0});
    Snapable* crank = tool->GetObject()->AddComponent<Snapable>();
    crank->SnapTypes = {"key"};
    Show(dial);
    Show(tool);
    Frames();
    EXPECT_FALSE(dial->GestureEnabled()) << "no tool";
    Content::snappedTo().Connect("Crank", "Dial");
    ASSERT_EQ(holder->SnappedHere(), crank);
    EXPECT_FALSE(dial->GestureEnabled()) << "a tool of another kind";
    crank->SnapTypes = {"key", "crank"};
    EXPECT_TRUE(dial->GestureEnabled());
}

}  // namespace
}  // namespace scenetest
