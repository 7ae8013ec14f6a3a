/*
 * Works out how much room children want and writes their rectangles through Place. GetLayoutSizes
 * answers for one child; for a nested group it calls that group's PreferredSize, so wishes travel
 * from the innermost group outwards. Rows and columns share out their own rectangle according to
 * these wishes, while grids use one cell size for every child. Both PreferredSize and SetLayout
 * refill the single child list of their group, so a reference to that list holds only until the
 * next LayoutChildren call on the same group.
 */
#include "host/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "host/Object.h"
#include "host/ui/Image.h"
#include "host/ui/LayoutElement.h"
#include "host/ui/RectTransform.h"

namespace host {

LayoutSizes GetLayoutSizes(const Object& child) {
    LayoutSizes s;
    // A group is asked before a graphic, so an object that has both is sized by its children and
    // not by its picture.
    if (auto* g = child.GetComponent<LayoutGroup>()) {
        s.min = g->MinSize();
        s.preferred = g->PreferredSize();
    } else if (auto* gr = child.GetComponent<Graphic>()) {
        s.preferred = gr->PreferredSize();
    }
    if (auto* e = child.GetComponent<LayoutElement>(); e && e->IsEnabled()) {
        if (e->minWidth >= 0) s.min.x = e->minWidth;
        if (e->minHeight >= 0) s.min.y = e->minHeight;
        if (e->preferredWidth >= 0) s.preferred.x = e->preferredWidth;
        if (e->preferredHeight >= 0) s.preferred.y = e->preferredHeight;
        if (e->flexibleWidth >= 0) s.flexible.x = e->flexibleWidth;
        if (e->flexibleHeight >= 0) s.flexible.y = e->flexibleHeight;
    }
    // Runs after the overrides, so a minimum also lifts a smaller explicit wish: minWidth 80 with
    // preferredWidth 50 gives 80.
    s.preferred = {std::max(s.preferred.x, s.min.x), std::max(s.preferred.y, s.min.y)};
    return s;
}

// The order of ForEachChild becomes the placement order. Children skipped here keep the rectangle
// they already have, and a group without an object gets an empty list.
const std::vector<RectTransform*>& LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*>& out = layoutChildren_;
    out.clear();
    if (!GetObject()) return out;
    GetObject()->ForEachChild([&out](Object& c) {
        if (!c.ActiveSelf()) return;
        auto* rt = c.GetComponent<RectTransform>();
        if (!rt) return;
        if (auto* e = c.GetComponent<LayoutElement>(); e && e->IsEnabled() && e->ignoreLayout) return;
        out.push_back(rt);
    });
    return out;
}

// Both anchors sit on the parent's top left corner, so the anchor span is zero and sizeDelta is
// the full size. Anchors and size come first because SetAnchoredPosition applies the position at
// once. It places the pivot, with y pointing up: x 10, y 5, size 40 by 20 and a centred pivot give
// (30, -15).
void LayoutGroup::Place(RectTransform& child, float x, float y, float w, float h) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = {w, h};
    child.SetAnchoredPosition({x + child.pivot.x * w, -y - (1 - child.pivot.y) * h});
}

namespace {
// Reads the anchor as a cell of a 3 by 3 table, row for vertical and column for horizontal. With
// 60 free, value 5 gives 5 / 3 = 1, so 30 down, and 5 % 3 = 2, so 60 across.
float AxisOffset(TextAnchor a, bool vertical, float free) {
    int f = vertical ? int(a) / 3 : int(a) % 3;  // 0 start, 1 middle, 2 end
    return free * 0.5f * float(f);
}
}  // namespace

// Adds up sizes along the axis and takes the largest across it. A column with heights 20 and 30,
// spacing 5 and padding of 4 above and below wants 50 + 5 + 8 = 63.
Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    const auto& kids = LayoutChildren();
    float along = 0, across = 0;
    for (auto* rt : kids) {
        LayoutSizes s = GetLayoutSizes(*rt->GetObject());
        Vec2 size = s.preferred;
        if (!(vertical_ ? childControlHeight : childControlWidth)) size = rt->sizeDelta;
        along += vertical_ ? size.y : size.x;
        across = std::max(across, vertical_ ? size.x : size.y);
    }
    if (kids.size() > 1) along += spacing * float(kids.size() - 1);
    Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return vertical_ ? Vec2{across + pad.x, along + pad.y} : Vec2{along + pad.x, across + pad.y};
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    auto* self = GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
    if (!self) return;
    const auto& kids = LayoutChildren();
    // Also keeps kids.size() - 1 below from wrapping around, as the size is unsigned.
    if (kids.empty()) return;
    Vec2 inner = self->Size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
    const bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const float space = vertical_ ? inner.y : inner.x;
    const float crossSpace = vertical_ ? inner.x : inner.y;

    std::vector<float>& sizes = sizes_;
    std::vector<float>& flex = flex_;
    sizes.clear();
    flex.clear();
    float used = spacing * float(kids.size() - 1), flexTotal = 0;
    for (auto* rt : kids) {
        LayoutSizes s = GetLayoutSizes(*rt->GetObject());
        float pref = controlAlong ? (vertical_ ? s.preferred.y : s.preferred.x) : (vertical_ ? rt->sizeDelta.y : rt->sizeDelta.x);
        float f = vertical_ ? s.flexible.y : s.flexible.x;
        // A weight of at least 1 lets children without a flexible wish take part; one with weight
        // 3 still gets three times their share.
        if (expandAlong) f = std::max(f, 1.0f);
        sizes.push_back(pref);
        flex.push_back(std::max(0.0f, f));
        used += pref;
        flexTotal += std::max(0.0f, f);
    }
    float extra = space - used;
    // Spare room goes to flexible children when the group controls their size; otherwise expanding
    // spreads the children's slots.
    std::vector<float>& slots = slots_;
    // A slot is the stretch of the axis a child occupies. With space 300, spacing 10, sizes 50 and
    // 90 and equal weights, 150 is left over, so the slots become 125 and 165. When nothing is
    // left over the slots keep the plain sizes, and the row may run past the end.
    slots.assign(sizes.begin(), sizes.end());
    if (extra > 0 && flexTotal > 0)
        for (size_t i = 0; i < kids.size(); ++i) slots[i] += extra * flex[i] / flexTotal;
    float slotsTotal = spacing * float(kids.size() - 1);
    for (float s : slots) slotsTotal += s;
    // Measured again from the slots: once flexible children have taken the spare room, nothing is
    // left for the alignment to shift.
    float pos = AxisOffset(childAlignment, vertical_, std::max(0.0f, space - slotsTotal));
    for (size_t i = 0; i < kids.size(); ++i) {
        RectTransform& rt = *kids[i];
        LayoutSizes s = GetLayoutSizes(*rt.GetObject());
        float alongSize = controlAlong ? slots[i] : sizes[i];
        // A child whose size is not controlled is centred in its slot: size 50 in a slot of 125
        // starts 37.5 in.
        float alongPos = pos + (slots[i] - alongSize) * 0.5f;
        float crossPref = controlAcross ? (vertical_ ? s.preferred.x : s.preferred.y) : (vertical_ ? rt.sizeDelta.x : rt.sizeDelta.y);
        float crossSize = controlAcross && expandAcross ? crossSpace : crossPref;
        // Not clamped, unlike the offset along the axis: a middle-aligned child of 140 in a space
        // of 100 starts at -20 and overhangs both sides equally.
        float crossPos = AxisOffset(childAlignment, !vertical_, crossSpace - crossSize);
        if (vertical_)
            Place(rt, padding.left + crossPos, padding.top + alongPos, crossSize, alongSize);
        else
            Place(rt, padding.left + alongPos, padding.top + crossPos, alongSize, crossSize);
        pos += slots[i] + spacing;
    }
}

// The divisions round up, so 7 children in 3 columns need (7 + 2) / 3 = 3 rows. Zero children give
// a shape of 0 by 0.
void GridLayoutGroup::GridShape(int count, int& columns, int& rows) const {
    columns = rows = 0;
    if (count <= 0) return;
    int fixed = std::max(1, constraintCount);
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::min(fixed, count);
        rows = (count + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::min(fixed, count);
        columns = (count + rows - 1) / rows;
    } else {
        auto* self = GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
        float width = self ? self->Size().x - padding.left - padding.right : 0;
        // One spacing is added to the width because the last column has none after it: width 320,
        // cells of 100 and spacing 10 give 330 / 110 = 3. The small constant keeps an exact fit
        // from losing a column to rounding.
        columns = std::max(1, int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
        columns = std::min(columns, count);
        rows = (count + columns - 1) / columns;
    }
}

// With the flexible constraint the shape follows the current width, so the preferred height
// changes when the group is resized.
Vec2 GridLayoutGroup::PreferredSize() const {
    int cols, rows;
    GridShape(int(LayoutChildren().size()), cols, rows);
    return {padding.left + padding.right + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void GridLayoutGroup::SetLayout() {
    auto* self = GetObject() ? GetObject()->GetComponent<RectTransform>() : nullptr;
    if (!self) return;
    const auto& kids = LayoutChildren();
    int cols, rows;
    GridShape(int(kids.size()), cols, rows);
    if (cols == 0) return;
    Vec2 inner = self->Size() - Vec2{padding.left + padding.right, padding.top + padding.bottom};
    float gridW = cols * cellSize.x + (cols - 1) * spacing.x;
    float gridH = rows * cellSize.y + (rows - 1) * spacing.y;
    float ox = AxisOffset(childAlignment, false, std::max(0.0f, inner.x - gridW));
    float oy = AxisOffset(childAlignment, true, std::max(0.0f, inner.y - gridH));
    for (size_t i = 0; i < kids.size(); ++i) {
        int c = int(i) % cols, r = int(i) / cols;
        Place(*kids[i], padding.left + ox + c * (cellSize.x + spacing.x), padding.top + oy + r * (cellSize.y + spacing.y),
              cellSize.x, cellSize.y);
    }
}

}  // namespace host
