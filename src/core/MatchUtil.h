#pragma once
// Expansion of entity-or-category names into entity names, and overlap tests of name lists.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace OrbelSystem {

struct MatchUtil {
    // Each category name replaced by its members' names in member order; any other name kept as it is.
    static std::vector<std::string> ListAsEntities(const std::vector<std::string>& names);
    // True when an expanded entry equals the name; entries are expanded one at a time, in order.
    static bool EntityMatchesAny(std::string_view entityName, const std::vector<std::string>& names);

    template <class T>
    static bool AnyMatching(const std::vector<T>& first, const std::vector<T>& second) {
        return std::any_of(first.begin(), first.end(), [&](const T& item) {
            return std::find(second.begin(), second.end(), item) != second.end();
        });
    }
    template <class T>
    static bool NoMatching(const std::vector<T>& first, const std::vector<T>& second) {
        return !AnyMatching(first, second);
    }
};

}  // namespace OrbelSystem
