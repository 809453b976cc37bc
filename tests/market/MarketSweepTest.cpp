// The sweep over the market's panels on the game screen, each brought up as the game brings it up: a
// rival's offer, its negotiation before and after the answer, the design wizard's price talk, the
// loan warning and the bankruptcy panel with and without a month backup.
#include "MarketScreenFixture.h"
#include "core/NewsComponent.h"
#include "engine/Button.h"
#include "engine/Slider.h"
#include "market/FinanceController.h"
#include "market/MarketPanels.h"
#include "market/PartnershipController.h"
#include "support/Sweep.h"

namespace {

// Gives null when the screen has no market panels; the window builders pass that on as a null
// window instead of going further.
MarketPanels* GameScreen(RealInput& input) {
    engine::Screens::Load("MainScene");
    input.Seconds(0.3f);
    return MarketPanels::Instance();
}

// Opens a rival's offer for 50,000 copies and returns the panel's object as the window to sweep,
// or null if the request cannot be prepared. The wanted share and the limit are parts of the
// processor's price: 0.8 and 0.9 of 1000 are 800 and 900.
engine::GameObject* Offer(RealInput& input, float wanted, float limit) {
    auto* panels = GameScreen(input);
    if (!panels || !PartnershipController::Instance()->PrepareRequest(4, 2, 0, 50'000, wanted, limit, false)) return nullptr;
    input.Seconds(1.5f);  // faded in, its text typed
    return panels->partnershipPanel->Owner();
}

// Goes through Offer first because the talk is opened by a button on the offer's panel, and clicks
// that button as a player would.
engine::GameObject* Negotiation(RealInput& input) {
    if (!Offer(input, 0.8f, 0.9f)) return nullptr;
    auto* panels = MarketPanels::Instance();
    input.Click(panels->conversationButton->Owner());
    input.Seconds(0.5f);
    return panels->conversationCg->Owner();
}

// Starts the talk directly on the controller, without going through the design wizard. The chip
// has to be stored first, under the same 2, 1, 0 that the call then names.
engine::GameObject* PriceTalk(RealInput& input) {
    auto* panels = GameScreen(input);
    if (!panels) return nullptr;
    NewsComponent chip;
    chip.name = "Quantum 7";
    chip.price = 120;
    chip.rating = 8;
    chip.popularity = 50;
    Data::SetNewComponent(2, 1, 0, chip);
    PartnershipController::Instance()->StartCreationConversation(2, 1, 0);
    input.Seconds(0.5f);
    return panels->creationConversationCg->Owner();
}

engine::GameObject* Bankrupt(RealInput& input, bool backup) {
    auto* panels = GameScreen(input);
    if (!panels) return nullptr;
    // The backup is taken before the balance is spoiled, so it holds the month as it was and not
    // the ruined one.
    if (backup) Data::MonthBackup();
    // -9,000,000 - 3,000,000 = -12,000,000, below the -10,000,000 allowed at low fixed costs.
    Data::SetLong("Balance", -9'000'000);
    FinanceController::RemoveMonthlyMoney(3'000'000);
    input.Seconds(1.5f);  // behind the black transition
    return panels->bankruptPanel->Owner();
}

// Each row pairs a window's name with the steps that open it. The names come back through
// sweep::Names below, so a new row becomes a new test without another change here.
const sweep::Add windows[] = {
    {"market", "offer", [](RealInput& input) { return Offer(input, 0.8f, 0.9f); }},
    {"market", "offer at the rival's limit", [](RealInput& input) { return Offer(input, 1.0f, 1.0f); }},
    {"market", "negotiation", [](RealInput& input) { return Negotiation(input); }},
    {"market", "negotiation answered", [](RealInput& input) -> engine::GameObject* {
         engine::GameObject* panel = Negotiation(input);
         if (!panel) return nullptr;
         // The slider is left where the talk opens, at the 800 the rival wants.
         input.Click(MarketPanels::Instance()->confirmOfferButton->Owner());
         input.Seconds(0.8f);
         return panel;
     }},
    {"market", "price talk", [](RealInput& input) { return PriceTalk(input); }},
    {"market", "price talk answered", [](RealInput& input) -> engine::GameObject* {
         engine::GameObject* panel = PriceTalk(input);
         if (!panel) return nullptr;
         // Confirms at the full price, which is where the slider stands when a price talk opens.
         input.Click(MarketPanels::Instance()->creationConfirmOfferButton->Owner());
         input.Seconds(0.8f);
         return panel;
     }},
    {"market", "loan warning", [](RealInput& input) -> engine::GameObject* {
         auto* panels = GameScreen(input);
         if (!panels) return nullptr;
         // 1,000,000 - 3,000,000 = -2,000,000: in the red, but not far enough for bankruptcy.
         Data::SetLong("Balance", 1'000'000);
         FinanceController::RemoveMonthlyMoney(3'000'000);
         input.Seconds(0.5f);
         return panels->loanCg->Owner();
     }},
    {"market", "bankruptcy", [](RealInput& input) { return Bankrupt(input, true); }},
    {"market", "bankruptcy without a backup", [](RealInput& input) { return Bankrupt(input, false); }},
};

// The parameter is a window's name, not its position, so reordering the rows above does not change
// which window a test opens.
class MarketSweep : public MarketScreenFixture, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(MarketSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, MarketSweep, ::testing::ValuesIn(sweep::Names("market")), sweep::TestName);
