/*
 * Turns a toggle's switch to "on" into a restart request for the current line, listening from
 * OnEnable to OnDisable.
 */
#include "ui/RestartLineWhenToggleBecameActive.h"

#include "host/Object.h"
#include "host/ui/Toggle.h"
#include "ui/DialogueUI.h"

namespace OrbelSystem {

void RestartLineWhenToggleBecameActive::OnEnable() {
    _toggle = host::Weak<host::Toggle>(GetComponent<host::Toggle>());
    if (!_toggle) return;
    // Removed first, so enabling again cannot leave two handlers.
    _toggle->onValueChanged.Remove(*this);
    _toggle->onValueChanged.Add(*this, [](bool on) {
        if (on) DialogueUI::IssuedRestartCurrentLine = true;
    });
}

void RestartLineWhenToggleBecameActive::OnDisable() {
    if (_toggle) _toggle->onValueChanged.Remove(*this);
}

}  // namespace OrbelSystem
