#include "support/StoreFixture.h"

#include <algorithm>

#include "core/CustomDebug.h"
#include "core/LanguageController.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "game/GameAssembly.h"
#include "platform/NetworkDate.h"

void StoreFixture::SetUp() {
    engine::Log::SetSink([this](engine::Log::Level, std::string_view line) { log_.emplace_back(line); });
    engine::FileSystem::SetDataFolder(temp_.path());
    engine::PreferenceStore::UseFile(temp_.path() / "preferences.db");
    CustomDebug::SetDevelopmentEnvironment(true);  // the store's log lines are checked through the sink
    LanguageController::Reset();
    Data::Reset();
    game::GameAssembly::Install();  // the market's rules and the desktop's apps, as the game installs them
    // No test reaches the network: a game screen's daily quests find no date unless a test scripts one.
    platform::NetworkDate::Set(std::make_unique<platform::ScriptedNetworkDate>());
}

void StoreFixture::TearDown() {
    platform::NetworkDate::Set(nullptr);
    Data::Reset();
    LanguageController::Reset();
    engine::PreferenceStore::UseFile(temp_.path() / "closed.db");
    engine::Log::SetSink({});
}

std::filesystem::path StoreFixture::FixtureDatabase() { return std::filesystem::path(PF_FIXTURES_DIR) / "database"; }

void StoreFixture::Boot() {
    Data::LoadDatabaseFrom(FixtureDatabase());
    Data::Initialize();
}

void StoreFixture::Restart() {
    Data::Reset();
    engine::PreferenceStore::UseFile(temp_.path() / "preferences.db");
    Boot();
}

bool StoreFixture::Logged(std::string_view line) const { return LoggedCount(line) > 0; }

int StoreFixture::LoggedCount(std::string_view line) const {
    return static_cast<int>(std::count(log_.begin(), log_.end(), line));
}
