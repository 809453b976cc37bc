/*
 * Checks the wording of the long date and the moments at which the clock's texts change. The
 * second test replaces the wall clock with a variable, then moves that variable and the
 * controller's frames forward by equal amounts, so it crosses midnight without waiting.
 */
#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "shell/TimeTextsController.h"

using namespace shell;

namespace {

// The weekday counts from 0 for Sunday, the month from 1 for January. 11 takes "th" although it
// ends in 1, unlike 1 and 31.
TEST(DeviceClockTexts, LongDateSuffixes) {
    EXPECT_EQ(TimeTextsController::LongDate(5, 12, 18), "Friday, December 18th");
    EXPECT_EQ(TimeTextsController::LongDate(0, 1, 1), "Sunday, January 1st");
    EXPECT_EQ(TimeTextsController::LongDate(1, 3, 22), "Monday, March 22nd");
    EXPECT_EQ(TimeTextsController::LongDate(2, 5, 23), "Tuesday, May 23rd");
    EXPECT_EQ(TimeTextsController::LongDate(3, 8, 11), "Wednesday, August 11th");
    EXPECT_EQ(TimeTextsController::LongDate(4, 10, 31), "Thursday, October 31st");
}

TEST(DeviceClockTexts, TheTextsChangeAtTheNextWholeMinuteAndEverySixtySecondsAfter) {
    engine::World::Instance().Reset();
    double now = 1797638370.0;  // 23:59:30 UTC
    engine::Device::SetWallClock([&] { return now; }, 0);
    auto* object = engine::GameObject::Create("Clock");
    auto* time = engine::GameObject::Create("Time", object)->AddComponent<engine::Text>();
    auto* date = engine::GameObject::Create("Date", object)->AddComponent<engine::Text>();
    // Kept inactive while the lists are filled, so the controller has its texts when it is
    // switched on.
    object->SetActive(false);
    auto* clock = object->AddComponent<TimeTextsController>();
    clock->minutesTexts.emplace_back(time);
    clock->dateTexts.emplace_back(date);
    object->SetActive(true);
    EXPECT_EQ(time->GetText(), "23:59");
    EXPECT_EQ(date->GetText(), "18.12.2026") << "the short date until the first refresh";
    now += 29.9;
    clock->Frame(29.9f);
    clock->Frame(0.0f);
    EXPECT_EQ(time->GetText(), "23:59");
    // 23:59:59.9 plus 0.2 seconds is 00:00:00.1, just past the minute.
    now += 0.2;
    clock->Frame(0.2f);
    clock->Frame(0.0f);
    EXPECT_EQ(time->GetText(), "00:00");
    EXPECT_EQ(date->GetText(), "Saturday, December 19th");
    now += 60;
    clock->Frame(60.0f);
    clock->Frame(0.0f);
    EXPECT_EQ(time->GetText(), "00:01");
    // The lambda refers to the local now, so it must be gone before the test returns.
    engine::Device::SetWallClock(nullptr);
    engine::World::Instance().Reset();
}

}  // namespace
