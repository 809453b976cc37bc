/*
 * Checks the two card lists of the desktop, developments and products on sale, with the header,
 * office picture and balance around them. A test writes numbered slot records and their count to
 * the store, loads the screen, which builds a card for a slot, then calls the controller and
 * compares store and cards. Adding, removing and replacing have to keep the count, the records and
 * the cards in step. Slot numbers follow the save order, while the place of a selling card on
 * screen follows its revenue.
 */
#include "DesktopFixture.h"

#include "core/CustomDebug.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "core/Variables.h"
#include "shell/Office.h"
#include "shell/MenuDevelopment.h"
#include "shell/SellingComponent.h"

using namespace shell;

namespace {

class DesktopLists : public DesktopFixture {
protected:
    // Writes one development record under keys that end in n. The count in "Developments" is left
    // alone, so the caller has to set it as well.
    static void Development(int n, int office, int product, int needed, int generated, bool paused = false, bool finished = false) {
        Data::SetInt("DevelopmentOffice" + std::to_string(n), office);
        Data::SetInt("DevelopmentComponent" + std::to_string(n), product);
        Data::SetInt("DevelopmentNeeded" + std::to_string(n), needed);
        Data::SetInt("DevelopmentGenerated" + std::to_string(n), generated);
        Data::SetBool("DevelopmentPaused" + std::to_string(n), paused);
        Data::SetBool("DevelopmentFinished" + std::to_string(n), finished);
    }
    // Writes one selling record and the weekly revenue that decides the card's place in the list.
    // The count in "Sellings" is up to the caller.
    static void Selling(int n, int office, int id, std::int64_t weekly = 0) {
        Data::SetInt("SellingOffice" + std::to_string(n), office);
        Data::SetInt("SellingId" + std::to_string(n), id);
        // Office 6 shares the key prefix of office 3; other offices use the prefix at their own
        // index.
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(office == 6 ? 3 : office)]);
        Data::SetLong(key + "WeeklyRevenue" + std::to_string(id), weekly);
    }
    // A missing object counts as inactive, so a check needs no null test of its own.
    static bool Active(engine::GameObject* o) { return o && o->ActiveSelf(); }
};

TEST_F(DesktopLists, RateIndicatorsCountActiveDevelopmentsAndProductsOnSale) {
    // (active developments, paused or finished ones, badge) and (products on sale, badge)
    struct Dev {
        int active, idle;
        const char* badge;
    };
    // Each running development after the first adds 10 percent: two give +10%, three give +20%.
    // Seven would come to 60 but stop at +50%, and a single one shows no badge.
    for (const Dev c : {Dev{1, 2, nullptr}, Dev{2, 0, "+10%"}, Dev{3, 1, "+20%"}, Dev{7, 1, "+50%"}}) {
        Data::SetInt("Developments", c.active + c.idle);
        // Slots below active are running; of the idle ones after them, even slots are paused and
        // odd slots finished. With {1, 2} slot 0 runs, slot 1 is finished and slot 2 is paused, so
        // a badge there would mean that idle ones were counted.
        for (int n = 0; n < c.active + c.idle; ++n) Development(n, 0, n, 100, 0, n >= c.active && n % 2 == 0, n >= c.active && n % 2 == 1);
        auto& d = Load();
        EXPECT_EQ(Active(d.developmentsSpeedObject.Get()), c.badge != nullptr) << c.active;
        if (c.badge) {
            EXPECT_EQ(d.developmentsSpeedText->GetText(), c.badge);
        }
        engine::World::Instance().Reset();
    }
    // The developments are emptied so that the second table loads products alone.
    Data::SetInt("Developments", 0);
    struct Sell {
        int sellings;
        const char* badge;
    };
    // Five products are free of any loss and each further one takes 10 percent: 6 gives -10%, 8
    // gives -30%, and 12 stops at -50% where the sum would be 70.
    for (const Sell c : {Sell{5, nullptr}, Sell{6, "-10%"}, Sell{8, "-30%"}, Sell{12, "-50%"}}) {
        Data::SetInt("Sellings", c.sellings);
        for (int n = 0; n < c.sellings; ++n) Selling(n, 0, n);
        auto& d = Load();
        EXPECT_EQ(Active(d.sellingsSpeedObject.Get()), c.badge != nullptr) << c.sellings;
        if (c.badge) {
            EXPECT_EQ(d.sellingsSpeedText->GetText(), c.badge);
        }
        engine::World::Instance().Reset();
    }
}

TEST_F(DesktopLists, RemovingDevelopmentSlotZeroOfThreeMovesTheOthersDown) {
    Data::SetInt("Developments", 3);
    Development(0, 0, 4, 100, 10);
    Development(1, 1, 5, 200, 50, true);
    Development(2, 2, 6, 300, 300, false, true);
    auto& d = Load();
    // Slots 1 and 2 move down as whole records, flags included, and the slot left over at the end
    // is blanked. Its office and component become -1 because 0 is a valid number for both; the
    // amounts become 0 and the flags false.
    d.RemoveDevelopment(0);
    EXPECT_EQ(Data::GetInt("Developments"), 2);
    EXPECT_EQ(Data::GetInt("DevelopmentComponent0"), 5);
    EXPECT_TRUE(Data::GetBool("DevelopmentPaused0"));
    EXPECT_EQ(Data::GetInt("DevelopmentOffice1"), 2);
    EXPECT_TRUE(Data::GetBool("DevelopmentFinished1"));
    EXPECT_EQ(Data::GetInt("DevelopmentComponent2"), -1);
    EXPECT_EQ(Data::GetInt("DevelopmentOffice2"), -1);
    EXPECT_EQ(Data::GetInt("DevelopmentGenerated2"), 0);
    EXPECT_EQ(Data::GetInt("DevelopmentNeeded2"), 0);
    EXPECT_FALSE(Data::GetBool("DevelopmentFinished2"));
    EXPECT_FALSE(Data::GetBool("DevelopmentPaused2"));
    ASSERT_EQ(d.Developments().size(), 2u);
    EXPECT_EQ(d.Developments()[0]->Slot(), 0);
    EXPECT_TRUE(d.Developments()[0]->DevPaused()) << "re-initialised, it keeps its paused look";
    EXPECT_TRUE(d.Developments()[1]->DevFinished());
    // A removed card leaves Developments() at once, but its object stays in the parent until it
    // has shrunk. The children are therefore counted only after a wait: two cards and the spacer
    // make three.
    Seconds(0.5f);
    EXPECT_EQ(d.developmentsParent->Children().size(), 3u) << "the removed card shrank away (the top spacer stays)";
}

TEST_F(DesktopLists, SlotsOutsideTheListsLogAndChangeNothing) {
    Data::SetInt("Developments", 1);
    Development(0, 0, 0, 100, 0);
    Data::SetInt("Sellings", 2);
    Selling(0, 0, 1);
    Selling(1, 1, 2);
    auto& d = Load();
    // Debug is switched on after loading and the log cleared last, so the lines looked for below
    // come from the three calls that follow.
    Data::SetBoolSetting("debug", true);
    CustomDebug::CheckDebug();
    ClearLog();
    // With one development and two products stored, 3 and 2 lie past the end, 2 being the first
    // free slot, and -1 lies before the start.
    d.RemoveDevelopment(3);
    d.RemoveSelling(2);
    d.RemoveSelling(-1);
    EXPECT_TRUE(Logged("Remove development error: 3"));
    EXPECT_TRUE(Logged("Remove selling error: 2"));
    EXPECT_EQ(Data::GetInt("Developments"), 1);
    EXPECT_EQ(Data::GetInt("Sellings"), 2);
    EXPECT_EQ(d.Sellings().size(), 2u);
}

TEST_F(DesktopLists, AnOperatingSystemReplacesItsPredecessorOfTheSameSeriesAndDevice) {
    Data::SetInt("Sellings", 2);
    Selling(0, 0, 1);
    // Slot 1 holds operating system 4: products added as "OS" are stored under office 3.
    Selling(1, 3, 4);
    Data::SetInt("OSSeries4", 2);
    Data::SetBool("OSForTablets4", false);
    auto& d = Load();
    Data::SetInt("OSSeries5", 2);
    Data::SetBool("OSForTablets5", false);
    // Systems 4 and 5 agree in series (2) and in not being for tablets, so 5 takes over slot 1 and
    // the count stays at 2. The series and the tablet flag are stored before the call, which has
    // to compare them.
    d.AddSelling("OS", 5);
    EXPECT_EQ(Data::GetInt("Sellings"), 2);
    EXPECT_EQ(Data::GetInt("SellingId1"), 5);
    EXPECT_EQ(d.Sellings()[1]->ProductID(), 5);

    Data::SetInt("OSSeries6", 2);
    Data::SetBool("OSForTablets6", true);  // the same series for tablets: a slot of its own
    d.AddSelling("OS", 6);
    EXPECT_EQ(Data::GetInt("Sellings"), 3);
    EXPECT_EQ(Data::GetInt("SellingOffice2"), 3);
    EXPECT_EQ(Data::GetInt("SellingId2"), 6);
    EXPECT_EQ(d.Sellings().size(), 3u);
}

TEST_F(DesktopLists, DiscountOfThirtyPercentAndClosingWithoutAChoice) {
    Data::SetInt("Sellings", 1);
    Selling(0, 0, 7);
    Data::SetInt("SmartphonePrice7", 999);
    Data::SetInt("SmartphonePopularity7", 40);
    auto& d = Load();
    Clock().TimeScaleButton(1);
    d.OpenSaleComponent(0);
    EXPECT_EQ(TimeController::TactSpeed, 0);
    // The new price is 999 * 70 / 100 = 699.3, stored as 699, with the 999 kept beside it as the
    // original price. The sale percent holds the 70 that remain, while the card shows the 30 taken
    // off.
    d.SelectSalePercent(30);
    EXPECT_EQ(Data::GetInt("SmartphonePrice7"), 699);
    EXPECT_EQ(Data::GetInt("SmartphoneOriginalPrice7"), 999);
    EXPECT_EQ(Data::GetInt("SmartphonePopularity7"), 67);
    EXPECT_EQ(Data::GetInt("SmartphoneSalePercent7"), 70);
    EXPECT_EQ(d.Sellings()[0]->saleText->GetText(), "-30%");
    // A card that already has a discount no longer offers its sale button.
    EXPECT_FALSE(d.Sellings()[0]->saleButton->ActiveSelf());
    EXPECT_EQ(TimeController::TactSpeed, 1) << "the game resumes when the panel closes";

    // Opened again on the discounted product, so a choice applied by mistake would show as a price
    // other than 699.
    d.OpenSaleComponent(0);
    d.CloseSalePanel();
    EXPECT_EQ(Data::GetInt("SmartphonePrice7"), 699) << "closing applies nothing";
    EXPECT_EQ(Pauses(), 0);
    EXPECT_EQ(TimeController::TactSpeed, 1);
}

TEST_F(DesktopLists, CardsAreOrderedByWeeklyRevenueAfterTheFirstChild) {
    Data::SetInt("Sellings", 3);
    Selling(0, 0, 1, 50);
    Selling(1, 1, 2, 900);
    Selling(2, 2, 3, 300);
    auto& d = Load();
    const auto& children = d.sellingsParent->Children();
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[0]->Name(), "Top");
    // Revenues of 50, 900 and 300 put slot 1 first, slot 2 next and slot 0 last. The cards start
    // at index 1 because the spacer keeps index 0.
    EXPECT_EQ(children[1].get(), d.Sellings()[1]->Owner());
    EXPECT_EQ(children[2].get(), d.Sellings()[2]->Owner());
    EXPECT_EQ(children[3].get(), d.Sellings()[0]->Owner());
    EXPECT_EQ(d.Sellings()[0]->Slot(), 0) << "slot numbers keep the save order";
}

TEST_F(DesktopLists, OfficePictureAndItsColoursFollowTheStoredLevel) {
    Data::SetInt("OfficeLevel", 6);
    auto& d = Load();
    ASSERT_EQ(d.offices.size(), 10u);
    EXPECT_EQ(d.office.Get(), d.offices[6].Get());
    // Just the picture at the stored level may be active; a second one would be drawn together
    // with it.
    for (int level = 0; level < 10; ++level) EXPECT_EQ(d.offices[static_cast<size_t>(level)]->Owner()->ActiveSelf(), level == 6);
    // A picture may have more desks than the capacity of its level, but not fewer.
    EXPECT_GE(static_cast<int>(d.offices[6]->desks.size()), Variables::OfficeCapacities[6]);
    const engine::Color expected = d.officeBackgroundElementColors[6];
    EXPECT_EQ(d.BackgroundElementsColor(), expected);
    EXPECT_EQ(d.expensesTexts[0]->GetColor(), d.officeExpensesColors[6]);
}

TEST_F(DesktopLists, DailyRefreshShowsThePatchPanelAndTheHeader) {
    // Loaded with no patch under way, so the panel can appear only through the daily refresh.
    Data::SetInt("OSPatchNeeded", 0);
    auto& d = Load();
    Data::SetInt("OSPatchNeeded", 400);
    Data::SetInt("OSPatchGenerated", 100);
    Data::SetLong("Fans", 12345);
    Data::SetInt("ResearchPoints", 2500);
    d.DailyUpdate();
    EXPECT_FALSE(d.leftPanel->ActiveSelf());
    EXPECT_TRUE(d.osPatchPanel->ActiveSelf());
    // 100 of 400 is 25 percent, shown without decimals; the order further down, 1 of 3, is shown
    // as 33.3%.
    EXPECT_EQ(d.osPatchProgressText->GetText(), "25%");
    EXPECT_EQ(d.fansText->GetText(), "12,345");
    EXPECT_EQ(d.researchPointsText->GetText(), "2,500");
    Data::SetInt("OSPatchNeeded", 0);
    // The patch ends and the order begins before the same refresh, so one call has to hide the
    // first panel and fill in the second.
    Data::SetInt("GovernmentalOrderNeeded", 3);
    Data::SetInt("GovernmentalOrderGenerated", 1);
    d.DailyUpdate();
    EXPECT_FALSE(d.osPatchPanel->ActiveSelf());
    EXPECT_EQ(d.governmentalOrderProgressText->GetText(), "33.3%");
    Data::SetInt("GovernmentalOrderNeeded", 0);
    // With neither a patch nor an order under way the left panel comes back.
    d.DailyUpdate();
    EXPECT_TRUE(d.leftPanel->ActiveSelf());
    // The weekday mark of (TotalDays + 1) mod 7 is the bright one.
    const int mark = (TimeController::TotalDays + 1) % 7;
    // An alpha above 0.9 counts as bright, and the other six marks have to stay at or below it.
    // With TotalDays at 6 the mark is 7 % 7 = 0, the first of the row.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(d.weekdayImage[static_cast<size_t>(i)]->GetColor().a > 0.9f, i == mark);
}

TEST_F(DesktopLists, BalanceFollowsTheStoreAfterItsDelay) {
    auto& d = Load();
    Data::SetLong("Balance", 1'234'567);
    // The request starts a delay of 0.1 s before the text changes. Three frames fall within it,
    // and the 0.15 s after them carry the clock past it.
    UIController::UpdateMoney();
    Frames(3);  // within 0.1 s
    EXPECT_NE(d.balanceText->GetText(), "1,234,567");
    Seconds(0.15f);
    EXPECT_EQ(d.balanceText->GetText(), "1,234,567");
    // No new request is made here, so the text has to pick the change up by itself within one
    // frame.
    Data::SetLong("Balance", 7);
    Frames(1);
    EXPECT_EQ(d.balanceText->GetText(), "7") << "after a first request it follows the stored balance";
}

}  // namespace

// A damaged count is bounded by the slot records that exist, logged once and written back, so a count of
// two billion builds three cards, not a frozen screen.
TEST_F(DesktopLists, StoredCountsBeyondTheirSlotRecordsAreBoundedByThem) {
    Data::SetInt("Sellings", 2147483647);
    for (int n = 0; n < 3; ++n) Selling(n, 0, n);
    // Slot 3 gets an office but no SellingId, so it does not count as a record and the bound stays
    // at 3.
    Data::SetInt("SellingOffice3", 1);  // half a record ends the list
    Data::SetInt("Developments", 100000);
    Development(0, 0, 0, 100, 0);
    Development(1, 1, 1, 100, 0);
    auto& d = Load();
    EXPECT_EQ(d.Sellings().size(), 3u);
    EXPECT_EQ(d.Developments().size(), 2u);
    EXPECT_EQ(Data::GetInt("Sellings"), 3);
    EXPECT_EQ(Data::GetInt("Developments"), 2);
    EXPECT_EQ(LoggedCount("Sellings 2147483647 bounded by the stored slots to 3"), 1);
    EXPECT_EQ(LoggedCount("Developments 100000 bounded by the stored slots to 2"), 1);
    Seconds(1.0f);  // the next days read the bounded counts
    EXPECT_EQ(Data::GetInt("Sellings"), 3);

    // The world is dropped but the store is kept, so the records of slots 0 to 2 still exist. A
    // count of -5 nevertheless gives an empty list and is written back as 0.
    engine::World::Instance().Reset();
    Data::SetInt("Sellings", -5);  // a negative count is no list at all
    EXPECT_EQ(Load().Sellings().size(), 0u);
    EXPECT_EQ(Data::GetInt("Sellings"), 0);
}
