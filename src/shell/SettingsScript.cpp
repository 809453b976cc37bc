/*
 * Applies the stored options when the menu starts, asks the remote settings for a newer version,
 * wipes the player's data on request and keeps the save list in step with the stored slots. Awake
 * sets the remote defaults; fetching, activation and the version check then follow one another in
 * callbacks, while Update polls the remote settings. These callbacks look the instance up again
 * instead of holding a pointer to it. In the save list a row's index in rows_ is also its slot
 * number, so a deletion renumbers the rows behind it.
 */
#include "shell/SettingsScript.h"

#include "core/CustomDebug.h"
#include "core/BlurDisabler.h"
#include "core/Data.h"
#include "core/StoredNames.h"
#include "core/LanguageController.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "platform/BuildSettings.h"
#include "platform/RemoteSettings.h"
#include "shell/MainMenuUI.h"
#include "shell/SavePrefab.h"
#include "ui/InputController.h"
#include "shell/SaveSlots.h"
#include "ui/ScrollViewNavigation.h"
#include "shell/SocialPlatformsController.h"
#include "engine/InputField.h"
#include "engine/Selectable.h"
#include "shell/VersionCheck.h"

#include <filesystem>

namespace shell {

namespace {
std::string Running() { return engine::Device::ApplicationVersion(); }

// Replaces the first {0} only, and a text without one comes back unchanged. "Version {0} is out"
// with "1.2" gives "Version 1.2 is out".
std::string Format(std::string text, const std::string& value) {
    auto at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, value);
    return text;
}

constexpr float RowHeight = 96;
}  // namespace

void SettingsScript::Awake() {
    ClaimScreenInstance();
    // The running version is the default for the key that CheckVersion reads. The fetch starts
    // from the callback, so it does not run ahead of the defaults.
    platform::RemoteSettings::Instance().SetDefaults({{"app_version", Running()}}, [] {
        if (auto* self = Instance()) self->FetchDataAsync();
    });
}

void SettingsScript::OnDestroy() {}

void SettingsScript::Update() { platform::RemoteSettings::Instance().Poll(); }

void SettingsScript::Start() {
    // -1 can only come from the fallback or a stored -1, and is taken as no language chosen yet.
    // UpdateLanguage below reads the same key with 0 as its fallback, so the menu has a language
    // even before the choice is made.
    if (Data::GetIntSetting("Language", -1) == -1) {
        if (menu) menu->ShowLanguageAfterSplash();
        Data::SetStringSetting("ProfileVersion", Running());
    }
    UpdateLanguage();
    if (versionText) versionText->SetText(VersionCheck::Label(Running()));
    InitializeSaveButtons();
    BlurChanged();
    UpdateFullScreenMode();
}

void SettingsScript::BlurChanged() { BlurDisabler::CheckBlurDisable(); }

void SettingsScript::UpdateLanguage() {
    Data::Language = Data::GetIntSetting("Language", 0);
    LanguageController::UpdateLanguage();
    // Called last, so that a listener finds Data::Language and the language controller already
    // updated.
    if (onLanguageChanged) onLanguageChanged();
}

void SettingsScript::SelectLanguage(int id) {
    Data::SetIntSetting("Language", id);
    UpdateLanguage();
}

void SettingsScript::UpdateFullScreenMode() {
    if (engine::Device::IsMobilePlatform()) return;
    const bool full = Data::GetBoolSetting("FullScreen", true);
    auto& prefs = engine::PreferenceStore::Instance();
    prefs.SetInt("FullScreen", full ? 1 : 0);
    prefs.Save();  // the next run reads it before its window opens
    // Switching needs a running application with a window; without one only the preference is
    // stored.
    if (auto* app = engine::Application::Current(); app && !app->Headless()) app->SetFullScreen(full);
}

void SettingsScript::FetchDataAsync() {
    CustomDebug::Log("Fetching data...");
    platform::RemoteSettings::Instance().Fetch(0, [](platform::RemoteSettings::TaskEnd end) {
        using End = platform::RemoteSettings::TaskEnd;
        // How the task ended is only logged. What happens next depends on the fetch status read
        // below.
        CustomDebug::Log(end == End::Canceled   ? "Fetch canceled."
                         : end == End::Faulted  ? "Fetch encountered an error."
                                                : "Fetch completed successfully!");
        auto& remote = platform::RemoteSettings::Instance();
        auto info = remote.LastFetchInfo();
        using Status = platform::RemoteSettings::FetchStatus;
        if (info.status == Status::Success) {
            // The time is copied into the callback because info is local and may be gone when
            // activation ends. The callback ignores its bool, so the version check runs whatever
            // activation reports.
            remote.Activate([time = info.fetchTime](bool) {
                CustomDebug::Log("Remote data loaded and ready (last fetch time " + time + ").");
                if (auto* self = Instance()) self->CheckVersion();
            });
        } else if (info.status == Status::Failure) {
            CustomDebug::Log(info.reason == platform::RemoteSettings::FailureReason::Throttled
                                 ? "Fetch throttled until " + info.throttledUntil
                                 : std::string("Fetch failed for unknown reason"));
        } else {
            CustomDebug::Log("Latest Fetch call still pending.");
        }
    });
}

void SettingsScript::CheckVersion() {
    const auto remote = platform::RemoteSettings::Instance().GetString("app_version");
    CustomDebug::Log("Available version: " + remote);
    if (!VersionCheck::NewVersionAvailable(Running(), remote)) return;
    if (newVersionText) newVersionText->SetText(Format(LanguageController::GetCapString("version_available"), remote));
    if (menu) menu->ShowCgAfterLanguage(newVersionAvailable);
}

void SettingsScript::DeleteAllData() {
    // The flag stays set, so another click while the cloud deletion is still under way starts
    // nothing.
    if (deleting_) return;
    deleting_ = true;
    // Runs when the cloud's answer is known; true also stands for having no cloud controller at
    // all. It captures nothing and looks the instance up, since the answer may come after this
    // object is gone.
    auto wipe = [](bool cloudDeleted) {
        auto* self = Instance();
        if (self && !cloudDeleted && self->deleteNotice) {
            self->deleteNotice->SetText(LanguageController::GetCapString("cloud_copy_not_deleted"));
            self->deleteNotice->Owner()->SetActive(true);
        }
        Data::LockSave(true);  // quitting writes nothing back
        // Uploads stop before the wipe, so that data still in memory is not sent up again while
        // the notice is being shown.
        if (auto* cloud = SocialPlatformsController::Instance()) cloud->BlockUploads();
        auto& prefs = engine::PreferenceStore::Instance();
        prefs.DeleteAll();
        prefs.Save();
        std::error_code ec;
        // With ec, a folder that cannot be opened gives an empty range instead of an exception,
        // and the loop is skipped.
        for (const auto& entry : std::filesystem::directory_iterator(engine::FileSystem::DataFolder(), ec)) {
            const auto name = entry.path().filename().string();
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix: logo-0.png goes, while my-logo-0.png and logo-0.jpg stay.
            if (name.rfind("logo-", 0) == 0 && entry.path().extension() == ".png") engine::FileSystem::Delete(entry.path());
        }
        // Without a failure to report, or without an instance to run the wait, the application
        // quits at once. The routine's lambda captures nothing, because the lambda object is gone
        // by the time the routine resumes.
        if (cloudDeleted || !self) engine::Device::Quit();
        else self->StartRoutine([]() -> engine::Routine {
            co_await engine::WaitSeconds(3.0);  // time to read that the cloud copy is still there
            engine::Device::Quit();
        }());
    };
    if (auto* cloud = SocialPlatformsController::Instance()) cloud->DeleteData(wipe);
    else wipe(true);
}

void SettingsScript::OpenAppPage() {
    // Opening the page counts as having rated, as no answer comes back from it.
    Data::SetBoolSetting("Rated", true);
    engine::Device::OpenURL("https://play.google.com/store/apps/details?id=" + engine::Device::ApplicationIdentifier());
}

void SettingsScript::OpenLink(const std::string& linkName) {
    auto url = platform::BuildSettings::Get().Link(linkName);
    if (!url.empty()) engine::Device::OpenURL(url);
}

// ---- Save list -------------------------------------------------------------------------------------

void SettingsScript::RefreshRow(SavePrefab* row, int slot) {
    // Slots count from 0 but titles from 1: slot 0 reads SaveDate0 and is shown as save 1. The id
    // is written again on each refresh because a deletion can move a row to another slot.
    row->id = slot;
    const auto k = std::to_string(slot);
    if (row->dateText) row->dateText->SetText(Data::GetStringSetting("SaveDate" + k, ""));
    if (row->balanceText) row->balanceText->SetText(Data::GetStringSetting("SaveBalance" + k, "0$"));
    if (row->titleText) row->titleText->SetText(LanguageController::GetCapString("save_title") + " " + std::to_string(slot + 1));
    row->SetDifficulty(Data::GetIntSetting("SaveGameMode" + k, 0));
    if (row->selectedImage) row->selectedImage->SetActive(slot == Data::GetIntSetting("SaveId", 0));
}

void SettingsScript::LayoutRows() {
    for (size_t i = 0; i < rows_.size(); ++i) {
        auto* row = rows_[i]->Owner();
        // The row centres lie at -48, -144, -240 and so on: half a row down, then a full row of 96
        // each time.
        row->Transform().SetAnchoredPosition({0, -static_cast<float>(i) * RowHeight - RowHeight / 2});
        // Every control of the row keeps the whole row in sight when it takes the keys.
        for (auto* control : row->GetComponentsInChildren<engine::Selectable>(true)) {
            auto* item = control->Owner()->GetComponent<ui::ScrollViewNavigationItem>();
            // Rows pass through here again after a copy or a deletion, so an existing item is
            // reused and only its targets are set.
            if (!item) item = control->Owner()->AddComponent<ui::ScrollViewNavigationItem>();
            item->scrollViewNavigation = savesScroll;
            item->positionRectTransform = rows_[i];
        }
    }
    if (savesParent) savesParent->Transform().SetSizeDelta({savesParent->Transform().SizeDelta().x, static_cast<float>(rows_.size()) * RowHeight});
    if (noSavesText) noSavesText->Owner()->SetActive(rows_.empty());
    // Up and down run through the rows and wrap around.
    const size_t n = rows_.size();
    for (size_t i = 0; i < n; ++i) {
        auto* own = rows_[i]->selectable;
        if (!own) continue;
        // Adding n before taking 1 away keeps the unsigned index from going below zero: of 3 rows,
        // row 0 goes up to (0 + 3 - 1) % 3 = 2. A single row gets no neighbour, not itself.
        own->Nav().up = n > 1 ? rows_[(i + n - 1) % n]->selectable : nullptr;
        own->Nav().down = n > 1 ? rows_[(i + 1) % n]->selectable : nullptr;
        // Right leads into the row's own buttons.
        if (auto* rename = rows_[i]->Owner()->Find("Default/Rename")) own->Nav().right = rename->GetComponent<engine::Selectable>();
    }
}

void SettingsScript::InitializeSaveButtons() {
    for (auto* row : rows_) engine::GameObject::Destroy(row->Owner());
    rows_.clear();
    if (!savePrefab || !savesParent) {
        // Laying out no rows still matters: it sets the list's height to 0 and shows the line for
        // an empty list.
        LayoutRows();
        return;
    }
    const int count = Data::GetIntSetting("SavesAmount", 0);
    for (int i = 0; i < count; ++i) {
        auto* row = savePrefab(savesParent, i);
        rows_.push_back(row);
        RefreshRow(row, i);
    }
    LayoutRows();
}

void SettingsScript::OnSaveClick(int id) {
    const int cur = Data::GetIntSetting("SaveId", 0);
    if (cur >= 0 && cur < static_cast<int>(rows_.size())) {
        auto* row = rows_[static_cast<size_t>(cur)];
        // An open name edit is settled before the slot changes. If the typed name is not accepted,
        // the stored company name is put back and confirmed in its place.
        if (row->inEdit && !row->ConfirmEditClick()) {
            if (row->companyNameInputField) row->companyNameInputField->SetText(StoredNames::CompanyName());
            row->ConfirmEditClick();
        }
        if (row->selectedImage) row->selectedImage->SetActive(false);
    }
    if (id >= 0 && id < static_cast<int>(rows_.size()) && rows_[static_cast<size_t>(id)]->selectedImage)
        rows_[static_cast<size_t>(id)]->selectedImage->SetActive(true);
    // Comes last because the code above reads SaveId as the slot being left.
    SaveSlots::Select(id);
}

void SettingsScript::OnSaveDeleteClick(int id) {
    // The last remaining save cannot be deleted from the list. Its row is removed only after the
    // slot itself has been deleted.
    if (rows_.size() < 2 || id < 0 || id >= static_cast<int>(rows_.size())) return;
    if (!SaveSlots::Delete(id)) return;
    engine::GameObject::Destroy(rows_[static_cast<size_t>(id)]->Owner());
    rows_.erase(rows_.begin() + id);
    // After slot 1 of 0, 1, 2 is deleted, the old row 2 stands at index 1 and must take over that
    // slot's id and texts.
    for (size_t k = 0; k < rows_.size(); ++k) RefreshRow(rows_[k], static_cast<int>(k));
    LayoutRows();
    // The deleted row had the focus: the keys start again where the panel starts them.
    if (auto* input = ui::InputController::Instance) input->SelectDefaultInputPanelObject();
}

void SettingsScript::OnCopySaveClick(int id) {
    const int n = SaveSlots::Copy(id);
    // A negative number means there is no copy to show. Otherwise the row goes to the end, where
    // its index has to match the new slot.
    if (n < 0 || !savePrefab || !savesParent) return;
    auto* row = savePrefab(savesParent, n);
    rows_.push_back(row);
    RefreshRow(row, n);
    LayoutRows();
}

void SettingsScript::UpdateSaveLogo() {
    const int cur = Data::GetIntSetting("SaveId", 0);
    if (cur < 0 || cur >= static_cast<int>(rows_.size())) return;
    RefreshRow(rows_[static_cast<size_t>(cur)], cur);
}

}  // namespace shell
