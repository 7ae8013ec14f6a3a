/*
 * Puts the object at the mouse position in each frame and destroys it on a primary button press,
 * whether polled or notified.
 */
#include "core/input/FollowCursor.h"

#include "host/Log.h"
#include "host/Object.h"
#include "host/input/Input.h"
#include "host/input/PointerEventData.h"

namespace OrbelSystem {

void FollowCursor::OnFrame() {
    GetObject()->SetPosition(host::Vec3(host::Input::MousePosition(), 0));
    if (host::Input::GetMouseButtonDown(0)) GetObject()->Destroy();
}

void FollowCursor::OnPointerDown(host::PointerEventData& eventData) {
    // A touch leaves the object in place here.
    if (eventData.IsTouch()) return;
    host::Log::Info("ddd");
    GetObject()->Destroy();
}

}  // namespace OrbelSystem
