/*
 * Checks how feedback components turn entity, drag, drop, snap and idle events into one-time
 * behaviours and into spans with a begin and an end. A feedback subscribes when it is enabled,
 * choosing its sources by its trigger flags and the companion components on the same object. The
 * first tests raise those events directly and read the calls back from a recording feedback; the
 * later ones use the real kinds and watch an animator, the object's scale and rotation, particles
 * or sound. Frames here last a quarter of a second, which the expected sizes and times rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "DragFixture.h"
#include "Hopper.h"
#include "host/Log.h"
#include "host/anim/AnimatorController.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "scene/InteractionFeedbackKinds.h"
#include "scene/Snapping.h"

namespace scenetest {
namespace {

using T = TriggerType;

// The text follows the fixed order of the flags, since a combined value no longer knows how it was
// written: enter combined with while still prints the while part first.
TEST(TriggerTypeNames, AreListedInTheirOwnOrderAndNothingNamesNone) {
    struct Case {
        TriggerType flags;
        const char* text;
    } cases[] = {
        {T::Click, "Click"},
        {T::HooverEnter | T::WhileHoover, "While Hoover, Hoover Enter"},
        {T::SnapToThis | T::SnapThisTo | T::DropOnThis, "Snap This To, Snap To This, Drop On This"},
        {T::None, "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(TriggerTypeExtension::PrettyString(c.flags), c.text);
}

// Notes its behaviours as "one", "begin", "end".
struct Recorder : EntityInteractionFeedback {
    std::string trace;
    // Words are joined by single spaces with none in front, so a whole sequence, its order and its
    // repeats compare as one string such as "begin one end".
    void Note(const char* what) { trace += (trace.empty() ? "" : " ") + std::string(what); }
    void DoOneTimeBehaviour() override { Note("one"); }
    void DoBeginBehaviour() override { Note("begin"); }
    void DoEndBehaviour() override { Note("end"); }
};

struct Feedback : DragFixture {
    std::shared_ptr<EntityContent> record;
    Entity* toy = nullptr;
    host::Object* object = nullptr;

    void SetUp() override {
        DragFixture::SetUp();
        record = Record("Toy");
        toy = EntityObject("Toy");
        object = toy->GetObject();
    }
    template <class K>
    K* Shown(TriggerType flags) {
        // The flags are set before the object is activated, because they are read when the
        // feedback is enabled; flags set afterwards would need another disable and enable to
        // count.
        auto* k = object->AddComponent<K>();
        k->triggerOn = flags;
        object->SetActive(true);
        Frames(1);
        return k;
    }
    // Every companion, so every flag finds its source.
    Recorder* WithAllCompanions(TriggerType flags) {
        // The companions are added before the feedback is shown, since it looks for them while
        // subscribing.
        object->AddComponent<DropArea>();
        object->AddComponent<Dragable>();
        object->AddComponent<SnapTarget>();
        object->AddComponent<Snapable>();
        return Shown<Recorder>(flags);
    }
    // Raises the event a source would raise, without going through pointer input. The word must
    // match one below exactly, as any other raises nothing, and words about an area, a drag or a
    // snap need that companion on the object.
    void Report(const std::string& what) {
        using D = DragAndDropEventData::Type;
        auto drag = [&](auto& event, D type) { event.Raise(DragAndDropEventData{.type = type}); };
        auto snap = [&](SnapEvent& event, SnapEventData::Type type) { event.Raise(SnapEventData{.type = type}); };
        auto* area = object->GetComponent<DropArea>();
        auto* dragable = object->GetComponent<Dragable>();
        if (what == "click") toy->Clicked.Raise(*toy);
        if (what == "enter") toy->PlayerEntered.Raise(TriggerEventData{});
        // Idleness is announced for the whole game and not by the toy, so this report goes through
        // Content.
        if (what == "idle") Content::IdleEventTriggered().Raise();
        if (what == "area enter") drag(area->AnyEvent, D::HooverEnter);
        if (what == "area leave") drag(area->AnyEvent, D::HooverLeave);
        if (what == "area drop") drag(area->AnyEvent, D::Drop);
        if (what == "area drag start") drag(area->AnyEvent, D::DragStart);
        if (what == "drag start") drag(dragable->AnyEvent, D::DragStart);
        if (what == "drag end") drag(dragable->AnyEvent, D::DragEnd);
        if (what == "drag drop") drag(dragable->AnyEvent, D::Drop);
        if (what == "target snap") snap(object->GetComponent<SnapTarget>()->Change, SnapEventData::Type::Connect);
        if (what == "target unsnap") snap(object->GetComponent<SnapTarget>()->Change, SnapEventData::Type::Disconnect);
        if (what == "snapable snap") snap(object->GetComponent<Snapable>()->Change, SnapEventData::Type::Connect);
        if (what == "snapable unsnap") snap(object->GetComponent<Snapable>()->Change, SnapEventData::Type::Disconnect);
    }
};

// Each row gives the flags, the reports in order and the calls they must cause. With enter, while
// and leave all set, one hover gives "one begin one end", so the moment runs before the span's
// call at both edges. A drop followed by a leave ends the span twice, so an end behaviour must
// bear being repeated, while a drop without a hover before it runs nothing.
TEST_F(Feedback, MomentsRunTheOneTimeBehaviourAndSpansBeginAndEndOnce) {
    struct Case {
        TriggerType flags;
        std::vector<std::string> reports;
        const char* trace;
    } cases[] = {
        {T::Click, {"click", "enter", "idle"}, "one"},
        {T::Enter | T::Idle, {"click", "enter", "idle"}, "one one"},
        {T::WhileHoover, {"area enter", "area leave"}, "begin end"},
        {T::WhileHoover, {"area enter", "area drop", "area leave"}, "begin end end"},  // a drop ends the hover
        {T::WhileHoover, {"area drop"}, ""},
        {T::HooverEnter | T::WhileHoover | T::HooverLeave, {"area enter", "area leave"}, "one begin one end"},
        {T::DropThisOn, {"area drop"}, "one"},
        {T::DropOnThis, {"drag drop"}, "one"},
        {T::WhileDragged | T::DragEnd, {"drag start", "drag end"}, "begin one end"},
        {T::DragStart, {"area drag start"}, ""},  // a drop area reports no drags
        {T::SnapToThis, {"target snap", "target unsnap", "snapable snap"}, "one"},
        {T::UnSnapThisFrom, {"snapable snap", "snapable unsnap", "target unsnap"}, "one"},
        {T::None, {"click", "area enter", "drag start", "target snap"}, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a scene of its own, so that no companion or subscription of an earlier
        // row can add to the trace.
        SetUp();
        Recorder* r = WithAllCompanions(c.flags);
        for (const std::string& report : c.reports) Report(report);
        EXPECT_EQ(r->trace, c.trace) << TriggerTypeExtension::PrettyString(c.flags);
        TearDown();
    }
}

TEST_F(Feedback, ADisabledFeedbackHearsNothingAndReenablingSubscribesOnce) {
    Recorder* r = WithAllCompanions(T::Click | T::Idle | T::WhileDragged | T::SnapToThis);
    // Clearing the flags while subscribed is the hard case: if removal asked them what to remove,
    // the old handlers would stay and the four reports below would still be heard.
    r->triggerOn = T::None;  // removal does not look at the flags
    r->SetEnabled(false);
    for (const char* report : {"click", "idle", "drag start", "target snap"}) Report(report);
    EXPECT_EQ(r->trace, "");
    r->triggerOn = T::Click;
    // Enabled, disabled and enabled again, yet one click gives a single "one": each disabling
    // takes away what the enabling before it added.
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    Report("click");
    EXPECT_EQ(r->trace, "one");
}

// Disabling runs the end for each of the two open spans, so no effect is left hanging. Enabling
// does not resume them, and the second disabling finds nothing open, which keeps the trace at two
// ends.
TEST_F(Feedback, DisablingMidSpanEndsTheSpan) {
    Recorder* r = WithAllCompanions(T::WhileHoover | T::WhileDragged);
    Report("drag start");
    Report("area enter");
    r->SetEnabled(false);
    r->SetEnabled(true);
    r->SetEnabled(false);
    EXPECT_EQ(r->trace, "begin begin end end");
}

TEST_F(Feedback, FlagsWithoutTheirCompanionAreReportedAndTheOthersStillWork) {
    // The capture has to exist before the feedback is shown, because the warnings are written
    // while it subscribes.
    host::LogCapture log;
    Recorder* r = Shown<Recorder>(T::Click | T::WhileHoover | T::DragStart | T::SnapToThis | T::SnapThisTo);
    EXPECT_TRUE(log.Contains(host::LogLevel::Warning,
                             "Drop Options set on 'Toy' Interaction Feedback component but no DropArea component"));
    EXPECT_TRUE(log.Contains("Drag Options set on 'Toy' Interaction Feedback component but no Draggable component"));
    EXPECT_TRUE(log.Contains("Snap Options set on 'Toy' Interaction Feedback component but no SnapTarget component"));
    EXPECT_TRUE(log.Contains("Snap Options set on 'Toy' Interaction Feedback component but no Snapable component"));
    // A click comes from the entity itself and needs no companion, so it must work although the
    // other four flags found no source.
    Report("click");
    EXPECT_EQ(r->trace, "one");
}

// The looks fall at 0 s, 0.5 s and 1 s after the first click, with a second click at 0.25 s. If
// the first pulse's end still counted it could clear the bool before the second look; instead the
// bool holds there and is off by the third, giving "110". Inverted, the click clears the bool and
// the end sets it, giving "01".
TEST_F(Feedback, ABoolPulseClickedAgainLastsFromTheSecondClickAndInvertingSwapsIt) {
    auto* animator = object->AddComponent<host::Animator>();
    animator->SetController(host::AnimatorController::FromJsonText(kHopper, "Animators/Hopper.json"));
    toy->_stateAnimator = animator;
    auto* pulse = Shown<EntityAnimatorBoolFeedback>(T::Click | T::WhileHoover);
    pulse->animatorBoolName = "Happy";
    std::string seen;
    auto look = [&] { seen += animator->GetBool("Happy") ? "1" : "0"; };
    Report("click");
    look();
    Frames(1);  // 0.25 s
    Report("click");
    Frames(1);  // 0.5 s after the first click
    look();
    Frames(2);
    look();
    // Takes effect without enabling the feedback again, as the value is read when the behaviour
    // runs.
    pulse->invertValue = true;
    Report("click");
    look();
    Frames(3);
    look();
    EXPECT_EQ(seen, "11001");
}

TEST_F(Feedback, AnEnlargeWithoutShrinkTimeStillEndsAtNormalSize) {
    object->SetLocalScale({2, 2, 2});
    auto* grow = Shown<EntityEnlargeFeedback>(T::Click);
    // With no shrink time there is no span to spread the way back over, so the size must go
    // straight to normal once the enlarging is done.
    grow->ShrinkTime = 0;
    grow->EnlargeTime = 0.5f;
    Report("click");
    Frames(1);
    // One frame is half of the enlarge time and gives half of the growth. The factor multiplies
    // the object's own scale, so 2 becomes 2 * 1.05 = 2.1, and the end must bring back 2 and not
    // 1.
    EXPECT_FLOAT_EQ(grow->currentEnlarge(), 1.05f);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 2.1f);
    Frames(2);
    EXPECT_FLOAT_EQ(grow->currentEnlarge(), 1);
    EXPECT_FLOAT_EQ(object->LocalScale().x, 2);
}

TEST_F(Feedback, ASecondEnlargeStartsFromTheSizeReachedByTheFirst) {
    auto* grow = Shown<EntityEnlargeFeedback>(T::WhileHoover);
    grow->EnlargeFactor = 2;
    grow->EnlargeTime = 1;
    grow->ShrinkTime = 1;
    object->AddComponent<DropArea>();
    // The drop area was added after the feedback had subscribed, so it is disabled and enabled
    // once to find it.
    grow->SetEnabled(false);
    grow->SetEnabled(true);
    Report("area enter");
    Frames(2);
    // Half of the one-second growth from 1 to 2. The shrink then starts from this 1.5 and covers a
    // quarter of the way back to 1 in the next frame: 1.5 - 0.5 * 0.25 = 1.375.
    EXPECT_FLOAT_EQ(grow->currentEnlarge(), 1.5f);
    Report("area leave");  // both run on; the shrink, started last, writes last
    Frames(1);
    EXPECT_FLOAT_EQ(grow->currentEnlarge(), 1.375f);
    Frames(4);
    EXPECT_FLOAT_EQ(grow->currentEnlarge(), 1);
}

TEST_F(Feedback, AWiggleWhileDraggedGoesOnUntilTheDragEndsAndLeavesTheThingUpright) {
    object->SetLocalPosition({1, 1, 0});
    object->AddComponent<host::BoxCollider2D>()->SetSize({1, 1});
    object->AddComponent<Dragable>();
    auto* wiggle = Shown<EntityWiggleFeedback>(T::WhileDragged);
    wiggle->WiggleDuration = 1;  // four frames
    wiggle->WiggleTimes = 1;
    // The small tolerance keeps rounding in the rotation from counting as a tilt.
    auto tilt = [&] { return std::abs(object->LocalRotation().z) > 1e-4f; };
    DragBy(object->GetComponent<Dragable>(), 1);
    int tilted = 0;
    for (int i = 0; i < 12; ++i) {
        MoveTo(2.0f + 0.01f * float(i), 1);
        tilted += tilt();
    }
    // Two wiggles give at most four tilted frames, so five require a third to have started while
    // the drag goes on.
    EXPECT_GE(tilted, 5);  // two tilted frames a wiggle, and more than one wiggle
    EXPECT_TRUE(wiggle->IsWiggling());
    Release(toy);
    Frames(1);
    EXPECT_FALSE(wiggle->IsWiggling());
    EXPECT_FALSE(tilt());
}

// A repeating wiggle that takes no time could start over for ever within one frame, so getting
// past the Frames call is itself part of the check. A negative count must not start a wiggle at
// all.
TEST_F(Feedback, AConstantWiggleOfNoDurationStillLetsTheFrameEndAndNegativeCountsDoNothing) {
    object->AddComponent<Dragable>();
    auto* wiggle = Shown<EntityWiggleFeedback>(T::WhileDragged | T::Click);
    wiggle->WiggleDuration = 0;
    Report("drag start");
    Frames(2);
    Report("drag end");
    EXPECT_FALSE(wiggle->IsWiggling());
    wiggle->WiggleDuration = 1;
    wiggle->WiggleTimes = -1;
    Report("click");
    EXPECT_FALSE(wiggle->IsWiggling());
}

TEST_F(Feedback, ParticlesInEmitModeEmitAtMomentsAndBeginsAndIgnoreEnds) {
    host::Object* sparks = world.CreateObject("Sparks", object);
    auto* system = sparks->AddComponent<host::ParticleSystem>();
    // Nothing may play by itself and no particle may die during the test, so each count is exactly
    // what the feedback emitted.
    system->playOnAwake = false;
    system->lifetime = 10;
    object->AddComponent<Dragable>();
    auto* feedback = Shown<EntityParticleFeedback>(T::Click | T::WhileDragged);
    feedback->EmitAmount = 3;
    std::string trace;
    for (const char* report : {"click", "drag start", "drag end"}) {
        Report(report);
        trace += std::to_string(system->Particles().size()) + (system->IsPlaying() ? "p " : " ");
    }
    feedback->mode = EntityParticleFeedback::ParticleMode::Play;
    for (const char* report : {"drag start", "drag end"}) {
        Report(report);
        trace += std::to_string(system->Particles().size()) + (system->IsPlaying() ? "p " : " ");
    }
    // Three from the click, three more from the drag's begin, none from its end. In play mode the
    // begin only starts the system: the count stays at 6 because no frame runs, and the "p" goes
    // away again at the end.
    EXPECT_EQ(trace, "3 6 6 6p 6 ");
}

TEST_F(Feedback, SoundPlaysWhileDraggedAndStopsAtTheEnd) {
    host::AudioSystem audio(world);
    auto* source = object->AddComponent<host::AudioSource>();
    // 80000 samples at 8000 a second last ten seconds, so the silence checked below comes from the
    // drag's end and not from the clip running out.
    source->clip = host::AudioClip::FromSamples("Hum", 1, 8000, std::vector<float>(80000, 0.1f));
    object->AddComponent<Dragable>();
    Shown<EntityAudioFeedback>(T::WhileDragged);
    Report("drag start");
    Frames(1);
    EXPECT_TRUE(source->IsPlaying());
    Report("drag end");
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
}  // namespace scenetest
