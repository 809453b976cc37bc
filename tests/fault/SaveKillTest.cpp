// The kill test: a child game founds companies, saves, releases products, switches, deletes and copies
// slots and ends months (the save with its backup) in a loop, and the parent kills it with SIGKILL at
// random moments. After every kill the parent starts the store as the next run would and checks that
// the settings and every slot load without a notice, that every counted slot is a founded game, that
// each slot's logo file is its own (the logo's pixel carries the number in the company's name) and that
// every product on sale has its records (a release lands whole).
//
//   fault_saves [kills] [seed]        (defaults: 200 kills, a seed from the clock, printed)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/Data.h"
#include "core/SlotFilesJournal.h"
#include "core/StoredRecords.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "shell/FoundingState.h"
#include "shell/SaveSlots.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMaxSlots = 6;

void UseFolder(const fs::path& folder) {
    engine::FileSystem::SetDataFolder(folder);
    engine::PreferenceStore::UseFile(folder / "preferences.db");
    Data::LoadDatabaseFrom(fs::path(PF_FIXTURES_DIR) / "database");
}

engine::Bitmap LogoOf(int tag) {
    engine::Bitmap logo{2, 2, std::vector<std::uint8_t>(16)};
    for (int p = 0; p < 4; ++p) {
        logo.rgba[static_cast<size_t>(p * 4 + 0)] = static_cast<std::uint8_t>(tag & 0xff);
        logo.rgba[static_cast<size_t>(p * 4 + 1)] = static_cast<std::uint8_t>((tag >> 8) & 0xff);
        logo.rgba[static_cast<size_t>(p * 4 + 2)] = static_cast<std::uint8_t>((tag >> 16) & 0xff);
        logo.rgba[static_cast<size_t>(p * 4 + 3)] = 255;
    }
    return logo;
}

int TagOfLogo(const fs::path& file) {
    auto bytes = engine::FileSystem::ReadBytes(file);
    if (!bytes) return -1;
    auto bitmap = engine::Png::Decode(*bytes);
    if (!bitmap || bitmap->rgba.size() < 4) return -2;
    return bitmap->rgba[0] | (bitmap->rgba[1] << 8) | (bitmap->rgba[2] << 16);
}

// ---- The child: a player doing everything with slots, as fast as it can ------------------------------

// A release as the release screen saves it: the product's records, its selling slot and the count,
// then the save.
void Release() {
    const int id = Data::GetInt("SmartphoneAmount", 0);
    const std::string i = std::to_string(id);
    Data::SetString("SmartphoneName" + i, "Kill " + i);
    Data::SetInt("SmartphonePrice" + i, 300 + id);
    Data::SetLong("SmartphoneCopiesMade" + i, 10'000);
    Data::SetInt("SmartphoneAmount", id + 1);
    const int slot = Data::GetInt("Sellings", 0);
    Data::SetInt("SellingOffice" + std::to_string(slot), 0);
    Data::SetInt("SellingId" + std::to_string(slot), id);
    Data::SetInt("Sellings", slot + 1);
    Data::Save();
}

// A release lands whole or not at all: every counted selling slot holds a product with its records.
std::string CheckReleases(int slot) {
    const int sellings = Data::GetInt("Sellings", 0);
    for (int n = 0; n < sellings; ++n) {
        const std::string k = std::to_string(n);
        if (!Data::HasInt("SellingOffice" + k) || !Data::HasInt("SellingId" + k))
            return "slot " + std::to_string(slot) + ": selling slot " + k + " of " + std::to_string(sellings) + " is missing; ";
        const std::string id = std::to_string(Data::GetInt("SellingId" + k));
        if (Data::GetString("SmartphoneName" + id, "") != "Kill " + id || Data::GetInt("SmartphoneAmount") <= std::stoi(id))
            return "slot " + std::to_string(slot) + ": product " + id + " on sale without its records; ";
    }
    return {};
}

[[noreturn]] void RunChild(const fs::path& folder, unsigned seed, int readyFd) {
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    UseFolder(folder);
    Data::Initialize();
    (void)!::write(readyFd, "r", 1);
    ::close(readyFd);
    std::mt19937 pick(seed);
    engine::Random random;
    random.Seed(static_cast<int>(seed));
    for (;;) {
        const int count = Data::GetIntSetting("SavesAmount", 0);
        const unsigned roll = pick() % 100;
        if (count == 0 || (roll < 15 && count < kMaxSlots)) {
            const int tag = Data::AddIntSetting("KillTag", 1, 0);
            shell::NewGameChoice choice;
            choice.companyName = "Co" + std::to_string(tag);
            choice.galleryPicture = LogoOf(tag);
            choice.version = "kill";
            shell::FoundingState::ApplyNewGame(choice, random);
        } else if (roll < 45 && count >= 2) {
            shell::SaveSlots::Delete(static_cast<int>(pick() % static_cast<unsigned>(count)));
        } else if (roll < 70 && count < kMaxSlots + 1) {
            shell::SaveSlots::Copy(static_cast<int>(pick() % static_cast<unsigned>(count)));
        } else if (roll < 80) {
            shell::SaveSlots::Select(static_cast<int>(pick() % static_cast<unsigned>(count)));
        } else if (roll < 88) {
            Data::AddInt("day", 1, 1);
            Data::Save();
        } else if (roll < 94) {
            Release();
        } else {
            // The month end: the save and its backup copy in one flush.
            Data::AddInt("month", 1, 1);
            Data::MonthBackup();
        }
    }
}

// ---- The parent: kill, start again, check --------------------------------------------------------------

struct Figures {
    int kills = 0;
    int movesInterrupted = 0;  // kills that left logo moves waiting for the next start
    int slotsChecked = 0;
    int logosChecked = 0;
};

// The next start after a kill; empty when everything holds, else what failed.
std::string CheckAfterKill(const fs::path& folder, Figures& figures) {
    Data::Reset();
    UseFolder(folder);
    if (SlotFilesJournal::Pending()) ++figures.movesInterrupted;
    Data::Initialize();
    std::string failure;
    for (const auto& notice : Data::TakeNotices())
        failure += "start notice " + notice.TextKey() + " (" + notice.error + "); ";
    const int count = Data::GetIntSetting("SavesAmount", -1);
    // A kill before the first founding was committed leaves a device that never saved: no settings and
    // no slot at all (they are written in one transaction, so one without the other is still a failure).
    const auto& prefs = engine::PreferenceStore::Instance();
    if (count < 0 && failure.empty() && !prefs.HasKey("settings") && !prefs.HasKey("save-0")) {
        Data::Reset();
        engine::PreferenceStore::UseFile(folder / "checked.db");
        return failure;
    }
    if (count < 0 || count > kMaxSlots + 1) failure += "slot count " + std::to_string(count) + "; ";
    for (int k = 0; k < count && k <= kMaxSlots + 1; ++k) {
        Data::LoadSave(k);
        for (const auto& notice : Data::TakeNotices())
            failure += "slot " + std::to_string(k) + ": " + notice.TextKey() + " (" + notice.error + "); ";
        ++figures.slotsChecked;
        if (Data::GetString("SaveVersion", "") != "kill") {
            failure += "slot " + std::to_string(k) + " is not a founded game; ";
            continue;
        }
        failure += CheckReleases(k);
        const std::string name = Data::GetString("CompanyName");
        if (Data::GetInt("LogoFromGallery") != 1) continue;  // a founding whose logo could not be written
        const int tag = TagOfLogo(Data::LogoFile(k));
        ++figures.logosChecked;
        if ("Co" + std::to_string(tag) != name)
            failure += "slot " + std::to_string(k) + " (" + name + ") shows logo " + std::to_string(tag) + "; ";
    }
    Data::Reset();
    engine::PreferenceStore::UseFile(folder / "checked.db");  // the game's file is free for the next child
    return failure;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "--child")
        RunChild(argv[2], static_cast<unsigned>(std::stoul(argv[3])), std::atoi(argv[4]));

    const int kills = argc > 1 ? std::atoi(argv[1]) : 200;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::stoul(argv[2]))
                                   : static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::printf("Kill test: %d kills, seed %u\n", kills, seed);
    engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
    const fs::path folder = fs::temp_directory_path() / ("pf-save-kill-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::mt19937 rng(seed);
    Figures figures;
    int failures = 0;
    for (int i = 0; i < kills; ++i) {
        int ready[2];
        if (::pipe(ready) != 0) return 2;
        const std::string childSeed = std::to_string(seed + static_cast<unsigned>(i));
        const std::string fd = std::to_string(ready[1]);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(ready[0]);
            ::execl("/proc/self/exe", argv[0], "--child", folder.c_str(), childSeed.c_str(), fd.c_str(), nullptr);
            ::_exit(127);
        }
        ::close(ready[1]);
        pollfd waitReady{ready[0], POLLIN, 0};
        char byte = 0;
        const bool started = ::poll(&waitReady, 1, 20'000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        // Anywhere from the first operation to a few dozen of them.
        if (started) ::usleep(static_cast<useconds_t>(rng() % 40'000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (!started) {
            std::printf("kill %d: the child did not start\n", i);
            ++failures;
            continue;
        }
        ++figures.kills;
        const std::string failure = CheckAfterKill(folder, figures);
        if (!failure.empty()) {
            std::printf("kill %d (child seed %s): %s\n", i, childSeed.c_str(), failure.c_str());
            ++failures;
        }
    }
    fs::remove_all(folder);
    std::printf("Kills survived: %d of %d; kills that left logo moves for the next start: %d; slots checked: %d, "
                "logos checked: %d; failures: %d\n",
                figures.kills - failures, kills, figures.movesInterrupted, figures.slotsChecked, figures.logosChecked,
                failures);
    return failures == 0 ? 0 : 1;
}
