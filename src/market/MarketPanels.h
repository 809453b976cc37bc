#pragma once
// The market's panels on the game screen: a rival's bulk-deal offer and its negotiation, the loan
// warning and the bankruptcy panel. Built once with the screen (MarketPanels::Build); the partnership
// and finance components drive them through their view interfaces.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "market/FinanceUi.h"
#include "market/PartnershipController.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace engine

class MarketPanels : public engine::Singleton<MarketPanels>, public PartnershipView, public FinanceMonthUi {
public:
    static MarketPanels* Build(engine::GameObject* root);
    // Screenshots: opens one panel with a sample offer ("offer", "negotiation", "negotiation-result",
    // "price-talk", "price-talk-result", "loan", "bankrupt"); false for any other name.
    static bool Stage(const std::string& panel);
    static bool IsStaged(const std::string& panel);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // PartnershipView
    void ShowOffer(const std::string& text, bool negotiable) override;
    void HideOffer() override;
    void SetOfferButtonsUsable(bool usable) override;
    void OpenConversation(const std::string& title, const std::string& companyOffer, int sliderMin,
                          int sliderMax) override;
    void SetPlayerOfferText(const std::string& text) override;
    void ShowConversationResult(bool accepted, const std::string& text) override;
    void CloseConversationPanel() override;
    void OpenCreationConversation(const std::string& title) override;
    void SetCreationOfferText(const std::string& text) override;
    void ShowCreationResult(bool accepted, const std::string& text) override;

    // FinanceMonthUi
    void OpenLoanPanel(const std::string& text) override;
    void CloseLoanPanel() override;
    void OpenBankruptPanel(bool canRestore) override;

    // The parts, for the screen's tests.
    engine::Ref<engine::CanvasGroup> partnershipPanel, conversationCg, loanCg, bankruptPanel;
    engine::Ref<engine::Text> parthershipText, conversationTitleText, conversationCompanyOfferText,
        conversationPlayerOfferText, conversationResultText, loanText;
    engine::Ref<engine::Button> acceptButton, conversationButton, refuseButton, confirmOfferButton,
        closeConversationButton, loadLastMonthButton, finishButton, loanCloseButton;
    engine::Ref<engine::CanvasGroup> conversationButtonCg;
    engine::Ref<engine::Slider> conversationOfferSlider;
    engine::Ref<engine::GameObject> conversationResultBg;
    engine::Ref<engine::Image> conversationDeniedIcon, conversationAcceptedIcon;
    // The design wizard's price talk.
    engine::Ref<engine::CanvasGroup> creationConversationCg;
    engine::Ref<engine::Text> creationConversationTitleText, creationConversationOfferText, creationConversationResultText;
    engine::Ref<engine::Slider> creationConversationOfferSlider;
    engine::Ref<engine::Button> creationConfirmOfferButton, closeCreationConversationButton;
    engine::Ref<engine::GameObject> creationConversationResultBg;
    engine::Ref<engine::Image> creationConversationDeniedIcon, creationConversationAcceptedIcon;

private:
    engine::Routine StageOffer(std::string panel);
    void Open(engine::CanvasGroup* panel);
    void Close(engine::CanvasGroup* panel);
};
