/*
 * Checks that a screen fade ends in the right state and runs its callback once, whether it
 * finishes, is taken over or has no fader to run on. The tests build a fader with an overlay
 * image, then drive it through ScreenFader's static calls. In Canvas mode passing frames move the
 * overlay's alpha from 0, clear, to 1, black; in Animation mode the fade ends when the test calls
 * the matching animator hook. The last two tests reach the fader through Content, by a room change
 * and by a skipped segment.
 */
#include "core/content/ContentFixture.h"

#include "host/ui/Image.h"
#include "ui/ScreenFader.h"
#include "ui/UiTypes.h"

namespace contenttest {

struct Fader : ContentFixture {
    ScreenFader* fader = nullptr;
    host::Image* overlay = nullptr;
    void SetUp() override {
        ContentFixture::SetUp();
        RegisterUiTypes();
    }
    // The object stays inactive while it is put together, so the mode, the overlay and its
    // starting alpha are in place before the fader first becomes active. An alpha of 0 starts with
    // a clear screen, 1 with a black one.
    void MakeFader(ScreenFader::ScreenFaderMode mode = ScreenFader::ScreenFaderMode::Canvas, float alpha = 0) {
        auto* object = world->CreateObject("Fader");
        object->SetActive(false);
        fader = object->AddComponent<ScreenFader>();
        fader->Mode = mode;
        overlay = world->CreateObject("Overlay", object)->AddComponent<host::Image>();
        overlay->color = host::Color{0, 0, 0, alpha};
        object->SetActive(true);
    }
};

// The callbacks run inside the calls, even for a fade of two seconds. Without a fader both state
// queries are false, so one must not be read as the opposite of the other.
TEST_F(Fader, WithoutAFaderEverythingCompletesAtOnce) {
    int done = 0;
    ScreenFader::FadeOut(2, [&] { ++done; });
    ScreenFader::FadeIn([&] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(ScreenFader::exists());
    EXPECT_FALSE(ScreenFader::isFadedIn());
    EXPECT_FALSE(ScreenFader::isFadedOut());
    ScreenFader::Black();
    ScreenFader::Show();
}

TEST_F(Fader, CanvasFadeChangesTheOverlayOncePerFrame) {
    MakeFader();
    Frames(1);
    EXPECT_TRUE(ScreenFader::isFadedIn());
    int done = 0;
    ScreenFader::FadeOut(1, [&] { ++done; });
    Frames(2);
    EXPECT_NEAR(overlay->color.a, 0.5f, 1e-6);
    // Halfway through a fade neither state holds; each becomes true at its own end of the range.
    EXPECT_FALSE(ScreenFader::isFadedIn());
    EXPECT_FALSE(ScreenFader::isFadedOut());
    Frames(2);
    EXPECT_TRUE(ScreenFader::isFadedOut());
    EXPECT_EQ(done, 1);
    ScreenFader::FadeOut(1, [&] { ++done; });  // already black: at once
    EXPECT_EQ(done, 2);
    ScreenFader::FadeIn(0, [&] { ++done; });  // time 0 reveals in the first step
    EXPECT_TRUE(ScreenFader::isFadedIn());
    EXPECT_EQ(done, 3);
}

TEST_F(Fader, ANewFadeTakesOverFromWhereTheRunningOneIsAndThatOneReportsItsEnd) {
    MakeFader(ScreenFader::ScreenFaderMode::Canvas, 1);
    Frames(1);
    std::vector<std::string> done;
    ScreenFader::FadeIn(1, [&] { done.push_back("in"); });
    Frames(2);
    // Kept to compare with the next fade's first frame: a fade-out starting again from a clear
    // screen would have a lower alpha there.
    const float halfRevealed = overlay->color.a;
    ScreenFader::FadeOut(1, [&] { done.push_back("out"); });
    // The interrupted fade-in reports during the FadeOut call, before another frame runs, so
    // whoever waits for it is not left hanging.
    EXPECT_EQ(done, (std::vector<std::string>{"in"}));
    Frames(1);
    EXPECT_GE(overlay->color.a, halfRevealed) << "the screen jumped clear";
    Frames(6);
    EXPECT_EQ(done, (std::vector<std::string>{"in", "out"}));
    EXPECT_TRUE(ScreenFader::isFadedOut());
}

TEST_F(Fader, BlackAndShowReportTheFadeTheyTakeOver) {
    MakeFader(ScreenFader::ScreenFaderMode::Canvas, 1);
    Frames(1);
    std::vector<std::string> done;
    ScreenFader::FadeIn(1, [&] { done.push_back("in"); });
    Frames(1);
    ScreenFader::Black();
    EXPECT_TRUE(ScreenFader::isFadedOut());
    ScreenFader::FadeIn(1, [&] { done.push_back("in again"); });
    Frames(1);
    ScreenFader::Show();
    EXPECT_TRUE(ScreenFader::isFadedIn());
    // Six frames outlast a one-second fade, so a replaced fade that was still running would show
    // up as a second report or a changed order.
    Frames(6);
    EXPECT_EQ(done, (std::vector<std::string>{"in", "in again"}));
}

TEST_F(Fader, AnAnimatedFadeTakenOverReportsAtOnceAndTheNewOneAtTheEndHook) {
    MakeFader(ScreenFader::ScreenFaderMode::Animation);
    // An animated fader starts out black. This hook clears it first, so the fade-out below does
    // not begin on a screen that is already black.
    fader->AnimatorFadeIn();
    std::vector<std::string> done;
    ScreenFader::FadeOut(1, [&] { done.push_back("first"); });
    ScreenFader::FadeOut(1, [&] { done.push_back("second"); });  // before the first one's end hook
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    // One hook call completes the second fade alone; the first has already reported and must not
    // do so again.
    fader->AnimatorFadeOut();
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Fader, AnimatedFadesReportAtTheirEndHook) {
    MakeFader(ScreenFader::ScreenFaderMode::Animation);
    EXPECT_TRUE(ScreenFader::isFadedOut());  // black until the animated fade-in ends
    int done = 0;
    ScreenFader::FadeIn(1, [&] { ++done; });
    // The requested second plays no part in this mode: the callback waits for the hook.
    EXPECT_EQ(done, 0);
    fader->AnimatorFadeIn();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(ScreenFader::isFadedIn());
    ScreenFader::Black();
    EXPECT_TRUE(ScreenFader::isFadedOut());
}

TEST_F(Fader, ARoomChangeFadesOutAndInAroundTheLoad) {
    MakeFader();
    auto* content = MakeContent();
    content->FadeOnStart = true;
    ASSERT_TRUE(RunUntilStarted(content, 80));
    EXPECT_TRUE(ScreenFader::isFadedIn());
    std::vector<int> phases;
    // Added after the start has finished, so the list holds the phases of the Kitchen change
    // alone.
    Content::AnyRoomChangeEvent().Add(host::NewEventKey(),
                                      [&](const ChangeRoomEventData& d) { phases.push_back(static_cast<int>(d.type)); });
    bool done = false;
    content->LoadScene("Kitchen", [&] { done = true; });
    // Stops as soon as the load reports, and after 40 frames at the latest, so a load that never
    // ends fails the test instead of hanging it.
    for (int i = 0; i < 40 && !done; ++i) Frames(1);
    EXPECT_TRUE(done);
    EXPECT_EQ(phases, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(ScreenFader::isFadedIn());
}

TEST_F(Fader, SkipSegmentsBlackOutAndRevealThroughTheFader) {
    MakeFader();
    Content::StartSkipSegment(true);
    Content::Skip();
    // No frame runs between these calls, so both the blackout and the reveal must take effect at
    // once.
    EXPECT_TRUE(ScreenFader::isFadedOut());
    Content::EndSkipSegment();
    EXPECT_TRUE(ScreenFader::isFadedIn());
}

}  // namespace contenttest
