/*
 * Drives CopiesPanel, which turns finished developments into numbers of copies to produce and pays
 * for them from the balance. A test writes the balance and developments into Data, then Initialize
 * builds one row for each slot given. Copies come from slider shares until ClickInputFieldsButton
 * turns them into typed numbers, and ClickSlidersButton goes back. The tests read the results from
 * Components, _inputExpenses and totalBudjetUsed. Data has to be filled before Initialize, and
 * Initialize works once until _initialized is cleared. Two static helpers, for colour and for
 * reading typed text, are tested without the fixture.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "release/CopiesPanel.h"
#include "shell/TrainingController.h"
#include "support/StoreFixture.h"

namespace {

// The production run on its own: no views, no desktop.
class ProductionRun : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
        panel = engine::GameObject::Create("Release")->AddComponent<CopiesPanel>();
        // One frame of a sixtieth of a second passes with the panel in the world before a test
        // calls Initialize.
        engine::World::Instance().Step(1.0f / 60);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        // IsTraining is static and would outlive the test: a value left true would hide the
        // typed-mode button in a later one.
        shell::TrainingController::IsTraining = false;
        StoreFixture::TearDown();
    }
    // A finished development in `slot`: a product of line `office` with a unit cost.
    static void Development(int slot, int office, int id, int cost) {
        // Indexed by `office`, so it must be 0 to 3. The order fixes the Data prefix of each line:
        // 1 gives the "Tablet" keys.
        static const char* const keys[] = {"Smartphone", "Tablet", "Cpu", "OS"};
        // Slot and product id are separate numbers. Development(1, 1, 2, 200) writes
        // DevelopmentOffice1 = 1 and DevelopmentComponent1 = 2, but TabletProductionCost2 = 200
        // and the name "Tablet 2".
        Data::SetInt("DevelopmentOffice" + std::to_string(slot), office);
        Data::SetInt("DevelopmentComponent" + std::to_string(slot), id);
        Data::SetBool("DevelopmentFinished" + std::to_string(slot), true);
        Data::SetInt(std::string(keys[office]) + "ProductionCost" + std::to_string(id), cost);
        Data::SetString(std::string(keys[office]) + "Name" + std::to_string(id), std::string(keys[office]) + " " + std::to_string(id));
    }
    // Borrowed from the game object made in SetUp; no test deletes it.
    CopiesPanel* panel = nullptr;
};

// Green is 0.5 + rating / 10 and stops at 1 from rating 5 on; red is 1 up to 5 and then 1.5 -
// rating / 10. At 7.5 that gives red 0.75 and green 1. A rating above 10 is not clamped: 12 gives
// red 0.3. Blue is the same in every case and alpha is the argument passed in.
TEST(RatingColor, RedBelowFiveGreenAboveYellowBetween) {
    struct Case {
        float rating, red, green;
    };
    for (const Case c : {Case{0, 1, 0.5f}, Case{2.5f, 1, 0.75f}, Case{5, 1, 1}, Case{7.5f, 0.75f, 1}, Case{10, 0.5f, 1},
                         Case{12, 0.3f, 1}}) {
        const auto color = CopiesPanel::GetRatingColor(c.rating, 0.4f);
        EXPECT_FLOAT_EQ(color.r, c.red) << c.rating;
        EXPECT_FLOAT_EQ(color.g, c.green) << c.rating;
        EXPECT_FLOAT_EQ(color.b, 0.5f);
        EXPECT_FLOAT_EQ(color.a, 0.4f);
    }
}

TEST(TypedCopies, DigitsOnlyNoDigitIsNoEntryAndTooManyDigitsReadAsTheCap) {
    struct Case {
        const char* text;
        bool read;
        std::int64_t value;
    };
    // Non-digits are skipped, not treated as an end, so " 12 copies 5" joins to 125. A minus sign
    // counts for nothing. The last two cases stand on either side of the limit: the largest 64-bit
    // number reads as TypedMax, the one below it comes back exact.
    for (const Case c : {Case{"1,000", true, 1000}, Case{"0", true, 0}, Case{" 12 copies 5", true, 125}, Case{"abc", false, -7},
                         Case{"-", false, -7}, Case{"99999999999999999999999", true, CopiesPanel::TypedMax},
                         Case{"9223372036854775807", true, CopiesPanel::TypedMax}, Case{"9223372036854775806", true, 9223372036854775806}}) {
        // A value no text can give: still finding -7 afterwards proves that a failed read leaves
        // the output alone.
        std::int64_t value = -7;
        EXPECT_EQ(CopiesPanel::ReadTyped(c.text, value), c.read) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(ProductionRun, SliderSharesFollowTheLargestSliderAndTheirRatios) {
    // A row's share is largest slider x own slider / sum of sliders, cut to a whole per cent.
    // Sliders 100 and 50 give 66.7 and 33.3, so 66 and 33 per cent. Three sliders at 50 give 16.7,
    // so 16 each and 48 per cent spent together. With all sliders at 0 the sum is 0 too, and the
    // result must be no copies.
    struct Case {
        std::vector<int> offices;
        std::vector<float> sliders;  // empty: the default 50
        std::vector<std::int64_t> copies;
        std::int64_t spent;
    };
    // Balance 10,000,000; unit cost 100 everywhere, so one per cent buys 1,000 copies.
    const std::vector<Case> cases{
        {{0}, {}, {50'000}, 5'000'000},
        {{0, 1}, {}, {25'000, 25'000}, 5'000'000},
        {{0, 1, 2}, {}, {16'000, 16'000, 16'000}, 4'800'000},
        {{0, 1, 2}, {100, 100, 100}, {33'000, 33'000, 33'000}, 9'900'000},
        {{0}, {100}, {100'000}, 10'000'000},
        {{0, 3}, {}, {50'000, 0}, 5'000'000},       // the system's row takes no part
        {{0, 1}, {0, 0}, {0, 0}, 0},
        {{0, 1}, {100, 50}, {66'000, 33'000}, 9'900'000},
    };
    for (const Case& c : cases) {
        Data::SetLong("Balance", 10'000'000);
        std::vector<int> slots;
        for (size_t i = 0; i < c.offices.size(); ++i) {
            Development(static_cast<int>(i), c.offices[i], static_cast<int>(i) + 1, 100);
            slots.push_back(static_cast<int>(i));
        }
        // Without this Initialize would keep the rows of the previous case.
        panel->_initialized = false;
        panel->Initialize(slots, 0);
        for (size_t i = 0; i < c.sliders.size(); ++i) panel->SetSliderValue(static_cast<int>(i), c.sliders[i]);
        // Stops here on a wrong row count, since the loop below indexes Components by the expected
        // one.
        ASSERT_EQ(panel->Components.size(), c.copies.size());
        for (size_t i = 0; i < c.copies.size(); ++i)
            EXPECT_EQ(panel->Components[i].Copies, c.copies[i]) << "case of " << c.offices.size() << " row " << i;
        EXPECT_EQ(panel->totalBudjetUsed, c.spent);
    }
}

TEST_F(ProductionRun, SlotsAreSortedAndAStoredCostBelowOneCountsAsOne) {
    Data::SetLong("Balance", 1'000'000);
    Development(0, 0, 4, 0);
    Development(1, 1, 5, -3);
    // Slots are passed in reverse to show the sorting. Each of the two rows gets 25 per cent of
    // 1,000,000, and at a cost raised to 1 that is 250,000 copies.
    panel->Initialize({1, 0}, 2);
    ASSERT_EQ(panel->Components.size(), 2u);
    EXPECT_EQ(panel->Components[0].DevID, 0);
    EXPECT_EQ(panel->Components[1].DevID, 1);
    EXPECT_EQ(panel->Components[0].ProductionCost, 1);
    EXPECT_EQ(panel->Components[1].ProductionCost, 1);
    EXPECT_EQ(panel->Components[0].Copies, 250'000);
    EXPECT_EQ(panel->_presentation, 2);
    panel->Initialize({0}, 0);
    EXPECT_EQ(panel->Components.size(), 2u) << "set up once per release";
}

TEST_F(ProductionRun, TypedCopiesTakeOneAtLeastAndTheCapLeavesOutTheRowsOwnExpense) {
    Data::SetLong("Balance", 60'000'000);
    Development(0, 0, 1, 100);
    Development(1, 1, 2, 200);
    panel->Initialize({0, 1}, 0);
    panel->ClickInputFieldsButton();
    // The sliders' 25 % each become typed numbers: 150,000 and 75,000 copies, 15,000,000$ each.
    EXPECT_EQ(panel->FieldText(0), "150,000");
    EXPECT_EQ(panel->_inputExpenses[0], 15'000'000);
    EXPECT_EQ(panel->_inputExpenses[1], 15'000'000);

    // Zero is a real entry, unlike text without digits, and is raised to one copy; the field is
    // rewritten to match.
    panel->SetFieldText(0, "0");
    EXPECT_EQ(panel->Components[0].Copies, 1);
    EXPECT_EQ(panel->FieldText(0), "1");

    // Above the cap: what the money left by the other row buys. The row's own earlier number is not
    // counted against it.
    panel->SetFieldText(0, "450,000");
    EXPECT_EQ(panel->Components[0].Copies, 450'000);
    panel->SetFieldText(0, "999999999");
    EXPECT_EQ(panel->Components[0].Copies, 450'000);
    EXPECT_EQ(panel->FieldText(0), "450,000");
    panel->SetFieldText(0, "99999999999999999999999999");
    EXPECT_EQ(panel->Components[0].Copies, 450'000) << "too many digits read as the cap";
    EXPECT_EQ(panel->totalBudjetUsed, 60'000'000);

    // A text without a digit is no entry: the field shows the last number again.
    panel->SetFieldText(1, "lots");
    EXPECT_EQ(panel->Components[1].Copies, 75'000);
    EXPECT_EQ(panel->FieldText(1), "75,000");
    // Blank text is no entry and stays as typed.
    panel->SetFieldText(1, "  ");
    EXPECT_EQ(panel->FieldText(1), "  ");
    EXPECT_EQ(panel->Components[1].Copies, 75'000);

    // Back to the sliders: typed numbers are dropped.
    panel->ClickSlidersButton();
    EXPECT_EQ(panel->Components[0].Copies, 150'000);
}

TEST_F(ProductionRun, TypedRowWithNothingLeftNeverGetsNegativeCopies) {
    // One copy of the first product costs more than the balance: typed 0 still gives it, and the money the
    // second row may use is then below nothing.
    Data::SetLong("Balance", 60'000'000);
    Development(0, 0, 1, 70'000'000);
    Development(1, 1, 2, 100);
    panel->Initialize({0, 1}, 0);
    panel->ClickInputFieldsButton();
    panel->SetFieldText(0, "0");
    EXPECT_EQ(panel->Components[0].Copies, 1);
    // The money left is 60,000,000 - 70,000,000 = -10,000,000. Divided by the cost of 100 it would
    // give -100,000 copies, so the cap has to stop at 0. Here the minimum of one copy gives way to
    // the cap.
    panel->SetFieldText(1, "5");
    EXPECT_EQ(panel->Components[1].Copies, 0);
    EXPECT_EQ(panel->_inputExpenses[1], 0);
    // The total may exceed the balance at this stage; ConfirmCopies is where such a run is
    // refused.
    EXPECT_EQ(panel->totalBudjetUsed, 70'000'000);
}

TEST_F(ProductionRun, TypedModeButtonFromFiftyMillionOutsideTheTutorial) {
    auto* button = engine::GameObject::Create("TypedButton");
    // Assigned before Initialize, because that call decides whether the button shows.
    panel->inputFieldsButton = button;
    Development(0, 0, 1, 100);
    struct Case {
        std::int64_t balance;
        bool training, shown;
    };
    // The limit is inclusive: 50,000,000 shows the button and one less hides it. In training it
    // stays hidden whatever the balance.
    for (const Case c : {Case{50'000'000, false, true}, Case{49'999'999, false, false}, Case{900'000'000, true, false}}) {
        Data::SetLong("Balance", c.balance);
        shell::TrainingController::IsTraining = c.training;
        panel->_initialized = false;
        panel->Initialize({0}, 0);
        EXPECT_EQ(button->ActiveSelf(), c.shown) << c.balance << (c.training ? " in the tutorial" : "");
    }
}

TEST_F(ProductionRun, HugeBalanceDoesNotOverflowTheTypedShares) {
    // Close to the 64-bit limit of about 9.22 x 10^18. Multiplying this balance even by 2 would
    // overflow, so a share cannot be found by multiplying by the per cent first.
    Data::SetLong("Balance", 9'000'000'000'000'000'000);
    Development(0, 0, 1, 1);
    panel->Initialize({0}, 0);
    panel->ClickInputFieldsButton();
    panel->SetFieldText(0, "4500000000000000000");
    EXPECT_EQ(panel->Components[0].Copies, 4'500'000'000'000'000'000);
    EXPECT_EQ(panel->totalBudjetUsed, 4'500'000'000'000'000'000);
}

TEST_F(ProductionRun, RefusedPaymentWritesNothing) {
    Data::SetLong("Balance", 60'000'000);
    Development(0, 0, 1, 70'000'000);
    Development(1, 1, 2, 100);
    panel->Initialize({0, 1}, 0);
    panel->ClickInputFieldsButton();
    panel->SetFieldText(0, "0");  // one copy the money does not buy
    // Row 0 alone costs 70,000,000 against a balance of 60,000,000, so the payment fails. The
    // check has to come before the first write, or one product could be stored as made while
    // nothing was paid.
    panel->ConfirmCopies();
    EXPECT_EQ(Data::GetLong("Balance"), 60'000'000);
    EXPECT_FALSE(Data::GetBool("SmartphoneDevFinished1"));
    EXPECT_FALSE(Data::GetBool("TabletDevFinished2"));
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Data::GetLong("SmartphoneCopiesMade1", -1), -1);
    EXPECT_EQ(Data::GetLong("TabletProfit2", -1), -1);
    EXPECT_TRUE(Data::GetBool("DevelopmentFinished0")) << "no development removed";
    // The panel stays set up after the refusal, so its rows are not lost.
    EXPECT_TRUE(panel->_initialized);
}

}  // namespace
