#include <gtest/gtest.h>

#include "ui/BubblePlacement.h"

namespace {

using namespace OrbelSystem;
using enum UIFollowElementArrowDirection;

// Above right, above left and below of the speaker, tried in that order.
const std::vector<UIAlignPosition> kAround = {
    {"UpRight", {0, 0}, {0.25f, 0.25f}, 3, DownLeft},
    {"UpLeft", {1, 0}, {-0.25f, 0.25f}, 5, DownRight},
    {"Down", {0, 1}, {0.25f, -0.5f}, 3, UpLeft},
};
const host::Vec2 kBubble{300, 100};

TEST(BubblePlacement, TakesTheFirstPositionAtWhichTheWholeBubbleFitsOnScreen) {
    struct Case {
        host::Vec2 speaker;  // world units; the camera shows 10 units of height around the origin
        float width, height;
        bool mirrored;
        int expected;  // -1: nothing fits, the bubble stays where it was
    };
    const Case cases[] = {
        {{0, 0}, 1024, 768, false, 0},      // room everywhere: the first
        {{5.5f, 0}, 1024, 768, false, 1},   // at the right edge: above left
        {{-6, 0}, 1024, 768, true, 1},      // turned round at the left edge: the mirrored above-left opens right
        {{-6, 0}, 1024, 768, false, 0},
        {{0, 4.2f}, 1024, 768, false, 2},   // at the top: below
        {{6, 4.2f}, 1024, 768, false, -1},  // top right corner: none fits
        {{3, 0}, 640, 480, false, 1},       // the same spot on a small screen is near its edge
        {{3, 0}, 1280, 960, false, 0},
    };
    for (const Case& c : cases) {
        const BubbleScreen screen{c.width, c.height, 1, 20};
        const float unit = c.height / 10;
        auto pivotOf = [&](size_t i) {
            host::Vec2 d = c.mirrored ? FlipDistance(kAround[i].distance) : kAround[i].distance;
            return host::Vec2{c.width / 2 + (c.speaker.x + d.x) * unit, c.height / 2 + (c.speaker.y + d.y) * unit};
        };
        const BubbleChoice choice = PlaceOnScreen(kAround, kBubble, c.mirrored, screen, pivotOf);
        EXPECT_EQ(choice.position, c.expected) << c.speaker.x << "," << c.speaker.y << " on " << c.width;
        EXPECT_EQ(choice.moved, c.expected >= 0);
        if (c.expected >= 0) {
            EXPECT_EQ(choice.anchoredPosition, pivotOf(static_cast<size_t>(c.expected)));
        }
    }
}

TEST(BubblePlacement, OffScreenTheBubbleSticksToTheEdgeOrTheRoomsSpotForItsSide) {
    std::vector<UIAlignPosition> sides(kAround.begin(), kAround.begin() + 2);  // no "Down"
    for (const char* name : {"Right", "Left", "Up"}) sides.push_back({name});
    const int right = 2, left = 3, up = 4;
    struct Case {
        host::Vec2 clamped;
        BubbleClamp clamp;
        bool flipped;
        int position;
        host::Vec2 at;
    };
    // Usable area 984 x 728 from (20, 20).
    const Case cases[] = {
        {{0, 300}, BubbleClamp::None, false, right, {20, 300}},    // left of the screen: "Right", on the border
        {{1024, 900}, BubbleClamp::None, false, left, {964, 708}},
        {{500, 0}, BubbleClamp::None, false, up, {500, 20}},
        {{500, 900}, BubbleClamp::None, false, -1, {500, 708}},     // no "Down": the position stays
        {{0, 300}, BubbleClamp::Up, false, up, {512, 40}},         // the room's spot: middle of the lower part
        {{0, 300}, BubbleClamp::Left, false, left, {984, 384}},
        {{0, 300}, BubbleClamp::Left, true, right, {984, 384}},    // turned round: the other side's position
        {{0, 300}, BubbleClamp::Down, false, -1, {0, 0}},          // no position of the side
    };
    const BubbleScreen screen{1024, 768, 1, 20};
    for (const Case& c : cases) {
        const BubbleChoice choice = PlaceOffScreen(sides, c.clamped, screen, c.clamp, c.flipped);
        EXPECT_EQ(choice.position, c.position) << c.clamped.x << "," << c.clamped.y;
        EXPECT_EQ(choice.anchoredPosition, c.at) << c.clamped.x << "," << c.clamped.y;
    }
}

TEST(BubblePlacement, MirroringSwapsLeftAndRightAndKeepsTheMiddle) {
    const int anchors[9] = {2, 1, 0, 5, 4, 3, 8, 7, 6};
    for (int a = 0; a < 9; ++a) EXPECT_EQ(FlipTextAnchor(a), anchors[a]);
    EXPECT_EQ(FlipArrow(UpLeft), UpRight);
    EXPECT_EQ(FlipArrow(Left), Right);
    EXPECT_EQ(FlipArrow(Down), Down);
    EXPECT_EQ(FlipDistance({1, 2}), (host::Vec2{-1, 2}));
    EXPECT_EQ(FlipPivot({0.25f, 1}), (host::Vec2{0.75f, 1}));
}

}  // namespace
