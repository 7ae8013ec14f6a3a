#include "host/ui/ScrollRect.h"

#include <algorithm>

#include "host/Object.h"
#include "host/input/PointerEventData.h"
#include "host/ui/RectTransform.h"

namespace host {
namespace {

// How far the content may move on one axis so that it keeps covering the view (or stays inside it when
// smaller).
void Limits(float contentMin, float contentMax, float viewMin, float viewMax, float& lo, float& hi) {
    if (contentMax - contentMin >= viewMax - viewMin) {
        lo = viewMax - contentMax;
        hi = viewMin - contentMin;
    } else {
        lo = viewMin - contentMin;
        hi = viewMax - contentMax;
    }
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetObject()->GetComponent<RectTransform>();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    dragging_ = false;
    if (eventData.button != PointerButton::Left || !c || !view) return;
    // From the press, so the content stays under the finger through the drag threshold.
    if (!view->ScreenPointToLocalPoint(eventData.pressPosition, pointerStart_)) return;
    contentStart_ = c->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = content.Get();
    RectTransform* view = View();
    if (!dragging_ || !c || !view) return;
    Vec2 local;
    if (!view->ScreenPointToLocalPoint(eventData.position, local)) return;
    Vec2 move = local - pointerStart_;
    if (!horizontal) move.x = 0;
    if (!vertical) move.y = 0;

    // Content and view rectangles in the view's own units, with the content where the drag began.
    c->SetAnchoredPosition(contentStart_);
    Rect viewRect = view->LocalRect();
    Rect contentRect = c->LocalRect();
    Vec3 origin = view->GetObject()->InverseTransformPoint(c->GetObject()->Position());
    Rect placed{origin.x + contentRect.x, origin.y + contentRect.y, contentRect.width, contentRect.height};
    float lo, hi;
    Limits(placed.xMin(), placed.xMax(), viewRect.xMin(), viewRect.xMax(), lo, hi);
    move.x = Clamp(move.x, std::min(lo, 0.0f), std::max(hi, 0.0f));
    Limits(placed.yMin(), placed.yMax(), viewRect.yMin(), viewRect.yMax(), lo, hi);
    move.y = Clamp(move.y, std::min(lo, 0.0f), std::max(hi, 0.0f));
    c->SetAnchoredPosition(contentStart_ + move);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

}  // namespace host
