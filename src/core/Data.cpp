// The store's lifecycle: start-up, the save with its lock and event, played minutes, focus loss and quit.
#include "core/Data.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/DataState.h"
#include "core/LanguageController.h"
#include "core/ProgressionHooks.h"
#include "core/SlotFilesJournal.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace data_detail {
// Built on first use, so code running during static initialisation can already reach the store.
State& S() {
    static State state;
    return state;
}
}  // namespace data_detail

using data_detail::S;

Data::Logo Data::LogoSprite;

Data::StoreHooks& Data::Hooks() {
    static StoreHooks hooks;
    return hooks;
}

namespace {
std::shared_ptr<HookSlots<void(), 1>>& LogoLoadedSlot() {
    static auto slot = HookSlots<void(), 1>::Make();
    return slot;
}
}  // namespace

HookToken Data::SubscribeLogoLoaded(std::function<void()> call) { return LogoLoadedSlot()->Set(0, std::move(call)); }

namespace data_detail {
void LogoLoaded() {
    // Without a subscriber the loaded logo is simply not announced.
    if (auto call = LogoLoadedSlot()->Get(0)) call();
}
}  // namespace data_detail

SaveEvent& Data::ON_SAVE_ACTION() {
    static SaveEvent event;
    return event;
}

void Data::Initialize() {
    if (Inited) return;
    // Database lines already in memory are kept; loading happens only when every line is empty.
    if (std::all_of(S().chars.begin(), S().chars.end(), [](const auto& line) { return line.empty(); })) LoadDatabase();
    // Logo moves of a slot deletion or copy that a kill interrupted are finished before anything reads a slot.
    SlotFilesJournal::Replay();
    data_detail::ReportStoreOpening();
    const bool settingsRead = data_detail::LoadSettingsEntry();
    data_detail::ReconcileSlots(settingsRead, true);
    // The slot number and language live in the settings, so both are read only after the settings
    // entry has been loaded and the slots reconciled.
    LoadSave(GetIntSetting("SaveId", 0));
    Language = GetIntSetting("Language", 0);
    LanguageController::UpdateLanguage();
    data_detail::ReadCompanyNames();
    // Set last, so a start-up left by an exception can be tried again.
    Inited = true;
}

void Data::Reset() {
    const int epoch = S().holdEpoch;
    S() = data_detail::State{};
    // The hold counter goes back to its initial value with the new State, but the epoch moves on,
    // say from 3 to 4. A SaveHold taken before the reset then no longer counts as held and cannot
    // give back a hold taken afterwards.
    S().holdEpoch = epoch + 1;
    Inited = false;
    Language = 0;
    MyEmployees.clear();
    FreeSearchEmployees.clear();
    PayedSearchEmployees.clear();
    for (size_t i = 0; i < COMPANY_NAMES.size(); ++i) COMPANY_NAMES[i] = std::string(DEFAULT_COMPANY_NAMES[i]);
    LogoSprite = Logo{};
    ON_SAVE_ACTION().Clear();
    Hooks() = StoreHooks{};
    LogoLoadedSlot()->Clear();
}

void Data::Save() {
    auto& state = S();
    if (state.saveHolds > 0 || !state.saveLoaded) {
        engine::Log::Info("Save locked");
        return;
    }
    // Listeners run before the record is turned into text, so what they put into the store is part
    // of this same save.
    ON_SAVE_ACTION().Invoke();
    engine::Log::Info("On save action invoked");

    // The staff and the released-products table are written straight from the live lists.
    auto& prefs = engine::PreferenceStore::Instance();
    prefs.SetString(SaveEntry(state.saveId), data_detail::SaveText(state.save, state.news, state.newsTexts));
    data_detail::WriteSlotSummary();
    prefs.SetString(SettingsEntry, ToJsonText(state.settings));
    if (!prefs.Save()) {
        // The disk keeps the last good save; everything stays pending and the next save tries again.
        engine::Log::Error("Save not written: the preference store refused the flush");
        // One notice covers a whole run of failed saves; the flag is cleared by the next save that
        // succeeds.
        if (!state.saveFailureNoticed) {
            state.saveFailureNoticed = true;
            state.notices.push_back({StoreNotice::Kind::SaveFailed, state.saveId, "", "the preference store refused the flush"});
        }
        // Leaving here keeps the logo files from moving ahead of a slot change that is not on
        // disk, and skips the upload below.
        return;
    }
    state.saveFailureNoticed = false;
    if (SlotFilesJournal::Pending()) {
        // The flush committed a slot deletion or copy: its logo files follow now, and the current slot's
        // logo may be another file than the one read when the slot was loaded.
        SlotFilesJournal::Replay();
        data_detail::LoadLogo();
    }

    // With cloud_saves at 2 every successful save uploads; with 1, the default, the upload waits
    // for focus loss or quit in SaveAndUpload.
    if (GetIntSetting("cloud_saves", 1) == 2 && Hooks().saveToCloud) Hooks().saveToCloud();
}

void Data::LockSave(bool locked) {
    auto& holds = S().saveHolds;
    // Two locks and one unlock leave 1, still locked; a surplus unlock stays at 0.
    holds = locked ? holds + 1 : std::max(0, holds - 1);
    engine::Log::Info(locked ? "Save locked" : "Save unlocked");
}

bool Data::SaveLocked() { return S().saveHolds > 0; }

void Data::SaveHold::Take() {
    // A hold from before a Reset does not count as held, so the same object can take a new one.
    if (Held()) return;
    _held = true;
    _epoch = S().holdEpoch;
    LockSave(true);
}

void Data::SaveHold::Give() {
    if (!_held) return;
    _held = false;
    // The epoch check stops a stale hold from lowering a counter that now belongs to other
    // holders.
    if (_epoch == S().holdEpoch) LockSave(false);
}

bool Data::SaveHold::Held() const { return _held && _epoch == S().holdEpoch; }

void Data::UpdatePlayedTime(float deltaSeconds) {
    // One NaN or infinity added to timeSpent would stay there and break the minute count for the
    // rest of the run.
    if (!std::isfinite(deltaSeconds) || deltaSeconds <= 0.0f) return;
    auto& state = S();
    state.timeSpent += deltaSeconds;
    if (state.timeSpent < 60.0f) return;
    // Subtracting keeps the remainder: 59.5 plus 1 leaves 0.5. A call counts at most one minute,
    // so after a frame of 150 seconds 90 remain and the next call counts another.
    state.timeSpent -= 60.0f;
    // The first counter belongs to the current slot, the second to the settings shared by all
    // slots.
    AddInt("Minutes", 1, 0);
    AddIntSetting("Minutes", 1, 0);
    ++state.sessionMinutes;
    SetIntSetting("LongestSession", std::max(GetIntSetting("LongestSession", 0), state.sessionMinutes));
    // Only the game screen's daily quests subscribe; elsewhere the minute still counts.
    ProgressionHooks::ProgressDailyQuest(3, 1, -1);
}

static void SaveAndUpload() {
    Data::Save();
    // The value 2 is handled inside Save, so this branch covers only the upload on leaving.
    if (Data::GetIntSetting("cloud_saves", 1) == 1 && Data::Hooks().saveToCloud) Data::Hooks().saveToCloud();
}

void Data::OnApplicationFocus(bool focused) {
    if (!focused) SaveAndUpload();
}

void Data::OnApplicationQuit() { SaveAndUpload(); }

std::string Data::StoreNotice::TextKey() const {
    // Without a default case the compiler can warn about a kind that has no key; the return below
    // serves values outside the enumeration.
    switch (kind) {
        case Kind::SettingsUnreadable: return "store_notice.settings_unreadable";
        case Kind::SaveRestoredFromBackup: return "store_notice.save_restored";
        case Kind::SaveStartedFresh: return "store_notice.save_started_fresh";
        case Kind::SlotsRebuilt: return "store_notice.slots_rebuilt";
        case Kind::SaveFailed: return "store_notice.save_failed";
        case Kind::DatabaseRecovered: return "store_notice.database_recovered";
        case Kind::DatabaseBusy: return "store_notice.database_busy";
        case Kind::LanguageUnreadable: return "store_notice.language_unreadable";
    }
    return "store_notice.save_failed";
}

std::string Data::StoreNotice::Text() const {
    const bool counted = kind == Kind::SlotsRebuilt || kind == Kind::DatabaseRecovered;
    std::string text = counted ? LanguageController::GetCapPlural(TextKey(), count) : LanguageController::GetCapString(TextKey());
    // Slots count from 0 in the store and from 1 for the player, so slot 0 reads as 1.
    std::string value = counted ? std::to_string(count) : std::to_string(slot + 1);
    // Here count holds a language id. It is checked against LanguageCount before it indexes
    // NativeNames; 0 or an id out of range shows asideKey instead.
    if (kind == Kind::LanguageUnreadable)
        value = count > 0 && count < LanguageController::LanguageCount
                    ? std::string(LanguageController::NativeNames[static_cast<size_t>(count)])
                    : asideKey;
    // Only the first placeholder is filled, and a text without one stays as it is.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}

std::vector<Data::StoreNotice> Data::TakeNotices() {
    std::vector<StoreNotice> notices;
    // The swap empties the store's list, so each notice is handed out once; PendingNotices looks
    // without taking.
    notices.swap(S().notices);
    return notices;
}

void Data::AddNotice(StoreNotice notice) { S().notices.push_back(std::move(notice)); }

const std::vector<Data::StoreNotice>& Data::PendingNotices() { return S().notices; }

const Data::SaveObject& Data::CurrentSaveRecord() { return S().save; }
const Data::SettingsObject& Data::SettingsRecord() { return S().settings; }

// Only the record changes here; slot, language and names still follow the old settings until
// ApplyAdoptedSettings runs.
void Data::ReplaceSettings(SettingsObject settings) { S().settings = std::move(settings); }

void Data::ApplyAdoptedSettings() {
    S().saveId = GetIntSetting("SaveId", 0);
    Language = GetIntSetting("Language", 0);
    LanguageController::UpdateLanguage();
    data_detail::ReadCompanyNames();
    data_detail::ReconcileSlots(true, false);
    // Read again after ReconcileSlots, so the slot loaded is the one the settings name by then.
    S().saveId = GetIntSetting("SaveId", 0);
    LoadSave(S().saveId);
}
