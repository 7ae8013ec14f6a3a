/*
 * Builds a readable list from a flag set by walking a fixed table and testing each entry's bit, so
 * the table alone decides wording and order.
 */
#include "scene/TriggerType.h"

#include <string_view>
#include <utility>

namespace OrbelSystem {

std::string TriggerTypeExtension::PrettyString(TriggerType flags) {
    // The order here is not the order of the bit values: SnapToThis | SnapThisTo (1024 + 4096)
    // gives "Snap This To, Snap To This". A flag missing from the table would be left out of the
    // text.
    static constexpr std::pair<TriggerType, std::string_view> kOrder[] = {
        {TriggerType::Click, "Click"},
        {TriggerType::Enter, "Enter"},
        {TriggerType::Idle, "Idle"},
        {TriggerType::WhileHoover, "While Hoover"},
        {TriggerType::HooverEnter, "Hoover Enter"},
        {TriggerType::HooverLeave, "Hoover Leave"},
        {TriggerType::DropThisOn, "Drop This On"},
        {TriggerType::DragStart, "Drag Start"},
        {TriggerType::WhileDragged, "While Dragged"},
        {TriggerType::DragEnd, "Drag End"},
        {TriggerType::SnapThisTo, "Snap This To"},
        {TriggerType::UnSnapThisFrom, "Unsnap This From"},
        {TriggerType::SnapToThis, "Snap To This"},
        {TriggerType::UnSnapFromThis, "Unsnap From This"},
        {TriggerType::DropOnThis, "Drop On This"},
    };
    std::string text;
    for (const auto& [flag, name] : kOrder) {
        if (!AnyCommon(flags, flag)) continue;
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace OrbelSystem
