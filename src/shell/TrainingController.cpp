/*
 * Runs the tutorial as a state machine on the step number `id`, and shows the hint panels that
 * share its canvas. Start picks the state from the saved settings; NextPage asks the current
 * step's gate, swaps the panels and runs the new step's action. Day ticks move the steps that wait
 * for game progress and open the second part, while Frame keeps the panel clear of its targets and
 * polls the price step. A part may hold saving, and that hold is given back by the next day tick,
 * the end of the part or the destruction of the screen, whichever comes first.
 */
#include "shell/TrainingController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/Animations.h"
#include "ui/Fade.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/TimeController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/RectTransform.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "platform/Analytics.h"
#include "engine/LayoutGroup.h"
#include "shell/BlurController.h"
#include "shell/UIController.h"

namespace shell {

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;

// True for an empty string as well, so a name field left untouched counts as blank.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

void Event(const char* name) { platform::Analytics::Instance().LogEvent(name); }
}  // namespace

// One set of links for the whole program, built on first use, so other screens can fill it before
// or after a controller exists.
TrainingController::Links& TrainingController::Link() {
    static Links links;
    return links;
}

// Whole copies only: a budget of 1,000,000 at cost 15 gives 66,666. Cost 0 gives 0 instead of
// dividing by zero.
std::int64_t TrainingController::RunCopies(std::int64_t budget, int cost) { return cost == 0 ? 0 : budget / cost; }

void TrainingController::Awake() { Instance = this; }

void TrainingController::ShowMarketButton(bool shown) {
    auto* button = addAppsButton.Get();
    if (!button) return;
    button->SetActive(shown);
    // The bar is laid out again at once, since showing or hiding the button changes the room its
    // neighbours have.
    if (auto* bar = button->Parent()) engine::LayoutGroup::ForceRebuildLayoutImmediate(bar->Transform());
}

void TrainingController::OnDestroy() {
    // Leaving the screen in the middle of a part: the lock it took is released unless a day tick already
    // did, and the flag goes with the screen, so later saves of the run are not skipped.
    _lockHeld = false;
    _saveHold.Give();
    IsTraining = false;
    _dailyHook.Reset();
    _trainingHook.Reset();
    // Cleared only if it still points here, so a newer controller that has taken the place is
    // kept.
    if (Instance == this) Instance = nullptr;
}

// Replaces the string table only after the whole text has parsed; on failure it logs, returns
// false and leaves the earlier table as it was. If an id occurs twice, the later value wins.
bool TrainingController::LoadTexts(std::string_view json) {
    std::string text(json);
    static constexpr std::string_view kPlusId = "\"id\":\"+";
    // Drops a plus sign at the start of an id, so "id":"+abc" is stored under abc. The pattern
    // must match exactly, without spaces. The search goes on from where the plus stood, so one
    // plus is removed per id.
    for (size_t at = text.find(kPlusId); at != std::string::npos; at = text.find(kPlusId, at + kPlusId.size() - 1))
        text.erase(at + kPlusId.size() - 1, 1);
    try {
        const auto parsed = nlohmann::json::parse(text);
        std::unordered_map<std::string, std::string> strings;
        for (const auto& entry : parsed.at("values")) strings[entry.at("id").get<std::string>()] = entry.at("value").get<std::string>();
        _strings = std::move(strings);
        return true;
    } catch (const nlohmann::json::exception& error) {
        CustomDebug::LogError(std::string("Tutorial texts unreadable: ") + error.what());
        return false;
    }
}

// Falls back to language 0 both when the file is missing and when it can't be parsed.
void TrainingController::LoadTexts() {
    auto text = engine::Resources::LoadText("Training/lang-" + std::to_string(Data::Language));
    if (!text || !LoadTexts(*text)) {
        if (auto english = engine::Resources::LoadText("Training/lang-0")) LoadTexts(*english);
    }
}

std::string TrainingController::Text(const std::string& key) const {
    auto it = _strings.find(key);
    return it == _strings.end() ? key : it->second;
}

// Settles which of three states the profile is in: finished, waiting between the parts, or at the
// very start. The texts and tick hooks are set up before the early returns, because the waiting
// state depends on DailyUpdate to open the second part and the hints need the texts in every
// state.
void TrainingController::Start() {
    LoadTexts();
    _dailyHook = DayTickHooks::Instance().Subscribe(DayTickHook::TrainingDailyUpdate, [this] { DailyUpdate(); });
    _trainingHook = DayTickHooks::Instance().SubscribeTraining([] { return IsTraining; });
    for (auto& panel : panels)
        if (auto* p = panel.Get()) p->Owner()->SetActive(false);
    if (Data::GetBoolSetting("TrainingFinished", false)) {
        ShowMarketButton(true);
        if (auto* c = canvas.Get()) c->SetActive(false);
        return;
    }
    ShowMarketButton(false);
    if (Data::GetBoolSetting("BaseTrainingPassed", false)) {
        id = LastBaseStep;  // waiting for the second part
        if (auto* c = canvas.Get()) c->SetActive(false);
        return;
    }
    // The base part is not resumed halfway: until it has been passed or skipped, a new start of
    // the screen begins at step 0.
    IsTraining = true;
    LockPart();
    id = 0;
    if (auto* c = canvas.Get()) c->SetActive(true);
    ShowPanel(0);
    Reveal(0);
    ResetTaskbar();
}

void TrainingController::LockPart() {
    // Inside a day tick the tick's own hold covers it until the tick ends; otherwise this part holds
    // saving until the next tick.
    _lockHeld = !(TimeController::Instance() && TimeController::Instance()->InTick());
    if (_lockHeld) _saveHold.Take();
}

// Puts the taskbar back to its first four apps: flags 0 to 3 are set and 4 to 11 removed. The
// desktop rebuilds from these flags, so they must be written before StartApps.
void TrainingController::ResetTaskbar() {
    for (int i = 0; i < 4; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
    for (int i = 4; i < 12; ++i) Data::DeleteBoolSetting("AppAdded" + std::to_string(i));
    if (auto* desktop = UIController::Instance) desktop->StartApps();
}

// `texts` and `keys` are parallel lists indexed by step; a step beyond the end of either shows no
// text.
void TrainingController::Reveal(int step) {
    if (step < 0 || step >= static_cast<int>(texts.size()) || step >= static_cast<int>(keys.size())) return;
    if (auto* t = texts[static_cast<size_t>(step)].Get()) Animations::TextAnim(t, Text(keys[static_cast<size_t>(step)]), 1.0f, 0.25f);
}

void TrainingController::ShowPanel(int step) {
    if (step < 0 || step >= static_cast<int>(panels.size())) return;
    if (auto* p = panels[static_cast<size_t>(step)].Get()) {
        // Activation comes first because PlacePanel ignores a panel that is not active in the
        // hierarchy. Alpha is set to 0 before the fade so the panel does not flash at full
        // strength.
        p->Owner()->SetActive(true);
        p->SetAlpha(0.0f);
        PlacePanel(step);
        ui::Fade::In(p);
    }
}

namespace {
// Shared area of two rectangles. With a at 0,0 and b at 6,5, both 10 x 10, it is 4 * 5 = 20.
// Rectangles that are apart or only touch give 0; the check on both sides keeps two negative
// lengths from multiplying into a positive area.
float Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0f;
}
}  // namespace

// Tries the spots in order and moves the panel to the one that covers the least of the step's
// targets. It does nothing without spots, or while the panel is hidden or has no parent to measure
// against.
void TrainingController::PlacePanel(int step) {
    if (step < 0 || step >= static_cast<int>(panels.size()) || spots.empty()) return;
    auto* group = panels[static_cast<size_t>(step)].Get();
    if (!group || !group->Owner()->ActiveInHierarchy() || !group->Owner()->Parent()) return;
    std::vector<engine::Rect> avoid;
    // Targets that are missing or hidden are left out. With nothing to avoid, the first spot wins.
    if (step < static_cast<int>(stepTargets.size()))
        for (const auto& path : stepTargets[static_cast<size_t>(step)])
            if (auto* target = engine::World::Instance().Find(path); target && target->ActiveInHierarchy())
                avoid.push_back(target->Transform().WorldRect());
    const engine::Rect area = group->Owner()->Parent()->Transform().WorldRect();
    int best = 0;
    float least = -1;
    for (size_t s = 0; s < spots.size(); ++s) {
        const Spot& spot = spots[s];
        // The anchor is a fraction of the parent's area and the position an offset from it to the
        // panel's centre; half the size leads to the corner. With area.x 0, width 1000, anchor
        // 0.5, position 100 and size 400, x is 500 + 100 - 200 = 400.
        const engine::Rect r{area.x + spot.anchor.x * area.width + spot.position.x - spot.size.x / 2,
                             area.y + spot.anchor.y * area.height + spot.position.y - spot.size.y / 2, spot.size.x, spot.size.y};
        float covered = 0;
        for (const auto& a : avoid) covered += Overlap(r, a);
        // The -1 start makes the first spot a candidate whatever it covers. The strict comparison
        // leaves ties with the earlier, preferred spot: coverages of 50, 20 and 20 choose index 1.
        if (least < 0 || covered < least) {
            least = covered;
            best = static_cast<int>(s);
        }
        if (covered <= 0) break;
    }
    if (_spotOf.size() < panels.size()) _spotOf.resize(panels.size(), -1);
    // Frame calls this about ten times a second, so an unchanged spot must end here, before the
    // layout and blur work below.
    if (_spotOf[static_cast<size_t>(step)] == best) return;
    _spotOf[static_cast<size_t>(step)] = best;
    const Spot& spot = spots[static_cast<size_t>(best)];
    auto& t = group->Owner()->Transform();
    // With both anchors on one point, the size delta is the panel's actual size; the centre pivot
    // matches the rectangle computed above.
    t.SetAnchors(spot.anchor, spot.anchor);
    t.SetPivot({0.5f, 0.5f});
    t.SetAnchoredPosition(spot.position);
    t.SetSizeDelta(spot.size);
    // A slim spot has no room for both buttons side by side: Skip goes above Continue, the text above both.
    const bool slim = spot.size.x < 420;
    if (auto* skip = group->Owner()->Find("Skip")) {
        auto& st = skip->Transform();
        st.SetAnchors(slim ? engine::Vector2{1, 0} : engine::Vector2{0, 0}, slim ? engine::Vector2{1, 0} : engine::Vector2{0, 0});
        st.SetAnchoredPosition(slim ? engine::Vector2{-110, 100} : engine::Vector2{100, 40});
        st.SetSizeDelta(slim ? engine::Vector2{180, 46} : engine::Vector2{160, 46});
    }
    if (auto* text = group->Owner()->Find("Text")) text->Transform().SetOffsetMin({124, slim ? 130.0f : 70.0f});
    BlurController::UpdateBlur();  // its blurred background is taken again where it now stands
}

void TrainingController::HidePanel(int step) {
    if (step < 0 || step >= static_cast<int>(panels.size())) return;
    if (auto* p = panels[static_cast<size_t>(step)].Get()) ui::Fade::Out(p);
}

// Holds its own reference to the canvas and asks it again after the wait, so a canvas destroyed in
// between is simply skipped. The half second leaves time for a panel's fade to be seen.
engine::Routine TrainingController::HideLater(engine::Ref<engine::GameObject> canvas) {
    co_await engine::WaitSeconds(0.5);
    if (auto* c = canvas.Get()) c->SetActive(false);
}

void TrainingController::HideCanvasLater() {
    // Without an active owner to run the routine, the canvas is switched off at once.
    if (Owner()->ActiveInHierarchy()) StartRoutine(HideLater(canvas));
    else if (auto* c = canvas.Get()) c->SetActive(false);
}

void TrainingController::Pause() {
    if (auto* clock = TimeController::Instance()) clock->TimeScaleButton(0);
}

// Callers write the settings that record the part's end before this releases saving, so a save let
// through afterwards finds them already set.
void TrainingController::EndPart() {
    _saveHold.Give();
    _lockHeld = false;
    IsTraining = false;
}

// Returns true when a gate's link is empty, so a screen that isn't connected cannot block the
// tutorial. Each name is logged once per controller, however often the gate is asked.
bool TrainingController::LinkPasses(const char* name, bool empty) {
    if (!empty) return false;
    if (std::find(_loggedLinks.begin(), _loggedLinks.end(), name) == _loggedLinks.end()) {
        _loggedLinks.emplace_back(name);
        CustomDebug::Log(std::string("Tutorial gate passes without its link: ") + name);
    }
    return true;
}

// Decides whether the current step may be left. It is not a pure query: asking can set the flag of
// step 4, confirm the production run of step 12 or raise the research points of step 21, so call
// it only when really trying to advance.
bool TrainingController::CheckCanContinue() {
    auto& link = Link();
    switch (id) {
        case 2:
            // Both name links are needed; if either is missing, the gate passes without reading
            // the other.
            if (LinkPasses("name fields", !link.seriesName || !link.modelName)) return true;
            return !Blank(link.seriesName()) && !Blank(link.modelName());
        case 4:
            // The first attempt only sets the flag and is refused; the second passes.
            if (!_osSelected) {
                _osSelected = true;
                return false;
            }
            return true;
        case 6:
            if (LinkPasses("isPricePanel", !link.isPricePanel)) return true;
            return link.isPricePanel();
        case 11:
            if (LinkPasses("selectedComponents", !link.selectedComponents)) return true;
            return link.selectedComponents() > 0;
        case 12: {
            if (LinkPasses("production run", !link.totalBudjetUsed || !link.firstProductionCost)) return true;
            const std::int64_t copies = RunCopies(link.totalBudjetUsed(), link.firstProductionCost());
            // Both limits are allowed: 50,000 and 100,000 copies pass, 49,999 and 100,001 do not.
            // A cost of 0 gives 0 copies and so holds the step.
            if (copies < 50'000 || copies > 100'000) return false;
            // The run is confirmed only after its size has been accepted.
            if (link.confirmCopies) link.confirmCopies();
            else LinkPasses("ConfirmCopies", true);
            return true;
        }
        case 21:
            // Raises the points to at least 10 before leaving the step; a higher amount is kept.
            if (Data::GetInt("ResearchPoints") < 10) Data::SetInt("ResearchPoints", 10);
            return true;
        default:
            return true;
    }
}

// The clock is looked up after the wait, so one that has gone in the meantime is left alone.
engine::Routine TrainingController::RunLater(TrainingController*, float seconds, int speed) {
    co_await engine::WaitSeconds(seconds);
    if (auto* clock = TimeController::Instance()) clock->TimeScaleButton(speed);
}

// The single way forward, used by the day tick and the price poll as well. The two closing steps
// are handled before the gate and leave `id` unchanged; the others must pass the gate first, and
// only then does `id` move on.
void TrainingController::NextPage() {
    if (id == 0) Event("tutorial_begin");
    if (id == Steps - 1) {
        ShowMarketButton(true);
        Data::SetBoolSetting("TrainingFinished", true);
        Event("tutorial_complete");
        HidePanel(id);
        HideCanvasLater();
        EndPart();
        return;
    }
    // `id` stays at LastBaseStep, which is the state DailyUpdate looks for when it opens the
    // second part.
    if (id == LastBaseStep) {
        HidePanel(id);
        HideCanvasLater();
        Data::SetBoolSetting("BaseTrainingPassed", true);
        EndPart();
        return;
    }
    if (!CheckCanContinue()) return;
    HidePanel(id);
    ++id;
    ShowPanel(id);
    Reveal(id);
    auto* desktop = UIController::Instance;
    // `id` has already been raised, so these are the actions of entering a step, not of leaving
    // one.
    switch (id) {
        case 10: Pause(); break;
        case 15:
            // Time starts again at speed 1 after half a second; the wait of step 15 is counted in
            // day ticks and needs a running clock.
            if (Owner()->ActiveInHierarchy()) StartRoutine(RunLater(this, 0.5f, 1));
            break;
        case 20:
            if (Link().scrollLadderToStart) Link().scrollLadderToStart();
            break;
        case 21:
            if (desktop) {
                desktop->CloseApp();
                desktop->AddApp(4);
            }
            break;
        case 23:
            if (desktop) desktop->AddApp(5);
            // The reward is collected while the app is still open, before CloseApp.
            if (Link().collectLadderReward) Link().collectLadderReward(1);
            if (desktop) desktop->CloseApp();
            break;
        default: break;
    }
}

// Runs inside the day tick. The part's own save hold is given back first, whatever step is shown;
// the branches after it handle the steps that wait for progress instead of a click.
void TrainingController::DailyUpdate() {
    _lockHeld = false;  // this tick's end releases the lock a part took
    _saveHold.Give();
    if (id == 9) {
        if (Data::GetBool("DevelopmentFinished0")) NextPage();
    } else if (id == 15) {
        // Counts up, despite its name: it is the number of ticks spent on this step.
        ++_daysLeft;
        const int points = Data::GetInt("ResearchPoints");
        // Waiting goes on only while all three conditions hold. The tenth tick, 25 points or sales
        // at zero ends it.
        if (_daysLeft <= 9 && points <= 24 && Data::GetInt("Sellings") != 0) return;
        // Guarantees at least 25 points for what follows: 12 becomes 25, while 30 stays 30.
        Data::SetInt("ResearchPoints", std::max(points, 25));
        if (auto* desktop = UIController::Instance) desktop->UpdateResearchPoints();
        Pause();
        NextPage();
    } else if (id == LastBaseStep && !IsTraining && Data::GetBoolSetting("BaseTrainingPassed", false) &&
               !Data::GetBoolSetting("TrainingFinished", false)) {
        // Asked again on every tick until the ladder has reached level 1.
        if (Data::GetIntSetting("PTGLevel", 0) < 1) return;
        // When a tick is in progress, LockPart takes no hold of its own and relies on the tick's.
        LockPart();
        Pause();
        if (auto* c = canvas.Get()) c->SetActive(true);
        // Jumps to step 19 directly instead of through NextPage, which at LastBaseStep would end
        // the base part again.
        id = LastBaseStep + 1;
        ShowPanel(id);
        Reveal(id);
        ResetTaskbar();
    }
}

void TrainingController::Update() { Frame(engine::Time::DeltaTime()); }

void TrainingController::Frame(float dt) {
    // What a step points at can move (a wizard page changes, a window opens): its panel keeps clear.
    _placeTimer += dt;
    if (_placeTimer >= 0.1f) {
        _placeTimer = 0;
        PlacePanel(id);
    }
    // Steps 4 and 6 alone get the reminder below; the timer stands still on other steps and keeps
    // its value.
    if (id != 4 && id != 6) return;
    _lastCreationClick += dt;
    if (_lastCreationClick >= 5.0f) {
        _lastCreationClick = 0.0f;
        // Every five seconds each continue button that exists swells to 1.2, waits and shrinks
        // back. A round takes 0.5 + 0.5 + 0.25 = 1.25 seconds, so it is over well before the next
        // begins.
        for (const auto& get : {Link().continueCreationButton, Link().continueCreationButton2}) {
            engine::RectTransform* rect = get ? get() : nullptr;
            if (!rect) continue;
            engine::Tweens::NewSequence()
                .Append(engine::Tweens::Scale(rect, engine::Vector2{1.2f, 1.2f}, 0.5f).SetEase(engine::Ease::OutElastic))
                .AppendInterval(0.5f)
                .Append(engine::Tweens::Scale(rect, engine::Vector2{1, 1}, 0.25f).SetEase(Smooth));
        }
    }
    // Moves on by itself once the price panel is open. With an empty link this never fires, and
    // the step waits for a call to NextPage, whose gate then passes.
    if (id == 6 && Link().isPricePanel && Link().isPricePanel()) NextPage();
}

// Sets both settings, so neither the base part at the next start nor the second part at a later
// tick is opened.
void TrainingController::SkipTutorialClick() {
    ShowMarketButton(true);
    Event("tutorial_skip");
    Data::SetBoolSetting("TrainingFinished", true);
    Data::SetBoolSetting("BaseTrainingPassed", true);
    HidePanel(id);
    HideCanvasLater();
    EndPart();
}

// ---- hints ----------------------------------------------------------------------------------------------

void TrainingController::OpenHint(Hint& hint, const char* key) {
    if (auto* c = canvas.Get()) c->SetActive(true);
    if (auto* p = hint.panel.Get()) {
        p->Owner()->SetActive(true);
        p->SetAlpha(0.0f);
        ui::Fade::In(p);
    }
    if (auto* t = hint.text.Get()) Animations::TextAnim(t, Text(key), 1.0f, 0.25f);
}

void TrainingController::ShowPresentationInfo() { OpenHint(presentationInfo, "presentation_info"); }
void TrainingController::ShowCompaniesInfo() { OpenHint(companiesInfo, "companies_info"); }
void TrainingController::ShowOSInfo() { OpenHint(osInfo, "os_info"); }
void TrainingController::ShowNewOffice() { OpenHint(newOffice, "new_office_introduction"); }
void TrainingController::ShowFactoryInfo() { OpenHint(factoryInfo, "factory_info"); }

// Opens like the other hints but fills two texts, which OpenHint does not do.
void TrainingController::ShowMarketingInfo() {
    if (auto* c = canvas.Get()) c->SetActive(true);
    if (auto* p = marketingInfo.panel.Get()) {
        p->Owner()->SetActive(true);
        p->SetAlpha(0.0f);
        ui::Fade::In(p);
    }
    if (auto* t = marketingInfo.text.Get()) Animations::TextAnim(t, Text("marketing_info_general"), 0.75f, 0.25f);
    if (auto* t = marketingInfo.text2.Get()) Animations::TextAnim(t, Text("marketing_info_sections"), 0.75f, 1.0f);
}

// The mask is moved onto the panel it points out after the hint is open; if either is missing, the
// hint shows without that step.
void TrainingController::ShowHeatReleaseInfo() {
    OpenHint(heatReleaseInfo, "heat_release_info");
    if (auto* mask = heatReleaseMask.Get(); mask && heatReleasePanel)
        mask->Transform().SetWorldPosition(heatReleasePanel->Transform().WorldPosition());
}

void TrainingController::ShowSellingEndingInfo() {
    if (Data::GetBoolSetting("selling_ending_info", false)) return;
    // Written before anything is shown, so the hint comes up once per profile, even if its panel
    // is missing.
    Data::SetBoolSetting("selling_ending_info", true);
    // Shown on its own, without the tutorial canvas.
    if (auto* p = sellingEndingInfo.panel.Get()) {
        p->Owner()->SetActive(true);
        p->SetAlpha(0.0f);
        ui::Fade::In(p);
    }
    if (auto* t = sellingEndingInfo.text.Get()) Animations::TextAnim(t, Text("100_weeks_selling_info"), 1.0f, 0.25f);
}

void TrainingController::ShowPriceCategoryInfo() {
    if (auto* c = canvas.Get()) c->SetActive(true);
    if (auto* o = priceCategoryInfoPanel.Get()) o->SetActive(true);
    // Page 2 is switched off first, so a reopened hint starts at page 1 again.
    if (auto* p = priceCategoryPage2Cg.Get()) p->Owner()->SetActive(false);
    if (auto* p = priceCategoryPage1Cg.Get()) {
        p->Owner()->SetActive(true);
        p->SetAlpha(0.0f);
        ui::Fade::In(p);
    }
    if (auto* t = priceCategoryPage1Text.Get()) Animations::TextAnim(t, Text("price_category_info_1"), 1.0f, 0.25f);
}

// Page 1 fades out while page 2 fades in. The canvas and the surrounding panel stay on, so this
// expects ShowPriceCategoryInfo to have run.
void TrainingController::SwitchPriceCategoryPage() {
    if (auto* p = priceCategoryPage1Cg.Get()) ui::Fade::Out(p);
    if (auto* p = priceCategoryPage2Cg.Get()) {
        p->Owner()->SetActive(true);
        p->SetAlpha(0.0f);
        ui::Fade::In(p);
    }
    if (auto* t = priceCategoryPage2Text.Get()) Animations::TextAnim(t, Text("price_category_info_2"), 1.0f, 0.25f);
}

// Waits a tenth of a second before reading the badge, so the mask follows the state and place the
// badge has by then.
engine::Routine TrainingController::AddResearchLater(TrainingController* self) {
    co_await engine::WaitSeconds(0.1);
    self->OpenHint(self->addResearchPrice, "research_add_price_info");
    if (auto* mask = self->addResearchMask.Get()) {
        engine::GameObject* badge = self->addResearchOriginal.Get();
        // The mask shows only over a visible badge. This also means that the badge is not null
        // when its position is read on the next line.
        mask->SetActive(badge && badge->ActiveInHierarchy());
        if (mask->ActiveSelf()) mask->Transform().SetWorldPosition(badge->Transform().WorldPosition());
    }
}

// Nothing is shown while the owner is inactive, since the hint is opened from a routine.
void TrainingController::ShowAddResearchPriceInfo() {
    if (Owner()->ActiveInHierarchy()) StartRoutine(AddResearchLater(this));
}

void TrainingController::CloseHint(engine::CanvasGroup* panel) {
    if (panel) ui::Fade::Out(panel);
    // The canvas goes once no step or hint is left on it.
    bool stepShown = (IsTraining || (id > LastBaseStep && !Data::GetBoolSetting("TrainingFinished", false)));
    if (!stepShown) HideCanvasLater();
}

}  // namespace shell
