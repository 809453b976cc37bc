#pragma once
// The game screen of a founded company, headless, with its random events and hacker attack: tests
// call the events' steps directly (with scripted draws where a value must be forced) or play them
// through real input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/DesktopFixture.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/StoreKeys.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "operations/HackerAttackMiniGame.h"
#include "operations/MiniGamesController.h"
#include "operations/RandomEvents.h"
#include "shell/FoundingState.h"
#include "support/RealInput.h"

class EventsFixture : public DesktopFixture {
public:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Random::Instance().Seed(29);
        shell::NewGameChoice choice;
        choice.companyName = "Nimbus Labs";
        shell::FoundingState::ApplyNewGame(choice);
        Data::SetBool("EmployeesGenerated", true);  // tests hire their own staff
        CustomDebug::SetDevelopmentEnvironment(true);
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors.emplace_back(line);
        });
    }
    void TearDown() override {
        engine::Random::Instance().ClearScript();
        CustomDebug::SetDevelopmentEnvironment(false);
        DesktopFixture::TearDown();
    }

    // The game screen; the date is moved off the days that skip the roll.
    RandomEvents& Events() {
        Load();
        EXPECT_TRUE(RandomEvents::Instance);
        TimeController::Day = 10;
        TimeController::Month = 5;
        return *RandomEvents::Instance;
    }
    // The same through the real frame loop.
    static RandomEvents& Events(RealInput& input) {
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        EXPECT_TRUE(RandomEvents::Instance);
        TimeController::Day = 10;
        TimeController::Month = 5;
        return *RandomEvents::Instance;
    }
    static HackerAttackMiniGame& Attack() { return *MiniGamesController::Instance->hackerAttack; }

    // Only event `index` can be drawn, with weight `weight`; the next day's roll is sure to happen.
    static void OnlyEvent(RandomEvents& events, int index, int weight = 10) {
        for (int i = 0; i < RandomEvents::EventsCount; ++i) events.SetWeight(i, i == index ? weight : 0);
        events.timer = 0;
        events.eventChance = 2.0f;
    }
    static Employee Member(const std::string& name = "Ines Varga", int salary = 100'000) {
        Employee e;
        e.name = name;
        e.development = e.development_potential = 60;
        e.researching = e.researching_potential = 60;
        e.age = 30;
        e.salary = salary;
        e.research_cooldown = 5;
        return e;
    }
    static void Staff(int count) {
        for (int i = 0; i < count; ++i) Data::MyEmployees.push_back(Member("Member " + std::to_string(i)));
    }
    // Puts product `id` of line `office` on sale in the next selling slot.
    static void Sell(int office, int id, int price = 1000, int popularity = 50) {
        const int slot = Data::GetInt("Sellings", 0);
        Data::SetInt("SellingOffice" + std::to_string(slot), office);
        Data::SetInt("SellingId" + std::to_string(slot), id);
        Data::SetInt("Sellings", slot + 1);
        const std::string key = std::string(store_keys::OfficeKey(office));
        Data::SetInt(key + "Price" + std::to_string(id), price);
        Data::SetInt(key + "Popularity" + std::to_string(id), popularity);
        Data::SetString(key + "Name" + std::to_string(id), "Nimbus " + std::to_string(id));
    }
    static std::string EventShown(RandomEvents& events) { return events.randomEventText->GetText(); }
    static std::string Question(RandomEvents& events) { return events.dilemmaText->GetText(); }
    static std::string Cap(const char* key, const std::vector<std::string>& args = {}) { return EventText(key, args); }

    // The errors the random events logged (the small test database logs its own).
    std::vector<std::string> EventErrors() const {
        std::vector<std::string> lines;
        for (const auto& line : errors)
            if (line.find("Random event") != std::string::npos) lines.push_back(line);
        return lines;
    }
    std::vector<std::string> errors;
};
