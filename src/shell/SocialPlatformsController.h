#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "platform/GameService.h"

namespace shell {

// The long-lived link to the platform game service: signs in at start-up, loads the cloud copy
// "game_data" when allowed, writes it, offers the picker and deletes it. Reports the start-up step
// through CloudConnection and the menu's cloud icon; answers are handled on the main thread.
class SocialPlatformsController : public engine::Singleton<SocialPlatformsController> {
public:
    static constexpr const char* SavedGameName = "game_data";

    static inline bool Authentificated = false;
    // Told the result of every sign-in (the menu shows or hides its cloud buttons) while subscribed.
    static int SubscribeAuth(std::function<void(bool)> listener);
    static void UnsubscribeAuth(int id);

    // Build setting: every operation except deletion returns at once.
    bool disableCloudFeatures = false;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ManuallySignIn();
    void OpenSavedGameForLoading(const std::string& name);
    void ShowSelectUI();
    // Deletes the cloud copy, then runs `done` with whether it is gone (true also when there was none).
    void DeleteData(std::function<void(bool deleted)> done);
    void OpenSavedGameForWriting(const std::vector<std::uint8_t>& bytes, double playedMinutes,
                                 const std::vector<std::uint8_t>& coverPng = {});
    // Uploads the stored state (callers save first).
    void SaveToCloud();
    // After the player deleted all data nothing is uploaded again in this run.
    void BlockUploads() { uploadsBlocked_ = true; }
    int BytesLength() const { return bytesLength_; }

    static platform::GameService& Service() { return platform::GameService::Instance(); }

private:
    void OnSignIn(platform::SignInStatus status);
    void ReadData(const platform::SavedGameMetadata& game);
    static void MenuFlash(bool success);

    int bytesLength_ = 0;
    bool uploadsBlocked_ = false;
    bool primary_ = false;
};

}  // namespace shell
