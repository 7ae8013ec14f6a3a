/*
 * Keeps the outfit as layers, where reads and writes go to the last one. Stack copies that layer
 * so a temporary costume starts from what is worn now, and UnStack drops it again but leaves the
 * bottom layer in place.
 */
#include "core/ClothStack.h"

#include <algorithm>

namespace OrbelSystem {

void ClothStackEntry::Set(std::string_view slot, std::string_view cloth) {
    for (auto& e : settings)
        if (e.clothGroup == slot) {
            e.cloth = std::string(cloth);
            return;
        }
    settings.emplace_back(std::string(slot), std::string(cloth));
}

bool ClothStackEntry::HasSlot(std::string_view slot) const {
    return std::any_of(settings.begin(), settings.end(), [&](const auto& e) { return e.clothGroup == slot; });
}

std::string ClothStackEntry::Get(std::string_view slot) const {
    for (const auto& e : settings)
        if (e.clothGroup == slot) return e.cloth;
    return {};
}

ClothStackEntry& ClothStack::top() {
    if (stack.empty()) stack.emplace_back();
    return stack.back();
}

void ClothStack::Set(std::string_view slot, std::string_view cloth) {
    ClothStackEntry& current = top();
    current.Set(slot, cloth);
    // Setting a group to "Empty" therefore takes it off: {hat: red} after Set("hat", "Empty") has
    // no hat element, and HasSlot turns false.
    std::erase_if(current.settings, [](const auto& e) { return e.cloth == kEmptyCloth; });
}

void ClothStack::Stack() {
    if (stack.empty()) {
        stack.emplace_back();
        return;
    }
    stack.push_back(stack.back().Clone());
}

void ClothStack::UnStack() {
    if (stack.size() > 1) stack.pop_back();
}

}  // namespace OrbelSystem
