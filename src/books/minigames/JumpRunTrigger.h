#pragma once
// What a jump-and-run room holds besides the character: trigger areas that react when the character (the
// object with a Controller2D) runs into them.
// - Collectable: it disappears and counts as collected.
// - Goal: once no collectable of the room is left, the game event "win" (raised once per goal).
// - Hazard: the game event "fail"; the character goes back to where it stood at its start step, still.
#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"
#include "host/physics/PhysicsHandlers.h"

namespace OrbelSystem {

class Controller2D;

class JumpRunTrigger : public host::Component, public host::ITriggerHandler2D {
public:
    enum class Kind { Collectable = 0, Goal = 1, Hazard = 2 };
    Kind kind = Kind::Collectable;

    template <class V>
    void VisitFields(V& v) {
        v("kind", kind);
    }

    // Collectables of the loaded scenes not yet collected.
    static int CollectablesLeft();
    bool reached() const { return reached_; }

    void OnTriggerEnter2D(host::Collider2D& other) override;

private:
    bool reached_ = false;
};
HOST_ENUM(JumpRunTrigger::Kind, Collectable, Goal, Hazard);

}  // namespace OrbelSystem
