#pragma once
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace engine {

// The one source of random numbers. Seed it in tests to make a run repeatable.
class Random {
public:
    static Random& Instance();

    void Seed(std::uint64_t seed);

    int RangeInclusive(int min, int max);        // min..max, both included; max < min gives min
    int RangeExclusive(int min, int max);        // min..max-1; max <= min gives min
    std::int64_t RangeInclusive64(std::int64_t min, std::int64_t max);
    float Value();                               // 0..1, both included
    float RangeFloat(float min, float max);      // min..max, both included
    double RangeDouble(double min, double max);  // min..max, both included
    bool Chance(double probability);             // true with the given probability

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i) {
            size_t j = static_cast<size_t>(RangeExclusive(0, static_cast<int>(i)));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::mt19937_64 generator_{0x5eed5eedULL};
};

}  // namespace engine
