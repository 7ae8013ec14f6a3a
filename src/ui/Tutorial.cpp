/*
 * Named hint panels, and a component that highlights an element after a spell without input.
 * Panels register under their object's name on create; ShowHint finds one there and shows it after
 * hiding the rest. Panel visibility goes through visible(), which also connects or disconnects the
 * game event that can hide the panel again.
 */
#include "ui/Tutorial.h"

#include "core/content/Content.h"
#include "core/input/OrbelInput.h"
#include "host/Object.h"
#include "host/Time.h"

namespace OrbelSystem {

host::Registry<Tutorial*>& Tutorial::ByName() {
    // A function-local static is built at the first call, so the registry exists whichever panel
    // is created first.
    static host::Registry<Tutorial*> byName;
    return byName;
}

void Tutorial::HideAll() {
    for (const auto& [name, panel] : ByName()) panel->Hide(false);
}

void Tutorial::ShowHint(std::string_view stepName) {
    // Hiding comes first, so an unknown step name leaves no panel showing.
    HideAll();
    if (Tutorial* panel = ByName().Get(stepName)) panel->Show(false);
}

std::string Tutorial::name() const { return GetObject()->Name(); }

void Tutorial::OnCreate() {
    ByName().Register(GetObject()->Name(), this);
    visible(false);
}

void Tutorial::OnDestroy() {
    Content::TriggeredGameEvent().Remove(*this);
    // Removes the entry only if it is still this panel's, so another one registered under the same
    // name is not lost.
    if (ByName().Get(GetObject()->Name()) == this) ByName().Remove(GetObject()->Name());
}

void Tutorial::visible(bool value) {
    _visible = value;
    GetObject()->SetActive(value);
    VisibilityChange.Raise(*this, value);
    // Removed whatever the new value: showing twice leaves one handler, and a hidden panel hears
    // no events.
    Content::TriggeredGameEvent().Remove(*this);
    if (value) {
        host::Weak<Tutorial> self(this);
        Content::TriggeredGameEvent().Add(*this, [self](const GameEvent& evt) {
            if (Tutorial* t = self.Get()) t->OnGameEvent(evt);
        });
    }
}

void Tutorial::OnGameEvent(const GameEvent& evt) {
    if (DisableOnEvent && DisableAfterEvent.Match(evt)) Hide(false);
}

void Tutorial::OnFrame() {
    if (!_visible || !DisableOnAnyClick || !OrbelInput::pointerPresent()) return;
    if (++clicked >= ClicksNeededToDisable) Hide(false);
}

IInterfaceElement* HighlightOnIdle::element() {
    // The weak reference is cast on each call; if it is empty, the object's components are
    // searched again.
    if (auto* cached = dynamic_cast<IInterfaceElement*>(_InterfaceElement.Get())) return cached;
    IInterfaceElement* found = nullptr;
    GetObject()->ForEachComponent<host::Component>([&](host::Component& c) {
        if ((found = dynamic_cast<IInterfaceElement*>(&c))) _InterfaceElement = &c;
        return found == nullptr;
    });
    return found;
}

void HighlightOnIdle::OnFrame() {
    // A pause, a room change or a pointer press or release restarts the idle count from zero.
    if (Content::gamePaused() || Content::inRoomChange() || OrbelInput::pointerDown() || OrbelInput::pointerUp()) {
        time = 0;
        return;
    }
    time += host::Time::DeltaTime();
    if (time > TriggerAfter) {
        if (IInterfaceElement* e = element()) e->Highlight();
        // Restarts the count even if no element was found; with TriggerAfter at 10 the highlight
        // repeats after a little over ten idle seconds.
        time = 0;
    }
}

}  // namespace OrbelSystem
