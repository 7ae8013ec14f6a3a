#pragma once
// Finds what makes a walkable polygon unusable before a bake trusts it.
#include <optional>
#include <string>
#include <vector>

#include "world/PolygonShape.h"

namespace OrbelSystem {

// Path 0 is the outline, further paths are holes. Gives the first fault as a sentence part
// ("the outline intersects itself"), or nothing when the polygon is sound.
std::optional<std::string> FindOutlineFault(const std::vector<PolygonPath>& paths);

}  // namespace OrbelSystem
