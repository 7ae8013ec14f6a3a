#pragma once
// Generated comb rooms with holes and teleports, shared by the path benchmark and the path tests so both
// measure and check the same rooms.
//
// The outline runs clockwise with notches alternating between the top and bottom edge (each adds two
// reflex corners), then a row of regular holes, slightly staggered.
#include <algorithm>
#include <cmath>
#include <vector>

#include "world/MovementAreaPoint.h"
#include "world/PolygonShape.h"

namespace OrbelSystem::testrooms {

struct RoomShape {
    const char* name;
    int notches;
    int holes;
    int holeSides;
    int teleports;
};

// Small, medium and large rooms, and a probe past the search's limits.
inline constexpr RoomShape kGeneratedRooms[] = {
    {"S_8", 1, 1, 6, 0},
    {"M_30", 3, 4, 6, 1},
    {"L_58", 8, 6, 7, 2},
    {"XL_136", 20, 12, 8, 2},
};

inline constexpr float kGeneratedHeight = 20;

inline float GeneratedWidth(const RoomShape& r) { return 4.0f * static_cast<float>(std::max(r.notches, r.holes)) + 8; }

inline std::vector<PolygonPath> GeneratedPolygon(const RoomShape& r) {
    constexpr float kNotchDepth = 6, kNotchWidth = 1, kHoleRadius = 1.2f, h = kGeneratedHeight;
    float w = GeneratedWidth(r);
    auto notchX = [&](int k) { return static_cast<float>(k + 1) * w / static_cast<float>(r.notches + 1); };
    PolygonPath outline{{0, 0}, {0, h}};
    for (int k = 0; k < r.notches; k += 2) {
        float a = notchX(k) - kNotchWidth / 2, b = a + kNotchWidth;
        outline.insert(outline.end(), {{a, h}, {a, h - kNotchDepth}, {b, h - kNotchDepth}, {b, h}});
    }
    outline.insert(outline.end(), {{w, h}, {w, 0}});
    for (int k = r.notches - 1; k >= 0; --k) {
        if (k % 2 == 0) continue;  // top notches are done
        float a = notchX(k) - kNotchWidth / 2, b = a + kNotchWidth;
        outline.insert(outline.end(), {{b, 0}, {b, kNotchDepth}, {a, kNotchDepth}, {a, 0}});
    }
    std::vector<PolygonPath> paths{outline};
    for (int k = 0; k < r.holes; ++k) {
        host::Vec2 c{static_cast<float>(k + 1) * w / static_cast<float>(r.holes + 1), h / 2 + (k % 2 ? 0.6f : -0.6f)};
        PolygonPath hole;
        for (int s = 0; s < r.holeSides; ++s) {
            float angle = -2 * host::kPi * static_cast<float>(s) / static_cast<float>(r.holeSides);
            hole.push_back({c.x + kHoleRadius * std::cos(angle), c.y + kHoleRadius * std::sin(angle)});
        }
        paths.push_back(hole);
    }
    return paths;
}

inline std::vector<TeleportEnds> GeneratedTeleports(const RoomShape& r) {
    float w = GeneratedWidth(r);
    std::vector<TeleportEnds> out;
    for (int t = 0; t < r.teleports; ++t)
        out.push_back({{w * 0.1f + 2.0f * static_cast<float>(t), 12.5f, 0}, {w * 0.9f - 2.0f * static_cast<float>(t), 7.5f, 0}});
    return out;
}

}  // namespace OrbelSystem::testrooms
