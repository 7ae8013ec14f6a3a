#pragma once
// The event system's record of one pointer (the mouse, or one finger). The event system keeps one record per
// pointer for its whole life and updates it in place every frame, so a component may keep a reference from a
// notification and read position, delta and the current hit in later frames. Object slots are weak: they read
// none once their object is destroyed.
#include <vector>

#include "host/Identity.h"
#include "host/Math.h"
#include "host/input/RaycastResult.h"

namespace host {

class Object;

enum class PointerButton { Left, Right, Middle };

class PointerEventData {
public:
    static constexpr int kMouseLeftId = -1;

    int pointerId = kMouseLeftId;
    PointerButton button = PointerButton::Left;

    Vec2 position;       // screen pixels, origin bottom left
    Vec2 delta;          // movement this frame; zero in the press frame
    Vec2 pressPosition;  // where the press began

    RaycastResult pointerCurrentRaycast;  // refreshed every frame
    RaycastResult pointerPressRaycast;    // the current result as it was in the press frame

    Weak<Object> pointerEnter;     // the object the pointer is over (hover)
    Weak<Object> pointerPress;     // receives up and click
    Weak<Object> rawPointerPress;  // the object hit at the press, handler or not
    Weak<Object> lastPress;        // the previous press, for counting clicks
    Weak<Object> pointerDrag;      // receives begin drag, drag and end drag
    std::vector<Weak<Object>> hovered;  // every object that got an enter and no exit yet

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;  // unscaled time of the last press

    bool IsTouch() const { return pointerId >= 0; }
    bool IsPointerMoving() const { return delta.SqrLength() > 0; }

    // A handler may mark the record used; each dispatch step starts unused.
    bool used = false;
    void Use() { used = true; }
    void ResetUsed() { used = false; }
};

}  // namespace host
