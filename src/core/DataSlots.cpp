// Save slots: loading (with unreadable entries set aside), the slot summary, deletion with renumbering,
// the monthly backup, rival names and the company logo.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <stdexcept>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DataState.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

using data_detail::S;

namespace {

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

std::string AsideEntry(const std::string& entry) { return entry + ".corrupt"; }

template <typename Record>
std::optional<Record> TryRead(const std::string& text, std::string& error) {
    try {
        return FromJsonText<Record>(text);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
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

std::string TwoDigits(int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d", value);
    return buffer;
}

}  // namespace

namespace data_detail {

void LoadSettingsEntry() {
    auto& state = S();
    state.settings = Data::SettingsObject{};
    if (!Prefs().HasKey(Data::SettingsEntry)) return;
    std::string text = Prefs().GetString(Data::SettingsEntry);
    std::string error;
    if (auto settings = TryRead<Data::SettingsObject>(text, error)) {
        state.settings = std::move(*settings);
        return;
    }
    // Keep the unreadable text for inspection and start with empty settings rather than fail every start.
    std::string aside = AsideEntry(Data::SettingsEntry);
    Prefs().SetString(aside, text);
    Prefs().DeleteKey(Data::SettingsEntry);
    engine::Log::Error("Settings unreadable, set aside as " + aside + ": " + error);
    state.notices.push_back({Data::StoreNotice::Kind::SettingsUnreadable, -1, aside, error});
}

void WriteSlotSummary() {
    std::string slot = std::to_string(S().saveId);
    Data::SetStringSetting("SaveDate" + slot, TwoDigits(Data::GetInt("day", 1)) + "." + TwoDigits(Data::GetInt("month", 1)) +
                                                  "." + std::to_string(Data::GetInt("year", 2012)));
    Data::SetStringSetting("SaveBalance" + slot, CustomMath::FormatInt(Data::GetLong("Balance", 0)) + "$");
    Data::SetIntSetting("SaveGameMode" + slot, Data::GetInt("GameMode", 0));
}

void ReadCompanyNames() {
    for (size_t id = 0; id < Data::COMPANY_NAMES.size(); ++id)
        Data::COMPANY_NAMES[id] =
            Data::GetStringSetting("CompanyName" + std::to_string(id), std::string(Data::DEFAULT_COMPANY_NAMES[id]));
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
        if (auto record = TryRead<SaveObject>(text, error)) {
            Install(std::move(*record));
        } else {
            // An unreadable slot must not stop the game: keep its text aside, fall back to the month backup
            // when that reads, else start the slot fresh, and tell the menu.
            std::string aside = AsideEntry(entry);
            Prefs().SetString(aside, text);
            engine::Log::Error("Save " + std::to_string(id) + " unreadable, set aside as " + aside + ": " + error);
            std::string backupError;
            std::optional<SaveObject> backup;
            std::string backupText;
            if (Prefs().HasKey(MonthBackupEntry(id))) {
                backupText = Prefs().GetString(MonthBackupEntry(id));
                backup = TryRead<SaveObject>(backupText, backupError);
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
    LoadLogo();
}

void Data::StartNewSlot(int id) {
    Prefs().DeleteKey(SaveEntry(id));
    Prefs().DeleteKey(MonthBackupEntry(id));
    engine::FileSystem::Delete(LogoFile(id));
    LoadSave(id);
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
        if (engine::FileSystem::Exists(LogoFile(k))) engine::FileSystem::Delete(LogoFile(k));
        if (engine::FileSystem::Exists(LogoFile(k + 1))) engine::FileSystem::Move(LogoFile(k + 1), LogoFile(k));
    }
    prefs.DeleteKey(SaveEntry(n));
    prefs.DeleteKey(MonthBackupEntry(n));
    // The last slot's picture goes too, or a later game founded under that number would inherit it.
    engine::FileSystem::Delete(LogoFile(n));
}

void Data::MonthBackup() {
    Save();
    auto& prefs = Prefs();
    std::string entry = SaveEntry(S().saveId);
    if (prefs.HasKey(entry)) prefs.SetString(MonthBackupEntry(S().saveId), prefs.GetString(entry));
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
