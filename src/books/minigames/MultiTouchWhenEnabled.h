#pragma once
// Turns multi-touch on while enabled and gives back the setting it found when disabled: the game reads one
// finger, but the jump-and-run's paired buttons need two at once (both held is a jump).
#include "host/Component.h"

namespace OrbelSystem {

class MultiTouchWhenEnabled : public host::Component {
public:
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool previous_ = false;
};

}  // namespace OrbelSystem
