/*
 * Both tasks are built by the interface neighbour from the element's name, where false hides and
 * true shows.
 */
#include "core/IInterfaceElement.h"

#include "core/Neighbours.h"

namespace OrbelSystem {

std::shared_ptr<Scripting::ChangeUIElement> IInterfaceElement::DoHide() const {
    return Neighbours::Interface().ChangeUIElementTask(name(), false);
}
std::shared_ptr<Scripting::ChangeUIElement> IInterfaceElement::DoShow() const {
    return Neighbours::Interface().ChangeUIElementTask(name(), true);
}

}  // namespace OrbelSystem
