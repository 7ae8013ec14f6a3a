#pragma once
// What the scene components of an entity promise it: a behaviour belongs to one entity and its states
// switch it on or off; a gesture detector may claim a press; a default action is what a click or the
// player's entering does. Trigger areas report a TriggerEventData.
#include <string>

namespace host {
class Collider2D;
class Component;
class PointerEventData;
}  // namespace host

namespace OrbelSystem {

class Entity;

enum class GestureDectectionState { NotInitalized = 0, Undediced = 1, DecidedTrue = 2, DecidedFalse = 3, Finished = 4 };

class IEntityBehaviour {
public:
    virtual ~IEntityBehaviour() = default;
    virtual std::string description() const = 0;
    virtual host::Component& component() = 0;
    virtual Entity* entity() = 0;
};

// StartDetection resets for a new press; Detect runs once per frame of the press; StopDetection ends any
// gesture in progress and must be harmless when called again.
class IGestureDetector : public IEntityBehaviour {
public:
    virtual bool GestureEnabled() const = 0;
    virtual void GestureEnabled(bool value) = 0;
    virtual void StartDetection(host::PointerEventData& pointer) = 0;
    virtual GestureDectectionState Detect(host::PointerEventData& pointer) = 0;
    virtual void StopDetection(host::PointerEventData& pointer) = 0;
    virtual GestureDectectionState CurrentState() const = 0;
    virtual bool ExposeToSnapped() const = 0;
};

class IDefaultAction {
public:
    virtual ~IDefaultAction() = default;
    virtual void DefaultAction() = 0;
    virtual bool actionActive() const = 0;
    virtual std::string description() const = 0;
    virtual host::Component& component() = 0;
};

// A drawn cable an entity names (the cable itself lives with the rooms): its line takes the sorting order
// of the entity's active state.
class ICableLine {
public:
    virtual ~ICableLine() = default;
    virtual void LineSortingOrder(int order) = 0;
};

// Walking beside a group of characters (a component that lives with the walkers); the entity switches it
// on and off.
class IGroupedMovement {
public:
    virtual ~IGroupedMovement() = default;
};

struct TriggerEventData {
    enum class Type { Enter = 0, Stay = 1, Exit = 2 };
    Entity* triggeredOn = nullptr;
    host::Collider2D* collider = nullptr;
    host::PointerEventData* pointerEvent = nullptr;  // always none for trigger areas
    Type type = Type::Enter;
};

}  // namespace OrbelSystem
