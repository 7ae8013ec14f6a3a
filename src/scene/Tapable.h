#pragma once
// A click on the object as a tap at a world point: the own Tap event first, then the class-wide AnyTap.
// The click comes from the event system, so a release over the object after a drag is a tap too.
#include "host/Component.h"
#include "host/Event.h"
#include "host/Math.h"
#include "host/input/PointerHandlers.h"

namespace OrbelSystem {

class Tapable : public host::Component, public host::IPointerClickHandler {
public:
    using TapEvent = host::Event<Tapable&, host::Vec3>;

    TapEvent Tap;
    static TapEvent& AnyTap();
    static void ResetStatics() { AnyTap().Clear(); }

    void OnPointerClick(host::PointerEventData& pointer) override;
    void OnTap(host::Vec3 position);
};

}  // namespace OrbelSystem
