#pragma once
// Outfit settings of a dressable entity: a stack of settings (group -> cloth), the top one worn now.
// Pushing copies the top so a temporary costume can be dropped again. "Empty" means nothing is worn
// and is never kept as an element.
#include <string>
#include <string_view>
#include <vector>

namespace OrbelSystem {

inline constexpr std::string_view kEmptyCloth = "Empty";
// Saves written before the items were named after their types call every item "item".
inline constexpr std::string_view kFormerItemName = "item";

struct ClothStackEntryElement {
    static constexpr std::string_view TypeName = "ClothStackEntryElement";  // element name in save files
    ClothStackEntryElement() = default;
    ClothStackEntryElement(std::string slot, std::string clothName)
        : clothGroup(std::move(slot)), cloth(std::move(clothName)) {}
    ClothStackEntryElement Copy() const { return *this; }
    bool operator==(const ClothStackEntryElement&) const = default;

    std::string clothGroup;
    std::string cloth;

    template <class V>
    void VisitFields(V& v) {
        v("clothGroup", clothGroup);
        v("cloth", cloth);
    }
};

struct ClothStackEntry {
    static constexpr std::string_view TypeName = "ClothStackEntry";  // element name in save files
    void Set(std::string_view slot, std::string_view cloth);
    bool HasSlot(std::string_view slot) const;
    // The cloth of the group; "" when the group has no element.
    std::string Get(std::string_view slot) const;
    ClothStackEntry Clone() const { return *this; }
    bool operator==(const ClothStackEntry&) const = default;

    std::vector<ClothStackEntryElement> settings;

    template <class V>
    void VisitFields(V& v) {
        v("settings", settings, {.formerItem = kFormerItemName});
    }
};

struct ClothStack {
    // The last setting; an empty stack gets an empty setting first.
    ClothStackEntry& top();
    void Set(std::string_view slot, std::string_view cloth);
    bool HasSlot(std::string_view slot) { return top().HasSlot(slot); }
    std::string Get(std::string_view slot) { return top().Get(slot); }
    void Stack();
    void UnStack();
    bool operator==(const ClothStack&) const = default;
    bool IsDefaultValue() const { return stack.empty(); }

    std::vector<ClothStackEntry> stack;  // bottom first

    template <class V>
    void VisitFields(V& v) {
        v("stack", stack, {.formerItem = kFormerItemName});
    }
};

}  // namespace OrbelSystem
