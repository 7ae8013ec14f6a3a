#pragma once
// Replays the line that is playing when the toggle on its own object is switched on (the voice-over
// switch: the child hears the line again from its start, now with its voice). Watches the toggle only
// while enabled; switching it off does nothing. The request is the presenter's class-wide
// `DialogueUI::IssuedRestartCurrentLine`, which the speech box playing the line consumes.
#include "host/Component.h"
#include "host/Identity.h"

namespace host {
class Toggle;
}

namespace OrbelSystem {

class RestartLineWhenToggleBecameActive : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    host::Weak<host::Toggle> _toggle;
};

}  // namespace OrbelSystem
