#pragma once
// Where a speech bubble goes on the screen, as plain geometry: the first of the designer's named positions
// around the speaker at which the whole bubble fits inside the screen minus a border, mirrored while the
// speaker has turned round since the start; with the speaker off screen, stuck to the nearest edge or put
// at the room's fixed spot for its side. Canvas units throughout, origin bottom left.
#include <string>
#include <vector>

#include "host/Fields.h"
#include "host/Math.h"

namespace OrbelSystem {

enum class UIFollowElementArrowDirection { UpLeft = 0, Up, UpRight, Right, DownRight, Down, DownLeft, Left, None };
HOST_ENUM(UIFollowElementArrowDirection, UpLeft, Up, UpRight, Right, DownRight, Down, DownLeft, Left, None);

struct UIAlignPosition {
    std::string name;
    host::Vec2 rectPivot{0.5f, 0};  // the bubble's pivot here, in fractions of its size
    host::Vec2 distance{};          // offset from the speaker's anchor, world units
    int textAnchor = 0;             // 0..8 in reading order, upper left first
    UIFollowElementArrowDirection arrowDirection = UIFollowElementArrowDirection::UpLeft;
    bool open = false;              // authoring state

    template <class V>
    void VisitFields(V& v) {
        v("name", name);
        v("rectPivot", rectPivot);
        v("distance", distance);
        v("textAnchor", textAnchor);
        v("arrowDirection", arrowDirection);
        v("open", open);
    }
};

// Mirroring of a turned-round speaker.
int FlipTextAnchor(int anchor);
UIFollowElementArrowDirection FlipArrow(UIFollowElementArrowDirection direction);
inline host::Vec2 FlipPivot(host::Vec2 p) { return {1 - p.x, p.y}; }
inline host::Vec2 FlipDistance(host::Vec2 d) { return {-d.x, d.y}; }

// The screen as the bubble sees it. The border is given in pixels and compared as such against canvas
// units off screen; both agree on the unscaled canvases this app uses.
struct BubbleScreen {
    float pixelWidth = 1024, pixelHeight = 768;
    float scaleFactor = 1;
    float borderSize = 20;
    float scaledBorder() const { return borderSize / scaleFactor; }
    host::Rect scaledScreenRect() const {
        return {scaledBorder(), scaledBorder(), (pixelWidth - 2 * borderSize) / scaleFactor,
                (pixelHeight - 2 * borderSize) / scaleFactor};
    }
};

// Off-screen rule of the room: none (stick to the nearest edge), or the fixed spot of a side.
enum class BubbleClamp { None = -1, Left = 0, Right = 1, Up = 2, Down = 3 };

struct BubbleChoice {
    int position = -1;  // index into the positions; -1: the position in use stays
    bool moved = false;  // false: the bubble keeps its last place
    host::Vec2 anchoredPosition{};
};

// Anchor on screen. pivotOf(position index) gives that position's pivot point in canvas units.
template <class PivotOf>
BubbleChoice PlaceOnScreen(const std::vector<UIAlignPosition>& positions, host::Vec2 contentSize, bool mirrored,
                           const BubbleScreen& screen, PivotOf&& pivotOf) {
    const host::Rect area = screen.scaledScreenRect();
    for (size_t i = 0; i < positions.size(); ++i) {
        const host::Vec2 pivot = pivotOf(i);
        const host::Vec2 rectPivot = mirrored ? FlipPivot(positions[i].rectPivot) : positions[i].rectPivot;
        const host::Vec2 corner{pivot.x - contentSize.x * rectPivot.x, pivot.y - contentSize.y * rectPivot.y};
        if (area.Contains(corner) && area.Contains({corner.x + contentSize.x, corner.y + contentSize.y}))
            return {static_cast<int>(i), true, pivot};
    }
    return {};
}

// Anchor off screen; clamped is the anchor clamped into the screen, in canvas units.
// flippedSinceStart swaps the fixed Left and Right spots.
BubbleChoice PlaceOffScreen(const std::vector<UIAlignPosition>& positions, host::Vec2 clamped,
                            const BubbleScreen& screen, BubbleClamp clamp, bool flippedSinceStart);

// The first position of that name; -1 when none.
int FindPosition(const std::vector<UIAlignPosition>& positions, std::string_view name);

}  // namespace OrbelSystem
