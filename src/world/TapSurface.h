#pragma once
// Tap surfaces beside the walkable areas. TriggerNavigationAreaClick forwards taps on its collider as area
// clicks of the support on its object, moved by offset (so taps reach a polyline); there is no room test,
// the walkers make their own. MovementClick destroys its own object (a tap marker's animation ends it).
#include "host/Component.h"
#include "host/Object.h"
#include "host/input/PointerHandlers.h"
#include "world/INavigationSupplier.h"

namespace OrbelSystem {

class TriggerNavigationAreaClick : public host::Component, public host::IPointerClickHandler {
public:
    host::Vec3 offset{};

    template <class V>
    void VisitFields(V& v) {
        v("offset", offset);
    }

    // The support on the same object, looked up again once it is gone; none gives an empty mesh.
    INavigationSupplier* navigationSupplier();
    void OnPointerClick(host::PointerEventData& eventData) override;

private:
    host::Weak<host::Component> supplier_;
};

class MovementClick : public host::Component {
public:
    void DestroyMe() { GetObject()->Destroy(); }
};

}  // namespace OrbelSystem
