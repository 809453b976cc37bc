/*
 * Hands out random numbers from two sources: a queue of scripted values and, when that is empty, a
 * 64-bit Mersenne Twister. Each range method asks Scripted first and checks the value it gets
 * against the requested range, so a scripted value that does not fit throws instead of being
 * clamped. The integer draws answer a range of one value before they look at the queue. The queue
 * and the generator belong to one shared instance, so the order of calls across the program
 * decides who gets which number.
 */
#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// std::to_string writes six decimals, so 0.25 arrives as "0.250000" and is cut to "0.25", and 3
// goes from "3.000000" through "3." to "3".
std::string Text(double value) {
    std::string text = std::to_string(value);
    while (text.size() > 1 && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

template <typename N>
N ScriptedInteger(double value, N min, N max) {
    // The range test is negated as a whole so that NaN, which fails both comparisons, is rejected
    // too. The floor test turns away fractions such as 2.5.
    if (!(value >= static_cast<double>(min) && value <= static_cast<double>(max)) || std::floor(value) != value)
        throw std::logic_error("Scripted draw " + Text(value) + " is not a whole number in " + std::to_string(min) +
                               ".." + std::to_string(max));
    return static_cast<N>(value);
}
}  // namespace

Random& Random::Instance() {
    // Built on the first call. Until Seed is called the generator runs from its fixed default
    // seed, so unseeded runs repeat the same sequence.
    static Random instance;
    return instance;
}

void Random::Seed(std::uint64_t seed) { generator_.seed(seed); }

// Replaces whatever was still queued; it does not append.
void Random::Script(std::initializer_list<double> draws) { script_.assign(draws.begin(), draws.end()); }

// Leaves value untouched when it returns false. The entry is removed before the caller checks it,
// so a rejected value is already gone from the queue.
bool Random::Scripted(double& value) {
    if (script_.empty()) return false;
    value = script_.front();
    script_.pop_front();
    return true;
}

int Random::RangeInclusive(int min, int max) {
    if (max <= min) return min;
    if (double v; Scripted(v)) return ScriptedInteger(v, min, max);
    return std::uniform_int_distribution<int>(min, max)(generator_);
}

int Random::RangeExclusive(int min, int max) {
    // A range of one value, such as (0, 1), returns without a draw. Shuffle stops at (0, 2), so
    // each of its swaps takes exactly one scripted value.
    if (max <= min + 1) return min;
    if (double v; Scripted(v)) return ScriptedInteger(v, min, max - 1);
    return std::uniform_int_distribution<int>(min, max - 1)(generator_);
}

std::int64_t Random::RangeInclusive64(std::int64_t min, std::int64_t max) {
    if (max <= min) return min;
    if (double v; Scripted(v)) return ScriptedInteger(v, min, max);
    return std::uniform_int_distribution<std::int64_t>(min, max)(generator_);
}

float Random::Value() {
    if (double v; Scripted(v)) {
        if (!(v >= 0.0 && v <= 1.0)) throw std::logic_error("Scripted draw " + Text(v) + " is outside 0..1");
        return static_cast<float>(v);
    }
    // 24 bits map exactly onto float's mantissa, with 1.0 reachable.
    return static_cast<float>(generator_() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::RangeFloat(float min, float max) {
    if (double v; Scripted(v)) {
        // Compared in single precision, so a script can name a bound as written (0.8 for 0.8f).
        const float f = static_cast<float>(v), low = std::min(min, max), high = std::max(min, max);
        if (!(f >= low && f <= high))
            throw std::logic_error("Scripted draw " + Text(v) + " is outside " + Text(low) + ".." + Text(high));
        return f;
    }
    // The queue is empty here, so Value goes straight to the generator and no second scripted
    // entry is used up.
    return min + (max - min) * Value();
}

double Random::RangeDouble(double min, double max) {
    if (double v; Scripted(v)) {
        const double low = std::min(min, max), high = std::max(min, max);
        if (!(v >= low && v <= high))
            throw std::logic_error("Scripted draw " + Text(v) + " is outside " + Text(low) + ".." + Text(high));
        return v;
    }
    // Dropping 11 of 64 bits leaves 53, which a double holds exactly. The largest, 2^53 - 1,
    // divided by itself gives 1.0, so max can be reached.
    const double unit = static_cast<double>(generator_() >> 11) / static_cast<double>((1ULL << 53) - 1);
    return min + (max - min) * unit;
}

bool Random::Chance(double probability) {
    if (double v; Scripted(v)) {
        if (!(v >= 0.0 && v <= 1.0)) throw std::logic_error("Scripted draw " + Text(v) + " is outside 0..1");
        // Strictly below: a scripted 0.25 fails Chance(0.25), while 0.24 passes.
        return v < probability;
    }
    return RangeDouble(0.0, 1.0) < probability;
}

}  // namespace engine
