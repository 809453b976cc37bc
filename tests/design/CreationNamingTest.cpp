// The name page's rules, the series order, the form-factor unlock and resuming a product after cancel.
#include "CreationFixture.h"

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/InputField.h"
#include "engine/Text.h"

namespace {

class CreationNaming : public CreationFixture {
protected:
    std::string Label(Creation& c) { return c.confirmNameText->GetText(); }
    static std::string Cap(const char* key) { return LanguageController::GetCapString(key); }
};

TEST_F(CreationNaming, NameRulesShareOneNameSpacePerLineAndCompareExactly) {
    Data::SetInt("SmartphoneAmount", 2);
    Data::SetString("SmartphoneName0", "Nova 1");
    Data::SetString("SmartphoneName1", "Nova 2");
    Data::SetBool("SmartphoneDevCanceled1", true);
    Data::SetStringArray("SmartphoneSeries", {"Nova"});
    Data::SetIntArray("SmartphoneSeriesOrder", {0});
    Data::SetStringArray("SmartphoneSeriesLastModels", {"1"});
    Data::SetBool("FlipPhonesUnlocked", true);
    auto& c = OpenWizard();
    struct Case {
        int formFactor;
        int seriesStep;  // 0 the first series (Nova), 1 a new series
        const char* series;
        const char* model;
        const char* refusal;  // nullptr: accepted
    } cases[] = {
        {0, 1, "   ", "1", "enter_series_name"},
        {0, 1, "Orbit", " ", "enter_model_name"},
        {0, 1, "Nova", "3", "series_name_used"},
        {0, 1, "nova", "1", nullptr},           // case counts
        {0, 0, "", "1", "model_name_used"},      // Nova 1 exists
        {0, 0, "", "2", nullptr},                // Nova 2 was cancelled: its name is free
        {1, 1, "Nova", "1", "model_name_used"},  // a flip phone shares the smartphones' names
        {1, 1, "Nova", "5", nullptr},            // flip keeps its own series lists
    };
    for (const auto& k : cases) {
        c.SelectSmartphoneType(k.formFactor);
        c._seriesOrderID = 0;
        c.ChangeSeries(0);
        if (k.seriesStep) c.ChangeSeries(1);
        if (k.seriesStep || Data::GetStringArray(c.SeriesKey() + "Series").empty()) c.seriesInput->SetText(k.series);
        c.modelInput->SetText(k.model);
        c.UpdateName();
        SCOPED_TRACE(std::string(k.series) + "|" + k.model + " form " + std::to_string(k.formFactor));
        EXPECT_EQ(c._nameCorrect, k.refusal == nullptr);
        EXPECT_EQ(Label(c), k.refusal ? Cap(k.refusal) : Cap("create") + " " + c._productName);
    }
    // A typed name is shown as it is, never read as markup.
    EXPECT_FALSE(c.confirmNameText->RichText());
}

TEST_F(CreationNaming, SystemNamesBelongToOneDeviceAndAVersionInDevelopmentBlocksItsSeries) {
    Data::SetBool("OSUnlocked", true);
    Data::SetStringArray("OSNames", {"Orbit", "Comet"});
    Data::SetStringArray("OSNamesSmartphone", {"Orbit"});
    Data::SetStringArray("OSNamesTablet", {"Comet", "Orbit2"});
    Data::SetInt("OSAmountTablet", 2);
    Data::SetInt("OSAmount", 1);
    Data::SetString("OSName0", "Comet 1");
    // Version 2 of the tablet series Comet (position 1 in "OSNames") is in development.
    Data::SetInt("Developments", 1);
    Data::SetInt("DevelopmentOffice0", 3);
    Data::SetInt("DevelopmentComponent0", 4);
    Data::SetBool("OSForTablets4", true);
    Data::SetInt("OSSeries4", 1);
    auto& c = OpenWizard();
    c.SelectOffice(3);
    c.SelectOsDeviceType(true);
    c.SelectOSCreationType(0);
    c.osNameInput->SetText("Orbit");
    c.osVersionInput->SetText("1");
    EXPECT_EQ(c.createOSText->GetText(), Cap("os_name_used"));  // a phone system's name
    c.osNameInput->SetText("Comet");
    EXPECT_EQ(c.createOSText->GetText(), Cap("os_name_used"));
    c.osNameInput->SetText("Halo");
    c.osVersionInput->SetText("");
    EXPECT_EQ(c.createOSText->GetText(), Cap("enter_os_version"));
    c.osVersionInput->SetText("1");
    EXPECT_TRUE(c._osNameCorrect);
    EXPECT_EQ(c.createOSText->GetText(), Cap("create") + " Halo 1");

    c.SelectOSCreationType(1);  // a new version: Comet first
    EXPECT_EQ(c.osCreationType, 1);
    EXPECT_EQ(c.createOSText->GetText(), Cap("os_in_development"));
    c.ChangeOSSeries(1);  // Orbit2 is not blocked
    EXPECT_TRUE(c._osNameCorrect);
    c.ChangeOSSeries(1);  // wraps back to Comet
    EXPECT_EQ(c._selectedOs, 0);
    EXPECT_FALSE(c._osNameCorrect);
    // A phone system has no version in development; "Comet 1" exists as a full name.
    Data::SetInt("Developments", 0);
    c.UpdateOSName();
    EXPECT_EQ(c.createOSText->GetText(), Cap("version_name_used"));
}

TEST_F(CreationNaming, FlipUnlockTakesGemsFirstAndLeavesTheRest) {
    Data::SetInt("ResearchPoints", 300);
    Data::SetIntSetting("Gems", 60);
    auto& c = OpenWizard();
    // The wallet refuses: nothing is taken, nothing unlocked.
    services->payGems = false;
    c.ClickSmartphoneLocker(0);
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 300);
    EXPECT_FALSE(Data::GetBool("FlipPhonesUnlocked"));
    services->payGems = true;
    c.ClickSmartphoneLocker(0);
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 50);
    EXPECT_EQ(Data::GetIntSetting("Gems"), 10);
    EXPECT_TRUE(Data::GetBool("FlipPhonesUnlocked"));
    EXPECT_FALSE(c.smartphoneTypeLockers[0]->ActiveSelf());
    // Fold is now out of reach on both counts: both amounts in the warning colour.
    const std::string fold = c.smartphoneTypeLockerTexts[1]->GetText();
    EXPECT_NE(fold.find(CustomMath::ColorString("350`", 1.0f, 0.3f, 0.3f, 1.0f)), std::string::npos) << fold;
    EXPECT_NE(fold.find(CustomMath::ColorString("75^", 1.0f, 0.3f, 0.3f, 1.0f)), std::string::npos) << fold;
    c.ClickSmartphoneLocker(1);  // unaffordable: nothing changes
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 50);
    EXPECT_FALSE(Data::GetBool("FoldPhonesUnlocked"));
    c.SelectSmartphoneType(2);
    EXPECT_EQ(c._smartphoneType, 0);
    c.SelectSmartphoneType(1);
    EXPECT_EQ(c._smartphoneType, 1);
    EXPECT_EQ(c.SeriesKey(), "FlipSmartphone");
}

TEST_F(CreationNaming, StoredSeriesListsAreReadDefensively) {
    Data::SetStringArray("TabletSeries", {"A", "B", "C", "D"});
    struct Case {
        std::vector<int> stored, expected;
    } cases[] = {
        {{2, 0, 1, 3}, {2, 0, 1, 3}},
        {{2, 2, 9, -1, 0}, {2, 0, 1, 3}},  // repeats and ids out of range dropped, the lost ones appended
        {{3}, {3, 0, 1, 2}},               // shorter than the names
        {{}, {0, 1, 2, 3}},
    };
    for (const auto& k : cases) {
        Data::SetIntArray("TabletSeriesOrder", k.stored);
        EXPECT_EQ(Creation::SeriesOrder("Tablet"), k.expected);
    }
    // Camera tables come back as 4 x 3, padded or cut.
    CustomMath::Set2DArray("CamsShort", {{1, 2}, {3}});
    const auto shortTable = Creation::SeriesCameras("CamsShort");
    EXPECT_EQ(shortTable[0], (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(shortTable[1], (std::array<int, 3>{3, 0, 0}));
    EXPECT_EQ(shortTable[3], (std::array<int, 3>{0, 0, 0}));
    CustomMath::Set2DArray("CamsLong", {{1, 1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}});
    EXPECT_EQ(Creation::SeriesCameras("CamsLong")[3], (std::array<int, 3>{4, 4, 4}));
    EXPECT_EQ(Creation::SeriesCameras("Missing")[0], (std::array<int, 3>{0, 0, 0}));

    // The old-save upgrade rebuilds the orders once, and leaves the flip and fold lists alone.
    Data::SetIntArray("CpuSeriesOrder", {5});
    Data::SetStringArray("CpuSeries", {"X", "Y"});
    Data::SetIntArray("FlipSmartphoneSeriesOrder", {7});
    Creation::UpdateSeriesOrder();
    EXPECT_EQ(Data::GetIntArray("CpuSeriesOrder"), (std::vector<int>{0, 1}));
    EXPECT_EQ(Data::GetIntArray("TabletSeriesOrder"), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Data::GetIntArray("FlipSmartphoneSeriesOrder"), (std::vector<int>{7}));
    Data::SetIntArray("CpuSeriesOrder", {1, 0});
    Creation::UpdateSeriesOrder();
    EXPECT_EQ(Data::GetIntArray("CpuSeriesOrder"), (std::vector<int>{1, 0}));
}

TEST_F(CreationNaming, CancelAndTheSameNameResumeEveryValueWhileAnotherSeriesStartsAfresh) {
    Data::SetStringArray("SmartphoneSeries", {"Nova"});
    Data::SetIntArray("SmartphoneSeriesOrder", {0});
    Data::SetStringArray("SmartphoneSeriesLastModels", {"1"});
    auto& c = OpenWizard();
    c.modelInput->SetText("2");
    c.ConfirmName();
    ASSERT_TRUE(c._inCreation);
    Creation::_values[0] = 3;
    Creation::cameraValues[1] = {2, 1, 1};
    // The processor is the one the processor choice chose when the name was confirmed; the system is set here.
    Creation::_componentCompanies[1] = 2;
    Creation::_componentIDs[1] = 1;
    const auto companies = Creation::_componentCompanies;
    const auto ids = Creation::_componentIDs;
    c._designValues[0] = 1;
    c.colors[0] = engine::Color{0.5f, 0.25f, 0.125f, 1};
    const auto values = Creation::_values;
    Settle();
    c.ClickCancelCreation();
    Seconds(1);
    EXPECT_EQ(c.page, 0);
    c.modelInput->SetText("2b");  // only the model changes: still the same product
    c.modelInput->SetText("2");
    c.ConfirmName();
    EXPECT_EQ(Creation::_values, values);
    EXPECT_EQ(Creation::cameraValues[1], (std::array<int, 3>{2, 1, 1}));
    EXPECT_EQ(Creation::_componentCompanies, companies);
    EXPECT_EQ(Creation::_componentIDs, ids);
    EXPECT_EQ(c._designValues[0], 1);
    EXPECT_EQ(c.colors[0], (engine::Color{0.5f, 0.25f, 0.125f, 1}));
    EXPECT_EQ(c._selSmartphoneSection, 0);  // a phone resumes on its processor choice
    EXPECT_TRUE(c._inComponents);

    // A new series is set up from scratch.
    Settle();
    c.ClickCancelCreation();
    Seconds(1);
    c.ChangeSeries(1);
    c.seriesInput->SetText("Orbit");
    c.modelInput->SetText("1");
    c.ConfirmName();
    EXPECT_EQ(Creation::_values[0], 0);
    // No system chosen; the processor choice opens again on the first maker.
    EXPECT_EQ(Creation::_componentCompanies, (std::vector<int>{9, -2}));
    EXPECT_EQ(Creation::_componentIDs[1], -1);
}

TEST_F(CreationNaming, LeavingTheSystemOfficeEndsItsChoiceSoAPhoneReadsNoMinima) {
    Data::SetBool("OSUnlocked", true);
    Data::SetStringArray("OSNames", {"Orbit"});
    Data::SetStringArray("OSNamesSmartphone", {"Orbit"});
    Data::SetInt("OSAmountSmartphone", 1);
    Data::SetIntArray("OSSeriesValuesSmartphone0", std::vector<int>(36, 1));
    auto& c = OpenWizard();
    c.SelectOffice(3);
    c.SelectOSCreationType(1);
    EXPECT_EQ(c.osCreationType, 1);
    c.SelectOffice(0);
    EXPECT_EQ(c.osCreationType, -1);
    c.modelInput->SetText("1");
    c.seriesInput->SetText("Nova");
    c.ConfirmName();
    EXPECT_TRUE(c.osMinValues.empty());
}

}  // namespace
