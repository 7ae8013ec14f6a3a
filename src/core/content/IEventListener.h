#pragma once
// The contract of everything that may consume game events: flow listeners, the flow start and the
// speakers' default lines.
#include <string>

#include "core/SceneSide.h"
#include "core/content/GameEvent.h"
#include "host/Identity.h"

namespace host {
class Object;
}

namespace OrbelSystem {

class IEventListener {
public:
    virtual ~IEventListener() = default;
    virtual std::string name() const = 0;
    virtual const GameEvent& Event() const = 0;
    virtual void Event(const GameEvent& pattern) = 0;
    // Consumes the event when it matches; doAfter is the completion of what it plays.
    virtual bool Listen(const GameEvent& evt, DoAfter doAfter) = 0;
    virtual bool Matches(const GameEvent& evt) const = 0;
    virtual bool isActive() const = 0;
    virtual void isActive(bool value) = 0;
    virtual int priority() const = 0;
    virtual void Enable() = 0;
    virtual void Disable() = 0;
    virtual bool listenerRelevant() const = 0;
    // The scene object it sits on (none for one made in code); its life ends the registration.
    virtual host::Object* gameObject() const = 0;
    // The identity whose life bounds the listener (usually the component itself).
    virtual const host::Identity& listenerIdentity() const = 0;
};

// Descending priority.
struct EventListenersByAbstraction {
    bool operator()(const IEventListener* a, const IEventListener* b) const { return a->priority() > b->priority(); }
};

}  // namespace OrbelSystem
