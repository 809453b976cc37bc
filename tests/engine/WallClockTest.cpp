/*
 * Pins the wall clock to one instant and zone offset to check the calendar fields and short texts
 * derived from it, and breaks raw epoch seconds down directly. The injected clock is static state,
 * so the fixture passes a null one after each test.
 */
#include <gtest/gtest.h>

#include "engine/Device.h"

namespace {

class WallClock : public ::testing::Test {
protected:
    void TearDown() override { engine::Device::SetWallClock(nullptr); }
};

TEST_F(WallClock, AnInjectedClockGivesUtcAndLocalTimeInShortForms) {
    // 2026-12-18 23:59:30 UTC, a Friday; the local zone one hour ahead.
    engine::Device::SetWallClock([] { return 1797638370.0; }, 3600);
    const auto utc = engine::Device::UtcNow();
    EXPECT_EQ(utc.year, 2026);
    EXPECT_EQ(utc.month, 12);
    EXPECT_EQ(utc.day, 18);
    EXPECT_EQ(utc.hour, 23);
    EXPECT_EQ(utc.second, 30);
    EXPECT_EQ(utc.weekday, 5);
    // One hour on is 00:59:30 on Saturday, so day and weekday must roll over too.
    const auto local = engine::Device::LocalNow();
    EXPECT_EQ(local.day, 19);
    EXPECT_EQ(local.weekday, 6);
    EXPECT_EQ(engine::Device::ShortTime(), "00:59");
    EXPECT_EQ(engine::Device::ShortDate(), "19.12.2026");
}

TEST_F(WallClock, CalendarBreakdownAcrossLeapDaysAndBeforeTheEpoch) {
    const auto leap = engine::Device::BreakDown(951782400.0);  // 2000-02-29 00:00 UTC, a Tuesday
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    EXPECT_EQ(leap.weekday, 2);
    // Rounding must go down, not toward zero: this is Wednesday, 31 December 1969, 23:59:59.
    const auto before = engine::Device::BreakDown(-1.0);
    EXPECT_EQ(before.year, 1969);
    EXPECT_EQ(before.hour, 23);
    EXPECT_EQ(before.second, 59);
    EXPECT_EQ(before.weekday, 3);
}

}  // namespace
