#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

/// The engine's only source of randomness. Seeded, so headless runs repeat exactly; tests may also
/// script the next draws.
///
/// Bounds: `range(int min, int max)` draws from [min, max) (max exclusive; returns min when max <= min);
/// `range(float min, float max)` draws from [min, max] (both inclusive); `value()` draws from [0, 1].
class Random {
public:
    static void seed(std::uint64_t seed);
    static std::uint64_t currentSeed();

    static int range(int minInclusive, int maxExclusive);
    static float range(float minInclusive, float maxInclusive);
    static float value();
    /// A point inside the unit sphere.
    static void insideUnitSphere(float& x, float& y, float& z);

    /// Queues values in [0, 1] that the next draws use instead of the generator: a float range maps
    /// the value onto [min, max], an int range onto [min, max).
    static void script(const std::vector<float>& values);
    static void clearScript();

private:
    static float nextUnit();
};

}  // namespace engine
