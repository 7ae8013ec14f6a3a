#pragma once
// The pointer over a world point as the drag tests' camera sees it (100 pixels a unit, the origin at pixel
// 500, 500), hitting `backdrop`; the delta is the move since the pointer's last position. Shared by the
// drag tests and the drag benchmark.
#include "core/input/OrbelInput.h"
#include "host/Object.h"
#include "host/input/PointerEventData.h"
#include "host/input/Raycaster.h"

namespace scenetest {

inline void PointerOver(host::PointerEventData& pointer, host::Object* backdrop, host::Raycaster* caster, float x,
                        float y) {
    const host::Vec2 screen{500 + 100 * x, 500 + 100 * y};
    pointer.delta = screen - pointer.position;
    pointer.position = screen;
    host::RaycastResult hit;
    hit.object = host::Weak<host::Object>(backdrop);
    hit.worldPosition = {x, y, 0};
    hit.screenPosition = screen;
    hit.SetModule(caster);
    pointer.pointerCurrentRaycast = hit;
    OrbelSystem::OrbelInput::UpdatePointer(screen, false, false);
}

}  // namespace scenetest
