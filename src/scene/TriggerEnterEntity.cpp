/*
 * Matches what enters by its content record, not by its object name, and sends the gesture event
 * with the names of both entities when the records are equal.
 */
#include "scene/TriggerEnterEntity.h"

#include "core/AbstractEntityContent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/physics/Collider2D.h"
#include "scene/Entity.h"
#include "scene/SpinDial.h"

namespace OrbelSystem {

Entity* TriggerEnterEntity::entity() {
    if (!entity_) entity_ = host::Weak<Entity>(GetComponent<Entity>());
    return entity_.Get();
}

void TriggerEnterEntity::OnTriggerEnter2D(host::Collider2D& other) {
    host::Log::Info(other.GetObject()->Name());
    Entity* visitor = other.GetObject()->GetComponent<Entity>();
    AbstractEntityContent* visitorRecord = visitor ? visitor->contentEntity() : nullptr;
    // The null test comes first, so a collider without an entity or record is turned away before
    // any records are compared.
    if (!visitorRecord || !AbstractEntityContent::Equal(visitorRecord, AbstractEntityContent::FromName(targetEntity)))
        return;
    TriggerGestureEvent("enter", {Entity::NameOf(entity()), Entity::NameOf(visitor)});
}

}  // namespace OrbelSystem
