/*
 * Loads the achievement list, checks stored figures against its targets and handles rewards,
 * service reports and the list's display. Start prepares the pending reports and builds the rows;
 * Update then runs CheckAchievements at each interval. Two sets of flags share the same names:
 * those read through Data::GetBool stand for the current game, those read through the Setting
 * calls for the profile that outlasts it. An unlock can therefore recur in a new game, while its
 * gems are granted once per profile. The achievement's index ties together the list's arrays, the
 * rows and the stored keys.
 */
#include "progression/Achievements.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/Animations.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/ProgressionHooks.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "market/AchievementsInfo.h"
#include "market/Statistic.h"
#include "platform/Analytics.h"
#include "platform/BuildSettings.h"
#include "platform/GameService.h"
#include "progression/AchievementRow.h"
#include "shell/UIController.h"
#include "ui/Builders.h"
#include "ui/ScrollViewNavigation.h"

namespace {

using engine::Device;

// Accepts unset references, so rows and panels may lack optional parts.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}

std::string Index(int i) { return std::to_string(i); }

bool EasierMode() { return Data::GetInt("GameMode", 0) == 1; }

bool Windows() { return Device::CurrentPlatform() == Device::Platform::Windows; }

// The statistics' view of the game's list.
class ListInfo : public AchievementsInfo {
public:
    int Count() const override { return Achievements::List().Count(); }
    bool IsSecret(int index) const override {
        const auto& l = Achievements::List();
        // The range test comes first because the index is given by the caller; outside the list an
        // achievement counts as not secret.
        return index >= 0 && index < l.Count() && l.isSecret[static_cast<std::size_t>(index)];
    }
    int Kind(int index) const override {
        const auto& l = Achievements::List();
        return index >= 0 && index < l.Count() ? l.types[static_cast<std::size_t>(index)] : 0;
    }
};

}  // namespace

// ---- the list ------------------------------------------------------------------------------------------------

AchievementList Achievements::ReadList(const std::string& text) {
    // Turns the JSON text into parallel arrays, one entry per achievement in each. Text that does
    // not parse, or has no achievements array, gives an empty list.
    AchievementList l;
    // With exceptions turned off, a parse error yields a discarded value, which the is_object test
    // below rejects.
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("achievements") || !json["achievements"].is_array()) return l;
    auto strings = [&](const char* key) {
        std::vector<std::string> out;
        // A non-string entry becomes an empty string instead of being dropped, so later keys keep
        // their positions.
        if (auto it = json.find(key); it != json.end() && it->is_array())
            for (const auto& v : *it) out.push_back(v.is_string() ? v.get<std::string>() : std::string());
        return out;
    };
    const auto cloud = strings("cloud_keys");
    const auto google = strings("google_play_keys");
    for (const auto& a : json["achievements"]) {
        if (!a.is_object()) continue;
        // Counts accepted achievements, not raw entries, so a skipped non-object does not use up a
        // cloud or Google Play key. These indexes also form the saved key names, so reordering the
        // list would attach old progress to other achievements.
        const std::size_t i = l.achievementKeys.size();
        l.achievementKeys.push_back(a.value("key", ""));
        l.achievementFillValues.push_back(a.value("fill", ""));
        l.charKeys.push_back(a.value("measured", ""));
        l.types.push_back(a.value("type", 0));
        const auto target = a.find("target");
        // A missing or non-integer target becomes 0, which Measurable later skips.
        l.neededValues.push_back(target != a.end() && target->is_number_integer() ? target->get<std::int64_t>() : 0);
        l.rewardGems.push_back(std::max(0, a.value("gems", 0)));
        l.isSecret.push_back(a.value("secret", false));
        l.achievementCloudKeys.push_back(i < cloud.size() ? cloud[i] : std::string());
        l.achievementGooglePlayKeys.push_back(i < google.size() ? google[i] : std::string());
    }
    return l;
}

const AchievementList& Achievements::List() {
    // Loaded on first use and kept for the whole run, so a missing resource is logged once and
    // leaves an empty list.
    static const AchievementList list = [] {
        auto text = engine::Resources::LoadText("Progression/achievements");
        if (!text) {
            CustomDebug::LogError("The achievement list is missing");
            return AchievementList{};
        }
        return ReadList(*text);
    }();
    return list;
}

const AchievementsInfo& Achievements::Info() {
    static const ListInfo info;
    return info;
}

// Reads the figure an achievement measures, in the storage its type names. Types 0 to 3 belong to
// the current game, and 4 and 5 to the profile's settings; booleans count as 0 or 1, so a target
// of 1 fits them. An unknown type measures 0.
std::int64_t Achievements::MeasuredValue(int type, const std::string& key) {
    switch (type) {
        case 0: return Data::GetInt(key, 0);
        case 1: return numbers::ToLong(Data::GetFloat(key, 0.0f));
        case 2: return Data::GetLong(key, 0);
        case 3: return Data::GetBool(key, false) ? 1 : 0;
        case 4: return Data::GetIntSetting(key, 0);
        case 5: return Data::GetBoolSetting(key, false) ? 1 : 0;
        default: return 0;
    }
}

// Returns a percentage from 0 to 100. For value 1 and target 3, scaled is 100, whole is 33 and
// rest is 1, giving about 33.33; 250 of 200 gives whole 125 and is cut to 100. Negative values and
// targets of 0 or less give 0.
float Achievements::Progress(std::int64_t value, std::int64_t target) {
    if (target <= 0) return 0.0f;
    // value x 100 needs more than 64 bits near the top of the range.
    const __int128 scaled = static_cast<__int128>(value) * 100;
    const __int128 whole = scaled / target;
    const __int128 rest = scaled % target;
    if (whole >= 100) return 100.0f;
    if (scaled <= 0) return 0.0f;
    const double progress = static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(target);
    return std::clamp(static_cast<float>(progress), 0.0f, 100.0f);
}

// ---- lifecycle -----------------------------------------------------------------------------------------------

void Achievements::Awake() {
    Instance = this;
    // The first check waits one full interval, so it comes after Start has sized the arrays it
    // uses. A list that was filled beforehand is kept.
    _countdown = updateRate;
    if (list.Count() == 0) list = List();
}

void Achievements::Start() {
    // 1. The platform's ids and badge.
    for (auto& badge : platformAchievementIcons) SetActive(badge, false);
    const auto platform = Device::CurrentPlatform();
    int badge = 0;
    _platformIds = list.achievementCloudKeys;
    if (platform == Device::Platform::MacOS || platform == Device::Platform::IPhone) {
        // Apple ids are the cloud keys with the build's prefix, while Android below replaces the
        // cloud keys with the Google Play ones.
        for (auto& id : _platformIds) id = platform::BuildSettings::Get().appleIdPrefix + id;
        badge = 1;
    } else if (platform == Device::Platform::Windows) {
        badge = 2;
    } else if (platform == Device::Platform::Android) {
        _platformIds = list.achievementGooglePlayKeys;
    }
    // Makes the ids match the list's length, padding with empty strings, so that each achievement
    // has an entry.
    _platformIds.resize(static_cast<std::size_t>(list.Count()));
    // Badge 1 is for Apple platforms, 2 for Windows and 0 for the rest, Android included.
    SetActive(platformAchievementIcons[static_cast<std::size_t>(badge)], true);

    // 2, 3. The pending reports, kept in the settings at every save.
    _achievementsToReport.clear();
    // Indexes saved earlier may no longer fit the list, so those out of range are dropped along
    // with duplicates.
    if (auto stored = Data::GetIntArraySetting("report_achievements"))
        for (int i : *stored)
            if (i >= 0 && i < list.Count() && std::find(_achievementsToReport.begin(), _achievementsToReport.end(), i) == _achievementsToReport.end())
                _achievementsToReport.push_back(i);
    engine::Ref<Achievements> self(this);
    // The pending list is copied at each save, so reports that are still unconfirmed return in the
    // next session.
    _saveSubscription = Data::ON_SAVE_ACTION().Subscribe([self] {
        if (auto* a = self.Get()) Data::SetIntArraySetting("report_achievements", std::make_shared<std::vector<int>>(a->_achievementsToReport));
    });
    // Must be sized before the first check, as Measurable indexes it by achievement.
    _badTargetLogged.assign(static_cast<std::size_t>(list.Count()), false);

    // 4. Registration.
    App::Start();

    // 5. The easier mode has no list.
    if (EasierMode()) {
        SetActive(notAvailableInMagnovarMode, true);
        if (auto* text = counterText.Get()) text->SetText(LanguageController::GetCapString("achievements"));
    } else {
        // 6. The list.
        BuildList();
        // The callback holds a Ref, and OnDestroy also removes the listener by its id.
        _languageListener = LanguageController::AddUpdateLanguageListener([self] {
            if (auto* a = self.Get()) a->UpdateLanguage();
        });
        UpdateLanguage();
        UpdateProgressBars();
        CheckPing();
        SetActive(notAvailableInMagnovarMode, false);
    }

    // 7. The profile's achievements go to the service (also in a sandbox game).
    auto& service = platform::GameService::Instance();
    if (service.IsAuthenticated()) {
        ReportUnlocked();
    } else {
        // Sign-in may finish later, so the callback tests whether this object still exists before
        // reporting.
        service.SignInSilently([self](platform::SignInStatus status) {
            if (status != platform::SignInStatus::Success) return;  // ignored: the next start tries again
            if (auto* a = self.Get()) a->ReportUnlocked();
        });
    }
}

void Achievements::OnDestroy() {
    // Clears the shared pointer only if it still refers to this object, so a newer instance is not
    // wiped out.
    if (Instance == this) Instance = nullptr;
    if (_languageListener) LanguageController::RemoveUpdateLanguageListener(_languageListener);
    _languageListener = 0;
    _saveSubscription.Reset();
}

void Achievements::Update() {
    _countdown -= engine::Time::DeltaTime();
    if (_countdown > 0.0f) return;
    _countdown = updateRate;
    if (Data::GetBool("SandboxUsed", false) || EasierMode()) {
        // Parks the timer for a sandbox or easier game. Subtracting a frame's time from the
        // largest float leaves it unchanged, so checks do not resume in this instance even if the
        // flags change.
        _countdown = std::numeric_limits<float>::max();
        return;
    }
    CheckAchievements();
}

// Sends every profile unlock again at 100 percent, which covers any the service missed earlier.
void Achievements::ReportUnlocked() {
    for (int i = 0; i < list.Count(); ++i)
        if (Data::GetBoolSetting("Achievement" + Index(i), false)) Report(i, 100.0f);
}

// ---- the check -----------------------------------------------------------------------------------------------

void Achievements::Report(int achievement, float progress) {
    // Sends one percentage. Only a confirmed success takes the achievement off the pending list; a
    // failure leaves it there for a later check.
    if (achievement < 0 || static_cast<std::size_t>(achievement) >= _platformIds.size()) return;
    engine::Ref<Achievements> self(this);
    platform::GameService::Instance().ReportProgress(_platformIds[static_cast<std::size_t>(achievement)], progress,
                                                     [self, achievement](bool success) {
                                                         if (!success) return;
                                                         if (auto* a = self.Get()) a->RemovePending(achievement);
                                                     });
}

void Achievements::AddPending(int achievement) {
    // Keeps each index in the list at most once, however often its progress grows.
    if (std::find(_achievementsToReport.begin(), _achievementsToReport.end(), achievement) == _achievementsToReport.end())
        _achievementsToReport.push_back(achievement);
}

void Achievements::RemovePending(int achievement) {
    _achievementsToReport.erase(std::remove(_achievementsToReport.begin(), _achievementsToReport.end(), achievement),
                                _achievementsToReport.end());
}

bool Achievements::Measurable(int i) {
    // A target of 0 must never reach the comparison in CheckAchievements, where a value of 0 would
    // already satisfy it and unlock the achievement. The error is logged once per achievement
    // rather than at each check.
    if (list.neededValues[static_cast<std::size_t>(i)] > 0) return true;
    if (!_badTargetLogged[static_cast<std::size_t>(i)]) {
        _badTargetLogged[static_cast<std::size_t>(i)] = true;
        CustomDebug::LogError("Achievement " + list.achievementKeys[static_cast<std::size_t>(i)] + " has no target above 0; skipped");
    }
    return false;
}

// Runs in a fixed order: refresh the derived figures, retry old reports, then test each open
// achievement. The derived figures come first so the tests see current values.
void Achievements::CheckAchievements() {
    if (EasierMode()) return;
    // 1. The research and hard-mode figures some achievements measure.
    Data::SetInt("ResearchesProgress", numbers::ToInt(1000.0f * Statistic::GetResearchesProgress()));
    if (Data::GetInt("GameMode", 0) == 2)
        Data::SetIntSetting("HardModeProgress", numbers::ToInt(1000.0f * Statistic::GetGameProgress()));

    // 2. Reports the service has not confirmed. A completion changes the list, so walk a copy.
    if (!_achievementsToReport.empty() && platform::GameService::Instance().IsAuthenticated() && !Windows()) {
        const auto pending = _achievementsToReport;
        // Resends the best percentage kept in the profile, which may be higher than the current
        // game's.
        for (int i : pending) Report(i, Data::GetFloatSetting("AchievementProgress" + Index(i), 0.0f));
    }

    // 3. Every achievement not reached in this game.
    bool changed = false;
    for (int i = 0; i < list.Count(); ++i) {
        const std::string n = Index(i);
        // Reached in this game already, so neither its value nor its progress is read again.
        if (Data::GetBool("Achievement" + n, false)) continue;
        if (!Measurable(i)) continue;
        const auto u = static_cast<std::size_t>(i);
        const std::int64_t v = MeasuredValue(list.types[u], list.charKeys[u]);
        const std::int64_t target = list.neededValues[u];
        const float progress = Progress(v, target);
        if (v >= target) {
            // The game's flag is set first and apart from the profile's, so each new game can
            // reach the achievement again.
            Data::SetBool("Achievement" + n, true);
            const bool profileKind = list.types[u] == 4 || list.types[u] == 5;
            const bool inProfile = Data::GetBoolSetting("Achievement" + n, false);
            // Types 4 and 5 measure profile figures, which a new game inherits. If the profile
            // already holds such an achievement, it is marked as reached without XP or a
            // notification; other types reward XP again in each game.
            if (!(profileKind && inProfile)) {
                // XP is ten times the gem reward, so 5 gems bring 50 XP.
                ProgressionHooks::AddXp(10 * list.rewardGems[u]);
                if (auto* desktop = shell::UIController::Instance)
                    desktop->ShowProgressNotification({Title(i), achievementIcon, engine::Color::FromBytes(226, 182, 78, 255),
                                                       engine::Color::FromBytes(221, 120, 80, 255), [] {
                                                           if (auto* d = shell::UIController::Instance) d->OpenMarketApp(Slot);
                                                       }});
                changed = true;
            }
            // Runs once per profile. AchievementGems totals the rewards waiting to be collected;
            // GetAchievementGem moves them to the wallet.
            if (!inProfile) {
                Data::SetBoolSetting("Achievement" + n, true);
                platform::Analytics::Instance().LogEvent("unlock_achievement", {{"achievement_id", list.achievementKeys[u]}});
                Data::AddIntSetting("AchievementGems", list.rewardGems[u], 0);
                CheckPing();
                // Added before the report goes out, so that a confirmation arriving at once finds
                // the entry to remove.
                AddPending(i);
                if (!Windows()) Report(i, 100.0f);
            }
        }
        // Progress is stored only when it rises, so a figure that falls back does not shrink the
        // bar. Secret achievements store none, which keeps their progress from showing.
        if (!list.isSecret[u] && progress > Data::GetFloat("AchievementProgress" + n, 0.0f)) {
            Data::SetFloat("AchievementProgress" + n, progress);
            changed = true;
            // The profile keeps the best of all games. With 40 stored there, a new game at 25
            // updates its own value but sends no report.
            if (progress > Data::GetFloatSetting("AchievementProgress" + n, 0.0f)) {
                Data::SetFloatSetting("AchievementProgress" + n, progress);
                AddPending(i);
                if (!Windows()) Report(i, progress);
            }
        }
    }
    // The rows are redrawn once after the loop, in place; sorting is left to UpdateProgressBars.
    if (changed) UpdateItems();
}

// ---- collecting and the service's screens ----------------------------------------------------------------------

void Achievements::GetAchievementGem(int i) {
    // Pays out one achievement's gems. It must be reached in the current game and not yet
    // collected in the profile; otherwise the call does nothing, as it does in the easier mode.
    if (EasierMode() || i < 0 || i >= list.Count()) return;
    const std::string n = Index(i);
    if (!Data::GetBool("Achievement" + n, false) || Data::GetBoolSetting("AchievementGemCollected" + n, false)) return;
    // Marked as collected before anything is paid, so a repeated click stops at the test above.
    Data::SetBoolSetting("AchievementGemCollected" + n, true);
    // Only the button and reward text of the matching row are hidden; the row keeps its place in
    // the list.
    for (auto& ref : _rows)
        if (auto* row = ref.Get(); row && row->id == i) {
            SetActive(row->collectButton, false);
            if (auto* t = row->rewardText.Get()) t->Owner()->SetActive(false);
        }
    const int gems = list.rewardGems[static_cast<std::size_t>(i)];
    ProgressionHooks::AddGems(gems);
    // Takes back what the unlock added, so the total reaches 0 when nothing is left to collect and
    // CheckPing can close the badge.
    Data::AddIntSetting("AchievementGems", -gems, 0);
    CheckPing();
}

void Achievements::OpenAchievementsUI() { platform::GameService::Instance().ShowAchievementsUI(); }
void Achievements::ShowLeaderboardsUI() { platform::GameService::Instance().ShowLeaderboardsUI(); }

// Shows the taskbar badge while uncollected gems remain. The animation starts only when the wanted
// state differs from the shown one, so repeated calls do not restart it.
void Achievements::CheckPing() {
    auto* desktop = shell::UIController::Instance;
    auto* ping = desktop ? desktop->TaskbarPing(Slot) : nullptr;
    if (!ping) return;
    const bool wanted = Data::GetIntSetting("AchievementGems", 0) > 0;
    const bool shown = ping->Owner()->ActiveSelf();
    if (wanted && !shown) Animations::OpenImage(ping, 0.25f, 0, 1);
    else if (!wanted && shown) Animations::CloseImage(ping);
}

// ---- the list's display --------------------------------------------------------------------------------------

int Achievements::UnlockedInGame() const {
    // Counts the current game's flags, so the counter starts again in a new game even though the
    // profile keeps its unlocks.
    int n = 0;
    for (int i = 0; i < list.Count(); ++i)
        if (Data::GetBool("Achievement" + Index(i), false)) ++n;
    return n;
}

std::string Achievements::CounterText() const {
    return LanguageController::GetCapString("achievements_collected") + ": " + std::to_string(UnlockedInGame()) + " / " +
           std::to_string(list.Count());
}

void Achievements::OpenInfo() {
    // The label is made on the first opening and reused, while its text is refreshed each time.
    if (!infoText && infoPanel)
        infoText = ui::Label(infoPanel->Owner(), {.name = "Collected", .anchor = {0.5f, 0}, .position = {0, -22},
                                                  .size = {280, 30}, .fontSize = ui::type::Small, .color = ui::palette::TextDim});
    if (auto* text = infoText.Get()) text->SetText(CounterText());
}

// Builds the translated title. A fill of "1,000" gives count 1000 for the plural lookup, and then
// the text "1,000", comma included, replaces {0}. A fill without digits uses the plain
// translation, and an index out of range gives an empty title.
std::string Achievements::Title(int i) const {
    if (i < 0 || i >= list.Count()) return {};
    const auto u = static_cast<std::size_t>(i);
    const auto& fill = list.achievementFillValues[u];
    // The fill is the number the title counts ("1,000"): its digits pick the plural form.
    std::int64_t count = 0;
    bool digits = false;
    // Characters other than digits are passed over. The limit on count is tested before
    // multiplying, so the result stays below about 10^16 and cannot overflow 64 bits.
    for (char c : fill)
        if (c >= '0' && c <= '9' && count < 1'000'000'000'000'000) {
            count = count * 10 + (c - '0');
            digits = true;
        }
    std::string title = digits ? LanguageController::GetCapPlural("ach." + list.achievementKeys[u], count)
                               : LanguageController::GetCapString("ach." + list.achievementKeys[u]);
    // Only the first {0} is replaced; 3 is the length of that marker.
    if (!fill.empty())
        if (auto at = title.find("{0}"); at != std::string::npos) title.replace(at, 3, fill);
    return title;
}

void Achievements::BuildList() {
    // A second call would add every row again, so the flag lets it run once.
    if (_built) return;
    _built = true;
    auto* parent = content.Get();
    if (!parent) parent = Owner();
    for (int i = 0; i < list.Count(); ++i) {
        // Without a template, or when it returns null, a bare row is made. Its parts are unset,
        // which is why the display code tests each one.
        AchievementRow* row = rowTemplate ? rowTemplate(parent) : nullptr;
        if (!row) row = engine::GameObject::Create("Achievement" + Index(i), parent)->AddComponent<AchievementRow>();
        row->id = i;
        const bool secret = list.isSecret[static_cast<std::size_t>(i)];
        SetActive(row->defaultIcon, !secret);
        SetActive(row->secretIcon, secret);
        if (auto* item = row->navigationItem.Get()) item->scrollViewNavigation = scrollNavigation;
        _rows.emplace_back(row);
    }
}

void Achievements::UpdateLanguage() {
    if (EasierMode()) return;
    for (auto& ref : _rows) {
        auto* row = ref.Get();
        if (!row) continue;
        // Reward amounts do not change during play, so their text is set here and not at every
        // refresh.
        if (auto* t = row->rewardText.Get()) t->SetText("+" + std::to_string(list.rewardGems[static_cast<std::size_t>(row->id)]) + "^");
    }
    UpdateItems();
}

// Redraws each row from two flags: u, reached in this game, and g, gems collected in the profile.
// Both orders occur, since after collecting in one game a new game starts with g true and u false.
void Achievements::UpdateItems() {
    for (auto& ref : _rows) {
        auto* row = ref.Get();
        if (!row) continue;
        const int i = row->id;
        const std::string n = Index(i);
        const bool u = Data::GetBool("Achievement" + n, false);
        const bool g = Data::GetBoolSetting("AchievementGemCollected" + n, false);
        const bool secret = list.isSecret[static_cast<std::size_t>(i)];
        // The reward shows while gems can still be earned or collected. It is hidden once
        // collected, and for a secret achievement until it is reached, so the amount gives nothing
        // away.
        if (auto* t = row->rewardText.Get()) t->Owner()->SetActive((u && !g) || (!u && !g && !secret));
        SetActive(row->collectButton, u && !g);
        SetActive(row->collectedMark, u);
        SetActive(row->progressBarBackground, !u && !secret);
        // A secret title is revealed only once the achievement is reached in this game.
        if (auto* t = row->title.Get()) t->SetText(secret && !u ? LanguageController::GetCapString("secret_achievement") : Title(i));
        // Reached achievements count as 100 directly, since secret ones have no stored progress to
        // read.
        const float progress = u ? 100.0f : Data::GetFloat("AchievementProgress" + n, 0.0f);
        if (auto* bar = row->progressBar.Get()) bar->SetFillAmount(std::clamp(progress / 100.0f, 0.0f, 1.0f));
        if (auto* t = row->progressText.Get()) t->SetText(std::to_string(numbers::ToInt(progress)) + "%");
        if (auto* t = row->progressText.Get()) t->Owner()->SetActive(!u && !secret);
    }
    if (auto* text = counterText.Get()) text->SetText(EasierMode() ? LanguageController::GetCapString("achievements") : CounterText());
}

// Refreshes the rows and then sorts them into three groups, keeping the list's order within each.
// Position, sibling index and key navigation all follow the same order, so they have to be set
// together.
void Achievements::UpdateProgressBars() {
    if (EasierMode()) return;
    UpdateItems();
    // Gems waiting first, then the ones still open, then the ones done.
    std::vector<AchievementRow*> waiting, open, done;
    for (auto& ref : _rows) {
        auto* row = ref.Get();
        if (!row) continue;
        const std::string n = Index(row->id);
        // A row not reached in this game counts as open even if its gems were collected in an
        // earlier one.
        const bool u = Data::GetBool("Achievement" + n, false);
        const bool g = Data::GetBoolSetting("AchievementGemCollected" + n, false);
        (u ? (g ? done : waiting) : open).push_back(row);
    }
    std::vector<AchievementRow*> order = waiting;
    order.insert(order.end(), open.begin(), open.end());
    order.insert(order.end(), done.begin(), done.end());
    for (std::size_t k = 0; k < order.size(); ++k) {
        auto* row = order[k];
        row->Owner()->SetSiblingIndex(k);
        auto& rt = row->Owner()->Transform();
        // Places row centres half a row below the top: with a rowHeight of 80, row 0 lies at -40
        // and row 1 at -120.
        rt.SetAnchoredPosition({rt.AnchoredPosition().x, -rowHeight * (static_cast<float>(k) + 0.5f)});
        if (auto* s = row->selectable.Get()) {
            auto& nav = s->Nav();
            nav.mode = engine::NavigationLinks::Mode::Explicit;
            // Explicit links must be rebuilt after each sort, or the keys would follow the old
            // order. The first row has no link up and the last none down.
            nav.up = k > 0 ? order[k - 1]->selectable.Get() : nullptr;
            nav.down = k + 1 < order.size() ? order[k + 1]->selectable.Get() : nullptr;
        }
    }
    if (auto* c = content.Get()) {
        auto size = c->Transform().SizeDelta();
        // The content grows with the rows actually placed, so the scroll range ends at the last
        // one.
        c->Transform().SetSizeDelta({size.x, rowHeight * static_cast<float>(order.size())});
    }
}
