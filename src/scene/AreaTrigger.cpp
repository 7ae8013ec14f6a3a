/*
 * Physics enter and exit callbacks pass one shared filter, Counts, and then raise a game event
 * carrying the area's name. OnCreate prepares the references that the filter and the name depend
 * on.
 */
#include "scene/AreaTrigger.h"

#include "core/AbstractEntityContent.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "host/Object.h"
#include "host/physics/Collider2D.h"
#include "scene/Entity.h"

namespace OrbelSystem {

void AreaTrigger::OnCreate() {
    // References set in the fields win; the components on this object only fill gaps.
    if (!entity) entity = host::Weak<Entity>(GetComponent<Entity>());
    if (!collider) collider = host::Weak<host::Collider2D>(GetComponent<host::Collider2D>());
    if (collider && !collider->IsTrigger()) collider->SetTrigger(true);
}

std::string AreaTrigger::usedName() const {
    AbstractEntityContent* record = entity ? entity->contentEntity() : nullptr;
    return record ? record->name() : GetObject()->Name();
}

bool AreaTrigger::Counts(host::Collider2D& other) const {
    if (Content::inRoomChange()) return false;
    Entity* visitor = other.GetObject()->GetComponent<Entity>();
    if (!visitor || !visitor->IsPlayer()) return false;
    // An area with no entity, or whose entity has no record, is not held back here.
    if (entity) {
        AbstractEntityContent* record = entity->contentEntity();
        if (record && (!record->IsEnabled() || !record->IsDefaultActionAllowed())) return false;
    }
    return true;
}

void AreaTrigger::OnTriggerEnter2D(host::Collider2D& other) {
    if (!Counts(other)) return;
    host::Log::Info("triggering on " + Entity::NameOf(other.GetObject()->GetComponent<Entity>()));
    if (triggerGameEventOnEnter) GameEvent::TriggerEvent("enter", {usedName()});
}

void AreaTrigger::OnTriggerExit2D(host::Collider2D& other) {
    // Exits are filtered afresh, so an exit can be dropped even if the entry before it counted.
    if (reverseOnExit || !Counts(other)) return;
    if (triggerGameEventOnExit) GameEvent::TriggerEvent("exit", {usedName()});
}

}  // namespace OrbelSystem
