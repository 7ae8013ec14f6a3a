#pragma once
// Every instance of a component type, listed by the instances themselves, so that "the first one on this
// object" or "on it or below it" is a walk over the few instances of the type rather than a type check of
// every component of the object and its subtree; and, being asked afresh each time, it needs no cache
// that could miss a component added later or an object moved under another.
//
// A type lists itself with a member `host::Listed<T> listed_{this};` (its subclasses are listed with it).
// The list also holds instances not yet attached and dead ones awaiting destruction: the lookups skip both
// and answer exactly as Object::GetComponent and Object::GetComponentInChildren(true) would.
// Components are made and destroyed on the main thread only.
#include <cstddef>
#include <vector>

#include "host/Object.h"

namespace host {

template <class T>
class Listed {
public:
    explicit Listed(T* self) : self_(self), index_(All().size()) { All().push_back(this); }
    ~Listed() {
        auto& all = All();
        all[index_] = all.back();
        all[index_]->index_ = index_;
        all.pop_back();
    }
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

    static std::vector<Listed*>& All() {
        static std::vector<Listed*> all;
        return all;
    }
    T* Self() const { return self_; }

private:
    T* self_;
    std::size_t index_;
};

// What an object's components were when last looked at: an equal mark means that no component was added
// since (components are only appended, and each has an identity never given again), so a companion found
// missing then is missing still.
struct ComponentsMark {
    std::size_t count = static_cast<std::size_t>(-1);
    InstanceId last = 0;
    static ComponentsMark Of(const Object& object) {
        const auto& components = object.Components();
        return {components.size(), components.empty() ? InstanceId(0) : components.back()->GetInstanceId()};
    }
    bool operator==(const ComponentsMark&) const = default;
};

// One object's first T, kept once found (one added later comes after it) and remembered as missing until a
// component is added to the object: for companions asked for at every state change or save, which most
// objects do not have.
template <class T>
class Companion {
public:
    T* Of(const Object& object) {
        if (T* known = found_.Get()) return known;
        const ComponentsMark now = ComponentsMark::Of(object);
        if (missing_ == now) return nullptr;
        T* found = object.GetComponent<T>();
        if (found) found_ = found;
        else missing_ = now;
        return found;
    }

private:
    Weak<T> found_;
    ComponentsMark missing_;
};

// The component as an I (an interface), or none: asked of the runtime once per dynamic type (a cross cast
// that fails walks the whole class hierarchy, and most components asked are not the one wanted).
template <class I>
I* KnownAs(Component& component) {
    return detail::CachedCast<I>(&component);
}

// The first live component of the object that is an I, as Object::GetComponent<I> finds it.
template <class I>
I* FirstAs(const Object& object) {
    for (const auto& component : object.Components())
        if (component->IsAlive())
            if (I* found = KnownAs<I>(*component)) return found;
    return nullptr;
}

namespace detail {
// The one live listed T whose object is within; several: the search decides their order.
template <class T, class Within, class Search>
T* OnlyListed(Within&& within, Search&& search) {
    T* found = nullptr;
    for (const Listed<T>* entry : Listed<T>::All()) {
        T* t = entry->Self();
        if (!t->IsAlive() || !within(t->GetObject())) continue;
        if (found) return search();
        found = t;
    }
    return found;
}
}  // namespace detail

// The first live T of the object, in the order of its components; none without.
template <class T>
T* ListedOn(const Object& object) {
    return detail::OnlyListed<T>([&](const Object* o) { return o == &object; },
                                 [&] { return object.GetComponent<T>(); });
}

// The first live T of the object or of its descendants, inactive ones included, in the order of
// Object::GetComponentInChildren; none without.
template <class T>
T* ListedInTree(const Object& root) {
    return detail::OnlyListed<T>([&](const Object* o) { return o && o->IsChildOf(&root); },
                                 [&] { return root.GetComponentInChildren<T>(true); });
}

}  // namespace host
