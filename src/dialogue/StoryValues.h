#pragma once
// The few story lookups the text markup needs, wired in by the engine core. Unset, they know no record:
// a template key stays as written and a tandem variable counts as not registered.
#include <functional>
#include <optional>
#include <string>

namespace OrbelSystem {

struct StoryValues {
    // The current value of a name in the story: an entity's current entity name, "True"/"False" for a
    // saved boolean, the number of a saved integer, else the name itself.
    static inline std::function<std::string(const std::string&)> CurrentValue;
    // The boolean value of a saved variable; none when no variable of that name is registered.
    static inline std::function<std::optional<bool>(const std::string&)> SavedBoolean;

    static std::string CurrentValueOf(const std::string& name) { return CurrentValue ? CurrentValue(name) : name; }
    static std::optional<bool> SavedBooleanOf(const std::string& name) {
        return SavedBoolean ? SavedBoolean(name) : std::nullopt;
    }
};

}  // namespace OrbelSystem
