/*
 * Supplies random numbers from one shared 64-bit Mersenne Twister, with a queue of scripted values
 * that is used up before the generator is asked. The same seed and the same calls give the same
 * sequence. The state has no lock.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct RandomState {
    std::uint64_t seed = 1;
    std::mt19937_64 generator{1};
    std::deque<float> scripted;
};

RandomState& state() {
    static RandomState s_state;
    return s_state;
}

}  // namespace

void Random::seed(std::uint64_t seed) {
    state().seed = seed;
    // Restarts the sequence but leaves queued scripted values in place.
    state().generator.seed(seed);
}

std::uint64_t Random::currentSeed() {
    return state().seed;
}

float Random::nextUnit() {
    RandomState& s = state();
    if (!s.scripted.empty()) {
        float v = s.scripted.front();
        s.scripted.pop_front();
        return std::clamp(v, 0.0f, 1.0f);
    }
    // 24 random bits give every float in [0, 1] with equal spacing, both ends included.
    constexpr std::uint64_t kSteps = (1u << 24);
    return static_cast<float>(s.generator() % (kSteps + 1)) / static_cast<float>(kSteps);
}

int Random::range(int minInclusive, int maxExclusive) {
    // An empty or reversed range uses up neither a scripted value nor a generator step.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    RandomState& s = state();
    // Widened to 64 bits first, since the distance between two ints can exceed the int range.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    if (!s.scripted.empty()) {
        float unit = nextUnit();
        // For range(0, 6), a scripted 0.5 gives 3; a scripted 1.0 would give 6, so it is capped at
        // 5.
        auto offset = std::min(static_cast<std::uint64_t>(unit * static_cast<float>(span)), span - 1);
        return static_cast<int>(minInclusive + static_cast<std::int64_t>(offset));
    }
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(s.generator() % span));
}

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * nextUnit();
}

float Random::value() {
    return nextUnit();
}

// Draws points in the cube until one falls within the sphere, surface included. Each try uses
// three values, so the number consumed varies; scripted 1, 1, 1 has a squared length of 3 and is
// rejected.
void Random::insideUnitSphere(float& x, float& y, float& z) {
    do {
        x = range(-1.0f, 1.0f);
        y = range(-1.0f, 1.0f);
        z = range(-1.0f, 1.0f);
    } while (x * x + y * y + z * z > 1.0f);
}

void Random::script(const std::vector<float>& values) {
    // Appends, so values queued earlier are used first.
    state().scripted.insert(state().scripted.end(), values.begin(), values.end());
}

void Random::clearScript() {
    state().scripted.clear();
}

}  // namespace engine
