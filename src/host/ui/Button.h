#pragma once
// A push button: a click while interactable raises onClick.
#include "host/Event.h"
#include "host/input/PointerHandlers.h"
#include "host/ui/Selectable.h"

namespace host {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;

    template <class V> void VisitFields(V& v) { Selectable::VisitFields(v); }

    void OnPointerClick(PointerEventData& eventData) override;
    // As a click would (for code that presses the button).
    void Press();
};

}  // namespace host
