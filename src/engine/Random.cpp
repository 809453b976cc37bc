#include "engine/Random.h"

namespace engine {

Random& Random::Instance() {
    static Random instance;
    return instance;
}

void Random::Seed(std::uint64_t seed) { generator_.seed(seed); }

int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max)(generator_);
}

int Random::RangeExclusive(int min, int max) {
    if (max <= min + 1) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(generator_);
}

std::int64_t Random::RangeInclusive64(std::int64_t min, std::int64_t max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<std::int64_t>(min, max)(generator_);
}

float Random::Value() {
    // 24 bits map exactly onto float's mantissa, with 1.0 reachable.
    return static_cast<float>(generator_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::RangeFloat(float min, float max) { return min + (max - min) * Value(); }

double Random::RangeDouble(double min, double max) {
    const double unit = static_cast<double>(generator_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return min + (max - min) * unit;
}

bool Random::Chance(double probability) { return RangeDouble(0.0, 1.0) < probability; }

}  // namespace engine
