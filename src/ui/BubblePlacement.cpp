/*
 * Mirrors text anchors and arrows, and places the bubble of a speaker who is off screen. Without a
 * clamp, PlaceOffScreen keeps the bubble near the anchor and picks a position by the edge reached;
 * with one, it uses a fixed spot for that side. Positions are found by their exact names.
 */
#include "ui/BubblePlacement.h"

namespace OrbelSystem {

// Mirrors the column within a row of three: 3 becomes 5, 8 becomes 6, and 4 in the middle stays.
int FlipTextAnchor(int anchor) {
    const int column = anchor % 3;
    return column == 1 ? anchor : anchor - column + (2 - column);
}

UIFollowElementArrowDirection FlipArrow(UIFollowElementArrowDirection direction) {
    using enum UIFollowElementArrowDirection;
    switch (direction) {
        case UpLeft: return UpRight;
        case UpRight: return UpLeft;
        case Left: return Right;
        case Right: return Left;
        case DownLeft: return DownRight;
        case DownRight: return DownLeft;
        // Up, Down and None are their own mirror images.
        default: return direction;
    }
}

int FindPosition(const std::vector<UIAlignPosition>& positions, std::string_view name) {
    for (size_t i = 0; i < positions.size(); ++i)
        if (positions[i].name == name) return static_cast<int>(i);
    return -1;
}

BubbleChoice PlaceOffScreen(const std::vector<UIAlignPosition>& positions, host::Vec2 q, const BubbleScreen& screen,
                            BubbleClamp clamp, bool flippedSinceStart) {
    const host::Rect area = screen.scaledScreenRect();
    const float w = area.width, h = area.height, border = screen.borderSize;
    BubbleChoice choice;
    choice.moved = true;
    if (clamp == BubbleClamp::None) {
        // At the left edge the position is "Right", so the bubble opens inwards. Horizontal edges
        // are tried first, and a missing name falls through: at (10, 5) with border 20, "Right" is
        // used, or "Up" if neither side position applies.
        if (int i = FindPosition(positions, "Right"); q.x <= border && i >= 0) choice.position = i;
        else if (int j = FindPosition(positions, "Left"); q.x >= w - border && j >= 0) choice.position = j;
        else if (int k = FindPosition(positions, "Up"); q.y <= border && k >= 0) choice.position = k;
        else if (int l = FindPosition(positions, "Down"); q.y >= h - border && l >= 0) choice.position = l;
        choice.anchoredPosition = {host::Clamp(q.x, border, w - border), host::Clamp(q.y, border, h - border)};
        return choice;
    }
    static constexpr const char* kSides[] = {"Left", "Right", "Up", "Down"};
    // The enum value is the index, so kSides must keep the order of BubbleClamp.
    const int side = static_cast<int>(clamp);
    if (FindPosition(positions, kSides[side]) < 0) return choice;  // the wrapper goes to (0, 0)
    const float b = screen.scaledBorder();
    const char* used = kSides[side];
    switch (clamp) {
        // With the default screen, b is 20 and w is 984, giving (512, 40).
        case BubbleClamp::Up: choice.anchoredPosition = {b + w / 2, 2 * b}; break;
        case BubbleClamp::Down: choice.anchoredPosition = {b + w / 2, h}; break;
        case BubbleClamp::Left:
            choice.anchoredPosition = {w, b + h / 2};
            // Changes the named position only; the spot stays. If that name is missing, position
            // becomes -1 and the one in use remains.
            if (flippedSinceStart) used = "Right";
            break;
        default:
            choice.anchoredPosition = {2 * b, b + h / 2};
            if (flippedSinceStart) used = "Left";
            break;
    }
    choice.position = FindPosition(positions, used);
    return choice;
}

}  // namespace OrbelSystem
