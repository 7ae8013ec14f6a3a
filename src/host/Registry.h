#pragma once
// Table by name that keeps insertion order. Registering a name again replaces the entry in place;
// an empty or unknown name gives nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

template <class T>
class Registry {
public:
    void Register(std::string_view name, T value) {
        if (name.empty()) return;
        auto it = index_.find(name);
        if (it != index_.end()) {
            entries_[it->second].second = std::move(value);
            ++version_;
            return;
        }
        index_.emplace(std::string(name), entries_.size());
        entries_.emplace_back(std::string(name), std::move(value));
        ++version_;
    }

    // Adds the entry unless the name is taken (or empty); false when nothing was added.
    bool Add(std::string_view name, T value) {
        if (name.empty() || index_.find(name) != index_.end()) return false;
        index_.emplace(std::string(name), entries_.size());
        entries_.emplace_back(std::string(name), std::move(value));
        ++version_;
        return true;
    }
    void Set(std::string_view name, T value) { Register(name, std::move(value)); }

    bool Remove(std::string_view name) {
        auto it = index_.find(name);
        if (it == index_.end()) return false;
        size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (auto& [key, i] : index_)
            if (i > pos) --i;
        ++version_;
        return true;
    }

    // Pointer to the entry, or null for an empty or unknown name.
    const T* Find(std::string_view name) const {
        if (name.empty()) return nullptr;
        auto it = index_.find(name);
        return it == index_.end() ? nullptr : &entries_[it->second].second;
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
    void Clear() { entries_.clear(); index_.clear(); ++version_; }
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
    // Transparent hashing: lookups by string_view copy nothing.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::vector<std::pair<std::string, T>> entries_;
    std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
    size_t version_ = 0;
};

}  // namespace host
