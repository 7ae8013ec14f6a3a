/*
 * Passes a pointer press on to a named virtual button and makes sure a held one is let go on
 * release or disabling.
 */
#include "books/minigames/VirtualButton.h"

#include "host/Object.h"
#include "host/input/Input.h"
#include "host/ui/Image.h"

namespace OrbelSystem {

void VirtualButton::SetPressed(bool pressed) {
    isPressed_ = pressed;
    host::Input::SetVirtualButton(ButtonName, pressed);
    host::Object* icon = GetObject()->FindChild("Icon");
    if (host::Image* image = icon ? icon->GetComponent<host::Image>() : nullptr)
        image->color = pressed ? host::Color{1, 0, 0, 1} : host::Color::White();
}

void VirtualButton::OnPointerDown(host::PointerEventData&) { SetPressed(true); }

void VirtualButton::OnPointerUp(host::PointerEventData&) {
    // Disabling may already have let go, in which case a late release changes nothing.
    if (isPressed_) SetPressed(false);
}

void VirtualButton::OnDisable() {
    if (isPressed_) SetPressed(false);
}

}  // namespace OrbelSystem
