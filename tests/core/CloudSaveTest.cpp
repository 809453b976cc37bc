/*
 * Packs a device's settings and saves into one blob and checks when such a blob may replace the
 * local game. The blob is a list of texts, the settings first and then one text per slot, so index
 * 2 is slot 1. Adoption is all or nothing: a refused copy must leave the stored entries, the
 * loaded game and the set-aside copies as they were. An adopted one moves the replaced texts to
 * aside entries, which last until the next completed save. Most tests build the blob first and
 * then go on using the same store as the local device.
 */
#include "core/CloudSave.h"

#include "core/Data.h"
#include "support/StoreFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// DeviceBlob leaves its game loaded in the store, so what a test changes afterwards is the local
// side and is not in the blob.
class CloudSaveTest : public StoreFixture {
protected:
    // A device that has played `minutes` with one slot named `company`, saved; returns its blob.
    std::vector<std::uint8_t> DeviceBlob(int minutes, const std::string& company, int slots = 1) {
        Boot();
        for (int s = 0; s < slots; ++s) {
            Data::StartNewSlot(s);
            Data::SetIntSetting("SavesAmount", s + 1);
            // The slot number is appended to the name: "Cloud Co " becomes "Cloud Co 0" in slot 0.
            Data::SetString("CompanyName", company + std::to_string(s));
            Data::Save();
        }
        // Going back to slot 0 before the last save makes it the current slot recorded in the
        // blob.
        Data::LoadSave(0);
        Data::SetIntSetting("Minutes", minutes);
        Data::Save();
        return CloudSave::BuildBlob();
    }
};

}  // namespace

TEST(CloudSaveBlob, NamesInAnyScriptSurviveAndTheBlobStaysAscii) {
    // The empty last text checks that an empty entry is kept as an entry and not dropped, which
    // would shift or shorten the list.
    const std::vector<std::string> texts{R"({"name":"Фабрика"})", R"({"name":"未来科技"})", R"({"name":"भविष्य"})", ""};
    auto bytes = CloudSave::ConvertSaveDataToBytes(texts);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b < 128; }));
    EXPECT_EQ(CloudSave::ConvertBytesToSaveData(bytes), texts);

    // Refused are empty input, text that is not JSON, a bare list, and an object whose "value" is
    // not a list.
    for (std::string bad : {"", "not json", "[1,2]", R"({"value": 5})"}) {
        std::vector<std::uint8_t> b(bad.begin(), bad.end());
        EXPECT_FALSE(CloudSave::ConvertBytesToSaveData(b)) << bad;
    }
}

TEST_F(CloudSaveTest, AdoptsOnlyOnStartUpOrMenuAndOnlyWithAsManyMinutes) {
    struct Case { int localMinutes; int screen; CloudSave::Adoption expected; };
    // The blob has 120 minutes: an equal local count still adopts, and 121 refuses. The last case
    // has 0 local minutes, so the screen alone is the reason for its refusal.
    const Case cases[] = {
        {120, 0, CloudSave::Adoption::Adopted},
        {120, 1, CloudSave::Adoption::Adopted},
        {121, 1, CloudSave::Adoption::FewerMinutes},
        {0, 2, CloudSave::Adoption::NotOnThisScreen},
    };
    for (const auto& c : cases) {
        auto blob = DeviceBlob(120, "Cloud Co ");
        Data::SetString("CompanyName", "Local Co");
        Data::SetIntSetting("Minutes", c.localMinutes);
        Data::Save();
        EXPECT_EQ(CloudSave::LoadFromCloud(blob, c.screen), c.expected) << c.localMinutes << " " << c.screen;
        EXPECT_EQ(Data::GetString("CompanyName"), c.expected == CloudSave::Adoption::Adopted ? "Cloud Co 0" : "Local Co");
        // GoogleTest sets the fixture up once per test, so it is cycled by hand to give the next
        // case an empty store. The final SetUp is matched by GoogleTest's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(CloudSaveTest, MalformedCopyChangesNothing) {
    auto blob = DeviceBlob(50, "Cloud", 2);
    auto texts = CloudSave::ConvertBytesToSaveData(blob).value();
    texts[2] = R"({"Ints": "not a dictionary"})";  // slot 1 breaks; slot 0 and the settings read
    auto broken = CloudSave::ConvertSaveDataToBytes(texts);
    // A complete settings object without any entries, hence without minutes. It is told apart from
    // "{}", which the test further down expects to be unreadable.
    std::vector<std::uint8_t> noMinutes = CloudSave::ConvertSaveDataToBytes({ToJsonText(Data::SettingsObject{})});

    Data::SetString("CompanyName", "Local");
    Data::SetIntSetting("Minutes", 1);
    Data::Save();
    const auto settingsBefore = Prefs().GetString("settings");
    const auto save0Before = Prefs().GetString("save-0");

    EXPECT_EQ(CloudSave::LoadFromCloud(broken, 1), CloudSave::Adoption::Unreadable);
    EXPECT_EQ(CloudSave::LoadFromCloud(noMinutes, 1), CloudSave::Adoption::NoMinutes);
    std::vector<std::uint8_t> garbage{0xff, 0xfe, '{'};
    EXPECT_EQ(CloudSave::LoadFromCloud(garbage, 1), CloudSave::Adoption::Unreadable);
    // Blank text counts as an empty cloud and not as a damaged copy.
    EXPECT_EQ(CloudSave::LoadFromCloud(std::string_view("   "), 1), CloudSave::Adoption::Empty);

    EXPECT_EQ(Prefs().GetString("settings"), settingsBefore);
    EXPECT_EQ(Prefs().GetString("save-0"), save0Before);
    EXPECT_EQ(Data::GetString("CompanyName"), "Local");
    EXPECT_FALSE(CloudSave::HasKeptAside());
}

TEST_F(CloudSaveTest, AdoptionKeepsReplacedTextsAsideUntilTheNextSave) {
    auto blob = DeviceBlob(300, "Облако ", 1);
    // The device now has two slots and a backup in slot 0, and has played less.
    Data::StartNewSlot(1);
    Data::SetIntSetting("SavesAmount", 2);
    Data::SetString("CompanyName", "Second");
    Data::Save();
    Data::LoadSave(0);
    Data::SetString("CompanyName", "Local");
    Data::SetIntSetting("Minutes", 10);
    Data::Save();
    // Taken before the adoption so that there is a month backup which must then stop being
    // offered.
    Data::MonthBackup();
    const auto localSave0 = Prefs().GetString("save-0");
    const auto localSave1 = Prefs().GetString("save-1");

    ASSERT_EQ(CloudSave::LoadFromCloud(blob, 0), CloudSave::Adoption::Adopted);
    EXPECT_EQ(Data::GetString("CompanyName"), "Облако 0");
    EXPECT_EQ(Data::GetIntSetting("SavesAmount"), 1);           // from the cloud settings
    EXPECT_EQ(Prefs().GetString("save-1"), localSave1);          // beyond the cloud's slots: kept
    EXPECT_FALSE(Data::LastMonthBackupAvailable());              // the old game's backup no longer fits
    EXPECT_TRUE(CloudSave::HasKeptAside());
    // The aside copy holds the exact text that the cloud's slot 0 replaced.
    EXPECT_EQ(Prefs().GetString(CloudSave::AsideEntry("save-0")), localSave0);

    Restart();  // the adoption and its copies are on disk
    EXPECT_EQ(Data::GetString("CompanyName"), "Облако 0");
    EXPECT_TRUE(CloudSave::HasKeptAside());
    // Called again after the restart, ahead of the saves, so that the first save that really
    // completes drops the copies.
    CloudSave::Start();
    Data::LockSave(true);
    Data::Save();  // skipped: the copies stay
    EXPECT_TRUE(CloudSave::HasKeptAside());
    Data::LockSave(false);
    Data::Save();
    EXPECT_FALSE(CloudSave::HasKeptAside());
    EXPECT_FALSE(Prefs().HasKey(CloudSave::AsideEntry("month_backup-0")));
    // A second restart shows that the removal reached the disk as well.
    Restart();
    EXPECT_FALSE(CloudSave::HasKeptAside());
}

TEST_F(CloudSaveTest, NoPartOfADamagedOrMismatchedCopyIsAdopted) {
    const auto blob = DeviceBlob(500, "Cloud", 2);
    const auto good = CloudSave::ConvertBytesToSaveData(blob).value();
    // Both helpers start from a fresh copy of the good texts, so a case differs from the sound
    // blob in one respect and its refusal can be put down to that.
    auto withSettings = [&](const std::function<void(Data::SettingsObject&)>& change) {
        auto texts = good;
        auto settings = FromJsonText<Data::SettingsObject>(texts[0]);
        change(settings);
        texts[0] = ToJsonText(settings);
        return CloudSave::ConvertSaveDataToBytes(texts);
    };
    auto withText = [&](size_t index, const std::string& text) {
        auto texts = good;
        texts[index] = text;
        return CloudSave::ConvertSaveDataToBytes(texts);
    };
    // Valid JSON, 200,000 lists deep. A reader that recursed once per level could run out of stack
    // here, so this must come back as an ordinary refusal.
    std::string nested(200'000, '[');
    nested += std::string(200'000, ']');
    // The padded save is itself well formed, which leaves size as the reason for turning the copy
    // down.
    auto oversize = good;
    {
        auto save = FromJsonText<Data::SaveObject>(good[2]);
        save.Strings.Set("pad", std::string(3'000'000, 'x'));
        oversize[2] = ToJsonText(save);
    }

    using A = CloudSave::Adoption;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        A expected;
    };
    // The blob holds two slots, so the counts 3 and 1 both contradict it, and the current slot may
    // be 0 or 1 only. The staff case closes the shortened text with a brace, giving a readable
    // object that lacks a member. The cut-short case loses just its closing brace.
    const std::vector<Case> cases{
        {"truncated", std::vector<std::uint8_t>(blob.begin(), blob.begin() + static_cast<long>(blob.size() / 2)), A::Unreadable},
        {"over 3,000,000 bytes", CloudSave::ConvertSaveDataToBytes(oversize), A::TooBig},
        {"nested lists", std::vector<std::uint8_t>(nested.begin(), nested.end()), A::Unreadable},
        {"settings null", withText(0, "null"), A::Unreadable},
        {"settings {}", withText(0, "{}"), A::Unreadable},
        {"settings a list", withText(0, "[]"), A::Unreadable},
        {"slot 0 null", withText(1, "null"), A::Unreadable},
        {"slot 1 {}", withText(2, "{}"), A::Unreadable},
        {"slot 1 empty", withText(2, ""), A::Unreadable},
        {"slot 1 cut short", withText(2, good[2].substr(0, good[2].size() - 1)), A::Unreadable},
        {"slot 1 without its staff", withText(2, good[2].substr(0, good[2].find(",\"MyEmployees\"")) + "}"), A::Unreadable},
        {"slot 1 keys without values", withText(2, R"({"Ints":{"keys":["a"],"values":[]}})"), A::Unreadable},
        {"count above its slots", withSettings([](auto& s) { s.IntSettings.Set("SavesAmount", 3); }), A::Unreadable},
        {"count below its slots", withSettings([](auto& s) { s.IntSettings.Set("SavesAmount", 1); }), A::Unreadable},
        {"huge count", withSettings([](auto& s) { s.IntSettings.Set("SavesAmount", 2147483647); }), A::Unreadable},
        {"no count", withSettings([](auto& s) { s.IntSettings.Remove("SavesAmount"); }), A::Unreadable},
        {"current slot beyond", withSettings([](auto& s) { s.IntSettings.Set("SaveId", 2); }), A::Unreadable},
        {"current slot negative", withSettings([](auto& s) { s.IntSettings.Set("SaveId", -1); }), A::Unreadable},
        {"no minutes", withSettings([](auto& s) { s.IntSettings.Remove("Minutes"); }), A::NoMinutes},
    };

    Data::SetString("CompanyName", "Local");
    // With 1 local minute against the cloud's 500, the minutes rule cannot be what refuses a case.
    Data::SetIntSetting("Minutes", 1);
    Data::Save();
    const auto settingsBefore = Prefs().GetString("settings");
    const auto save0Before = Prefs().GetString("save-0");
    const auto save1Before = Prefs().GetString("save-1");
    for (const auto& c : cases) {
        EXPECT_EQ(CloudSave::LoadFromCloud(c.bytes, 1), c.expected) << c.name;
        EXPECT_EQ(Prefs().GetString("settings"), settingsBefore) << c.name;
        EXPECT_EQ(Prefs().GetString("save-0"), save0Before) << c.name;
        EXPECT_EQ(Prefs().GetString("save-1"), save1Before) << c.name;
        EXPECT_EQ(Data::GetString("CompanyName"), "Local") << c.name;
        EXPECT_FALSE(CloudSave::HasKeptAside()) << c.name;
    }
    // Runs last because it replaces the local game that the cases above compare with.
    EXPECT_EQ(CloudSave::LoadFromCloud(blob, 1), A::Adopted);  // the copy itself is sound
}
