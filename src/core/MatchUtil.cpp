/*
 * Resolves each listed name as a category first and as a plain entity name otherwise.
 */
#include "core/MatchUtil.h"

#include "core/EntityCategory.h"

namespace OrbelSystem {

std::vector<std::string> MatchUtil::ListAsEntities(const std::vector<std::string>& names) {
    std::vector<std::string> result;
    result.reserve(names.size());
    for (const auto& name : names) {
        if (const EntityCategory* category = EntityCategory::FromName(name)) {
            // An empty category adds nothing, and an entity listed twice appears twice.
            for (const auto& member : category->entities()) result.push_back(member->name());
        } else {
            result.push_back(name);
        }
    }
    return result;
}

bool MatchUtil::EntityMatchesAny(std::string_view entityName, const std::vector<std::string>& names) {
    for (const auto& name : names) {
        if (const EntityCategory* category = EntityCategory::FromName(name)) {
            // Only members are compared, so a category's own name does not match itself unless a
            // member bears it.
            for (const auto& member : category->entities())
                if (member->name() == entityName) return true;
        } else if (name == entityName) {
            return true;
        }
    }
    return false;
}

}  // namespace OrbelSystem
