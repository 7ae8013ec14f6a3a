#pragma once
// An area that raises "enter" [its name] when the player walks in, and "exit" [its name] when the player
// walks out, each only when asked. `reverseOnExit` (on by default) means exits raise nothing. Nothing counts
// during a room change, for anything but the player, or while the area's own record is disabled or denies
// its default action. Its name is its entity's record name, else its object's name.
#include <string>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/physics/Collider2D.h"
#include "host/physics/PhysicsHandlers.h"

namespace OrbelSystem {

class Entity;

class AreaTrigger : public host::Component, public host::ITriggerHandler2D {
public:
    bool triggerGameEventOnEnter = false;
    bool triggerGameEventOnExit = false;
    bool reverseOnExit = true;
    host::Weak<host::Collider2D> collider;
    host::Weak<Entity> entity;

    template <class V>
    void VisitFields(V& v) {
        v("triggerGameEventOnEnter", triggerGameEventOnEnter);
        v("triggerGameEventOnExit", triggerGameEventOnExit);
        v("reverseOnExit", reverseOnExit);
        v("collider", collider);
        v("entity", entity);
    }

    std::string usedName() const;
    void OnTriggerEnter2D(host::Collider2D& other) override;
    void OnTriggerExit2D(host::Collider2D& other) override;

protected:
    void OnCreate() override;

private:
    // The entering thing is the player and the area may react now.
    bool Counts(host::Collider2D& other) const;
};

}  // namespace OrbelSystem
