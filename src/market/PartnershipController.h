#pragma once
// Bulk deals: a rival that would build one of the player's processors or operating systems into its
// device offers to buy copies of it. The offer waits, frame by frame and with the calendar standing
// still, until the player accepts, refuses, closes the panel or makes one counter-offer; an accepted
// deal is booked (money, fans, copies, revenue, a daily-quest step) and its price share goes back to
// the waiting rival. The same component runs the design wizard's price talk with a supplier.
//
// What the panels show goes through PartnershipView (the screen's panels implement it); without one
// the logic runs alone, as in headless games where a script answers.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>

#include "core/NewsComponent.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

class PartnershipView {
public:
    virtual ~PartnershipView() = default;
    // The offer panel: fade in with its text (negotiable: the negotiate button is usable) or out.
    virtual void ShowOffer(const std::string& text, bool negotiable) = 0;
    virtual void HideOffer() = 0;
    virtual void SetOfferButtonsUsable(bool usable) = 0;
    // The negotiation panel: title, the rival's offer, the slider's range.
    virtual void OpenConversation(const std::string& title, const std::string& companyOffer, int sliderMin,
                                  int sliderMax) = 0;
    virtual void SetPlayerOfferText(const std::string& text) = 0;
    // The one answer: accepted or refused, with its text.
    virtual void ShowConversationResult(bool accepted, const std::string& text) = 0;
    virtual void CloseConversationPanel() = 0;
    // The design wizard's price talk.
    virtual void OpenCreationConversation(const std::string& /*title*/) {}
    virtual void SetCreationOfferText(const std::string& /*text*/) {}
    virtual void ShowCreationResult(bool /*accepted*/, const std::string& /*text*/) {}
};

class PartnershipController : public engine::Singleton<PartnershipController> {
public:

    PartnershipController() = default;
    ~PartnershipController() override;
    void Awake() override;
    void Update() override;

    void SetView(PartnershipView* view) { _view = view; }

    // ---- the rival's request --------------------------------------------------------------------
    // The agreed price share, or 0 when there is no deal. Waits until the player answers; with no
    // controller on the screen there is no deal.
    static engine::RoutineOf<float> RequestPartnership(int company, int officeID, int id, int copies, float wantedMult,
                                                       float minimumMult, bool isTablet);
    // Asks the frame update to close the offer panel (a presentation ended).
    static void ClosePartnership();

    // What a request resolves to before it waits: false (no panel, result 0) when the deal cannot cover
    // the production cost. Fills the request state and the offer text.
    bool PrepareRequest(int company, int officeID, int id, int copies, float wantedMult, float minimumMult,
                        bool isTablet);
    bool Waiting() const { return _requestStatus == -1; }

    // ---- answers (bound to the panels' controls) --------------------------------------------------
    void ConfirmRequest();
    void DenyRequest();
    void ForceClosePartnership();
    void ConversationClick();
    void OnConversationSliderChanged(float value);
    void ConfirmConversationOffer();
    void CloseConversation();

    // ---- the design wizard's price talk -----------------------------------------------------------
    // The wizard's supply contracts, keyed by (line, company, product number), and how the talk tells it.
    using ContractKey = std::tuple<int, int, int>;
    struct CreationHooks {
        std::map<ContractKey, float>* contracts = nullptr;  // Creation.Contracts
        std::function<void()> updateParametrs;              // Creation.UpdateParametrs
        std::function<void()> hidePartnershipButton;        // Creation.partnershipButton
        std::function<void(const std::string&)> appendPriceText;  // the component row's price label
    };
    void SetCreationHooks(CreationHooks hooks) { _creationHooks = std::move(hooks); }
    void StartCreationConversation(int officeID, int companyID, int id);
    void CreationConversationSliderChanged(float value);
    void ConfirmCreationOffer();
    // The supplier's threshold of a price share, without its random term.
    static float CreationThreshold(float rating, int popularity, std::int64_t fans);

    // ---- request state ----------------------------------------------------------------------------
    bool _showPartnership = false;
    bool _closePartnership = false;
    int _requestCompany = 0;
    int _requestOfficeID = 0;
    int _requestID = 0;
    int _requestCopies = 0;
    int _requestProductPrice = 0;
    int _requestProductProductionCost = 0;
    float _wantedMult = 0.0f;
    float _minimumMult = 0.0f;
    std::int64_t _requestRevenue = 0;
    int _requestStatus = 0;
    float _requestMult = 0.0f;
    std::string _requestStr;
    bool _negotiable = false;
    bool _offerShown = false;
    float _conversationValue = 0.0f;
    bool _conversationAnswered = false;

    int _creatonOffice = 0;
    int _creationCompany = 0;
    int _creationID = 0;
    NewsComponent _creationComponent;
    float _creationValue = 1.0f;
    bool _creationAnswered = false;

private:
    void BookDeal(float mult);
    std::string OfficeKey() const;
    PartnershipView* _view = nullptr;
    CreationHooks _creationHooks;
};
