#pragma once
// Shared by the visuals that animator colour tracks drive.
#include "host/Math.h"

namespace host {

// Copies the animated channels (bit 0 r, 1 g, 2 b, 3 a) of value into target; the others stay.
inline void ApplyColorChannels(Color& target, const Color& value, unsigned channels) {
    if (channels & 1u) target.r = value.r;
    if (channels & 2u) target.g = value.g;
    if (channels & 4u) target.b = value.b;
    if (channels & 8u) target.a = value.a;
}

}  // namespace host
