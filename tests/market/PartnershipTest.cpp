/*
 * Checks the deals a player strikes with rival companies, first when a rival asks to use the
 * player's product and then when the player haggles over a rival's product. A request is prepared,
 * shown, and then confirmed, denied, countered or closed, and the tests read its status along with
 * the money and copies booked in Data. The price talk works apart from that, writing its result
 * into a contract map and reporting through callbacks. Expected sums follow from the product
 * prices and costs set in each test.
 */
#include "RivalsFixture.h"
#include "core/ProgressionHooks.h"

#include <map>

// The player's product in office 2 sells for 1000 and costs 400, the basis of most sums below.
// Each daily quest report is recorded as kind, amount and office. The callback captures this, so
// it is usable only while the fixture lives.
class PartnershipTest : public RivalsFixture {
protected:
    void SetUp() override {
        RivalsFixture::SetUp();
        questHook = ProgressionHooks::Instance().SubscribeDailyQuest(
            [this](int kind, int amount, int office) { quests.push_back({kind, amount, office}); });
        PlayerProduct(2, 0, 1000, 400, 100, 8);
    }
    HookToken questHook;
    std::vector<std::array<int, 3>> quests;
};

TEST_F(PartnershipTest, AnAcceptedOfferIsBookedAndTheRivalGetsItsShare) {
    float answer = -1;
    // The result pointer is a parameter, not a capture: a coroutine copies its parameters into its
    // frame, while captures stay in the lambda object.
    auto request = [](float* out) -> engine::Routine {
        *out = co_await PartnershipController::RequestPartnership(3, 2, 0, 50'000, 0.9f, 1.0f, false);
    };
    auto handle = news->StartRoutine(request(&answer));
    for (int i = 0; i < 10; ++i) engine::World::Instance().Step(0.02f);
    ASSERT_TRUE(handle.IsRunning());  // waits, frame after frame
    EXPECT_TRUE(partnership->_negotiable);
    // 50,000 copies at 90% of 1000, less the cost of 400: 50,000 x (900 - 400).
    EXPECT_EQ(partnership->_requestRevenue, 25'000'000);
    EXPECT_NE(partnership->_requestStr.find("900"), std::string::npos) << partnership->_requestStr;
    const std::int64_t balance = Data::GetLong("Balance");
    partnership->ConfirmRequest();
    engine::World::Instance().Step(0.02f);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FLOAT_EQ(answer, 0.9f);
    EXPECT_EQ(Data::GetLong("Balance") - balance, 25'000'000);
    // Product revenue is booked before costs, 50,000 x 900, while the balance and the office's
    // monthly figure get the 25,000,000 left after them.
    EXPECT_EQ(Data::GetLong("CpuRevenue0"), 45'000'000);
    EXPECT_EQ(Data::GetLong("CpuCopiesSold0"), 50'000);
    EXPECT_EQ(Data::GetLong("CpuCopiesMade0"), 50'000);
    EXPECT_EQ(Data::GetLong("MonthCopiesSold"), 50'000);
    EXPECT_EQ(Data::GetLongArray("MonthlyOfficeRevenue"), (std::vector<std::int64_t>{0, 0, 25'000'000, 0}));
    EXPECT_GT(Data::GetLong("Fans"), 0);
    EXPECT_EQ(quests, (std::vector<std::array<int, 3>>{{7, 1, -1}}));
}

TEST_F(PartnershipTest, OffersThatCannotCoverTheCostAndTheRaisedOpening) {
    // unit is the opening price per copy, the share times the price, cut to a whole number. In the
    // second case the limit allows 390 against a cost of 400, so no offer is shown. In the third,
    // 500 / 1000 + 0.01 = 0.51. In the fourth, 0.805 is held at 0.8, and the offer stays
    // negotiable although it opens at its limit.
    struct Case { int price; int cost; float wanted; float limit; bool shown; int unit; bool negotiable; };
    for (Case c : {Case{1000, 400, 1.0f, 1.0f, true, 1000, false},  // nothing to negotiate
                   Case{1000, 400, 0.3f, 0.39f, false, 0, false},   // the limit does not cover the cost
                   Case{1000, 500, 0.3f, 0.8f, true, 510, true},    // opening raised to K / P + 0.01
                   Case{1000, 795, 0.3f, 0.8f, true, 800, true},    // ... but never above the limit
                   Case{0, 0, 1.0f, 1.0f, true, 0, false},          // a free system costing nothing
                   Case{0, 10, 1.0f, 1.0f, false, 0, false}}) {
        PlayerProduct(3, 0, c.price, c.cost, 100, 8);
        const bool shown = partnership->PrepareRequest(2, 3, 0, 1000, c.wanted, c.limit, true);
        EXPECT_EQ(shown, c.shown) << c.price << "/" << c.cost;
        if (!shown) {
            EXPECT_EQ(partnership->_requestStatus, 0);
            continue;
        }
        EXPECT_EQ(static_cast<int>(partnership->_wantedMult * static_cast<float>(c.price)), c.unit) << c.cost;
        EXPECT_EQ(partnership->_negotiable, c.negotiable) << c.cost;
        // Ends the shown request before the next case prepares another.
        partnership->DenyRequest();
    }
}

TEST_F(PartnershipTest, OneCounterOfferUpToTheLimit) {
    struct Case { float offer; bool accepted; };
    // The limit of 0.9 on a price of 1000 is 900, and that exact figure is still accepted. This
    // slider works in money, while the one in the price talk below takes a share.
    for (Case c : {Case{900, true}, Case{901, false}}) {
        ASSERT_TRUE(partnership->PrepareRequest(5, 2, 0, 10'000, 0.8f, 0.9f, false));
        partnership->ConversationClick();
        partnership->OnConversationSliderChanged(c.offer);
        const std::int64_t revenue = Data::GetLong("CpuRevenue0");
        partnership->ConfirmConversationOffer();
        partnership->ConfirmConversationOffer();  // one answer only
        // The status stays at -1, undecided, until the conversation is closed. Only then does it
        // become 1 for accepted or 0 for refused.
        EXPECT_EQ(partnership->_requestStatus, -1);
        partnership->CloseConversation();
        EXPECT_EQ(partnership->_requestStatus, c.accepted ? 1 : 0) << c.offer;
        if (c.accepted) {
            EXPECT_EQ(partnership->_requestRevenue, 5'000'000);  // (900 - 400) x 10,000
            EXPECT_EQ(Data::GetLong("CpuRevenue0") - revenue, 9'000'000);
        } else {
            EXPECT_EQ(Data::GetLong("CpuRevenue0"), revenue);
        }
    }
    // Of the two counter-offers only the accepted one reports to the daily quest.
    EXPECT_EQ(quests.size(), 1u);
    // With a limit of 1 the top of the slider is accepted too.
    ASSERT_TRUE(partnership->PrepareRequest(5, 2, 0, 10, 0.8f, 1.0f, false));
    partnership->ConversationClick();
    partnership->OnConversationSliderChanged(1000);
    partnership->ConfirmConversationOffer();
    partnership->CloseConversation();
    EXPECT_EQ(partnership->_requestStatus, 1);
}

TEST_F(PartnershipTest, ClosingTheOfferRefusesItAndThePresentationsEndClosesThePanel) {
    ASSERT_TRUE(partnership->PrepareRequest(5, 2, 0, 10, 0.8f, 1.0f, false));
    engine::World::Instance().Step(0.02f);
    EXPECT_TRUE(partnership->_offerShown);
    // The refusal takes effect at once, but the panel's shown flag follows on the next step, just
    // as it did when the offer appeared.
    partnership->ForceClosePartnership();
    EXPECT_EQ(partnership->_requestStatus, 0);
    engine::World::Instance().Step(0.02f);
    EXPECT_FALSE(partnership->_offerShown);
    EXPECT_EQ(Data::GetLong("CpuCopiesSold0"), 0);
}

TEST(PriceTalk, SupplierThreshold) {
    // Rating 8, popularity 50, 10,000 fans: 0.88 before the random term.
    EXPECT_NEAR(PartnershipController::CreationThreshold(8, 50, 10'000), 0.88f, 1e-6f);
    // From 390,625 fans the fans term stops at 0.25.
    EXPECT_NEAR(PartnershipController::CreationThreshold(8, 50, 390'625), 0.73f, 1e-6f);
    // A fan count beyond the 32-bit range gives the same capped result.
    EXPECT_NEAR(PartnershipController::CreationThreshold(8, 50, 10'000'000'000LL), 0.73f, 1e-6f);
}

TEST_F(PartnershipTest, ThePriceTalkLeavesAContractEitherWay) {
    // The two products sit at opposite ends of rating and popularity, so the outcome of each talk
    // is certain whatever the random term of up to 0.1 either way turns out to be.
    NewsComponent cheap = Record(100, 50, 100, 1);
    cheap.popularity = 0;
    NewsComponent proud = Record(100, 50, 100, 10);
    proud.popularity = 100;
    OnSale(2, 9, cheap);
    OnSale(2, 10, proud);
    std::map<PartnershipController::ContractKey, float> contracts;
    int recomputed = 0, hidden = 0;
    std::string label = "100$";
    // The hooks point to locals of this test, so they must not be called once its body has ended.
    partnership->SetCreationHooks({&contracts, [&] { ++recomputed; }, [&] { ++hidden; },
                                   [&](const std::string& more) { label += more; }});
    Data::SetLong("Fans", 390'625);  // the fans term at its cap of 0.25
    // Threshold at most 0.01 + 0.85 - 0.25 + 0.1 = 0.71: the full price is always accepted.
    partnership->StartCreationConversation(2, 9, 0);
    partnership->CreationConversationSliderChanged(0.75f);
    partnership->ConfirmCreationOffer();
    EXPECT_FLOAT_EQ(contracts.at({2, 9, 0}), 0.75f);
    EXPECT_EQ(label, "100$ (75$)");
    EXPECT_EQ(recomputed, 1);
    // Threshold at least 0.1 + 0.85 + 0.1 - 0.25 - 0.1 = 0.7: half the price is refused, the full price kept.
    partnership->StartCreationConversation(2, 10, 0);
    partnership->CreationConversationSliderChanged(0.5f);
    partnership->ConfirmCreationOffer();
    partnership->ConfirmCreationOffer();  // one answer per talk
    // A refusal still writes an entry, at the full share of 1. It does not trigger a recompute,
    // but the talk is hidden after either outcome, hence one recompute and two hides.
    EXPECT_FLOAT_EQ(contracts.at({2, 10, 0}), 1.0f);
    EXPECT_EQ(recomputed, 1);
    EXPECT_EQ(hidden, 2);
}
