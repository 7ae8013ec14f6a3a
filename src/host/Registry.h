#pragma once
// Table by name that keeps insertion order. Registering a name again replaces the entry in place;
// an empty or unknown name gives nothing.
//
// A game's start registers hundreds of names in one frame: the index is an open-addressed table of entry
// numbers beside the entries, so a new name costs one hash, its one copy in the entries and no node of its own.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

template <class T>
class Registry {
public:
    void Register(std::string_view name, T value) {
        if (name.empty()) return;
        const size_t hash = Hash(name);
        if (const size_t at = IndexOf(name, hash); at != kNone) {
            entries_[at].second = std::move(value);
        } else {
            Append(name, hash, std::move(value));
        }
        ++version_;
    }

    // Adds the entry unless the name is taken (or empty); false when nothing was added.
    bool Add(std::string_view name, T value) {
        if (name.empty()) return false;
        const size_t hash = Hash(name);
        if (IndexOf(name, hash) != kNone) return false;
        Append(name, hash, std::move(value));
        ++version_;
        return true;
    }
    void Set(std::string_view name, T value) { Register(name, std::move(value)); }

    // Room for this many entries in all, so that registering up to them moves and re-indexes nothing.
    void Reserve(size_t count) {
        entries_.reserve(count);
        hashes_.reserve(count);
        if (SlotsFor(count) > slots_.size()) Reindex(SlotsFor(count));
    }

    bool Remove(std::string_view name) {
        if (name.empty()) return false;
        const size_t at = IndexOf(name, Hash(name));
        if (at == kNone) return false;
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        hashes_.erase(hashes_.begin() + static_cast<std::ptrdiff_t>(at));
        Reindex(slots_.size());
        ++version_;
        return true;
    }

    // Pointer to the entry, or null for an empty or unknown name.
    const T* Find(std::string_view name) const {
        if (name.empty()) return nullptr;
        const size_t at = IndexOf(name, Hash(name));
        return at == kNone ? nullptr : &entries_[at].second;
    }
    T* Find(std::string_view name) {
        return const_cast<T*>(static_cast<const Registry*>(this)->Find(name));
    }
    // The entry's value, or a default-constructed T (null pointer, empty handle) when absent.
    T Get(std::string_view name) const {
        const T* p = Find(name);
        return p ? *p : T{};
    }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() {
        entries_.clear();
        hashes_.clear();
        std::fill(slots_.begin(), slots_.end(), 0u);
        ++version_;
    }
    // Changes whenever an entry is added, replaced or removed by these calls: a caller that checked an entry may skip
    // checking it again while this stays the same.
    size_t Version() const { return version_; }

    // Insertion order.
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    const std::vector<std::pair<std::string, T>>& Entries() const { return entries_; }

private:
    static constexpr size_t kNone = size_t(-1);

    static size_t Hash(std::string_view s) { return std::hash<std::string_view>{}(s); }
    // A power of two that keeps the table at most three quarters full.
    static size_t SlotsFor(size_t count) {
        size_t slots = 16;
        while (slots * 3 < count * 4) slots *= 2;
        return slots;
    }

    size_t IndexOf(std::string_view name, size_t hash) const {
        if (slots_.empty()) return kNone;
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const std::uint32_t slot = slots_[i];
            if (slot == 0) return kNone;
            const size_t at = slot - 1;
            if (hashes_[at] == hash && entries_[at].first == name) return at;
        }
    }

    void Place(size_t at) {
        const size_t mask = slots_.size() - 1;
        size_t i = hashes_[at] & mask;
        while (slots_[i] != 0) i = (i + 1) & mask;
        slots_[i] = static_cast<std::uint32_t>(at + 1);
    }

    void Reindex(size_t slots) {
        slots_.assign(slots, 0u);
        for (size_t at = 0; at < entries_.size(); ++at) Place(at);
    }

    void Append(std::string_view name, size_t hash, T value) {
        if (SlotsFor(entries_.size() + 1) > slots_.size()) Reindex(SlotsFor(std::max<size_t>(entries_.size() + 1, 2 * entries_.size())));
        entries_.emplace_back(std::string(name), std::move(value));
        hashes_.push_back(hash);
        Place(entries_.size() - 1);
    }

    std::vector<std::pair<std::string, T>> entries_;
    std::vector<size_t> hashes_;        // beside the entries, so re-indexing hashes no name again
    std::vector<std::uint32_t> slots_;  // entry number + 1; 0 is free
    size_t version_ = 0;
};

}  // namespace host
