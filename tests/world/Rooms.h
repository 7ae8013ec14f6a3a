#pragma once
// Small walkable rooms shared by the tests.
#include <cmath>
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

// A room with its bottom edge from x 1 to 9 cut into `teeth` sawteeth 0.3 high: edges enough that the
// blockers' ray casts go through their grid, far enough below y 1 to change no path above it.
inline std::vector<PolygonPath> WithSawtoothFloor(std::vector<PolygonPath> room, int teeth) {
    PolygonPath& outline = room[0];
    // The outline runs clockwise from (0, 0) up the left side; the bottom edge closes it at (10, 0).
    for (int k = teeth - 1; k >= 0; --k) {
        float x = 1 + 8.0f * static_cast<float>(k) / static_cast<float>(teeth);
        outline.push_back({x + 8.0f / static_cast<float>(teeth), 0});
        outline.push_back({x + 4.0f / static_cast<float>(teeth), 0.3f});
    }
    outline.push_back({1, 0});
    return room;
}

// A regular polygon, clockwise.
inline PolygonPath ManySided(Vec2 centre, float radius, int sides) {
    PolygonPath out;
    for (int s = 0; s < sides; ++s) {
        float angle = -2 * host::kPi * static_cast<float>(s) / static_cast<float>(sides);
        out.push_back({centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)});
    }
    return out;
}

}  // namespace OrbelSystem::testrooms
