/*
 * Steers a pointing hand over an overlay canvas and checks where it stands and when its completion
 * callbacks run. A test on the hand calls MakeHand first, because the canvas, the visual and the
 * helper do not exist before that; frames then move time on while Note collects completions in a
 * trace, where an empty trace means still running or dropped. The task tests run story tasks
 * against the same hand and watch their reported result instead. The last test leaves the hand
 * aside and shows and hides a named interface element.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/anim/Animator.h"
#include "host/ui/Canvas.h"
#include "host/ui/RectTransform.h"
#include "ui/InterfaceFixture.h"
#include "ui/InterfaceTasks.h"
#include "ui/PointerHelper.h"

namespace contenttest {

// The hand on an overlay canvas (canvas units are screen pixels); frames of a quarter second.
struct Hand : InterfaceFixture {
    // Null until MakeHand has run; At() and Mark() dereference it unchecked.
    PointerHelper* hand = nullptr;
    host::Object* visual = nullptr;
    std::string trace;

    // With animated set, the visual gets an Animator and its controller file, which a press needs
    // to last any time. Without it the hand can still glide and circle.
    void MakeHand(bool animated = false) {
        auto* canvas = world->CreateObject("Canvas");
        // Inactive until the helper knows its visual, so that it is not activated without one.
        canvas->SetActive(false);
        canvas->AddComponent<host::RectTransform>();
        canvas->AddComponent<host::Canvas>();
        visual = world->CreateObject("HandVisual", canvas);
        visual->AddComponent<host::RectTransform>();
        if (animated) {
            std::filesystem::create_directories(dir.Path() / "Resources" / "Animators");
            std::filesystem::copy_file(testsupport::DataDir() / "Resources" / "Animators" / "Hand.json",
                                       dir.Path() / "Resources" / "Animators" / "Hand.json");
            visual->AddComponent<host::Animator>()->LoadController("Animators/Hand");
        }
        hand = canvas->AddComponent<PointerHelper>();
        hand->VisualElement = visual;
        canvas->SetActive(true);
        // The common starting point, from which the tests' distances count: a target of x 400 is
        // 300 pixels away.
        hand->screenPosition({100, 100, 0});
    }
    // The name is captured by value and may come from a temporary; the trace is reached through
    // this, so the fixture must outlive the callback.
    PointerHelper::DoAfter Note(std::string what) {
        return [this, what] { trace += what + " "; };
    }
    host::Vec3 At() { return hand->screenPosition(); }
    // A canvas object at a screen pixel (the canvas's pivot is the screen's centre, 512 x 384).
    host::Object* Mark(const char* name, float x, float y) {
        auto* object = world->CreateObject(name, hand->GetObject());
        // Turns a screen pixel into an offset from the canvas centre: (140, 130) becomes (-372,
        // -254).
        object->AddComponent<host::RectTransform>()->SetAnchoredPosition({x - 512, y - 384});
        return object;
    }
};

// The glide covers 100 pixels a second. Four frames are 1 s, so x is 200; after eleven, 2.75 s, it
// is still under way; by the thirteenth the 3 s have passed.
TEST_F(Hand, AGlideOf300PixelsTakesThreeSecondsAndEndsExactlyOnItsTarget) {
    MakeHand();
    hand->MoveToScreenPosition({400, 100, 0}, Note("arrived"));
    Frames(4);
    EXPECT_NEAR(At().x, 200, 1);
    Frames(7);
    EXPECT_EQ(trace, "");
    Frames(2);
    EXPECT_EQ(trace, "arrived ");
    // Compared without tolerance, unlike the halfway point: the glide has to finish on the target
    // itself, not on the last step's rounding.
    EXPECT_EQ(At().x, 400);
    EXPECT_EQ(At().y, 100);
}

TEST_F(Hand, AGlideToWhereTheHandIsEndsInTheFirstFrameOnce) {
    MakeHand();
    // An empty offset gives a way of length zero. The frames after the first are there to catch a
    // completion that is called again.
    hand->MovePixels({}, Note("done"));
    Frames(3);
    EXPECT_EQ(trace, "done ");
}

struct CircleCase {
    double degrees;
    // The frame in which the completion must come; in the one before, the trace must still be
    // empty.
    int frames;  // a quarter second each
    float x, y;
};

struct HandCircle : Hand, ::testing::WithParamInterface<CircleCase> {};

TEST_P(HandCircle, CirclesCounterClockwiseForPositiveAnglesAtTheTurningSpeed) {
    const CircleCase& c = GetParam();
    MakeHand();
    Mark("Centre", 200, 100);
    // The hand starts 100 pixels right of the centre, so a quarter turn ends straight above it at
    // (200, 200) or, for a negative angle, below it at (200, 0).
    hand->screenPosition({300, 100, 0});
    hand->RotateAround("Centre", c.degrees, Note("round"));
    // At 100 degrees a second 90 degrees take 0.9 s, which the fourth frame passes at 1 s; 360
    // degrees take 3.6 s and need the fifteenth frame, at 3.75 s.
    Frames(c.frames - 1);
    EXPECT_EQ(trace, "");
    Frames(1);
    EXPECT_EQ(trace, "round ");
    EXPECT_NEAR(At().x, c.x, 1);
    EXPECT_NEAR(At().y, c.y, 1);
}

INSTANTIATE_TEST_SUITE_P(Table, HandCircle,
                         ::testing::Values(CircleCase{90, 4, 200, 200},      // 0.9 s
                                           CircleCase{-90, 4, 200, 0},       // clockwise
                                           CircleCase{360, 15, 300, 100}),  // 3.6 s, back at the start
                         [](const auto& info) {
                             // GoogleTest accepts no minus sign in a test name, so the sign
                             // becomes a word: -90 gives "Minus90".
                             const double d = info.param.degrees;
                             return (d < 0 ? "Minus" : "Plus") + std::to_string(int(d < 0 ? -d : d));
                         });

TEST_F(Hand, HidingTheHandDropsTheRunningGlideWithoutCallingItsCompletion) {
    MakeHand();
    hand->MoveToScreenPosition({400, 100, 0}, Note("arrived"));
    Frames(2);
    hand->visible(false);
    // Five seconds, longer than the whole glide of 3 s would have taken, so a completion that
    // merely came late would be noticed.
    Frames(20);
    EXPECT_EQ(trace, "");
    EXPECT_FALSE(hand->Busy());
}

TEST_F(Hand, InSkipModeEveryOperationCompletesInItsCall) {
    MakeHand();
    // Skip mode is switched through static calls and not on the hand, so each test that starts it
    // ends it again as its last step.
    Content::StartForceSkip();
    hand->visible(true);
    hand->PointerDown(Note("down"));
    // A skipped press also hides the hand that was shown just before. No frame passes in this
    // test, so every completion in the trace came from inside its own call.
    EXPECT_FALSE(hand->visible());
    hand->MoveToScreenPosition({400, 300, 0}, Note("moved"));
    EXPECT_EQ(At().x, 400);
    hand->PointerUpOnScreenPosition({50, 60, 0}, Note("up"));
    EXPECT_EQ(At().x, 50);
    EXPECT_EQ(trace, "down moved up ");
    Content::EndForcSkip();
}

TEST_F(Hand, APressCompletesWhenTheAnimatorLeavesThePressStateAndAtOnceWithoutThatState) {
    MakeHand(true);
    hand->PointerDown(Note("pressed"));
    Frames(1);
    EXPECT_EQ(trace, "");
    Frames(2);  // the press lasts 0.3 s
    EXPECT_EQ(trace, "pressed ");
    // A state the animator does not have cannot be waited for, so the press completes within the
    // call; no frame follows it.
    hand->PointerDownAnimation = "NoSuchState";
    hand->PointerDown(Note("again"));
    EXPECT_EQ(trace, "pressed again ");
}

TEST_F(Hand, AnUnknownTargetPutsTheHandAtTheZeroPointAndOnlyAnUnansweredRequestIsLogged) {
    MakeHand();
    host::LogCapture log;
    // Asked before this test adds a handler: the zero point comes back and no error is logged.
    EXPECT_EQ(PointerHelper::LocateTargetScreenPosition("Nowhere").x, 0);
    EXPECT_EQ(log.Count(host::LogLevel::Error), 0u);
    // "Star" is answered in screen space and returned unchanged, "Moon" in a space the helper
    // cannot convert, and other names stay unanswered. The last two cases lead to two different
    // errors.
    PointerHelper::PositionRequest().Add(host::NewEventKey(), [](PositionRequestEventData& request) {
        if (request.query == "Star") request.SetResult({7, 8, 0}, PositionRequestEventData::SpaceType::Screen);
        if (request.query == "Moon") request.SetResult({1, 1, 0}, PositionRequestEventData::SpaceType::View);
    });
    EXPECT_EQ(PointerHelper::LocateTargetScreenPosition("Star").y, 8);
    PointerHelper::LocateTargetScreenPosition("Moon");
    PointerHelper::LocateTargetScreenPosition("Nowhere");
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "Could not interpet Position Request result as could not handle used Space"));
    EXPECT_TRUE(log.Contains(host::LogLevel::Error, "PointerHelper could not locate target Nowhere"));
}

// -- the story's tasks

struct HandTask : Hand {
    std::string result;
    // The result is set to pending before the start, since a task may report inside Run. It is a
    // member, so a report that comes after this method returned can still be read after further
    // frames.
    std::string Run(const std::shared_ptr<Scripting::Task>& task, int frames) {
        result = "pending";
        task->Run(*hand, [&](bool ok, Scripting::Task&) { result = ok ? "done" : "failed"; });
        Frames(frames);
        return result;
    }
};

TEST_F(HandTask, MoveLeftStoresPlusPixelsAndMovesTheHandRight) {
    MakeHand();
    auto task = Scripting::Task::Create<Scripting::PointerHelp>()->moveLeft(100);
    EXPECT_EQ(task->moveX, 100);
    EXPECT_EQ(Run(task, 6), "done");
    EXPECT_EQ(At().x, 200);
    // Checked by its stored value without being run: y counts upwards, so down is negative.
    auto down = Scripting::Task::Create<Scripting::PointerHelp>()->moveDown(50);
    EXPECT_EQ(down->moveY, -50);
}

TEST_F(HandTask, AtDownAndHideAfterPressesOnTheTargetWaitsForThePressAndHidesTheHand) {
    MakeHand(true);
    Mark("Button", 140, 130);
    auto task = Content::HelpPointer()->at("Button")->down()->hideAfter();
    ASSERT_TRUE(task);
    // One frame, 0.25 s, is shorter than the press of 0.3 s. The hand already stands on the target
    // 50 pixels away, which a glide would need half a second for, so at() places it there
    // directly.
    EXPECT_EQ(Run(task, 1), "pending");
    EXPECT_EQ(At().x, 140);
    EXPECT_EQ(At().y, 130);
    EXPECT_TRUE(hand->visible());
    Frames(3);
    EXPECT_EQ(result, "done");
    EXPECT_FALSE(hand->visible());
}

TEST_F(HandTask, InSkipModeEveryPointerHelpReportsWithinItsStartAndHidesWhenAsked) {
    MakeHand(true);
    hand->visible(true);
    Content::StartForceSkip();
    // The target does not exist, and still the task has to report success and hide the hand. No
    // frame is stepped, so the report must come from within Run.
    auto task = Content::HelpPointer()->at("Nowhere")->down()->hideAfter();
    std::string result = "pending";
    task->Run(*hand, [&](bool ok, Scripting::Task&) { result = ok ? "done" : "failed"; });
    EXPECT_EQ(result, "done");
    EXPECT_FALSE(hand->visible());
    Content::EndForcSkip();
}

TEST_F(HandTask, ADefaultPointerHelpShownAtStartShowsTheHandAndReportsAtOnce) {
    MakeHand();
    hand->visible(false);
    auto task = Content::HelpPointer();
    // Showing the hand is all this task has to do; with no move or press to wait for, it reports
    // in the same call.
    task->explicitlyShowAtStart = true;
    std::string result = "pending";
    task->Run(*hand, [&](bool ok, Scripting::Task&) { result = ok ? "done" : "failed"; });
    EXPECT_EQ(result, "done");
    EXPECT_TRUE(hand->visible());
}

TEST_F(InterfaceFixture, ChangeUIElementShowsOrHidesANamedElementAtOnce) {
    MakeRegistry({});
    El("Map").Hide(false);
    El("Map").DoShow()->DoAction();
    EXPECT_TRUE(Shown("Map"));
    El("Map").DoHide()->DoAction();
    EXPECT_FALSE(Shown("Map"));
    // DontSet must keep the state it finds. The element was hidden just before, so it has to stay
    // hidden.
    auto keep = Scripting::ChangeUIElement::For("Map", Scripting::ChangeUIElement::VisibiltiyMode::DontSet);
    keep->DoAction();
    EXPECT_FALSE(Shown("Map"));
    EXPECT_EQ(keep->description(), "Change Map");
    // No element of this name was set up in the test; the call just has to return.
    Scripting::ChangeUIElement::For("Ghost", Scripting::ChangeUIElement::VisibiltiyMode::Show)->DoAction();
}

}  // namespace contenttest
