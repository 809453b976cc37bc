// Save slots: loading (with unreadable entries set aside), the slot summary, deletion with renumbering,
// the monthly backup, rival names and the company logo.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DataState.h"
#include "core/SlotFilesJournal.h"
#include "core/StoredNames.h"
#include "core/StoredRecords.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

using data_detail::S;

namespace {

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

// Aside copies are never overwritten: a second unreadable text of the same entry gets the next number,
// unless it is the very text already kept (the same damage met again after a kill).
std::string AsideEntry(const std::string& entry, const std::string& text) {
    for (int n = 1;; ++n) {
        std::string aside = entry + ".corrupt" + (n == 1 ? "" : "-" + std::to_string(n));
        if (!Prefs().HasKey(aside) || Prefs().GetString(aside) == text) return aside;
    }
}

std::string KeepAside(const std::string& entry, const std::string& text) {
    std::string aside = AsideEntry(entry, text);
    Prefs().SetString(aside, text);
    return aside;
}

// The slot numbers of the entries "<prefix><k>" that exist, k written as the game writes it.
std::vector<int> StoredSlots(const std::string& prefix) {
    std::vector<int> slots;
    for (const auto& key : Prefs().KeysWithPrefix(prefix)) {
        std::string_view digits = std::string_view(key).substr(prefix.size());
        if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) continue;
        if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        slots.push_back(std::stoi(std::string(digits)));
    }
    std::sort(slots.begin(), slots.end());
    return slots;
}

// A slot number that holds a game: a month backup, or a save that is founded or does not read (it may be
// a game whose backup restores it). The unfounded save a quit on the menu leaves does not count.
bool HoldsGame(int slot) {
    if (Prefs().HasKey(Data::MonthBackupEntry(slot))) return true;
    if (!Prefs().HasKey(Data::SaveEntry(slot))) return false;
    std::string error;
    auto save = StoredRecords::ReadSave(Prefs().GetString(Data::SaveEntry(slot)), error);
    return !save || StoredRecords::IsStartedGame(*save);
}

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

template <typename Dictionary, typename Value>
Value Get(const Dictionary& dictionary, const std::string& key, Value fallback) {
    const auto* value = dictionary.Find(key);
    return value ? *value : fallback;
}

void WriteSummary(int slot, const Data::SaveObject& save) {
    const std::string k = std::to_string(slot);
    Data::SetStringSetting("SaveDate" + k, TwoDigits(Get(save.Ints, "day", 1)) + "." + TwoDigits(Get(save.Ints, "month", 1)) +
                                               "." + std::to_string(Get(save.Ints, "year", 2012)));
    Data::SetStringSetting("SaveBalance" + k, CustomMath::FormatInt(Get(save.Longs, "Balance", std::int64_t{0})) + "$");
    Data::SetIntSetting("SaveGameMode" + k, Get(save.Ints, "GameMode", 0));
}

void Install(Data::SaveObject&& record) {
    auto& state = S();
    Data::MyEmployees = std::move(record.MyEmployees);
    Data::FreeSearchEmployees = std::move(record.FreeSearchEmployees);
    Data::PayedSearchEmployees = std::move(record.PayedSearchEmployees);
    state.news = data_detail::TableFromRecord(std::move(record.NewsComponents));
    state.save = std::move(record);
    // The live lists are the truth from here on; the save writes them back.
    state.save.MyEmployees.clear();
    state.save.FreeSearchEmployees.clear();
    state.save.PayedSearchEmployees.clear();
    state.save.PayedSearchGeneratedEmployees.clear();
    state.save.NewsComponents.value.clear();
}

void InstallFresh() {
    auto& state = S();
    state.save = Data::SaveObject{};
    state.news = data_detail::ProductTable{};
    Data::MyEmployees.clear();
    Data::FreeSearchEmployees.clear();
    Data::PayedSearchEmployees.clear();
}

bool IsPng(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() > 8 && std::equal(signature, signature + 8, bytes.begin());
}

}  // namespace

namespace data_detail {

void LoadLogo() {
    int slot = S().saveId;
    if (Data::GetInt("LogoFromGallery", 0) != 1) {
        Data::LogoSprite = Data::Logo{Data::Logo::Source::BuiltIn, Data::GetInt("LogoID", 0), nullptr};
        return;
    }
    // The first built-in logo stands in until (unless) the picture reads. A logo file is small, so it is
    // read at once rather than over several frames.
    Data::LogoSprite = Data::Logo{};
    auto bytes = engine::FileSystem::ReadBytes(Data::LogoFile(slot));
    if (bytes && IsPng(*bytes)) {
        Data::LogoSprite = Data::Logo{Data::Logo::Source::File, 0,
                                      std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes))};
        data_detail::LogoLoaded();
        return;
    }
    if (Data::Hooks().logoNotLoaded) Data::Hooks().logoNotLoaded();
    CustomDebug::Log("Logo not loaded");
}

bool LoadSettingsEntry() {
    auto& state = S();
    state.settings = Data::SettingsObject{};
    if (!Prefs().HasKey(Data::SettingsEntry)) return false;
    std::string text = Prefs().GetString(Data::SettingsEntry);
    std::string error;
    if (auto settings = StoredRecords::ReadSettings(text, error)) {
        state.settings = std::move(*settings);
        return true;
    }
    // Keep the unreadable text for inspection and start with empty settings rather than fail every start.
    std::string aside = KeepAside(Data::SettingsEntry, text);
    Prefs().DeleteKey(Data::SettingsEntry);
    engine::Log::Error("Settings unreadable, set aside as " + aside + ": " + error);
    state.notices.push_back({Data::StoreNotice::Kind::SettingsUnreadable, -1, aside, error});
    return false;
}

void ReconcileSlots(bool settingsRead, bool atStart) {
    const int stored = Data::GetIntSetting("SavesAmount", 0);
    const auto saves = StoredSlots("save-");
    const auto backups = StoredSlots("month_backup-");
    int count = stored;
    if (!settingsRead || stored < 0) {
        // Without a trustworthy count the slots are the games that exist; their summaries come back from
        // their saves, so the slot list shows them as they were.
        count = 0;
        for (int slot : saves) if (HoldsGame(slot)) count = std::max(count, slot + 1);
        if (!backups.empty()) count = std::max(count, backups.back() + 1);
        if (count > 0 || stored < 0) {
            Data::SetIntSetting("SavesAmount", count);
            for (int k = 0; k < count; ++k) {
                std::string error;
                auto save = StoredRecords::ReadSave(Prefs().GetString(Data::SaveEntry(k)), error);
                WriteSummary(k, save ? *save : Data::SaveObject{});
            }
            engine::Log::Warning("Slot count rebuilt from the saves that exist: " + std::to_string(count));
            S().notices.push_back({Data::StoreNotice::Kind::SlotsRebuilt, -1, "", "", count});
        }
    } else {
        // A count beyond the last slot text is no slot at all (and a huge one would build a huge list).
        int bound = 0;
        if (!saves.empty()) bound = saves.back() + 1;
        if (!backups.empty()) bound = std::max(bound, backups.back() + 1);
        if (stored > bound) {
            count = bound;
            Data::SetIntSetting("SavesAmount", count);
            engine::Log::Warning("Slot count " + std::to_string(stored) + " bounded by the slot texts to " + std::to_string(count));
            S().notices.push_back({Data::StoreNotice::Kind::SlotsRebuilt, -1, "", "", count});
        }
        // A game stored beyond the count (the count lost or lowered) is a slot still: hiding it would
        // also send the current slot back to 0 and the next save over another game.
        int covered = count;
        if (atStart)
            for (int slot : saves)
                if (slot >= covered && HoldsGame(slot)) covered = slot + 1;
        if (covered > count) {
            engine::Log::Warning("Slot count " + std::to_string(count) + " raised to cover the stored games: " +
                                 std::to_string(covered));
            for (int k = count; k < covered; ++k) {
                std::string error;
                auto save = StoredRecords::ReadSave(Prefs().GetString(Data::SaveEntry(k)), error);
                WriteSummary(k, save ? *save : Data::SaveObject{});
            }
            count = covered;
            Data::SetIntSetting("SavesAmount", count);
        }
    }
    const int id = Data::GetIntSetting("SaveId", 0);
    if (id < 0 || id >= std::max(count, 1)) {
        engine::Log::Warning("Current slot " + std::to_string(id) + " is not among the " + std::to_string(count) + " slots");
        Data::SetIntSetting("SaveId", 0);
    }
}

void ReportStoreOpening() {
    const auto& report = Prefs().LastOpenReport();
    if (!report.setAsidePath.empty())
        S().notices.push_back({Data::StoreNotice::Kind::DatabaseRecovered, -1, report.setAsidePath, "", report.recoveredRows});
    if (report.busy) S().notices.push_back({Data::StoreNotice::Kind::DatabaseBusy, -1, "", "", 0});
}

void WriteSlotSummary() { WriteSummary(S().saveId, S().save); }

void ReadCompanyNames() {
    for (size_t id = 0; id < Data::COMPANY_NAMES.size(); ++id)
        Data::COMPANY_NAMES[id] = StoredNames::Cut(
            Data::GetStringSetting("CompanyName" + std::to_string(id), std::string(Data::DEFAULT_COMPANY_NAMES[id])),
            StoredNames::CompanyNameLimit);
}

}  // namespace data_detail

int Data::SaveId() { return S().saveId; }

void Data::LoadSave(int id) {
    auto& state = S();
    SetIntSetting("SaveId", id);
    state.saveId = id;
    state.saveLoaded = true;

    std::string entry = SaveEntry(id);
    if (!Prefs().HasKey(entry)) {
        InstallFresh();
    } else {
        std::string text = Prefs().GetString(entry);
        std::string error;
        if (auto record = StoredRecords::ReadSave(text, error)) {
            Install(std::move(*record));
        } else {
            // An unreadable slot must not stop the game: keep its text aside, fall back to the month backup
            // when that reads, else start the slot fresh, and tell the menu.
            std::string aside = KeepAside(entry, text);
            engine::Log::Error("Save " + std::to_string(id) + " unreadable, set aside as " + aside + ": " + error);
            std::string backupError;
            std::optional<SaveObject> backup;
            std::string backupText;
            if (Prefs().HasKey(MonthBackupEntry(id))) {
                backupText = Prefs().GetString(MonthBackupEntry(id));
                backup = StoredRecords::ReadSave(backupText, backupError);
            }
            if (backup) {
                Prefs().SetString(entry, backupText);
                Install(std::move(*backup));
                state.notices.push_back({StoreNotice::Kind::SaveRestoredFromBackup, id, aside, error});
            } else {
                Prefs().DeleteKey(entry);
                InstallFresh();
                state.notices.push_back({StoreNotice::Kind::SaveStartedFresh, id, aside, error});
            }
        }
    }
    data_detail::LoadLogo();
}

int Data::StartNewSlot(int id) {
    id = std::max(0, id);
    while (HoldsGame(id)) {
        engine::Log::Warning("Slot " + std::to_string(id) + " holds a game; the new one takes the next number");
        ++id;
    }
    Prefs().DeleteKey(SaveEntry(id));
    Prefs().DeleteKey(MonthBackupEntry(id));
    engine::FileSystem::Delete(LogoFile(id));
    LoadSave(id);
    return id;
}

void Data::DeleteSave(int id) {
    engine::Log::Info("Deleting save: " + std::to_string(id));
    int count = GetIntSetting("SavesAmount", 0);
    if (id < 0 || id >= count) {
        // Renumbering from outside the slot range would remove a living slot's entries.
        engine::Log::Warning("No save slot " + std::to_string(id) + " among " + std::to_string(count));
        return;
    }
    int n = count - 1;
    SetIntSetting("SavesAmount", n);
    auto& prefs = Prefs();
    for (int k = id; k < n; ++k) {
        // A later slot never saved has no entry; copying "" would make the slot read as corrupt.
        if (prefs.HasKey(SaveEntry(k + 1))) prefs.SetString(SaveEntry(k), prefs.GetString(SaveEntry(k + 1)));
        else prefs.DeleteKey(SaveEntry(k));
        if (prefs.HasKey(MonthBackupEntry(k + 1))) prefs.SetString(MonthBackupEntry(k), prefs.GetString(MonthBackupEntry(k + 1)));
        else prefs.DeleteKey(MonthBackupEntry(k));
    }
    prefs.DeleteKey(SaveEntry(n));
    prefs.DeleteKey(MonthBackupEntry(n));
    // The logo files follow once these entries are on disk; the last slot's picture goes too, or a later
    // game founded under that number would inherit it.
    SlotFilesJournal::AddDelete(id, count);
}

void Data::MonthBackup() {
    Save();
    auto& prefs = Prefs();
    std::string entry = SaveEntry(S().saveId);
    // The database copies the text inside the next flush: a long game's save is not handed over twice.
    prefs.CopyKey(entry, MonthBackupEntry(S().saveId));
}

bool Data::LastMonthBackupAvailable() { return Prefs().HasKey(MonthBackupEntry(S().saveId)); }

void Data::LoadMonthBackup() {
    int id = S().saveId;
    if (!LastMonthBackupAvailable()) {
        engine::Log::Warning("No month backup of save " + std::to_string(id));
        return;
    }
    Prefs().SetString(SaveEntry(id), Prefs().GetString(MonthBackupEntry(id)));
    LoadSave(id);
    if (Hooks().switchScene) Hooks().switchScene("MainScene");
}

void Data::SetCompanyName(int id, const std::string& name) {
    if (id < 0 || id >= Companies) throw std::out_of_range("No rival company " + std::to_string(id));
    COMPANY_NAMES[static_cast<size_t>(id)] = name;
    SetStringSetting("CompanyName" + std::to_string(id), name);
}

Data::Logo Data::CompanyLogo(int id) {
    if (id < 0) return LogoSprite;
    return Logo{Logo::Source::Rival, id, nullptr};
}

std::filesystem::path Data::LogoFile(int slot) {
    return engine::FileSystem::DataFolder() / ("logo-" + std::to_string(slot) + ".png");
}
