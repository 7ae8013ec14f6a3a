#include "core/content/Content.h"

#include <algorithm>
#include <cstdio>

#include "host/Object.h"

namespace OrbelSystem {

std::vector<Content::ListenerEntry> Content::_EventListeners;

host::Event<const GameEvent&>& Content::TriggeredGameEvent() {
    static host::Event<const GameEvent&> e;
    return e;
}

namespace {
LoggedGameEvent LogEntry(const GameEvent& evt, float timePlayed, const IEventListener* consumer) {
    LoggedGameEvent entry;
    entry.evt = evt;
    const long total = static_cast<long>(timePlayed);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", total / 3600, (total / 60) % 60, total % 60);
    entry.time = text;
    entry.timeSpan = timePlayed;
    if (consumer) {
        const host::Object* object = consumer->gameObject();
        entry.wasConsumedBy = object ? object->HierarchyPath() : consumer->name();
    }
    return entry;
}
}  // namespace

bool Content::TriggerEvent(const GameEvent& raised, DoAfter afterCB, DoAfter onFail) {
    if (SuppressEvents) return false;
    // A copy: the caller's event may be the current one, which a listener's flow can replace.
    const GameEvent evt = raised;
    _currentIdleTime = 0;
    ThisEvent = evt;
    hasEvent_ = true;
    _doAfter = afterCB;
    const unsigned slot = ++followUpSerial_;
    TriggeredGameEvent().Raise(evt);
    if (!FlowLock().IsLocked()) {
        // A listener may register others while it plays; they join from the next event on.
        const std::vector<ListenerEntry> listeners = _EventListeners;
        for (const ListenerEntry& entry : listeners) {
            if (!entry.life.Alive()) continue;
            IEventListener* listener = entry.listener;
            if (!listener->isActive() || !listener->Matches(evt)) continue;
            History.push_back(LogEntry(evt, _timePlayed, listener));
            host::Weak<Content> self(this);
            listener->Listen(evt, [self] {
                if (Content* c = self.Get()) c->_AfterEventCB();
            });
            return true;
        }
    }
    History.push_back(LogEntry(evt, _timePlayed, nullptr));
    // Nobody consumed the event: its follow-up is spent here, whichever action runs, so the end of some
    // earlier flow cannot run it a second time. An observer may have triggered a newer event meanwhile;
    // the slot is then that event's and stays.
    if (slot == followUpSerial_) _doAfter = {};
    if (onFail) onFail();
    else if (afterCB) afterCB();
    return false;
}

void Content::_AfterEventCB() {
    if (!_doAfter) return;
    DoAfter followUp = std::move(_doAfter);
    _doAfter = {};
    followUp();
}

void Content::RegisterEventListener(IEventListener* listener) {
    if (listener) _EventListeners.push_back({listener, listener->listenerIdentity().Life()});
    std::erase_if(_EventListeners, [](const ListenerEntry& e) { return !e.life.Alive(); });
    // Stable, so listeners of equal priority keep their order of registration.
    std::stable_sort(_EventListeners.begin(), _EventListeners.end(),
                     [](const ListenerEntry& a, const ListenerEntry& b) {
                         return EventListenersByAbstraction{}(a.listener, b.listener);
                     });
}

void Content::UnregisterEventListener(IEventListener* listener) {
    std::erase_if(_EventListeners, [listener](const ListenerEntry& e) { return e.listener == listener; });
}

void Content::ForEachEventListener(const std::function<void(IEventListener&)>& callback) {
    if (!callback) return;
    const std::vector<ListenerEntry> listeners = _EventListeners;
    for (const ListenerEntry& e : listeners)
        if (e.life.Alive()) callback(*e.listener);
}

size_t Content::EventListenerCount() {
    return static_cast<size_t>(std::count_if(_EventListeners.begin(), _EventListeners.end(),
                                             [](const ListenerEntry& e) { return e.life.Alive(); }));
}

host::Routine Content::DoDefaultLater(double t) {
    co_await host::Seconds(static_cast<float>(t));
    _AfterEventCB();
}

void Content::DoDefault(double t) {
    if (t <= 0) {
        _AfterEventCB();
        return;
    }
    StartRoutine(DoDefaultLater(t));
}

void Content::DoDefaultEventAction() {
    if (Content* c = Instance()) c->_AfterEventCB();
}

void Content::OverrideDefaultEventAction(DoAfter action) {
    if (Content* c = Instance()) {
        c->_doAfter = std::move(action);
        ++c->followUpSerial_;
    }
}

void Content::PreventDefaultEventAction() {
    if (Content* c = Instance()) c->_doAfter = {};
}

}  // namespace OrbelSystem
