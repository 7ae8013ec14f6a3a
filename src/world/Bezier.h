#pragma once
// Quadratic and cubic curve points and evenly sampled cubic curves. The control points are plain points
// or scene objects, whose world positions are taken (an object carries its transform).
#include <span>

#include "host/Math.h"

namespace host {
class Object;
}

namespace OrbelSystem {

class Bezier {
public:
    static host::Vec2 At(host::Vec2 s, host::Vec2 c1, host::Vec2 c2, host::Vec2 e, float t);
    static host::Vec3 At(host::Vec3 s, host::Vec3 c1, host::Vec3 c2, host::Vec3 e, float t);
    // The 2D quadratic gives a 3D point with z 0.
    static host::Vec3 At(host::Vec2 s, host::Vec2 c, host::Vec2 e, float t);
    static host::Vec3 At(host::Vec3 s, host::Vec3 c, host::Vec3 e, float t);
    // The 3D cubic over the four objects' world positions.
    static host::Vec3 At(const host::Object& s, const host::Object& c1, const host::Object& c2, const host::Object& e,
                         float t);

    // Fills result[0 .. n - 1] with the cubic at t = i / (n - 1); never writes past the end of result.
    // n <= 0 leaves result untouched; n == 1 gives the start point.
    static void Evaluate(host::Vec2 s, host::Vec2 c1, host::Vec2 c2, host::Vec2 e, int n, std::span<host::Vec2> result);
    static void Evaluate(host::Vec3 s, host::Vec3 c1, host::Vec3 c2, host::Vec3 e, int n, std::span<host::Vec3> result);
    static void Evaluate(const host::Object& s, const host::Object& c1, const host::Object& c2, const host::Object& e,
                         int n, std::span<host::Vec3> result);
};

}  // namespace OrbelSystem
