#pragma once
// Payloads of the records' enable, disable, state and switch events. The record pointer is valid while
// the event runs.
#include <string>

namespace OrbelSystem {

class AbstractEntityContent;

struct EntityContentChangedEventData {
    enum class Type { Enable = 0, Disable = 1, ChangedState = 2 };
    Type type = Type::Enable;
    AbstractEntityContent* entity = nullptr;
    std::string previousState;
    std::string newState;
};

struct SwitchChangeEventData {
    AbstractEntityContent* entity = nullptr;
    bool newState = false;
};

}  // namespace OrbelSystem
