#pragma once
// Something that keeps a position within its bounds: a walkable area, a room, a drag constraint.
#include "host/Math.h"

namespace OrbelSystem {

class IConstrainPosition {
public:
    virtual ~IConstrainPosition() = default;
    virtual host::Vec3 Constrain(host::Vec3 position) = 0;
};

}  // namespace OrbelSystem
