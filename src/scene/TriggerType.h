#pragma once
// The interactions an entity answers by itself (feedback, state machines): a set of flags.
#include <string>

#include "host/Fields.h"

namespace OrbelSystem {

enum class TriggerType : unsigned {
    None = 0,
    Click = 1,
    Enter = 2,
    Idle = 4,
    HooverEnter = 8,
    WhileHoover = 16,
    HooverLeave = 32,
    DropThisOn = 64,
    DragStart = 128,
    WhileDragged = 256,
    DragEnd = 512,
    SnapToThis = 1024,
    UnSnapFromThis = 2048,
    SnapThisTo = 4096,
    UnSnapThisFrom = 8192,
    DropOnThis = 16384,
};
HOST_FLAGS(TriggerType, None, Click, Enter, Idle, HooverEnter, WhileHoover, HooverLeave, DropThisOn, DragStart,
           WhileDragged, DragEnd, SnapToThis, UnSnapFromThis, SnapThisTo, UnSnapThisFrom, DropOnThis);

constexpr TriggerType operator|(TriggerType a, TriggerType b) {
    return static_cast<TriggerType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool AnyCommon(TriggerType a, TriggerType b) {
    return (static_cast<unsigned>(a) & static_cast<unsigned>(b)) != 0;
}

struct TriggerTypeExtension {
    // The set flags' readable names in a fixed order, joined with ", "; "nothing" for none.
    static std::string PrettyString(TriggerType flags);
};

}  // namespace OrbelSystem
