#pragma once
// Seedable random source. The same seed gives the same sequence on every platform (own distributions on a
// standard 64-bit Mersenne twister), so play tests replay deterministically.
#include <cstdint>
#include <random>

namespace host {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : engine_(seed) {}

    void Seed(std::uint64_t seed) { engine_.seed(seed); }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in the closed range between a and b (either order).
    float Range(float a, float b);
    // Uniform float in [0, 1].
    float Value();

    // The process-wide source.
    static Random& Default();

private:
    std::uint64_t Below(std::uint64_t bound);  // uniform in [0, bound), bound > 0
    std::mt19937_64 engine_;
};

}  // namespace host
