/*
 * Reduces a found path, which may be absent, to its positions, compares them with expected ones
 * within a tolerance, and measures how far it walks.
 */
#pragma once
// Checks on the steps of a found path, shared by the walkable-area tests.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "world/PathStep.h"

namespace OrbelSystem::testpaths {

// An absent path and an empty one both give an empty list.
inline std::vector<host::Vec3> Positions(const std::optional<std::vector<PathStep>>& steps) {
    std::vector<host::Vec3> out;
    if (steps)
        for (const PathStep& s : *steps) out.push_back(s.position);
    return out;
}

inline void ExpectPositions(const std::optional<std::vector<PathStep>>& steps, const std::vector<host::Vec3>& expected,
                            float tolerance) {
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_TRUE(steps);
    std::vector<host::Vec3> actual = Positions(steps);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, tolerance) << "step " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, tolerance) << "step " << i;
        EXPECT_NEAR(actual[i].z, expected[i].z, tolerance) << "step " << i;
    }
}

// Measures in the xy plane, ignoring z; fewer than two steps give 0.
inline float WalkedLength(const std::vector<PathStep>& steps) {
    float length = 0;
    for (size_t i = 1; i < steps.size(); ++i) length += host::Vec2::Distance(steps[i - 1].position.xy(), steps[i].position.xy());
    return length;
}

}  // namespace OrbelSystem::testpaths
