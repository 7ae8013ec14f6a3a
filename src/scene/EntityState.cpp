/*
 * Switches one state of an entity, held by a child object, on or off. Activation shows that object
 * and writes its settings into the parent entity: actions, transform, physics, behaviours,
 * sub-entities, animator, skin and collider. Deactivation puts back only rotation and scale and
 * negates the animator bools; the rest stays until another state writes its own. Both rely on
 * transform values stored once, before the first change. An active state whose owner has a rigid
 * body also listens for placing after a room change, and trigger contacts of the state's object
 * are passed to the owner.
 */
#include "scene/EntityState.h"

#include <algorithm>

#include "core/AbstractEntityContent.h"
#include "core/TextConversions.h"
#include "core/content/Content.h"
#include "host/Object.h"
#include "host/anim/Animator.h"
#include "host/physics/Collider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/render/Renderer.h"
#include "scene/Entity.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

namespace {
bool Lists(const std::vector<host::Weak<host::Component>>& list, const host::Component& c) {
    return std::any_of(list.begin(), list.end(), [&](const host::Weak<host::Component>& w) { return w.Get() == &c; });
}

// Null for a destroyed component as well as for one that is no entity behaviour.
Entity* OwnerOf(const host::Weak<host::Component>& ref) {
    auto* behaviour = dynamic_cast<IEntityBehaviour*>(ref.Get());
    return behaviour ? behaviour->entity() : nullptr;
}

// Enables exactly the listed ones among the entity's behaviours.
void EnableListed(Entity& entity, const std::vector<host::Weak<host::Component>>& listed) {
    // An empty list therefore switches all of them off.
    for (const ComponentAs<IEntityBehaviour>& b : entity.attachedBehaviours())
        if (IEntityBehaviour* behaviour = b.Get()) behaviour->component().SetEnabled(Lists(listed, behaviour->component()));
}
}  // namespace

// Drops entries that are gone or belong to another entity than subEntity.
void EntityStateSubEntitySettings::Valdiate() {
    std::erase_if(behavioursToSet, [&](const host::Weak<host::Component>& b) {
        return !b || OwnerOf(b) != subEntity.Get();
    });
}

// Trimmed, so stray spaces in the object's name do not keep it from matching a record's state.
std::string EntityState::name() const { return std::string(TextConversions::TrimWhiteSpace(GetObject()->Name())); }

// Only the direct parent is asked. The result stays cached while that entity lives, even if the
// object is moved under another parent.
Entity* EntityState::entity() {
    if (!entity_)
        if (host::Object* parent = GetObject()->Parent()) entity_ = host::Weak<Entity>(parent->GetComponent<Entity>());
    return entity_.Get();
}

host::Renderer* EntityState::spriteRenderer() {
    if (!renderer_) renderer_ = GetObject()->GetComponent<host::Renderer>();
    return renderer_.Get();
}

host::Collider2D* EntityState::attachedCollider2D() {
    if (!collider_) collider_ = GetObject()->GetComponent<host::Collider2D>();
    return collider_.Get();
}

host::Rigidbody2D* EntityState::attachedRigidbody2D() { return rigidbody_.Of(*GetObject()); }

void EntityState::SetStateActive() {
    Entity* owner = entity();
    GetObject()->SetActive(true);
    if (!owner) return;
    owner->triggerClickEvent = TriggerClickEvent;
    // An empty reference is passed on too, as null, and clears the action the previous state left.
    owner->defaultClickAction(DefaultClickAction.Get());
    owner->triggerEnterEvent = TriggerEnterEvent;
    owner->defaultEnterAction(DefaultEnterAction.Get());
    if (host::Renderer* renderer = spriteRenderer()) {
        if (Rope* rope = owner->connectedRope.Get()) rope->ChangeRopeLayer(renderer->sortingOrder);
        if (auto* cable = dynamic_cast<ICableLine*>(owner->connectedCable.Get()))
            cable->LineSortingOrder(renderer->sortingOrder);
    }
    // Has to come before rotation and scale are written, or the state's own values would be stored
    // as the originals.
    StoreTransformValues();
    if (ApplySortingOrder)
        if (host::Renderer* renderer = spriteRenderer())
            if (AbstractEntityContent* record = owner->contentEntity()) record->SetSortingOrder(renderer->sortingOrder);
    // The state's rotation moves up to the entity and the state goes to identity, so it is not
    // applied twice. An entity at 10 degrees with a state at 30 ends at 30 and 0.
    if (ApplyRotation) {
        owner->GetObject()->SetLocalRotation(originalLocalRotation);
        GetObject()->SetLocalRotation(host::Quat::Identity());
    }
    // Likewise for scale: a state of 2 makes the entity 2 and itself 1. Without the reset the
    // drawing would come out at 4.
    if (ApplyScale) {
        owner->GetObject()->SetLocalScale(originalLocalScale);
        GetObject()->SetLocalScale({1, 1, 1});
    }
    if (host::Rigidbody2D* body = owner->attachedRigidbody2D()) {
        body->SetKinematic(!activateRigidbody);
        // Removed first, so repeated activation leaves a single handler.
        Content::AfterPlacingOnRoomChange().Remove(*this);
        Content::AfterPlacingOnRoomChange().Add(*this, [this](const ChangeRoomEventData& d) { HandlePlacing(d); });
    }
    owner->shadowVisible(activateShadow);
    EnableListed(*owner, ActiveBehaviours);
    ApplySubEntitySettings();
    // An animator not yet initialized gets none of the bools here.
    if (host::Animator* animator = owner->stateAnimator(); animator && animator->IsInitialized())
        for (const AnimatorBoolSettings& b : AnimatorBoolsToSet) animator->SetBool(b.AnimatorBool, b.Value);
    if (!SkinToSet.empty()) owner->Skin(SkinToSet);
    ApplyCollider();
    // The position is the one stored at the first activation, so each later entry brings the
    // entity back there.
    if (ResetOriginalPosition) owner->GetObject()->SetPosition(originalEntityPosition);
    // Whatever the state moved, a snapped thing sits on its snap point again.
    if (Snapable* snapable = owner->snapable()) snapable->ResetTargetPosition();
    if (SnapTarget* target = owner->snapTarget()) target->ResetTargetPosition();
}

void EntityState::ApplySubEntitySettings() {
    for (EntityStateSubEntitySettings& settings : SubEntitySettings) {
        if (settings.leaveAsIs) continue;
        Entity* sub = settings.subEntity.Get();
        AbstractEntityContent* record = sub ? sub->contentEntity() : nullptr;
        if (!record) continue;
        record->IsEnabled(settings.IsEnabled);
        // A sub-entity that was switched off gets no state or behaviours.
        if (!settings.IsEnabled || !settings.overrideState) continue;
        if (EntityState* target = settings.stateToSet.Get()) {
            // A state brings its own click action and behaviours, so the direct settings below
            // count only without one.
            sub->currentEntityState(target);
            continue;
        }
        sub->defaultClickAction(settings.clickBehaviourToSet.Get());
        EnableListed(*sub, settings.behavioursToSet);
    }
}

void EntityState::ApplyCollider() {
    if (colliderState == SetColliderState::DontSet) return;
    // Needs an owner; SetStateActive has tested for it before calling.
    host::Collider2D* collider = entity()->attachedCollider2D();
    if (!collider) return;
    switch (colliderState) {
        // The mode is set before enabling, so the collider does not come on in its old mode.
        case SetColliderState::NoTrigger: collider->SetTrigger(false); collider->SetEnabled(true); break;
        case SetColliderState::Trigger: collider->SetTrigger(true); collider->SetEnabled(true); break;
        case SetColliderState::Disable: collider->SetEnabled(false); break;
        case SetColliderState::DontSet: break;
    }
}

void EntityState::SetStateInactive() {
    Content::AfterPlacingOnRoomChange().Remove(*this);
    ApplyStoredValues();
    GetObject()->SetActive(false);
    Entity* owner = entity();
    // The bools are negated, not restored: one that was already true before a state with Value
    // true ends up false.
    if (host::Animator* animator = owner ? owner->stateAnimator() : nullptr)
        for (const AnimatorBoolSettings& b : AnimatorBoolsToSet) animator->SetBool(b.AnimatorBool, !b.Value);
}

void EntityState::StoreTransformValues() {
    // Storing twice would take the state's own work for the original: with entity 1 and state 2,
    // activation leaves 2 and 1. Only values whose switch is on are stored.
    if (storedOriginal) return;
    Entity* owner = entity();
    if (!owner) return;
    host::Object& e = *owner->GetObject();
    if (ResetOriginalPosition) originalEntityPosition = e.Position();
    if (ApplyRotation) {
        originalEntityLocalRotation = e.LocalRotation();
        originalLocalRotation = GetObject()->LocalRotation();
    }
    if (ApplyScale) {
        originalEntityLocalScale = e.LocalScale();
        originalLocalScale = GetObject()->LocalScale();
    }
    storedOriginal = true;
}

void EntityState::ApplyStoredValues() {
    // For a state never activated this stores the present values, so writing them back changes
    // nothing. The position is not restored here.
    if (!storedOriginal) StoreTransformValues();
    Entity* owner = entity();
    if (!owner) return;
    if (ApplyRotation) {
        owner->GetObject()->SetLocalRotation(originalEntityLocalRotation);
        GetObject()->SetLocalRotation(originalLocalRotation);
    }
    if (ApplyScale) {
        owner->GetObject()->SetLocalScale(originalEntityLocalScale);
        GetObject()->SetLocalScale(originalLocalScale);
    }
}

void EntityState::HandlePlacing(const ChangeRoomEventData&) {
    Entity* owner = entity();
    // A disabled state leaves the body as it is.
    if (!IsEnabled() || !owner) return;
    if (host::Rigidbody2D* body = owner->attachedRigidbody2D()) body->SetKinematic(!activateRigidbody);
}

void EntityState::Valdiate() {
    Entity* owner = entity();
    // Keeps only living behaviours of the owner; sub-entities have their own lists, checked below.
    std::erase_if(ActiveBehaviours, [&](const host::Weak<host::Component>& b) { return !b || OwnerOf(b) != owner; });
    std::erase_if(SubEntitySettings, [&](const EntityStateSubEntitySettings& s) {
        return !s.subEntity || !s.subEntity->IsSubEntityOf(owner);
    });
    for (EntityStateSubEntitySettings& s : SubEntitySettings) s.Valdiate();
    GetObject()->SetName(name());
    // Shows the object only if it is the state the record names; an empty state in the record
    // leaves visibility alone.
    if (AbstractEntityContent* record = owner ? owner->contentEntity() : nullptr; record && !record->state().empty())
        GetObject()->SetActive(name() == record->state());
}

// Contacts with the state's own object count as the entity's, so listeners need only the entity's
// events.
void EntityState::OnTriggerEnter2D(host::Collider2D& other) {
    if (Entity* owner = entity()) owner->RaiseTriggerEvent(other, TriggerEventData::Type::Enter);
}
void EntityState::OnTriggerStay2D(host::Collider2D& other) {
    if (Entity* owner = entity()) owner->RaiseTriggerEvent(other, TriggerEventData::Type::Stay);
}
void EntityState::OnTriggerExit2D(host::Collider2D& other) {
    if (Entity* owner = entity()) owner->RaiseTriggerEvent(other, TriggerEventData::Type::Exit);
}

// The handler captures this, so it must not outlive the object.
void EntityState::OnDestroy() { Content::AfterPlacingOnRoomChange().Remove(*this); }

}  // namespace OrbelSystem
