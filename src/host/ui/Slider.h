#pragma once
// A value between a minimum and a maximum, set by code or by pressing and dragging along the slider's own
// rectangle (left to right). The optional fill rectangle is stretched to the value, the handle moved to it.
#include "host/Event.h"
#include "host/Identity.h"
#include "host/input/PointerHandlers.h"
#include "host/ui/Selectable.h"

namespace host {

class RectTransform;

class Slider : public Selectable, public IPointerDownHandler, public IDragHandler {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    Weak<RectTransform> fillRect;
    Weak<RectTransform> handleRect;
    Event<float> onValueChanged;

    template <class V> void VisitFields(V& v) {
        Selectable::VisitFields(v);
        v("minValue", minValue);
        v("maxValue", maxValue);
        v("wholeNumbers", wholeNumbers);
        v.Property("value", [this] { return value_; }, [this](float f) { SetValueWithoutNotify(f); });
        v("fillRect", fillRect);
        v("handleRect", handleRect);
    }

    float value() const { return value_; }
    // Clamped to the range (and rounded with whole numbers); raises onValueChanged when it changes.
    void value(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void normalizedValue(float t);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    float Constrain(float v) const;
    void SetFromPointer(const PointerEventData& eventData);
    void UpdateVisuals();
    float value_ = 0;
};

}  // namespace host
