#pragma once
// Which way a character is turned when it arrives somewhere (an entry, a snap target); DoNotSet keeps its facing.
#include "host/Fields.h"

namespace OrbelSystem {

enum class LookDirection { DoNotSet = 0, Left = 1, Right = 2 };
HOST_ENUM(LookDirection, DoNotSet, Left, Right);

}  // namespace OrbelSystem
