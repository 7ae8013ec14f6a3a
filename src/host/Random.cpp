/*
 * Draws bounded integers and floats from one engine per instance, so the order of calls decides
 * what a seed yields.
 */
#include "host/Random.h"

#include <algorithm>

namespace host {

std::uint64_t Random::Below(std::uint64_t bound) {
    // Rejection keeps the result unbiased.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x;
    do x = engine_();
    while (x >= limit);
    return x % bound;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    // 24 bits remain after the shift, and a float holds them exactly, so both 0 and 1 can occur.
    constexpr std::uint64_t kMax = (1u << 24) - 1;
    return static_cast<float>(engine_() >> 40) / static_cast<float>(kMax);
}

float Random::Range(float a, float b) {
    float lo = std::min(a, b), hi = std::max(a, b);
    float v = a + (b - a) * Value();
    return std::clamp(v, lo, hi);
}

Random& Random::Default() {
    static Random instance;
    return instance;
}

}  // namespace host
