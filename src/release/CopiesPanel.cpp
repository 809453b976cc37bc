/*
 * Leads up to three developed products through their release: buying the production run, showing
 * the review ratings one product at a time, ranking the benchmarks and recording the result.
 * Initialize fills Components, and the same index then selects a product's slider, field, expense
 * and benchmark row. ConfirmCopies pays and starts the reveal, CloseRating moves on to the next
 * product or to ShowBenchmarks, and CloseBenchmarks finishes the release and allows a new
 * Initialize. Operating systems have no copies, so the cost steps skip them, and a release made up
 * only of them goes directly to the ratings.
 */
#include "release/CopiesPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <limits>

#include "core/Animations.h"
#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "market/FinanceController.h"
#include "release/Presentation.h"
#include "release/Rating.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "engine/EventSystem.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

namespace {

std::string Num(int value) { return std::to_string(value); }

std::shared_ptr<engine::Sprite> OfficeIcon(int office) {
    static const char* const names[] = {"smartphone", "tablet", "cpu", "os"};
    return engine::Sprite::Load(std::string("sprites/icons/line-") + names[std::clamp(office, 0, 3)]);
}

bool IsOS(const std::string& key) { return key == "OS"; }

// Brings a 64-bit value into the int range, so that the cast that follows it keeps its meaning
// instead of wrapping.
std::int64_t ClampToInt(std::int64_t value) {
    return std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

void SetWidth(engine::Image* bar, float width) {
    if (!bar) return;
    auto& rect = bar->Owner()->Transform();
    rect.SetSizeDelta({std::max(0.0f, width), rect.SizeDelta().y});
}

// The release's panels go through the screen's panel stack, which hands them the keys.
void OpenPanel(const engine::Ref<engine::CanvasGroup>& group) {
    auto* panel = group.Get();
    if (!panel) return;
    // Without a current stack the panel is faded in directly, and ClosePanel has to cope with both
    // cases.
    if (auto* stack = ui::PanelStack::Current()) stack->Open(panel);
    else ui::Fade::In(panel);
}

void ClosePanel(const engine::Ref<engine::CanvasGroup>& group) {
    auto* panel = group.Get();
    if (!panel) return;
    // The stack closes only what it holds open itself. A panel shown without it is faded out here,
    // and one that is already inactive is left alone.
    if (auto* stack = ui::PanelStack::Current(); stack && stack->IsOpen(panel)) stack->Close(panel);
    else if (panel->Owner()->ActiveSelf()) ui::Fade::Out(panel);
}

void Focus(engine::GameObject* control) {
    // An inactive control is not selected, so the current selection stays where it is.
    if (control && control->ActiveInHierarchy()) engine::EventSystem::Instance().SetSelectedGameObject(control);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (auto* l = label.Get()) l->SetText(text);
}

}  // namespace

CopiesPanel::~CopiesPanel() = default;

void CopiesPanel::Awake() {
    ClaimScreenInstance();
    // The tutorial's production step reads the run and confirms it itself.
    auto& link = shell::TrainingController::Link();
    link.totalBudjetUsed = [this] { return totalBudjetUsed; };
    link.firstProductionCost = [this] { return Components.empty() ? 1 : Components.front().ProductionCost; };
    link.confirmCopies = [this] { ConfirmCopies(); };
}

// The hooks set in Awake capture this panel's address and live in a shared link, so they are
// cleared here; otherwise the tutorial could call into a destroyed panel.
void CopiesPanel::OnDestroy() {
    auto& link = shell::TrainingController::Link();
    link.totalBudjetUsed = nullptr;
    link.firstProductionCost = nullptr;
    link.confirmCopies = nullptr;
}

std::int64_t CopiesPanel::Balance() const {
    // A balance below zero (after a month-end charge) buys nothing; it never gives negative copies.
    return std::max<std::int64_t>(0, Data::GetLong("Balance", 0));
}

// Characters that are not digits are skipped, so "1,000" reads as 1000. A text without any digit
// returns false and leaves value as it was.
bool CopiesPanel::ReadTyped(const std::string& text, std::int64_t& value) {
    bool digit = false;
    std::int64_t result = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        digit = true;
        // The limit is tested before multiplying, so the number can't overflow however many digits
        // are typed. Once it has reached TypedMax, it stays there for the remaining digits.
        if (result > (TypedMax - (c - '0')) / 10) result = TypedMax;
        else result = result * 10 + (c - '0');
    }
    if (digit) value = result;
    return digit;
}

void CopiesPanel::Initialize(std::vector<int> slots, int presentation) {
    // Further calls are ignored until CloseBenchmarks clears the flag. This also protects the
    // rating routine, which holds a reference into Components while it waits between frames.
    if (_initialized) return;
    _initialized = true;
    // Ascending slots give the rows a fixed order and let the later loops handle the highest slot
    // first. There are three product rows, so further slots are dropped.
    std::sort(slots.begin(), slots.end());
    if (slots.size() > 3) slots.resize(3);
    _presentation = presentation;
    Components.assign(slots.size(), Component{});
    _componentsNumber = 0;
    _rateID = 0;
    totalBudjetUsed = 0;

    if (auto* view = slidersView.Get()) {
        view->Owner()->SetActive(true);
        view->SetAlpha(1);
    }
    if (auto* view = fieldsView.Get()) view->Owner()->SetActive(false);

    for (size_t i = 0; i < slots.size(); ++i) {
        Component& c = Components[i];
        const int slot = slots[i];
        c.OfficeID = Data::GetInt("DevelopmentOffice" + Num(slot), 0);
        // The office number is clamped for this lookup, so a stored value outside 0..3 still gives
        // a key instead of an exception.
        c.Key = std::string(Variables::OfficeKeys.at(static_cast<size_t>(std::clamp(c.OfficeID, 0, 3))));
        c.ID = Data::GetInt("DevelopmentComponent" + Num(slot), 0);
        c.DevID = slot;
        // A stored cost below 1 would divide by zero in the run's rules.
        c.ProductionCost = std::max(1, Data::GetInt(c.Key + "ProductionCost" + Num(c.ID), 1));
        c.Name = Data::GetString(c.Key + "Name" + Num(c.ID), "");
        // A system keeps its place in Components although its controls are hidden; removing it
        // would shift the products after it to the wrong rows.
        const bool run = !IsOS(c.Key);
        // With equal sliders at 50, two products get 25 percent each and 50 percent of the balance
        // stays; three get 16 each and 52 stays.
        _sliderValues[i] = 50;
        _fieldTexts[i] = "1,000";
        Row& row = rows[i];
        if (auto* o = row.sliderObject.Get()) o->SetActive(run);
        if (auto* o = row.barObject.Get()) o->SetActive(run);
        if (auto* o = row.fieldObject.Get()) o->SetActive(run);
        // Presetting the controls is not a change by the player, so they are set silently. The
        // single recalculation below runs when every row is filled.
        if (auto* s = row.slider.Get()) s->SetValueWithoutNotify(50);
        const auto icon = OfficeIcon(c.OfficeID);
        if (auto* image = row.sliderIcon.Get()) image->SetSprite(icon);
        if (auto* image = row.fieldIcon.Get()) image->SetSprite(icon);
        SetText(row.fieldTitle, c.Name);
        if (auto* f = row.field.Get()) f->SetTextWithoutNotify(_fieldTexts[i]);
        if (run) ++_componentsNumber;
    }
    _inputExpenses = {0, 0, 0};
    // Hides only the unused product rows. Row 3, the money left, is not touched.
    for (size_t i = slots.size(); i < 3; ++i) {
        Row& row = rows[i];
        if (auto* o = row.sliderObject.Get()) o->SetActive(false);
        if (auto* o = row.barObject.Get()) o->SetActive(false);
        if (auto* o = row.fieldObject.Get()) o->SetActive(false);
    }
    SliderValueChanged();

    if (_componentsNumber == 0) {
        // Operating systems alone: no run to buy.
        OpenPanel(ratingPanel);
        // Goes from the highest slot down, so if removing a development moves the ones after it,
        // the slots still to be read keep their numbers.
        for (int i = static_cast<int>(Components.size()) - 1; i >= 0; --i) {
            const int slot = Components[static_cast<size_t>(i)].DevID;
            const int office = std::clamp(Data::GetInt("DevelopmentOffice" + Num(slot), 0), 0, 3);
            const std::string key(Variables::OfficeKeys.at(static_cast<size_t>(office)));
            const std::string id = Num(Data::GetInt("DevelopmentComponent" + Num(slot), 0));
            Data::SetBool(key + "DevFinished" + id, true);
            Data::SetString(key + "ReleaseDate" + id, TimeController::GetDateString());
            if (auto* desktop = shell::UIController::Instance) desktop->RemoveDevelopment(slot);
        }
        StartRatingReveal();
    } else {
        OpenPanel(copiesPanel);
    }
    // Typing exact numbers is offered only outside the tutorial and above a certain balance;
    // otherwise the sliders are the only way to choose.
    if (auto* button = inputFieldsButton.Get())
        button->SetActive(!shell::TrainingController::IsTraining && Data::GetLong("Balance", 0) > TypedModeBalance);
}

void CopiesPanel::SetSliderValue(int row, float value) {
    if (row < 0 || row > 2) return;
    // Stored as a whole number from 0 to 100, because the share calculation casts the largest
    // value to int: 49.6 becomes 50.
    _sliderValues[static_cast<size_t>(row)] = std::clamp(std::round(value), 0.0f, 100.0f);
    if (auto* s = rows[static_cast<size_t>(row)].slider.Get()) s->SetValueWithoutNotify(_sliderValues[static_cast<size_t>(row)]);
    SliderValueChanged();
}

void CopiesPanel::SetFieldText(int row, const std::string& text) {
    if (row < 0 || row > 2) return;
    _fieldTexts[static_cast<size_t>(row)] = text;
    InputFieldValueChanged(row);
}

void CopiesPanel::LayoutRow(int index, int percent, std::int64_t money) {
    Row& row = rows[static_cast<size_t>(index)];
    SetText(row.percent, std::to_string(percent) + "%");
    // With n products there are n + 1 segments, the last being the money left, and so n gaps of 10
    // units. The gaps are taken off first and the percentage applies to the rest; two products
    // leave BarUnits - 20 to share.
    SetWidth(row.bar.Get(), (BarUnits - 10.0f * static_cast<float>(_componentsNumber)) / 100.0f * static_cast<float>(percent));
    SetText(row.money, CustomMath::FormatInt3Symbols(money) + "$");
}

// Call this after the product rows are laid out and totalBudjetUsed is complete: the money shown
// is the balance less that total, and the positions depend on the widths just set.
void CopiesPanel::LayoutRemaining(int remaining) {
    LayoutRow(3, remaining, Balance() - totalBudjetUsed);
    // The segments side by side, 10 units apart, products first and the money left last.
    float x = 0;
    for (auto& row : rows) {
        auto* segment = row.barObject.Get();
        if (!segment || !segment->ActiveSelf()) continue;
        auto& rect = segment->Transform();
        rect.SetAnchoredPosition({x, 0});
        // Inactive segments take no room. Widths of 100 and 50 put the first at 0, the second at
        // 110 and the next at 170.
        x += rect.SizeDelta().x + 10;
    }
}

void CopiesPanel::SliderValueChanged() {
    if (Components.empty()) return;
    // The largest slider sets how much of the balance is spent in total, and the ratio between the
    // sliders divides that amount. Sliders at 80 and 40 give 80 / 120 x 80 = 53 percent and 40 /
    // 120 x 80 = 26 percent, which leaves 21. The total can therefore not pass 100, even with
    // every slider at its end.
    int largest = 0;
    float sum = 0;
    for (size_t j = 0; j < Components.size(); ++j) {
        if (IsOS(Components[j].Key)) continue;
        largest = std::max(largest, static_cast<int>(_sliderValues[j]));
        sum += _sliderValues[j];
    }
    totalBudjetUsed = 0;
    int remaining = 100;
    // Rounded down, so that a share times this value stays within the balance: 12,345 gives 123.
    const std::int64_t hundredth = Balance() / 100;
    for (size_t j = 0; j < Components.size(); ++j) {
        Component& c = Components[j];
        if (IsOS(c.Key)) continue;
        // With all sliders at 0 there is no ratio to form, so the share is 0 instead of 0 / 0.
        const int share = sum == 0 ? 0 : static_cast<int>(_sliderValues[j] / sum * static_cast<float>(largest));
        remaining -= share;
        // Only whole copies are bought. A share of 53 with a balance of 10,000 allows 5,300; at a
        // cost of 40 that is 132 copies for 5,280. The total below adds up this real cost, so the
        // remaining 20 still counts as money left.
        c.Copies = share * hundredth / c.ProductionCost;
        const std::int64_t money = c.Copies * c.ProductionCost;
        LayoutRow(static_cast<int>(j), share, money);
        totalBudjetUsed += money;
        SetText(rows[j].sliderTitle,
                c.Name + ": " + LanguageController::GetCountString("x_copies", c.Copies));
    }
    LayoutRemaining(remaining);
}

void CopiesPanel::InputFieldValueChanged(int r) {
    if (r < 0 || r >= static_cast<int>(Components.size()) || r > 2) return;
    if (_changed) {
        _changed = false;
        return;
    }
    const size_t row = static_cast<size_t>(r);
    Component& c = Components[row];
    // When a field is attached, its own text counts; the stored text is used only without one.
    if (auto* f = rows[row].field.Get()) _fieldTexts[row] = f->GetText();
    const std::string& text = _fieldTexts[row];
    const bool blank = std::all_of(text.begin(), text.end(), [](char ch) { return std::isspace(static_cast<unsigned char>(ch)); });
    // An emptied field leaves the last copies and expense in force, so the player can clear it and
    // type a new number.
    if (!blank) {
        std::int64_t typed = 0;
        if (ReadTyped(text, typed)) {
            // The row's old expense is cleared before adding up the others, so the money it
            // already holds is available to its new entry.
            _inputExpenses[row] = 0;
            std::int64_t others = 0;
            for (const std::int64_t e : _inputExpenses) others = FinanceController::SaturatingAdd(others, e);
            // What the other rows leave; never below nothing, so a row never gets negative copies.
            const std::int64_t cap = std::max<std::int64_t>(0, (Balance() - others) / c.ProductionCost);
            c.Copies = typed < 1 ? 1 : (typed > cap ? cap : typed);
            _inputExpenses[row] = c.Copies * c.ProductionCost;
        }
        // The field shows the number taken (or, for a text without a digit, the last one).
        RewriteField(r, CustomMath::FormatInt(c.Copies));
    }
    totalBudjetUsed = 0;
    int remaining = 100;
    const std::int64_t balance = Balance();
    for (size_t i = 0; i < Components.size(); ++i) {
        const Component& other = Components[i];
        if (IsOS(other.Key)) continue;
        // The product with 100 is formed in 128 bits because a large expense could overflow 64. An
        // expense of 6,000 out of 10,000 gives 60; an empty balance gives 0 instead of a division
        // by zero.
        const std::int64_t share =
            balance <= 0 ? 0 : static_cast<std::int64_t>(static_cast<__int128>(_inputExpenses[i]) * 100 / balance);
        const int percent = static_cast<int>(ClampToInt(share));
        remaining -= percent;
        LayoutRow(static_cast<int>(i), percent, other.Copies * other.ProductionCost);
        totalBudjetUsed += other.Copies * other.ProductionCost;
    }
    LayoutRemaining(remaining);
}

void CopiesPanel::RewriteField(int r, const std::string& text) {
    const size_t row = static_cast<size_t>(r);
    _fieldTexts[row] = text;
    if (auto* f = rows[row].field.Get()) {
        // The rewrite is not an entry: the field does not report it (a report would come back only
        // after this handler returned, and be taken for a new entry).
        f->SetTextWithoutNotify(text);
        f->SetCaretPosition(static_cast<int>(f->GetText().size()));
    }
}

void CopiesPanel::ClickInputFieldsButton() {
    if (auto* view = slidersView.Get()) ui::Fade::Out(view);
    if (auto* view = fieldsView.Get()) ui::Fade::In(view);
    // Each slider result is passed on as if it had been typed, because the sliders do not keep
    // _inputExpenses up to date and the typed mode computes its caps and percentages from it.
    for (size_t i = 0; i < Components.size(); ++i) {
        if (IsOS(Components[i].Key)) continue;
        const std::string text = CustomMath::FormatInt(Components[i].Copies);
        _fieldTexts[i] = text;
        if (auto* f = rows[i].field.Get()) f->SetTextWithoutNotify(text);
        InputFieldValueChanged(static_cast<int>(i));
    }
    // The keys go on from the first field (the button pressed has faded out).
    for (size_t i = 0; i < Components.size(); ++i)
        if (!IsOS(Components[i].Key) && rows[i].field) {
            Focus(rows[i].field->Owner());
            break;
        }
}

void CopiesPanel::ClickSlidersButton() {
    if (auto* view = slidersView.Get()) ui::Fade::In(view);
    if (auto* view = fieldsView.Get()) ui::Fade::Out(view);
    // The sliders kept their positions while numbers were typed, so recalculating from them
    // replaces the typed copies.
    SliderValueChanged();
    for (size_t i = 0; i < Components.size(); ++i)
        if (!IsOS(Components[i].Key) && rows[i].slider) {
            Focus(rows[i].slider->Owner());
            break;
        }
}

void CopiesPanel::ConfirmCopies() {
    if (!_initialized || Components.empty()) return;
    // Payment comes first. If it is refused, nothing has been written, the panel stays open and
    // the player can choose a smaller run.
    if (!FinanceController::RemoveMoney(totalBudjetUsed, "N", "Copies creation", true, false)) return;
    for (int i = static_cast<int>(Components.size()) - 1; i >= 0; --i) {
        const Component& c = Components[static_cast<size_t>(i)];
        const std::string id = Num(c.ID);
        if (!IsOS(c.Key)) {
            Data::SetLong(c.Key + "CopiesMade" + id, c.Copies);
            // A product starts with its production cost as a loss: 132 copies at 40 store -5,280.
            Data::SetLong(c.Key + "Profit" + id, -(c.Copies * c.ProductionCost));
        }
        Data::SetBool(c.Key + "DevFinished" + id, true);
        Data::SetString(c.Key + "ReleaseDate" + id, TimeController::GetDateString());
        if (auto* desktop = shell::UIController::Instance) desktop->RemoveDevelopment(c.DevID);
    }
    ClosePanel(copiesPanel);
    OpenPanel(ratingPanel);
    StartRatingReveal();
}

// Blends from orange at 0 through light yellow at 5 to green at 10. Both formulas give the same
// color at 5, so there is no jump; 7.5 lowers red to 0.75 while green stays full.
engine::Color CopiesPanel::GetRatingColor(float rating, float alpha) {
    if (rating > 5.0f) return engine::Color{(10.0f - rating) / 10.0f + 0.5f, 1.0f, 0.5f, alpha};
    return engine::Color{1.0f, 1.0f - (5.0f - rating) / 10.0f, 0.5f, alpha};
}

// ---- the rating reveal ------------------------------------------------------------------------------

namespace {

}  // namespace

std::string CopiesPanel::PlainRating(float value) {
    return CustomMath::RealString(CustomMath::Round(value, 1));
}

// Splits a rating over ten stars: 7.3 fills stars 0 to 6, gives star 7 about 0.3 and leaves the
// rest empty. At 10 no star is partial, since the whole part lies past the last index.
std::array<float, 10> CopiesPanel::StarsFor(float f) {
    std::array<float, 10> fills{};
    const float whole = std::floor(std::clamp(f, 0.0f, 10.0f));
    for (int star = 0; star < 10; ++star) {
        if (static_cast<float>(star) < whole) fills[static_cast<size_t>(star)] = 1;
        else if (static_cast<float>(star) == whole) fills[static_cast<size_t>(star)] = std::clamp(f - whole, 0.0f, 1.0f);
    }
    return fills;
}

namespace {

std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(CustomMath::Round(value, 1)));
    return text;
}

void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

void FadeGraphic(engine::Graphic* graphic, float time) {
    if (graphic) engine::Tweens::GraphicAlpha(graphic, 1.0f, time);
}

void ShowScaled(engine::GameObject* object, float delay) {
    if (!object) return;
    object->SetActive(true);
    // Growing starts from nothing, so the scale is set to 0 before the tween, even if the object
    // was already shown at full size.
    object->Transform().SetLocalScale({0, 0});
    engine::Tweens::Scale(&object->Transform(), 1.0f, 0.25f).SetDelay(delay);
}

void Hide(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(false);
    object->Transform().SetLocalScale({0, 0});
}

}  // namespace

void CopiesPanel::StartRatingReveal() {
    _rateID = 0;
    _ratingSpeedMult = 1;
    _ratingRoutine = StartRoutine(AnimateRating(false));
}

float CopiesPanel::StarFill(int star) const {
    if (star < 0 || star > 9) return 0;
    if (auto* image = stars[static_cast<size_t>(star)].Get()) return image->FillAmount();
    return _starFills[static_cast<size_t>(star)];
}

void CopiesPanel::SetStar(int star, float fill) {
    if (star < 0 || star > 9) return;
    // The fill is recorded even without an image, so StarFill has an answer in both cases.
    _starFills[static_cast<size_t>(star)] = fill;
    if (auto* image = stars[static_cast<size_t>(star)].Get()) image->SetFillAmount(fill);
}

void CopiesPanel::SetTotalLabel(const std::string& text) {
    _totalText = text;
    SetText(totalRatingText, text);
}

engine::Routine CopiesPanel::AnimateRating(bool restart) {
    Hide(debugButton.Get());
    if (restart) co_await engine::WaitSeconds(0.25);
    // Speed gained by skipping during the previous product, or during the wait above, does not
    // carry over to this one.
    _ratingSpeedMult = 1;
    if (_rateID < 0 || _rateID >= static_cast<int>(Components.size())) co_return;
    if (auto* group = totalRatingGroup.Get()) group->SetAlpha(0);
    Component& record = Components[static_cast<size_t>(_rateID)];
    SetText(ratingTitle, record.Name);
    for (auto& reviewer : reviewers) SetAlpha(reviewer.background.Get(), 0);
    Hide(closeRating.Get());
    Hide(ratingAnalysis.Get());
    // CloseRating refuses to act while this is false, so a product can't be left before its rating
    // has been stored and shown.
    _revealDone = false;
    co_await engine::WaitSeconds(restart ? 0.5 : 1.0);

    const Rating::RatingResult result = Rating::GetRating(record.OfficeID, record.ID);
    // A reference, not a copy: SkipRating changes the member while this routine is waiting, and
    // each later duration is computed from the new value.
    const float& s = _ratingSpeedMult;
    for (size_t i = 0; i < reviewers.size(); ++i) {
        Reviewer& reviewer = reviewers[i];
        if (auto* label = reviewer.nickname.Get()) {
            label->SetText(Rating::GenerateNickname());
            SetAlpha(label, 0);
        }
        SetText(reviewer.review, "");
        if (auto* label = reviewer.score.Get()) {
            label->SetText(PlainRating(result.ratings[i]) + " / 10");
            label->SetColor(GetRatingColor(result.ratings[i], 0));
        }
        FadeGraphic(reviewer.background.Get(), 0.25f / s);
        // The waits for one reviewer add up to 0.15 + 0.15 + 0.35 + 0.15 = 0.8 seconds at normal
        // speed, and to 0.4 at double speed.
        co_await engine::WaitSeconds(0.15 / s);
        FadeGraphic(reviewer.nickname.Get(), 0.25f / s);
        co_await engine::WaitSeconds(0.15 / s);
        Animations::TextAnim(reviewer.review.Get(), result.reviews[i], 0.5f / s, 0.0f);
        co_await engine::WaitSeconds(0.35 / s);
        if (auto* label = reviewer.score.Get())
            engine::Tweens::GraphicAlpha(label, 1.0f, 0.25f / s).OnComplete([] { AudioController::PlaySound("bell"); });
        else
            AudioController::PlaySound("bell");
        co_await engine::WaitSeconds(0.15 / s);
    }

    const float total = result.rating;
    record.Rating = CustomMath::Round(total, 1);
    // The store gets the exact rating while the record keeps one decimal. It is written before the
    // stars start counting, so it does not depend on the animation finishing.
    Data::SetFloat(record.Key + "Rating" + Num(record.ID), total);

    for (int star = 0; star < 10; ++star) SetStar(star, 0);
    SetTotalLabel("0.0 / 10");
    if (auto* label = totalRatingText.Get()) label->SetColor(GetRatingColor(total, 1));
    if (auto* group = totalRatingGroup.Get()) engine::Tweens::Fade(group, 1.0f, 0.25f / s);
    co_await engine::WaitSeconds(0.25 / s);

    float f = 0;
    while (true) {
        co_await engine::NextFrame();
        // The step is proportional to the rating, so any positive rating counts up in 1.5 seconds
        // at normal speed: a total of 6 and a frame of 0.05 seconds add 0.2. The negated test
        // below also ends the loop at once for a rating of 0.
        f += s * (engine::Time::DeltaTime() * total / 1.5f);
        if (!(f < total)) break;
        const auto fills = StarsFor(f);
        for (int star = 0; star < 10; ++star) SetStar(star, fills[static_cast<size_t>(star)]);
        SetTotalLabel(OneDecimal(f) + " / 10");
    }

    AudioController::PlaySound("bell");
    // The loop leaves before drawing the step that reaches the total, so the exact final value is
    // drawn here.
    const auto fills = StarsFor(total);
    for (int star = 0; star < 10; ++star) SetStar(star, fills[static_cast<size_t>(star)]);
    SetTotalLabel(PlainRating(total) + " / 10");
    ShowScaled(closeRating.Get(), 0);
    ShowScaled(ratingAnalysis.Get(), 0.2f);
    if (Data::GetBoolSetting("debug", false)) {
        if (auto* button = debugButton.Get()) {
            button->SetActive(true);
            // Hide left the button at scale 0, so activating it alone would not make it visible.
            button->Transform().SetLocalScale({1, 1});
        }
        SetText(debugText, result.debug);
    }
    _revealDone = true;
    Focus(closeRating.Get());

    // A reminder for a player who has not gone on: after three seconds the close button swells and
    // settles back. CloseRating stops this routine, so a press in that time cancels it.
    co_await engine::WaitSeconds(3.0);
    auto* panel = ratingPanel.Get();
    auto* close = closeRating.Get();
    if (panel && panel->Owner()->ActiveInHierarchy() && close && close->ActiveSelf()) {
        engine::Tweens::Scale(&close->Transform(), engine::Vector2{1.25f, 1.25f}, 0.5f)
            .SetEase(engine::Ease::OutElastic)
            .OnComplete([ref = engine::Ref<engine::GameObject>(close)] {
                // The button may be gone by the time the first tween ends, so it is looked up
                // again through the reference.
                if (auto* c = ref.Get()) engine::Tweens::Scale(&c->Transform(), 1.0f, 0.25f).SetDelay(0.15f);
            });
    }
}

// Each call adds half of the normal speed, up to three times: 1, 1.5, 2, 2.5, 3.
void CopiesPanel::SkipRating() { _ratingSpeedMult = std::clamp(_ratingSpeedMult + 0.5f, 1.0f, 3.0f); }

void CopiesPanel::CloseRating() {
    if (!_initialized || !_revealDone) return;
    // Cleared at once, so a second press during the change to the next product can't skip that
    // product.
    _revealDone = false;
    StopRoutine(_ratingRoutine);
    Hide(closeRating.Get());
    Hide(ratingAnalysis.Get());
    ++_rateID;
    if (_rateID < static_cast<int>(Components.size())) {
        if (auto* animations = Animations::Instance(); animations && copiesPanel)
            animations->CloseBlack(copiesPanel->Owner());
        _ratingRoutine = StartRoutine(AnimateRating(true));
        return;
    }
    ClosePanel(ratingPanel);
    ShowBenchmarks();
}


// ---- the benchmarks -----------------------------------------------------------------------------------

void CopiesPanel::ShowBenchmarks() {
    // In the tutorial the panel is not opened and the release is completed right away. That leaves
    // Components filled, so the rows and scores below are still worked out.
    if (shell::TrainingController::IsTraining) CloseBenchmarks();
    else OpenPanel(benchmarksPanel);

    auto* benchmarks = BenchmarksController::Instance();
    const size_t count = std::min<size_t>(Components.size(), 3);
    for (size_t i = 0; i < count; ++i) {
        BenchmarkRow& row = benchmarkRows[i];
        if (auto* o = row.object.Get()) o->SetActive(true);
        SetText(row.title, Components[i].Name);
        SetText(row.score, "...");
        if (auto* bar = row.bar.Get()) bar->SetFillAmount(0);
        if (auto* rank = row.rank.Get()) rank->SetColor({1, 1, 1, 0});
        _benchmarkPoints[i] = 0;
        _benchmarkProducts[i] = {};
        if (benchmarks) {
            const auto [score, entry] = benchmarks->AddPlayerBenchmarkProduct(Components[i].OfficeID, Components[i].ID);
            _benchmarkPoints[i] = score;
            _benchmarkProducts[i] = entry;
        }
    }
    // Ranks need a second pass, after all products are entered. With two phones scoring 500 and
    // 800, the first would otherwise be ranked before the second pushed it down a place.
    for (size_t i = 0; i < count; ++i) {
        _ranks[i] = 0;
        if (benchmarks) {
            const auto list = benchmarks->GetBenchmarksList(Components[i].OfficeID);
            const auto at = std::find(list.begin(), list.end(), _benchmarkProducts[i]);
            // Ranks count from 1, since the list is sorted best first; 0 means the product was not
            // found.
            _ranks[i] = at == list.end() ? 0 : static_cast<int>(at - list.begin()) + 1;
        }
        SetText(benchmarkRows[i].rank, "#" + std::to_string(_ranks[i]));
    }
    for (size_t i = count; i < 3; ++i)
        if (auto* o = benchmarkRows[i].object.Get()) o->SetActive(false);
    // The card fits the rows shown, so fewer products leave no empty rows above the close control.
    if (auto* row = benchmarkRows[0].object.Get(); row && row->Parent()) {
        auto& card = row->Parent()->Transform();
        card.SetSizeDelta({card.SizeDelta().x, BenchmarksCardHeight(static_cast<int>(count))});
    }
    _skipBenchmarks = false;
    _benchmarkFills = {0, 0, 0};
    StartRoutine(BenchmarksAnimation());
}

// The bar shows the score relative to the best of its line, which is the first entry of the sorted
// list: 300 against a best of 1,200 fills a quarter.
float CopiesPanel::BenchmarkTarget(int officeID, int score) {
    int best = 0;
    if (auto* benchmarks = BenchmarksController::Instance()) {
        const auto list = benchmarks->GetBenchmarksList(officeID);
        if (!list.empty()) best = list.front().score;
    }
    // With a best of 0 every score is the best: a full bar, never 0 / 0.
    if (best <= 0) return score >= best ? 1.0f : 0.0f;
    return static_cast<float>(score) / static_cast<float>(best);
}

engine::Routine CopiesPanel::BenchmarksAnimation() {
    co_await engine::WaitSeconds(0.5);
    const size_t count = std::min<size_t>(Components.size(), 3);
    for (size_t i = 0; i < count; ++i) {
        const float t = engine::Random::Instance().RangeFloat(2.0f, 4.0f);
        const float score = static_cast<float>(_benchmarkPoints[i]);
        const float target = BenchmarkTarget(Components[i].OfficeID, _benchmarkPoints[i]);
        BenchmarkRow& row = benchmarkRows[i];
        float running = 0;
        float fill = 0;
        auto show = [&] {
            _benchmarkFills[i] = fill;
            if (auto* bar = row.bar.Get()) bar->SetFillAmount(fill);
            SetText(row.score, CustomMath::FormatInt(static_cast<std::int64_t>(running)));
        };
        // Number and bar are tested separately because either can have distance left: with a score
        // of 0 and a best of 0 the number is done at once, while the bar still has to fill.
        while (running < score || fill < target) {
            if (_skipBenchmarks) {
                running = score;
                fill = target;
            } else {
                co_await engine::NextFrame();
                // A skip may arrive while waiting for the frame; going back to the top lets it
                // jump to the end without drawing another partial step.
                if (_skipBenchmarks) continue;
                const float dt = engine::Time::DeltaTime();
                // Number and bar use the same duration t and so arrive together: a score of 600
                // with t = 3 and a frame of 0.1 seconds adds 20.
                running = std::clamp(running + dt * score / t, 0.0f, score);
                fill = std::min(target, fill + dt * target / t);
            }
            show();
        }
        // Sets the exact end values, also when the loop had nothing to do and the row would
        // otherwise still show its dots.
        fill = target;
        running = score;
        show();
        if (auto* rank = row.rank.Get()) engine::Tweens::GraphicAlpha(rank, 1.0f, 0.25f);
        // The skip flag stays set, so the rows after this one finish without any pause.
        if (!_skipBenchmarks) co_await engine::WaitSeconds(0.5);
    }
}

void CopiesPanel::SkipBenchmarks() { _skipBenchmarks = true; }

// ---- the completion -----------------------------------------------------------------------------------

namespace {

int ReadLevel(const std::vector<int>& values, size_t index) { return index < values.size() ? values[index] : 0; }

}  // namespace

int CopiesPanel::CameraTechRate(const std::string& key, int officeID, int id) {
    if (officeID != 0 && officeID != 1) return 0;
    const std::vector<int> values = Data::GetIntArray(key + "Values" + Num(id));
    const size_t cameraChar = officeID == 0 ? 19 : 18;
    const int firstRow = officeID == 0 ? 28 : 27;
    // The stored level counts the cameras beyond the first, so level 2 means three modules. The
    // rates are added unweighted, and the first module is included.
    const int modules = std::clamp(ReadLevel(values, cameraChar) + 1, 0, 4);
    int rate = 0;
    for (int module = 0; module < modules; ++module) {
        // A missing or short camera array reads as zeros.
        const std::vector<int> camera = Data::GetIntArray(key + "Camera" + Num(module) + "Values" + Num(id));
        for (int k = 0; k < 3; ++k)
            rate += Data::ComponentTechnologyRate(officeID, firstRow + k, ReadLevel(camera, static_cast<size_t>(k)));
    }
    return rate;
}

// Takes the higher level at each index and extends the list where needed: {3, 1} with {2, 4, 5}
// gives {3, 4, 5}. The result is at least as long as values, which CloseBenchmarks relies on when
// it indexes best.
std::vector<int> CopiesPanel::MergeMaxValues(std::vector<int> best, const std::vector<int>& values) {
    for (size_t k = 0; k < values.size(); ++k) {
        if (k < best.size()) best[k] = std::max(best[k], values[k]);
        else best.push_back(values[k]);
    }
    return best;
}

void CopiesPanel::CloseBenchmarks() {
    // The release screen's own flag: the one its opening took.
    if (!_initialized || !Presentation::InPresentation) return;
    ClosePanel(benchmarksPanel);

    for (const Component& c : Components) {
        const std::string& key = c.Key;
        const std::string id = Num(c.ID);
        Data::AddInt(key + "RealAmount", 1, 0);
        if (c.OfficeID == 3)
            Data::AddInt(Data::GetBool("OSForTablets" + id, false) ? "OSRealAmountTablet" : "OSRealAmountSmartphone", 1, 0);

        const std::vector<int> values = Data::GetIntArray(key + "Values" + id);
        const std::vector<int> best = MergeMaxValues(Data::GetIntArray(key + "MaxValues"), values);
        // Levels beyond the line's characteristics (a damaged save) have no rate to look up.
        const size_t rated = std::min(values.size(), Data::DatabaseLine(c.OfficeID).size());
        for (size_t k = 0; k < rated; ++k) {
            const std::string rateKey = key + "MaxTechRate" + std::to_string(k);
            const int rate = Data::ComponentTechnologyRate(c.OfficeID, static_cast<int>(k), best[k]);
            // The index is part of this key, which keeps it apart from the plain "MaxTechRate"
            // below that holds the rate of a whole product. Taking the maximum with the stored
            // value means a weaker release never lowers a record.
            Data::SetInt(rateKey, std::max(Data::GetInt(rateKey, 1), rate));
        }
        const int technologyRate = Data::GetInt(key + "TechnologyRate" + id, 0);
        Data::SetInt(key + "MaxTechRate", std::max(Data::GetInt(key + "MaxTechRate", 1), technologyRate));
        if (c.OfficeID == 0 || c.OfficeID == 1)
            Data::SetInt(key + "MaxCameraTechRate",
                         std::max(Data::GetInt(key + "MaxCameraTechRate", 0), CameraTechRate(key, c.OfficeID, c.ID)));
        Data::SetInt(key + "CompanyMaxTechRate", std::max(Data::GetInt(key + "CompanyMaxTechRate", 1), technologyRate));
        Data::SetIntArray(key + "MaxValues", best);

        FinanceController::StartPopularity(c.OfficeID, c.ID, _presentation);
        // A system whose license type is 0, or was never stored, is recorded like the others but
        // not put on sale.
        const bool privateOS = c.OfficeID == 3 && Data::GetInt("OSLicenseType" + id, 0) == 0;
        if (!privateOS) {
            if (auto* desktop = shell::UIController::Instance) desktop->AddSelling(key, c.ID);
            else CustomDebug::LogError("No desktop to put " + key + id + " on sale");
        }
        FinanceController::UpdatePriceCategories(c.OfficeID);
        // The cap limits only the price passed on as a possible maximum; the product's stored
        // price is not changed.
        Variables::UpdateMaxPrice(c.OfficeID, CappedPrice(Data::GetInt(key + "Price" + id, 0), c.ProductionCost,
                                                          Data::GetFloat("AverageExtraCharge", 2.0f)));
        Data::SetInt(key + "LastReleaseDay", TimeController::TotalDays);
    }

    if (auto* clock = TimeController::Instance()) clock->Panel(false);
    // The lock and the flags are released only after every product's values have been written.
    Data::LockSave(false);
    Presentation::InPresentation = false;
    _initialized = false;
}

int CopiesPanel::CappedPrice(int price, int productionCost, float averageExtraCharge) {
    // A cost of at least 1 keeps the division below defined.
    const float cost = static_cast<float>(std::max(1, productionCost));
    // The limit is 1.25 times the average charge. With a cost of 100 and an average of 2.0 that is
    // 250, so a price of 400 returns 250 and a price of 240 is returned unchanged.
    if (static_cast<float>(price) / cost >= averageExtraCharge * 1.25f)
        return numbers::ToInt(averageExtraCharge * cost * 1.25f);
    return price;
}
