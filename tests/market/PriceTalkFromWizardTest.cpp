// The price talk as the player opens it: on the design app's processor page of a new phone, the
// negotiate button, the offer slider and the confirm button, all pressed with the mouse.
#include <string>
#include <vector>

#include "MarketScreenFixture.h"
#include "design/Creation.h"
#include "design/CreationComponentButton.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "fixtures/market-db/MarketDb.h"
#include "market/MarketPanels.h"
#include "market/PartnershipController.h"
#include "shell/FoundingState.h"
#include "shell/UIController.h"
#include "support/RealInput.h"

class PriceTalkFromWizard : public MarketScreenFixture {};

TEST_F(PriceTalkFromWizard, TheNegotiateButtonOpensTheTalkAndTheAcceptedShareBecomesTheContract) {
    shell::NewGameChoice choice;
    choice.companyName = "Nimbus Labs";
    ASSERT_TRUE(shell::FoundingState::ApplyNewGame(choice));
    Data::SetBool("StartRelease", true);  // the test places the one rival chip it needs
    Data::SetBoolSetting("TrainingFinished", true);
    RealInput input;
    ASSERT_TRUE(input.Started());
    engine::Screens::Load("MainScene");
    input.Seconds(0.5f);
    market_db::Install();
    const int id = OneRivalChipOnSale();

    ASSERT_TRUE(shell::UIController::Instance);
    shell::UIController::Instance->OpenApp(0);
    input.Seconds(1.5f);
    Creation* c = Creation::Instance;
    ASSERT_TRUE(c);
    c->SelectOffice(0);
    c->seriesInput->SetText("Nova");
    c->modelInput->SetText("1");
    c->ConfirmName();
    input.Seconds(0.6f);
    c->ClickSmartphoneSection(0);  // the processor page
    input.Seconds(0.6f);
    ASSERT_EQ(Creation::_componentCompanies[0], 9);
    ASSERT_EQ(Creation::_componentIDs[0], id);
    ASSERT_TRUE(c->partnershipButton);
    ASSERT_GE(c->_selComponentButton, 0);
    engine::Text* priceLine = c->_componentButtons[static_cast<size_t>(c->_selComponentButton)]->price.Get();
    ASSERT_TRUE(priceLine);
    const std::string before = priceLine->GetText();
    const int costBefore = c->_productionCost;

    auto* panels = MarketPanels::Instance();
    ASSERT_TRUE(panels);
    input.Click(c->partnershipButton.Get());
    input.Seconds(0.5f);
    ASSERT_TRUE(Shown(panels->creationConversationCg.Get()));
    EXPECT_NE(panels->creationConversationTitleText->GetText().find("Dim 1"), std::string::npos);
    input.Click(panels->creationConversationOfferSlider->Owner());  // the middle of the track: 75 %
    EXPECT_NEAR(panels->creationConversationOfferSlider->Value(), 0.75f, 0.01f);
    input.Click(panels->creationConfirmOfferButton->Owner());
    input.Seconds(0.6f);
    EXPECT_TRUE(panels->creationConversationAcceptedIcon->Owner()->ActiveSelf());
    const float share = panels->creationConversationOfferSlider->Value();
    ASSERT_EQ(c->Contracts.count({2, 9, id}), 1u);
    EXPECT_FLOAT_EQ(c->Contracts.at({2, 9, id}), share);
    EXPECT_EQ(priceLine->GetText(), before + " (" + std::to_string(static_cast<int>(share * 200.0f)) + "$)");
    EXPECT_LT(c->_productionCost, costBefore);  // the design is evaluated again with the cheaper chip
    input.Click(panels->closeCreationConversationButton->Owner());
    input.Seconds(0.5f);
    EXPECT_FALSE(panels->creationConversationCg->Owner()->ActiveSelf());
}
