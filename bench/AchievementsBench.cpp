/*
 * Times one achievement check and one leaderboard check per iteration. Both benchmarks build the
 * same fixture, which registers a recording service, adds the two components, steps the world one
 * frame and only then writes the progress values.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "core/Data.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "platform/GameServiceRecorder.h"
#include "progression/Achievements.h"
#include "progression/LeaderboardsController.h"
#include "SampleDesktop.h"

using namespace engine;

namespace {

// The game's achievement list and the leaderboard check on a fresh store; the service records and
// never answers, so every check does its full work.
struct Checks {
    platform::GameServiceRecorder service;
    // Raw pointers into the world's objects, not to be used after the world is reset.
    Achievements* achievements = nullptr;
    Controllers::LeaderboardsController* boards = nullptr;
    Checks() {
        bench::FreshSave("pf-achievements-bench");
        platform::GameService::SetInstance(&service);
        auto* object = GameObject::Create("Controllers");
        achievements = object->AddComponent<Achievements>();
        boards = object->AddComponent<Controllers::LeaderboardsController>();
        boards->gameProgress = [] { return 1.0f; };
        World::Instance().Step(1.0f / 60.0f);
        Data::SetLong("TotalEarned", 5'000'000);
        Data::SetLong("Fans", 20'000);
        Data::SetIntSetting("PTGLevel", 12);
    }
    ~Checks() {
        // The world goes first, so the service is still registered during teardown; the pointer is
        // then cleared because the service dies with this struct.
        World::Instance().Reset();
        platform::GameService::SetInstance(nullptr);
    }
};

void BM_AchievementCheck(benchmark::State& state) {
    Checks checks;
    for (auto _ : state) {
        checks.achievements->CheckAchievements();
        // Keeps reports from piling up across iterations; the clearing is part of the measured
        // time.
        checks.service.reports.clear();
    }
}
BENCHMARK(BM_AchievementCheck)->Unit(benchmark::kMicrosecond);

void BM_LeaderboardCheck(benchmark::State& state) {
    Checks checks;
    for (auto _ : state) {
        checks.boards->CheckLeaderboards();
        checks.service.reports.clear();
    }
}
BENCHMARK(BM_LeaderboardCheck)->Unit(benchmark::kMicrosecond);

}  // namespace
