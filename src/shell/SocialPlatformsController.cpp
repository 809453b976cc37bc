/*
 * Runs sign-in, loading, saving and deletion of the cloud save as chains of callbacks on the game
 * service. Awake starts a silent sign-in; success leads through OnSignIn to
 * OpenSavedGameForLoading and then ReadData, which hands the bytes to CloudSave. Along the way
 * CloudConnection's status text and flags are set to tell the start-up screen how the attempt
 * ended. Saving goes the other way, from the Data hook through SaveToCloud to a commit. Callbacks
 * that need the controller look it up again through Instance, because it may be gone when the
 * answer comes.
 */
#include "shell/SocialPlatformsController.h"

#include "core/CloudSave.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "shell/CloudConnection.h"
#include "shell/MainMenuUI.h"
#include "shell/SceneController.h"

namespace shell {

using platform::GameService;
using platform::ServiceStatus;
using platform::SignInStatus;
using CC = CloudConnection;

namespace {
// A static inside a function exists from its first use, so listeners can subscribe before any
// controller wakes, and they outlast it.
std::map<int, std::function<void(bool)>>& AuthListeners() {
    static std::map<int, std::function<void(bool)>> listeners;
    return listeners;
}
}  // namespace

// Ids start at 1 and are not reused, so an old id can't remove a newer listener.
int SocialPlatformsController::SubscribeAuth(std::function<void(bool)> listener) {
    static int next = 0;
    AuthListeners()[++next] = std::move(listener);
    return next;
}

void SocialPlatformsController::UnsubscribeAuth(int id) { AuthListeners().erase(id); }

void SocialPlatformsController::MenuFlash(bool success) {
    if (auto* menu = MainMenuUI::Instance()) menu->ShowCloudSaveIcon(success);
}

void SocialPlatformsController::Awake() {
    // A duplicate that fails to claim the instance leaves primary_ false, so it neither polls the
    // service nor clears the hook when it is destroyed.
    if (!ClaimInstance()) return;
    primary_ = true;
    // The hook is set before the disable check; with cloud features off it still runs, and
    // SaveToCloud returns at once.
    Data::Hooks().saveToCloud = [] {
        if (auto* self = Instance()) self->SaveToCloud();
    };
    CloudSave::Start();
    if (disableCloudFeatures) return;
    CC::ConnectionStatus = "Authentication";
    CC::CloudConnectionStarted = true;
    Service().Activate(true);
    Service().SignInSilently([](SignInStatus status) {
        if (auto* self = Instance()) self->OnSignIn(status);
    });
}

void SocialPlatformsController::Update() {
    // Polling by one controller only keeps a duplicate from driving the service twice in a frame.
    if (primary_) Service().Poll();
}

void SocialPlatformsController::OnDestroy() {
    if (primary_) Data::Hooks().saveToCloud = nullptr;
}

void SocialPlatformsController::ManuallySignIn() {
    if (disableCloudFeatures) return;
    Service().SignInManually([](SignInStatus status) {
        if (auto* self = Instance()) self->OnSignIn(status);
    });
}

void SocialPlatformsController::OnSignIn(SignInStatus status) {
    CustomDebug::Log(std::string("Sign in status: ") + platform::StatusName(status));
    const bool ok = status == SignInStatus::Success;
    Authentificated = ok;
    auto listeners = AuthListeners();  // a listener may unsubscribe while told
    // The loop walks the copy but checks the live map, so a listener removed by an earlier one in
    // this round is not called.
    for (auto& [id, listener] : listeners)
        if (listener && AuthListeners().count(id)) listener(ok);
    if (!ok) {
        MenuFlash(false);
        CC::ConnectionStatus = std::string("Authentication failed: ") + platform::StatusName(status);
        CC::CloudConnectionFailed = true;
        return;
    }
    if (Data::GetBoolSetting("load_cloud_save_on_startup", true)) {
        OpenSavedGameForLoading(SavedGameName);
    } else {
        CC::ConnectionStatus.clear();
        // Signed in but told not to load at start-up: this counts as cancelled, not failed, and
        // the local save stays in use.
        CC::CloudConnectionCanceled = true;
    }
}

// Loads the named save only if it has at least as many played minutes as the local one. Each early
// exit except the disabled one and the last network check sets a CloudConnection flag.
void SocialPlatformsController::OpenSavedGameForLoading(const std::string& name) {
    if (disableCloudFeatures) return;
    auto& service = Service();
    const int localMinutes = Data::GetIntSetting("Minutes", 0);
    // A player with local progress goes on offline at once. With 0 local minutes the code carries
    // on to the later network check, since there is no progress to fall back on.
    if (localMinutes > 0 && !service.HasNetwork()) {
        CC::ConnectionStatus.clear();
        CC::CloudConnectionCanceled = true;
        return;
    }
    CC::ConnectionStatus = "Opening saved game";
    if (!service.HasSavedGameClient()) {
        CC::ConnectionStatus = "Saved game client is null";
        CC::CloudConnectionFailed = true;
        CustomDebug::Log("Client is null");
        return;
    }
    if (!service.HasNetwork()) return;  // no flag: the boot screen waits for its limit
    service.OpenSavedGame(name, [](ServiceStatus status, std::optional<platform::SavedGameMetadata> game) {
        auto* self = Instance();
        if (!self) return;
        if (status != ServiceStatus::Success || !game) {
            CC::ConnectionStatus = std::string("Saved game open failed: ") + platform::StatusName(status);
            CC::CloudConnectionFailed = true;
            MenuFlash(false);
            return;
        }
        // With 50 local minutes a cloud copy of 40 is left alone; one of 50 or more is read.
        if (game->totalPlayedMinutes < static_cast<double>(Data::GetIntSetting("Minutes", 0))) {
            CC::ConnectionStatus.clear();
            CC::CloudConnectionCanceled = true;
            return;
        }
        self->ReadData(*game);
    });
}

// Shared by start-up loading and the picker, so it doesn't compare played minutes itself.
void SocialPlatformsController::ReadData(const platform::SavedGameMetadata& game) {
    CC::ConnectionStatus = "Loading game data";
    Service().ReadSavedGame(game, [](ServiceStatus status, std::vector<std::uint8_t> bytes) {
        if (status != ServiceStatus::Success) {
            MenuFlash(false);
            CC::ConnectionStatus = std::string("Read data failed: ") + platform::StatusName(status);
            CC::CloudConnectionFailed = true;
            return;
        }
        const int scene = SceneController::CurrentScene;
        // Only an adopted save flashes the icon and, in scene 1, loads SampleScene so that it
        // starts from the new data. The status below reports success even if the bytes were read
        // but not adopted.
        if (CloudSave::LoadFromCloud(std::span<const std::uint8_t>(bytes), scene) == CloudSave::Adoption::Adopted) {
            MenuFlash(true);
            if (scene == 1) SceneController::LoadScene("SampleScene");
        }
        CC::ConnectionStatus = "Cloud save loaded";
        CC::CloudConnectionSucceded = true;
    });
}

void SocialPlatformsController::ShowSelectUI() {
    if (disableCloudFeatures) return;
    Service().ShowSelectUI("Select saved game", 5, false, true,
                           [](platform::PickerStatus status, std::optional<platform::SavedGameMetadata> game) {
                               auto* self = Instance();
                               // The player's own choice skips the played-minutes check that
                               // start-up loading makes. Closing the picker without a choice
                               // changes nothing.
                               if (self && status == platform::PickerStatus::Picked && game) self->ReadData(*game);
                           });
}

// Works even with cloud features disabled. It doesn't set uploadsBlocked_, so a later save can
// create a new cloud copy unless BlockUploads is called.
void SocialPlatformsController::DeleteData(std::function<void(bool)> done) {
    auto& service = Service();
    if (!service.HasSavedGameClient()) {
        CustomDebug::Log("Client is null");
        if (done) done(true);
        return;
    }
    // Deletion needs the metadata that opening returns, so the save is opened first; failure at
    // either step reports false.
    service.OpenSavedGame(SavedGameName, [done](ServiceStatus status, std::optional<platform::SavedGameMetadata> game) {
        if (status != ServiceStatus::Success || !game) {
            MenuFlash(false);
            if (done) done(false);
            return;
        }
        Service().DeleteSavedGame(*game, [done](ServiceStatus deleted) {
            if (deleted != ServiceStatus::Success) MenuFlash(false);
            if (done) done(deleted == ServiceStatus::Success);
        });
    });
}

void SocialPlatformsController::SaveToCloud() {
    if (disableCloudFeatures || uploadsBlocked_) return;
    OpenSavedGameForWriting(CloudSave::BuildBlob(), static_cast<double>(Data::GetIntSetting("Minutes", 0)));
}

void SocialPlatformsController::OpenSavedGameForWriting(const std::vector<std::uint8_t>& bytes, double playedMinutes,
                                                        const std::vector<std::uint8_t>& coverPng) {
    // Checked here as well as in SaveToCloud because this method is public and can be called
    // directly.
    if (disableCloudFeatures || uploadsBlocked_) return;
    auto& service = Service();
    if (!service.HasSavedGameClient()) {
        CustomDebug::Log("Client is null");
        return;
    }
    // The bytes and cover are captured by value, because the caller's references may be gone
    // before the service answers.
    service.OpenSavedGame(SavedGameName, [bytes, playedMinutes, coverPng](ServiceStatus status,
                                                                         std::optional<platform::SavedGameMetadata> game) {
        auto* self = Instance();
        if (!self) return;
        if (status != ServiceStatus::Success) {
            MenuFlash(false);
            return;
        }
        if (!game) {
            CustomDebug::Log("Game is null");
            return;
        }
        platform::SavedGameUpdate update{playedMinutes, "Saved game at " + GameService::DeviceDateTimeText(), coverPng};
        // Kept for the commit callback, which needs the size to explain a rejection.
        self->bytesLength_ = static_cast<int>(bytes.size());
        Service().CommitUpdate(*game, update, bytes, [](ServiceStatus committed, std::optional<platform::SavedGameMetadata>) {
            CustomDebug::Log(std::string("Save game status: ") + platform::StatusName(committed));
            if (committed == ServiceStatus::Success) {
                MenuFlash(true);
                MainMenuUI::SaveFileFits();
                return;
            }
            MenuFlash(false);
            auto* self = Instance();
            // Bad input can have other causes, so the too-big message is shown only if the upload
            // really exceeded the service's limit.
            if (committed == ServiceStatus::BadInputData && self &&
                static_cast<std::size_t>(self->bytesLength_) > GameService::MaxSavedGameBytes)
                MainMenuUI::ShowSaveFileTooBig();
        });
    });
}

}  // namespace shell
