// The desktop: its start, the frame step, the header, the two side lists and their daily refresh, the
// discount panel, the office colours and the desktop menu.
#include "shell/UIController.h"
#include "shell/TrainingController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/AnimatedLayoutVertical.h"
#include "core/Animations.h"
#include "ui/Fade.h"
#include "core/BlurDisabler.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "shell/MenuDevelopment.h"
#include "shell/SellingComponent.h"
#include "shell/App.h"
#include "shell/MusicController.h"
#include "shell/Office.h"
#include "shell/SceneController.h"

namespace shell {

UIController::UIController() = default;
UIController::~UIController() = default;

// A notice given no click action gets one here that opens the app of its own slot, so code that
// runs a click need not handle an empty function for this type.
UIController::AppNotification::AppNotification(int appID, std::string text, std::function<void()> clickAction, std::string sound)
    : AppID(appID), Text(std::move(text)), ClickAction(std::move(clickAction)), Sound(std::move(sound)) {
    if (!ClickAction)
        ClickAction = [slot = appID] {
            // The desktop is looked up when the notice is clicked, not captured when it is made: a
            // notice can wait in a queue, and with no desktop alive the click does nothing.
            if (auto* desktop = UIController::Instance) desktop->OpenApp(slot);
        };
}

namespace {
// Slot records are flat keys with the slot number at the end: SlotKey("SellingOffice", 2) gives
// "SellingOffice2", and Dev("Paused", 2) gives "DevelopmentPaused2". The removal code moves
// records between these numbers, so a slot is a position, not a lasting id.
std::string SlotKey(const char* name, int slot) { return std::string(name) + std::to_string(slot); }
std::string Dev(const char* field, int slot) { return std::string("Development") + field + std::to_string(slot); }

// A stored slot count reaches no further than the slot records that exist: a damaged count must not
// build a card per number (a billion cards freeze the screen). The count is written back bounded.
int BoundedSlotCount(const char* count, const char* first, const char* second) {
    const int stored = Data::GetInt(count);
    // Counts slots from 0 upward and stops at the first one lacking either key. With 5 stored and
    // records for slots 0, 1 and 3, the result is 2, because slot 3 lies behind the gap. A
    // negative stored count gives 0.
    int n = 0;
    while (n < stored && Data::HasInt(first + std::to_string(n)) && Data::HasInt(second + std::to_string(n))) ++n;
    if (n != stored) {
        engine::Log::Warning(std::string(count) + " " + std::to_string(stored) + " bounded by the stored slots to " +
                                std::to_string(n));
        // The bounded count has to be stored as well as returned, since the daily refresh and the
        // removals read the count from the data again.
        Data::SetInt(count, n);
    }
    return n;
}

// Maps a stored office number to the prefix of its product keys. Office 6 shares the keys of
// office 3, and a number outside the table falls back to the first key, so the index stays in
// range.
std::string OfficeKey(int office) {
    if (office == 6) office = 3;
    if (office < 0 || office >= static_cast<int>(Variables::OfficeKeys.size())) return std::string(Variables::OfficeKeys[0]);
    return std::string(Variables::OfficeKeys[static_cast<size_t>(office)]);
}

// One decimal in the device's number form ("45", "45.5").
std::string PercentText(float value) {
    // A NaN or infinite value would otherwise reach the rounding and the label; it is shown as
    // zero.
    if (!std::isfinite(value)) value = 0.0f;
    return MenuDevelopment::PercentText(CustomMath::Round(value, 1));
}
}  // namespace

void UIController::Awake() {
    // Set before the hooks below, which go through Instance when they are called. They capture
    // nothing, so they hold no pointer to a desktop that has been destroyed.
    Instance = this;
    // One empty entry per window slot, so that a slot number can index the table before its app
    // has registered.
    apps.assign(AppSlots, nullptr);
    MenuDevelopment::DefaultSelectable = [] { return Instance ? Instance->defaultSelectable.Get() : nullptr; };
    MenuDevelopment::RemoveSlot = [](int slot) {
        if (Instance) Instance->RemoveDevelopment(slot);
    };
    SellingComponent::DefaultSelectable = MenuDevelopment::DefaultSelectable;
    SellingComponent::RemoveSelling = [](int slot) {
        if (Instance) Instance->RemoveSelling(slot);
    };
    SellingComponent::OpenSaleComponent = [](int slot) {
        if (Instance) Instance->OpenSaleComponent(slot);
    };
    SellingComponent::MaskRect = [] { return Instance ? Instance->sellingsMaskRectTransform.Get() : nullptr; };
}

void UIController::Start() {
    // The callback captures this, so the subscription must not outlive the desktop; the token kept
    // here is what OnDestroy resets.
    _dailyHook = DayTickHooks::Instance().Subscribe(DayTickHook::UIControllerDailyUpdate, [this] { DailyUpdate(); });
    MusicController::ShowMusic = [](const std::string& title) {
        if (Instance) Instance->ShowMusic(title);
    };
    MusicController::ShowPausedButton = [](bool shown) {
        if (Instance && Instance->musicPausedButton) Instance->musicPausedButton->SetActive(shown);
    };
    // Both balance fields are static and keep their values from an earlier game screen. They are
    // cleared before BuildLists, whose daily refresh asks for a new balance text; clearing them
    // afterwards would drop that request.
    _balanceUpdate = false;
    _balanceUpdateDelay = 0.0f;
    BuildLists();
    ShowStoreNotices();
}

void UIController::OnDestroy() {
    // When a newer desktop has already taken over Instance, the static hooks belong to it, and
    // clearing them here would cut off its cards and music notices.
    if (Instance != this) return;
    _dailyHook.Reset();
    MusicController::ShowMusic = nullptr;
    MusicController::ShowPausedButton = nullptr;
    MenuDevelopment::DefaultSelectable = nullptr;
    MenuDevelopment::RemoveSlot = nullptr;
    SellingComponent::DefaultSelectable = nullptr;
    SellingComponent::RemoveSelling = nullptr;
    SellingComponent::OpenSaleComponent = nullptr;
    SellingComponent::MaskRect = nullptr;
    Instance = nullptr;
}

void UIController::Update() { Frame(engine::Time::DeltaTime()); }

void UIController::Frame(float dt) {
    if (!Data::PendingNotices().empty()) ShowStoreNotices();  // a save that failed during play
    NotificationsStep(dt);
    AppNotificationsStep(dt);
    ExpensesStep(dt);
    ProgressNotificationsStep(dt);
    PointerStep(dt);
    BalanceStep(dt);
    // Counts the open/close delay down to zero and holds it there; the upper bound keeps it at ten
    // seconds or less.
    _appDelay = std::clamp(_appDelay - dt, 0.0f, 10.0f);
    KeysStep();
}

// ---- building -------------------------------------------------------------------------------------------

void UIController::BuildLists() {
    // The office pictures are hidden first and the chosen one is shown at the end, so a previously
    // shown office does not stay visible beside the new one.
    for (auto& picture : offices)
        if (auto* o = picture.Get()) o->Owner()->SetActive(false);
    const int level = std::clamp(Data::GetInt("OfficeLevel"), 0, 9);
    if (level < static_cast<int>(offices.size())) office = offices[static_cast<size_t>(level)].Get();
    // The colour must be known before the cards are built, because the card set-up below copies
    // _backgroundElementsColor.
    UpdateBackgroundElementsColor(level);
    if (auto* o = office.Get()) o->Owner()->SetActive(true);

    if (developmentTemplate && developmentsParent) {
        const int developments = BoundedSlotCount("Developments", "DevelopmentOffice", "DevelopmentComponent");
        // Starts at the number of cards already held, so building again adds just the missing
        // ones. With 2 cards and a count of 5, three are made, and then all five are set up by
        // position.
        for (int n = static_cast<int>(_developments.size()); n < developments; ++n)
            _developments.emplace_back(developmentTemplate(developmentsParent.Get()));
        for (int n = 0; n < static_cast<int>(_developments.size()); ++n) SetUpDevelopmentCard(_developments[static_cast<size_t>(n)].Get(), n);
        LayoutDevelopments(0.0f);
    }
    if (sellingTemplate && sellingsParent) {
        const int sellings = BoundedSlotCount("Sellings", "SellingOffice", "SellingId");
        for (int n = static_cast<int>(_sellingComponents.size()); n < sellings; ++n)
            _sellingComponents.emplace_back(sellingTemplate(sellingsParent.Get()));
        for (int n = 0; n < static_cast<int>(_sellingComponents.size()); ++n)
            SetUpSellingCard(_sellingComponents[static_cast<size_t>(n)].Get(), n, false);
        LayoutSellings(0.0f);
    }
    // Runs after both lists exist and their counts are bounded, since the refresh loops over the
    // cards and the stored counts.
    DailyUpdate();
    StartApps();
}

void UIController::SetUpDevelopmentCard(MenuDevelopment* card, int slot) {
    if (!card) return;
    card->Initialize(slot);
    if (auto* back = card->background.Get()) back->SetColor(_backgroundElementsColor);
    if (auto* select = card->selectable.Get()) {
        // Key links between the desktop's areas: from a development card, left leads to the sales
        // list and right to the default control. Sale cards link the other way round, left to the
        // default control and right to the developments list, so the areas form a ring.
        select->Nav().left = sellingsListSelectable.Get();
        select->Nav().right = defaultSelectable.Get();
    }
}

void UIController::SetUpSellingCard(SellingComponent* card, int slot, bool animateIn) {
    if (!card) return;
    card->Initialize(slot, animateIn);
    if (auto* back = card->background.Get()) back->SetColor(_backgroundElementsColor);
    if (auto* back = card->sidePanelBackground.Get()) back->SetColor(_backgroundElementsColor);
    if (auto* select = card->selectable.Get()) {
        select->Nav().left = defaultSelectable.Get();
        select->Nav().right = developmentsListSelectable.Get();
    }
}

void UIController::LayoutSellings(float time) {
    if (auto* layout = sellingsLayout.Get()) layout->ListUpdate(time);
}

void UIController::LayoutDevelopments(float time) {
    if (auto* layout = developmentsLayout.Get()) layout->ListUpdate(time);
}

void UIController::ShowStoreNotices() {
    // The pending notices are taken from the store and handed to the general notice queue, which
    // Frame relies on when it tests for pending ones.
    for (const auto& notice : Data::TakeNotices()) {
        const std::string text = notice.Text();
        ShowNotification({LanguageController::GetCapString("store_notice_title"), text, errorIcon});
    }
}

// ---- daily refresh --------------------------------------------------------------------------------------

void UIController::ProgressPanel(engine::GameObject* panel, engine::Image* bar, engine::Text* text, const char* generated,
                                 const char* needed) {
    // The progress panels replace the left panel. Comparing each with the one passed in shows that
    // one and hides the other, so switching from one task to the other needs no separate step.
    if (auto* o = leftPanel.Get()) o->SetActive(false);
    if (auto* o = osPatchPanel.Get()) o->SetActive(panel == o);
    if (auto* o = governmentalOrderPanel.Get()) o->SetActive(panel == o);
    const int g = Data::GetInt(generated);
    const int n = Data::GetInt(needed);
    // A needed amount of zero or less gives an empty bar instead of a division by zero, and
    // overshoot stops at full. For example, 150 of 400 gives 0.375, shown as 37.5 percent.
    const float share = n > 0 ? std::clamp(static_cast<float>(g) / static_cast<float>(n), 0.0f, 1.0f) : 0.0f;
    if (text) text->SetText(PercentText(share * 100.0f));
    if (bar) Animations::FillAmountAnimation(bar, share, 0.5f, 0.0f);
}

// Rebuilds what the desktop shows from the stored data. It runs from the day hook and once from
// BuildLists. A patch in progress takes precedence over a governmental order, and the normal left
// panel appears only when neither is needed.
void UIController::DailyUpdate() {
    if (Data::GetInt("OSPatchNeeded") >= 1) {
        ProgressPanel(osPatchPanel.Get(), osPatchProgressBar.Get(), osPatchProgressText.Get(), "OSPatchGenerated", "OSPatchNeeded");
    } else if (Data::GetInt("GovernmentalOrderNeeded") >= 1) {
        ProgressPanel(governmentalOrderPanel.Get(), governmentalOrderProgressBar.Get(), governmentalOrderProgressText.Get(),
                      "GovernmentalOrderGenerated", "GovernmentalOrderNeeded");
    } else {
        if (auto* o = leftPanel.Get()) o->SetActive(true);
        if (auto* o = osPatchPanel.Get()) o->SetActive(false);
        if (auto* o = governmentalOrderPanel.Get()) o->SetActive(false);
        // Paused and finished developments do not count towards the shown speed bonus. Two active
        // ones show +10%, three +20%, and from six on it stays at +50%.
        int active = 0;
        const int developments = Data::GetInt("Developments");
        for (int n = 0; n < developments; ++n)
            if (!Data::GetBool(Dev("Paused", n)) && !Data::GetBool(Dev("Finished", n))) ++active;
        if (auto* o = developmentsSpeedObject.Get()) o->SetActive(active >= 2);
        if (active >= 2)
            if (auto* t = developmentsSpeedText.Get()) t->SetText("+" + std::to_string(std::clamp(10 * active - 10, 10, 50)) + "%");
    }
    const int sellings = Data::GetInt("Sellings");
    // The slowdown label starts at six products on sale: 6 show -10%, 8 show -30%, and 10 or more
    // show -50%.
    if (auto* o = sellingsSpeedObject.Get()) o->SetActive(sellings >= 6);
    if (sellings >= 6)
        if (auto* t = sellingsSpeedText.Get()) t->SetText("-" + std::to_string(std::clamp(10 * sellings - 50, 10, 50)) + "%");

    UpdateMoney();
    UpdateFans();
    if (auto* t = dateText.Get()) t->SetText(TimeController::GetDateString());
    // The second modulo keeps the index within 0 to 6 even for a negative day number, where C++
    // gives a negative remainder. Day 6 marks image 0, and day 7 marks image 1.
    const int mark = ((TimeController::TotalDays + 1) % 7 + 7) % 7;
    for (size_t i = 0; i < weekdayImage.size(); ++i)
        if (auto* image = weekdayImage[i].Get())
            image->SetColor(static_cast<int>(i) == mark ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 100.0f / 255.0f});
    UpdateResearchPoints();

    for (auto& card : _developments)
        if (auto* c = card.Get()) c->UpdateProgressBar();
    if (auto* o = office.Get()) o->UpdateProgressBars();

    // The time handed to the revenue update shrinks as the clock runs faster: TactSpeed 2 with
    // flow 2 gives 1 / 2 / 2 = 0.25. At TactSpeed 0 the division is skipped and it stays 1.
    float time = 1.0f;
    if (TimeController::TactSpeed != 0) {
        float flow = Data::GetFloat("TimeFlowSpeed", 1.0f);
        if (!(flow > 0.0f) || !std::isfinite(flow)) flow = 1.0f;  // the clock's own guard
        time = 1.0f / static_cast<float>(TimeController::TactSpeed) / flow;
    }
    for (auto& card : _sellingComponents)
        if (auto* c = card.Get()) c->UpdateRevenue(time);

    // The order by revenue is made on a separate list of pointers. _sellingComponents must keep
    // its own order, because a card's index there is its slot number in the stored records.
    std::vector<SellingComponent*> sorted;
    for (auto& card : _sellingComponents)
        if (auto* c = card.Get()) sorted.push_back(c);
    // Highest weekly revenue first; the stable sort keeps cards with equal revenue in slot order,
    // so they do not swap places from day to day.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SellingComponent* a, const SellingComponent* b) { return a->weeklyRevenue > b->weeklyRevenue; });
    // Sibling positions start at 1, so the best seller comes directly after position 0.
    for (size_t k = 0; k < sorted.size(); ++k) sorted[k]->Owner()->SetSiblingIndex(static_cast<int>(k) + 1);
    LayoutSellings(0.5f);
}

// ---- header ---------------------------------------------------------------------------------------------

void UIController::UpdateMoney() {
    // Only requests the new text; BalanceStep writes it once the delay has run out. Another call
    // within that tenth of a second starts the wait again, so a burst of changes is shown
    // together.
    _balanceUpdateDelay = 0.1f;
    _balanceUpdate = true;
}

void UIController::BalanceStep(float dt) {
    if (!_balanceUpdate) return;
    if (_balanceUpdateDelay > 0.0f) {
        _balanceUpdateDelay = std::clamp(_balanceUpdateDelay - dt, 0.0f, 1.0f);
        return;
    }
    // The balance is read at the moment of display, not when the update was requested, so changes
    // made during the delay are included.
    if (auto* t = balanceText.Get()) t->SetText(CustomMath::FormatInt(Data::GetLong("Balance")));
}

void UIController::UpdateFans() {
    // A static method has no desktop of its own, so it goes through Instance and does nothing when
    // there is none.
    if (Instance)
        if (auto* t = Instance->fansText.Get()) t->SetText(CustomMath::FormatInt(Data::GetLong("Fans")));
}

void UIController::UpdateResearchPoints() {
    if (auto* t = researchPointsText.Get()) t->SetText(CustomMath::FormatInt(Data::GetInt("ResearchPoints")));
}

void UIController::SetBalanceLabels(const std::string& text) {
    for (auto& label : balanceLabels)
        if (auto* l = label.Get()) l->SetText(text);
}

// ---- developments ---------------------------------------------------------------------------------------

void UIController::AddDevelopment() {
    // Adds only the card. Unlike AddSelling, it writes neither the count nor the slot's records,
    // so the caller has to store these for the slot that equals the current number of cards.
    if (!developmentTemplate || !developmentsParent) return;
    auto* card = developmentTemplate(developmentsParent.Get());
    _developments.emplace_back(card);
    SetUpDevelopmentCard(card, static_cast<int>(_developments.size()) - 1);
    LayoutDevelopments(0.0f);
}

void UIController::FinishDevelopment(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_developments.size())) {
        CustomDebug::LogError("Finish development error: " + std::to_string(slot));
        return;
    }
    // The card stays in the list and no slot moves; taking it out is left to RemoveDevelopment.
    if (auto* card = _developments[static_cast<size_t>(slot)].Get()) card->FinishDevelopment();
}

void UIController::RemoveDevelopment(int slot) {
    if (slot < 0 || slot >= static_cast<int>(_developments.size()) || !_developments[static_cast<size_t>(slot)]) {
        CustomDebug::LogError("Remove development error: " + std::to_string(slot));
        return;
    }
    _developments[static_cast<size_t>(slot)]->RemoveDevelopment();
    // Cards and records have to close the gap together. From here on, card n belongs to the
    // records still stored under n + 1, until the loop below has moved them.
    _developments.erase(_developments.begin() + slot);
    Data::AddInt("Developments", -1);
    const int length = static_cast<int>(_developments.size());
    // Runs upward so that a record is read before it is overwritten. Removing slot 1 of 4 copies 2
    // to 1, then 3 to 2, and each moved card is initialised again with its new number.
    for (int n = slot; n < length; ++n) {
        for (const char* field : {"Component", "Office", "Generated", "Needed"}) Data::SetInt(Dev(field, n), Data::GetInt(Dev(field, n + 1)));
        for (const char* field : {"Finished", "Paused"}) Data::SetBool(Dev(field, n), Data::GetBool(Dev(field, n + 1)));
        if (auto* card = _developments[static_cast<size_t>(n)].Get()) card->Initialize(n);
    }
    // The former last slot is now free but still holds a copy of what was moved down. It is reset
    // so that a later development in this slot does not inherit its progress or its flags.
    Data::SetInt(Dev("Component", length), -1);
    Data::SetInt(Dev("Office", length), -1);
    Data::SetInt(Dev("Generated", length), 0);
    Data::SetInt(Dev("Needed", length), 0);
    Data::SetBool(Dev("Finished", length), false);
    Data::SetBool(Dev("Paused", length), false);
    LayoutDevelopments(0.5f);
}

// ---- products on sale -----------------------------------------------------------------------------------

void UIController::AddSelling(const std::string& officeKey, int product) {
    // An operating system replaces an earlier one on sale from the same series and for the same
    // kind of device. The new product takes over that slot and card, so the count of products on
    // sale does not grow.
    if (officeKey == "OS") {
        const int series = Data::GetInt("OSSeries" + std::to_string(product));
        const bool tablets = Data::GetBool("OSForTablets" + std::to_string(product));
        const int sellings = Data::GetInt("Sellings");
        for (int n = 0; n < sellings; ++n) {
            if (Data::GetInt(SlotKey("SellingOffice", n)) != 3) continue;
            const int q = Data::GetInt(SlotKey("SellingId", n));
            if (Data::GetInt("OSSeries" + std::to_string(q)) != series || Data::GetBool("OSForTablets" + std::to_string(q)) != tablets) continue;
            Data::SetInt(SlotKey("SellingOffice", n), 3);
            Data::SetInt(SlotKey("SellingId", n), product);
            if (n < static_cast<int>(_sellingComponents.size()))
                if (auto* card = _sellingComponents[static_cast<size_t>(n)].Get()) card->Initialize(n, false);
            LayoutSellings(0.0f);
            return;
        }
    }
    const int n = Data::GetInt("Sellings");
    // Count and records are stored before the card is made, so the product is on sale even when
    // the screen has no card template or parent.
    Data::SetInt("Sellings", n + 1);
    Data::SetInt(SlotKey("SellingOffice", n), Variables::OfficeId(officeKey));
    Data::SetInt(SlotKey("SellingId", n), product);
    if (!sellingTemplate || !sellingsParent) return;
    auto* card = sellingTemplate(sellingsParent.Get());
    _sellingComponents.emplace_back(card);
    // Placed first: the instant layout ends the card's tweens, and with them the scale-in it starts with.
    LayoutSellings(0.0f);
    SetUpSellingCard(card, static_cast<int>(_sellingComponents.size()) - 1, true);
}

void UIController::RemoveSelling(int slot) {
    const int sellings = Data::GetInt("Sellings");
    if (slot < 0 || slot >= sellings) {
        CustomDebug::LogError("Remove selling error: " + std::to_string(slot));
        return;
    }
    // The stored count can be larger than the number of cards, as when no template is set, so the
    // card is optional here and the records are moved regardless.
    if (slot < static_cast<int>(_sellingComponents.size())) {
        if (auto* card = _sellingComponents[static_cast<size_t>(slot)].Get()) card->Remove();
        _sellingComponents.erase(_sellingComponents.begin() + slot);
    }
    Data::SetInt("Sellings", sellings - 1);
    // Moves the later records down by one, lowest first. With 4 on sale and slot 1 removed, 2 goes
    // to 1 and 3 goes to 2.
    for (int n = slot; n < sellings - 1; ++n) {
        Data::SetInt(SlotKey("SellingId", n), Data::GetInt(SlotKey("SellingId", n + 1)));
        Data::SetInt(SlotKey("SellingOffice", n), Data::GetInt(SlotKey("SellingOffice", n + 1)));
        if (n < static_cast<int>(_sellingComponents.size()))
            if (auto* card = _sellingComponents[static_cast<size_t>(n)].Get()) card->Initialize(n, false);
    }
    // The product whose discount was being chosen is gone, so the panel closes and its pause ends.
    // The slot number stays set after a panel closes, but CloseSalePanel then does nothing.
    if (_saleComponent == slot) CloseSalePanel();
}

void UIController::OpenSaleComponent(int slot) {
    if (_saleOpened) return;  // one discount panel, one pause
    _saleComponent = slot;
    _saleOpened = true;
    if (auto* panel = salePanel.Get()) {
        panel->Owner()->SetActive(true);
        panel->SetAlpha(0.0f);
        ui::Fade::In(panel);
    }
    Pause(true);
}

void UIController::SelectSalePercent(int percent) {
    if (!_saleOpened) return;
    const int slot = _saleComponent;
    // The slot is checked against the stored count before its records are touched. If it is out of
    // range, nothing is applied, yet the panel still closes below and releases its pause.
    if (slot >= 0 && slot < Data::GetInt("Sellings")) {
        const std::string key = OfficeKey(Data::GetInt(SlotKey("SellingOffice", slot)));
        const std::string p = std::to_string(Data::GetInt(SlotKey("SellingId", slot)));
        const int price = Data::GetInt(key + "Price" + p);
        // The old price has to be saved before the next line overwrites it.
        Data::SetInt(key + "OriginalPrice" + p, price);
        // The product is formed in 64 bits because a large price times 100 can exceed an int. The
        // division drops fractions: 20 percent off 499 gives 39920 / 100 = 399.
        Data::SetInt(key + "Price" + p, static_cast<int>(static_cast<std::int64_t>(price) * (100 - percent) / 100));
        const int pop = Data::GetInt(key + "Popularity" + p, 1);
        // The popularity gain has a fixed part and one that grows with the current value. At 20
        // percent and popularity 50, it becomes 50 + 2 + 20 = 72.
        Data::SetInt(key + "Popularity" + p, pop + percent / 10 + static_cast<int>(2LL * percent * pop / 100));
        if (slot < static_cast<int>(_sellingComponents.size()))
            if (auto* card = _sellingComponents[static_cast<size_t>(slot)].Get()) {
                if (auto* button = card->saleButton.Get()) button->SetActive(false);
                if (auto* text = card->saleText.Get()) {
                    text->SetText("-" + std::to_string(percent) + "%");
                    text->Owner()->SetActive(true);
                }
            }
        // Stores the share of the price that remains, not the discount: 20 percent off is kept as
        // 80.
        Data::SetInt(key + "SalePercent" + p, 100 - percent);
    }
    CloseSalePanel();
}

void UIController::CloseSalePanel() {
    // The flag pairs each pause with one release. Without it, a second close would call
    // Pause(false) for a pause this panel no longer holds.
    if (!_saleOpened) return;
    _saleOpened = false;
    if (auto* panel = salePanel.Get()) ui::Fade::Out(panel);
    Pause(false);
}

// ---- colours, menu --------------------------------------------------------------------------------------

void UIController::UpdateBackgroundElementsColor(int level) {
    const auto& table = BlurDisabler::DisableBlur ? officeBackgroundElementColorsNoBlur : officeBackgroundElementColors;
    // A level outside the table leaves the previous colour in place, and that colour is then
    // applied below. Cards made later take it from the same field.
    if (level >= 0 && level < static_cast<int>(table.size())) _backgroundElementsColor = table[static_cast<size_t>(level)];
    for (auto& element : backgroundElements)
        if (auto* e = element.Get()) e->SetColor(_backgroundElementsColor);
    for (auto& card : _sellingComponents)
        if (auto* c = card.Get()) {
            if (auto* b = c->background.Get()) b->SetColor(_backgroundElementsColor);
            if (auto* b = c->sidePanelBackground.Get()) b->SetColor(_backgroundElementsColor);
        }
    for (auto& card : _developments)
        if (auto* c = card.Get())
            if (auto* b = c->background.Get()) b->SetColor(_backgroundElementsColor);
    if (level >= 0 && level < static_cast<int>(officeExpensesColors.size()))
        for (auto& text : expensesTexts)
            if (auto* t = text.Get()) t->SetColor(officeExpensesColors[static_cast<size_t>(level)]);
}

void UIController::ClickMenuButton() {
    // A repeated click must not request a second pause, because CloseMenuPanel releases just one.
    if (_menuOpened) return;
    _menuOpened = true;
    Pause(true);
    // The computer waits until the tutorial is over.
    if (auto* entry = mockDesktopEntry.Get()) entry->SetActive(!TrainingController::IsTraining);
    if (auto* panel = menuPanel.Get()) {
        panel->Owner()->SetActive(true);
        // The panel is made transparent as it is activated, so that it fades in instead of
        // appearing at full strength.
        panel->SetAlpha(0.0f);
        ui::Fade::In(panel);
    }
}

void UIController::CloseMenuPanel() {
    if (!_menuOpened) return;
    _menuOpened = false;
    Pause(false);
    if (auto* panel = menuPanel.Get()) ui::Fade::Out(panel);
}

void UIController::MainMenu() { SceneController::LoadScene("SampleScene"); }

void UIController::QuitApp() {
    // The local save comes before the upload hook and the quit, so progress is stored even when no
    // cloud hook is set.
    Data::Save();
    if (Data::Hooks().saveToCloud) Data::Hooks().saveToCloud();
    engine::Device::Quit();
}

void UIController::UnpauseMusic() {
    if (auto* music = MusicController::Instance()) music->UnPause();
}

void UIController::OpenNotEnoughMoneyPanel() {
    // The flag keeps a repeated call from restarting the fade. Unlike the menu and the discount
    // panel, this one does not pause the game, so closing it has no pause to release.
    if (_notEnoughMoneyOpened) return;
    _notEnoughMoneyOpened = true;
    if (auto* panel = notEnoughMoneyPanel.Get()) {
        panel->Owner()->SetActive(true);
        panel->SetAlpha(0.0f);
        ui::Fade::In(panel);
    }
}

void UIController::CloseNotEnoughMoneyPanel() {
    if (!_notEnoughMoneyOpened) return;
    _notEnoughMoneyOpened = false;
    if (auto* panel = notEnoughMoneyPanel.Get()) ui::Fade::Out(panel);
}

void UIController::ShowErrorNotification(const std::string& title, const std::string& text) {
    ShowNotification({title, text, errorIcon});
}

}  // namespace shell
