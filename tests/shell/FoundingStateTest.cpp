/*
 * Founds companies and checks what reaches the store: the order of the writes, the rivals' fixed
 * and drawn figures, and the bookkeeping of save slots. The tests that call FoundingState directly
 * boot the store first, hand in a random source and read the results back through Data. Restart is
 * used where a test must show that the founding was saved and not just held in memory. The last
 * test goes through the real menu instead, to cover clicks that arrive while the screen is already
 * switching.
 */
#include "shell/FoundingState.h"

#include "core/Data.h"
#include "core/Variables.h"
#include "engine/FileSystem.h"
#include "ShellFixture.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Screens.h"
#include "shell/Initialization.h"
#include "shell/MainMenuUI.h"
#include "shell/SceneController.h"
#include "game/ShellGame.h"
#include "engine/InputField.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

using shell::FoundingState;
using shell::NewGameChoice;

namespace {

// Records the order of the keys written and passes every write on to the store.
class RecordingWriter : public shell::StoreWriter {
public:
    // One entry per write in call order, so a key written twice appears twice. Settings carry the
    // prefix "settings " because a save key may have the same name, as CpuUnlocked does.
    std::vector<std::string> keys;
    // Each override notes the key and then calls the base, so the store ends up filled and can be
    // read after the founding. A new write method in StoreWriter needs an override here too, or
    // its keys go unrecorded and the counts below are off.
    void SetInt(const std::string& k, int v) override { keys.push_back(k); StoreWriter::SetInt(k, v); }
    void SetLong(const std::string& k, std::int64_t v) override { keys.push_back(k); StoreWriter::SetLong(k, v); }
    void SetFloat(const std::string& k, float v) override { keys.push_back(k); StoreWriter::SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { keys.push_back(k); StoreWriter::SetString(k, v); }
    void SetBool(const std::string& k, bool v) override { keys.push_back(k); StoreWriter::SetBool(k, v); }
    void SetIntArray(const std::string& k, const std::vector<int>& v) override { keys.push_back(k); StoreWriter::SetIntArray(k, v); }
    void SetLongArray(const std::string& k, const std::vector<std::int64_t>& v) override {
        keys.push_back(k);
        StoreWriter::SetLongArray(k, v);
    }
    void SetIntSetting(const std::string& k, int v) override { keys.push_back("settings " + k); StoreWriter::SetIntSetting(k, v); }
    void SetBoolSetting(const std::string& k, bool v) override { keys.push_back("settings " + k); StoreWriter::SetBoolSetting(k, v); }
};

class Founding : public StoreFixture {
protected:
    // A complete choice that tests vary. A mode of -1 means none was chosen and 2 is hard mode;
    // component is an office index, such as 2 for processors.
    NewGameChoice Choice(int mode = 0, int component = 0) {
        NewGameChoice c;
        c.companyName = "Foundry Labs";
        c.mode = mode;
        c.component = component;
        c.logoId = 3;
        c.version = "0.1.0";
        return c;
    }
};

}  // namespace

TEST_F(Founding, WritesEveryRowInItsOrder) {
    Boot();
    engine::Random random;
    random.Seed(7);
    RecordingWriter w;
    ASSERT_TRUE(FoundingState::ApplyNewGame(Choice(-1, 2), random, &w));

    // CompanyPrice0 closes this list but is already the first write of the rivals' block.
    const std::vector<std::string> head{"settings SavesAmount", "AverageExtraCharge", "GameMode", "CpuUnlocked",
                                        "FirstComponent",       "LogoFromGallery",    "LogoID",   "Balance",
                                        "ResearchPoints",       "CompanyName",        "OfficeCapacity",
                                        "OfficeRent",           "OfficesUnlocked",    "CompanyPrice0"};
    // This has to stop the test, because the iterators below would run past the end of a shorter
    // list.
    ASSERT_GE(w.keys.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(w.keys.begin(), w.keys.begin() + static_cast<long>(head.size())), head);

    // OSCompanies opens this list and is also the last write of the rivals' block. Head and tail
    // thus each share one key with the block's 163, which is why both sizes are reduced by one in
    // the sum: 13 + 163 + 22 = 198.
    const std::vector<std::string> tail{
        "OSCompanies", "GameFinished", "settings AppUnlocked0", "settings AppUnlocked1", "settings AppUnlocked2",
        "settings AppUnlocked3", "SmartphoneMaxPrice", "TabletMaxPrice", "CpuMaxPrice", "OSMaxPrice", "SaveVersion",
        "SmartphoneCategoryPopularity0", "SmartphoneCategoryPopularity1", "SmartphoneCategoryPopularity2",
        "TabletCategoryPopularity0", "TabletCategoryPopularity1", "TabletCategoryPopularity2",
        "CpuCategoryPopularity0", "CpuCategoryPopularity1", "CpuCategoryPopularity2",
        "OSCategoryPopularity0", "OSCategoryPopularity1", "OSCategoryPopularity2"};
    EXPECT_EQ(std::vector<std::string>(w.keys.end() - static_cast<long>(tail.size()), w.keys.end()), tail);
    // The rivals' block between them: 163 writes, ending with the four maker lists.
    EXPECT_EQ(w.keys.size(), head.size() - 1 + 163 + tail.size() - 1);

    // Gives the position of a key's first write. A key that was never written yields the size of
    // the list, so the differences below come out wrong instead of crashing.
    auto at = [&](const std::string& key) { return std::find(w.keys.begin(), w.keys.end(), key) - w.keys.begin(); };
    // Revenue histories in the order 0, 1, 8, 11, 2, ...
    EXPECT_EQ(at("CompanyMonthlyRevenue1") - at("CompanyMonthlyRevenue0"), 1);
    EXPECT_EQ(at("CompanyMonthlyRevenue8") - at("CompanyMonthlyRevenue0"), 2);
    EXPECT_EQ(at("CompanyMonthlyRevenue11") - at("CompanyMonthlyRevenue0"), 3);
    // Eleven places after rival 0 makes rival 10 the last of the twelve histories.
    EXPECT_EQ(at("CompanyMonthlyRevenue10") - at("CompanyMonthlyRevenue0"), 11);
    // Operating-system makers are first cleared, then given their levels; rival 11 is cleared again last.
    EXPECT_EQ(std::count(w.keys.begin(), w.keys.end(), "Company0OSValues"), 2);
    EXPECT_EQ(std::count(w.keys.begin(), w.keys.end(), "Company11OSValues"), 2);

    // The default of -5 is no valid mode, so a missing key cannot pass for a stored 0.
    EXPECT_EQ(Data::GetInt("GameMode", -5), 0);  // none chosen is stored as normal
    EXPECT_TRUE(Data::GetBool("CpuUnlocked"));
    EXPECT_EQ(Data::GetLong("Balance"), 15'000'000);
    EXPECT_EQ(Data::GetLong("OfficeRent"), 100'000);
    EXPECT_FLOAT_EQ(Data::GetFloat("AverageExtraCharge"), 2.0f);
    EXPECT_EQ(Data::GetString("CompanyName"), "Foundry Labs");
}

TEST_F(Founding, RivalsStartFromTheirFixedFigures) {
    Boot();
    engine::Random random;
    random.Seed(11);
    FoundingState::ApplyNewGame(Choice(), random);

    EXPECT_EQ(Data::GetLong("CompanyPrice0"), 750'000'000'000);
    EXPECT_EQ(Data::GetLong("Company7Fans"), 20'000'000);
    EXPECT_EQ(Data::GetLong("Company11AddFans"), 1'500'000);
    EXPECT_EQ(Data::GetLong("CompanyStartPrice9"), 65'000'000'000);
    EXPECT_EQ(Data::GetLong("CompanyStartMonthlyRevenue0"), 31'000'000'000);
    EXPECT_EQ(Data::GetLong("CompanyStartMonthlyRevenue11"), 20'000'000'000);
    // Rivals 6 and 10 start with the same history, so a change to one has to be made to both.
    EXPECT_EQ(Data::GetLongArray("CompanyMonthlyRevenue6"), Data::GetLongArray("CompanyMonthlyRevenue10"));
    EXPECT_EQ(Data::GetLongArray("CompanyMonthlyRevenue2").at(11), 20'179'635'037);
    EXPECT_TRUE(Data::GetBool("StartCompaniesValuesSet"));
    EXPECT_FLOAT_EQ(Data::GetFloat("Company5FactoryMultiplier"), 0.6f);
    EXPECT_EQ(Data::GetIntArray("TabletCompanies"), (std::vector<int>{0, 1, 3, 4, 8}));
    EXPECT_EQ(Data::GetInt("Company11OSAddResearchPoints"), 15);
    EXPECT_EQ(Data::GetInt("Company4OSResearchPoints"), 55);

    // Adds up the levels. The sum equals the number of mastered keys only where levels are 0 or 1,
    // as with the operating systems here; processor levels go higher.
    auto ones = [](const std::vector<int>& v) { return std::accumulate(v.begin(), v.end(), 0); };
    // Rival 2 does make processors but starts with nothing mastered: a full array of zeros. A
    // rival that does not make the product has an empty array instead, as checked for rival 8
    // below.
    EXPECT_EQ(Data::GetIntArray("Company2CpuValues"), std::vector<int>(23, 0));
    EXPECT_EQ(Data::GetIntArray("Company11OSValues"), std::vector<int>(36, 0));
    EXPECT_EQ(ones(Data::GetIntArray("Company0OSValues")), 9);
    EXPECT_EQ(ones(Data::GetIntArray("Company4OSValues")), 3);
    auto cpu9 = Data::GetIntArray("Company9CpuValues"), cpu10 = Data::GetIntArray("Company10CpuValues");
    // Positions are looked up by name, so the check still holds if the order of the
    // characteristics changes. The at call throws on a bad index instead of reading outside the
    // array.
    EXPECT_EQ(cpu9.at(static_cast<size_t>(Variables::CharIndex(2, "tech_process"))), 5);
    EXPECT_EQ(cpu10.at(static_cast<size_t>(Variables::CharIndex(2, "video_core_frequency"))), 2);
    // Rival 10 has all of rival 9's levels plus 2 for video_core_frequency and 1 for
    // unified_processors, hence 3.
    EXPECT_EQ(ones(cpu10) - ones(cpu9), 3);
    EXPECT_EQ(Data::GetIntArray("Company8SmartphoneValues"), std::vector<int>{});  // not a smartphone maker
    EXPECT_EQ(Data::GetIntArray("Company8TabletValues").size(), 63u);
}

TEST_F(Founding, DrawsStayInTheirRanges) {
    Boot();
    // Sixty fixed seeds give a spread of draws that is the same in each run, so a failure can be
    // repeated from its seed.
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        engine::Random random;
        random.Seed(seed);
        // Each pass writes over the keys of the one before, so the figures have to be checked
        // before the next seed.
        shell::StoreWriter w;
        FoundingState::InitializeCompanies(random, w);
        FoundingState::CategoryPopularity(random, w);
        // Only rivals that make smartphones have these figures; the processor loop below uses its
        // own set of makers for the same reason. Both ends of each range are allowed.
        for (int c : {0, 1, 2, 3, 4, 5, 6, 7}) {
            int add = Data::GetInt("Company" + std::to_string(c) + "SmartphoneAddResearchPoints");
            int points = Data::GetInt("Company" + std::to_string(c) + "SmartphoneResearchPoints");
            EXPECT_TRUE(add >= 30 && add <= 49) << add;
            EXPECT_TRUE(points >= 85 && points <= 114) << points;
        }
        for (int c : {0, 1, 2, 9, 10}) {
            int add = Data::GetInt("Company" + std::to_string(c) + "CpuAddResearchPoints");
            EXPECT_TRUE(add >= 23 && add <= 36) << add;
        }
        for (auto office : Variables::OfficeKeys) {
            std::string k(office);
            int p0 = Data::GetInt(k + "CategoryPopularity0"), p1 = Data::GetInt(k + "CategoryPopularity1"),
                p2 = Data::GetInt(k + "CategoryPopularity2");
            EXPECT_EQ(p0 + p1 + p2, 100);
            for (int p : {p0, p1, p2}) EXPECT_TRUE(p >= 20 && p <= 50) << k << " " << p;
            // With 50 taken, the other two shares have 50 between them. The third needs at least
            // 20, which leaves the second at most 30.
            if (p0 == 50) {
                EXPECT_LE(p1, 30);
            }
        }
    }
}

TEST_F(Founding, StartLevelsNeverHoldAnExcludedKeyAndAtMostElevenOnes) {
    // The excluded indices are the named characteristics.
    for (const char* key : {"curved_screen", "camera", "ram_type", "stylus"})
        EXPECT_NE(std::count(FoundingState::ExcludedSmartphoneKeys().begin(), FoundingState::ExcludedSmartphoneKeys().end(),
                             Variables::CharIndex(0, key)), 0) << key;
    for (const char* key : {"screen_border", "camera", "keyboard", "stylus_support"})
        EXPECT_NE(std::count(FoundingState::ExcludedTabletKeys().begin(), FoundingState::ExcludedTabletKeys().end(),
                             Variables::CharIndex(1, key)), 0) << key;
    // The names are easy to mix up: a rival may not start with "keyboard", but "keyboard_support"
    // is allowed.
    EXPECT_EQ(std::count(FoundingState::ExcludedTabletKeys().begin(), FoundingState::ExcludedTabletKeys().end(),
                         Variables::CharIndex(1, "keyboard_support")), 0);

    engine::Random random;
    // Seeded once, outside the loop: each run continues the same sequence and so gets new draws.
    // Seeding inside would repeat one result 300 times.
    random.Seed(3);
    int total = 0;
    // 300 runs of both kinds make 600 arrays, so a total above 600 means more than one level per
    // array on average. That guards against a generator that returns only zeros, which would pass
    // the other checks.
    for (int run = 0; run < 300; ++run) {
        for (bool tablet : {false, true}) {
            auto values = tablet ? FoundingState::GenerateTabletStartValues(random) : FoundingState::GenerateSmartphoneStartValues(random);
            const auto& excluded = tablet ? FoundingState::ExcludedTabletKeys() : FoundingState::ExcludedSmartphoneKeys();
            ASSERT_EQ(values.size(), tablet ? 63u : 62u);
            int ones = std::accumulate(values.begin(), values.end(), 0);
            EXPECT_LE(ones, 11);
            total += ones;
            for (int i : excluded) EXPECT_EQ(values[static_cast<size_t>(i)], 0);
        }
    }
    EXPECT_GT(total, 600);  // a rival masters a few keys on average
}

TEST_F(Founding, NewSlotIsAppendedSavedAndLeavesNoStaleGameBehind) {
    Prefs().SetInt("dummy", 0);
    Boot();
    // The count of saves is also the number of the next slot, so 2 sends the founding to slot 2
    // and the count then goes to 3.
    Data::SetIntSetting("SavesAmount", 2);
    // Left over under number 2 by a game that was never founded there: a save of played minutes only, a picture.
    Data::SaveObject unfounded;
    // A founding that merged into this old save would keep the key "stale"; the last line of the
    // test expects it to be gone.
    unfounded.Ints.Set("stale", 1);
    Prefs().SetString("save-2", ToJsonText(unfounded));
    engine::FileSystem::WriteAtomic(Data::LogoFile(2), std::string("old picture"));

    engine::Random random;
    auto choice = Choice(2, 0);
    // Two by two pixels at four bytes each need exactly 16 bytes.
    choice.galleryPicture = engine::Bitmap{2, 2, std::vector<std::uint8_t>(16, 255)};
    ASSERT_TRUE(FoundingState::ApplyNewGame(choice, random));
    EXPECT_EQ(Data::GetIntSetting("SaveId"), 2);
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 3);
    EXPECT_EQ(Data::GetLong("OfficeRent"), 150'000);  // hard mode pays half again from the start
    EXPECT_FALSE(Prefs().HasKey("month_backup-2"));
    auto png = engine::FileSystem::ReadBytes(Data::LogoFile(2));
    ASSERT_TRUE(png);
    // A PNG file begins with one non-text byte followed by the letters PNG, so index 1 must be P.
    // The old picture's text has an l there, so this also shows that the file was replaced.
    EXPECT_EQ((*png)[1], 'P');

    Restart();  // the founding reached the disk
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 3);
    EXPECT_EQ(Data::GetLong("Balance"), 15'000'000);
    EXPECT_EQ(Data::GetInt("LogoFromGallery"), 1);
    // The choice carried logo 3, yet the number reads as -1, because the gallery picture takes the
    // place of a built-in logo.
    EXPECT_EQ(Data::GetInt("LogoID", -1), -1);
    EXPECT_EQ(Data::GetInt("stale", -1), -1);
}

TEST_F(Founding, ExcludedStartKeysAreExactlyTheNamedCharacteristics) {
    // The lists are kept as indices; a key moved in the characteristic order would silently let a rival
    // start with a camera or a stylus.
    struct Case {
        int office;
        // Held by reference, so the list has to outlive the cases; a function that returned a
        // temporary could leave it dangling.
        const std::vector<int>& indices;
        std::vector<const char*> names;
    };
    const std::vector<Case> cases{
        {0, FoundingState::ExcludedSmartphoneKeys(),
         {"curved_screen", "always_on_display", "hdr_support", "back_cover_screen", "camera", "portrait_mode",
          "night_mode", "cinema_effect", "camera_resolution", "front_camera_style", "ram_type", "active_cooling",
          "micro_sd", "touch_id", "face_id", "optic_id", "noise_cancellation", "spatial_audio", "wireless_charging",
          "reversed_charging", "stylus_support", "stylus"}},
        {1, FoundingState::ExcludedTabletKeys(),
         {"screen_border", "always_on_display", "hdr_support", "back_cover_screen", "camera", "portrait_mode",
          "night_mode", "cinema_effect", "camera_resolution", "front_camera_style", "ram_type", "active_cooling",
          "micro_sd", "touch_id", "face_id", "optic_id", "noise_cancellation", "spatial_audio", "wireless_charging",
          "reversed_charging", "stylus_support", "stylus", "keyboard"}},
    };
    for (const auto& c : cases) {
        std::vector<int> named;
        for (const char* name : c.names) {
            int index = Variables::CharIndex(c.office, name);
            // A renamed or misspelled key shows up here under its name, instead of as an
            // unexplained difference between two number lists.
            EXPECT_GE(index, 0) << name;
            named.push_back(index);
        }
        // Both lists are sorted so that order does not matter. Duplicates are kept, so an index
        // listed twice still fails the comparison.
        std::sort(named.begin(), named.end());
        std::vector<int> indices = c.indices;
        std::sort(indices.begin(), indices.end());
        EXPECT_EQ(indices, named) << "office " << c.office;
    }
}

TEST_F(Founding, ProcessorAndSystemMakersStartWithTheirExactLevels) {
    Boot();
    // No seed is set because these levels are fixed and must not depend on the draws, unlike those
    // of smartphones and tablets.
    engine::Random random;
    FoundingState::ApplyNewGame(Choice(), random);

    using Levels = std::vector<std::pair<const char*, int>>;
    // Only levels above zero are listed; a key left out is expected to be 0.
    const Levels cpu9{{"performance_cores", 1}, {"efficiency_cores", 1}, {"max_frequency", 4}, {"tech_process", 5},
                      {"l3_cache", 1},          {"memory_bus_width", 1}};
    Levels cpu10 = cpu9;
    cpu10.insert(cpu10.end(), {{"video_core_frequency", 2}, {"unified_processors", 1}});
    // Turns names into levels of 1, the only level above zero that the operating-system makers
    // below start with.
    auto ones = [](std::initializer_list<const char*> keys) {
        Levels l;
        for (const char* k : keys) l.emplace_back(k, 1);
        return l;
    };
    struct Case {
        int company;
        int office;
        Levels levels;
    };
    const std::vector<Case> cases{
        {0, 2, {{"performance_cores", 1}, {"efficiency_cores", 1}, {"max_frequency", 3}, {"tech_process", 4}}},
        {1, 2, {{"efficiency_cores", 1}, {"max_frequency", 2}, {"tech_process", 3}}},
        {2, 2, {}},
        {9, 2, cpu9},
        {10, 2, cpu10},
        {0, 3, ones({"home_screen_design", "voice_assistant", "performance", "security", "resource_intensity",
                     "storage_usage", "compatibility", "localization", "web_services"})},
        {2, 3, ones({"lock_screen_design", "performance", "security", "resource_intensity", "storage_usage",
                     "compatibility", "localization", "web_services", "ai_features"})},
        {3, 3, ones({"performance", "security", "resource_intensity", "storage_usage", "compatibility", "localization"})},
        {4, 3, ones({"security", "storage_usage", "localization"})},
        {11, 3, {}},
    };
    for (const auto& c : cases) {
        // The expected array has its full length and starts at zero, then the named levels are
        // filled in. Comparing whole arrays also catches a level on a key that is not listed, and
        // an empty list, as for rivals 2 and 11, demands zeros throughout.
        std::vector<int> expected(Variables::ComponentKeys(c.office).size(), 0);
        for (const auto& [key, level] : c.levels) {
            int index = Variables::CharIndex(c.office, key);
            // This must stop the test: a negative index cast to an unsigned type would write far
            // outside the array.
            ASSERT_GE(index, 0) << key;
            expected[static_cast<size_t>(index)] = level;
        }
        // Company 9 with office 2, for example, gives Company9CpuValues.
        const std::string key = "Company" + std::to_string(c.company) + std::string(Variables::OfficeKeys[static_cast<size_t>(c.office)]) + "Values";
        EXPECT_EQ(Data::GetIntArray(key), expected) << key;
    }
}

TEST_F(Founding, AGalleryLogoThatCannotBeWrittenStillLeavesACompleteSlot) {
    Boot();
    engine::Random random;
    auto choice = Choice();
    choice.galleryPicture = engine::Bitmap{2, 2, std::vector<std::uint8_t>(4, 255)};  // too few pixels to encode
    // False reports the lost picture, not a failed founding: the slot is still counted and saved,
    // and the logo falls back to the built-in one.
    EXPECT_FALSE(FoundingState::ApplyNewGame(choice, random));
    EXPECT_FALSE(engine::FileSystem::Exists(Data::LogoFile(0)));

    Restart();
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 1);
    // The default of -1 separates a stored 0 from a missing key. A stored 1 would point the game
    // at a picture file that does not exist.
    EXPECT_EQ(Data::GetInt("LogoFromGallery", -1), 0);
    EXPECT_EQ(Data::GetInt("LogoID", -1), 3);  // the built-in logo the player had chosen
    EXPECT_EQ(Data::GetString("CompanyName"), "Foundry Labs");
    EXPECT_EQ(Data::GetIntArray("OSCompanies"), (std::vector<int>{0, 2, 3, 4, 11}));
}

namespace {

// The real menu screen, reached through the boot screen, with the wizard on it.
class FoundingFromMenu : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // Set before the first screen loads, so that whatever the screens play goes to a backend
        // without a sound device.
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        // The registry of screens is shared by the whole process, so it is emptied before the
        // game's screens go in and again in TearDown.
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
        // Has to follow Boot, which readies the store, and come before the load, since the boot
        // screen chooses its way by this setting.
        Data::SetIntSetting("Language", 0);  // not a first launch
        engine::Screens::Load("InitializationScene");
        // Four frames let the boot screen hand over to the menu, where the wizard lives.
        engine::World::Instance().Advance(4, 1.0f / 60);
    }
    void TearDown() override {
        // The world goes first, so its objects are destroyed while audio and the base fixture
        // still exist.
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
};

}  // namespace

TEST_F(FoundingFromMenu, ASubmitWhileTheScreenSwitchesFoundsNoSecondCompany) {
    auto* wizard = shell::Initialization::Instance();
    // The wizard exists only if the menu was reached in SetUp, so the test stops here when it was
    // not.
    ASSERT_TRUE(wizard);
    // The calls follow the wizard's own path: name, logo, then mode.
    wizard->nameField->SetText("Nimbus Devices");
    wizard->ApplyCompanyName();
    wizard->ConfirmLogo();
    // The first click on a mode selects it and the second on the same mode confirms it, so both
    // calls are needed.
    wizard->ClickMode(0);
    wizard->ClickMode(0);  // founds slot 0 and starts the switch
    // The rest of the test means something only while the switch is under way, so it stops here if
    // none has begun.
    ASSERT_TRUE(shell::SceneController::Instance()->Switching());
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 1);

    // The next frames still reach the wizard: a repeated confirm, then the product-line path.
    wizard->ClickMode(0);
    // Processors are locked and there are gems to spend, so a click that got through would show as
    // fewer gems or as a line turned unlocked. This is the setting named CpuUnlocked, not the save
    // key of the same name.
    Data::SetBoolSetting("CpuUnlocked", false);
    Data::SetIntSetting("Gems", 100);
    wizard->SelectComponent(2);
    wizard->SelectComponentClick();
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 1);
    EXPECT_EQ(Data::GetIntSetting("SaveId"), 0);
    EXPECT_EQ(Data::GetIntSetting("Gems"), 100);  // nothing charged for a line that founds nothing
    EXPECT_FALSE(Data::GetBoolSetting("CpuUnlocked"));

    // Lets the switch finish. The count is then checked once more, because a founding put off
    // until the switch would show up only now.
    engine::World::Instance().Advance(3, 1.0f / 60);
    EXPECT_EQ(engine::Screens::CurrentName(), "MainScene");
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 1);
    // Still component 0 from the real founding; 2 would mean that the late product-line click had
    // reached the save.
    EXPECT_EQ(Data::GetInt("FirstComponent", -1), 0);
}
