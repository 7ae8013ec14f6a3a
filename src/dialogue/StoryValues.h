#pragma once
// The few story lookups the text markup needs. Unset, they read the engine core's registries; tests and
// tools may put their own in.
#include <functional>
#include <optional>
#include <string>

#include "core/OrbelScriptableType.h"
#include "core/SavedVariable.h"

namespace OrbelSystem {

struct StoryValues {
    // The current value of a name in the story: an entity's current entity name, "True"/"False" for a
    // saved boolean, the number of a saved integer, else the name itself.
    static inline std::function<std::string(const std::string&)> CurrentValue;
    // The boolean value of a saved variable; none when no variable of that name is registered.
    static inline std::function<std::optional<bool>(const std::string&)> SavedBoolean;

    static std::string CurrentValueOf(const std::string& name) {
        return CurrentValue ? CurrentValue(name) : OrbelScriptableTypeExtensionMethods::CurrentValueInOrbelSystem(name);
    }
    static std::optional<bool> SavedBooleanOf(const std::string& name) {
        if (SavedBoolean) return SavedBoolean(name);
        const SavedVariable* variable = SavedVariable::FromName(name);
        return variable ? std::optional<bool>(variable->Boolean()) : std::nullopt;
    }
};

}  // namespace OrbelSystem
