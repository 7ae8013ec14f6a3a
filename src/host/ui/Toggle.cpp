/*
 * Clicks and callers of the notifying setter share one path that ignores an unchanged value, then
 * stores it and updates the graphic before listeners hear of it.
 */
#include "host/ui/Toggle.h"

#include "host/Object.h"
#include "host/input/PointerEventData.h"

namespace host {

void Toggle::isOn(bool value) {
    if (isOn_ == value) return;
    SetIsOnWithoutNotify(value);
    onValueChanged.Raise(value);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn_ = value;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Object* g = graphic.Get(); g && g->ActiveSelf() != isOn_) g->SetActive(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    isOn(!isOn_);
}

}  // namespace host
