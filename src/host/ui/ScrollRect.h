#pragma once
// A scroll view: dragging moves the content rectangle within the viewport (its own rectangle when none is
// set), along the allowed axes, never past the content's edges.
#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/input/PointerHandlers.h"

namespace host {

class RectTransform;

class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Weak<RectTransform> content;
    Weak<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;

    template <class V> void VisitFields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
    }

    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

private:
    RectTransform* View() const;
    bool dragging_ = false;
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
};

}  // namespace host
