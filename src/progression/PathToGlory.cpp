/*
 * Keeps the player's level and experience in the settings and draws the ladder from them. AddXp
 * adds to PTGCollected, and when that reaches the cached static _needed it raises PTGLevel, which
 * makes one more row collectable. Rows hold no progress of their own: UpdateLevel repaints them
 * from the settings each time the app opens, and Collect writes a flag per row and side. Start
 * must compute _needed from the stored level before experience is compared with it. Collecting,
 * levelling up and starting all end in CheckPing, which turns the settings into the taskbar mark.
 * The pages are canvas groups indexed by section number, with 4 standing in for 1 while quests are
 * unavailable.
 */
#include "progression/PathToGlory.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/Animations.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/ProgressionHooks.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "market/FinanceController.h"
#include "progression/DailyQuests.h"
#include "progression/Panels.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "ui/Fade.h"

namespace {

// An unset or dead reference is skipped. Rows rely on this: a row built without an info key has no
// infoButton, yet UpdateLevel and Collect still switch it.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

// The static lives as long as the process, so a bad level is logged once although Level() is read
// from many places.
bool& LevelLogged() {
    static bool logged = false;
    return logged;
}

// Pays one reward by writing its setting. A bool reward treats each value but 0 as true, a set
// reward overwrites, and an add reward builds on what is already stored.
void Apply(const std::string& key, int value, PathToGloryLevel::RewardType type) {
    switch (type) {
        case PathToGloryLevel::RewardType::SetBoolSetting: Data::SetBoolSetting(key, value != 0); break;
        case PathToGloryLevel::RewardType::SetIntSetting: Data::SetIntSetting(key, value); break;
        case PathToGloryLevel::RewardType::AddIntSetting: Data::AddIntSetting(key, value, 0); break;
    }
    // A gem reward writes the wallet's setting itself: every gem label shows the new balance.
    if (key == "Gems") ProgressionHooks::GemsChanged();
}

}  // namespace

// ---- rows ----------------------------------------------------------------------------------------------------

void PathToGloryLevel::Awake() { _id = static_cast<int>(Owner()->SiblingIndex()); }

// Reached from the row's button and from the CollectFreeReward hook. Both pass through the checks
// in Collect, so a second call for the same row pays nothing.
void PathToGloryLevel::FreeeRewardClick() { Collect(false); }
void PathToGloryLevel::PremiumRewardClick() { Collect(true); }

// Pays one side of the row, swaps its button for the check mark, stores the flag and then runs the
// row's event. The flag is stored before the event, so a handler that comes back here is turned
// away by the first check.
void PathToGloryLevel::Collect(bool premium) {
    const std::string flag = (premium ? "PremiumRewardCollected" : "FreeRewardCollected") + std::to_string(_id);
    // _id counts from 0 and Level() counts levels reached, so at level 3 rows 0, 1 and 2 can be
    // collected and row 3 is refused.
    if (_id >= PathToGlory::Level() || Data::GetBoolSetting(flag, false)) return;
    if (premium) Apply(premiumRewardKey, premiumRewardValue, premiumRewardType);
    else Apply(freeRewardKey, freeRewardValue, freeRewardType);
    SetActive(premium ? premiumCollect : freeCollect, false);
    SetActive(premium ? premiumCollected : freeCollected, true);
    // The info button belongs to the free side, so collecting the premium reward leaves it alone.
    // UpdateLevel follows the same rule when it repaints.
    if (!premium) SetActive(infoButton, false);
    Data::SetBoolSetting(flag, true);
    if (auto& action = premium ? onCollectPremiumRewardEvent : onCollectFreeRewardEvent) {
        // The copy keeps the callable alive while it runs, even if the handler replaces the row's
        // event or destroys the row.
        auto copy = action;
        copy();
    }
    // Comes after the flag is stored, otherwise PingWanted would still count this reward as
    // waiting.
    if (auto* ladder = PathToGlory::Instance) ladder->CheckPing();
}

// Makes an unlock collectable again when its flag says collected but the setting it should have
// switched on is off, as happens when a row's data now names another key. Only bool rewards can be
// checked this way: a counter such as gems may have been spent since. It also sets _id from the
// row's place in the list.
void PathToGloryLevel::CheckRewardChanged(int index) {
    _id = index;
    const std::string i = std::to_string(index);
    if (freeRewardType == RewardType::SetBoolSetting && Data::GetBoolSetting("FreeRewardCollected" + i, false) &&
        !Data::GetBoolSetting(freeRewardKey, false))
        Data::SetBoolSetting("FreeRewardCollected" + i, false);
    if (premiumRewardType == RewardType::SetBoolSetting && Data::GetBoolSetting("PremiumRewardCollected" + i, false) &&
        !Data::GetBoolSetting(premiumRewardKey, false))
        Data::SetBoolSetting("PremiumRewardCollected" + i, false);
}

// Repaints the row for the given level; index counts from 0, so the label shows index + 1 and the
// row is reached when index < level.
void PathToGloryLevel::UpdateLevel(int index, int level) {
    _id = index;
    SetText(levelText, std::to_string(index + 1));
    const std::string i = std::to_string(index);
    if (index < level) {
        const bool free = Data::GetBoolSetting("FreeRewardCollected" + i, false);
        const bool premium = Data::GetBoolSetting("PremiumRewardCollected" + i, false);
        SetActive(reachedMark, true);
        // Full for every reached row. RefreshRows afterwards lowers the bar of the last reached
        // one to the progress towards the next level, so it must run after this.
        if (auto* bar = progressBar.Get()) bar->SetFillAmount(1);
        SetActive(freeCollect, !free);
        SetActive(freeCollected, free);
        SetActive(infoButton, !free);
        SetActive(premiumCollect, !premium);
        SetActive(premiumCollected, premium);
    } else {
        // An unreached row shows neither button nor check mark, whatever its flags say, but keeps
        // its info button so the player can read ahead.
        SetActive(reachedMark, false);
        if (auto* bar = progressBar.Get()) bar->SetFillAmount(0);
        SetActive(freeCollect, false);
        SetActive(freeCollected, false);
        SetActive(premiumCollect, false);
        SetActive(premiumCollected, false);
        SetActive(infoButton, true);
    }
}

// ---- data ----------------------------------------------------------------------------------------------------

std::vector<LadderRowData> PathToGlory::ReadLadder(const std::string& text) {
    std::vector<LadderRowData> rows;
    // With exceptions turned off, malformed text gives a discarded value that is not an object, so
    // the next check returns an empty list.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("rows") || !json["rows"].is_array()) return rows;
    // Anything but an object gives the default reward with no key and value 0. value() supplies
    // its default for a missing field only, so a field that is present must have the right type.
    auto reward = [](const nlohmann::json& j) {
        LadderReward r;
        if (!j.is_object()) return r;
        r.key = j.value("key", "");
        r.value = j.value("value", 0);
        // Keeps the number within the three RewardType values, because BuildApp casts it straight
        // to the enum; a 7 becomes 2.
        r.type = std::clamp(j.value("type", 0), 0, 2);
        return r;
    };
    for (const auto& row : json["rows"]) {
        // A skipped entry shifts the later rows up by one, and a row's index is part of its
        // collected flags, so the order of entries in the file matters to stored progress.
        if (!row.is_object()) continue;
        LadderRowData data;
        data.free = reward(row.value("free", nlohmann::json()));
        data.premium = reward(row.value("premium", nlohmann::json()));
        data.infoKey = row.value("info", "");
        rows.push_back(std::move(data));
    }
    return rows;
}

const std::vector<LadderRowData>& PathToGlory::LadderData() {
    // The file is read on the first call and the result is kept for the rest of the run. An empty
    // result is kept too, so the error is logged once.
    static const std::vector<LadderRowData> rows = [] {
        auto text = engine::Resources::LoadText("Progression/ladder");
        auto read = text ? ReadLadder(*text) : std::vector<LadderRowData>{};
        if (read.empty()) CustomDebug::LogError("The ladder's data (Progression/ladder) is missing");
        return read;
    }();
    return rows;
}

// Rows that share a key, such as the gem rows, add it once, because the set drops duplicates.
std::set<std::string> PathToGlory::RewardKeys() {
    std::set<std::string> keys;
    for (const auto& row : LadderData()) {
        keys.insert(row.free.key);
        keys.insert(row.premium.key);
    }
    return keys;
}

// ---- the app -------------------------------------------------------------------------------------------------

int PathToGlory::Needed(int level, int startNeeded) {
    // The threshold grows a little slower than the level: startNeeded * (level + 1)^0.8, cut to a
    // whole number, plus 30. With 65, level 0 needs 65 + 30 = 95, the initial _needed; level 1
    // needs 113 + 30 = 143; level 9 needs 410 + 30 = 440.
    const float product = static_cast<float>(startNeeded) * std::pow(static_cast<float>(level + 1), 0.8f);
    return static_cast<int>(std::trunc(product)) + 30;
}

// A negative stored level reads as 0. The setting itself is not corrected here; the next level-up
// overwrites it with 1.
int PathToGlory::Level() {
    const int level = Data::GetIntSetting("PTGLevel", 0);
    if (level >= 0) return level;
    if (!LevelLogged()) {
        LevelLogged() = true;
        CustomDebug::LogError("Setting PTGLevel out of range: " + std::to_string(level));
    }
    return 0;
}

// Uses the rows actually built, and the data file's count while none are.
int PathToGlory::RowCount() const {
    return levels.empty() ? static_cast<int>(LadderData().size()) : static_cast<int>(levels.size());
}

// Registers the app as Instance and connects the hooks. The tokens are kept because one handler
// captures this, and OnDestroy drops them before the object goes.
void PathToGlory::Awake() {
    Instance = this;
    appID = Slot;
    if (appKey.empty()) appKey = "app_path_to_glory";
    auto& hooks = ProgressionHooks::Instance();
    _hooks.push_back(hooks.SubscribeAddXp([](int xp) { AddXp(xp); }));
    _hooks.push_back(hooks.SubscribeIncreaseLevel([](int level) { IncreaseLevel(level); }));
    _hooks.push_back(hooks.SubscribeCollectFreeReward([this](int row) {
        // The row number comes from outside, so one beyond the list is ignored.
        if (row >= 0 && row < static_cast<int>(levels.size()))
            if (auto* level = levels[static_cast<std::size_t>(row)].Get()) level->FreeeRewardClick();
    }));
    // The tutorial shows the ladder from its first row and collects row 1's reward for the player.
    auto& links = shell::TrainingController::Link();
    links.scrollLadderToStart = [] {
        if (auto* ladder = Instance)
            if (auto* scroll = ladder->scrollView.Get())
                if (auto* content = scroll->Content()) {
                    // Stops any running scroll first, so that leftover speed does not carry the
                    // content away from the start.
                    scroll->StopMovement();
                    content->SetAnchoredPosition({0, content->AnchoredPosition().y});
                }
    };
    links.collectLadderReward = [](int row) { ProgressionHooks::CollectFreeReward(row); };
}

void PathToGlory::Start() {
    App::Start();
    // The static starts at 95, which is right for level 0 only; a stored level 9 needs 440.
    _needed = Needed(Level(), _startNeeded);
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (auto* level = levels[i].Get()) level->CheckRewardChanged(static_cast<int>(i));
    // Must follow the loop above, so that rewards just made collectable again are counted.
    CheckPing();
}

void PathToGlory::Update() {
    // Only the rows in and beside the view stay active: 99 rows drawn every frame would not scroll smoothly.
    auto* scroll = scrollView.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    // Nothing is measured or switched while the ladder is hidden.
    if (!content || !scroll->Owner()->ActiveInHierarchy()) return;
    // The content moves left as the player scrolls right, so its negated x is the distance
    // scrolled.
    const float left = -content->AnchoredPosition().x;
    const float width = scroll->Viewport() ? scroll->Viewport()->SizeDelta().x : 1600.0f;
    const int count = static_cast<int>(levels.size());
    // Rows are 400 apart and two rows are kept on either side. Scrolled 4000 with a view 1520
    // wide, first is 3200 / 400 = 8 and last is 6320 / 400 = 15.8, rounded up to 16.
    const int first = std::max(0, static_cast<int>(std::floor((left - 800.0f) / 400.0f)));
    // Capped at count, not count - 1, because index count stands for the extra row, which is
    // switched below by the same range.
    const int last = std::min(count, static_cast<int>(std::ceil((left + width + 800.0f) / 400.0f)));
    // Switching walks the whole list, so it is done only when the range has moved.
    if (first == _shownFirst && last == _shownLast) return;
    _shownFirst = first;
    _shownLast = last;
    for (int i = 0; i < count; ++i)
        if (auto* row = levels[static_cast<std::size_t>(i)].Get()) row->Owner()->SetActive(i >= first && i <= last);
    if (auto* extra = additionalRow.Get()) extra->SetActive(count >= first && count <= last);
}

void PathToGlory::OnDestroy() {
    _hooks.clear();
    // If a newer app has already taken Instance, the training links are its own and must stay.
    if (Instance != this) return;
    Instance = nullptr;
    shell::TrainingController::Link().scrollLadderToStart = nullptr;
    shell::TrainingController::Link().collectLadderReward = nullptr;
}

// Adds experience and gives at most one level per call; what is left over stays in PTGCollected
// for the next one. With no app alive the experience is dropped.
void PathToGlory::AddXp(int amount) {
    auto* ladder = Instance;
    if (!ladder) return;
    const int mode = std::clamp(FinanceController::Difficulty, 0, 2);
    // Rounding up means a positive amount is never lost: 1 in the easiest mode is 0.75 and counts
    // as 1, while 10 gives 8, 10 and 13 in the three modes.
    const int gain = static_cast<int>(std::ceil(_xpDifficultyMultipliers[static_cast<std::size_t>(mode)] * static_cast<float>(amount)));
    const int collected = Data::AddIntSetting("PTGCollected", gain, 0);
    // During training the experience is stored but no level is given; the first call after it can
    // cash it in.
    if (collected < _needed || shell::TrainingController::IsTraining) return;
    const int level = Level() + 1;
    Data::SetIntSetting("PTGLevel", level);
    // The rows pay for levels 1 to RowCount(), so with 99 rows level 100 is the first to add a
    // pending extra reward on both sides.
    if (level > ladder->RowCount()) {
        Data::AddIntSetting("ptg_free_rewards", 1, 0);
        Data::AddIntSetting("ptg_premium_rewards", 1, 0);
    }
    // Must run before _needed changes, since the old threshold is what was spent: 100 collected at
    // level 0 leaves 5, and only then does _needed become 143.
    Data::SetIntSetting("PTGCollected", collected - _needed);
    _needed = Needed(level, ladder->_startNeeded);
    if (auto* desktop = shell::UIController::Instance)
        desktop->ShowProgressNotification({LanguageController::GetCapString("level") + " " + std::to_string(level),
                                           ladder->levelUpIcon, engine::Color::FromBytes(57, 209, 44, 255),
                                           engine::Color::FromBytes(15, 110, 0, 255), [] {
                                               // The app is looked up at the click, because it may
                                               // be gone by the time the notification is used.
                                               if (auto* l = Instance) l->ClickLevelUpNotification();
                                           }});
    ladder->CheckPing();
}

// Gives one level if the player is below neededLevel. The bar is set to exactly _needed, replacing
// partial progress, and AddXp(0) then passes the threshold and leaves 0.
void PathToGlory::IncreaseLevel(int neededLevel) {
    if (Level() >= neededLevel) return;
    Data::SetIntSetting("PTGCollected", _needed);
    AddXp(0);
}

void PathToGlory::ClickAdditionalFreeReward() {
    const int pending = Data::GetIntSetting("ptg_free_rewards", 0);
    if (pending <= 0) return;
    // Cleared before the gems are paid, so a repeated click finds nothing pending. Three pending
    // rewards pay 30 gems at once.
    Data::SetIntSetting("ptg_free_rewards", 0);
    ProgressionHooks::AddGems(10 * pending);
    UpdateAdditionalLevel();
    CheckPing();
}

void PathToGlory::ClickAdditionalPremiumReward() {
    const int pending = Data::GetIntSetting("ptg_premium_rewards", 0);
    if (pending <= 0) return;
    Data::SetIntSetting("ptg_premium_rewards", 0);
    ProgressionHooks::AddGems(25 * pending);
    UpdateAdditionalLevel();
    CheckPing();
}

// Tells whether anything waits to be collected. It also switches the mark on the quests tab, so
// calling it changes the screen.
bool PathToGlory::PingWanted() {
    const int level = Level();
    const int count = RowCount();
    bool ladderPart = false;
    // Looks at reached rows only and stops at the first one with either side uncollected.
    for (int j = 0; j < std::min(count, level) && !ladderPart; ++j)
        ladderPart = !Data::GetBoolSetting("FreeRewardCollected" + std::to_string(j), false) ||
                     !Data::GetBoolSetting("PremiumRewardCollected" + std::to_string(j), false);
    if (level >= count && (Data::GetIntSetting("ptg_free_rewards", 0) > 0 || Data::GetIntSetting("ptg_premium_rewards", 0) > 0))
        ladderPart = true;
    bool questPart = false;
    auto* quests = DailyQuests::Instance();
    if (quests && quests->QuestsAvailable()) {
        int collected = 0;
        bool waits = false;
        for (int i = 0; i < DailyQuests::Rows && !waits; ++i) {
            // The settings are keyed by the quest's kind, not by its row on the page. The defaults
            // 0 and 1 keep a quest with no stored values from counting as done.
            const int q = quests->RowKind(i);
            if (Data::GetBoolSetting("quest_reward_collected_" + std::to_string(q), false)) ++collected;
            else if (Data::GetIntSetting("quest_value_" + std::to_string(q), 0) >=
                     Data::GetIntSetting("quest_needed_value_" + std::to_string(q), 1))
                waits = true;
        }
        SetActive(dailyQuestsTabPing, waits);
        // The main prize waits once every row is collected. If the loop stopped early the count is
        // partial, but then waits is already true.
        questPart = waits || (collected == DailyQuests::Rows && !Data::GetBoolSetting("main_prize_collected", false));
    }
    return ladderPart || questPart;
}

void PathToGlory::CheckPing() {
    // Evaluated before the taskbar is looked up, so the tab's mark is updated even where there is
    // no desktop.
    const bool wanted = PingWanted();
    auto* desktop = shell::UIController::Instance;
    auto* ping = desktop ? desktop->TaskbarPing(Slot) : nullptr;
    if (!ping) return;
    // The animations start only when the wanted state differs from the shown one, so repeated
    // calls do not replay them.
    const bool shown = ping->Owner()->ActiveSelf();
    if (wanted && !shown) Animations::OpenImage(ping, 0.25f, 0, 1);
    else if (!wanted && shown) Animations::CloseImage(ping);
}

void PathToGlory::ClickLevelUpNotification() {
    auto* desktop = shell::UIController::Instance;
    if (!desktop) return;
    // With the window already open on this app only the page has to change; otherwise the desktop
    // opens it.
    if (desktop->appOpened && desktop->openedApp == Slot) ShowOnly(0);
    else desktop->OpenMarketApp(Slot);
}

void PathToGlory::SetBackground(int section) {
    // Recorded even when there is no image or colour for it, because Open and ShownSection read
    // it.
    _section = section;
    auto* image = background.Get();
    if (!image || section < 0 || section >= static_cast<int>(sectionColors.size())) return;
    engine::Tweens::GraphicColor(image, sectionColors[static_cast<std::size_t>(section)], 0.25f);
}

void PathToGlory::ShowOnly(int n) {
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (auto* group = sections[i].Get()) {
            // Hidden pages are left alone, so only pages on screen fade out. Empty entries are
            // skipped by the outer check.
            if (static_cast<int>(i) == n) ui::Fade::In(group);
            else if (group->Owner()->ActiveSelf()) ui::Fade::Out(group);
        }
    SetBackground(n);
}

// Fades the ladder out and page n in; asking for the quests while they are unavailable opens page
// 4 instead. Other open pages are not touched, so the caller hides them first.
void PathToGlory::OpenSection(int n) {
    auto* quests = DailyQuests::Instance();
    const bool available = quests && quests->QuestsAvailable();
    const int s = n == 1 && !available ? 4 : n;
    if (!sections.empty())
        if (auto* first = sections[0].Get()) ui::Fade::Out(first);
    if (s >= 0 && s < static_cast<int>(sections.size()))
        if (auto* group = sections[static_cast<std::size_t>(s)].Get()) ui::Fade::In(group);
    SetBackground(s);
    if (n == 1 && available) quests->UpdateDailyQuestsValues();
}

void PathToGlory::CloseSection(int n) {
    if (!sections.empty())
        if (auto* first = sections[0].Get()) ui::Fade::In(first);
    if (n >= 0 && n < static_cast<int>(sections.size()))
        if (auto* group = sections[static_cast<std::size_t>(n)].Get()) ui::Fade::Out(group);
    SetBackground(0);
}

// Checks the quests again and, if they are now available, swaps page 4 for the quest list. If not,
// the page stays as it is.
void PathToGlory::RefreshQuests() {
    auto* quests = DailyQuests::Instance();
    if (!quests) return;
    quests->CheckDailyQuests();
    if (!quests->QuestsAvailable()) return;
    if (sections.size() > 4)
        if (auto* unavailable = sections[4].Get()) ui::Fade::Out(unavailable);
    if (sections.size() > 1)
        if (auto* list = sections[1].Get()) ui::Fade::In(list);
    SetBackground(1);
    quests->UpdateDailyQuestsValues();
}

void PathToGlory::ShowRewardInfo(const std::string& key) {
    SetText(rewardInfoText, LanguageController::GetCapString(key));
    progression::OpenPanel(rewardInfoPanel.Get());
}

void PathToGlory::CloseRewardInfo() {
    progression::ClosePanel(rewardInfoPanel.Get());
}

void PathToGlory::OpenNewOffices() {
    auto* desktop = shell::UIController::Instance;
    if (!desktop) return;
    desktop->CloseApp();
    desktop->OpenMarketApp(4);
}

void PathToGlory::OpenFactoryInfo() { OpenNewOffices(); }

void PathToGlory::Open() {
    // Experience may have arrived while the window was closed, and AddXp does not repaint the
    // rows.
    RefreshRows();
    // The app reopens on the page it was closed on: a quest list left open would show old progress.
    if (_section == 1)
        if (auto* quests = DailyQuests::Instance(); quests && quests->QuestsAvailable()) quests->UpdateDailyQuestsValues();
}

void PathToGlory::RefreshRows() {
    const int level = Level();
    const int count = static_cast<int>(levels.size());
    for (int i = 0; i < count; ++i)
        if (auto* row = levels[static_cast<std::size_t>(i)].Get()) row->UpdateLevel(i, level);
    UpdateAdditionalLevel();
    // The last reached row carries the progress towards the next level. At level 3 that is row
    // index 2, and 50 collected of 227 fills about 0.22 of its bar. The max keeps the divisor
    // above 0.
    if (level > 0 && count > 0)
        if (auto* row = levels[static_cast<std::size_t>(std::min(level, count) - 1)].Get())
            if (auto* bar = row->progressBar.Get())
                bar->SetFillAmount(static_cast<float>(Data::GetIntSetting("PTGCollected", 0)) / static_cast<float>(std::max(1, _needed)));
    if (auto* scroll = scrollView.Get())
        if (auto* content = scroll->Content()) {
            // Scrolls to the player's row, one row pitch of 400 per level: level 3 gives -225 and
            // level 10 gives -3025. Lower levels show the start, and min stops at the last row.
            const float x = level >= 3 ? 975.0f - 400.0f * static_cast<float>(std::min(level, count)) : 0.0f;
            scroll->StopMovement();
            content->SetAnchoredPosition({x, content->AnchoredPosition().y});
        }
}

float PathToGlory::ScrollX() const {
    auto* scroll = scrollView.Get();
    auto* content = scroll ? scroll->Content() : nullptr;
    return content ? content->AnchoredPosition().x : 0.0f;
}

void PathToGlory::UpdateAdditionalLevel() {
    const int level = Level();
    const int count = RowCount();
    // The extra row names the next level it pays for: with 99 rows it shows 100 at level 40 and
    // 106 at level 105.
    SetText(additionalLevelText, std::to_string(std::max(count + 1, level + 1)));
    // Paints one side of the extra row. Pending rewards show the button and their sum, so three of
    // 10 read "30^"; with none pending the label returns to a single reward, except at level 100,
    // where the check mark shows and the text is left as it was.
    auto side = [level](int pending, int each, const engine::Ref<engine::GameObject>& collect,
                        const engine::Ref<engine::GameObject>& collected, const engine::Ref<engine::Text>& label) {
        if (pending <= 0) {
            SetActive(collect, false);
            SetActive(collected, level == 100);
            if (level != 100) SetText(label, std::to_string(each) + "^");
        } else {
            SetActive(collect, true);
            SetActive(collected, false);
            SetText(label, std::to_string(each * pending) + "^");
        }
    };
    side(Data::GetIntSetting("ptg_free_rewards", 0), 10, additionalFreeCollect, additionalFreeCollected, additionalFreeText);
    side(Data::GetIntSetting("ptg_premium_rewards", 0), 25, additionalPremiumCollect, additionalPremiumCollected,
         additionalPremiumText);
    SetActive(additionalAchieved, level >= 100);
}

void PathToGlory::OpenInfo() {
    const int level = Level();
    SetText(infoCurrentLevelText, LanguageController::GetCapString("level") + " " + std::to_string(level));
    SetText(infoNextLevelText, LanguageController::GetCapString("level") + " " + std::to_string(level + 1));
    // The same share as on the last reached row, with the same guard for the divisor.
    if (auto* bar = infoProgressBar.Get())
        bar->SetFillAmount(static_cast<float>(Data::GetIntSetting("PTGCollected", 0)) / static_cast<float>(std::max(1, _needed)));
}
