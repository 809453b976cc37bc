// The tools' costs: a year of day ticks with and without the tester report mailed to a loopback server
// (the difference is the report's cost at the year end), and in developer builds a frame of the developer
// screen drawn by the software renderer right after a console reply with a thousand replies above it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/Data.h"
#include "core/DayTickHooks.h"
#include "core/TimeController.h"
#include "engine/Application.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/Screens.h"
#include "engine/World.h"
#include "game/ShellGame.h"
#include "platform/Mail.h"
#include "platform/SmtpMail.h"
#include "support/SmtpTestServer.h"
#include "tools/DevellopingUtile.h"
#include "tools/TestingTools.h"

namespace {

// Gives one benchmark an emptied data folder, its own preference file and initialised Data, and
// takes them down again at scope end. It changes process-wide state, so only one may exist at a
// time.
struct Store {
    explicit Store(const char* name) {
        folder = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        engine::FileSystem::SetDataFolder(folder);
        engine::PreferenceStore::UseFile(folder / "preferences.db");
        Data::Reset();
        Data::Initialize();
        Data::SetBoolSetting("Rated", true);
    }
    ~Store() {
        Data::Reset();
        // The store must leave preferences.db before the folder is removed at the end.
        engine::PreferenceStore::UseFile(folder / "closed.db");
        engine::Log::SetSink({});
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

// Both year benchmarks run through here and differ only in the `report` flag, so subtracting their
// times leaves the report's cost. Setup and the final wait for mail lie outside the timed loop.
void PlayYear(bool report, benchmark::State& state) {
    Store store("pf-bench-tools-year");
    // Declared before the mail object, so it is destroyed after it and outlasts the mail's use of
    // its port.
    SmtpTestServer server;
    platform::SmtpMail::Account account;
    account.host = "127.0.0.1";
    account.port = server.port();
    account.user = "game@example.test";
    account.password = "abcdefghijklmnop";
    account.to = "makers@example.test";
    account.caFile = PF_SOURCE_DIR "/tests/fixtures/smtp/ca.pem";
    platform::SmtpMail mail(account);
    platform::Mail::SetInstance(&mail);
    // Done before the tools are created, so hooks they subscribe are not wiped.
    DayTickHooks::Clear();
    auto* tools = TestingTools::Create(report);
    TimeController clock;
    clock.Awake();
    clock.StartClock();
    clock.TimeScaleButton(2);
    // The game is not restarted between iterations: each one plays the next 365 days.
    for (auto _ : state) {
        for (int day = 0; day < 365; ++day) {
            // A day is finished only when the count has changed and the tick has ended.
            const int today = TimeController::TotalDays;
            while (TimeController::TotalDays == today || clock.InTick()) clock.Frame(1.0f);
        }
    }
    clock.OnDestroy();
    // Lets pending mail finish while server and mail object still exist; only then is the shared
    // pointer to the local `mail` cleared.
    mail.WaitIdle(30);
    platform::Mail::SetInstance(nullptr);
    (void)tools;
    engine::World::Instance().Reset();
}

void BM_GameYearWithoutReport(benchmark::State& state) { PlayYear(false, state); }
BENCHMARK(BM_GameYearWithoutReport)->Unit(benchmark::kMillisecond);

void BM_GameYearMailingTheReport(benchmark::State& state) { PlayYear(true, state); }
BENCHMARK(BM_GameYearMailingTheReport)->Unit(benchmark::kMillisecond);

#ifdef PF_DEVELOPER_BUILD
void BM_ConsoleReplyAfterAThousand(benchmark::State& state) {
    Store store("pf-bench-tools-console");
    engine::Application::Options options;
    options.headless = true;
    options.offscreen = true;
    options.width = 1600;
    options.height = 900;
    engine::Application app(options);
    if (!app.Start()) {
        state.SkipWithError("no renderer");
        return;
    }
    game::ShellGame::RegisterScreens();
    engine::Screens::Load("DeveloperScene");
    // Lets the newly loaded screen settle before the console is used.
    for (int i = 0; i < 3; ++i) app.StepFrame(1.0f / 60);
    auto* console = Utils::DevellopingUtile::Instance();
    for (int i = 0; i < 1000; ++i) console->Execute("getint.Score");
    // Takes the cost of showing the first thousand replies before timing starts.
    app.StepFrame(1.0f / 60);
    // Each iteration runs one more command, so the history keeps growing: iteration 500 comes
    // after 1,499 earlier commands.
    for (auto _ : state) {
        console->Execute("getint.Score");
        app.StepFrame(1.0f / 60);
    }
    // Done while `app` is still alive, so the screen's objects go before the application does.
    engine::World::Instance().Reset();
    engine::Screens::ClearRegistered();
}
BENCHMARK(BM_ConsoleReplyAfterAThousand)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
