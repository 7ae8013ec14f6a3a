#pragma once
// Kinds of names in the story data and what a name currently stands for.
#include <string>
#include <string_view>
#include <vector>

namespace OrbelSystem {

enum class OrbelScriptableType : int { Entity = 1, Category = 2, Room = 4, Int = 8, Bool = 16 };

constexpr OrbelScriptableType operator|(OrbelScriptableType a, OrbelScriptableType b) {
    return static_cast<OrbelScriptableType>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasKind(OrbelScriptableType set, OrbelScriptableType kind) {
    return (static_cast<int>(set) & static_cast<int>(kind)) != 0;
}

struct OrbelScriptableTypeExtensionMethods {
    // Registered in at least one registry of the requested kinds (variables also of that type).
    static bool DoesNameOrbelObject(std::string_view name, OrbelScriptableType kinds);
    // The first kind in the order Entity, Category, Room, Bool, Int; 0 for none.
    static int NamesOrbelObject(std::string_view name);
    // An entity's current value name, "True"/"False" for a boolean variable, an integer variable's
    // decimal value, otherwise the name itself; "" for an empty name.
    static std::string CurrentValueInOrbelSystem(std::string_view name);
    // Every registered name of the requested kinds; "true", "false" for Bool; minInt..maxInt-1 for Int.
    static std::vector<std::string> ListPossibleManifestations(OrbelScriptableType kinds, int minInt, int maxInt);
};

}  // namespace OrbelSystem
