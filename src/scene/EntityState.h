#pragma once
// One state of an entity: a direct child of the entity's object whose trimmed name is the state's name
// (the name the record keeps). Applying it shows its object and configures the entity (click and enter
// actions, behaviours, sub-entities, animator bools, skin, collider, sorting, rotation, scale, position);
// undoing it gives back what it took. Authored rotation and scale are stored once, when the entity
// collects its states, so a state hands its own rotation or scale to the entity while it is current.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Listed.h"
#include "host/Math.h"
#include "host/physics/PhysicsHandlers.h"
#include "scene/Entity.h"

namespace host {
class Collider2D;
class Renderer;
class Rigidbody2D;
}  // namespace host

namespace OrbelSystem {

struct ChangeRoomEventData;

struct AnimatorBoolSettings {
    std::string AnimatorBool;
    bool Value = false;
    template <class V>
    void VisitFields(V& v) {
        v("AnimatorBool", AnimatorBool);
        v("Value", Value);
    }
};

class EntityState;

struct EntityStateSubEntitySettings {
    bool leaveAsIs = false;
    bool IsEnabled = true;
    host::Weak<Entity> subEntity;
    bool overrideState = false;
    host::Weak<EntityState> stateToSet;
    std::vector<host::Weak<host::Component>> behavioursToSet;
    host::Weak<host::Component> clickBehaviourToSet;

    EntityStateSubEntitySettings() = default;
    explicit EntityStateSubEntitySettings(Entity* entity) : subEntity(entity) {}
    // Drops behaviours that are none or belong to another entity.
    void Valdiate();

    template <class V>
    void VisitFields(V& v) {
        v("leaveAsIs", leaveAsIs);
        v("IsEnabled", IsEnabled);
        v("subEntity", subEntity);
        v("overrideState", overrideState);
        v("stateToSet", stateToSet);
        v("behavioursToSet", behavioursToSet);
        v("clickBehaviourToSet", clickBehaviourToSet);
    }
};

class EntityState : public host::Component, public host::ITriggerHandler2D {
public:
    enum class SetColliderState { DontSet = 0, Disable = 1, Trigger = 2, NoTrigger = 3 };

    bool LookAtPlayerOnTalkTo = true;
    bool ResetOriginalPosition = false;
    bool ApplySortingOrder = false;
    bool EntityConrolsSortingOrder = false;
    bool ApplyRotation = false;
    bool ApplyScale = false;
    bool activateRigidbody = false;
    bool activateShadow = true;
    std::vector<AnimatorBoolSettings> AnimatorBoolsToSet;
    std::string ClickAnimationToSet;
    std::string SkinToSet;
    SetColliderState colliderState = SetColliderState::DontSet;
    std::vector<host::Weak<host::Component>> ActiveBehaviours;
    std::vector<EntityStateSubEntitySettings> SubEntitySettings;
    host::Weak<host::Component> DefaultClickAction;
    bool TriggerClickEvent = true;
    host::Weak<host::Component> DefaultEnterAction;
    bool TriggerEnterEvent = true;

    template <class V>
    void VisitFields(V& v) {
        v("LookAtPlayerOnTalkTo", LookAtPlayerOnTalkTo);
        v("ResetOriginalPosition", ResetOriginalPosition);
        v("ApplySortingOrder", ApplySortingOrder);
        v("EntityConrolsSortingOrder", EntityConrolsSortingOrder);
        v("ApplyRotation", ApplyRotation);
        v("ApplyScale", ApplyScale);
        v("activateRigidbody", activateRigidbody);
        v("activateShadow", activateShadow);
        v("AnimatorBoolsToSet", AnimatorBoolsToSet);
        v("ClickAnimationToSet", ClickAnimationToSet);
        v("SkinToSet", SkinToSet);
        v("colliderState", colliderState);
        v("ActiveBehaviours", ActiveBehaviours);
        v("SubEntitySettings", SubEntitySettings);
        v("DefaultClickAction", DefaultClickAction);
        v("TriggerClickEvent", TriggerClickEvent);
        v("DefaultEnterAction", DefaultEnterAction);
        v("TriggerEnterEvent", TriggerEnterEvent);
    }

    // The state's name: its object's name without surrounding blanks.
    std::string name() const;
    Entity* entity();
    host::Renderer* spriteRenderer();
    host::Collider2D* attachedCollider2D();
    host::Rigidbody2D* attachedRigidbody2D();

    void SetStateActive();
    void SetStateInactive();
    void StoreTransformValues();
    void ApplyStoredValues();
    void HandlePlacing(const ChangeRoomEventData& data);
    void Valdiate();

    void OnTriggerEnter2D(host::Collider2D& other) override;
    void OnTriggerStay2D(host::Collider2D& other) override;
    void OnTriggerExit2D(host::Collider2D& other) override;

    host::Vec3 originalEntityPosition;
    host::Quat originalLocalRotation;
    host::Quat originalEntityLocalRotation;
    host::Vec3 originalLocalScale;
    host::Vec3 originalEntityLocalScale;
    bool storedOriginal = false;

protected:
    void OnDestroy() override;

private:
    void ApplySubEntitySettings();
    void ApplyCollider();

    host::Weak<Entity> entity_;
    host::Weak<host::Renderer> renderer_;
    host::Weak<host::Collider2D> collider_;
    host::Companion<host::Rigidbody2D> rigidbody_;
    bool lookedUp_ = false;
};
HOST_ENUM(EntityState::SetColliderState, DontSet, Disable, Trigger, NoTrigger);

}  // namespace OrbelSystem
