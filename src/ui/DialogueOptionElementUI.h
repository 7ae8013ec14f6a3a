#pragma once
// An answer button of the phone chat. Given its dialogue step it shows the text of the table line the step
// names (empty when the table lacks it); it keeps the presenter it answers to. The text is the first one
// below the button, the button the one on the same object, both found on first use.
#include "dialogue/Dialogue.h"
#include "dialogue/IDialogueUI.h"
#include "host/Component.h"

namespace host {
class Button;
class Text;
}  // namespace host

namespace OrbelSystem {

class DialogueOptionElementUI : public host::Component {
public:
    DialogueLine* dialogueLine() const { return _dialogueLine.Get(); }
    void dialogueLine(DialogueLine* line);
    // The presenter while it lives; it is a component (the phone, the speaker presenter).
    IDialogueUI* dialogueUI() const;
    void dialogueUI(IDialogueUI* presenter);

    host::Text* displayText();
    host::Button* button();

    template <class V>
    void VisitFields(V&) {}

private:
    host::Weak<host::Text> _displayText;
    host::Weak<host::Button> _button;
    host::Weak<DialogueLine> _dialogueLine;
    host::Weak<host::Component> presenter_;
};

}  // namespace OrbelSystem
