#pragma once
// A group of interface panels of which one at a time may be shown: showing one hides the others at once,
// closing one hides nothing. The panels listed in DisableOnWalk hide when the child taps a walkable area.
// While a shown panel prevents movement, the class-wide `stopMovement` is set; the walker refuses its next
// order and clears it.
#include <vector>

#include "core/IInterfaceElement.h"
#include "host/Component.h"
#include "host/Fields.h"
#include "scene/Entity.h"

namespace OrbelSystem {

class ExclusiveVisibility : public host::Component {
public:
    std::vector<host::Weak<host::Object>> ExcludingInterfaces;
    std::vector<host::Weak<host::Object>> DisableOnWalk;
    std::vector<ComponentAs<IInterfaceElement>> Interfaces, Disable;
    static bool stopMovement;
    bool CurrentlyEnforcing = false;

    template <class V>
    void VisitFields(V& v) {
        v("ExcludingInterfaces", ExcludingInterfaces);
        v("DisableOnWalk", DisableOnWalk);
    }

    void EnforceVisiblity(IInterfaceElement& element, bool visible);
    // The interface element on an object, or none.
    static ComponentAs<IInterfaceElement> ElementOn(host::Object* object);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
};

}  // namespace OrbelSystem
