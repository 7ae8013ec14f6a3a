#pragma once
// An on-screen button that holds a named virtual button (default "Jump") while the pointer presses it, for
// a single finger or the mouse: the jump-and-run's jump without pressing both paired buttons. A press tints
// its "Icon" child picture red, a release white. Disabled while held, it lets go.
#include <string>

#include "host/Component.h"
#include "host/input/PointerHandlers.h"

namespace OrbelSystem {

class VirtualButton : public host::Component, public host::IPointerDownHandler, public host::IPointerUpHandler {
public:
    std::string ButtonName = "Jump";

    template <class V>
    void VisitFields(V& v) {
        v("ButtonName", ButtonName);
    }

    bool isPressed() const { return isPressed_; }
    void OnPointerDown(host::PointerEventData& eventData) override;
    void OnPointerUp(host::PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    void SetPressed(bool pressed);

    bool isPressed_ = false;
};

}  // namespace OrbelSystem
