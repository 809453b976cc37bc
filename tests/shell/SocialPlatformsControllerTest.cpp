/*
 * Runs the cloud step at start-up against the local game service and checks which of its outcomes
 * is reported: loaded, cancelled, failed or still open. A test first places a copy in the service,
 * then gives the local save its own company name and minutes, so the name shows afterwards which
 * save won. The service answers when it is polled, so a few frames must pass between a request and
 * its result.
 */
#include "shell/SocialPlatformsController.h"

#include "ShellFixture.h"
#include "core/CloudSave.h"
#include "shell/MainMenuUI.h"

#include <gtest/gtest.h>

using shell::CloudConnection;
using shell::SocialPlatformsController;

namespace {

class CloudStep : public ShellFixture {
protected:
    SocialPlatformsController* Start() {
        auto* object = engine::GameObject::Create("Social");
        return object->AddComponent<SocialPlatformsController>();
    }
    // Puts a cloud copy with the given played minutes and company name into the service.
    void PutCloudCopy(int minutes, const std::string& company) {
        // Builds the copy from the local store, which therefore holds the cloud's values
        // afterwards. Callers must write their own local values after this call, not before.
        Data::StartNewSlot(0);
        Data::SetIntSetting("SavesAmount", 1);
        Data::SetString("CompanyName", company);
        Data::SetIntSetting("Minutes", minutes);
        Data::Save();
        auto blob = CloudSave::BuildBlob();
        service->SignInSilently(nullptr);
        // Each request is answered by a poll. This one completes the sign-in, the next opens the
        // saved game and thereby queues the commit, and the last carries the commit out.
        service->Poll();
        service->OpenSavedGame("game_data", [&](platform::ServiceStatus, std::optional<platform::SavedGameMetadata> g) {
            service->CommitUpdate(*g, {double(minutes), "", {}}, blob, nullptr);
        });
        service->Poll();
        service->Poll();
    }
};

}  // namespace

TEST_F(CloudStep, StartUpLoadsACopyPlayedAtLeastAsLong) {
    Boot();
    PutCloudCopy(200, "Cloud Co");
    Data::SetString("CompanyName", "Local Co");
    // 150 local minutes against 200 in the cloud, so the cloud copy is loaded and replaces the
    // local name.
    Data::SetIntSetting("Minutes", 150);
    Data::Save();

    Start();
    EXPECT_TRUE(CloudConnection::CloudConnectionStarted);
    EXPECT_EQ(CloudConnection::ConnectionStatus, "Authentication");
    Frames(5);
    EXPECT_TRUE(SocialPlatformsController::Authentificated);
    EXPECT_TRUE(CloudConnection::CloudConnectionSucceded);
    EXPECT_EQ(CloudConnection::ConnectionStatus, "Cloud save loaded");
    EXPECT_EQ(Data::GetString("CompanyName"), "Cloud Co");
}

// Separates a cancelled step, where keeping the local save is the normal result, from a failed
// one. Being offline with no local play is neither: the step stays at opening the saved game.
TEST_F(CloudStep, StepsThatEndWithoutLoading) {
    struct Case {
        const char* what;
        std::function<void(platform::LocalGameService&)> setup;
        int localMinutes;
        bool failed, canceled;
        std::string status;
    };
    const Case cases[] = {
        {"loading at start-up off", [](auto&) { Data::SetBoolSetting("load_cloud_save_on_startup", false); }, 10, false, true, ""},
        {"offline after local play", [](auto& s) { s.SetOnline(false); }, 10, false, true, ""},
        {"offline without local play", [](auto& s) { s.SetOnline(false); }, 0, false, false, "Opening saved game"},
        {"cloud played less", [](auto&) {}, 500, false, true, ""},
        {"sign-in refused", [](auto& s) { s.SetSignInResult(platform::SignInStatus::Canceled); }, 0, true, false,
         "Authentication failed: Canceled"},
        {"open fails", [](auto& s) { s.SetFailure(platform::ServiceStatus::Timeout); }, 0, true, false,
         "Saved game open failed: Timeout"},
    };
    for (const auto& c : cases) {
        Boot();
        PutCloudCopy(200, "Cloud Co");
        Data::SetString("CompanyName", "Local Co");
        Data::SetIntSetting("Minutes", c.localMinutes);
        Data::Save();
        service->SetSignInResult(platform::SignInStatus::Success);
        // Applied after the copy is in place, because a service already offline or refusing would
        // not have accepted it.
        c.setup(*service);
        Start();
        Frames(5);
        EXPECT_EQ(CloudConnection::CloudConnectionFailed, c.failed) << c.what;
        EXPECT_EQ(CloudConnection::CloudConnectionCanceled, c.canceled) << c.what;
        EXPECT_FALSE(CloudConnection::CloudConnectionSucceded) << c.what;
        EXPECT_EQ(CloudConnection::ConnectionStatus, c.status) << c.what;
        EXPECT_EQ(Data::GetString("CompanyName"), "Local Co") << c.what;
        // Each case gets a fresh service, world and status by running the fixture's steps by hand.
        // The order leaves the fixture set up, as the framework's own tear-down follows the last
        // case.
        TearDown();
        SetUp();
    }
}

TEST_F(CloudStep, RefusedOversizedUploadAsksForTheNoticeOnlyAboveTheLimit) {
    Boot();
    auto* cloud = Start();
    Frames(5);
    // Tries the largest size that is still accepted and one byte more, so the limit itself counts
    // as fitting.
    for (std::size_t size : {std::size_t(3'000'000), std::size_t(3'000'001)}) {
        cloud->OpenSavedGameForWriting(std::vector<std::uint8_t>(size, 'a'), 1);
        Frames(3);
        EXPECT_EQ(cloud->BytesLength(), static_cast<int>(size));
        EXPECT_EQ(shell::MainMenuUI::SaveFileTooBigPending(), size > 3'000'000) << size;
    }
    EXPECT_TRUE(Logged("Save game status: Success"));
    EXPECT_TRUE(Logged("Save game status: BadInputData"));
    // The game got smaller again: the upload fits, and no menu opens on an old notice.
    cloud->OpenSavedGameForWriting(std::vector<std::uint8_t>(2'000'000, 'a'), 1);
    Frames(3);
    EXPECT_FALSE(shell::MainMenuUI::SaveFileTooBigPending());
}

TEST_F(CloudStep, SecondControllerDestroysItselfAndDeleteReportsFailure) {
    Boot();
    auto* first = Start();
    Frames(3);
    Start();
    Frames(1);
    EXPECT_EQ(SocialPlatformsController::Instance(), first);

    // Starts without a value, so a callback that did not run would differ from one reporting
    // failure. The second call has to change true to false, which shows that it answered too.
    std::optional<bool> deleted;
    first->DeleteData([&](bool ok) { deleted = ok; });
    Frames(3);
    EXPECT_EQ(deleted, true);
    service->SetOnline(false);
    first->DeleteData([&](bool ok) { deleted = ok; });
    Frames(3);
    EXPECT_EQ(deleted, false);
}
