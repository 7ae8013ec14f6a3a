#pragma once
// Layout groups place the active child RectTransforms of their object: in a row, in a column, or in a grid.
// The layout runs late in every frame (so children added this frame are placed before drawing) and on
// demand with SetLayout().
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/render/TextLayout.h"

namespace host {

class RectTransform;
class Object;

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class V> void VisitFields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    template <class V> void VisitFields(V& v) {
        v("padding", padding);
        v("childAlignment", childAlignment);
    }

    virtual void SetLayout() = 0;
    // Size the group wants for its children (for an enclosing group).
    virtual Vec2 PreferredSize() const = 0;
    virtual Vec2 MinSize() const { return {padding.left + padding.right, padding.top + padding.bottom}; }

protected:
    void OnLateFrame() override { SetLayout(); }
    // Filled in place (the list keeps its capacity): a steady frame lays out without allocating.
    const std::vector<RectTransform*>& LayoutChildren() const;
    // Places a child's rectangle at x from the left and y from the top of the group's rectangle.
    static void Place(RectTransform& child, float xFromLeft, float yFromTop, float width, float height);

private:
    mutable std::vector<RectTransform*> layoutChildren_;
};

// Row (horizontal) or column (vertical) of children.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false, childControlHeight = false;
    bool childForceExpandWidth = true, childForceExpandHeight = true;

    template <class V> void VisitFields(V& v) {
        LayoutGroup::VisitFields(v);
        v("spacing", spacing);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

    void SetLayout() override;
    Vec2 PreferredSize() const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    std::vector<float> sizes_, flex_, slots_;  // kept between frames: laying out allocates nothing
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    template <class V> void VisitFields(V& v) {
        LayoutGroup::VisitFields(v);
        v("cellSize", cellSize);
        v("spacing", spacing);
        v("constraint", constraint);
        v("constraintCount", constraintCount);
    }

    void SetLayout() override;
    Vec2 PreferredSize() const override;
    // Columns and rows for a number of children in the current rectangle.
    void GridShape(int count, int& columns, int& rows) const;
};

HOST_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);

}  // namespace host
