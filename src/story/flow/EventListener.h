/*
 * Declares two components that answer game events through the shared IEventListener interface.
 * EventListener takes its pattern, limit and priority from editable fields, and its activity
 * changes at run time; FlowStart fixes its pattern and priority in code. Both find their flow
 * element on their own object and keep a weak reference to it.
 */
#pragma once
// The listener on a flow element: consumes game events that match its pattern while it is active and
// plays its element. Its activity follows the active chapter unless it is always active.
#include <string>

#include "core/content/GameEvent.h"
#include "core/content/IEventListener.h"
#include "host/Component.h"
#include "host/Fields.h"

namespace OrbelSystem {

class FlowElement;
class IPlayable;
struct ContextChangedEventData;

class EventListener : public host::Component, public IEventListener {
public:
    // The first value requires the new context to be the listener's own; the second also accepts
    // contexts below it.
    enum class EventListenerBehaviour { WhenContextActive = 0, WhenChildOfContextActive = 1, AlwaysActive = 2 };

    // Added to 100 points per nesting level, so a value of 100 makes up for one level.
    int priorityModifier = 0;
    EventListenerBehaviour behaviour = EventListenerBehaviour::WhenChildOfContextActive;
    GameEvent _Event;
    bool isLimited = false;
    // Has an effect only while isLimited is set.
    int times = 0;
    // Run state that Listen increments; it is not among the visited fields.
    int timesCalled = 0;

    FlowElement* flowElement() const;
    IPlayable* playable() const;

    std::string name() const override;
    const GameEvent& Event() const override { return _Event; }
    void Event(const GameEvent& pattern) override { _Event = pattern; }
    bool Listen(const GameEvent& evt, DoAfter doAfter) override;
    bool Matches(const GameEvent& evt) const override;
    bool isActive() const override { return _isActive; }
    // Writes the same flag as the context handler, so whichever writes last decides. ActiveInRoom
    // switches listeners through this setter.
    void isActive(bool value) override { _isActive = value; }
    int priority() const override;
    void Enable() override { _isActive = true; }
    void Disable() override { _isActive = false; }
    bool listenerRelevant() const override;
    host::Object* gameObject() const override { return GetObject(); }
    // The component serves as its own identity, the same object its event subscriptions are keyed
    // on.
    const host::Identity& listenerIdentity() const override { return *this; }

    void OnContextChanged(const ContextChangedEventData& evtData);

    template <class V>
    void VisitFields(V& v) {
        v("priorityModifier", priorityModifier);
        v("behaviour", behaviour);
        v("_Event", _Event);
        v("isLimited", isLimited);
        v("times", times);
    }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    // Mutable so that the const flowElement() can fill the cache; weak so that the listener does
    // not keep the element alive.
    mutable host::Weak<FlowElement> _flowElement;
    // Tells "searched and found none" apart from "not searched yet", which an empty reference
    // alone cannot.
    mutable bool checkedForFlowElement = false;
    // Stays false until OnStart, a context change or a setter turns it on.
    bool _isActive = false;
};

HOST_ENUM(EventListener::EventListenerBehaviour, WhenContextActive, WhenChildOfContextActive, AlwaysActive);

// The start listener: consumes "start" before anyone else and plays the story's first element.
class FlowStart : public host::Component, public IEventListener {
public:
    static FlowStart* Instance();

    FlowElement* flowElement() const;
    IPlayable* playable() const;

    std::string name() const override;
    const GameEvent& Event() const override;
    void Event(const GameEvent& pattern) override;
    bool Listen(const GameEvent& evt, DoAfter doAfter) override;
    bool Matches(const GameEvent& evt) const override { return Event().Match(evt); }
    bool isActive() const override { return _isActive; }
    void isActive(bool value) override { _isActive = value; }
    // An EventListener with nestedness 50 and no modifier scores at most about 5000, far below
    // this.
    int priority() const override { return 9999; }
    void Enable() override { _isActive = true; }
    void Disable() override { _isActive = false; }
    bool listenerRelevant() const override { return false; }
    host::Object* gameObject() const override { return GetObject(); }
    const host::Identity& listenerIdentity() const override { return *this; }

    // There is nothing to configure, but visitors can still call it as on other components.
    template <class V>
    void VisitFields(V&) {}

protected:
    void OnCreate() override;

private:
    mutable host::Weak<FlowElement> _flowElement;
    // Active from construction, since no context change will ever switch it on.
    bool _isActive = true;
};

}  // namespace OrbelSystem
