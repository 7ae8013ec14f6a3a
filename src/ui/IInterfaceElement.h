#pragma once
// The contract of every named interface element.
#include <string>

#include "core/save/SaveGameRecords.h"  // _InterfaceState, the saved visibility of one element
#include "host/Event.h"

namespace host {
class Object;
}

namespace OrbelSystem {

class IInterfaceElement {
public:
    virtual ~IInterfaceElement() = default;
    virtual void Show(bool animate) = 0;
    virtual void Hide(bool animate) = 0;
    virtual bool visible() const = 0;
    virtual void visible(bool value) = 0;
    virtual bool disableOnRoomChange() const = 0;
    // Handlers dropped when the facade goes.
    virtual void ClearEventListeners() = 0;
    virtual std::string name() const = 0;
    virtual void Highlight() = 0;
    virtual host::Object* gameObject() const = 0;
    virtual _InterfaceState state() const = 0;
    virtual void state(const _InterfaceState& value) = 0;
};

}  // namespace OrbelSystem
