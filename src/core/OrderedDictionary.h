#pragma once
// Dictionary from text keys that enumerates in insertion order (tables are written back in that order).
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace OrbelSystem {

template <class V>
class OrderedDictionary {
public:
    using Entry = std::pair<std::string, V>;

    // Adds the pair unless the key is present; false (and nothing changed) when it is.
    bool Add(std::string_view key, V value) {
        if (index_.count(std::string(key)) != 0) return false;
        index_.emplace(std::string(key), entries_.size());
        entries_.emplace_back(std::string(key), std::move(value));
        return true;
    }
    // Adds the pair or replaces the value in place, keeping the key's position.
    void Set(std::string_view key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return;
        }
        Add(key, std::move(value));
    }
    const V* Find(std::string_view key) const {
        auto it = index_.find(std::string(key));
        return it == index_.end() ? nullptr : &entries_[it->second].second;
    }
    V* Find(std::string_view key) {
        return const_cast<V*>(static_cast<const OrderedDictionary*>(this)->Find(key));
    }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    bool Remove(std::string_view key) {
        auto it = index_.find(std::string(key));
        if (it == index_.end()) return false;
        const size_t pos = it->second;
        index_.erase(it);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
        for (auto& [k, i] : index_)
            if (i > pos) --i;
        return true;
    }

    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); index_.clear(); }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace OrbelSystem
