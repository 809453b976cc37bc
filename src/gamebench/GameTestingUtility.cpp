/*
 * Scores a device's processor, graphics, memory and system, and turns the scores into a target
 * frame rate for one game and resolution. Each part's points are divided by what the game
 * requires, and the smallest ratio sets the frame rate and the loads. Failed lookups are logged
 * and count as 0 points, which ends in a target of 0 rather than an exception. The second half
 * stores run results as JSON text in the save, one key per device; adding a result reads the whole
 * list, changes it and writes it back.
 */
#include "gamebench/GameTestingUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <limits>

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "release/BenchmarksController.h"

namespace {

// Serves both as the product line in the Data lookups and as the index into the benchmark's weight
// tables.
constexpr int CpuLine = 2;
constexpr int OsPerformance = 8;
constexpr int OsResourceIntensity = 10;
// "ram_type", "ram_size", "memory_clock" of the phone's and of the tablet's characteristics.
constexpr std::array<std::array<int, 3>, 2> RamChars{{{34, 35, 36}, {33, 34, 35}}};

// A missing level reads as 0, so a short or empty list scores like one with its lowest levels.
int LevelAt(const std::vector<int>& levels, size_t index) { return index < levels.size() ? levels[index] : 0; }

// Caught for each characteristic, so a missing rate costs only its own term; left to the catch in
// GpuPoints it would bring the whole score to 0.
int Rate(int office, int index, int level) {
    try {
        return Data::ComponentTechnologyRate(office, index, level);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Game benchmark: no technology rate for ") + error.what());
        return 0;
    }
}

// What remains of points under a heat-release limit below 100: the amount removed is truncated.
int AfterHeat(int points, int maxHeatRelease) {
    // For 1000 points and a limit of 75, 0.25^1.5 = 0.125, so 125 points go and 875 remain. A
    // limit of 0 removes them all.
    const int heat = std::clamp(maxHeatRelease, 0, 100);
    if (heat >= 100) return points;
    const float removed = std::pow(static_cast<float>(100 - heat) / 100.0f, 1.5f) * static_cast<float>(points);
    return points - numbers::ToInt(removed);
}

// The processor's graphics clock scale, as its benchmark score applies it (1 without a usable table).
float GraphicsMultiplier(const std::vector<int>& levels) {
    // The top value cancels out of the product below, which leaves (f / f0)^0.75: level 0 gives 1,
    // and a clock 16 times the base gives 8. The zero check keeps both divisions defined.
    const float f = static_cast<float>(Data::ComponentValue(CpuLine, 16, LevelAt(levels, 16)));
    const float fmax = static_cast<float>(Data::ComponentValue(CpuLine, 16, Data::ComponentMaxLevel(CpuLine, 16)));
    const float f0 = static_cast<float>(Data::ComponentValue(CpuLine, 16, 0));
    if (fmax == 0 || f0 == 0) return 1.0f;
    return std::pow((f / fmax) * (fmax / f0), 0.75f);
}

// Rejects NaN, infinity, zero and negative ratios alike.
bool Usable(float ratio) { return std::isfinite(ratio) && ratio > 0.0f; }

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", value);
    return buffer;
}

}  // namespace

// The factors scale the points, not the requirements. 1000 graphics points count as 3500 at
// resolution 0 and 350 at 4, while 1000 processor points only go from 1300 to 900, so higher
// resolutions shift the limit towards graphics.
std::pair<float, float> GameTestingUtility::ResolutionFactors(int resolution) {
    switch (resolution) {
        case 0: return {1.3f, 3.5f};
        case 1: return {1.2f, 2.25f};
        case 2: return {1.1f, 1.65f};
        case 3: return {1.0f, 1.0f};
        case 4: return {0.9f, 0.35f};
        default: return {1.0f, 1.0f};
    }
}

int GameTestingUtility::CpuPoints(const std::vector<int>& cpuValues, int cpuMaxHeatRelease) {
    try {
        return AfterHeat(BenchmarksController::GetBenchmarkPoints(CpuLine, cpuValues), cpuMaxHeatRelease);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Game benchmark: no processor points: ") + error.what());
        return 0;
    }
}

int GameTestingUtility::GpuPoints(const std::vector<int>& gpuValues, int gpuMaxHeatRelease, int gpuNumber) {
    if (gpuValues.empty()) return 0;  // no component: nothing to score
    try {
        const auto& weights = BenchmarksController::CharWeights()[CpuLine];
        const float clock = GraphicsMultiplier(gpuValues);
        std::int64_t sum = 0;
        // Bounded by the weights' size as well, so a shorter weight table ends the sum early
        // instead of being read past its end.
        for (int j = FirstGraphicsChar; j <= LastGraphicsChar && static_cast<size_t>(j) < weights.size(); ++j) {
            float term = weights[static_cast<size_t>(j)] * static_cast<float>(Rate(CpuLine, j, LevelAt(gpuValues, static_cast<size_t>(j))));
            // Only these four characteristics grow with the clock. The factor goes in before the
            // term is made a whole number, so the rounding applies to the scaled value.
            if (j == 17 || j == 18 || j == 19 || j == 21) term *= clock;
            sum += numbers::ToInt(term);
        }
        const float score = static_cast<float>(numbers::ToInt(
            std::pow(BenchmarksController::OfficeWeights[CpuLine] * static_cast<float>(sum), 1.05f)));
        // A negative count would give NaN under the fractional power, so it is held at 0 and
        // scores nothing. Further units add less and less: two count as about 1.57, four as about
        // 2.46.
        const int units = std::max(0, gpuNumber);
        const int points = numbers::ToInt(std::pow(static_cast<float>(units), 0.65f) * Scales.gpu * score);
        return AfterHeat(points, gpuMaxHeatRelease);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Game benchmark: no graphics points: ") + error.what());
        return 0;
    }
}

int GameTestingUtility::RamPoints(const std::vector<int>& ramValues, int ramAmount, int ramOffice) {
    const auto& chars = RamChars[ramOffice == 1 ? 1 : 0];
    std::int64_t rates = 0;
    // Level k belongs to characteristic chars[k], so ramValues must keep the order type, size,
    // clock.
    for (size_t k = 0; k < chars.size(); ++k) rates += Rate(ramOffice == 1 ? 1 : 0, chars[k], LevelAt(ramValues, k));
    const int module = numbers::ToInt(Scales.ram * std::pow(10.0f * static_cast<float>(rates), 1.05f));
    // Memory grows in step with its amount, unlike the graphics units. The product is taken in
    // double so that it cannot overflow an int before the conversion.
    return numbers::ToInt(static_cast<double>(std::max(0, ramAmount)) * module);
}

int GameTestingUtility::OsPoints(const std::vector<int>& osValues) {
    // Levels 3 and 4 give 2.5 x 7 = 17.5, so 48 + 17 = 65. The base of 48 is what GetAverageFps
    // subtracts again, so two levels of 0 bring no bonus.
    return 48 + numbers::ToInt(2.5f * static_cast<float>(LevelAt(osValues, OsPerformance) + LevelAt(osValues, OsResourceIntensity)));
}

GameTestingUtility::Targets GameTestingUtility::GetAverageFps(int cpuRequirements, int gpuRequirements, int resolution,
                                                              const std::vector<int>& cpuValues, const std::vector<int>& gpuValues,
                                                              const std::vector<int>& ramValues, const std::vector<int>& osValues,
                                                              int ramAmount, int cpuMaxHeatRelease, int gpuMaxHeatRelease,
                                                              int gpuNumber, int ramOffice) {
    // Reduces the component levels to points and leaves the model itself to the overload below.
    return GetAverageFps(cpuRequirements, gpuRequirements, resolution, CpuPoints(cpuValues, cpuMaxHeatRelease),
                         GpuPoints(gpuValues, gpuMaxHeatRelease, gpuNumber), RamPoints(ramValues, ramAmount, ramOffice),
                         OsPoints(osValues));
}

GameTestingUtility::Targets GameTestingUtility::GetAverageFps(int cpuRequirements, int gpuRequirements, int resolution,
                                                              int cpuPoints, int gpuPoints, int ramPoints, int osPoints) {
    const auto [cpuFactor, gpuFactor] = ResolutionFactors(resolution);
    const int cpu = numbers::ToInt(static_cast<float>(cpuPoints) * cpuFactor);
    const int gpu = numbers::ToInt(gpuFactor * static_cast<float>(gpuPoints));
    const float cpuRatio = static_cast<float>(cpu) / static_cast<float>(cpuRequirements);
    const float gpuRatio = static_cast<float>(gpu) / static_cast<float>(gpuRequirements);
    // Memory is held against both requirements and the stricter one counts. With 400 points and
    // requirements of 1000 and 4000 the ratios are 1.0 and 0.5, so 0.5 is used.
    const float ramRatio = std::min(static_cast<float>(ramPoints) * 2.5f / static_cast<float>(cpuRequirements),
                                    static_cast<float>(ramPoints) * 5.0f / static_cast<float>(gpuRequirements));
    Targets targets;
    // NaN would slip through std::min, so each ratio is checked on its own.
    if (Usable(cpuRatio) && Usable(gpuRatio) && Usable(ramRatio)) {
        const float bottleneck = std::min({cpuRatio, gpuRatio, ramRatio});
        // A bottleneck of 1 with 48 system points gives 60 frames; 98 system points add 50 x
        // 0.002, a tenth, for 66.
        targets.fps = std::pow(bottleneck, 0.95f) * 60.0f * (1.0f + static_cast<float>(osPoints - 48) * 0.002f);
        if (!std::isfinite(targets.fps) || targets.fps < 0) targets.fps = 0;
        // The limiting part runs at 100 and the other in proportion: a processor ratio of 2
        // against a bottleneck of 1 gives 50. When memory is the limit, both can stay below 100.
        targets.cpu = std::clamp(numbers::ToInt(bottleneck / cpuRatio * 100.0f), 1, 100);
        targets.gpu = std::clamp(numbers::ToInt(bottleneck / gpuRatio * 100.0f), 1, 100);
    }
    CustomDebug::Log("Target fps: " + Number(targets.fps) + "\nCpu, gpu, ram, os points: " + std::to_string(cpu) + ", " +
                     std::to_string(gpu) + ", " + std::to_string(ramPoints) + ", " + std::to_string(osPoints) +
                     "\nCpu, gpu, ram ratio: " + Number(cpuRatio) + ", " + Number(gpuRatio) + ", " + Number(ramRatio));
    return targets;
}

std::string GameTestingUtility::ResultsKey(int officeId, int company, int id) {
    // A line outside 0 to 3 has no office key, so its number stands in and no array is read out of
    // range.
    const std::string office = officeId >= 0 && officeId < 4 ? std::string(Variables::OfficeKeys[static_cast<size_t>(officeId)])
                                                             : std::to_string(officeId);
    return office + "GameTestsResult" + std::to_string(company + 1) + "." + std::to_string(id);
}

std::optional<GameTestingUtility::GameTestsData> GameTestingUtility::GetGameTestResults(int officeId, int company, int id) {
    const std::string key = ResultsKey(officeId, company, id);
    const std::string text = Data::GetString(key, "");
    if (text.empty()) return std::nullopt;
    try {
        return FromJsonText<GameTestsData>(text);
    } catch (const std::exception& error) {
        CustomDebug::LogError("Game benchmark: the results under " + key + " do not read: " + error.what());
        return std::nullopt;
    }
}

void GameTestingUtility::AddGameTestData(int officeId, int company, int id, int gameId, int graphicsLevel, int resolution,
                                         float fps) {
    GameTestsData data = GetGameTestResults(officeId, company, id).value_or(GameTestsData{});
    bool matched = false;
    for (auto& entry : data.results) {
        if (entry.gameId == gameId && entry.graphicsLevel == graphicsLevel && entry.resolution == resolution) {
            // A slower rerun changes nothing: with 55 stored, a run of 48 leaves 55.
            entry.fps = std::max(entry.fps, fps);
            matched = true;
        }
    }
    if (!matched) data.results.push_back({gameId, graphicsLevel, resolution, fps});
    Data::SetString(ResultsKey(officeId, company, id), ToJsonText(data));
}
