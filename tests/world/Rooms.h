#pragma once
// Small walkable rooms shared by the tests.
#include <vector>

#include "world/PolygonShape.h"

namespace OrbelSystem::testrooms {

using host::Vec2;

// 10 x 10, clockwise, with a 2 x 2 hole in the middle.
inline std::vector<PolygonPath> SquareWithHole() {
    return {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{4, 4}, {4, 6}, {6, 6}, {6, 4}}};
}

// 10 x 10, clockwise, with two notches hanging from the top edge down to y = 3.
inline std::vector<PolygonPath> Comb() {
    return {{{0, 0}, {0, 10}, {3, 10}, {3, 3}, {4, 3}, {4, 10}, {7, 10}, {7, 3}, {8, 3}, {8, 10}, {10, 10}, {10, 0}}};
}

// 10 x 10 with a thin wall from y 0.5 to 9.5 in the middle.
inline std::vector<PolygonPath> Walled() {
    return {{{0, 0}, {0, 10}, {10, 10}, {10, 0}}, {{4.9f, 0.5f}, {4.9f, 9.5f}, {5.1f, 9.5f}, {5.1f, 0.5f}}};
}

}  // namespace OrbelSystem::testrooms
