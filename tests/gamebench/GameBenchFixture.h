#pragma once
// The game benchmark's screen headless on the virtual clock: the progression's wallet and adverts, remote
// settings and downloads the test controls, a scripted video player, and the shipped logos and stills.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/FileSystem.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Texture.h"
#include "engine/VideoPlayer.h"
#include "gamebench/GameTesting.h"
#include "platform/Downloads.h"
#include "platform/RemoteSettings.h"
#include "platform/RewardedAdvertsRecorder.h"
#include "progression/AdsController.h"
#include "progression/ProgressionFixture.h"

// Remote settings that answer what the test set.
class FixedRemoteSettings : public platform::RemoteSettings {
public:
    std::map<std::string, std::string> values;
    void SetDefaults(const std::map<std::string, std::string>&, std::function<void()> done) override {
        if (done) done();
    }
    // Completes inside the call, so the callback runs before Fetch returns and no Poll is needed.
    void Fetch(double, std::function<void(TaskEnd)> done) override {
        if (done) done(TaskEnd::Completed);
    }
    LastFetch LastFetchInfo() const override { return {}; }
    void Activate(std::function<void(bool)> done) override {
        if (done) done(false);
    }
    // A key the test did not set gives an empty string; the values passed to SetDefaults are not
    // consulted.
    std::string GetString(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    void Poll() override {}
};

// A video of `frames` frames at `rate`, or one that does not open.
class ScriptedVideo : public engine::VideoPlayer {
public:
    // Held by shared pointer because the player belongs to whoever called the factory: the test
    // can still read the log after that player is destroyed.
    struct Log {
        std::vector<std::int64_t> shown;
        std::vector<float> volumes;
        int stops = 0;
        bool opened = false;
    };
    ScriptedVideo(std::shared_ptr<Log> log, double rate, std::int64_t frames, bool opens) : log_(std::move(log)), rate_(rate), frames_(frames), opens_(opens) {}
    bool Open(const std::filesystem::path&, int width, int height) override {
        log_->opened = opens_;
        // A sixteenth of the requested size in each direction keeps the blank picture small: 1920
        // x 1080 gives 120 x 67, with four bytes a pixel. A video that refuses to open leaves the
        // picture null.
        if (opens_) picture_ = engine::Texture::FromBitmap(engine::Bitmap{width / 16, height / 16, std::vector<std::uint8_t>(static_cast<size_t>(width / 16 * (height / 16) * 4), 0)});
        return opens_;
    }
    bool Ready() const override { return log_->opened; }
    double FrameRate() const override { return rate_; }
    std::int64_t FrameCount() const override { return frames_; }
    // Requests past the end are logged too, but answered with false: with 660 frames, index 659
    // succeeds and 660 fails.
    bool ShowFrame(std::int64_t index) override {
        log_->shown.push_back(index);
        return index < frames_;
    }
    std::shared_ptr<engine::Texture> Picture() const override { return picture_; }
    void SetVolume(float volume) override { log_->volumes.push_back(volume); }
    void Stop() override { ++log_->stops; }
    std::string Error() const override { return opens_ ? "" : "refused"; }

private:
    std::shared_ptr<Log> log_;
    double rate_;
    std::int64_t frames_;
    bool opens_;
    std::shared_ptr<engine::Texture> picture_;
};

class GameBenchFixture : public ProgressionFixture {
protected:
    void SetUp() override {
        ProgressionFixture::SetUp();
        Data::LoadDatabase();
        platform::RemoteSettings::SetInstance(&remote);
        platform::Downloads::SetInstance(&downloads);
        auto service = std::make_unique<platform::RewardedAdvertsRecorder>();
        // The pointer is taken before the move, which leaves the local one null; the test uses it
        // to drive the service it no longer owns.
        adverts = service.get();
        platform::RewardedAdverts::Set(std::move(service));
        platform::RewardedAdverts::ShowError = [this](const std::string& e) { advertErrors.push_back(e); };
        // These fields are static, so logos or a device left by an earlier test would otherwise
        // carry over into this one.
        GameTesting::LogosLoaded = false;
        GameTesting::GameLogos.clear();
        GameTesting::deviceAssembly.reset();
        GameTesting::_recordResults = false;
        video = std::make_shared<ScriptedVideo::Log>();
    }
    void TearDown() override {
        // The world goes first, while the services its objects were given are still registered.
        engine::World::Instance().Reset();
        engine::VideoPlayer::SetFactory(nullptr);
        // The settings and downloads objects are members of the fixture, so their addresses must
        // be withdrawn before it is destroyed. The same goes for the error callback below, which
        // captures this.
        platform::RemoteSettings::SetInstance(nullptr);
        platform::Downloads::SetInstance(nullptr);
        platform::RewardedAdverts::Set(nullptr);
        platform::RewardedAdverts::ShowError = {};
        GameTesting::LogosLoaded = false;
        GameTesting::GameLogos.clear();
        GameTesting::deviceAssembly.reset();
        GameTesting::_recordResults = false;
        ProgressionFixture::TearDown();
    }

    // The wallet and the adverts, then the screen (its start reads the list and loads the logos).
    GameTesting& Screen(int gems = 0) {
        // Written before Start, so the gem count is in the settings when the progression comes up.
        Data::SetIntSetting("Gems", gems);
        Start();
        ads = AdsController::Create();
        // The adverts controller gets its frames before the service reports itself initialised,
        // and the screen is built only after that report.
        Frames(35);
        adverts->SendInitialised();
        screen = GameTesting::Build(nullptr);
        Frames(1);
        return *screen;
    }
    // Seconds of virtual time at 60 frames a second.
    static void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Until the logos have loaded (or failed): at most 5 s.
    void WaitForLogos() {
        // Needs Screen to have run first. It returns quietly when the limit is reached, so a test
        // that depends on the logos has to check IsLoading itself.
        for (int i = 0; i < 300 && screen->IsLoading(); ++i) Frames(1);
    }
    static bool Shown(const engine::Ref<engine::CanvasGroup>& group) {
        // An active parent chain is not enough: a group in the middle of a fade counts as shown
        // only above half opacity. A null reference counts as hidden.
        return group && group->Owner()->ActiveInHierarchy() && group->Alpha() > 0.5f;
    }
    std::vector<int> ListedRows() const {
        std::vector<int> listed;
        // Looks at each row's own flag, so a listed row counts even while a parent is inactive.
        // The results are positions in rows, in ascending order.
        for (size_t i = 0; i < screen->rows.size(); ++i)
            if (screen->rows[i] && screen->rows[i]->ActiveSelf()) listed.push_back(static_cast<int>(i));
        return listed;
    }
    // A phone of the player with every processor and system level at `level`.
    static void PlayerPhone(int id, int level) {
        std::vector<int> cpu, os, phone;
        // Levels are capped per component: asking for 9 where the maximum is 4 stores 4.
        for (int i = 0; i < 23; ++i) cpu.push_back(std::min(level, Data::ComponentMaxLevel(2, i)));
        for (int i = 0; i < 36; ++i) os.push_back(std::min(level, Data::ComponentMaxLevel(3, i)));
        for (int i = 0; i < 62; ++i) phone.push_back(std::min(level, Data::ComponentMaxLevel(0, i)));
        // The processor and system arrays are stored under 0 whatever the id, so a second call
        // with another level also changes them for the first phone.
        Data::SetIntArray("CpuValues0", cpu);
        Data::SetIntArray("OSValues0", os);
        Data::SetIntArray("SmartphoneValues" + std::to_string(id), phone);
        Data::SetIntArray("SmartphoneComponentCompanies" + std::to_string(id), {-1, -1});
        Data::SetIntArray("SmartphoneComponentIDs" + std::to_string(id), {0, 0});
    }
    void UseVideo(double rate = 30, std::int64_t frames = 660, bool opens = true) {
        Data::SetBoolSetting("use_gameplay_videos", true);
        // The lambda holds its own reference to the log, and all players it makes write into that
        // one log. The defaults describe 22 seconds of video: 660 frames at 30 a second.
        engine::VideoPlayer::SetFactory([log = video, rate, frames, opens] { return std::make_unique<ScriptedVideo>(log, rate, frames, opens); });
    }
    // A downloaded file for game `index` (a still, or a video file with `extension`).
    void Downloaded(int index, const std::string& extension = ".png") {
        const auto& game = GameTesting::Games.at(static_cast<size_t>(index));
        const auto file = extension == ".png" ? GameTesting::StillFile(game) : GameTesting::VideoFile(game, extension);
        std::filesystem::create_directories(file.parent_path());
        // The shipped still's bytes serve for a video file as well, since ScriptedVideo ignores
        // the path it is given and never reads the contents.
        auto bytes = engine::FileSystem::ReadBytes(engine::Resources::Root() / "GameBenchmark" / "stills" / (game.id + ".png"));
        // A failed ASSERT leaves only this helper; the calling test carries on unless it checks
        // for a fatal failure.
        ASSERT_TRUE(bytes);
        ASSERT_TRUE(engine::FileSystem::WriteAtomic(file, *bytes));
    }

    FixedRemoteSettings remote;
    platform::LocalDownloads downloads;
    platform::RewardedAdvertsRecorder* adverts = nullptr;
    AdsController* ads = nullptr;
    std::vector<std::string> advertErrors;
    GameTesting* screen = nullptr;
    std::shared_ptr<ScriptedVideo::Log> video;
};
