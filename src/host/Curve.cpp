/*
 * Builds keyframe curves and evaluates them by binary search for the segment, then a Hermite
 * blend. Evaluate relies on the time order that SetKeys and AddKey keep.
 */
#include "host/Curve.h"

#include <algorithm>
#include <cmath>

namespace host {

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // From (0, 0) to (2, 4) the slope is 2; equal times get 0 instead of a division by zero.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

Curve Curve::Constant(float t0, float t1, float value) {
    return Curve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

void Curve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

void Curve::AddKey(Keyframe key) {
    // Lands after keys of equal time, matching the stable sort in SetKeys.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    const Keyframe& first = keys_.front();
    const Keyframe& last = keys_.back();
    // NaN fails every comparison below, and the search would then return end().
    if (std::isnan(time)) return first.value;
    if (time <= first.time) {
        if (preWrap == CurveWrap::Linear && std::isfinite(first.inTangent))
            return first.value + (time - first.time) * first.inTangent;
        return first.value;
    }
    if (time >= last.time) {
        if (postWrap == CurveWrap::Linear && std::isfinite(last.outTangent))
            return last.value + (time - last.time) * last.outTangent;
        return last.value;
    }
    // Time now lies strictly between the first and last key, so both neighbours exist. Of several
    // keys at exactly this time, the last becomes k0.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    float t = (time - k0.time) / dt;
    float t2 = t * t, t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    // Tangents are per unit of time, hence the factor dt. Keys (0, 0) and (2, 4) with slopes 2
    // give 0.5 + 2 - 0.5 = 2 at time 1.
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

}  // namespace host
