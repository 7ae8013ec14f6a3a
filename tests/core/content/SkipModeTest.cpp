/*
 * Checks how skip mode, nested skip segments and a forced skip combine, and when the screen is
 * blacked out and shown again. The skip state belongs to the class and not to a facade, so most
 * tests call the static functions without making one. The fixture counts the fader's calls and
 * records the four skip events in the order they are raised.
 */
#include "ContentFixture.h"

#include "host/Log.h"

namespace contenttest {

// Counts the fader's black and show.
struct CountingFader : NoInterfaceSide {
    int black = 0, shown = 0;
    void Black() override { ++black; }
    void Show() override { ++shown; }
};

struct SkipMode : ContentFixture {
    CountingFader fader;
    // Declared after the fader it points to, so it is destroyed before it.
    InstalledSide<IInterfaceSide> installed{fader};
    int& black = fader.black;
    int& shown = fader.shown;
    std::vector<std::string> events;
    void SetUp() override {
        ContentFixture::SetUp();
        // Each handler takes its own copy of its name, because the loop's binding is gone when the
        // event is raised.
        for (auto [event, name] : {std::pair{&Content::StartedSkipMode(), "StartedSkipMode"},
                                   std::pair{&Content::EndedSkipMode(), "EndedSkipMode"},
                                   std::pair{&Content::StartedSkipSegment(), "StartedSkipSegment"},
                                   std::pair{&Content::EndedSkipSegment(), "EndedSkipSegment"}})
            event->Add(host::NewEventKey(), [this, n = std::string(name)] { events.push_back(n); });
    }
};

// Skip at depth 2 covers both open segments, so ending B does not leave skip mode and ending A
// does. The started and ended segment events come once for the pair, not once per level.
TEST_F(SkipMode, SkippingNestedSegments) {
    Content::StartSkipSegment(true);   // A
    Content::StartSkipSegment(false);  // B
    Content::Skip();
    EXPECT_TRUE(Content::InSkipMode());
    EXPECT_EQ(Content::CurrentSkipSegment(), 2);
    EXPECT_FALSE(Content::BlackedOutBySkip());  // B's flag
    Content::EndSkipSegment();
    EXPECT_TRUE(Content::InSkipMode());
    Content::EndSkipSegment();
    EXPECT_FALSE(Content::InSkipMode());
    EXPECT_EQ(Content::CurrentSkipSegment(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"StartedSkipSegment", "StartedSkipMode", "EndedSkipMode",
                                                "EndedSkipSegment"}));
}

// Skip was called at depth 1, so a segment opened afterwards at depth 2 is played. Closing it
// returns to the skipped level, and the screen is shown once, when the outer segment ends.
TEST_F(SkipMode, ADeeperSegmentPlaysNormally) {
    Content::StartSkipSegment(true);
    Content::Skip();
    EXPECT_TRUE(Content::BlackedOutBySkip());
    EXPECT_EQ(black, 1);
    Content::StartSkipSegment(false);
    EXPECT_FALSE(Content::InSkipMode());
    Content::EndSkipSegment();
    EXPECT_TRUE(Content::InSkipMode());
    Content::EndSkipSegment();
    EXPECT_FALSE(Content::InSkipMode());
    EXPECT_EQ(shown, 1);
}

TEST_F(SkipMode, ForcedSkip) {
    Content::StartForceSkip();
    EXPECT_TRUE(Content::InSkipMode());
    EXPECT_EQ(black, 1);
    Content::StartSkipSegment(true);  // blacked out already: nothing more
    EXPECT_EQ(black, 1);
    Content::Skip();                   // a segment is open: skips it
    Content::EndForcSkip();            // the skipped segment keeps skip mode and the black-out
    EXPECT_TRUE(Content::InSkipMode());
    EXPECT_TRUE(Content::BlackedOutBySkip());
    EXPECT_EQ(shown, 0);
    // With the forced skip already over, dropping the open segments removes the last reason to
    // skip, and the screen is shown for the first time.
    Content::ClearSkipSegment();
    EXPECT_FALSE(Content::InSkipMode());
    EXPECT_EQ(shown, 1);
}

TEST_F(SkipMode, SkipWithoutSegmentsAndUnbalancedEnds) {
    Content::Skip();
    EXPECT_FALSE(Content::InSkipMode());
    Content::StartForceSkip();
    // Clears what the forced skip raised, so that the next check sees the effect of Skip alone,
    // which without a segment is none.
    events.clear();
    Content::Skip();
    EXPECT_TRUE(events.empty());
    Content::EndForcSkip();
    host::LogCapture capture;
    // The depth is already 0, so the extra end is reported and must not take it below zero.
    Content::EndSkipSegment();
    EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "Unbalanced EndSkipSegment call."));
}

// Leaves a segment, a skip and a forced skip open on purpose; making a facade has to clear them
// all, or a new game would begin skipping.
TEST_F(SkipMode, ANewFacadeStartsWithoutSkipState) {
    Content::StartSkipSegment(false);
    Content::Skip();
    Content::StartForceSkip();
    MakeContent();
    EXPECT_FALSE(Content::InSkipMode());
    EXPECT_FALSE(Content::CanSkip());
    EXPECT_EQ(Content::CurrentSkipSegment(), 0);
}

}  // namespace contenttest
