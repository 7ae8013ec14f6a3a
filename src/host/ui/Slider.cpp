/*
 * Turns pointer positions or code-set numbers into a constrained value and shows it through the
 * anchors of the fill and handle. Pointer input passes through normalizedValue into value, which
 * notifies; SetValueWithoutNotify is the shared path that stores and redraws.
 */
#include "host/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "host/Object.h"
#include "host/input/PointerEventData.h"
#include "host/ui/RectTransform.h"

namespace host {

float Slider::Constrain(float v) const {
    // Accepts a reversed range. NaN and infinities become the lower limit before clamping.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (!std::isfinite(v)) v = lo;
    v = Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::value(float v) {
    const float c = Constrain(v);
    // Compares after constraining, so dragging on beyond an end raises no further events.
    if (c == value_) return;
    SetValueWithoutNotify(c);
    onValueChanged.Raise(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

// A reversed range works too: from 10 to 0, the value 7.5 gives -2.5 / -10 = 0.25.
float Slider::normalizedValue() const {
    return minValue == maxValue ? 0 : Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::normalizedValue(float t) { value(Lerp(minValue, maxValue, Clamp01(t))); }

void Slider::SetFromPointer(const PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    auto* rt = GetObject()->GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(eventData.position, local)) return;
    Rect r = rt->LocalRect();
    if (r.width <= 0) return;
    normalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(PointerEventData& eventData) { SetFromPointer(eventData); }
void Slider::OnDrag(PointerEventData& eventData) { SetFromPointer(eventData); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->anchorMin = {0, fill->anchorMin.y};
        fill->anchorMax = {t, fill->anchorMax.y};
    }
    if (RectTransform* handle = handleRect.Get()) {
        // Equal anchors leave the handle's width to its size delta.
        handle->anchorMin = {t, handle->anchorMin.y};
        handle->anchorMax = {t, handle->anchorMax.y};
    }
}

}  // namespace host
