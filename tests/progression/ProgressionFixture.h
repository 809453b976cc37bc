/*
 * Puts real progression components into an otherwise bare world so that a test can drive them by
 * hand. SetUp swaps the process-wide network date, analytics and phone notifications for scripted
 * or recording ones and fixes the day and the random seed. A test then calls Start for the clock
 * and the quests, and Ladder when it wants rows. The raw pointers kept here own nothing: they
 * point into the engine's world or at the installed date, so they must not be used once TearDown
 * has run.
 */
#pragma once
// The progression components on a store, without the desktop: the clock, the daily quests on a scripted
// network date, and (when a test asks) the ladder with its rows from the game's data or a count of
// plain rows. Nothing reaches the network.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "platform/AnalyticsRecorder.h"
#include "platform/NetworkDate.h"
#include "platform/PhoneNotifications.h"
#include "progression/DailyQuests.h"
#include "progression/PathToGlory.h"
#include "shell/ShellFixture.h"
#include "shell/TrainingController.h"

class ProgressionFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        Boot();
        auto source = std::make_unique<platform::ScriptedNetworkDate>();
        // The pointer is taken before the move, because source is empty afterwards and the tests
        // still script the date through it.
        date = source.get();
        platform::NetworkDate::Set(std::move(source));
        engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
        platform::Analytics::SetInstance(&analytics);
        notifications.grantAll = true;
        platform::PhoneNotifications::SetInstance(&notifications);
        shell::TrainingController::IsTraining = false;
        TimeController::Day = 15;
        // A fixed seed makes the random draws the same on each run.
        engine::Random::Instance().Seed(7);
    }
    void TearDown() override {
        // The world goes first, while the doubles that its components may call are still
        // installed.
        engine::World::Instance().Reset();
        platform::NetworkDate::Set(nullptr);
        // The recorders are members of this fixture, so the global pointers to them are cleared
        // before the fixture object is destroyed.
        platform::Analytics::SetInstance(nullptr);
        platform::PhoneNotifications::SetInstance(nullptr);
        engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
        engine::Random::Instance().ClearScript();
        ShellFixture::TearDown();
    }

    // The clock and the daily quests; the first fetch answers `header` ("" for a failure).
    DailyQuests& Start(const std::string& header = "Sun, 27 Dec 2026 10:00:00 GMT") {
        // The answer is scripted before the components exist, so it is already waiting when their
        // first fetch asks.
        if (header.empty()) date->Failure();
        else date->Header(header);
        controllers = engine::GameObject::Create("GameController");
        clock = controllers->AddComponent<TimeController>();
        quests = controllers->AddComponent<DailyQuests>();
        Frames(3);
        return *quests;
    }
    // The ladder app with `rows` plain rows (-1: the game's data).
    PathToGlory& Ladder(int rows = -1) {
        auto* app = engine::GameObject::Create("PathToGlory");
        auto* content = engine::GameObject::Create("Rows", app);
        ladder = app->AddComponent<PathToGlory>();
        const auto& data = PathToGlory::LadderData();
        // A negative count selects the game's data; Ladder(0) therefore builds a ladder with no
        // rows.
        const int count = rows < 0 ? static_cast<int>(data.size()) : rows;
        for (int i = 0; i < count; ++i) {
            auto* level = engine::GameObject::Create("Level" + std::to_string(i + 1), content)->AddComponent<PathToGloryLevel>();
            if (rows < 0) {
                const auto& d = data[static_cast<std::size_t>(i)];
                level->freeRewardKey = d.free.key;
                level->freeRewardValue = d.free.value;
                // The cast needs the data's type numbers to follow the order of RewardType.
                level->freeRewardType = static_cast<PathToGloryLevel::RewardType>(d.free.type);
                level->premiumRewardKey = d.premium.key;
                level->premiumRewardValue = d.premium.value;
                level->premiumRewardType = static_cast<PathToGloryLevel::RewardType>(d.premium.type);
            } else {
                // The amounts differ so that a gem total tells which side was taken: 1 for free, 2
                // for premium, 3 for both.
                level->freeRewardKey = level->premiumRewardKey = "Gems";
                level->freeRewardValue = 1;
                level->premiumRewardValue = 2;
            }
            // Rows go in by rising number, so levels[0] is Level1, and the list is full before the
            // frame below runs.
            ladder->levels.push_back(level);
        }
        Frames(1);
        return *ladder;
    }
    static int Gems() { return Data::GetIntSetting("Gems", 0); }
    static int Setting(const std::string& key, int fallback = 0) { return Data::GetIntSetting(key, fallback); }
    // The quests of today as the draw left them, rewritten for a test: row r shows kind r.
    static void Quests(std::initializer_list<std::pair<int, int>> kindAndTarget) {
        // Ids are stored by row, but target, progress and the collected flag by kind. {{2, 5}, {0,
        // 3}} puts kind 2 in row 0 with a target of 5 and kind 0 in row 1 with a target of 3. A
        // kind listed twice would share one target between two rows.
        int r = 0;
        for (auto [kind, target] : kindAndTarget) {
            Data::SetIntSetting("quest_id_" + std::to_string(r++), kind);
            Data::SetIntSetting("quest_needed_value_" + std::to_string(kind), target);
            Data::SetIntSetting("quest_value_" + std::to_string(kind), 0);
            Data::SetBoolSetting("quest_reward_collected_" + std::to_string(kind), false);
        }
    }

    platform::ScriptedNetworkDate* date = nullptr;
    platform::AnalyticsRecorder analytics;
    platform::PhoneNotificationsRecorder notifications;
    engine::GameObject* controllers = nullptr;
    TimeController* clock = nullptr;
    DailyQuests* quests = nullptr;
    PathToGlory* ladder = nullptr;
};
