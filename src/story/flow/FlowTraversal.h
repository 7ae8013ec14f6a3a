#pragma once
// The generic searches along the wires for the T components (elements, contexts, quests, dialogue lines)
// that follow or precede an element. Elements without a T are passed through. onExit (backwards onEntry)
// is called with the parent whenever the search leaves through an exit (entry) wire; stopAtExit forbids
// leaving that way. Results are in the order found; only GetNext and GetPrevious drop repeats.
// A loop of elements without T ends where the search comes back to an element already on its path.
#include <algorithm>
#include <functional>
#include <vector>

#include "host/Object.h"
#include "story/flow/FlowConnector.h"
#include "story/flow/FlowElement.h"

namespace OrbelSystem::FlowTraversal {

using ElementCallback = std::function<void(FlowElement*)>;

namespace detail {

template <class T>
class Search {
public:
    using Found = std::vector<T*>;

    // -- forward
    Found Connected(const FlowConnector& k, const ElementCallback& onExit, bool stopAtExit) {
        FlowElement* e = k.element();
        if (!e) return {};
        if (k.IsInput()) return HereOrConnected(*e, {}, true);
        Found out;
        for (FlowConnector* c : k.Wired()) {
            if (c->IsOutput()) {
                FlowElement* p = e->parent();
                if (onExit && p && c->element() == p) onExit(p);
                if (stopAtExit) continue;
                for (FlowConnector* d : c->Wired()) {
                    if (d->IsInput()) Append(out, Connected(*d, {}, true));
                    else if (d->element() && d->element()->nestedness() < e->nestedness())
                        Append(out, Connected(*d, onExit, false));
                }
            }
            Append(out, Connected(*c, {}, true));
        }
        return out;
    }

    Found ConnectedChildren(const FlowConnector& k, const ElementCallback& onExit, bool stopAtExit) {
        Found out;
        FlowElement* e = k.element();
        if (!e) return out;
        for (FlowConnector* c : k.Wired())
            if (c->element() && c->element()->parent() == e) Append(out, Connected(*c, onExit, stopAtExit));
        return out;
    }

    Found HereOrConnected(FlowElement& e, const ElementCallback& triggerOnEnd, bool) {
        Found here = Here(e);
        if (!here.empty()) return here;
        if (OnPath(e)) return {};
        path_.push_back(&e);
        Found out = Connected(e, triggerOnEnd, true);
        path_.pop_back();
        return out;
    }

    Found Connected(FlowElement& e, const ElementCallback& onExit, bool stopAtExit) {
        FlowElement* p = e.parent();
        if (!stopAtExit && p && e.ConnectedToExit()) return Connected(*p, onExit, false);
        Found out;
        for (auto& o : e.Outputs) Append(out, Connected(*o, onExit, stopAtExit));
        return out;
    }

    Found ConnectedChildren(FlowElement& e, const ElementCallback& onExit, bool stopAtExit) {
        Found out;
        for (auto& i : e.Inputs) Append(out, ConnectedChildren(*i, onExit, stopAtExit));
        return out;
    }

    Found Next(FlowElement& e, const ElementCallback& onExit, bool stopAtExit) {
        Found out;
        FlowElement* p = e.parent();
        if (p && e.ConnectedToExit()) AppendNew(out, Next(*p, {}, true));
        for (auto& o : e.Outputs)
            for (FlowConnector* c : o->Wired()) AppendNew(out, ConnectedChildren(*c, onExit, stopAtExit));
        for (auto& o : e.Outputs) AppendNew(out, Connected(*o, onExit, true));
        return out;
    }

    // -- backward
    Found ConnectedPrevious(const FlowConnector& k, const ElementCallback& onEntry, bool stopAtEntry) {
        FlowElement* e = k.element();
        if (!e) return {};
        if (k.IsOutput()) return HereOrConnectedPrevious(*e, {}, true);
        Found out;
        for (FlowConnector* c : k.Wired()) {
            if (c->IsInput()) {
                FlowElement* p = e->parent();
                if (onEntry && p && c->element() == p) onEntry(p);
                if (stopAtEntry) continue;
                for (FlowConnector* d : c->Wired()) {
                    if (d->IsOutput()) Append(out, ConnectedPrevious(*d, {}, true));
                    else if (d->element() && d->element()->nestedness() < e->nestedness())
                        Append(out, ConnectedPrevious(*d, onEntry, false));
                }
            }
            Append(out, ConnectedPrevious(*c, {}, true));
        }
        return out;
    }

    Found ConnectedChildrenPrevious(const FlowConnector& k, const ElementCallback& onEntry, bool stopAtEntry) {
        Found out;
        FlowElement* e = k.element();
        if (!e) return out;
        for (FlowConnector* c : k.Wired())
            if (c->element() && c->element()->parent() == e)
                Append(out, ConnectedPrevious(*c, onEntry, stopAtEntry));
        return out;
    }

    Found HereOrConnectedPrevious(FlowElement& e, const ElementCallback& triggerOnEntry, bool) {
        Found here = Here(e);
        if (!here.empty()) return here;
        if (OnPath(e)) return {};
        path_.push_back(&e);
        Found out = ConnectedPrevious(e, triggerOnEntry, true);
        path_.pop_back();
        return out;
    }

    Found ConnectedPrevious(FlowElement& e, const ElementCallback& onEntry, bool stopAtEntry) {
        FlowElement* p = e.parent();
        if (!stopAtEntry && p && e.ConnectedToEntry()) return ConnectedPrevious(*p, onEntry, false);
        Found out;
        for (auto& i : e.Inputs) Append(out, ConnectedPrevious(*i, onEntry, stopAtEntry));
        return out;
    }

    Found ConnectedChildrenPrevious(FlowElement& e, const ElementCallback& onEntry, bool stopAtEntry) {
        Found out;
        for (auto& i : e.Inputs) Append(out, ConnectedChildrenPrevious(*i, onEntry, stopAtEntry));
        return out;
    }

    Found Previous(FlowElement& e, const ElementCallback& onEntry, bool stopAtEntry) {
        Found out;
        FlowElement* p = e.parent();
        if (p && e.ConnectedToEntry()) AppendNew(out, Previous(*p, {}, true));
        for (auto& i : e.Inputs)
            for (FlowConnector* c : i->Wired()) AppendNew(out, ConnectedChildrenPrevious(*c, onEntry, stopAtEntry));
        for (auto& i : e.Inputs) AppendNew(out, ConnectedPrevious(*i, onEntry, true));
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

}  // namespace detail

template <class T>
std::vector<T*> GetConnected(const FlowConnector& k, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Search<T>().Connected(k, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetConnectedChildren(const FlowConnector& k, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Search<T>().ConnectedChildren(k, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetHereOrConnected(FlowElement& e, const ElementCallback& onEnd = {}, bool stopAtExit = false) {
    return detail::Search<T>().HereOrConnected(e, onEnd, stopAtExit);
}
template <class T>
std::vector<T*> GetConnected(FlowElement& e, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Search<T>().Connected(e, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetConnectedChildren(FlowElement& e, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Search<T>().ConnectedChildren(e, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetNext(FlowElement& e, const ElementCallback& onExit = {}, bool stopAtExit = false) {
    return detail::Search<T>().Next(e, onExit, stopAtExit);
}
template <class T>
std::vector<T*> GetConnectedPrevious(const FlowConnector& k, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Search<T>().ConnectedPrevious(k, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetConnectedChildrenPrevious(const FlowConnector& k, const ElementCallback& onEntry = {},
                                             bool stopAtEntry = false) {
    return detail::Search<T>().ConnectedChildrenPrevious(k, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetHereOrConnectedPrevious(FlowElement& e, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Search<T>().HereOrConnectedPrevious(e, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetConnectedPrevious(FlowElement& e, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Search<T>().ConnectedPrevious(e, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetConnectedChildrenPrevious(FlowElement& e, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Search<T>().ConnectedChildrenPrevious(e, onEntry, stopAtEntry);
}
template <class T>
std::vector<T*> GetPrevious(FlowElement& e, const ElementCallback& onEntry = {}, bool stopAtEntry = false) {
    return detail::Search<T>().Previous(e, onEntry, stopAtEntry);
}

}  // namespace OrbelSystem::FlowTraversal
