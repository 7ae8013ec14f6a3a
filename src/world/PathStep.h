#pragma once
// One point of a walk as a walkable support hands it to the walker.
#include <string>

#include "host/Fields.h"
#include "host/Math.h"

namespace OrbelSystem {

struct PathStep {
    enum class FacingOption { MoveDirection = 0, Left = 1, Right = 2, DontSet = 3 };

    FacingOption facing = FacingOption::MoveDirection;
    host::Vec3 position;
    bool isTeleport = false;
    std::string animationParameter;  // empty: the walker's own walk switch

    PathStep() = default;
    PathStep(host::Vec3 position_, bool isTeleport_, FacingOption facing_, std::string animationParameter_)
        : facing(facing_), position(position_), isTeleport(isTeleport_), animationParameter(std::move(animationParameter_)) {}
};

HOST_ENUM(PathStep::FacingOption, MoveDirection, Left, Right, DontSet);

}  // namespace OrbelSystem
