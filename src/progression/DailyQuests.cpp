/*
 * Runs the daily quests, the gem wallet and the gift earned by finishing whole days, all kept in
 * Data settings. Frame keeps a clock from a network date, and when the day changes
 * CheckDailyQuests draws new quests. Game events arrive through hooks and raise a quest's value,
 * and clicks on the rows then claim or skip it. A row stores only the kind of quest it shows;
 * target, value, reward and claimed flag are stored under the kind. Widgets are optional: the
 * state changes even when none are bound.
 */
#include "progression/DailyQuests.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/Animations.h"
#include "core/AudioController.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/ProgressionHooks.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "platform/Analytics.h"
#include "platform/RewardedAdverts.h"
#include "progression/Panels.h"
#include "progression/PathToGlory.h"
#include "progression/ShopController.h"
#include "shell/AppsManager.h"
#include "shell/NotificationsController.h"
#include "shell/UIController.h"
#include "ui/Fade.h"

namespace {

// Replaces only the first occurrence of the mark, and returns the text unchanged when the mark is
// missing.
std::string Replace(std::string text, const std::string& mark, const std::string& value) {
    if (const auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

void SetFill(const engine::Ref<engine::Image>& image, float value) {
    if (auto* i = image.Get()) i->SetFillAmount(value);
}

// Builds the numbered setting keys: K("quest_value_", 3) gives "quest_value_3". The index is a row
// for quest_id_ and a quest kind for the other quest keys.
std::string K(const char* prefix, int index) { return prefix + std::to_string(index); }

}  // namespace

// Passes the row's position, which FillRows stores in id, not the quest kind; DailyQuests looks
// the kind up itself.
void DailyQuestRow::Click() const {
    if (auto* quests = DailyQuests::Instance()) quests->ClickDailyQuest(id);
}

void DailyQuestRow::Skip() const {
    if (auto* quests = DailyQuests::Instance()) quests->SkipQuest(id);
}

// ---- lifecycle ---------------------------------------------------------------------------------------------

void DailyQuests::Awake() {
    ClaimScreenInstance();
    auto& hooks = ProgressionHooks::Instance();
    _hooks.push_back(hooks.SubscribeDailyQuest([this](int kind, int amount, int office) { ProgressDailyQuest(kind, amount, office); }));
    _hooks.push_back(hooks.SubscribeAddGems([this](int gems) { AddGems(gems); }));
    _hooks.push_back(hooks.SubscribeRemoveGems([this](int gems, bool panel) { return RemoveGems(gems, panel); }));
    _hooks.push_back(hooks.SubscribeGemsChanged([this] { UpdateGems(); }));
}

void DailyQuests::Start() {
    UpdateGems();
    CheckGlobalTime();
}

void DailyQuests::Update() { Frame(engine::Time::UnscaledDeltaTime()); }

// The hooks capture this, so they are dropped first. A held pause is given back here because Frame
// will no longer run to notice a closed panel.
void DailyQuests::OnDestroy() {
    _hooks.clear();
    // A pause this screen's panels took ends with them.
    if (auto* clock = TimeController::Instance()) {
        if (_noWifiPauseHeld) clock->Panel(false);
        if (_dailyRewardPauseHeld) clock->Panel(false);
    }
    _noWifiPauseHeld = _dailyRewardPauseHeld = false;
}

void DailyQuests::Frame(float dt) {
    // A frame time that is not a number, infinite or negative counts as zero; an infinite one
    // would end every countdown at once.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // However a panel closed (its button, Cancel, the stack), the pause it took goes back once.
    if (_noWifiPauseHeld)
        if (auto* panel = noWifiPanel.Get(); panel && !panel->Owner()->ActiveSelf()) CloseNoWifiPanel();
    if (_dailyRewardPauseHeld)
        if (auto* panel = dailyRewardsPanel.Get(); panel && !panel->Owner()->ActiveSelf()) CloseDailyReward();
    if (_questsGiftClickDelay > 0) {
        _questsGiftClickDelay -= dt;
        if (_questsGiftClickDelay <= 0) {
            _questsGiftClickDelay = 0;
            if (auto* hint = questsGiftProgressBarBg.Get()) ui::Fade::Out(hint);
        }
    }
    // Runs before the _fetching return below, so the date service is still updated while a request
    // is out.
    platform::NetworkDate::Instance().Update();
    if (_fetching) return;  // the minute clock and the retries wait for the answer
    // _timer holds the seconds of the current minute. OnDate starts it from the received seconds,
    // so a date of 14:07:20 turns to 14:08 after about 40 s.
    if (_timeReceived) {
        if (_timer < 60) {
            _timer += dt;
            return;
        }
        _timer = 0;
        AdvanceMinute();
        return;
    }
    if (_checkDelay > 0) {
        _checkDelay = std::clamp(_checkDelay - dt, 0.0f, 10.0f);
        return;
    }
    // Without a date the connection is looked at every second. Once online, the date is asked for
    // and the next try waits 3 s, a countdown that stands still while the request is out.
    _checkDelay = 1;
    if (Online()) {
        _checkDelay = 3;
        CheckGlobalTime();
    } else {
        CheckDailyQuests();
        CheckGift();
    }
}

// ---- network date ------------------------------------------------------------------------------------------

bool DailyQuests::Online() const {
    return engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable;
}

// At most one request is out at a time. The callback holds a Ref instead of this, so an answer
// that arrives after the screen has gone is ignored.
void DailyQuests::CheckGlobalTime() {
    if (_fetching) return;
    engine::Ref<DailyQuests> self(this);
    if (!platform::NetworkDate::Instance().Fetch([self](const platform::NetworkDateAnswer& answer) {
            if (auto* quests = self.Get()) quests->OnDate(answer);
        }))
        return;  // an earlier screen's request is still out: the retries ask again
    _fetching = true;
}

void DailyQuests::OnDate(const platform::NetworkDateAnswer& answer) {
    _fetching = false;
    // The old date is cleared before the answer is read, so a failed fetch leaves no stale day
    // behind and Frame goes back to its retries.
    dateTime = platform::UtcDateTime::Min();
    _timeReceived = false;
    if (answer.kind == platform::NetworkDateAnswer::Kind::Header) {
        if (auto parsed = platform::NetworkDate::ParseHttpDate(answer.header)) {
            dateTime = *parsed;
            _timer = static_cast<float>(parsed->second);
            SetActive(noWifiPing, false);
            _timeReceived = true;
        } else {
            // The header comes from the network, so only its first 64 characters go into the log.
            CustomDebug::LogError("Network date unreadable: " + answer.header.substr(0, 64));
            if (!_noWifiPanelShown) OpenNoWifiPanel();
        }
    }
    // Read before the flag is cleared. The daily reward is checked on the first answer only,
    // whether or not it held a readable date.
    const bool first = _firstFetch;
    _firstFetch = false;
    CheckDailyQuests();
    if (first) {
        CheckGift();
        CheckDailyReward();
    } else if (!_isWaitingGift) {
        CheckGift();
    }
}

// Moves the clock on by one minute with its carry: 14:59 becomes 15:00. The day and month change
// only through OnDate, so quests reset on a fetched date and not on a locally counted one.
void DailyQuests::AdvanceMinute() {
    // Local advancing never crosses midnight: at 23:59 the date is fetched again.
    if (dateTime.minute < 59) {
        ++dateTime.minute;
        dateTime.second = 0;
    } else if (dateTime.hour < 23) {
        ++dateTime.hour;
        dateTime.minute = 0;
        dateTime.second = 0;
    } else {
        CheckGlobalTime();
    }
}

// CloseNoWifiPanel leaves _noWifiPanelShown set, so the callers that test it do not open the panel
// again. _noWifiPauseHeld pairs each Panel(true) with one Panel(false), even if this is called
// twice.
void DailyQuests::OpenNoWifiPanel() {
    _noWifiPanelShown = true;
    progression::OpenPanel(noWifiPanel.Get());
    if (auto* clock = TimeController::Instance(); clock && !_noWifiPauseHeld) {
        clock->Panel(true);
        _noWifiPauseHeld = true;
    }
}

void DailyQuests::CloseNoWifiPanel() {
    progression::ClosePanel(noWifiPanel.Get());
    if (!_noWifiPauseHeld) return;
    // Cleared before the pause is released, so a second call, from the button or from Frame,
    // returns above and cannot release a pause someone else took.
    _noWifiPauseHeld = false;
    if (auto* clock = TimeController::Instance()) clock->Panel(false);
}

// ---- wallet ------------------------------------------------------------------------------------------------

void DailyQuests::AddGems(int add) {
    Data::AddIntSetting("Gems", add, 0);
    UpdateGems();
}

// Takes the whole price or nothing, and returns whether it did: with 30 gems a price of 25 leaves
// 5, and a price of 40 changes nothing and plays the error sound. A price of zero succeeds.
// Callers must grant what was bought only on true.
bool DailyQuests::RemoveGems(int remove, bool showPanel) {
    // A negative price would pay the player: refused like a lack of gems.
    if (remove >= 0 && Data::GetIntSetting("Gems", 0) >= remove) {
        Data::SetIntSetting("Gems", Data::GetIntSetting("Gems", 0) - remove);
        UpdateGems();
        return true;
    }
    AudioController::PlaySound("error");
    if (showPanel)
        progression::OpenPanel(noGemsPanel.Get());
    return false;
}

void DailyQuests::CloseNoGemsPanel() {
    progression::ClosePanel(noGemsPanel.Get());
}

void DailyQuests::UpdateGems() {
    const std::string gems = std::to_string(Data::GetIntSetting("Gems", 0));
    // textsEndings may be shorter than gemTexts; a text without an ending shows the bare number.
    for (std::size_t i = 0; i < gemTexts.size(); ++i)
        SetText(gemTexts[i], gems + (i < textsEndings.size() ? textsEndings[i] : std::string()));
}

void DailyQuests::GetFreeGems() {
    // The reward looks the instance up when it runs, because this object may be gone by the time
    // the advert ends.
    platform::RewardedAdverts::Instance().ShowRewardedAds([] {
        if (auto* quests = DailyQuests::Instance()) quests->AddGems(10);
    });
}

// ---- quests ------------------------------------------------------------------------------------------------

int DailyQuests::ReadIndex(const std::string& key, int lo, int hi, int absent) const {
    const int value = Data::GetIntSetting(key, absent);
    if (value >= lo && value <= hi) return value;
    if (_loggedKeys.insert(key).second)
        CustomDebug::LogError("Setting " + key + " out of range: " + std::to_string(value));
    return absent;
}

// Maps a row to the kind of quest it shows. A missing or damaged setting falls back to kind 0.
int DailyQuests::RowKind(int r) const { return ReadIndex(K("quest_id_", r), 0, Kinds - 1, 0); }

// True only when online with a date that matches the last reset, so no progress counts on a new
// day until its quests are drawn. It also shows or hides the connection mark and, when offline,
// opens the no-connection panel the first time.
bool DailyQuests::QuestsAvailable() {
    const bool online = Online();
    const bool available = online && HasDate() && dateTime.day == Data::GetIntSetting("DailyQuestsResetDay", 0) &&
                           dateTime.month == Data::GetIntSetting("DailyQuestsResetMonth", 0);
    SetActive(noWifiPing, !available);
    if (!online && !_noWifiPanelShown) OpenNoWifiPanel();
    return available;
}

void DailyQuests::CheckDailyQuests() {
    if (!Online() || !HasDate()) return;
    if (dateTime.day != Data::GetIntSetting("DailyQuestsResetDay", 0) ||
        dateTime.month != Data::GetIntSetting("DailyQuestsResetMonth", 0)) {
        // The new day is stored before the reset, so a later check on the same date leaves the
        // drawn quests alone.
        Data::SetIntSetting("DailyQuestsResetDay", dateTime.day);
        Data::SetIntSetting("DailyQuestsResetMonth", dateTime.month);
        // Seconds left in the day: at 22:30:15 this is 86400 - 81015 = 5385.
        const double toMidnight = 86400.0 - (dateTime.hour * 3600 + dateTime.minute * 60 + dateTime.second);
        shell::NotificationsController::SendNotification(LanguageController::GetCapString("daily_update"),
                                                         LanguageController::GetCapString("daily_update_description"),
                                                         toMidnight);
        ResetDailyQuests();
        if (auto* shop = ShopController::Instance) shop->ResetShopItems();
        else ShopController::ResetShopItemsStored();
    } else if (!_questsInitialized) {
        // Same day as the last reset: the saved quests and their progress are kept and only the
        // rows are filled, once for this object.
        FillRows();
    }
    _questsInitialized = true;
}

// Draws the day's quests: one setting is read per kind, surplus kinds are removed at random, then
// each remaining kind gets a target t and a gem reward g. Both are tuned per kind, and integer
// division keeps the reward whole. Everything is written before FillRows reads it back.
void DailyQuests::ResetDailyQuests() {
    CustomDebug::Log("Resetting quests");
    auto& random = engine::Random::Instance();
    std::vector<int> kinds;
    for (int k = 0; k < Kinds; ++k) {
        // Clears the targets of all kinds, including those not drawn today. A missing target reads
        // as 0, which makes ProgressDailyQuest ignore that kind.
        Data::DeleteIntSetting(K("quest_needed_value_", k));
        if (k == 11 && Data::GetInt("OfficeLevel", 0) > 8) continue;  // no office upgrade is left
        kinds.push_back(k);
    }
    // Removing from the ordered list, instead of picking into a new one, rules out duplicates and
    // leaves the rows in ascending order of kind.
    while (kinds.size() > static_cast<std::size_t>(Rows))
        kinds.erase(kinds.begin() + random.RangeExclusive(0, static_cast<int>(kinds.size())));
    // Index 0 is in the pool without a check, so pickLine has something to pick and n, used as a
    // divisor below, is at least 1.
    std::vector<int> pool{0};
    for (int i = 1; i < static_cast<int>(Variables::OfficeKeys.size()); ++i)
        if (Data::GetBool(std::string(Variables::OfficeKeys[static_cast<std::size_t>(i)]) + "Unlocked", false)) pool.push_back(i);
    const int n = static_cast<int>(pool.size());
    auto pickLine = [&] { return pool[static_cast<std::size_t>(random.RangeExclusive(0, n))]; };

    int r = 0;
    for (int kind : kinds) {
        int t = 0, g = 0;
        switch (kind) {
            case 0:
                // Half the time the quest is tied to one unlocked line and asks for 3 to 5, worth
                // 1 or 2 gems. Otherwise -1 stands for any line and it asks for 5 to 10, worth 1
                // to 3.
                if (random.RangeExclusive(0, 2) == 0) {
                    Data::SetIntSetting("quest_office_0", pickLine());
                    t = random.RangeInclusive(3, 5);
                    g = t / 2;
                } else {
                    Data::SetIntSetting("quest_office_0", -1);
                    t = random.RangeInclusive(5, 10);
                    g = t / 3;
                }
                break;
            case 1: {
                // The reward is drawn first and also scales the target, so a quest that pays more
                // asks for more.
                g = random.RangeInclusive(1, 4);
                const bool oneLine = random.RangeExclusive(0, 2) == 0;
                Data::SetIntSetting("quest_office_1", oneLine ? pickLine() : -1);
                const auto sold = Data::GetLongArray("MonthCopiesSold", std::vector<std::int64_t>(10, 0));
                if (sold.empty()) {
                    t = 50'000;
                } else {
                    // The largest month, as an int; the product in 64 bits, so a huge history cannot wrap.
                    const std::int64_t m = std::clamp<std::int64_t>(*std::max_element(sold.begin(), sold.end()),
                                                                    std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                    const auto target = static_cast<int>(std::clamp<std::int64_t>(g * m, 50'000, 100'000'000));
                    // A quest for one line asks for its share of the total. With a best month of
                    // 300,000, a reward of 2 and 3 lines in the pool, the target is 600,000 / 3 =
                    // 200,000. The lower limit applies before the division, so a share can be
                    // under 50,000.
                    t = oneLine ? target / n : target;
                }
                break;
            }
            // Targets run from 70 to 150 in tens; 70 pays 70 / 50 = 1 gem and 150 pays 3.
            case 2: t = 10 * random.RangeInclusive(7, 15); g = t / 50; break;
            case 3: t = 5 * random.RangeInclusive(5, 9); g = t / 20; break;
            case 4: {
                // Divides the earned figure by Day, scales it to 30 and multiplies it by a random
                // factor from 1 to 2.
                const float x = random.RangeFloat(1.0f, 2.0f) * static_cast<float>(Data::GetInt("MonthlyRPEarned", 0)) /
                                static_cast<float>(TimeController::Day) * 30.0f;
                // Dividing by 10 and multiplying again drops the last digit, so 225 becomes 220.
                // The limits then keep a new game at 100 and a rich one at 1000.
                t = std::clamp(numbers::ToInt(x) / 10 * 10, 100, 1000);
                g = 3;
                break;
            }
            case 5: t = 5 * random.RangeInclusive(3, 5); g = t / 6; break;
            case 6: t = 2 * random.RangeInclusive(2, 5); g = 2; break;
            case 7:
                // Grows more slowly than the number of lines in the pool. With one line the
                // product is 1 or 2, and the lower limit makes both 2.
                t = std::clamp(random.RangeInclusive(1, 2) * numbers::ToInt(std::pow(static_cast<float>(n), 0.75f)), 2, 8);
                g = 3;
                break;
            case 8:
            case 9: t = random.RangeInclusive(3, 5); g = 2; break;
            case 10: t = random.RangeInclusive(8, 9); g = 2; break;
            case 11: t = 1; g = 3; break;
            case 12: t = random.RangeInclusive(1, 2); g = 1; break;
            default: break;
        }
        Data::SetIntSetting(K("quest_needed_value_", kind), t);
        Data::SetIntSetting(K("quest_value_", kind), 0);
        // The only setting stored by row. The value and the claimed flag of the kind are reset
        // with it, since the kind may have been finished on an earlier day.
        Data::SetIntSetting(K("quest_id_", r), kind);
        Data::SetIntSetting(K("quest_reward_gems_", kind), g);
        Data::SetBoolSetting(K("quest_reward_collected_", kind), false);
        ++r;
    }
    Data::SetBoolSetting("main_prize_collected", false);
    FillRows();
    platform::Analytics::Instance().LogEvent("daily_quests_reset");
    if (auto* desktop = shell::UIController::Instance)
        desktop->ShowAppNotification({PathToGlory::Slot, LanguageController::GetCapString("quests_reset")});
    PathToGlory::QuestsReset = true;
}

// Adds progress to a quest of today and announces it when the target is reached. The gems are not
// paid here: they wait for ClickDailyQuest.
void DailyQuests::ProgressDailyQuest(int id, int progress, int officeID) {
    if (!QuestsAvailable()) return;
    if (id < 0 || id >= Kinds) return;
    const int t = Data::GetIntSetting(K("quest_needed_value_", id), 0);
    if (t <= 0) return;
    const int v = Data::GetIntSetting(K("quest_value_", id), 0);
    // A finished quest takes no more progress, so the notification and the XP below come once per
    // quest.
    if (v >= t) return;
    // Only kinds 0 and 1 can be tied to a line. Progress made on another line is ignored, while -1
    // accepts progress from every line.
    if (id <= 1) {
        const int line = ReadIndex(K("quest_office_", id), -1, 3, 0);
        if (line != -1 && line != officeID) return;
    }
    // Added in 64 bits and held between 0 and the target: a value of 4 with progress 3 and a
    // target of 5 stores 5. The upper limit also makes the result fit an int again.
    const int now = static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(v) + progress, 0, t));
    Data::SetIntSetting(K("quest_value_", id), now);
    if (now < t) return;
    const std::string text = QuestTitle(id) + "  |  " + std::to_string(Data::GetIntSetting(K("quest_reward_gems_", id), 0)) + "^";
    if (auto* desktop = shell::UIController::Instance)
        desktop->ShowProgressNotification({text, questIcon, engine::Color::FromBytes(207, 63, 164, 255),
                                           engine::Color::FromBytes(186, 80, 221, 225), [] {
                                               if (auto* quests = DailyQuests::Instance()) quests->OpenQuests();
                                           }});
    ProgressionHooks::AddXp(10);
    if (auto* ladder = PathToGlory::Instance) ladder->CheckPing();
}

// The plural form follows the target. Kinds 0 and 1 put the line into {0} and the target into {1};
// the other kinds have the target in {0}.
std::string DailyQuests::QuestTitle(int kind) const {
    if (kind < 0 || kind >= Kinds) return {};
    const int needed = Data::GetIntSetting(K("quest_needed_value_", kind), 0);
    std::string title = LanguageController::GetCapPlural(_dailyQuestTitleKeys[static_cast<std::size_t>(kind)], needed);
    const std::string target = CustomMath::FormatInt(needed);
    if (kind <= 1) {
        const int line = ReadIndex(K("quest_office_", kind), -1, 3, 0);
        const std::string lineTitle = line == -1 ? LanguageController::GetCapString("products") : Variables::OfficeTitle(line, true);
        return Replace(Replace(title, "{0}", lineTitle), "{1}", target);
    }
    return Replace(title, "{0}", target);
}

// Ten gems per gem of reward, within 25 and 50: a reward of 1 costs 25, 3 costs 30 and 5 or more
// costs 50.
int DailyQuests::SkipCost(int gems) { return std::clamp(gems * 10, 25, 50); }

void DailyQuests::FillRows() {
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(Rows); ++r) {
        auto& row = rows[r];
        const int k = RowKind(static_cast<int>(r));
        const int gems = Data::GetIntSetting(K("quest_reward_gems_", k), 0);
        SetText(row.title, QuestTitle(k) + "  |  " + std::to_string(gems) + "^");
        SetText(row.gemsText, std::to_string(gems) + "^");
        SetText(row.skipText, LanguageController::GetCapString("skip") + " (-" + std::to_string(SkipCost(gems)) + "^)");
        // Click and Skip send this id back, so it must equal the row's place in rows.
        row.id = static_cast<int>(r);
    }
    UpdateDailyQuestsValues();
}

// Counts quests that reached their target, claimed or not. A missing target reads as 1 and a
// missing value as 0, so an empty save counts none as completed.
int DailyQuests::CompletedCount() const {
    int count = 0;
    for (int r = 0; r < Rows; ++r) {
        const int k = RowKind(r);
        if (Data::GetIntSetting(K("quest_value_", k), 0) >= Data::GetIntSetting(K("quest_needed_value_", k), 1)) ++count;
    }
    return count;
}

// Counts quests whose claimed flag is set. SkipQuest sets the flag as well, so skipped quests are
// included.
int DailyQuests::ClaimedCount() const {
    int count = 0;
    for (int r = 0; r < Rows; ++r)
        if (Data::GetBoolSetting(K("quest_reward_collected_", RowKind(r)), false)) ++count;
    return count;
}

void DailyQuests::UpdateDailyQuestsValues() {
    int claimed = 0;
    for (std::size_t r = 0; r < rows.size() && r < static_cast<std::size_t>(Rows); ++r) {
        auto& row = rows[r];
        const int k = RowKind(static_cast<int>(r));
        const int v = Data::GetIntSetting(K("quest_value_", k), 0);
        const int t = Data::GetIntSetting(K("quest_needed_value_", k), 1);
        // A target of 0 counts as reached, which also avoids a division by zero.
        const float share = t == 0 ? 1.0f : static_cast<float>(v) / static_cast<float>(t);
        const bool collected = Data::GetBoolSetting(K("quest_reward_collected_", k), false);
        if (share < 1.0f) {
            SetFill(row.progressBar, share);
            SetActive(row.collect, false);
            SetActive(row.skipObject, true);
            continue;
        }
        // A finished row shows the collect object instead of the bar, and keeps it after the
        // claim: the glow and gem text then give way to the checkmark.
        SetFill(row.progressBar, 0);
        SetActive(row.collect, true);
        SetActive(row.skipObject, false);
        if (auto* g = row.gemsText.Get()) g->Owner()->SetActive(!collected);
        SetActive(row.collectGlow, !collected);
        SetActive(row.collectedCheckmark, collected);
        if (collected) ++claimed;
    }
    // The loop counts only rows that are bound, so without any the count comes from the settings.
    if (rows.empty()) claimed = ClaimedCount();
    const bool prize = Data::GetBoolSetting("main_prize_collected", false);
    if (claimed < Rows) {
        if (auto* group = dailyQuestsMainPrizeCollectObject.Get()) group->Owner()->SetActive(false);
        SetFill(dailyQuestsMainPrizeProgressBar, static_cast<float>(claimed) / Rows);
        ShowClaimedCount(claimed);
    } else {
        if (auto* group = dailyQuestsMainPrizeCollectObject.Get()) {
            group->Owner()->SetActive(true);
            // Full strength at once, because this redraws a saved state; the fade belongs to the
            // click that claims the last quest.
            group->SetAlpha(1);
        }
        SetFill(dailyQuestsMainPrizeProgressBar, 1);
        SetActive(dailyQuestsMainPrizeGemsText, !prize);
        SetActive(dailyQuestsMainPrizeCheckmark, prize);
        ShowClaimedCount(claimed);
    }
}

void DailyQuests::ShowClaimedCount(int count) {
    SetText(dailyQuestMainPrizeText,
            LanguageController::GetCapString("main_prize") + ": +50^ (" + std::to_string(count) + "/10)");
}

// Pays a finished quest once. i is a row, so the kind is looked up before any quest setting is
// read. The claimed flag tested here and set below makes a second click do nothing.
void DailyQuests::ClickDailyQuest(int i) {
    if (i < 0 || i >= Rows) return;
    const int k = RowKind(i);
    const int v = Data::GetIntSetting(K("quest_value_", k), 0);
    const int t = Data::GetIntSetting(K("quest_needed_value_", k), 1);
    if (v < t || Data::GetBoolSetting(K("quest_reward_collected_", k), false)) return;
    AddGems(Data::GetIntSetting(K("quest_reward_gems_", k), 0));
    Data::SetBoolSetting(K("quest_reward_collected_", k), true);
    // The settings are already updated at this point; a screen with fewer rows bound only skips
    // the redraw.
    if (static_cast<std::size_t>(i) < rows.size()) {
        auto& row = rows[static_cast<std::size_t>(i)];
        if (auto* g = row.gemsText.Get()) g->Owner()->SetActive(false);
        SetActive(row.collectGlow, false);
        SetActive(row.collectedCheckmark, true);
    }
    const int count = ClaimedCount();
    // Each claimed quest fills a tenth of the bar, so 7 claims animate it to 0.7.
    if (auto* bar = dailyQuestsMainPrizeProgressBar.Get()) Animations::FillAmountAnimation(bar, count * 0.1f, 0.5f, 0);
    if (count >= Rows) {
        if (auto* group = dailyQuestsMainPrizeCollectObject.Get()) ui::Fade::In(group, 0.25f, 0.5f);
        SetActive(dailyQuestsMainPrizeGemsText, true);
        SetActive(dailyQuestsMainPrizeCheckmark, false);
    } else {
        ShowClaimedCount(count);
    }
    if (auto* ladder = PathToGlory::Instance) ladder->CheckPing();
}

// Buys a quest off: the player pays SkipCost and the quest counts as both completed and claimed,
// but its own gems are not paid out.
void DailyQuests::SkipQuest(int i) {
    if (i < 0 || i >= Rows) return;
    const int k = RowKind(i);
    if (Data::GetBoolSetting(K("quest_reward_collected_", k), false)) return;  // nothing left to skip
    // Charged before any quest setting is written, so a refused payment leaves the quest as it
    // was.
    if (!RemoveGems(SkipCost(Data::GetIntSetting(K("quest_reward_gems_", k), 0)), true)) return;
    Data::SetBoolSetting(K("quest_reward_collected_", k), true);
    // Raising the value to the target makes CompletedCount include the quest and stops
    // ProgressDailyQuest from adding to it.
    Data::SetIntSetting(K("quest_value_", k), Data::GetIntSetting(K("quest_needed_value_", k), 1));
    if (static_cast<std::size_t>(i) < rows.size()) {
        auto& row = rows[static_cast<std::size_t>(i)];
        if (auto* g = row.gemsText.Get()) g->Owner()->SetActive(false);
        SetActive(row.collectGlow, false);
        SetActive(row.collectedCheckmark, true);
        SetActive(row.collect, true);
        SetFill(row.progressBar, 0);
        SetActive(row.skipObject, false);
    }
    const int count = CompletedCount();
    if (auto* bar = dailyQuestsMainPrizeProgressBar.Get()) Animations::FillAmountAnimation(bar, count * 0.1f, 0.5f, 0);
    if (count >= Rows) {
        if (auto* group = dailyQuestsMainPrizeCollectObject.Get()) ui::Fade::In(group, 0.25f, 0.5f);
        SetActive(dailyQuestsMainPrizeGemsText, true);
        SetActive(dailyQuestsMainPrizeCheckmark, false);
    } else {
        ShowClaimedCount(count);
    }
}

// Pays the 50 gems once per draw; ResetDailyQuests clears the flag again. The claim also adds 1 to
// quests_performed, so that setting counts whole days and not single quests.
void DailyQuests::ClickMainReward() {
    if (CompletedCount() < Rows || Data::GetBoolSetting("main_prize_collected", false)) return;
    AddGems(50);
    Data::SetBoolSetting("main_prize_collected", true);
    SetActive(dailyQuestsMainPrizeGemsText, false);
    SetActive(dailyQuestsMainPrizeCheckmark, true);
    Data::AddIntSetting("quests_performed", 1, 0);
    if (auto* shop = ShopController::Instance) shop->CheckPing();
    platform::Analytics::Instance().LogEvent("daily_quests_completed");
    if (auto* ladder = PathToGlory::Instance) ladder->CheckPing();
}

// If the app is already on screen only its section is switched; otherwise the app is opened first
// and the section after it.
void DailyQuests::OpenQuests() {
    auto* desktop = shell::UIController::Instance;
    auto* ladder = PathToGlory::Instance;
    if (!desktop || !ladder) return;
    if (desktop->appOpened && desktop->openedApp == PathToGlory::Slot) {
        ladder->ShowOnly(1);
        return;
    }
    desktop->OpenMarketApp(PathToGlory::Slot);
    ladder->OpenSection(1);
}

void DailyQuests::UpdateQuestsGift() {
    // Five finished days fill the gauge: 3 gives 0.6. A surplus such as 7 still shows as 1.
    SetFill(questsGiftImage, std::clamp(Data::GetIntSetting("quests_performed", 0) / 5.0f, 0.0f, 1.0f));
}

// With fewer than five days saved up, it shows a progress hint that Frame fades out after 3 s;
// clicks in that time are ignored. From five on, it opens the gift.
void DailyQuests::ClickQuestsGift() {
    const int p = Data::GetIntSetting("quests_performed", 0);
    if (p < 5) {
        if (_questsGiftClickDelay > 0) return;
        SetFill(questsGiftProgressBar, static_cast<float>(p) / 5.0f);
        SetText(questsGiftProgressText, LanguageController::GetCapString("daily_quests") + ": " + std::to_string(p) + "/5");
        if (auto* hint = questsGiftProgressBarBg.Get()) ui::Fade::In(hint);
        _questsGiftClickDelay = 3;
        return;
    }
    if (_questsGiftRunning) return;  // one opening at a time: the gauge shows the next only after it
    ProgressionHooks::AddXp(250);
    // Subtracts five instead of clearing the count, so surplus days go towards the next gift: 7
    // leaves 2. It is stored before the animation, so leaving the screen midway cannot bring the
    // gift back.
    Data::SetIntSetting("quests_performed", p - 5);
    // Between 250 and 350 gems, in steps of ten.
    const int gems = 10 * engine::Random::Instance().RangeInclusive(25, 35);
    if (auto* shop = ShopController::Instance) shop->GetGems(gems);
    else AddGems(gems);
    if (auto* text = questsGiftText.Get()) {
        text->SetText(std::to_string(gems) + "^");
        text->Owner()->SetActive(true);
    }
    StartRoutine(QuestsGiftSequence());
}

// Plays the opening and then puts the gift back for the next round. Widgets are looked up again
// through their Refs after the wait, since they may be destroyed during those 3 s.
engine::Routine DailyQuests::QuestsGiftSequence() {
    _questsGiftRunning = true;
    engine::Ref<engine::CanvasGroup> gift = questsGift;
    if (auto* g = gift.Get()) {
        auto& rect = g->Owner()->Transform();
        auto sequence = engine::Tweens::NewSequence();
        sequence.Append(engine::Tweens::Scale(&rect, 0.95f, 0.25f));
        sequence.AppendInterval(0.1f);
        sequence.Append(engine::Tweens::Scale(&rect, 1.3f, 0.75f));
        ui::Fade::Out(g, 0.5f, 0.5f);
    }
    co_await engine::WaitSecondsUnscaled(3.0);
    // The animation ends at a scale of 1.3, so the size is restored before the gift fades in
    // again.
    if (auto* g = gift.Get()) g->Owner()->Transform().SetLocalScale({1, 1});
    if (auto* text = questsGiftText.Get()) text->Owner()->SetActive(false);
    if (auto* shop = ShopController::Instance) shop->CheckPing();
    if (auto* g = gift.Get()) ui::Fade::In(g, 0.25f, 0.25f);
    UpdateQuestsGift();
    // Cleared last, once the gauge shows the remaining count, so the next gift can be opened only
    // from then on.
    _questsGiftRunning = false;
}
