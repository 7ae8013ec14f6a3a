#pragma once
// Delivery of one notification to an object, to the first of its ancestors that handles it, and the lookup of
// that ancestor. Only live, active-and-enabled components on active objects receive.
#include <vector>

#include "host/Component.h"
#include "host/Object.h"
#include "host/Scratch.h"
#include "host/input/PointerHandlers.h"

namespace host::events {

template <class H>
bool IsReceiver(const H* h) {
    auto* c = dynamic_cast<const Component*>(h);
    return c && c->IsAlive() && c->IsActiveAndEnabled();
}

// True when the object has at least one receiving component of the interface.
template <class H>
bool CanHandle(const Object* target) {
    if (!target || !target->IsAlive() || !target->ActiveInHierarchy()) return false;
    for (auto& c : target->Components())
        if (auto* h = dynamic_cast<const H*>(c.get()); h && IsReceiver(h)) return true;
    return false;
}

// Sends to every receiving component of the object, in component order; true when there was one. A component
// that stops receiving during the delivery (disabled, destroyed) is skipped.
template <class H, class F>
bool Execute(Object* target, F&& call) {
    if (!target || !target->IsAlive() || !target->ActiveInHierarchy()) return false;
    Scratch<H*> scratch;  // a kept list: a drag delivers every frame
    std::vector<H*>& handlers = *scratch;
    target->template ForEachComponent<H>([&](H& h) {
        handlers.push_back(&h);
        return true;
    });
    bool any = false;
    for (H* h : handlers) {
        if (!IsReceiver(h)) continue;
        any = true;
        call(*h);
    }
    return any;
}

// The object or its nearest ancestor with a receiving component; none when there is none.
template <class H>
Object* GetEventHandler(Object* root) {
    for (Object* o = root; o; o = o->Parent())
        if (CanHandle<H>(o)) return o;
    return nullptr;
}

// Sends to the first object from the root upward that handles it; gives that object or none.
template <class H, class F>
Object* ExecuteHierarchy(Object* root, F&& call) {
    Object* target = GetEventHandler<H>(root);
    if (target) Execute<H>(target, call);
    return target;
}

}  // namespace host::events
