/*
 * Saves the multi-touch setting before switching it on in OnEnable, so that OnDisable can put it
 * back.
 */
#include "books/minigames/MultiTouchWhenEnabled.h"

#include "host/input/Input.h"

namespace OrbelSystem {

void MultiTouchWhenEnabled::OnEnable() {
    previous_ = host::Input::MultiTouchEnabled();
    host::Input::SetMultiTouchEnabled(true);
}

void MultiTouchWhenEnabled::OnDisable() { host::Input::SetMultiTouchEnabled(previous_); }

}  // namespace OrbelSystem
