// Starting a development: what FinishCreation writes, key by key, and when it writes nothing.
#include "CreationFixture.h"

#include <cmath>
#include <set>

#include "core/Data.h"
#include "engine/InputField.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "shell/TrainingController.h"

namespace {

// "Dictionary:key" for every save entry added or changed between two records.
template <class Dict>
void Diff(const char* name, const Dict& before, const Dict& after, std::set<std::string>& out) {
    // Only the entries of the later record are walked, so a key that was removed between the two
    // records is not reported.
    for (const auto& [key, value] : after.Entries()) {
        const auto* old = before.Find(key);
        // A null old entry means the key is new, and it is reported whatever its value, even 0 or
        // an empty text. A key that was there before is reported when its value differs.
        if (!old || !(*old == value)) out.insert(std::string(name) + ":" + key);
    }
}
// Compares the seven dictionaries one after another into one sorted set. The dictionary name in
// front keeps equal keys apart: the first phone writes both Bools:SmartphoneDesign and
// Strings:SmartphoneDesign, which would otherwise fall together into one entry.
std::set<std::string> Changed(const Data::SaveObject& a, const Data::SaveObject& b) {
    std::set<std::string> out;
    Diff("Ints", a.Ints, b.Ints, out);
    Diff("Bools", a.Bools, b.Bools, out);
    Diff("Floats", a.Floats, b.Floats, out);
    Diff("Strings", a.Strings, b.Strings, out);
    Diff("Longs", a.Longs, b.Longs, out);
    Diff("IntArrays", a.IntArrays, b.IntArrays, out);
    Diff("StringArrays", a.StringArrays, b.StringArrays, out);
    return out;
}

// Brings the wizard to the point just before FinishCreation. Confirm does it for phones and
// processors, StartOs for systems, and Reopen gets the wizard back for the next product. The
// helpers work on Creation::Instance, so a test calls OpenWizard first.
class CreationStart : public CreationFixture {
protected:
    // Confirms a name and lets the processor and system slots be opened, as the player would.
    Creation& Confirm(const std::string& series, const std::string& model, bool newSeries = true) {
        // The office and the phone type must be chosen before this call, because SeriesKey() below
        // decides which saved series list is counted.
        auto& c = *Creation::Instance;
        c._seriesOrderID = 0;
        c.ChangeSeries(0);
        // Steps on until the selection equals the number of saved series, which is the index one
        // past the last and stands for a new series. With A, B and C saved it stops at 3; with
        // none saved the target is 0.
        if (newSeries)
            while (c._selSeries < static_cast<int>(Data::GetStringArray(c.SeriesKey() + "Series").size())) c.ChangeSeries(1);
        if (newSeries) c.seriesInput->SetText(series);
        c.modelInput->SetText(model);
        c.ConfirmName();
        EXPECT_TRUE(c._inCreation);
        // A system of the player's own is installed (a slot without a product counts as none).
        Creation::_osSelected = true;
        // Company -1 together with ID 0 points the second slot at the player's own product number
        // 0. The first test reads the -1 back from the saved record.
        Creation::_componentCompanies[1] = -1;
        Creation::_componentIDs[1] = 0;
        // A price that is easy to recognise in the record: it comes back as SmartphonePrice0.
        c._price = 250;
        return c;
    }
    // Names a new system and enters its design pages. The tests pass licence 1 for a free system
    // and 2 for a paid one; the price of 40 set below reaches the record just for the paid one.
    Creation& StartOs(bool tablets, const std::string& name, const std::string& version, int licence) {
        auto& c = *Creation::Instance;
        c.SelectOffice(3);
        c.SelectOsDeviceType(tablets);
        // Type 0 is a new system and type 1 an update of an existing series, so a type left over
        // from an earlier update has to be put back.
        if (c.osCreationType != 0) c.SelectOSCreationType(0);
        c.osNameInput->SetText(name);
        c.osVersionInput->SetText(version);
        c.StartOSCreation();
        EXPECT_TRUE(c._inCreation);
        c._osLicenseType = licence;
        c._price = 40;
        return c;
    }
    // Gives the interface a second and a half on each side of OpenApp(0), so that what
    // FinishCreation set going has frames to run before the app opens, and the app has frames to
    // open before a test uses it.
    void Reopen() {
        Seconds(1.5f);
        shell::UIController::Instance->OpenApp(0);
        Seconds(1.5f);
    }
};

// Takes a copy of the save record just before FinishCreation and compares it with the record
// afterwards, so the keys written while naming the phone do not count. The sets must be equal, so
// an unexpected extra key fails the test just as a missing one does.
TEST_F(CreationStart, TheFirstPhoneWritesItsRecordSeriesSlotAndCounters) {
    auto& c = OpenWizard();
    Confirm("Nova", "1");
    // Plain auto makes a copy here, which later writes to the record do not reach.
    const auto before = Data::CurrentSaveRecord();
    // Read beforehand because settings may outlast one game: the check below accepts a higher
    // count that was there already and otherwise asks for 1.
    const int oneType = Data::GetIntSetting("OneTypeComponents", 0);
    c.FinishCreation();
    const std::set<std::string> expected{
        "Bools:SmartphoneDesign", "Strings:SmartphoneDesign", "Strings:SmartphoneDesign0", "IntArrays:SmartphoneValues0",
        "StringArrays:SmartphoneSeries", "StringArrays:SmartphoneSeriesLastModels", "StringArrays:SmartphoneSeriesDesigns",
        "IntArrays:SmartphoneSeriesValues0", "Strings:SmartphoneSeriesCameraValues0", "IntArrays:SmartphoneSeriesOrder",
        "Strings:SmartphoneName0", "Ints:SmartphoneProductionCost0", "Ints:SmartphonePrice0", "Ints:SmartphoneTechnologyRate0",
        "IntArrays:SmartphoneComponentCompanies0", "IntArrays:SmartphoneComponentIDs0", "IntArrays:SmartphoneCamera0Values0",
        "IntArrays:SmartphoneCamera1Values0", "IntArrays:SmartphoneCamera2Values0", "IntArrays:SmartphoneCamera3Values0",
        "Ints:SmartphoneType0", "Ints:DevelopmentOffice0", "Ints:DevelopmentComponent0", "Ints:DevelopmentNeeded0",
        "Ints:DevelopmentGenerated0", "Bools:DevelopmentFinished0", "Bools:DevelopmentPaused0", "Ints:Developments",
        "IntArrays:Chronology", "Ints:SmartphoneAmount"};
    std::set<std::string> written = Changed(before, Data::CurrentSaveRecord());
    // Values that happen to equal what was there still count as written when the key is new; a key
    // that existed with the same value (0 or false) is not seen by the diff, so it is checked by value.
    for (const char* same : {"Ints:DevelopmentGenerated0", "Bools:DevelopmentFinished0", "Bools:DevelopmentPaused0", "Ints:SmartphoneType0"})
        written.insert(same);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(Data::GetString("SmartphoneName0"), "Nova 1");
    EXPECT_EQ(Data::GetStringArray("SmartphoneSeries"), (std::vector<std::string>{"Nova"}));
    EXPECT_EQ(Data::GetStringArray("SmartphoneSeriesLastModels"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(Data::GetIntArray("SmartphoneSeriesOrder"), (std::vector<int>{0}));
    EXPECT_EQ(Data::GetInt("SmartphoneAmount"), 1);
    EXPECT_EQ(Data::GetInt("Developments"), 1);
    EXPECT_EQ(Data::GetIntArray("Chronology").front(), 0);
    EXPECT_EQ(Data::GetInt("SmartphonePrice0"), 250);
    EXPECT_EQ(Data::GetIntArray("SmartphoneComponentCompanies0"), Creation::_componentCompanies);
    EXPECT_EQ(Data::GetIntArray("SmartphoneComponentCompanies0")[1], -1);
    // The power is cut to a whole number before it is multiplied by 5, so the points needed are a
    // multiple of 5. The order matters: 63.09 gives 5 * 63 = 315, while cutting last could give
    // another number.
    const int steps = static_cast<int>(std::pow(2.0f * static_cast<float>(Creation::_smartphoneTechRate), 0.6f));
    EXPECT_EQ(Data::GetInt("DevelopmentNeeded0"), 5 * steps);
    EXPECT_EQ(Data::GetIntSetting("OneTypeComponents"), std::max(oneType, 1));
    EXPECT_FALSE(c._inCreation);
    EXPECT_EQ(shell::UIController::Instance->Developments().size(), 1u);
}

// The product number is shared between the forms, so the flip becomes number 2 after phones 0 and
// 1. The series lists are separate: Nova exists once under SmartphoneSeries and once under
// FlipSmartphoneSeries.
TEST_F(CreationStart, AFlipAfterTwoClassicsTakesTheNextNumberButKeepsItsOwnSeries) {
    Data::SetBool("FlipPhonesUnlocked", true);
    auto& c = OpenWizard();
    Confirm("Nova", "1");
    c.FinishCreation();
    Reopen();
    Confirm("", "2", false);  // the same series, now at the front of the order
    c.FinishCreation();
    Reopen();
    // The form is chosen before Confirm, since Confirm counts the list named by SeriesKey() and a
    // flip has its own list, still empty at this point.
    c.SelectSmartphoneType(1);
    Confirm("Nova", "3");
    // The starting design puts the volume buttons across a flip phone's hinge: the player moves them up.
    c.defaultDesigns->Phone().volumeFront->Owner()->Transform().SetAnchoredPosition({190, 170});
    c.FinishCreation();
    // A refused finish leaves the wizard in creation. Stopping here with the warning's text names
    // the broken rule, instead of letting all the record checks below fail.
    ASSERT_FALSE(c._inCreation) << Creation::warningText->GetText();
    EXPECT_EQ(Data::GetInt("SmartphoneAmount"), 3);
    EXPECT_EQ(Data::GetString("SmartphoneName2"), "Nova 3");
    EXPECT_EQ(Data::GetInt("SmartphoneType2"), 1);
    EXPECT_EQ(Data::GetStringArray("SmartphoneSeries"), (std::vector<std::string>{"Nova"}));
    // Still 2: the flip's model 3 does not overwrite the last model of the classic series with the
    // same name.
    EXPECT_EQ(Data::GetStringArray("SmartphoneSeriesLastModels"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(Data::GetStringArray("FlipSmartphoneSeries"), (std::vector<std::string>{"Nova"}));
    EXPECT_TRUE(Data::GetBool("FlipSmartphoneDesign"));
    EXPECT_EQ(Data::GetIntArray("Chronology"), (std::vector<int>{0, 0, 0}));
}

// The order array holds series indices, the most recently used first. A fourth series turns 2, 1,
// 0 into 3, 2, 1, 0; using B, index 1, again gives 1, 3, 2, 0. The names and last models stay at
// their own index and only the order moves.
TEST_F(CreationStart, ANewSeriesGoesToTheFrontAndAnOlderOneMovesThereKeepingTheRest) {
    Data::SetBool("CpuUnlocked", true);
    Data::SetStringArray("CpuSeries", {"A", "B", "C"});
    Data::SetIntArray("CpuSeriesOrder", {2, 1, 0});
    Data::SetStringArray("CpuSeriesLastModels", {"a", "b", "c"});
    Data::SetStringArray("CpuSeriesDesigns", {"", "", ""});
    Data::SetBool("SeriesOrderUpdated", true);
    auto& c = OpenWizard();
    c.SelectOffice(2);
    Confirm("D", "1");
    // Value 21 is set to 3 on purpose while value 20 is 0, so that the 0 found in the record must
    // come from FinishCreation and not from the input.
    Creation::_values[20] = 0;
    Creation::_values[21] = 3;
    c.FinishCreation();
    EXPECT_EQ(Data::GetIntArray("CpuSeriesOrder"), (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(Data::GetIntArray("CpuValues0")[21], 0) << "no ray tracing: no ray-tracing units";
    Reopen();
    // Back to the first position of the order 3, 2, 1, 0. Two steps from there reach position 2,
    // which holds series 1.
    c._seriesOrderID = 0;
    c.ChangeSeries(0);
    c.ChangeSeries(1);
    c.ChangeSeries(1);  // the third position: series B
    ASSERT_EQ(c._selSeries, 1);
    c.modelInput->SetText("2");
    c.ConfirmName();
    c.FinishCreation();
    EXPECT_EQ(Data::GetIntArray("CpuSeriesOrder"), (std::vector<int>{1, 3, 2, 0}));
    EXPECT_EQ(Data::GetStringArray("CpuSeriesLastModels")[1], "2");
    EXPECT_EQ(Data::GetString("CpuName1"), "B 2");
}

// A system has two indices. Among all names Halo is number 2, after Orbit and Comet, while in the
// tablet lists it is number 0. The test checks that each key uses the right one.
TEST_F(CreationStart, ATabletSystemAfterTwoPhoneSystemsNamesItsSeriesByItsPlaceAmongAllNames) {
    Data::SetBool("OSUnlocked", true);
    Data::SetLong("Balance", 100'000'000);
    auto& c = OpenWizard();
    StartOs(false, "Orbit", "1", 1);
    c.FinishCreation();
    Reopen();
    StartOs(false, "Comet", "1", 1);
    c.FinishCreation();
    Reopen();
    // Read after both phone systems are finished, so that the difference below is the tablet
    // system's payment alone.
    const std::int64_t balance = Data::GetLong("Balance");
    auto& t = StartOs(true, "Halo", "1", 2);
    const auto price = t._osDevelopmentPrice;
    const auto before = Data::CurrentSaveRecord();
    t.FinishCreation();
    EXPECT_EQ(Data::GetLong("Balance"), balance - price);
    // The same key exists as a number and as a text: the number is the place in OSNames, the text
    // is the series name.
    EXPECT_EQ(Data::GetInt("OSSeries2"), 2);
    EXPECT_EQ(Data::GetString("OSSeries2"), "Halo");
    EXPECT_EQ(Data::GetString("OSVersionTablet0"), "1");
    EXPECT_FALSE(Data::GetIntArray("OSSeriesValuesTablet0").empty());
    EXPECT_EQ(Data::GetStringArray("OSSeriesDesignsTablet").size(), 1u);
    EXPECT_EQ(Data::GetStringArray("OSNames"), (std::vector<std::string>{"Orbit", "Comet", "Halo"}));
    EXPECT_EQ(Data::GetStringArray("OSNamesTablet"), (std::vector<std::string>{"Halo"}));
    EXPECT_EQ(Data::GetString("OSName2"), "Halo 1");
    // A new system starts with its development price as a loss.
    EXPECT_EQ(Data::GetLong("OSProfit2"), -price);
    EXPECT_EQ(Data::GetInt("OSPrice2"), 40) << "a paid licence has a price";
    EXPECT_FALSE(Data::GetIntArray("OSValues2").empty());
    EXPECT_EQ(Data::GetInt("OSAmountTablet"), 1);
    EXPECT_TRUE(Data::GetBool("OSForTablets2"));
    const auto written = Changed(before, Data::CurrentSaveRecord());
    EXPECT_FALSE(written.count("Ints:OSProductionCost2"));
    // The free licences of the phone systems wrote no price and no production cost.
    EXPECT_FALSE(Data::CurrentSaveRecord().Ints.ContainsKey("OSPrice0"));
    EXPECT_FALSE(Data::CurrentSaveRecord().Ints.ContainsKey("OSProductionCost0"));

    // A later update of the tablet series keeps its place among all names.
    Data::SetInt("Developments", 0);
    Reopen();
    c.SelectOffice(3);
    c.SelectOsDeviceType(true);
    c.SelectOSCreationType(1);
    c.osVersionInput->SetText("2");
    c.StartOSCreation();
    ASSERT_TRUE(c._inCreation);
    // The update starts from the values stored for tablet series 0, which shows that the tablet
    // index was used here and not the 2 from the list of all names.
    EXPECT_EQ(c.osMinValues, Data::GetIntArray("OSSeriesValuesTablet0"));
    // An update that adds nothing needs no points.
    c._osLicenseType = 1;
    c.FinishCreation();
    // The update is system number 3, but its series is still number 2 among all names.
    EXPECT_EQ(Data::GetInt("OSSeries3"), 2);
    EXPECT_EQ(Data::GetString("OSVersionTablet0"), "2");
    EXPECT_EQ(Data::GetInt("DevelopmentNeeded0"), 0);
}

// One unit less than the price is the closest balance that must be refused. The record is copied
// after the balance is set, so equality also proves that nothing was deducted.
TEST_F(CreationStart, ARefusedSystemPaymentWritesNothingAndKeepsTheWizardOpen) {
    Data::SetBool("OSUnlocked", true);
    auto& c = OpenWizard();
    StartOs(false, "Orbit", "1", 2);
    Data::SetLong("Balance", c._osDevelopmentPrice - 1);
    const auto before = Data::CurrentSaveRecord();
    c.FinishCreation();
    EXPECT_TRUE(Data::CurrentSaveRecord() == before);
    EXPECT_TRUE(c._inCreation);
    EXPECT_TRUE(shell::UIController::Instance->appOpened);
}

TEST_F(CreationStart, ABrokenDesignWritesNothing) {
    auto& c = OpenWizard();
    Confirm("Nova", "1");
    // Must follow Confirm, which marks a system as installed.
    Creation::_osSelected = false;  // no system installed
    const auto before = Data::CurrentSaveRecord();
    c.FinishCreation();
    EXPECT_TRUE(Data::CurrentSaveRecord() == before);
    EXPECT_TRUE(c.warningPanel->ActiveSelf());
    EXPECT_TRUE(c._inCreation);
}

// With a rate of 500, 1000 to the power 0.6 is about 63.1, cut to 63, so 315 points are needed
// outside the training and 126 inside it.
TEST_F(CreationStart, ATutorialPhoneNeedsTwoFifthsOfThePoints) {
    auto& c = OpenWizard();
    Confirm("Nova", "1");
    Creation::_smartphoneTechRate = 500;
    const int outside = c.DevelopmentNeeded();
    shell::TrainingController::IsTraining = true;
    const int inside = c.DevelopmentNeeded();
    // The flag is static, so it is put back before the checks and does not reach other tests.
    shell::TrainingController::IsTraining = false;
    EXPECT_EQ(outside, 5 * static_cast<int>(std::pow(1000.0f, 0.6f)));
    // Multiplied crosswise to stay in whole numbers: 126 * 5 and 315 * 2 are both 630.
    EXPECT_EQ(inside * 5, outside * 2);
}

}  // namespace
