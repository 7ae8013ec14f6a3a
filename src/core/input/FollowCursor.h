#pragma once
// Debug aid: the object follows the mouse (screen pixels taken as world coordinates) and goes away when the
// primary mouse button goes down, or when it is pressed itself.
#include "host/Component.h"
#include "host/input/PointerHandlers.h"

namespace OrbelSystem {

class FollowCursor : public host::Component, public host::IPointerDownHandler {
public:
    template <class V> void VisitFields(V&) {}
    void OnPointerDown(host::PointerEventData& eventData) override;

protected:
    void OnFrame() override;
};

// Debug aid of the scene editor's overlay (a sphere at the pointer); the game draws nothing for it.
class DrawPointerGizmo : public host::Component {
public:
    float size = 0.5f;
    template <class V> void VisitFields(V& v) { v("size", size); }
};

}  // namespace OrbelSystem
