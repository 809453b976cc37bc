/*
 * Runs two kinds of price talk: a rival's bulk offer for one of the player's products, and the
 * design wizard's bargaining with a supplier. For a rival, RequestPartnership has PrepareRequest
 * fill the shared request fields, then waits until _requestStatus leaves -1, the value that marks
 * an open request. Confirming, refusing or closing the negotiation settles that status, and
 * BookDeal enters an agreed deal in the player's figures. Panel changes of the offer go through
 * two flags that Update acts on. The wizard's talk has its own _creation fields and reports
 * through hooks, so neither talk disturbs the other's state.
 */
#include "market/PartnershipController.h"

#include <algorithm>
#include <cmath>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "engine/Random.h"
#include "market/FinanceController.h"
#include "core/PhraseFormat.h"

namespace {

// `count` picks the plural form of texts that have them.
std::string Format(const std::string& key, const std::vector<std::string>& args, std::int64_t count = 1) {
    const std::string text = LanguageController::GetCapPlural(key, count);
    try {
        return PhraseFormat::Format(text, args);
    } catch (const std::exception& error) {
        // A text whose placeholders don't match its arguments is logged and shown unfilled, so a
        // bad translation can't break off a deal.
        CustomDebug::LogError("Text " + key + ": " + error.what());
        return text;
    }
}

void ProgressDeals() {
    ProgressionHooks::ProgressDailyQuest(7, 1, -1);
}


}  // namespace

PartnershipController::~PartnershipController() {}

void PartnershipController::Awake() { ClaimScreenInstance(); }

std::string PartnershipController::OfficeKey() const {
    // at() throws for an office outside the table, so _requestOfficeID has to be set before any
    // key is built; PrepareRequest does that before its first Data read.
    return std::string(Variables::OfficeKeys.at(static_cast<size_t>(_requestOfficeID)));
}

engine::RoutineOf<float> PartnershipController::RequestPartnership(int company, int officeID, int id, int copies,
                                                                   float wantedMult, float minimumMult, bool isTablet) {
    PartnershipController* controller = Instance();
    if (!controller || !controller->PrepareRequest(company, officeID, id, copies, wantedMult, minimumMult, isTablet))
        co_return 0.0f;
    // No time-out: the rival, its presentation and the calendar wait for the player's answer.
    co_await engine::WaitUntil([] { return !Instance() || Instance()->_requestStatus != -1; });
    // The controller may have gone while the routine was suspended, so the instance is looked up
    // again here instead of using the pointer taken before the wait.
    if (!Instance()) co_return 0.0f;
    co_return Instance()->_requestStatus != 0 ? Instance()->_requestMult : 0.0f;
}

void PartnershipController::ClosePartnership() {
    if (Instance()) Instance()->_closePartnership = true;
}

bool PartnershipController::PrepareRequest(int company, int officeID, int id, int copies, float wantedMult,
                                           float minimumMult, bool isTablet) {
    float wanted = std::min(wantedMult, 1.0f);
    const float limit = std::min(minimumMult, 1.0f);
    // There is room to bargain only if the opening share is below full price and at least 0.01
    // away from the rival's limit: 0.70 against 0.80 can be negotiated, 0.70 against 0.705 cannot.
    _negotiable = !(std::fabs(wanted - limit) < 0.01f || wanted >= 1.0f);
    _requestOfficeID = officeID;
    _requestID = id;
    const std::string key = OfficeKey();
    const std::string si = std::to_string(id);
    const int price = Data::GetInt(key + "Price" + si, 0);
    const int cost = Data::GetInt(key + "ProductionCost" + si, 0);
    _requestProductPrice = price;
    _requestProductProductionCost = cost;
    const float p = static_cast<float>(price);
    const float k = static_cast<float>(cost);
    // Even the rival's highest share would sell below cost. With price 100, cost 90 and limit 0.8
    // the best offer is 80, so the request ends as refused and no panel opens.
    if (limit * p < k) {
        _requestStatus = 0;
        return false;
    }
    // An opening offer below cost is raised, not dropped. With price 100, cost 60, wanted 0.5 and
    // limit 0.8, the share becomes 0.6 + 0.01 = 0.61.
    if (wanted * p < k) {
        // The lowest share that covers the cost, never above what the rival will pay at most.
        wanted = std::clamp(std::min(k / p + 0.01f, limit), 0.0f, 1.0f);
        if (wanted * p < k) {
            _requestStatus = 0;
            return false;
        }
    }
    const int unit = numbers::ToInt(wanted * p);
    if (unit >= price) _negotiable = false;
    // Despite the field's name this is the margin after production cost. The factors are widened
    // before multiplying because 1,000,000 copies at a margin of 3,000 already exceed a 32-bit
    // int.
    _requestRevenue = static_cast<std::int64_t>(copies) * (static_cast<std::int64_t>(unit) - cost);
    _requestStr = Format(isTablet ? "partnership_request_tablet" : "partnership_request_smartphone",
                         {Data::COMPANY_NAMES.at(static_cast<size_t>(company)), CustomMath::FormatInt(copies),
                          Data::GetString(key + "Name" + si, ""), std::to_string(unit), std::to_string(price),
                          CustomMath::FormatInt(_requestRevenue)},
                         copies);
    _requestCompany = company;
    _requestCopies = copies;
    _wantedMult = wanted;
    _minimumMult = limit;
    _requestMult = 0.0f;
    _conversationAnswered = false;
    _showPartnership = true;
    // From here the answer methods accept input and the waiting routine keeps waiting. 0 means no
    // deal and 1 means an agreed one.
    _requestStatus = -1;
    // The previous answer left the buttons disabled, so each new offer has to enable them again.
    if (_view) _view->SetOfferButtonsUsable(true);
    return true;
}

void PartnershipController::Update() {
    if (_showPartnership) {
        _showPartnership = false;
        // A close request left over from an earlier offer is dropped, or it would hide the new
        // panel on the next frame. _closePartnership may stay true after hiding, since _offerShown
        // keeps HideOffer from being repeated.
        _closePartnership = false;
        _offerShown = true;
        if (_view) _view->ShowOffer(_requestStr, _negotiable);
    } else if (_closePartnership && _offerShown) {
        _offerShown = false;
        if (_view) _view->HideOffer();
    }
}

void PartnershipController::ConfirmRequest() {
    // A second click finds the status already settled and does nothing, so a deal can't be booked
    // twice. _requestMult is written before the status because the waiting routine returns it once
    // the status changes.
    if (_requestStatus != -1) return;
    if (_view) _view->SetOfferButtonsUsable(false);
    BookDeal(_wantedMult);
    ProgressDeals();
    _requestMult = _wantedMult;
    _requestStatus = 1;
}

void PartnershipController::DenyRequest() {
    if (_requestStatus != -1) return;
    if (_view) _view->SetOfferButtonsUsable(false);
    _requestStatus = 0;
}

void PartnershipController::ForceClosePartnership() {
    // Refusing an open request releases the waiting routine; the panel itself is hidden by a later
    // Update. A request that was already answered keeps its result.
    if (_requestStatus == -1) _requestStatus = 0;
    _closePartnership = true;
}

void PartnershipController::BookDeal(float mult) {
    const std::string key = OfficeKey();
    const std::string si = std::to_string(_requestID);
    // The margin comes from _requestRevenue, not from mult, so that field must already match the
    // agreed price: PrepareRequest sets it for the first offer and ConfirmConversationOffer for an
    // accepted counter-offer.
    const std::int64_t margin = _requestRevenue;
    const std::int64_t copies = _requestCopies;
    FinanceController::AddMoney(std::max<std::int64_t>(margin, 0), "N", "Partnership");
    const float rating = Data::GetFloat(key + "Rating" + si, 1.0f);
    // Fans grow slowly with the deal's size and need a rating above 1. 100,000 copies give a
    // factor of about 31.6, so a rating of 3 brings about 63 fans, while a rating of 1 or less
    // brings none.
    const std::int64_t fans = numbers::ToLong(std::pow(static_cast<float>(copies), 0.3f) * (rating - 1.0f));
    if (fans > 0) FinanceController::AddFans(fans);
    const std::int64_t unit = numbers::ToInt(mult * static_cast<float>(_requestProductPrice));
    auto add = [](const std::string& k, std::int64_t amount) {
        Data::SetLong(k, FinanceController::SaturatingAdd(Data::GetLong(k, 0), amount));
    };
    add(key + "CopiesMade" + si, copies);
    add(key + "CopiesSold" + si, copies);
    add(key + "Revenue" + si, copies * unit);
    add(key + "Profit" + si, margin);
    // Statistic later moves the week, month and year counters into their series and deletes them,
    // so every sale has to be added to each counter here.
    for (const char* counter : {"CopiesSold", "YearCopiesSold", "WeekCopiesSold", "MonthCopiesSold"}) add(counter, copies);
    FinanceController::AddMonthlyOfficeFigure("MonthlyOfficeRevenue", _requestOfficeID, margin);
    FinanceController::AddMonthlyOfficeFigure("MonthlyOfficeCopiesSold", _requestOfficeID, copies);
}

void PartnershipController::ConversationClick() {
    if (_requestStatus != -1 || !_negotiable) return;
    if (_view) _view->SetOfferButtonsUsable(true);
    const std::string si = std::to_string(_requestID);
    const int unit = numbers::ToInt(_wantedMult * static_cast<float>(_requestProductPrice));
    const std::string title = Data::GetString(OfficeKey() + "Name" + si, "") + "  |  " +
                              std::to_string(_requestProductPrice) + "$";
    const std::string offer = Format("company_offer", {Data::COMPANY_NAMES.at(static_cast<size_t>(_requestCompany)),
                                                       CustomMath::FormatInt(_requestCopies), std::to_string(unit),
                                                       CustomMath::FormatInt(_requestRevenue)},
                                      _requestCopies);
    _conversationAnswered = false;
    if (_view) _view->OpenConversation(title, offer, unit, _requestProductPrice);
    // Sets the stored value and the text to the rival's own price, so confirming without touching
    // the slider answers with that price and not with one left from an earlier talk.
    OnConversationSliderChanged(static_cast<float>(unit));
}

void PartnershipController::OnConversationSliderChanged(float value) {
    _conversationValue = value;
    // The slider carries a unit price here, not a share. It is made whole before the cost is taken
    // off, so the margin shown agrees with the price shown.
    const std::int64_t margin = (static_cast<std::int64_t>(numbers::ToInt(value)) - _requestProductProductionCost) *
                                static_cast<std::int64_t>(_requestCopies);
    const std::string text = LanguageController::GetCapString("your_offer") + ": " +
                             std::to_string(numbers::ToInt(value)) + "$  |  +" + CustomMath::FormatInt(margin) + "$";
    if (_view) _view->SetPlayerOfferText(text);
}

void PartnershipController::ConfirmConversationOffer() {
    if (_requestStatus != -1 || _conversationAnswered) return;
    _conversationAnswered = true;
    const float v = _conversationValue;
    const float q = _requestProductPrice > 0 ? v / static_cast<float>(_requestProductPrice) : 1.0f;
    // _minimumMult acts as the most the rival will pay: at price 100 and a limit of 0.8, asking 75
    // is accepted and 85 refused. The status stays -1 either way, so the rival waits until the
    // result panel is closed.
    const bool accepted = q <= _minimumMult;
    if (accepted) {
        _requestMult = q;
        _requestRevenue = (static_cast<std::int64_t>(numbers::ToInt(v)) - _requestProductProductionCost) *
                          static_cast<std::int64_t>(_requestCopies);
        ProgressDeals();
    } else {
        // A negative share marks the refusal for CloseConversation, which books only a positive
        // one.
        _requestMult = -1.0f;
    }
    if (_view) _view->ShowConversationResult(accepted, LanguageController::GetCapString(accepted ? "offer_accepted" : "offer_denied"));
}

void PartnershipController::CloseConversation() {
    if (_requestStatus != -1) return;
    if (_view) _view->CloseConversationPanel();
    if (_conversationAnswered && _requestMult > 0.0f) {
        _requestStatus = 1;
        BookDeal(_requestMult);
    } else {
        // Leaving without an answer counts as a refusal of the whole request, just like a rejected
        // counter-offer; the first offer can't be taken up afterwards.
        _requestStatus = 0;
    }
}

// ---- the design wizard's price talk ----------------------------------------------------------------

float PartnershipController::CreationThreshold(float rating, int popularity, std::int64_t fans) {
    // More fans lower the share a supplier insists on, up to 0.25 at 390,625 fans. Rating 5,
    // popularity 50 and 10,000 fans give 0.05 + 0.85 + 0.05 - 0.10 = 0.85.
    float root = std::pow(static_cast<float>(fans), 0.25f);
    // The root of a negative fan count is NaN, which fails every comparison; the negated test
    // catches it and counts it as no fans.
    if (!(root >= 0.0f)) root = 0.0f;
    const float f = std::min(root, 25.0f) / 100.0f;
    return rating / 100.0f + 0.85f + static_cast<float>(popularity) / 1000.0f - f;
}

void PartnershipController::StartCreationConversation(int officeID, int companyID, int id) {
    _creatonOffice = officeID;
    _creationCompany = companyID;
    _creationID = id;
    _creationComponent = Data::GetNewComponent(officeID, companyID, id);
    _creationAnswered = false;
    _creationValue = 1.0f;  // every talk opens at the full price, where the view puts its slider
    if (_view) _view->OpenCreationConversation(_creationComponent.name + "  |  " +
                                               std::to_string(_creationComponent.price) + "$");
    CreationConversationSliderChanged(_creationValue);
}

void PartnershipController::CreationConversationSliderChanged(float value) {
    // This slider carries a share of the price, unlike the rival's talk: 0.75 at a price of 200
    // reads 150$ (75%).
    _creationValue = value;
    const float p = static_cast<float>(_creationComponent.price);
    const std::string text = LanguageController::GetCapString("your_offer") + ": " +
                             std::to_string(numbers::ToInt(value * p)) + "$ (" +
                             std::to_string(numbers::ToInt(value * 100.0f)) + "%)";
    if (_view) _view->SetCreationOfferText(text);
}

void PartnershipController::ConfirmCreationOffer() {
    if (_creationAnswered) return;
    _creationAnswered = true;
    // The random term is drawn once per talk, after the player commits. Around a threshold of
    // 0.85, an offer of 0.96 passes with any draw and 0.74 fails with any.
    const float u = engine::Random::Instance().RangeFloat(-0.1f, 0.1f);
    const float threshold =
        u + CreationThreshold(_creationComponent.rating, _creationComponent.popularity, Data::GetLong("Fans", 0));
    const float v = _creationValue;
    const bool accepted = v >= threshold;
    const ContractKey key{_creatonOffice, _creationCompany, _creationID};
    if (accepted) {
        if (_creationHooks.contracts) (*_creationHooks.contracts)[key] = v;
        if (_creationHooks.appendPriceText)
            _creationHooks.appendPriceText(" (" + std::to_string(numbers::ToInt(v * static_cast<float>(_creationComponent.price))) + "$)");
        if (_creationHooks.updateParametrs) _creationHooks.updateParametrs();
    } else if (_creationHooks.contracts) {
        // emplace leaves an existing contract untouched, so a refusal records the full price only
        // where no share was agreed before. Acceptance above overwrites instead.
        _creationHooks.contracts->emplace(key, 1.0f);
    }
    if (_view) _view->ShowCreationResult(accepted, LanguageController::GetCapString(accepted ? "offer_accepted" : "offer_denied"));
    if (_creationHooks.hidePartnershipButton) _creationHooks.hidePartnershipButton();
}
