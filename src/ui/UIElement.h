#pragma once
// The plain interface element: shown and hidden by (de)activating its own object. `VisibilityChange`
// is raised only when the object's own active flag changes; a saved state is restored silently. A button
// on the same object raises `Clicked`. `Highlight` sets an animator trigger.
//
// `ToggleInterfaceElement`: a button that hides its target element when visible, and otherwise (after
// stopping the player's walk, when asked to) shows it.
#include <string>

#include "core/IInterfaceElement.h"
#include "host/Component.h"
#include "host/Identity.h"

namespace host {
class Animator;
class Button;
}  // namespace host

namespace OrbelSystem {

class UIElement : public host::Component, public IInterfaceElement {
public:
    bool _disableOnRoomChange = false;
    bool _preventMovementBeforeHiding = false;
    std::string HightlightAnimatorTrigger = "ScriptedHighlight";

    template <class V>
    void VisitFields(V& v) {
        v("_disableOnRoomChange", _disableOnRoomChange);
        v("_preventMovementBeforeHiding", _preventMovementBeforeHiding);
        v("HightlightAnimatorTrigger", HightlightAnimatorTrigger);
    }

    void Show(bool) override { visible(true); }
    void Hide(bool) override { visible(false); }
    bool visible() const override;
    void visible(bool value) override;
    bool disableOnRoomChange() const override { return _disableOnRoomChange; }
    bool preventMovementBeforeHiding() const override { return _preventMovementBeforeHiding; }
    std::string name() const override;
    void Highlight() override;
    host::Object* gameObject() const override { return GetObject(); }
    _InterfaceState state() const override;
    void state(const _InterfaceState& value) override;

protected:
    void OnCreate() override;

private:
    host::Animator* animator();
    host::Weak<host::Animator> _animator;
};

class ToggleInterfaceElement : public host::Component {
public:
    host::Weak<host::Object> Target;
    bool StopPlayerMovement = false;

    template <class V>
    void VisitFields(V& v) {
        v("Target", Target);
        v("StopPlayerMovement", StopPlayerMovement);
    }

    void Toggle();

protected:
    void OnStart() override;

private:
    IInterfaceElement* target() const;
};

}  // namespace OrbelSystem
