#pragma once
// One designer rule of the interface registry: in which rooms a named element may show, whether it hides
// while the interaction or flow gate is held, which saved booleans it needs, and which elements hide it.
// A condition naming no registered saved variable never matches, so its rule hides the target.
#include <string>
#include <vector>

#include "host/Fields.h"

namespace OrbelSystem {

struct ControlledByBool {
    std::string Condition;  // a saved variable's name
    bool ExpectedValue = true;

    bool CurrentlyMatches() const;

    template <class V>
    void VisitFields(V& v) {
        v("Condition", Condition);
        v("ExpectedValue", ExpectedValue);
    }
};

struct ActivationSetting {
    enum class RoomSettings { Blacklist = 0, Whitelist = 1 };

    std::string Target{};
    RoomSettings roomListType = RoomSettings::Blacklist;
    std::vector<std::string> RoomList{};
    std::vector<std::string> HiddenBy{};
    bool HideOnInteractionLock = false;
    bool HideOnFlowLock = false;
    std::vector<ControlledByBool> Conditions{};

    // An empty black list allows every room, an empty white list none.
    bool AllowedInRoom(const std::string& roomName) const;
    bool AllowedByConditons() const;

    template <class V>
    void VisitFields(V& v) {
        v("Target", Target);
        v("roomListType", roomListType);
        v("RoomList", RoomList);
        v("HiddenBy", HiddenBy);
        v("HideOnInteractionLock", HideOnInteractionLock);
        v("HideOnFlowLock", HideOnFlowLock);
        v("Conditions", Conditions);
    }
};
HOST_ENUM(ActivationSetting::RoomSettings, Blacklist, Whitelist);

}  // namespace OrbelSystem
