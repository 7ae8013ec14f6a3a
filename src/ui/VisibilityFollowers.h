#pragma once
// Interface parts shown or hidden by following something else, and the pulsing button.
//
// - `HideInRooms`: the target (its own object by default) is active only outside the listed rooms (with
//   `HideInListedRooms`) or only inside them (without); applied at its creation step and, while the screen
//   is black, at every room change for the room being entered.
// - `DisableWhenUIsAreVisible`: its own object is active only while none of the named interface elements
//   is visible; it keeps listening while it is off, so it switches itself on again.
// - `HideOnUIActivation`: while the presenter (named, else the default one) is shown, the direct children
//   are off; one frame after it hides, the children that were on come back.
// - `HighlightUIButton`: an interface element whose `Highlight` swells it by `HighlightEnlarge` at the
//   middle of `HighlightDuration` and back (scale x (1 + e sin(pi t / d))). A highlight asked for while it
//   is hidden plays when it is shown; hiding it stops the pulse where it is.
// - `ActivateOutline`: a button that flashes the current room camera's outline of interactive objects.
// Subscriptions end with the component's life.
#include <map>
#include <string>
#include <vector>

#include "core/IInterfaceElement.h"
#include "host/Component.h"
#include "host/Identity.h"
#include "host/Math.h"
#include "host/Routine.h"

namespace OrbelSystem {

struct ChangeRoomEventData;

class HideInRooms : public host::Component {
public:
    bool HideInListedRooms = true;
    std::vector<std::string> DeactivatedInRooms;
    host::Weak<host::Object> _target;

    template <class V>
    void VisitFields(V& v) {
        v("HideInListedRooms", HideInListedRooms);
        v("DeactivatedInRooms", DeactivatedInRooms);
        v("_target", _target);
    }

    void Apply(const std::string& roomName);

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

class DisableWhenUIsAreVisible : public host::Component {
public:
    std::vector<std::string> DisablingUIs;

    template <class V>
    void VisitFields(V& v) {
        v("DisablingUIs", DisablingUIs);
    }

    void CheckStatus();

protected:
    void OnStart() override;

private:
    std::vector<std::string> elementsToCheck;  // names of the elements found
};

class HideOnUIActivation : public host::Component {
public:
    std::string disableWhenActive;

    template <class V>
    void VisitFields(V& v) {
        v("disableWhenActive", disableWhenActive);
    }

    bool hidden() const { return hidden_; }

protected:
    void OnStart() override;

private:
    void PresenterChanged(bool shown);
    host::Routine Restore();
    bool hidden_ = false;
    std::vector<std::pair<host::Weak<host::Object>, bool>> activeChildren;
    host::RoutineHandle enableRoutine;
};

class HighlightUIButton : public host::Component, public IInterfaceElement {
public:
    bool VisibleOnStart = true;
    float HighlightEnlarge = 0.1f;
    float HighlightDuration = 0.7f;
    bool _disableOnRoomChange = false;
    bool _preventMovementBeforeHiding = false;

    template <class V>
    void VisitFields(V& v) {
        v("VisibleOnStart", VisibleOnStart);
        v("HighlightEnlarge", HighlightEnlarge);
        v("HighlightDuration", HighlightDuration);
        v("_disableOnRoomChange", _disableOnRoomChange);
        v("_preventMovementBeforeHiding", _preventMovementBeforeHiding);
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
    _InterfaceState state() const override { return {.visible = visible()}; }
    void state(const _InterfaceState& value) override { visible(value.visible); }
    bool needsHighlight() const { return _needsHighlight; }
    void needsHighlight(bool value);
    bool pulsing() const { return highlightRoutine.IsRunning(); }

    virtual void OnChangeVisibilty(bool state) { VisibilityChange.Raise(*this, state); }

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void StartPulse();
    host::Routine Pulse();
    host::Vec3 baseScale{1, 1, 1};
    host::RoutineHandle highlightRoutine;
    bool _visibilityWasSet = false;
    bool _needsHighlight = false;
};

class ActivateOutline : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnCreate() override;
};

}  // namespace OrbelSystem
