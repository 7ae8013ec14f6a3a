/*
 * Ties an answer button to its dialogue step and presenter. Weak references cache the component
 * lookups, so a lookup is made again once its target is gone.
 */
#include "ui/DialogueOptionElementUI.h"

#include "dialogue/DisplayedLine.h"
#include "host/Object.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace OrbelSystem {

void DialogueOptionElementUI::dialogueLine(DialogueLine* line) {
    _dialogueLine = line;
    LinePtr table = line ? line->line() : nullptr;
    if (host::Text* text = displayText()) text->text = table ? table->text() : std::string();
}

IDialogueUI* DialogueOptionElementUI::dialogueUI() const { return dynamic_cast<IDialogueUI*>(presenter_.Get()); }
// The interface pointer is cast to its component to be held weakly; null clears it.
void DialogueOptionElementUI::dialogueUI(IDialogueUI* presenter) {
    presenter_ = dynamic_cast<host::Component*>(presenter);
}

host::Text* DialogueOptionElementUI::displayText() {
    if (!_displayText) _displayText = GetObject()->GetComponentInChildren<host::Text>(true);
    return _displayText.Get();
}

host::Button* DialogueOptionElementUI::button() {
    if (!_button) _button = GetComponent<host::Button>();
    return _button.Get();
}

}  // namespace OrbelSystem
