#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/Data.h"
#include "support/StoreFixture.h"

namespace {

// The exact texts Data::Save writes for one small game. Saved games depend on every byte of them, so a
// change of the writer (or of a record's fields) that alters them fails here.
class SaveGolden : public StoreFixture {
protected:
    static std::string Golden(const char* name) {
        std::ifstream in(std::filesystem::path(PF_FIXTURES_DIR) / "golden" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // On a mismatch the text written is kept beside the test's files, to compare by eye.
    void ExpectGolden(const std::string& actual, const char* name) {
        const std::string expected = Golden(name);
        if (actual == expected) return;
        const auto written = std::filesystem::temp_directory_path() / (std::string("actual-") + name);
        std::ofstream(written, std::ios::binary) << actual;
        ADD_FAILURE() << name << " differs from the golden text; what was written is in " << written;
    }

    static void SmallGame() {
        Data::SetInt("day", 14);
        Data::SetInt("month", 3);
        Data::SetInt("year", 2013);
        Data::SetInt("GameMode", 1);
        Data::SetInt("SmartphoneAmount", 1);
        Data::SetInt("Minus", -2147483647 - 1);
        Data::SetBool("SmartphoneUnlocked", true);
        Data::SetBool("TutorialDone", false);
        Data::SetFloat("TimeFlowSpeed", 1.0f);
        Data::SetFloat("CpuPriceToTech", 0.1f);
        Data::SetFloat("Tiny", 1.0e-7f);
        Data::SetFloat("Big", 3.4e38f);
        Data::SetString("CompanyName", "Nimbus \"Labs\"\n\xC3\x9C" "ber \xE2\x82\xAC");
        Data::SetString("Contracts", "0|1|2|0.95");
        Data::SetColor("SmartphoneColor0", {0.25f, 0.5f, 1.0f, 0.333f});
        Data::SetLong("Balance", 15'000'000'000LL);
        Data::SetLong("YearSpent", -42);
        Data::SetIntArray("SmartphoneValues0", {1, 0, 3, 2});
        Data::SetIntArray("Empty", {});
        Data::SetLongArray("WeeklyRevenue", {0, 9'000'000'000'000'000'000LL, -1});
        Data::SetStringArray("OSNames", {"Breeze", "", "Cirrus OS"});
        Data::DeleteInt("Minus");  // a freed place may be reused; the entry order follows the dictionary
        Data::SetInt("Sellings", 2);

        Employee boss;
        boss.name = "Ada Brook";
        boss.development = 60.5f;
        boss.development_potential = 72.0f;
        boss.researching = 0.1f;
        boss.salary = 222000;
        boss.age = 25;
        boss.skill = 2;
        boss.skill_power = 1.45f;
        boss.hired = true;
        boss.special_skill = 3;
        boss.special_skill_value = 7;
        Data::MyEmployees = {boss};
        Employee candidate;
        candidate.name = "Lee";
        candidate.energy = 87.25f;
        candidate.holiday_total = 5;
        candidate.study = 1;
        Data::FreeSearchEmployees = {candidate};
        Data::PayedSearchEmployees.clear();

        NewsComponent phone;
        phone.name = "Appel Pear 3";
        phone.valuesArr = IntArray({2, 1, 0});
        phone.productionCost = 180;
        phone.price = 699;
        phone.technologyRate = 1234;
        phone.rating = 8.7f;
        phone.popularity = 12;
        phone.releaseDate = "02.02.2013";
        phone.releaseDay = 398;
        phone.addValuesArr = IntArray({1});
        phone.componentCompanies = IntArray({0, -1});
        phone.componentIDs = IntArray({4, 0});
        phone.cameraValues = IntArray2D({{12, 3}, {8, 1, 2}});
        Data::SetNewComponent(0, 0, 0, phone);
        NewsComponent os;
        os.name = "Microcoft Doors 2";
        os.rating = 5.0f;
        os.addValuesArr = IntArray({0, 2});
        Data::SetNewComponent(3, 11, 0, os);

        Data::SetIntSetting("SaveId", 0);
        Data::SetIntSetting("SavesAmount", 1);
        Data::SetBoolSetting("AutoResuming", true);
        Data::SetLongSetting("BestValue", 123456789012LL);
        Data::SetFloatSetting("SoundsVolume", 0.75f);
        Data::SetStringSetting("number_separator", " ");
        Data::SetIntArraySetting("report_achievements", std::make_shared<std::vector<int>>(std::vector<int>{3, 7}));
    }
};

TEST_F(SaveGolden, SaveWritesExactlyTheKnownTexts) {
    Boot();
    SmallGame();
    Data::Save();
    ExpectGolden(Prefs().GetString(Data::SaveEntry(0)), "save-small.json");
    ExpectGolden(Prefs().GetString(Data::SettingsEntry), "settings-small.json");
    // The records' own reader and writer keep the texts byte for byte, and so does a load followed by a save.
    EXPECT_EQ(ToJsonText(FromJsonText<Data::SaveObject>(Golden("save-small.json"))), Golden("save-small.json"));
    EXPECT_EQ(ToJsonText(FromJsonText<Data::SettingsObject>(Golden("settings-small.json"))), Golden("settings-small.json"));
    Restart();
    Data::Save();
    ExpectGolden(Prefs().GetString(Data::SaveEntry(0)), "save-small.json");
    ExpectGolden(Prefs().GetString(Data::SettingsEntry), "settings-small.json");
}

// A save keeps each released product's text for the next one: a product changed in place (a rival's
// weekly popularity), added or gone with a load is written as it is now, and an unchanged game saves
// the very same text again.
TEST_F(SaveGolden, ASecondSaveWritesChangedProductsAnewAndTheRestAsBefore) {
    Boot();
    SmallGame();
    Data::Save();
    const std::string first = Prefs().GetString(Data::SaveEntry(0));
    Data::Save();
    EXPECT_EQ(Prefs().GetString(Data::SaveEntry(0)), first);

    Data::GetNewComponent(0, 0, 0).popularity = 77;
    NewsComponent later;
    later.name = "Appel Pear 4";
    Data::SetNewComponent(0, 0, 1, later);
    Data::Save();
    Restart();
    EXPECT_EQ(Data::GetNewComponent(0, 0, 0).popularity, 77);
    EXPECT_EQ(Data::GetNewComponent(0, 0, 1).name, "Appel Pear 4");
    EXPECT_EQ(Data::GetNewComponent(3, 11, 0).name, "Microcoft Doors 2");

    Data::Save();  // the kept texts are those of the changed game now
    Prefs().SetString(Data::SaveEntry(0), first);  // the slot as it was, loaded into the same run
    Data::LoadSave(0);
    Data::Save();
    EXPECT_EQ(Prefs().GetString(Data::SaveEntry(0)), first);
}

}  // namespace
