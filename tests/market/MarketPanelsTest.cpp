/*
 * Plays the market's panels on the loaded main screen with simulated clicks and keys, and checks
 * both what the panels show and what an answer writes to the store. A test loads MainScene, opens
 * a panel through PartnershipController or FinanceController, and lets time run before it looks or
 * presses, because panels fade in and answers arrive after a delay. The steps inside a test share
 * one screen and one store, so later ones start from what earlier ones left: a second offer
 * follows a booked deal, a bankruptcy follows a loan warning.
 */
#include "MarketScreenFixture.h"
#include <map>
#include <string>
#include "core/Data.h"
#include "core/NewsComponent.h"
#include "core/TimeController.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Screens.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "market/FinanceController.h"
#include "market/MarketPanels.h"
#include "market/PartnershipController.h"
#include "support/RealInput.h"

// The market's panels on the real game screen, driven by real mouse and key events.
class MarketPanelsTest : public MarketScreenFixture {};

// Takes one offer through negotiation to a booked deal, then refuses a second. The slider's
// figures come from the fixture's processor price of 1000: the rival wants 0.8 of it, so the talk
// opens at 800.
TEST_F(MarketPanelsTest, TheOfferIsAnsweredWithTheMouseAndTheNegotiationWithTheKeys) {
    RealInput input;
    ASSERT_TRUE(input.Started());
    engine::Screens::Load("MainScene");
    input.Seconds(0.3f);
    auto* panels = MarketPanels::Instance();
    auto* partnership = PartnershipController::Instance();
    ASSERT_TRUE(panels && partnership);
    EXPECT_FALSE(panels->partnershipPanel->Owner()->ActiveSelf());

    ASSERT_TRUE(partnership->PrepareRequest(4, 2, 0, 50'000, 0.8f, 0.9f, false));
    input.Seconds(0.3f);
    ASSERT_TRUE(Shown(panels->partnershipPanel.Get()));
    EXPECT_NE(partnership->_requestStr.find("Xiaomi"), std::string::npos) << partnership->_requestStr;

    // Negotiate with the mouse, then the keys: right arrow raises the offer, Return confirms.
    input.Click(panels->conversationButton->Owner());
    input.Seconds(0.3f);
    ASSERT_TRUE(Shown(panels->conversationCg.Get()));
    EXPECT_FLOAT_EQ(panels->conversationOfferSlider->Value(), 800);
    input.Click(panels->conversationOfferSlider->Owner());  // the middle of the track: 900
    EXPECT_NEAR(panels->conversationOfferSlider->Value(), 900, 2);
    // The click is only good to within 2, so the value is set exactly before the key press; that
    // way a step of precisely 1 can be checked.
    panels->conversationOfferSlider->SetValue(890);
    // Keys go to the selected control, so without the focus on the slider the right arrow would
    // not move it.
    engine::EventSystem::Instance().SetSelectedGameObject(panels->conversationOfferSlider->Owner());
    input.Key(engine::Key::Right);
    EXPECT_FLOAT_EQ(panels->conversationOfferSlider->Value(), 891);
    EXPECT_NE(panels->conversationPlayerOfferText->GetText().find("891$"), std::string::npos);
    // 880 stays under 900, which is 0.9 of the price of 1000, so the rival agrees.
    panels->conversationOfferSlider->SetValue(880);
    engine::EventSystem::Instance().SetSelectedGameObject(panels->confirmOfferButton->Owner());
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    EXPECT_TRUE(panels->conversationAcceptedIcon->Owner()->ActiveSelf());
    EXPECT_FALSE(panels->conversationDeniedIcon->Owner()->ActiveSelf());
    // The close button has the focus: Return closes and books the deal.
    ASSERT_EQ(engine::EventSystem::Instance().CurrentSelectedGameObject(), panels->closeConversationButton->Owner());
    input.Key(engine::Key::Return);
    input.Seconds(0.3f);
    EXPECT_EQ(partnership->_requestStatus, 1);
    EXPECT_EQ(Data::GetLong("CpuCopiesSold0"), 50'000);
    EXPECT_FALSE(panels->conversationCg->Owner()->ActiveSelf());

    // The next offer is refused with the mouse; the presentation's end closes the panel.
    ASSERT_TRUE(partnership->PrepareRequest(4, 2, 0, 1'000, 0.8f, 0.9f, false));
    input.Seconds(0.3f);
    input.Click(panels->refuseButton->Owner());
    // The first deal left the status at 1, so a 0 here cannot be left over from it.
    EXPECT_EQ(partnership->_requestStatus, 0);
    PartnershipController::ClosePartnership();
    input.Seconds(0.3f);
    EXPECT_FALSE(panels->partnershipPanel->Owner()->ActiveSelf());
}

// Both panels come from the same monthly charge; the balance before it decides which one opens.
// With rent and service under 30,000,000 the lowest balance allowed is -10,000,000.
TEST_F(MarketPanelsTest, LoanWarningAndBankruptcyPanels) {
    RealInput input;
    ASSERT_TRUE(input.Started());
    engine::Screens::Load("MainScene");
    input.Seconds(0.3f);
    auto* panels = MarketPanels::Instance();
    ASSERT_TRUE(panels);
    // 1,000,000 - 3,000,000 = -2,000,000: in the red but above the floor, so the charge goes
    // through with a warning.
    Data::SetLong("Balance", 1'000'000);
    FinanceController::RemoveMonthlyMoney(3'000'000);
    input.Seconds(0.3f);
    ASSERT_TRUE(Shown(panels->loanCg.Get()));
    EXPECT_EQ(TimeController::Instance()->PanelCount(), 1);
    input.Click(panels->loanCloseButton->Owner());
    input.Seconds(0.3f);
    EXPECT_FALSE(panels->loanCg->Owner()->ActiveSelf());
    EXPECT_EQ(TimeController::Instance()->PanelCount(), 0);

    // -9,000,000 - 3,000,000 = -12,000,000, below the floor, so this charge means bankruptcy.
    Data::SetLong("Balance", -9'000'000);
    FinanceController::RemoveMonthlyMoney(3'000'000);
    input.Seconds(0.6f);
    ASSERT_TRUE(Shown(panels->bankruptPanel.Get()));
    // ActiveSelf reads the button's own flag, so this shows that the button itself is switched off
    // while the panel around it is open.
    EXPECT_FALSE(panels->loadLastMonthButton->Owner()->ActiveSelf());  // no backup yet
    EXPECT_TRUE(panels->finishButton->Owner()->ActiveInHierarchy());
}

// Holds two talks with one supplier, the first refused and the second accepted, and follows what
// each one passes to the creation hooks.
TEST_F(MarketPanelsTest, ThePriceTalkWritesTheContractAndThePriceLineWithMouseAndKeys) {
    RealInput input;
    ASSERT_TRUE(input.Started());
    engine::Screens::Load("MainScene");
    input.Seconds(0.3f);
    auto* panels = MarketPanels::Instance();
    auto* partnership = PartnershipController::Instance();
    ASSERT_TRUE(panels && partnership);
    // Two chips of one supplier; with 10,000 fans its threshold is 0.88 give or take 0.1.
    for (int id = 0; id < 2; ++id) {
        NewsComponent chip;
        // Ids 0 and 1 give "Quantum 7" and "Quantum 8"; the ids are also the last part of the
        // contract keys checked below.
        chip.name = "Quantum " + std::to_string(id + 7);
        chip.price = 120;
        chip.rating = 8;
        chip.popularity = 50;
        Data::SetNewComponent(2, 1, id, chip);
    }
    // The answers depend on the fans: with this many the threshold lies between 0.78 and 0.98, so
    // 0.75 always falls short and 1.0 always passes, whatever the random part.
    Data::SetLong("Fans", 10'000);
    std::map<PartnershipController::ContractKey, float> contracts;
    int recomputed = 0;
    bool buttonHidden = false;
    std::string priceLine = "120$";
    // The hooks write into locals of this test: the contract map, a count of recomputations, the
    // hidden button and the price line. They are captured by reference, so the checks below read
    // the results directly.
    partnership->SetCreationHooks({&contracts, [&] { ++recomputed; }, [&] { buttonHidden = true; },
                                   [&](const std::string& more) { priceLine += more; }});

    // Three quarters of the price, set on the track with the mouse: always refused, the full price stays.
    partnership->StartCreationConversation(2, 1, 0);
    input.Seconds(0.5f);
    ASSERT_TRUE(Shown(panels->creationConversationCg.Get()));
    EXPECT_NE(panels->creationConversationOfferText->GetText().find("120$ (100%)"), std::string::npos);
    input.Click(panels->creationConversationOfferSlider->Owner());
    EXPECT_NEAR(panels->creationConversationOfferSlider->Value(), 0.75f, 0.01f);
    input.Click(panels->creationConfirmOfferButton->Owner());
    input.Seconds(0.6f);
    EXPECT_TRUE(panels->creationConversationDeniedIcon->Owner()->ActiveSelf());
    // at() throws on a missing key, so this also proves that a refusal writes a contract, at the
    // full share of 1.0 and not at the 0.75 offered.
    EXPECT_EQ(contracts.at({2, 1, 0}), 1.0f);
    EXPECT_EQ(priceLine, "120$");
    EXPECT_EQ(recomputed, 0);
    EXPECT_TRUE(buttonHidden);
    input.Click(panels->closeCreationConversationButton->Owner());
    input.Seconds(0.4f);
    EXPECT_FALSE(panels->creationConversationCg->Owner()->ActiveSelf());

    // The next talk opens at the full price again and is answered with the keys: accepted.
    buttonHidden = false;
    partnership->StartCreationConversation(2, 1, 1);
    input.Seconds(0.5f);
    EXPECT_FLOAT_EQ(panels->creationConversationOfferSlider->Value(), 1.0f);
    EXPECT_NE(panels->creationConversationOfferText->GetText().find("120$ (100%)"), std::string::npos);
    EXPECT_EQ(RealInput::Selected(), nullptr);  // opened for a mouse user: the first key starts on the slider
    input.Key(engine::Key::Down);
    ASSERT_EQ(RealInput::Selected(), panels->creationConversationOfferSlider->Owner());
    input.Key(engine::Key::Down);
    ASSERT_EQ(RealInput::Selected(), panels->creationConfirmOfferButton->Owner());
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    EXPECT_TRUE(panels->creationConversationAcceptedIcon->Owner()->ActiveSelf());
    EXPECT_EQ(contracts.at({2, 1, 1}), 1.0f);
    EXPECT_EQ(contracts.at({2, 1, 0}), 1.0f);
    // Both talks end with a contract of 1.0, so the share cannot tell them apart. The appended
    // price, 120 * 1.0 = 120, and the single recomputation are what mark the accepted one.
    EXPECT_EQ(priceLine, "120$ (120$)");
    EXPECT_EQ(recomputed, 1);
    EXPECT_TRUE(buttonHidden);
    input.Key(engine::Key::Escape);
    input.Seconds(0.4f);
    EXPECT_FALSE(panels->creationConversationCg->Owner()->ActiveSelf());
}
