// The spin gesture: turning to a target raises "use" once, the wrong way ends at zero or fails, and the spin
// carries over from press to press through the record's parasite.
#include "scene/SpinDialFixture.h"

#include "core/Connections.h"
#include "scene/Snapping.h"
#include "scene/SpinGesture.h"

namespace scenetest {
namespace {

// Thing leaves the windmill hidden, so a test can set flags, states and a starting spin before
// ShowSpin activates it and runs its first frames.
struct Spin : SpinFixture {
    SpinGesture* spin = nullptr;

    void SetUp() override {
        SpinFixture::SetUp();
        spin = Thing("Windmill", {0, 0, 0})->GetObject()->AddComponent<SpinGesture>();
    }
    void ShowSpin() {
        Show(spin);
        Frames();
    }
    // One whole press from down to up. TurnBy adds to the angle already turned within a press, so
    // a test that needs something between two turns, or a press still held, spells these three
    // steps out itself.
    void Turn(float degrees) {
        PressAround(spin->entity());
        TurnBy(degrees);
        Release(spin->entity());
    }
};

TEST_F(Spin, ReachingTheTargetRaisesUseOnceAndTheRestOfThePressChangesNothing) {
    EntityState* turning = State(spin->entity(), "Dreht");
    EntityState* done = State(spin->entity(), "Fertig");
    spin->StateInSpin = host::Weak<EntityState>(turning);
    spin->StateAboveTarget = host::Weak<EntityState>(done);
    ShowSpin();
    PressAround(spin->entity());
    // 200 degrees fall short of the full turn, which leaves the gesture showing its in-between
    // state. The next 340 bring the sum to 540, past 360: the gesture finishes, the spin stays
    // clamped at 360 and the surplus 180 raise no second event.
    TurnBy(200);
    EXPECT_EQ(spin->entity()->currentEntityState(), turning);
    TurnBy(340);
    EXPECT_EQ(spin->CurrentState(), GestureDectectionState::Finished);
    Release(spin->entity());
    EXPECT_EQ(events, (std::vector<std::string>{"use Windmill"}));
    EXPECT_FLOAT_EQ(spin->currentSpin, 360);
    EXPECT_NEAR(ZTurn(spin->GetObject()), 0, 1e-3f) << "a full turn";
    EXPECT_EQ(spin->entity()->currentEntityState(), done) << "the default action of the event";
}

struct WrongWay {
    bool stopOnZero, otherWay, failIfWrong, belowTarget;
    float turn;
    const char* events;
    float spin;
};

TEST_F(Spin, TurningTheWrongWayEndsAtZeroFailsOrGoesOnAsItsFlagsSay) {
    // Each press starts from a spin of 0. In the first three rows -90 is held at zero, and an
    // event comes only with belowTarget set, "fail" or "use" depending on failIfWrong. With
    // otherWay, -400 counts as reaching the target backwards and is clamped to -360. The last row
    // has neither limit, so the spin runs on to -400 in silence.
    const WrongWay table[] = {
        {true, false, true, false, -90, "", 0},
        {true, false, true, true, -90, "fail Windmill", 0},
        {true, false, false, true, -90, "use Windmill", 0},
        {false, true, true, false, -400, "fail Windmill", -360},
        {false, true, false, false, -400, "use Windmill", -360},
        {false, false, true, false, -400, "", -400},
    };
    for (const WrongWay& w : table) {
        // The rows share one gesture and the spin carries over between presses, so without this
        // the fifth row would start at the -360 left by the fourth.
        spin->currentSpin = 0;
        spin->StopOnZero = w.stopOnZero;
        spin->CanSpinTheOtherWayAround = w.otherWay;
        spin->FailIfSpinnedTheWrongWay = w.failIfWrong;
        spin->TriggerGameEventBelowTarget = w.belowTarget;
        // True in the first row only, which has its flags set by then.
        if (!spin->GetObject()->ActiveSelf()) ShowSpin();
        events.clear();
        Turn(w.turn);
        // Joining the events catches a repeated one too: raised twice it would read "use
        // Windmilluse Windmill".
        std::string seen;
        for (const std::string& e : events) seen += e;
        EXPECT_EQ(seen, w.events) << "turned " << w.turn << ", stop on zero " << w.stopOnZero << ", other way " << w.otherWay;
        EXPECT_NEAR(spin->currentSpin, w.spin, 1e-3f) << "turned " << w.turn;
    }
}

TEST_F(Spin, HalfATurnKeptInTheParasiteIsContinuedByTheNextPress) {
    ShowSpin();
    Turn(180);
    EXPECT_NEAR(records[0]->GetFloat("spin"), 180, 1e-3f);
    EXPECT_TRUE(events.empty());
    // Clearing the field leaves the record's 180 alone, so LoadValue has to bring it back. If it
    // did not, the second half turn would end at 180 and raise nothing.
    spin->currentSpin = 0;
    spin->LoadValue();  // as the next room visit reads it
    Turn(180);
    EXPECT_EQ(events, (std::vector<std::string>{"use Windmill"}));
}

TEST_F(Spin, WithASnappedToolTheEventsNameItAndItTurnsByThisPressOnly) {
    spin->GetObject()->AddComponent<SnapTarget>();
    spin->GetObject()->AddComponent<DropArea>();
    Entity* tool = Thing("Crank", {0, 0, 0});
    tool->GetObject()->AddComponent<Snapable>();
    spin->EnabledByAttachment = true;
    // 60 degrees are missing to the full turn: 40 make 340, and 30 more make 370 and raise the
    // event. The tool stands at -40 after the first part, not at -340, since the 300 from before
    // do not count for it.
    spin->currentSpin = 300;
    Show(tool);
    ShowSpin();
    EXPECT_FALSE(spin->GestureEnabled());
    Content::snappedTo().Connect("Crank", "Windmill");
    EXPECT_TRUE(spin->GestureEnabled());
    PressAround(spin->entity());
    TurnBy(40);
    EXPECT_NEAR(ZTurn(tool->GetObject()), -40, 1e-3f);
    TurnBy(30);
    Release(spin->entity());
    EXPECT_EQ(events, (std::vector<std::string>{"use Windmill, Crank"}));
}

}  // namespace
}  // namespace scenetest
