#pragma once
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>
#include <utility>
#include <vector>

namespace engine {

// The one source of random numbers. Seed it in tests to make a run repeatable, or script the next draws
// to force their values (ScriptedDraws below).
class Random {
public:
    static Random& Instance();

    void Seed(std::uint64_t seed);

    // The next draws return these values, in order, instead of the seeded ones; the seeded source takes
    // over again once the queue is empty. A draw whose range is a single value takes nothing from the
    // queue (it draws nothing in play either). A scripted value outside the range asked for throws
    // std::logic_error, so a test that forces an impossible value fails. Value, RangeFloat and RangeDouble
    // return the scripted value itself; Chance(p) is true when the scripted value is below p.
    void Script(std::initializer_list<double> draws);
    void ClearScript() { script_.clear(); }
    size_t ScriptedLeft() const { return script_.size(); }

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
    bool Scripted(double& value);
    std::deque<double> script_;
    std::mt19937_64 generator_{0x5eed5eedULL};
};

// Scripts the game's draws for as long as it lives:
//   engine::ScriptedDraws draws{3, 0.25};   // the next integer draw gives 3, the next real 0.25
class ScriptedDraws {
public:
    ScriptedDraws(std::initializer_list<double> draws) { Random::Instance().Script(draws); }
    ~ScriptedDraws() { Random::Instance().ClearScript(); }
    ScriptedDraws(const ScriptedDraws&) = delete;
    ScriptedDraws& operator=(const ScriptedDraws&) = delete;
    size_t Left() const { return Random::Instance().ScriptedLeft(); }
};

}  // namespace engine
