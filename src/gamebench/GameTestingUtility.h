#pragma once
// The game benchmark's frame-rate model and its results store. The model turns a device's benchmark
// points and a game's requirements into a target frame rate and the processor and graphics loads; the
// store keeps, per device, the best average frame rate of each game, graphics level and resolution
// (save string office key + "GameTestsResult" + (company + 1) + "." + id).
#include <array>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/JsonRecord.h"

class GameTestingUtility {
public:
    struct GameTestResult {
        int gameId = 0;
        int graphicsLevel = 0;
        int resolution = 0;
        float fps = 0;
        bool operator==(const GameTestResult&) const = default;
        static constexpr auto Fields() {
            return std::tuple{Field{"gameId", &GameTestResult::gameId}, Field{"graphicsLevel", &GameTestResult::graphicsLevel},
                              Field{"resolution", &GameTestResult::resolution}, Field{"fps", &GameTestResult::fps}};
        }
    };
    struct GameTestsData {
        std::vector<GameTestResult> results;
        bool operator==(const GameTestsData&) const = default;
        static constexpr auto Fields() { return std::tuple{Field{"results", &GameTestsData::results}}; }
    };

    // What a run aims at: frame rate and the processor and graphics loads (1..100).
    struct Targets {
        float fps = 0;
        int cpu = 1;
        int gpu = 1;
    };

    // The scales that put a phone's graphics and memory on the processor's footing: graphics points are
    // `gpu` x the processor score over its graphics characteristics, memory points `ram` x (10 x the
    // memory's technology rates)^1.05.
    struct PointScales {
        float gpu;
        float ram;
    };
    static constexpr PointScales Scales{10.0f, 6.0f};
    // The processor's graphics characteristics (video memory to shaders).
    static constexpr int FirstGraphicsChar = 12;
    static constexpr int LastGraphicsChar = 22;

    // Resolution factors on the processor and graphics points: HD, FHD, 2K, 4K, 8K; any other 1 and 1.
    static std::pair<float, float> ResolutionFactors(int resolution);

    // The four kinds of points of a device (a lookup that fails scores 0).
    static int CpuPoints(const std::vector<int>& cpuValues, int cpuMaxHeatRelease);
    static int GpuPoints(const std::vector<int>& gpuValues, int gpuMaxHeatRelease, int gpuNumber);
    // ramValues: the "ram_type", "ram_size" and "memory_clock" levels of a phone (ramOffice 0) or a
    // tablet (1), whose memory clocks rate differently.
    static int RamPoints(const std::vector<int>& ramValues, int ramAmount, int ramOffice = 0);
    // 48 + 2.5 x ("performance" + "resource_intensity" levels), truncated.
    static int OsPoints(const std::vector<int>& osValues);

    static Targets GetAverageFps(int cpuRequirements, int gpuRequirements, int resolution, const std::vector<int>& cpuValues,
                                 const std::vector<int>& gpuValues, const std::vector<int>& ramValues,
                                 const std::vector<int>& osValues, int ramAmount, int cpuMaxHeatRelease,
                                 int gpuMaxHeatRelease, int gpuNumber, int ramOffice = 0);
    // A ratio that is not a finite number above 0 (a requirement of 0, no points) gives target 0.
    static Targets GetAverageFps(int cpuRequirements, int gpuRequirements, int resolution, int cpuPoints, int gpuPoints,
                                 int ramPoints, int osPoints);

    // The results key of a device: its product line's office key replaces the device kind.
    static std::string ResultsKey(int officeId, int company, int id);
    // Keeps the larger fps of an entry for the same game, level and resolution, else appends one.
    static void AddGameTestData(int officeId, int company, int id, int gameId, int graphicsLevel, int resolution, float fps);
    // Nothing when none are stored or the stored text does not read (logged).
    static std::optional<GameTestsData> GetGameTestResults(int officeId, int company, int id);
};
