#pragma once
// The generic searches along the wires for the T components (elements, contexts, quests, dialogue lines)
// that follow or precede an element. Elements without a T are passed through. onExit (backwards onEntry)
// is called with the parent whenever the search leaves through an exit (entry) wire; stopAtExit forbids
// leaving that way. Results are in the order found; only GetNext and GetPrevious drop repeats.
// A loop of elements without T ends where the search comes back to an element already on its path.
// One search serves both ways; only the side it leaves an element by and the wire to the parent differ.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "host/Object.h"
#include "story/flow/FlowConnector.h"
#include "story/flow/FlowElement.h"

namespace OrbelSystem::FlowTraversal {

using ElementCallback = std::function<void(FlowElement*)>;

namespace detail {

// The side a search leaves an element by, and the wire that leads to the parent that way.
struct Forward {
    static constexpr FlowConnector::ConnectionType kLeaving = FlowConnector::ConnectionType::Output;
    static const std::vector<std::unique_ptr<FlowConnector>>& Leaving(const FlowElement& e) { return e.Outputs; }
    static bool LeadsToParent(const FlowElement& e) { return e.ConnectedToExit(); }
};
struct Backward {
    static constexpr FlowConnector::ConnectionType kLeaving = FlowConnector::ConnectionType::Input;
    static const std::vector<std::unique_ptr<FlowConnector>>& Leaving(const FlowElement& e) { return e.Inputs; }
    static bool LeadsToParent(const FlowElement& e) { return e.ConnectedToEntry(); }
};

template <class T, class Way>
class Search {
public:
    using Found = std::vector<T*>;

    Found Connected(const FlowConnector& k, const ElementCallback& onLeave, bool stopAtParent) {
        FlowElement* e = k.element();
        if (!e) return {};
        if (k.Direction != Way::kLeaving) return HereOrConnected(*e, {}, true);
        Found out;
        for (FlowConnector* c : k.Wired()) {
            if (c->Direction == Way::kLeaving) {  // a wire out to the parent's side
                FlowElement* p = e->parent();
                if (onLeave && p && c->element() == p) onLeave(p);
                if (stopAtParent) continue;
                for (FlowConnector* d : c->Wired()) {
                    if (d->Direction != Way::kLeaving) Append(out, Connected(*d, {}, true));
                    else if (d->element() && d->element()->nestedness() < e->nestedness())
                        Append(out, Connected(*d, onLeave, false));
                }
            }
            Append(out, Connected(*c, {}, true));
        }
        return out;
    }

    Found ConnectedChildren(const FlowConnector& k, const ElementCallback& onLeave, bool stopAtParent) {
        Found out;
        FlowElement* e = k.element();
        if (!e) return out;
        for (FlowConnector* c : k.Wired())
            if (c->element() && c->element()->parent() == e) Append(out, Connected(*c, onLeave, stopAtParent));
        return out;
    }

    Found HereOrConnected(FlowElement& e, const ElementCallback& onLeave, bool) {
        Found here = Here(e);
        if (!here.empty()) return here;
        if (OnPath(e)) return {};
        path_.push_back(&e);
        Found out = Connected(e, onLeave, true);
        path_.pop_back();
        return out;
    }

    Found Connected(FlowElement& e, const ElementCallback& onLeave, bool stopAtParent) {
        FlowElement* p = e.parent();
        if (!stopAtParent && p && Way::LeadsToParent(e)) return Connected(*p, onLeave, false);
        Found out;
        for (auto& k : Way::Leaving(e)) Append(out, Connected(*k, onLeave, stopAtParent));
        return out;
    }

    // Children are entered through the inputs whichever way the search runs.
    Found ConnectedChildren(FlowElement& e, const ElementCallback& onLeave, bool stopAtParent) {
        Found out;
        for (auto& i : e.Inputs) Append(out, ConnectedChildren(*i, onLeave, stopAtParent));
        return out;
    }

    Found Next(FlowElement& e, const ElementCallback& onLeave, bool stopAtParent) {
        Found out;
        FlowElement* p = e.parent();
        if (p && Way::LeadsToParent(e)) AppendNew(out, Next(*p, {}, true));
        for (auto& k : Way::Leaving(e))
            for (FlowConnector* c : k->Wired()) AppendNew(out, ConnectedChildren(*c, onLeave, stopAtParent));
        for (auto& k : Way::Leaving(e)) AppendNew(out, Connected(*k, onLeave, true));
        return out;
    }

private:
    static Found Here(const FlowElement& e) {
        const host::Object* o = e.GetObject();
        return o ? o->GetComponents<T>() : Found{};
    }
    bool OnPath(const FlowElement& e) const { return std::find(path_.begin(), path_.end(), &e) != path_.end(); }
    static void Append(Found& out, const Found& more) { out.insert(out.end(), more.begin(), more.end()); }
    static void AppendNew(Found& out, const Found& more) {
        for (T* t : more)
            if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
    }

    std::vector<const FlowElement*> path_;
};

template <class T>
using Ahead = Search<T, Forward>;
template <class T>
using Behind = Search<T, Backward>;

}  // namespace detail

template <class T>
std::vector<T*> GetConnected(const FlowConnector& k, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Ahead<T>().Connected(k, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetConnectedChildren(const FlowConnector& k, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Ahead<T>().ConnectedChildren(k, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetHereOrConnected(FlowElement& e, const ElementCallback& onEnd = {}, bool stopAtExit = false) {
    return detail::Ahead<T>().HereOrConnected(e, onEnd, stopAtExit);
}
template <class T>
std::vector<T*> GetConnected(FlowElement& e, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Ahead<T>().Connected(e, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetConnectedChildren(FlowElement& e, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Ahead<T>().ConnectedChildren(e, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetNext(FlowElement& e, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Ahead<T>().Next(e, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetConnectedPrevious(const FlowConnector& k, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Behind<T>().Connected(k, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetConnectedChildrenPrevious(const FlowConnector& k, const ElementCallback& onEntry = {},
                                             bool stopAtEntry = false) {
    return detail::Behind<T>().ConnectedChildren(k, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetHereOrConnectedPrevious(FlowElement& e, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Behind<T>().HereOrConnected(e, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetConnectedPrevious(FlowElement& e, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Behind<T>().Connected(e, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetConnectedChildrenPrevious(FlowElement& e, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Behind<T>().ConnectedChildren(e, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetPrevious(FlowElement& e, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Behind<T>().Next(e, onEntry, stopAtEntry);
}

}  // namespace OrbelSystem::FlowTraversal
