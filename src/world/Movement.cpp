#include "world/Movement.h"

#include "core/AbstractEntityContent.h"
#include "host/Log.h"
#include "host/render/Renderer.h"
#include "scene/Entity.h"
#include "world/ExclusiveVisibility.h"
#include "world/Room.h"

namespace OrbelSystem {

bool Movement::RefusedByExclusivePanel() {
    if (!ExclusiveVisibility::stopMovement) return false;
    host::Log::Error("Got MovementOrder while the exclusive Visibility prevents it.");
    ExclusiveVisibility::stopMovement = false;
    return true;
}

Entity* Movement::entity() const { return GetObject()->GetComponent<Entity>(); }

std::string Movement::entityName() const {
    const Entity* e = entity();
    return e ? Entity::NameOf(e) : GetObject()->Name();
}

bool Movement::followDepthSorting() const {
    const Entity* e = entity();
    if (const AbstractEntityContent* record = e ? e->contentEntity() : nullptr) return record->FollowDepthSorting();
    return _followDepthSorting;
}

void Movement::ScaleTo(float factor) {
    host::Vec3 scale = originalScale() * factor;
    // A walker without a parent counts its parent's scale as 1.
    if (const host::Object* parent = GetObject()->Parent()) {
        const host::Vec3 lossy = parent->LossyScale();
        if (lossy.x != 0) scale.x /= lossy.x;
        if (lossy.y != 0) scale.y /= lossy.y;
        if (lossy.z != 0) scale.z /= lossy.z;
    }
    GetObject()->SetLocalScale(scale);
}

int Movement::sortingOrder() const {
    if (Entity* e = entity()) return e->sortingOrder();
    const host::Renderer* r = GetObject()->GetComponentInChildren<host::Renderer>(true);
    return r ? r->sortingOrder : 0;
}

void Movement::sortingOrder(int order) {
    if (Entity* e = entity()) {
        e->sortingOrder(order);
        return;
    }
    if (host::Renderer* r = GetObject()->GetComponentInChildren<host::Renderer>(true)) r->sortingOrder = order;
}

void Movement::ApplyDepth() {
    if (Room* room = GetObject()->GetComponentInParent<Room>(true)) room->ApplyDepth(*this);
}

}  // namespace OrbelSystem
