#pragma once
// Designer curve: keyframes with tangents, evaluated piecewise as cubic Hermite segments.
// Outside the keys the curve holds the end value (Constant) or continues along the end tangent (Linear).
// An infinite tangent makes a step: the segment holds its left value. An empty curve evaluates to 0.
#include <cstddef>
#include <vector>

namespace host {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    constexpr bool operator==(const Keyframe&) const = default;
};

enum class CurveWrap { Constant, Linear };

class Curve {
public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

    static Curve Linear(float t0, float v0, float t1, float v1);
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    static Curve Constant(float t0, float t1, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return keys_; }
    void SetKeys(std::vector<Keyframe> keys);  // sorted by time on the way in
    void AddKey(Keyframe key);
    std::size_t Length() const { return keys_.size(); }
    bool Empty() const { return keys_.empty(); }
    float FirstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float LastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    CurveWrap preWrap = CurveWrap::Constant;
    CurveWrap postWrap = CurveWrap::Constant;

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace host
