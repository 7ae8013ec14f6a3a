/*
 * Connects game events to playback. A listener registers with Content, is tested by Matches, and
 * in Listen passes the follow-up callback on to the element it plays. Context changes switch an
 * EventListener on or off by comparing the new context with its element's own. FlowStart follows
 * the same path with a fixed pattern and no context tracking.
 */
#include "story/flow/EventListener.h"

#include "core/content/Content.h"
#include "host/Log.h"
#include "host/Object.h"
#include "story/flow/FlowContext.h"
#include "story/flow/FlowElement.h"

namespace OrbelSystem {

// FlowElement is itself an IPlayable, so it is skipped to find the first other playable on the
// object.
IPlayable* OtherPlayable(const host::Object* object) {
    if (!object) return nullptr;
    for (IPlayable* p : object->GetComponents<IPlayable>())
        if (!dynamic_cast<FlowElement*>(p)) return p;
    return nullptr;
}

// ---- EventListener

FlowElement* EventListener::flowElement() const {
    // The lookup happens once and a miss is remembered too, so a FlowElement added after the first
    // call is not found.
    if (!checkedForFlowElement) {
        checkedForFlowElement = true;
        _flowElement = GetObject() ? GetObject()->GetComponent<FlowElement>() : nullptr;
    }
    return _flowElement.Get();
}

IPlayable* EventListener::playable() const { return OtherPlayable(GetObject()); }

std::string EventListener::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

void EventListener::OnCreate() {
    Content::RegisterEventListener(this);
    // Decided at creation: changing behaviour away from AlwaysActive later does not subscribe the
    // listener.
    if (behaviour != EventListenerBehaviour::AlwaysActive)
        FlowContext::ContextChanged().Add(*this, [this](const ContextChangedEventData& d) { OnContextChanged(d); });
}

void EventListener::OnStart() {
    FlowElement* e = flowElement();
    // Listeners at the top level, or without an element, start active without waiting for a
    // context change.
    if (!e || e->nestedness() == 0) _isActive = true;
}

void EventListener::OnDestroy() {
    FlowContext::ContextChanged().Remove(*this);
    Content::UnregisterEventListener(this);
}

bool EventListener::Matches(const GameEvent& evt) const {
    // With times = 2, calls pass at counts 0 and 1 and are refused at 2; a limit of 0 refuses all.
    if (isLimited && timesCalled >= times) return false;
    return _Event.Match(evt);
}

int EventListener::priority() const {
    const FlowElement* e = flowElement();
    // One nesting level weighs 100. Nestedness 2, modifier 5 and abstraction level 3 give 200 + 5
    // - 3 = 202.
    return (e ? e->nestedness() * 100 : 0) + priorityModifier - _Event.abstractionLevel();
}

bool EventListener::listenerRelevant() const {
    const FlowElement* e = flowElement();
    return e && e->parent() && _Event.Action != "idle";
}

bool EventListener::Listen(const GameEvent& evt, DoAfter doAfter) {
    if (!Matches(evt)) return false;
    host::Log::Info("Listener " + (GetObject() ? GetObject()->HierarchyPath() : name()) + " Triggered by event " +
                    evt.ToString());
    // Counted before Play, so an event raised during playback already sees the used-up call.
    ++timesCalled;
    if (FlowElement* e = flowElement()) e->Play(std::move(doAfter));
    return true;
}

void EventListener::OnContextChanged(const ContextChangedEventData& evtData) {
    const FlowElement* e = flowElement();
    if (!e) return;
    FlowContext* own = e->contextOfThis();
    // Without an own context there is nothing to compare, so the activity stays as it was.
    if (!own) return;
    switch (behaviour) {
        case EventListenerBehaviour::WhenContextActive: _isActive = evtData.NewContext == own; break;
        case EventListenerBehaviour::WhenChildOfContextActive:
            // Also active when the new context lies anywhere below the listener's own.
            _isActive = evtData.NewContext == own || FlowContext::IsAncestorOf(own, evtData.NewContext);
            break;
        case EventListenerBehaviour::AlwaysActive: break;
    }
}

// ---- FlowStart

namespace {
host::Weak<FlowStart>& StartInstance() {
    static host::Weak<FlowStart> instance;
    return instance;
}
}  // namespace

FlowStart* FlowStart::Instance() { return StartInstance().Get(); }

void FlowStart::OnCreate() {
    StartInstance() = this;
    Content::RegisterEventListener(this);
}

FlowElement* FlowStart::flowElement() const {
    // Unlike EventListener, this repeats the search as long as no element has been found.
    if (!_flowElement && GetObject()) _flowElement = GetObject()->GetComponent<FlowElement>();
    return _flowElement.Get();
}

IPlayable* FlowStart::playable() const { return OtherPlayable(GetObject()); }

std::string FlowStart::name() const { return GetObject() ? GetObject()->Name() : std::string(); }

const GameEvent& FlowStart::Event() const {
    // Static because the caller receives a reference that must outlive the call.
    static const GameEvent pattern("start");
    return pattern;
}

// The start pattern cannot be changed; an attempt is logged and dropped.
void FlowStart::Event(const GameEvent& pattern) {
    host::Log::Error("Tried to set start GameEvent to " + pattern.ToString());
}

bool FlowStart::Listen(const GameEvent& evt, DoAfter doAfter) {
    if (!Matches(evt)) return false;
    // The element takes precedence; another playable on the object gets the callback only when
    // there is no element.
    if (FlowElement* e = flowElement()) e->Play(std::move(doAfter));
    else if (IPlayable* p = playable()) p->Play(std::move(doAfter));
    return true;
}

}  // namespace OrbelSystem
