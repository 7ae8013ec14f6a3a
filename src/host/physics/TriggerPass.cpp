// The trigger-overlap pass and the delivery of physics notifications.
#include <algorithm>

#include "host/Object.h"
#include "host/Scratch.h"
#include "host/physics/Collider2D.h"
#include "host/physics/PhysicsSystem.h"
#include "host/physics/Rigidbody2D.h"

namespace host {
namespace {

// The handler components of an object, taken before any is called (handlers may add or destroy components).
// A stay is sent every fixed step: the list is scratch, so a steady overlap allocates nothing.
template <class Handler> void HandlersOf(const Object& o, std::vector<Weak<Component>>& out) {
    for (auto& c : o.Components())
        if (c->IsAlive() && dynamic_cast<Handler*>(c.get())) out.emplace_back(c.get());
}

template <class Handler, class F> void Notify(const Object& o, F&& call) {
    Scratch<Weak<Component>> handlers;
    HandlersOf<Handler>(o, *handlers);
    for (auto& w : *handlers) {
        Component* c = w.Get();
        if (c && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

// Parts of one object tree or of one body do not trigger each other.
bool Related(const ColliderProxy& a, const ColliderProxy& b) {
    if (a.attached && a.attached == b.attached) return true;
    const Object* oa = a.collider->GetObject();
    const Object* ob = b.collider->GetObject();
    return oa->IsChildOf(ob) || ob->IsChildOf(oa);
}

}  // namespace

void PhysicsSystem::SendTrigger(TriggerKind kind, Collider2D& self, Collider2D& other) {
    const Object* o = self.GetObject();
    if (!o) return;
    Notify<ITriggerHandler2D>(*o, [&](ITriggerHandler2D& h) {
        switch (kind) {
            case TriggerKind::Enter: h.OnTriggerEnter2D(other); break;
            case TriggerKind::Stay: h.OnTriggerStay2D(other); break;
            case TriggerKind::Exit: h.OnTriggerExit2D(other); break;
        }
    });
}

void PhysicsSystem::RunTriggerPass() {
    struct Item {
        ColliderProxy* proxy;
        const geom2d::Shape* shape;
        bool trigger;
    };
    Scratch<Item> scratchItems;
    std::vector<Item>& items = *scratchItems;
    for (auto& p : colliders_)
        if (p->collider->IsActiveAndEnabled())
            items.push_back({p.get(), &p->collider->WorldShape(), p->collider->IsTrigger()});
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.shape->bounds.x < b.shape->bounds.x; });

    // Sweep along x; only pairs with a trigger count.
    // The lists have room for the pairs the colliders made room for as they were added: an overlap that
    // begins mid-drag allocates nothing.
    Scratch<std::uint64_t> scratchOverlapping;
    std::vector<std::uint64_t>& overlapping = *scratchOverlapping;
    overlapping.reserve(pairs_.capacity());
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& a = items[i];
        const float maxX = a.shape->bounds.xMax();
        for (size_t j = i + 1; j < items.size() && items[j].shape->bounds.x <= maxX; ++j) {
            const Item& b = items[j];
            if (!a.trigger && !b.trigger) continue;
            const Rect& ra = a.shape->bounds;
            const Rect& rb = b.shape->bounds;
            if (ra.y > rb.yMax() || rb.y > ra.yMax()) continue;
            if (Related(*a.proxy, *b.proxy)) continue;
            if (geom2d::Overlaps(*a.shape, *b.shape)) overlapping.push_back(PairKey(a.proxy->serial, b.proxy->serial));
        }
    }
    std::sort(overlapping.begin(), overlapping.end());

    struct Event {
        TriggerKind kind;
        std::uint64_t key;
    };
    Scratch<Event> scratchEvents;
    std::vector<Event>& events = *scratchEvents;
    events.reserve(3 * pairs_.capacity());  // every exit, enter and stay
    for (std::uint64_t key : pairs_)
        if (!std::binary_search(overlapping.begin(), overlapping.end(), key)) events.push_back({TriggerKind::Exit, key});
    for (std::uint64_t key : overlapping) {
        if (!std::binary_search(pairs_.begin(), pairs_.end(), key)) events.push_back({TriggerKind::Enter, key});
        events.push_back({TriggerKind::Stay, key});
    }
    pairs_.assign(overlapping.begin(), overlapping.end());  // keeps its capacity: a new overlap allocates nothing

    // Handlers may disable or destroy colliders on the way: look both up again before every call.
    for (const Event& e : events) {
        const auto sa = static_cast<std::uint32_t>(e.key >> 32), sb = static_cast<std::uint32_t>(e.key);
        auto live = [&] {
            return BySerial(sa) && BySerial(sb) && (e.kind == TriggerKind::Exit || HasPair(e.key));
        };
        if (!live()) continue;
        SendTrigger(e.kind, *BySerial(sa)->collider, *BySerial(sb)->collider);
        if (!live()) continue;
        SendTrigger(e.kind, *BySerial(sb)->collider, *BySerial(sa)->collider);
    }
}

void PhysicsSystem::DeliverCollisions() {
    // The queue is swapped out before delivery; both lists keep their capacity from step to step.
    std::swap(contacts_, delivering_);
    contacts_.clear();
    for (const PendingContact& pc : delivering_) {
        for (int side = 0; side < 2; ++side) {
            ColliderProxy* self = BySerial(side == 0 ? pc.a : pc.b);
            ColliderProxy* other = BySerial(side == 0 ? pc.b : pc.a);
            if (!self || !other) break;
            Object* otherObject = other->collider->GetObject();
            Collision2D c;
            c.self = self->collider;
            c.other = other->collider;
            c.otherObject = otherObject;
            c.otherTag = otherObject ? otherObject->Tag() : std::string();
            c.otherRigidbody = other->attached;
            c.point = pc.point;
            c.normal = side == 0 ? pc.normal : -pc.normal;
            c.relativeVelocity = side == 0 ? pc.relativeVelocity : -pc.relativeVelocity;
            if (const Object* o = self->collider->GetObject())
                Notify<ICollisionHandler2D>(*o, [&](ICollisionHandler2D& h) { h.OnCollisionEnter2D(c); });
        }
    }
}

}  // namespace host
