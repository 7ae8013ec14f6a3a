/*
 * Evaluates a rule's room list and saved-boolean conditions, looking variables up afresh on each
 * call, so a changed value counts at the next check.
 */
#include "ui/ActivationSetting.h"

#include <algorithm>

#include "core/SavedVariable.h"

namespace OrbelSystem {

bool ControlledByBool::CurrentlyMatches() const {
    const SavedVariable* variable = SavedVariable::FromName(Condition);
    return variable && variable->Boolean() == ExpectedValue;
}

bool ActivationSetting::AllowedInRoom(const std::string& roomName) const {
    const bool listed = std::find(RoomList.begin(), RoomList.end(), roomName) != RoomList.end();
    return roomListType == RoomSettings::Whitelist ? listed : !listed;
}

// Every condition must match; an empty list passes, since all_of is true for no elements.
bool ActivationSetting::AllowedByConditons() const {
    return std::all_of(Conditions.begin(), Conditions.end(), [](const ControlledByBool& c) { return c.CurrentlyMatches(); });
}

}  // namespace OrbelSystem
