#pragma once
// Multicast event. Handlers are added under a key (the subscriber's identity plus a tag) and removed by that
// key, so "remove before add" is expressible. A raise runs over a snapshot: a handler removed during the raise
// still runs in it, one added during it does not. A handler bound to a subscriber's life is skipped and
// dropped once the subscriber is destroyed. Raising allocates nothing.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "host/Identity.h"

namespace host {

struct EventKey {
    InstanceId owner = 0;
    std::uintptr_t tag = 0;
    bool operator==(const EventKey&) const = default;
};

// A key for subscribers that are not identities (free functions, tests): unique per call.
inline EventKey NewEventKey() { return {NextInstanceId(), 0}; }

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler that lives as long as the subscriber; the key is (subscriber, tag).
    void Add(const Identity& subscriber, Handler handler, std::uintptr_t tag = 0) {
        Append({subscriber.GetInstanceId(), tag}, subscriber.Life(), std::move(handler));
    }
    void Add(EventKey key, Handler handler) { Append(key, LifeRef(), std::move(handler)); }

    // Removes the most recently added handler with this key; true when one was found.
    bool Remove(const Identity& subscriber, std::uintptr_t tag = 0) {
        return Remove(EventKey{subscriber.GetInstanceId(), tag});
    }
    bool Remove(EventKey key) {
        if (!entries_) return false;
        for (size_t i = entries_->size(); i-- > 0;) {
            Entry& e = (*entries_)[i];
            if (e.removedAt == 0 && e.key == key) {
                e.removedAt = ++stamp_;
                dirty_ = true;
                Compact();
                return true;
            }
        }
        return false;
    }
    // Removes every handler of the subscriber, whatever the tag.
    void RemoveAll(InstanceId owner) {
        if (!entries_) return;
        for (auto& e : *entries_)
            if (e.removedAt == 0 && e.key.owner == owner) { e.removedAt = ++stamp_; dirty_ = true; }
        Compact();
    }

    bool Contains(EventKey key) const {
        if (!entries_) return false;
        for (const auto& e : *entries_)
            if (e.removedAt == 0 && e.key == key) return true;
        return false;
    }
    bool Contains(const Identity& subscriber, std::uintptr_t tag = 0) const {
        return Contains(EventKey{subscriber.GetInstanceId(), tag});
    }

    void Clear() {
        if (!entries_) return;
        for (auto& e : *entries_)
            if (e.removedAt == 0) e.removedAt = ++stamp_;
        dirty_ = true;
        Compact();
    }

    size_t Count() const {
        size_t n = 0;
        if (!entries_) return n;
        for (const auto& e : *entries_) n += e.removedAt == 0 && (e.life.Empty() || e.life.Alive());
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        const std::uint64_t raiseStamp = ++stamp_;
        if (!entries_) return;
        const size_t n = entries_->size();
        ++raising_;
        for (size_t i = 0; i < n; ++i) {
            // A deque keeps references stable while handlers append; nothing is erased while raising.
            Entry& e = (*entries_)[i];
            if (e.addedAt > raiseStamp) continue;
            if (e.removedAt != 0 && e.removedAt < raiseStamp) continue;
            if (!e.life.Empty() && !e.life.Alive()) {
                if (e.removedAt == 0) { e.removedAt = raiseStamp; dirty_ = true; }
                continue;
            }
            e.handler(args...);
        }
        --raising_;
        Compact();
    }
    void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

private:
    struct Entry {
        EventKey key;
        LifeRef life;
        Handler handler;
        std::uint64_t addedAt = 0;
        std::uint64_t removedAt = 0;
    };

    void Append(EventKey key, LifeRef life, Handler handler) {
        if (!entries_) entries_.emplace();
        entries_->push_back(Entry{key, std::move(life), std::move(handler), ++stamp_, 0});
    }

    void Compact() {
        if (raising_ > 0 || !dirty_) return;
        dirty_ = false;
        // The removed handlers die only after the list is whole again: their captures' destructors may
        // add to or remove from this very event.
        std::deque<Entry> kept;
        for (auto& e : *entries_)
            if (e.removedAt == 0) kept.push_back(std::move(e));
        std::swap(*entries_, kept);
    }

    // Made with the first handler: an empty deque allocates, and most events of a record never get one.
    std::optional<std::deque<Entry>> entries_;
    std::uint64_t stamp_ = 0;
    int raising_ = 0;
    bool dirty_ = false;
};

}  // namespace host
