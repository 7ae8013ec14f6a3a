/*
 * Computes curve points from two private formulas, one cubic and one quadratic, written once for
 * 2D and 3D points. The public overloads pick a formula and first turn scene objects into
 * positions. Sampling goes through one shared loop that uses the same cubic as the single-point
 * calls.
 */
#include "world/Bezier.h"

#include <algorithm>

#include "host/Object.h"

namespace OrbelSystem {
namespace {

template <class V>
V Cubic(V s, V c1, V c2, V e, float t) {
    // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. t is not clamped,
    // so values outside 0 to 1 extend the curve past its ends.
    float u = 1 - t;
    return s * (u * u * u) + c1 * (3 * t * u * u) + c2 * (3 * t * t * u) + e * (t * t * t);
}

template <class V>
V Quadratic(V s, V c, V e, float t) {
    float u = 1 - t;
    return s * (u * u) + c * (2 * t * u) + e * (t * t);
}

template <class V>
void Sample(V s, V c1, V c2, V e, int n, std::span<V> result) {
    if (n <= 0) return;
    // A short result cuts the curve off rather than spreading it: n = 5 with room for 3 gives t =
    // 0, 0.25 and 0.5.
    int count = std::min<int>(n, static_cast<int>(result.size()));
    for (int i = 0; i < count; ++i) {
        // n == 1 would divide 0 by 0.
        float t = n == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(n - 1);
        result[i] = Cubic(s, c1, c2, e, t);
    }
}

}  // namespace

host::Vec2 Bezier::At(host::Vec2 s, host::Vec2 c1, host::Vec2 c2, host::Vec2 e, float t) { return Cubic(s, c1, c2, e, t); }
host::Vec3 Bezier::At(host::Vec3 s, host::Vec3 c1, host::Vec3 c2, host::Vec3 e, float t) { return Cubic(s, c1, c2, e, t); }
host::Vec3 Bezier::At(host::Vec2 s, host::Vec2 c, host::Vec2 e, float t) { return host::Vec3(Quadratic(s, c, e, t), 0); }
host::Vec3 Bezier::At(host::Vec3 s, host::Vec3 c, host::Vec3 e, float t) { return Quadratic(s, c, e, t); }
host::Vec3 Bezier::At(const host::Object& s, const host::Object& c1, const host::Object& c2, const host::Object& e,
                      float t) {
    return Cubic(s.Position(), c1.Position(), c2.Position(), e.Position(), t);
}

void Bezier::Evaluate(host::Vec2 s, host::Vec2 c1, host::Vec2 c2, host::Vec2 e, int n, std::span<host::Vec2> result) {
    Sample(s, c1, c2, e, n, result);
}
void Bezier::Evaluate(host::Vec3 s, host::Vec3 c1, host::Vec3 c2, host::Vec3 e, int n, std::span<host::Vec3> result) {
    Sample(s, c1, c2, e, n, result);
}
void Bezier::Evaluate(const host::Object& s, const host::Object& c1, const host::Object& c2, const host::Object& e,
                      int n, std::span<host::Vec3> result) {
    Sample(s.Position(), c1.Position(), c2.Position(), e.Position(), n, result);
}

}  // namespace OrbelSystem
