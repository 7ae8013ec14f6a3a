/*
 * Checks curve evaluation against values worked out by hand: no key, one key, the two presets,
 * explicit tangents and steps. A curve sorts its keys by time and blends between neighbours using
 * their tangents; outside the keys it holds the end values unless the wrap mode says otherwise.
 */
#include "host/Curve.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(Curve, EmptyEvaluatesToZero) {
    host::Curve c;
    EXPECT_EQ(c.Evaluate(0.5f), 0.0f);
    EXPECT_EQ(c.LastTime(), 0.0f);
}

TEST(Curve, SingleKeyIsConstant) {
    host::Curve c({{1, 4, 0, 0}});
    EXPECT_EQ(c.Evaluate(-10), 4.0f);
    EXPECT_EQ(c.Evaluate(10), 4.0f);
}

TEST(Curve, LinearPresetIsAStraightLine) {
    auto c = host::Curve::Linear(0, 0, 1, 90);
    for (float t : {0.0f, 0.25f, 0.5f, 0.9f, 1.0f}) EXPECT_NEAR(c.Evaluate(t), 90 * t, 1e-4f) << t;
    EXPECT_EQ(c.Evaluate(-1), 0.0f);  // constant ends
    EXPECT_EQ(c.Evaluate(2), 90.0f);
    // Linear wrapping carries on the slope of 90 per unit, hence 180 at 2 and -90 at -1.
    c.preWrap = c.postWrap = host::CurveWrap::Linear;
    EXPECT_NEAR(c.Evaluate(2), 180.0f, 1e-3f);
    EXPECT_NEAR(c.Evaluate(-1), -90.0f, 1e-3f);
}

TEST(Curve, EaseInOutIsSmoothAndSymmetric) {
    auto c = host::Curve::EaseInOut(0, 0, 2, 1);
    EXPECT_EQ(c.Evaluate(0), 0.0f);
    EXPECT_EQ(c.Evaluate(2), 1.0f);
    EXPECT_NEAR(c.Evaluate(1), 0.5f, 1e-6f);
    EXPECT_NEAR(c.Evaluate(0.5f), 0.15625f, 1e-6f);  // smoothstep(0.25)
    EXPECT_NEAR(c.Evaluate(0.5f) + c.Evaluate(1.5f), 1.0f, 1e-6f);
    // Flat at both ends.
    EXPECT_LT(c.Evaluate(0.01f), 0.001f);
}

TEST(Curve, HermiteUsesTangentsAndKeysAreSorted) {
    // The keys are given in reverse order. The last number is the outgoing tangent, so the curve
    // leaves time 0 with slope 2.
    host::Curve c({{1, 1, 0, 0}, {0, 0, 0, 2}});
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    // h10 * 1 * 2 at t = 0.5: (0.125 - 0.5 + 0.5) * 2 = 0.25, plus h01 = 0.5.
    EXPECT_NEAR(c.Evaluate(0.5f), 0.75f, 1e-6f);
    EXPECT_EQ(c.LastTime(), 1.0f);
    c.AddKey({0.5f, 10, 0, 0});
    // The new key was inserted at its place in time, not appended.
    EXPECT_EQ(c.Keys()[1].value, 10.0f);
    EXPECT_EQ(c.Evaluate(0.5f), 10.0f);
}

TEST(Curve, InfiniteTangentMakesAStep) {
    float inf = std::numeric_limits<float>::infinity();
    // The infinite tangent holds the left value up to the next key, and exactly at that key the
    // new value counts.
    host::Curve c({{0, 1, 0, inf}, {1, 5, inf, 0}});
    EXPECT_EQ(c.Evaluate(0.99f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 5.0f);
}

}  // namespace
