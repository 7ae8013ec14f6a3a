/*
 * Sends left clicks and direct Press calls through one interactable check before onClick is
 * raised.
 */
#include "host/ui/Button.h"

#include "host/input/PointerEventData.h"

namespace host {

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace host
