/*
 * Packs the settings text and all slot texts into one JSON blob and adopts such a blob in their
 * place. Adoption first checks screen, size, played minutes, slot count and every record, and only
 * then touches the preference store. The replaced local texts are copied to side entries, whose
 * names are kept in a list entry. A subscription to the save event deletes those copies at the
 * next save, and Start renews it when copies remain from an earlier run.
 */
#include "core/CloudSave.h"

#include "core/ArrayRecords.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/JsonRecord.h"
#include "core/StoredRecords.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "platform/GameService.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

// One subscription for the whole run, created at first use; being active means that a drop is
// already pending.
SaveSubscription& DropSubscription() {
    static SaveSubscription subscription;
    return subscription;
}

std::vector<std::string> AsideKeys() {
    auto text = Prefs().GetString(CloudSave::AsideListEntry);
    if (text.empty()) return {};
    // Parsing without exceptions: a damaged list gives a value that is no array, and so an empty
    // key list.
    auto json = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> keys;
    if (json.is_array())
        for (const auto& k : json)
            if (k.is_string()) keys.push_back(k.get<std::string>());
    return keys;
}

void DropKeptAside() {
    for (const auto& key : AsideKeys()) Prefs().DeleteKey(key);
    // The list goes after the copies it names, since it is the only record of their keys.
    Prefs().DeleteKey(CloudSave::AsideListEntry);
    DropSubscription().Reset();
}

// The next save that is not skipped writes the adopted state for good; the copies go with it.
void DropAtNextSave() {
    // A second adoption before the next save must not subscribe twice.
    if (DropSubscription().Active()) return;
    DropSubscription() = Data::ON_SAVE_ACTION().Subscribe([] { DropKeptAside(); });
}

}  // namespace

std::vector<std::uint8_t> CloudSave::ConvertSaveDataToBytes(const std::vector<std::string>& texts) {
    nlohmann::ordered_json json = {{"value", texts}};  // the JSON form of a StringArray
    // ensure_ascii: the outer JSON escapes every non-ASCII character of the inner texts as \uXXXX;
    // invalid UTF-8 is replaced instead of failing the upload.
    auto text = json.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::optional<std::vector<std::string>> CloudSave::ConvertBytesToSaveData(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve(bytes.size());
    // One character per byte, with "?" for a non-ASCII byte, so the parser sees ASCII only.
    for (auto b : bytes) text.push_back(b < 128 ? static_cast<char>(b) : '?');
    auto json = nlohmann::json::parse(text, nullptr, false);
    auto value = json.is_object() ? json.find("value") : json.end();
    if (!json.is_object() || value == json.end() || !value->is_array()) {
        CustomDebug::LogError("Cloud save unreadable: not a list of texts");
        return std::nullopt;
    }
    std::vector<std::string> texts;
    for (const auto& item : *value) {
        if (!item.is_string()) {
            CustomDebug::LogError("Cloud save unreadable: an entry is not a text");
            return std::nullopt;
        }
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

std::vector<std::string> CloudSave::StoredTexts() {
    // Position 0 is the settings and position k + 1 is slot k; LoadFromCloud relies on this order.
    std::vector<std::string> texts{Prefs().GetString(Data::SettingsEntry)};
    int n = Data::GetIntSetting("SavesAmount", 0);
    for (int k = 0; k < n; ++k) texts.push_back(Prefs().GetString(Data::SaveEntry(k)));
    return texts;
}

std::vector<std::uint8_t> CloudSave::BuildBlob() {
    auto bytes = ConvertSaveDataToBytes(StoredTexts());
    // Whole kilobytes, rounded down: 2047 bytes are logged as 1kb.
    CustomDebug::Log("Game data size: " + std::to_string(bytes.size() / 1024) + "kb");
    return bytes;
}

CloudSave::Adoption CloudSave::LoadFromCloud(std::string_view text, int currentScene) {
    // True for an empty text as well, so both blank and empty answers end here.
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }))
        return Adoption::Empty;
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    return LoadFromCloud(std::span<const std::uint8_t>(bytes), currentScene);
}

CloudSave::Adoption CloudSave::LoadFromCloud(std::span<const std::uint8_t> bytes, int currentScene) {
    if (bytes.empty()) return Adoption::Empty;
    if (currentScene > 1) return Adoption::NotOnThisScreen;
    // What the service would refuse to store is refused here too: it cannot be a copy this game wrote.
    if (bytes.size() > platform::GameService::MaxSavedGameBytes) {
        CustomDebug::LogError("Cloud save refused: " + std::to_string(bytes.size()) + " bytes");
        return Adoption::TooBig;
    }
    auto texts = ConvertBytesToSaveData(bytes);
    if (!texts) return Adoption::Unreadable;
    if (texts->empty()) return Adoption::Empty;

    // Read everything before anything changes: the copy is adopted whole or not at all.
    std::string error;
    auto read = StoredRecords::ReadSettings((*texts)[0], error);
    if (!read) {
        CustomDebug::LogError("Cloud settings unreadable: " + error);
        return Adoption::Unreadable;
    }
    Data::SettingsObject settings = std::move(*read);
    const int* minutes = settings.IntSettings.Find("Minutes");
    if (settings.IntSettings.Empty() || !minutes) return Adoption::NoMinutes;
    // Equal minutes are accepted: with 120 played here, a copy with 120 is adopted and one with
    // 119 is not.
    if (*minutes < Data::GetIntSetting("Minutes", 0)) return Adoption::FewerMinutes;
    const int slots = static_cast<int>(texts->size()) - 1;
    const int* count = settings.IntSettings.Find("SavesAmount");
    const int* current = settings.IntSettings.Find("SaveId");
    const int saveId = current ? *current : 0;
    // Four texts mean three slots, so "SavesAmount" must be 3 and "SaveId" 0 to 2; a missing
    // "SaveId" counts as 0. A copy with settings alone has no slot for it to name and is refused.
    if (!count || *count != slots || saveId < 0 || saveId >= slots) {
        CustomDebug::LogError("Cloud save refused: its settings count " + std::to_string(count ? *count : 0) + " slots with slot " +
                              std::to_string(saveId) + " current, and it holds " + std::to_string(slots));
        return Adoption::Unreadable;
    }
    for (size_t i = 1; i < texts->size(); ++i) {
        // The record read here is thrown away; the call only proves that the text can be read
        // before it is stored.
        if (!StoredRecords::ReadSave((*texts)[i], error)) {
            CustomDebug::LogError("Cloud save of slot " + std::to_string(i - 1) + " unreadable: " + error);
            return Adoption::Unreadable;
        }
    }

    // Keep the local texts that are replaced, and the backups of the replaced slots, aside.
    auto aside = AsideKeys();
    // Copies one entry aside, and with `move` also deletes the original. An absent entry is
    // skipped, and a key already listed is not added twice.
    auto keepAside = [&](const std::string& entry, bool move) {
        if (!Prefs().HasKey(entry)) return;
        auto key = AsideEntry(entry);
        Prefs().SetString(key, Prefs().GetString(entry));
        if (move) Prefs().DeleteKey(entry);
        if (std::find(aside.begin(), aside.end(), key) == aside.end()) aside.push_back(key);
    };
    keepAside(Data::SettingsEntry, false);
    for (size_t i = 1; i < texts->size(); ++i) {
        int slot = static_cast<int>(i - 1);
        keepAside(Data::SaveEntry(slot), false);
        keepAside(Data::MonthBackupEntry(slot), true);  // a backup of the replaced game no longer fits its slot
    }
    Prefs().SetString(AsideListEntry, nlohmann::json(aside).dump());

    Data::ReplaceSettings(std::move(settings));
    // The cloud texts are stored as they came, not written anew from the records read above.
    Prefs().SetString(Data::SettingsEntry, (*texts)[0]);
    for (size_t i = 1; i < texts->size(); ++i) Prefs().SetString(Data::SaveEntry(static_cast<int>(i - 1)), (*texts)[i]);
    // The copies and the adopted texts reach the disk together.
    if (!Prefs().Save()) engine::Log::Error("Cloud copy adopted in memory only: the preference store refused the flush");
    DropAtNextSave();

    Data::ApplyAdoptedSettings();
    return Adoption::Adopted;
}

bool CloudSave::HasKeptAside() { return Prefs().HasKey(AsideListEntry); }

void CloudSave::Start() {
    if (HasKeptAside()) DropAtNextSave();
}
