/*
 * Runs the companies' ranking, the company card with its purchase offer, a company's product list
 * and the quarterly report of bought rivals. Opening a card selects the company that the offer and
 * the product list then work on, and also fixes the price the offer is reckoned from. An accepted
 * offer adds the rival to the save's list of bought companies, and the report pays out from that
 * list every third month. The report stays in the save until it is collected and holds the clock
 * paused meanwhile. The player appears as company -1 throughout.
 */
#include "market/CompaniesRating.h"

#include <algorithm>
#include <climits>

#include "core/Animations.h"
#include "core/CompanyLogoImage.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/PhraseFormat.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "market/CompanyComponentButton.h"
#include "market/CompanyRow.h"
#include "market/FinanceController.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

namespace {
// Start of a rival's save keys, such as "Company3Fans".
std::string C(int company) { return "Company" + std::to_string(company); }
std::string Cap(std::string_view key) { return LanguageController::GetCapString(key); }
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}
bool ValidRival(int company) { return company >= 0 && company < Data::Companies; }

// The report kept in the save until it is collected.
constexpr const char* kPending = "QuarterReport";
// Valid only while the pending flag above is set. The companies, money and points are parallel
// lists: entry i of each belongs to the same rival.
constexpr const char* kPendingTitle = "QuarterReportTitle";
constexpr const char* kPendingCompanies = "QuarterReportCompanies";
constexpr const char* kPendingMoney = "QuarterReportMoney";
constexpr const char* kPendingPoints = "QuarterReportPoints";

// The bought rivals in order of purchase; an id naming no rival is left out with one log line.
std::vector<int> BoughtRivals() {
    std::vector<int> bought;
    for (int c : Data::GetIntArray("companies_bought")) {
        if (!ValidRival(c)) {
            CustomDebug::LogError("Bought companies: no rival " + std::to_string(c));
            continue;
        }
        // A rival stored twice is kept once, so the report does not pay its revenue twice.
        if (std::find(bought.begin(), bought.end(), c) == bought.end()) bought.push_back(c);
    }
    return bought;
}

// Fills {0} with the money, formatted by CustomMath, and {1} with the points as plain digits.
std::string Grouped(const std::string& format, std::int64_t money, std::int64_t points) {
    return PhraseFormat::Format(format, {CustomMath::FormatInt(money), std::to_string(points)});
}
}  // namespace

void CompaniesRating::Awake() { Instance = this; }

void CompaniesRating::OnDestroy() {
    // Cleared only when it still points here, so a newer panel that has taken the place is left
    // alone.
    if (Instance == this) Instance = nullptr;
}

void CompaniesRating::Start() {
    App::Start();
    _amount = static_cast<int>(Data::COMPANY_NAMES.size());
    if (auto* parent = rowsParent.Get(); parent && rowTemplate) {
        // One row more than there are rivals: the last one gets id -1 and stands for the player.
        // The second bound keeps the index inside the row array.
        for (int i = 0; i <= _amount && i < static_cast<int>(_companyRows.size()); ++i) {
            CompanyRow* row = rowTemplate(parent);
            if (!row) continue;
            row->creation = i;
            row->Initialize(i < _amount ? i : -1);
            _companyRows[static_cast<size_t>(i)] = row;
        }
    }
    _monthlyHook = DayTickHooks::Instance().Subscribe(DayTickHook::CompaniesRatingMonthlyUpdate, [this] { MonthlyUpdate(); });
    // A report left uncollected when the game was quit: shown again, with its pause.
    if (Data::GetBool(kPending, false)) {
        ShowReport(Data::GetString(kPendingTitle, ""), Data::GetIntArray(kPendingCompanies), Data::GetLongArray(kPendingMoney),
                   Data::GetLongArray(kPendingPoints));
    }
}

// ---- the ranking -------------------------------------------------------------------------------------

void CompaniesRating::Open() {
    // The section is already the selected one, so this refreshes the rows at once without the
    // fade.
    SelectSection(_selSection);
    if (!Data::GetBoolSetting("CompaniesInfo", false)) {
        // Stored before the training is asked for, so the introduction is requested on the first
        // opening only.
        Data::SetBoolSetting("CompaniesInfo", true);
        if (auto* training = shell::TrainingController::Instance) training->ShowCompaniesInfo();
    }
}

void CompaniesRating::UpdateCompanies() {
    std::vector<CompanyRow*> rows;
    for (auto& ref : _companyRows)
        if (auto* row = ref.Get()) {
            // Every value is renewed before sorting, because the comparison reads the stored
            // figures.
            row->UpdateValue(_selSection);
            rows.push_back(row);
        }
    // Equal values keep the rows' first order.
    std::sort(rows.begin(), rows.end(), [](const CompanyRow* a, const CompanyRow* b) {
        if (a->budjet != b->budjet) return a->budjet > b->budjet;
        // std::sort does not keep equal elements in order by itself, so the creation number
        // decides.
        return a->creation < b->creation;
    });
    for (size_t k = 0; k < rows.size(); ++k) {
        // The array and the visible order change together; PlayerPlace reads the place straight
        // from the array.
        _companyRows[k] = rows[k];
        rows[k]->Owner()->SetSiblingIndex(static_cast<int>(k));
    }
    // After the sort the first row holds the largest value, and all the bars are measured against
    // it.
    const std::int64_t leader = rows.empty() ? 0 : rows.front()->budjet;
    for (auto* row : rows) row->UpdateProgressBar(leader, 0.25f);
}

int CompaniesRating::PlayerPlace() const {
    // The place counts from 1 and reflects the last UpdateCompanies; 0 means that no player row
    // exists.
    for (size_t k = 0; k < _companyRows.size(); ++k)
        if (auto* row = _companyRows[k].Get(); row && row->id < 0) return static_cast<int>(k) + 1;
    return 0;
}

void CompaniesRating::SelectSection(int section) {
    // The section indexes the button array below, so a number outside the views is ignored.
    if (section < 0 || section >= Views) return;
    if (section == _selSection) {
        UpdateCompanies();
        return;
    }
    if (auto* old = sectionButtons[static_cast<size_t>(_selSection)].Get())
        engine::Tweens::GraphicAlpha(old, 30.0f / 255, 0.25f).SetEase(engine::Ease::InOutSine);
    if (auto* chosen = sectionButtons[static_cast<size_t>(section)].Get())
        engine::Tweens::GraphicAlpha(chosen, 75.0f / 255, 0.25f).SetEase(engine::Ease::InOutSine);
    // Changed before the fade starts, because UpdateCompanies reads it when the fade-out ends.
    _selSection = section;
    auto* list = listGroup.Get();
    if (!list) {
        UpdateCompanies();
        return;
    }
    // The callback runs 0.15 seconds later, when the panel or the list may be gone, so it holds
    // references that are checked again instead of raw pointers. The rows are re-sorted while the
    // list is invisible.
    engine::Ref<CompaniesRating> self(this);
    engine::Ref<engine::CanvasGroup> group(list);
    engine::Tweens::Fade(list, 0, 0.15f).SetEase(engine::Ease::InOutSine).OnComplete([self, group] {
        if (auto* ranking = self.Get()) ranking->UpdateCompanies();
        if (auto* g = group.Get()) engine::Tweens::Fade(g, 1, 0.15f).SetEase(engine::Ease::InOutSine);
    });
}

void CompaniesRating::OpenInfo() {
    // Must come first: the place in the title is read from the sorted rows, and so follows the
    // section currently selected.
    UpdateCompanies();
    if (auto* text = infoTitle.Get())
        text->SetText(CustomMath::FormatInt3Symbols(FinanceController::GetCompanyPrice()) + "   |   " + std::to_string(PlayerPlace()) + " / " +
                      std::to_string(_companyRows.size()));
}

// ---- the card and the offer --------------------------------------------------------------------------

void CompaniesRating::OpenPanel(engine::CanvasGroup* panel) {
    if (!panel) return;
    if (auto* stack = ui::PanelStack::Current()) {
        // Both conditions are needed: a panel the stack lists but whose object is inactive still
        // has to be opened.
        if (stack->IsOpen(panel) && panel->Owner()->ActiveSelf()) return;  // already open: only its content changes
        stack->Open(panel);
    } else {
        ui::Fade::In(panel);
    }
}

void CompaniesRating::ClosePanel(engine::CanvasGroup* panel) {
    if (!panel) return;
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(panel)) {
        // A panel that the stack does not hold, such as one opened while there was no stack, is
        // faded out directly instead; an inactive one is left as it is.
        stack->Close(panel);
    } else if (panel->Owner()->ActiveSelf()) {
        ui::Fade::Out(panel);
    }
}

void CompaniesRating::OpenCompanyInfo(int id) {
    if (id >= Data::Companies || id < -1) return;
    // Kept for the later clicks: the offer and the product list both act on this company. -1, the
    // player, is accepted here and turned away by the offer.
    _selCompany = id;
    OpenPanel(companyInfoPanel.Get());
    WriteCard(id);
}

void CompaniesRating::WriteCard(int id) {
    std::int64_t value = 0, monthly = 0;
    std::vector<std::int64_t> history;
    std::int64_t fans = 0;
    if (id < 0) {
        // The player's own company can be neither bought nor marked as bought, so both are hidden.
        if (auto* b = buyButton.Get()) b->SetActive(false);
        if (auto* m = boughtMark.Get()) m->SetActive(false);
        if (auto* icon = cardIcon.Get()) icon->SetSprite(CompanyLogoImage::SpriteOf(Data::LogoSprite));
        SetText(cardTitle, Data::GetString("CompanyName", ""));
        SetText(cardLocation, Data::GetString("CompanyLocation", "World, the Universe"));
        value = FinanceController::GetCompanyPrice();
        monthly = CompanyRow::Value(-1, 2);
        history = Data::GetLongArray("MonthlyRevenue", {0});
        fans = Data::GetLong("Fans", 0);
    } else {
        const bool bought = CompanyRow::Bought(id);
        if (auto* b = buyButton.Get()) b->SetActive(!bought);
        if (auto* m = boughtMark.Get()) m->SetActive(bought);
        if (auto* icon = cardIcon.Get()) icon->SetSprite(CompanyLogoImage::SpriteOf(Data::CompanyLogo(id)));
        SetText(cardTitle, Data::COMPANY_NAMES[static_cast<size_t>(id)]);
        SetText(cardLocation, std::string(Data::COMPANY_COUNTRIES[static_cast<size_t>(id)]));
        // The offer is worked out from this stored figure and not read anew, so the price on the
        // card, the amount on the button and the sum charged agree. Only the rival branch sets it.
        _price = Data::GetLong("CompanyPrice" + std::to_string(id), 0);
        value = _price;
        history = Data::GetLongArray("CompanyMonthlyRevenue" + std::to_string(id), {0});
        // A stored list can be empty despite the default, and back() on an empty vector is
        // undefined.
        monthly = history.empty() ? 0 : history.back();
        fans = Data::GetLong(C(id) + "Fans", 0);
    }
    SetText(cardLines[0], Cap("company_price") + ": " + CustomMath::FormatInt3Symbols(value) + "$");
    SetText(cardLines[1], Cap("monthly_revenue") + ": " + CustomMath::FormatInt3Symbols(monthly) + "$");
    // The annual figure is the sum of the whole stored history, however many months that holds.
    SetText(cardLines[2], Cap("annual_revenue") + ": " + CustomMath::FormatInt3Symbols(CustomMath::Sum(history)) + "$");
    SetText(cardLines[3], Cap("fans") + ": " + CustomMath::FormatInt3Symbols(fans));
}

void CompaniesRating::CloseCompanyInfo() { ClosePanel(companyInfoPanel.Get()); }
void CompaniesRating::CloseBuyPanel() { ClosePanel(buyPanel.Get()); }
void CompaniesRating::CloseCompanyComponents() { ClosePanel(componentsPanel.Get()); }

bool CompaniesRating::TalksOpen(int company) {
    const int last = Data::GetInt(C(company) + "LastNegotiations", -1);
    // A negative day means no refusal is recorded. The comparison is strict: after a refusal on
    // day 100 the talks reopen on day 100 + TalksBlockDays + 1.
    return last < 0 || TimeController::TotalDays - last > TalksBlockDays;
}

// Both the amount shown while sliding and the amount charged come from here, so they cannot differ
// for the same slider position.
std::int64_t CompaniesRating::Offer(float s, std::int64_t price) { return numbers::ToLong(s * static_cast<float>(price)); }

// The full price (1.0) gives 35 percent and 1.25 times the price gives 60. The 65 must match the
// 0.65 in ConfirmBuyOffer, or the text would promise other odds than the draw.
int CompaniesRating::Chance(float s) { return static_cast<int>(numbers::ToLong(s * 100.0f - 65.0f)); }

// The slider counts steps of OfferStep and this turns them into a share of the price. Without a
// slider the offer is the full price.
float CompaniesRating::SliderValue() const {
    auto* slider = buySlider.Get();
    return slider ? slider->Value() * OfferStep : 1.0f;
}

void CompaniesRating::SetSliderValue(float s) {
    // The inverse of SliderValue, rounded because the division may land slightly beside a whole
    // step.
    if (auto* slider = buySlider.Get()) slider->SetValue(std::round(s / OfferStep));
}

void CompaniesRating::ClickBuyCompany() {
    const int c = _selCompany;
    if (!ValidRival(c) || CompanyRow::Bought(c)) return;
    // Allows one offer for each press of the buy button; ConfirmBuyOffer sets it again.
    _offerMade = false;
    OpenPanel(buyPanel.Get());
    if (auto* icon = buyIcon.Get())
        if (auto* card = cardIcon.Get()) icon->SetSprite(card->GetSprite());
    // The texts and the icon are copied from the card, so the card must have been written for this
    // company first.
    if (auto* t = cardTitle.Get()) SetText(buyTitle, t->GetText());
    if (auto* t = cardLocation.Get()) SetText(buyLocation, t->GetText());
    if (auto* t = cardLines[0].Get()) SetText(buyValue, t->GetText());
    const auto history = Data::GetLongArray("CompanyMonthlyRevenue" + std::to_string(c), {0});
    // The forecast below takes a fifth of the last month's revenue and of the research points
    // summed over all product lines, in whole numbers: 1004 gives 200.
    const std::int64_t revenue = history.empty() ? 0 : history.back();
    std::int64_t points = 0;
    for (auto key : Variables::OfficeKeys) points += Data::GetInt(C(c) + std::string(key) + "AddResearchPoints", 0);
    SetText(profitText, Cap("predicted_monthly_profit") + ": " + CustomMath::FormatInt3Symbols(revenue / 5) + "$ & " +
                            std::to_string(points / 5) + "`");
    if (TalksOpen(c)) {
        if (auto* talks = talksGroup.Get()) {
            talks->Owner()->SetActive(true);
            // Undoes what an earlier offer left behind: the talks faded out, the button and the
            // slider locked.
            talks->SetAlpha(1);
        }
        if (auto* b = confirmButton.Get()) b->SetInteractable(true);
        if (auto* s = buySlider.Get()) {
            s->SetInteractable(true);
            // Starts at the full price. The slider is set silently and BuySliderChanged is called
            // below, so the texts are renewed even when the slider already stood there.
            s->SetValueWithoutNotify(std::round(1.0f / OfferStep));
        }
        if (auto* bg = resultBg.Get()) bg->Owner()->SetActive(false);
        SetText(resultText, "");
        BuySliderChanged();
    } else {
        if (auto* talks = talksGroup.Get()) talks->Owner()->SetActive(false);
        if (auto* icon = acceptedIcon.Get()) icon->Owner()->SetActive(false);
        if (auto* icon = deniedIcon.Get()) {
            icon->Owner()->SetActive(true);
            // Full opacity is set outright, because ConfirmBuyOffer starts the icon transparent
            // and fades it in.
            icon->SetColor(engine::Color{1, 1, 1, 1});
        }
        if (auto* bg = resultBg.Get()) {
            bg->Owner()->SetActive(true);
            bg->SetAlpha(1);
        }
        SetText(resultText, Cap("return_later"));
    }
}

void CompaniesRating::BuySliderChanged() {
    const float s = SliderValue();
    const std::int64_t offer = Offer(s, _price);
    if (auto* text = confirmText.Get()) {
        text->SetText(CustomMath::FormatInt3Symbols(offer) + "$");
        // The amount turns reddish when it exceeds the balance; an offer equal to the balance
        // still counts as affordable, as in ConfirmBuyOffer.
        const engine::Color target = offer > Data::GetLong("Balance", 0) ? engine::Color{1, 100.0f / 255, 100.0f / 255, 1} : engine::Color{1, 1, 1, 1};
        engine::Tweens::GraphicColor(text, target, 0.1f);
    }
    SetText(chanceText, Cap("success_chance") + ": " + std::to_string(Chance(s)) + "%");
}

void CompaniesRating::ConfirmBuyOffer() {
    const int c = _selCompany;
    // All conditions are checked again at the press, so a second press or a rival already bought
    // costs nothing.
    if (_offerMade || !ValidRival(c) || CompanyRow::Bought(c) || !TalksOpen(c)) return;
    const float s = SliderValue();
    const std::int64_t offer = Offer(s, _price);
    // Returns before the offer is marked as made, so the player can lower the slider and try
    // again.
    if (Data::GetLong("Balance", 0) < offer) return;
    _offerMade = true;
    if (auto* b = confirmButton.Get()) b->SetInteractable(false);
    if (auto* slider = buySlider.Get()) slider->SetInteractable(false);
    if (auto* talks = talksGroup.Get()) ui::Fade::Out(talks);
    if (auto* bg = resultBg.Get()) ui::Fade::In(bg, 0.5f);
    const float r = engine::Random::Instance().Value();
    // For a draw spread evenly from 0 to 1, the full price wins up to 0.35, the 35 percent that
    // Chance shows.
    const bool accepted = r <= s - 0.65f;
    engine::Image* shown = accepted ? acceptedIcon.Get() : deniedIcon.Get();
    // Both icons may be left over from an earlier result, so the one not wanted is switched off.
    if (auto* hidden = accepted ? deniedIcon.Get() : acceptedIcon.Get()) hidden->Owner()->SetActive(false);
    if (shown) {
        shown->Owner()->SetActive(true);
        shown->SetColor(engine::Color{1, 1, 1, 0});
        engine::Tweens::GraphicAlpha(shown, 1, 0.25f).SetDelay(0.5f);
    }
    if (auto* text = resultText.Get()) Animations::TextAnim(text, Cap(accepted ? "offer_accepted" : "offer_denied"), 0.5f, 0.25f);
    if (!accepted) {
        // The day recorded here is what TalksOpen reads to block new talks. An accepted offer
        // needs none, as the bought check already stops another one.
        Data::SetInt(C(c) + "LastNegotiations", TimeController::TotalDays);
        return;
    }
    FinanceController::RemoveMoney(offer, "N", "Buying company", true, false);
    auto bought = Data::GetIntArray("companies_bought");
    // Appended at the end, which keeps the list in order of purchase. The count saved below
    // repeats its length and has to be written along with it.
    bought.push_back(c);
    Data::SetIntArray("companies_bought", bought);
    Data::SetInt("CompaniesBought", static_cast<int>(bought.size()));
    // Only this rival's value is renewed; the rows keep their places until the next
    // UpdateCompanies.
    for (auto& ref : _companyRows)
        if (auto* row = ref.Get(); row && row->id == c) row->UpdateValue(_selSection);
    if (auto* b = buyButton.Get()) b->SetActive(false);
    if (auto* m = boughtMark.Get()) m->SetActive(true);
}

// ---- the product list --------------------------------------------------------------------------------

void CompaniesRating::OpenCompanyComponents() {
    // The buttons of the company shown before go first, or the new ones would be added behind
    // them.
    for (auto& ref : _companyComponentRows)
        if (auto* object = ref.Get()) engine::GameObject::Destroy(object);
    _companyComponentRows.clear();
    OpenPanel(componentsPanel.Get());
    auto* parent = componentsParent.Get();
    if (!parent || !componentTemplate) return;
    const int company = _selCompany;
    const auto chronology = Data::GetIntArray(company < 0 ? std::string("Chronology") : C(company) + "Chronology");
    std::array<int, 4> numbers{};
    for (int office : chronology) {
        // The line indexes both the counters and the office keys, so an unknown one is logged and
        // skipped.
        if (office < 0 || office >= Variables::OfficesCount) {
            CustomDebug::LogError("Chronology names no product line: " + std::to_string(office));
            continue;
        }
        CompanyComponentButton* button = componentTemplate(parent);
        if (!button) continue;
        const int number = numbers[static_cast<size_t>(office)]++;
        button->Initialize(company, std::string(Variables::OfficeKeys[static_cast<size_t>(office)]), number);
        _companyComponentRows.push_back(button->Owner());
    }
}

// ---- the quarterly report ----------------------------------------------------------------------------

void CompaniesRating::MonthlyUpdate() {
    // Only months 3, 6, 9 and 12 go on; month 6 is titled Q2 below.
    if (TimeController::Month % 3 != 0) return;
    const std::vector<int> bought = BoughtRivals();
    if (!bought.empty()) {
        // A report still waiting (it is modal, so only a game screen without one could leave it) keeps
        // what it owes: this quarter adds to it.
        std::vector<int> companies = bought;
        // The lists begin with the bought rivals in the same order, so index i fits both lists in
        // the later loop. Rivals found only in the old report are added behind them.
        std::vector<std::int64_t> money(companies.size(), 0), points(companies.size(), 0);
        if (Data::GetBool(kPending, false)) {
            const auto oldCompanies = Data::GetIntArray(kPendingCompanies);
            const auto oldMoney = Data::GetLongArray(kPendingMoney);
            const auto oldPoints = Data::GetLongArray(kPendingPoints);
            for (size_t i = 0; i < oldCompanies.size(); ++i) {
                auto it = std::find(companies.begin(), companies.end(), oldCompanies[i]);
                // Taken before the push_back calls, which may invalidate the iterator. For a rival
                // not in the list it equals the old size, which is exactly where the new entry
                // lands.
                size_t at = static_cast<size_t>(it - companies.begin());
                if (it == companies.end()) {
                    companies.push_back(oldCompanies[i]);
                    money.push_back(0);
                    points.push_back(0);
                }
                // An old list shorter than its companies counts as 0 for the missing entries.
                money[at] = CustomMath::Sum(std::array<std::int64_t, 2>{money[at], i < oldMoney.size() ? oldMoney[i] : 0});
                points[at] += i < oldPoints.size() ? oldPoints[i] : 0;
            }
        }
        for (size_t i = 0; i < bought.size(); ++i) {
            const int c = bought[i];
            money[i] = CustomMath::Sum(std::array<std::int64_t, 2>{money[i], Data::GetLong(C(c) + "QuarterRevenue", 0)});
            points[i] += Data::GetInt(C(c) + "QuarterRP", 0);
        }
        const std::string title = std::to_string(TimeController::Year) + " Q" + std::to_string(TimeController::Month / 3);
        // Saved before it is shown, so that quitting with the report open loses nothing: Start
        // shows it again.
        Data::SetBool(kPending, true);
        Data::SetString(kPendingTitle, title);
        Data::SetIntArray(kPendingCompanies, companies);
        Data::SetLongArray(kPendingMoney, money);
        Data::SetLongArray(kPendingPoints, points);
        ShowReport(title, companies, money, points);
    }
    // The counters of all rivals are cleared, bought or not and with or without a report, so one
    // quarter's figures do not run into the next.
    for (int c = 0; c < Data::Companies; ++c) {
        Data::DeleteLong(C(c) + "QuarterRevenue");
        Data::DeleteInt(C(c) + "QuarterRP");
    }
}

void CompaniesRating::ShowReport(const std::string& title, const std::vector<int>& companies, const std::vector<std::int64_t>& money,
                                 const std::vector<std::int64_t>& points) {
    SetText(reportTitle, title);
    // The totals are built anew from the entries shown, and they are what CollectQuarterlyRevenue
    // pays out.
    _totalRevenue = 0;
    _totalRP = 0;
    auto* parent = reportRowsParent.Get();
    size_t shown = 0;
    for (size_t i = 0; i < companies.size(); ++i) {
        const int c = companies[i];
        if (!ValidRival(c)) continue;
        // Rows are kept between reports and created only when there are too few. They are counted
        // by shown and not by i, so a skipped company leaves no gap.
        if (shown >= _reportCompanyRows.size() && parent && reportRowTemplate) {
            auto [name, revenue] = reportRowTemplate(parent);
            _reportCompanyRows.push_back({name, revenue});
        }
        const std::int64_t m = i < money.size() ? money[i] : 0;
        const std::int64_t r = i < points.size() ? points[i] : 0;
        _totalRevenue = CustomMath::Sum(std::array<std::int64_t, 2>{_totalRevenue, m});
        _totalRP = CustomMath::Sum(std::array<std::int64_t, 2>{_totalRP, r});
        // Without a row to write to, the entry has still been added to the totals.
        if (shown < _reportCompanyRows.size()) {
            auto& row = _reportCompanyRows[shown];
            if (auto* t = row.title.Get()) {
                t->Owner()->SetActive(true);
                t->SetText(Data::COMPANY_NAMES[static_cast<size_t>(c)]);
            }
            SetText(row.revenueText, Grouped("+{0}$  &  +{1}`", m, r));
        }
        ++shown;
    }
    // Rows left from a longer report are hidden and wait for reuse.
    for (size_t i = shown; i < _reportCompanyRows.size(); ++i)
        if (auto* t = _reportCompanyRows[i].title.Get()) t->Owner()->SetActive(false);
    // New rows are placed after the existing children, so the total is moved back to the end.
    if (auto* total = reportTotalRow.Get()) total->SetSiblingIndex(static_cast<int>(total->Parent()->ChildCount()) - 1);
    SetText(reportTotalText, Cap("total") + Grouped(": +{0}$  &  +{1}`", _totalRevenue, _totalRP));
    OpenPanel(reportPanel.Get());
    // The clock is paused once only: a report refreshed while still open adds no second pause, and
    // collecting releases just one.
    if (!_reportOpen) {
        _reportOpen = true;
        if (auto* clock = TimeController::Instance()) clock->Panel(true);
    }
}

void CompaniesRating::CollectQuarterlyRevenue() {
    // Once: a second press while the report fades out pays nothing and releases no second pause.
    if (!_reportOpen) return;
    _reportOpen = false;
    FinanceController::AddMoney(_totalRevenue, "N", "Companies profit");
    // Added in 64 bits and then held to the int range: 2147483000 plus 1000 is stored as
    // 2147483647 instead of wrapping round.
    const std::int64_t points = CustomMath::Sum(std::array<std::int64_t, 2>{Data::GetInt("ResearchPoints", 0), _totalRP});
    Data::SetInt("ResearchPoints", static_cast<int>(std::clamp<std::int64_t>(points, INT_MIN, INT_MAX)));
    if (auto* desktop = shell::UIController::Instance) desktop->UpdateResearchPoints();
    // Removing the flag is enough, because the other report keys are read only while it is set.
    Data::DeleteBool(kPending);
    ClosePanel(reportPanel.Get());
    // Releases the pause that ShowReport took.
    if (auto* clock = TimeController::Instance()) clock->Panel(false);
}
