#pragma once
// Hint panels, registered by object name, that close themselves after a matching game event or after a
// number of frames in which a pointer is present (a touch held for five frames counts five; the count is
// never reset, so a panel closed that way closes at the next pointer frame when shown again).
// Every visibility write raises `VisibilityChange`, even without a change.
//
// `HighlightOnIdle`: calls its element's Highlight every TriggerAfter seconds while the child neither
// presses nor releases the pointer; pausing, a room change, a press or a release restart the count.
#include <string>

#include "core/IInterfaceElement.h"
#include "core/content/GameEvent.h"
#include "host/Component.h"
#include "host/Registry.h"

namespace OrbelSystem {

class Tutorial : public host::Component, public IInterfaceElement {
public:
    bool _disableOnRoomChange = false;
    bool _preventMovementBeforeHiding = false;
    bool DisableOnEvent = true;
    GameEvent DisableAfterEvent;
    bool DisableOnAnyClick = false;
    int ClicksNeededToDisable = 1;
    int clicked = 0;

    template <class V>
    void VisitFields(V& v) {
        v("_disableOnRoomChange", _disableOnRoomChange);
        v("_preventMovementBeforeHiding", _preventMovementBeforeHiding);
        v("DisableOnEvent", DisableOnEvent);
        v("DisableAfterEvent", DisableAfterEvent);
        v("DisableOnAnyClick", DisableOnAnyClick);
        v("ClicksNeededToDisable", ClicksNeededToDisable);
    }

    static host::Registry<Tutorial*>& ByName();
    // Hides every panel, then shows the one of that step, if any.
    static void ShowHint(std::string_view stepName);
    static void HideAll();

    void Show(bool) override { visible(true); }
    void Hide(bool) override { visible(false); }
    bool visible() const override { return _visible; }
    void visible(bool value) override;
    bool disableOnRoomChange() const override { return _disableOnRoomChange; }
    bool preventMovementBeforeHiding() const override { return _preventMovementBeforeHiding; }
    std::string name() const override;
    void Highlight() override {}
    host::Object* gameObject() const override { return GetObject(); }
    _InterfaceState state() const override { return _InterfaceState{_visible}; }
    void state(const _InterfaceState& value) override { visible(value.visible); }

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void OnGameEvent(const GameEvent& evt);
    bool _visible = false;
};

class HighlightOnIdle : public host::Component {
public:
    float TriggerAfter = 20;
    float time = 0;

    template <class V>
    void VisitFields(V& v) {
        v("TriggerAfter", TriggerAfter);
    }

protected:
    void OnFrame() override;

private:
    IInterfaceElement* element();
    host::Weak<host::Component> _InterfaceElement;
};

}  // namespace OrbelSystem
