#pragma once
// An area that raises "enter" [area entity, entering entity] when the entity named by targetEntity walks or
// is dragged into its trigger; every other entering thing is only logged.
#include <string>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/physics/PhysicsHandlers.h"

namespace OrbelSystem {

class Entity;

class TriggerEnterEntity : public host::Component, public host::ITriggerHandler2D {
public:
    std::string targetEntity;  // the record name whose entering counts

    template <class V>
    void VisitFields(V& v) {
        v("targetEntity", targetEntity);
    }

    Entity* entity();
    void OnTriggerEnter2D(host::Collider2D& other) override;

private:
    host::Weak<Entity> entity_;
};

}  // namespace OrbelSystem
