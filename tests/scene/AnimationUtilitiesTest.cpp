/*
 * Checks small scene components that turn, animate or pin objects, by stepping frames and reading
 * back angles, animator parameters, parents and log lines. Records hold the state that outlives a
 * scene object: the turning components read the power switch from them and keep their turning
 * method there. Objects get their components and settings first and are then activated, and a
 * change made by a test is checked after at least one more frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "host/Log.h"
#include "host/anim/Animator.h"
#include "host/anim/AnimatorController.h"
#include "scene/AnimationUtilities.h"
#include "scene/Hopper.h"
#include "scene/SceneFixture.h"
#include "scene/Snapping.h"

namespace scenetest {

struct AnimationUtilities : SceneFixture {
    // The turn about z in (-180, 180].
    static float Degrees(const host::Object* o) {
        // fmod keeps the sign of its input, so z lies between -360 and 360 here and one correction
        // is enough: 270 becomes -90, and -180 becomes 180.
        float z = std::fmod(o->LocalEulerAngles().z, 360.0f);
        if (z > 180) z -= 360;
        if (z <= -180) z += 360;
        return z;
    }
    // An entity of a switched-on power source with a turning component; shown.
    RotateIfOn* Turner(const std::string& name, RotationMethod method, std::shared_ptr<EntityContent> record) {
        // The record passed in must be the one that belongs to the name; nothing here ties the two
        // together. It is switched on before the object is activated, so the component finds its
        // source running.
        record->IsPowerSource(true);
        record->SwitchOn();
        Entity* e = EntityObject(name);
        auto* turn = e->GetObject()->AddComponent<RotateIfOn>();
        turn->rotationMethod(method);
        e->GetObject()->SetActive(true);
        return turn;
    }
};

TEST_F(AnimationUtilities, ToAndFroTurnsSwingOverHalfATurnAndBack) {
    auto wheel = Record("Wheel");
    RotateIfOn* turn = Turner("Wheel", RotationMethod::PingPong, wheel);
    host::Object* o = turn->GetObject();
    std::vector<int> angles;  // after each half second, in degrees
    for (int i = 0; i < 5; ++i) {
        Frames(2);
        const int a = static_cast<int>(std::lround(Degrees(o)));
        // Half a turn may come out as about -179.9999, which rounds to -180; both signs mean the
        // same position.
        angles.push_back(a == -180 ? 180 : a);
    }
    // Out to half a turn in the first second, back to the start in the next, then out again.
    EXPECT_EQ(angles, (std::vector<int>{90, 180, 90, 0, 90}));
}

TEST_F(AnimationUtilities, TheTurningMethodIsKeptByTheRecordAcrossARoomChange) {
    auto wheel = Record("Wheel");
    RotateIfOn* first = Turner("Wheel", RotationMethod::PingPong, wheel);
    EXPECT_EQ(wheel->GetString("RotateIfOn"), "pp");
    // The frame after Destroy lets the old object go before a new one takes its name. The wheel
    // pointer keeps the record alive in between.
    first->GetObject()->Destroy();  // the room is left
    Frames();
    // Back in the room: the scene data says clockwise, the record remembers to and fro.
    Entity* e = EntityObject("Wheel");
    // No method is set on this component, so PingPong can only reach it from the record.
    auto* again = e->GetObject()->AddComponent<RotateIfOn>();
    e->GetObject()->SetActive(true);
    Frames();
    EXPECT_EQ(again->rotationMethod(), RotationMethod::PingPong);
}

TEST_F(AnimationUtilities, TurningOnlyWhileOnAndSnappedObjectsTurnAlongMeanwhile) {
    auto wheel = Record("Wheel");
    auto pegRecord = Record("Peg");
    auto gearRecord = Record("Gear");
    Entity* gear = EntityObject("Gear");
    auto* snapped = gear->GetObject()->AddComponent<Snapable>();
    gear->GetObject()->SetActive(true);
    RotateIfOn* turn = Turner("Wheel", RotationMethod::CounterClockwise, wheel);
    // The peg hangs under the wheel, so the snap target moves round with it and a gear snapped
    // there has a turning target to follow.
    Entity* peg = EntityObject("Peg", turn->GetObject());
    auto* target = peg->GetObject()->AddComponent<SnapTarget>();
    peg->GetObject()->SetActive(true);
    Frames();
    // Switched off before the snap, so that the angle noted below is one at rest.
    wheel->SwitchOff();
    Frames();
    target->SnappedHere(snapped);
    ASSERT_EQ(target->SnappedHere(), snapped);
    const float stopped = Degrees(turn->GetObject());
    wheel->SwitchOn();
    Frames();
    // One frame turns the wheel by 45 degrees. The subtraction does not wrap at half a turn, so
    // more turning frames before this point could break the comparison.
    EXPECT_NEAR(Degrees(turn->GetObject()), stopped - 45, 1e-3);
    EXPECT_TRUE(snapped->_SyncTargetRotation);
    wheel->SwitchOff();
    Frames(2);
    EXPECT_NEAR(Degrees(turn->GetObject()), stopped - 45, 1e-3);
    EXPECT_FALSE(snapped->_SyncTargetRotation);
}

TEST_F(AnimationUtilities, ADriftingFloatWithNoChangeTimeNeverHandsTheAnimatorNaN) {
    host::Object* o = Hidden("Flag");
    auto* animator = o->AddComponent<host::Animator>();
    animator->SetController(host::AnimatorController::FromJsonText(
        R"({"parameters": [{"name": "Blend", "type": "Float"}], "defaultState": "Idle",
            "states": [{"name": "Idle", "loop": true}]})", "Animators/Flag.json"));
    auto* drift = o->AddComponent<AlternateAnimatorFloat>();
    // With no change time, a division of elapsed time by it would be 0 / 0, which is NaN.
    drift->MinChangeTime = drift->MaxChangeTime = 0;
    drift->MinValue = 0.2f;
    drift->MaxValue = 0.8f;
    o->SetActive(true);
    for (int i = 0; i < 4; ++i) {
        Frames();
        const float v = animator->GetFloat("Blend");
        EXPECT_FALSE(std::isnan(v));
        EXPECT_GE(v, 0.2f);
        EXPECT_LE(v, 0.8f);
    }
}

TEST_F(AnimationUtilities, AnExposedBoolFollowsItsValueOnTheNamedEntity) {
    auto pip = Record("Pip");
    Entity* e = EntityObject("Pip");
    auto* animator = e->GetObject()->AddComponent<host::Animator>();
    animator->SetController(host::AnimatorController::FromJsonText(kHopper, "Animators/Hopper.json"));
    e->GetObject()->SetActive(true);
    // The component sits on an object of its own and reaches Pip's animator through the entity's
    // name alone.
    auto* exposed = world.CreateObject("Clip")->AddComponent<ExposedAnimatorBool>();
    exposed->AffectedEntity = "Pip";
    exposed->Parameter = "Happy";
    exposed->Value = true;
    Frames();
    EXPECT_TRUE(animator->GetBool("Happy"));
    exposed->Value = false;
    Frames();
    EXPECT_FALSE(animator->GetBool("Happy"));
}

TEST_F(AnimationUtilities, AnAnchorPinsTheEntityWhileBoundAndRetriesAMissingRecordEveryFrame) {
    host::Object* hand = world.CreateObject("Hand");
    hand->SetLocalPosition({3, 1, 0});
    auto* anchor = hand->AddComponent<AnimationAnchor>();
    anchor->AnchoredEntity = "Cup";
    // IsBound is what is asked for and _IsBound what has been reached; they differ as long as no
    // record named Cup exists.
    anchor->IsBound = true;
    host::LogCapture log;
    Frames(3);
    EXPECT_EQ(log.Count(host::LogLevel::Info), 3u);  // "Binding" each frame, nothing found
    EXPECT_FALSE(anchor->_IsBound);

    auto cup = Record("Cup");
    host::Object* table = world.CreateObject("Table");
    // The cup starts under the table so that the release can be seen to give it back to its former
    // parent.
    Entity* e = EntityObject("Cup", table);
    e->GetObject()->SetActive(true);
    Frames();
    EXPECT_TRUE(anchor->_IsBound);
    EXPECT_EQ(e->GetObject()->Parent(), hand);
    EXPECT_NEAR(e->GetObject()->Position().x, 3, 1e-4);
    anchor->IsBound = false;
    Frames();
    EXPECT_EQ(e->GetObject()->Parent(), table);
    EXPECT_TRUE(log.Contains(host::LogLevel::Info, "Got Entity sould be bound"));
}

}  // namespace scenetest
