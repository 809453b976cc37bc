// The events that need no answer, with scripted draws: their conditions (a failed one changes nothing),
// amounts and texts, and the effects that other parts read.
#include "EventsFixture.h"

#include "market/FinanceController.h"
#include "operations/Upgrades.h"

using RandomEventsPlain = EventsFixture;

// The first draw chooses between factory and office, and the second is the share of the office
// level's price that burns. The damage is then held between 10,000 and 5,000,000 and also depends
// on the balance. A company that cannot pay the minimum has no fire at all.
TEST_F(RandomEventsPlain, AFireCostsAShareOfAnOfficeLevelWithinItsBounds) {
    RandomEvents& events = Events();
    struct Case {
        std::int64_t balance;
        int officeLevel;
        std::int64_t factoryService;
        double r, share;
        const char* text;
        std::int64_t damage;
    };
    // The expected damage is taken from the upgrade figures, so a change of office prices does not
    // break the test.
    const std::int64_t level0 = Upgrades::figures.officeMoney[0];
    // Draw 0 means the factory only when there is a factory service to pay; with a service of 0
    // the same draw burns the office. Level 0 uses the first price, as an index of -1 would read
    // outside the table, and its damage is cut to whole thousands.
    const Case cases[] = {
        {30'000, 1, 0, 0, 1.0, "office_fire_event", 10'000},                   // balance / 6 = 5,000: raised to 10,000
        {100'000'000, 0, 0, 0, 1.0, "office_fire_event", level0 / 1000 * 1000},  // level 0 reads as level 1
        {100'000'000, 1, 500'000, 0, 1.0, "factory_fire_event", level0},
        {100'000'000, 1, 500'000, 2, 1.0, "office_fire_event", level0},        // r = 2: the office burns
        {100'000'000, 9, 0, 1, 1.0, "office_fire_event", 5'000'000},           // at most 5,000,000
    };
    for (const Case& c : cases) {
        Data::SetLong("Balance", c.balance);
        Data::SetInt("OfficeLevel", c.officeLevel);
        Data::SetLong("FactoryService", c.factoryService);
        engine::ScriptedDraws draws{c.r, c.share};
        ASSERT_TRUE(events.FireEvent());
        EXPECT_EQ(c.balance - Data::GetLong("Balance"), c.damage) << c.balance << " " << c.officeLevel;
        EXPECT_EQ(EventShown(events), Cap(c.text, {CustomMath::FormatInt(c.damage)}));
    }
    // One below the minimum damage of 10,000: the event returns false and must leave the balance
    // as it was.
    Data::SetLong("Balance", 9'999);
    EXPECT_FALSE(events.FireEvent());
    EXPECT_EQ(Data::GetLong("Balance"), 9'999);
}

// The damage to the player and the fall of the rivals are independent: a first draw of 0 spares
// the player, yet the price of every company still gets its own factor.
TEST_F(RandomEventsPlain, AnEcologicalCatastropheLowersEveryRivalEvenWithoutDamage) {
    RandomEvents& events = Events();
    for (int c = 0; c < 12; ++c) Data::SetLong("CompanyPrice" + std::to_string(c), 1'000'000);
    Data::SetLong("Balance", 5'000);
    {
        // After the leading 0 come twelve factors, one per company in order: 0.9 turns 1,000,000
        // into 900,000, 1 leaves it and 0.95 gives 950,000.
        engine::ScriptedDraws draws{0, 0.9, 1, 0.95, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        ASSERT_TRUE(events.EcologicalCatastrophyEvent());
    }
    EXPECT_EQ(Data::GetLong("Balance"), 5'000);
    EXPECT_EQ(EventShown(events), Cap("ecological_catastrophy_event.no_damage"));
    EXPECT_EQ(Data::GetLong("CompanyPrice0"), 900'000);
    EXPECT_EQ(Data::GetLong("CompanyPrice1"), 1'000'000);
    EXPECT_EQ(Data::GetLong("CompanyPrice2"), 950'000);
    Data::SetLong("Balance", 1'000'000'000);
    // A quarter of 1,000,000,000 would be 250,000,000, so the cap of 10,000,000 applies. The
    // rivals are not checked again, so only the damage draws are scripted.
    engine::ScriptedDraws draws{1, 0.25};
    ASSERT_TRUE(events.EcologicalCatastrophyEvent());
    EXPECT_EQ(Data::GetLong("Balance"), 990'000'000);  // at most 10,000,000
}

TEST_F(RandomEventsPlain, ADemandChangeRunsOnOneFreeLineAndRaisesItsSalesUntilItEnds) {
    RandomEvents& events = Events();
    // This baseline is compared twice, once while the demand runs and once after it ends, to show
    // that the effect is fully taken back.
    const double before = FinanceController::GetMultipliers(1, 3);
    {
        engine::ScriptedDraws draws{1, 0};  // the tablets, p = 0: nothing happens
        EXPECT_FALSE(events.DemandEvent());
    }
    // A failed start must leave no trace: neither a timer key nor a raised count, or the line
    // would look occupied.
    EXPECT_FALSE(Data::HasInt("TabletDemandTimer"));
    EXPECT_EQ(Data::GetInt("DemandOffices"), 0);
    {
        // The second draw counts steps of five percent, so 6 means +30 % and the -5 used further
        // down means -25 %. The third is the length in days.
        engine::ScriptedDraws draws{1, 6, 15};  // the tablets, +30 %, 15 days
        ASSERT_TRUE(events.DemandEvent());
    }
    EXPECT_EQ(EventShown(events), Cap("high_demand_event", {"tablets", "30"}));
    EXPECT_GT(FinanceController::GetMultipliers(1, 3), before + 0.1);
    // Three more lines: all four run, and no fifth change can start.
    for (int free : {3, 2, 1}) {  // the first free line each time; the last draw has one line to pick
        // With a single free line there is no choice to make, so no draw is used for it. A leading
        // 0 in that case would be taken as the strength, and a strength of 0 starts nothing.
        engine::Random::Instance().Script(free > 1 ? std::initializer_list<double>{0, -5, 20} : std::initializer_list<double>{-5, 20});
        ASSERT_TRUE(events.DemandEvent());
        engine::Random::Instance().ClearScript();
    }
    EXPECT_EQ(EventShown(events), Cap("low_demand_event", {"OS", "25"}));
    EXPECT_FALSE(events.DemandEvent());
    // The stored count disagrees with the timers: with no free line nothing happens (no endless draw).
    Data::SetInt("DemandOffices", 2);
    EXPECT_FALSE(events.DemandEvent());
    // Fifteen days end the tablets' change, while the other three were given twenty and still run;
    // the tablets' multiplier must not depend on them. Panels that open on the way are closed each
    // day.
    for (int day = 0; day < 15; ++day) {
        events.DailyUpdate();
        if (events.EventPanelOpen()) events.CloseRandomEvent();
    }
    EXPECT_NEAR(FinanceController::GetMultipliers(1, 3), before, 1e-5);
}

TEST_F(RandomEventsPlain, ADefectLeavesOneUnsoldCopyAndAtMostATenth) {
    RandomEvents& events = Events();
    Sell(0, 0);
    Sell(3, 0);
    Data::SetInt("SmartphoneProductionCost0", 100);
    struct Case {
        std::int64_t made, sold;
        int draw;
        std::int64_t removed;
    };
    // With everything sold nothing is removed. A batch of 50 is limited to its tenth, 5. Of
    // 1,000,000 the draw itself decides, as 10,000 is under both limits. With 100,000 made and
    // 99,990 sold, ten are left, so nine go and one stays.
    const Case cases[] = {{1000, 1000, 10, 0}, {50, 0, 249, 5}, {1'000'000, 10, 100, 10'000}, {100'000, 99'990, 100, 9}};
    for (const Case& c : cases) {
        Data::SetLong("SmartphoneCopiesMade0", c.made);
        Data::SetLong("SmartphoneCopiesSold0", c.sold);
        engine::ScriptedDraws draws{0, static_cast<double>(c.draw)};
        ASSERT_TRUE(events.DefectEvent());
        EXPECT_EQ(c.made - Data::GetLong("SmartphoneCopiesMade0"), c.removed) << c.made << " " << c.sold;
    }
    // The draw picks among the products on sale, so 1 is the operating system, which has no copies
    // to spoil, and the event fails.
    engine::ScriptedDraws os{1};
    EXPECT_FALSE(events.DefectEvent());  // never an operating system
    // A device that costs nothing to produce is refused too, even when the draw picks it.
    Data::SetInt("SmartphoneProductionCost0", 0);
    engine::ScriptedDraws free{0};
    EXPECT_FALSE(events.DefectEvent());
}

// Two records work together: the weight belongs to the save slot, while the fact that the protest
// has happened belongs to the device and outlives the slot.
TEST_F(RandomEventsPlain, TheMicrowaveProtestHappensOncePerDevice) {
    RandomEvents& events = Events();
    Data::SetLong("Fans", 60'000);
    ASSERT_TRUE(events.MicrowaveRebelEvent());
    EXPECT_EQ(Data::GetLong("Fans"), 54'000);
    EXPECT_EQ(EventShown(events), EventCountText("microwave_rebel_event", 6000, {"6000"}));
    EXPECT_NE(EventShown(events).find("6000 fans have turned away"), std::string::npos);
    EXPECT_EQ(Data::GetIntArray("EventChances")[6], 0);
    Data::Save();
    // Another save slot on the same device: drawn once, it does not happen and its weight drops to 0.
    Data::StartNewSlot(1);
    Data::SetLong("Fans", 60'000);
    // The new slot starts with the normal weight of 25, so the event can still be drawn there. The
    // first attempt fails on the device's record and then sets the weight to 0.
    events.StartEvents();
    EXPECT_EQ(events.chances[6], 25);
    EXPECT_FALSE(events.MicrowaveRebelEvent());
    EXPECT_EQ(Data::GetLong("Fans"), 60'000);
    EXPECT_EQ(Data::GetIntArray("EventChances")[6], 0);
    // The total has to fall along with the weight, or a draw could land in the range of an event
    // that no longer has one.
    EXPECT_EQ(events.totalChance, 275);
}

TEST_F(RandomEventsPlain, MoneyEventsAndTheLabourMarket) {
    RandomEvents& events = Events();
    Data::SetLong("Balance", 999'999);
    EXPECT_FALSE(events.TaxDeductionEvent());
    Data::SetLong("Balance", 1'000'000);
    {
        // A draw of 8 divides the balance: 1,000,000 / 8 = 125,000. The check just above shows
        // that 999,999 is one too few for the event.
        engine::ScriptedDraws draws{8};
        ASSERT_TRUE(events.TaxDeductionEvent());  // 125,000
    }
    EXPECT_EQ(Data::GetLong("Balance"), 1'125'000);
    {
        // A tenth of 1,125,000 would be 112,500, so the minimum of 5,000,000 is paid instead.
        engine::ScriptedDraws draws{0.1};
        ASSERT_TRUE(events.BigInvestorEvent());  // at least 5,000,000
    }
    EXPECT_EQ(Data::GetLong("Balance"), 6'125'000);

    Data::MyEmployees.push_back(Member("A", 100'000));
    Data::MyEmployees.push_back(Member("B", 12'000'000));
    Data::FreeSearchEmployees.push_back(Member("C", 14'400'000));  // x 150 overflows 32 bits
    Data::PayedSearchEmployees.push_back(Member("D", 15'000'000));
    Data::SetFloat("SalaryMultiplier", 1.0f);
    // The rise reaches the staff and both lists of candidates, each salary held at 15,000,000:
    // 12,000,000 would become 16,800,000, and the one already at the cap stays there.
    engine::ScriptedDraws draws{8};  // +40 %
    ASSERT_TRUE(events.HighLaborMarketCompetitionEvent());
    EXPECT_EQ(Data::MyEmployees[0].salary, 140'000);
    EXPECT_EQ(Data::MyEmployees[1].salary, 15'000'000);
    EXPECT_EQ(Data::FreeSearchEmployees[0].salary, 15'000'000);
    EXPECT_EQ(Data::PayedSearchEmployees[0].salary, 15'000'000);
    EXPECT_FLOAT_EQ(Data::GetFloat("SalaryMultiplier"), 1.4f);
    EXPECT_EQ(EventShown(events), Cap("high_labor_market_competition_event", {"40"}));
}

TEST_F(RandomEventsPlain, ASocialMediaHitAndAnEmployeesMistake) {
    RandomEvents& events = Events();
    EXPECT_FALSE(events.SocialMediaEvent());  // nothing on sale
    Sell(0, 0, 1000, 10);
    // This product sits in slot 4 but is second on the sales list, so the draw of 1 below only
    // finds it when it is read as a position in that list. Its 90 + 20 is held at 100.
    Sell(1, 4, 1000, 90);
    {
        engine::ScriptedDraws draws{0};
        ASSERT_TRUE(events.SocialMediaEvent());
    }
    EXPECT_EQ(Data::GetInt("SmartphonePopularity0"), 30);
    EXPECT_EQ(EventShown(events), Cap("social_media_event", {"Nimbus 0"}));
    {
        engine::ScriptedDraws draws{1};
        ASSERT_TRUE(events.SocialMediaEvent());
    }
    EXPECT_EQ(Data::GetInt("TabletPopularity4"), 100);

    Staff(10);
    Data::SetInt("Developments", 2);
    Data::SetInt("DevelopmentOffice1", 2);
    Data::SetInt("DevelopmentComponent1", 3);
    Data::SetString("CpuName3", "Forge 3");
    Data::SetInt("DevelopmentNeeded1", 1000);
    Data::SetInt("DevelopmentGenerated1", 50);
    {
        // The drawn quarter of the 1,000 needed would be 250, but only 50 have been generated, so
        // progress stops at 0. The text reports what was really lost: 50 of 1,000, or 5 %.
        engine::ScriptedDraws draws{1, 0.25};
        ASSERT_TRUE(events.EmployeeMistakeEvent());
    }
    EXPECT_EQ(Data::GetInt("DevelopmentGenerated1"), 0);
    EXPECT_EQ(EventShown(events), Cap("employee_mistake_event", {"Forge 3", "5"}));
    // The reported percentage divides by the needed amount, so a need of 0 has to be turned away
    // before any progress is changed.
    Data::SetInt("DevelopmentNeeded1", 0);  // no need: no share to lose
    Data::SetInt("DevelopmentGenerated1", 50);
    engine::ScriptedDraws draws{1};
    EXPECT_FALSE(events.EmployeeMistakeEvent());
    EXPECT_EQ(Data::GetInt("DevelopmentGenerated1"), 50);
}

TEST_F(RandomEventsPlain, ADowntimeSkipsTheStaffDay) {
    RandomEvents& events = Events();
    Staff(1);
    Data::SetInt("Developments", 1);
    Data::SetInt("DevelopmentNeeded0", 100'000);
    Data::SetInt("DevelopmentGenerated0", 0);
    {
        // The draw is the length in days; after the two days played below, the timer must read 1.
        engine::ScriptedDraws draws{3};
        ASSERT_TRUE(events.DowntimeEvent());
    }
    EXPECT_FALSE(events.DowntimeEvent());  // one at a time
    Clock().TimeScaleButton(2);
    for (int day = 0; day < 2; ++day) {
        // The date changes while the day is still being worked through, so the wait goes on until
        // the clock has left its tick. Checking earlier could miss progress added later in the
        // same day.
        const int today = TimeController::TotalDays;
        while (TimeController::TotalDays == today || Clock().InTick()) Frames(1, Clock().DayLength());
    }
    EXPECT_EQ(Data::GetInt("DevelopmentGenerated0"), 0);
    EXPECT_EQ(Data::GetInt("DowntimeTimer"), 1);
}
