#pragma once
// The contract of every named interface element: buttons, panels, presenters, the inventory panel.
//
// - `name` is the element's scene object's name and its key in the interface registry.
// - `VisibilityChange` (element, new visibility) is raised by each implementer as its own rules say; the
//   registry re-applies its activation rules on it. `Clicked` is raised when the element is clicked.
// - `state` writes the saved visibility; an implementer may do so without raising `VisibilityChange`.
// - `DoShow` / `DoHide` are story tasks that show or hide this element by name, without animation.
#include <memory>
#include <string>

#include "core/save/SaveGameRecords.h"  // _InterfaceState, the saved visibility of one element
#include "host/Event.h"

namespace host {
class Object;
}

namespace OrbelSystem {

struct AreaClickEventData;
namespace Scripting {
class ChangeUIElement;
}

class IInterfaceElement;
using UIChangeVisibility = host::Event<IInterfaceElement&, bool>;

class IInterfaceElement {
public:
    virtual ~IInterfaceElement() = default;
    virtual void Show(bool animate) = 0;
    virtual void Hide(bool animate) = 0;
    virtual bool visible() const = 0;
    virtual void visible(bool value) = 0;
    virtual bool disableOnRoomChange() const = 0;
    virtual bool preventMovementBeforeHiding() const { return false; }
    UIChangeVisibility VisibilityChange;
    host::Event<> Clicked;
    // Drops every VisibilityChange subscriber; Clicked subscribers stay.
    virtual void ClearEventListeners() { VisibilityChange.Clear(); }
    virtual std::string name() const = 0;
    virtual void Highlight() = 0;
    // The child tapped the walkable area or a click-feedback spot.
    virtual void HideOnMovement(const AreaClickEventData&) {}
    virtual host::Object* gameObject() const = 0;
    virtual _InterfaceState state() const = 0;
    virtual void state(const _InterfaceState& value) = 0;
    std::shared_ptr<Scripting::ChangeUIElement> DoHide() const;
    std::shared_ptr<Scripting::ChangeUIElement> DoShow() const;
};

}  // namespace OrbelSystem
