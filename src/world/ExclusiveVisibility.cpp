/*
 * Links interface panels through events. OnCreate resolves the listed objects to elements and
 * subscribes to their visibility changes and to area taps; a change arrives in EnforceVisiblity,
 * which updates stopMovement and hides the other panels. Unsubscribe undoes both kinds of
 * subscription by instance id.
 */
#include "world/ExclusiveVisibility.h"

#include "host/Object.h"
#include "world/INavigationSupplier.h"
#include "world/MovementArea.h"

namespace OrbelSystem {

bool ExclusiveVisibility::stopMovement = false;

ComponentAs<IInterfaceElement> ExclusiveVisibility::ElementOn(host::Object* object) {
    ComponentAs<IInterfaceElement> found;
    if (!object) return found;
    object->ForEachComponent<host::Component>([&](host::Component& c) {
        if (auto* element = dynamic_cast<IInterfaceElement*>(&c)) found = ComponentAs<IInterfaceElement>::Of(element);
        return !found.Get();
    });
    return found;
}

void ExclusiveVisibility::OnCreate() {
    // Has to run before the lists are cleared, because Unsubscribe reaches the panels through
    // Interfaces.
    Unsubscribe();
    Interfaces.clear();
    Disable.clear();
    for (auto& o : ExcludingInterfaces) {
        auto element = ElementOn(o.Get());
        if (!element.Get()) continue;
        Interfaces.push_back(element);
        element.as->VisibilityChange.Add(*this, [this](IInterfaceElement& e, bool v) { EnforceVisiblity(e, v); });
    }
    for (auto& o : DisableOnWalk) {
        auto element = ElementOn(o.Get());
        if (!element.Get()) continue;
        Disable.push_back(element);
        // The handle is captured by value and checked at each tap, so a panel that has gone is
        // skipped.
        MovementArea::AnyAreaClick().Add(*this, [element](const AreaClickEventData& data) {
            if (IInterfaceElement* e = element.Get()) e->HideOnMovement(data);
        });
    }
}

void ExclusiveVisibility::OnDestroy() { Unsubscribe(); }

void ExclusiveVisibility::Unsubscribe() {
    for (auto& element : Interfaces)
        if (IInterfaceElement* e = element.Get()) e->VisibilityChange.RemoveAll(GetInstanceId());
    MovementArea::AnyAreaClick().RemoveAll(GetInstanceId());
}

void ExclusiveVisibility::EnforceVisiblity(IInterfaceElement& element, bool visible) {
    // Should hiding a panel raise its own VisibilityChange, the nested call ends here and cannot
    // overwrite the stopMovement just set for the shown panel.
    if (CurrentlyEnforcing) return;
    CurrentlyEnforcing = true;
    if (element.preventMovementBeforeHiding()) stopMovement = element.visible();
    if (visible)
        for (auto& other : Interfaces)
            if (IInterfaceElement* e = other.Get(); e && e != &element) e->Hide(false);
    CurrentlyEnforcing = false;
}

}  // namespace OrbelSystem
