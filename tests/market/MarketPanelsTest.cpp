#include <gtest/gtest.h>

#include "core/Data.h"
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
#include "shell/ShellFixture.h"
#include "shell/ShellGame.h"
#include "support/RealInput.h"

// The market's panels on the real game screen, driven by real mouse and key events.
class MarketPanelsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        shell::ShellGame::RegisterScreens();
        Boot();
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        Data::SetBoolSetting("TrainingFinished", true);  // no tutorial panel over the market's panels
        Data::SetBoolSetting("disable_blur", true);  // the plain cover: quicker frames, same panels
        Data::SetBool("StartRelease", true);
        Data::SetInt("CpuPrice0", 1000);
        Data::SetInt("CpuProductionCost0", 400);
        Data::SetString("CpuName0", "Foundry F1");
        for (size_t c = 0; c < 12; ++c) Data::COMPANY_NAMES[c] = std::string(Data::DEFAULT_COMPANY_NAMES[c]);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
    static bool Shown(engine::CanvasGroup* group) { return group->Owner()->ActiveInHierarchy() && group->Alpha() > 0.99f; }
};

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
    panels->conversationOfferSlider->SetValue(890);
    engine::EventSystem::Instance().SetSelectedGameObject(panels->conversationOfferSlider->Owner());
    input.Key(engine::Key::Right);
    EXPECT_FLOAT_EQ(panels->conversationOfferSlider->Value(), 891);
    EXPECT_NE(panels->conversationPlayerOfferText->GetText().find("891$"), std::string::npos);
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
    EXPECT_EQ(partnership->_requestStatus, 0);
    PartnershipController::ClosePartnership();
    input.Seconds(0.3f);
    EXPECT_FALSE(panels->partnershipPanel->Owner()->ActiveSelf());
}

TEST_F(MarketPanelsTest, LoanWarningAndBankruptcyPanels) {
    RealInput input;
    ASSERT_TRUE(input.Started());
    engine::Screens::Load("MainScene");
    input.Seconds(0.3f);
    auto* panels = MarketPanels::Instance();
    ASSERT_TRUE(panels);
    Data::SetLong("Balance", 1'000'000);
    FinanceController::RemoveMonthlyMoney(3'000'000);
    input.Seconds(0.3f);
    ASSERT_TRUE(Shown(panels->loanCg.Get()));
    EXPECT_EQ(TimeController::Instance()->PanelCount(), 1);
    input.Click(panels->loanCloseButton->Owner());
    input.Seconds(0.3f);
    EXPECT_FALSE(panels->loanCg->Owner()->ActiveSelf());
    EXPECT_EQ(TimeController::Instance()->PanelCount(), 0);

    Data::SetLong("Balance", -9'000'000);
    FinanceController::RemoveMonthlyMoney(3'000'000);
    input.Seconds(0.6f);
    ASSERT_TRUE(Shown(panels->bankruptPanel.Get()));
    EXPECT_FALSE(panels->loadLastMonthButton->Owner()->ActiveSelf());  // no backup yet
    EXPECT_TRUE(panels->finishButton->Owner()->ActiveInHierarchy());
}
