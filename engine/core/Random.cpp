#include "engine/core/Random.h"

#include <chrono>

namespace engine {

Random::Random(uint64_t seed) : engine_(seed) {}

void Random::Seed(uint64_t seed) { engine_.seed(seed); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // Unbiased draw over the span, computed in 64 bits so that the full int range cannot overflow.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    std::uniform_int_distribution<uint64_t> d(0, span - 1);
    return static_cast<int>(a + static_cast<int64_t>(d(engine_)));
}

float Random::Range(float a, float b) {
    if (!(b > a)) return a;
    std::uniform_real_distribution<double> d(0.0, 1.0);
    double v = a + (static_cast<double>(b) - a) * d(engine_);
    return static_cast<float>(v > b ? b : v);
}

float Random::Value() { return Range(0.0f, 1.0f); }

Random& Random::Shared() {
    static Random shared(static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return shared;
}

} // namespace engine
