#pragma once
// Layout rectangle of a UI object. The rectangle is placed inside the parent's rectangle by anchors (fractions
// of the parent's size), a pivot (fraction of the own size), a size delta (pixels added to the anchored span)
// and an anchored position (offset of the pivot from the anchor reference point).
//
// The object's local position follows: before any query the rectangle writes its pivot position into the
// object's local position, so the object's world position is its pivot on the canvas (on an overlay canvas
// world units are screen pixels). When other code moves the object directly, the anchored position adopts
// the move at the next query.
#include "host/Component.h"
#include "host/Math.h"

namespace host {

class Canvas;
class Camera;

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    template <class V> void VisitFields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("sizeDelta", sizeDelta);
        v("anchoredPosition", anchoredPosition_);
    }

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 p);
    // Size in own units: the parent's size times the anchor span, plus the size delta.
    Vec2 Size() const;
    // Sets the size along one axis, keeping the anchors (the size delta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The rectangle relative to the own pivot, in own units.
    Rect LocalRect() const;

    RectTransform* ParentRect() const;
    // The nearest canvas among the object and its ancestors, and the root canvas of that chain.
    Canvas* GetCanvas() const;
    Canvas* RootCanvas() const;

    // Corners in world space: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vec3 corners[4]) const;
    // Screen-pixel bounds (origin bottom left) of the corners.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;
    // Screen point to a point relative to the own pivot, in own units; false when the point cannot be
    // mapped (camera canvas without a camera).
    bool ScreenPointToLocalPoint(Vec2 screenPoint, Vec2& localPoint) const;
    // World point on the canvas to screen pixels, through the canvas's camera where it has one.
    Vec2 WorldToScreen(Vec3 world) const;

    // Writes the pivot positions of the ancestors' rectangles and this one into the objects' transforms.
    void Apply() const;

private:
    Vec2 AnchorReference() const;  // anchor reference point relative to the parent's pivot
    void ApplySelf() const;

    mutable Vec2 anchoredPosition_{};
    mutable Vec2 written_{};
    mutable std::uint64_t writtenVersion_ = 0;
    mutable bool hasWritten_ = false;
};

}  // namespace host
