/*
 * OnPointerClick converts the screen click to a world point and hands it to OnTap, which raises
 * both events with that point.
 */
#include "scene/Tapable.h"

#include "core/input/ScreenUtil.h"

namespace OrbelSystem {

Tapable::TapEvent& Tapable::AnyTap() {
    static TapEvent e;
    return e;
}

void Tapable::OnPointerClick(host::PointerEventData& pointer) { OnTap(ScreenUtil::WorldPositionFromPointerEvent(&pointer)); }

void Tapable::OnTap(host::Vec3 position) {
    Tap.Raise(*this, position);
    AnyTap().Raise(*this, position);
}

}  // namespace OrbelSystem
