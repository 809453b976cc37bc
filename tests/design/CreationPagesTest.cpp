/*
 * Two fixtures drive the product wizard from opposite ends. The store fixture boots only the
 * stored data and calls the wizard's static functions (contracts, component lists, competitors,
 * price scores), while the wizard fixture opens the game screen, confirms a name and then works on
 * a live product in design. Data comes in through string keys such as research levels, sale lists
 * and bought companies. The page code turns it into slider ranges, labels, contracts and costs,
 * which the tests read back. Levels, chosen components and the selected camera are static members
 * shared by the whole wizard, so tests that depend on them set them explicitly before filling a
 * page.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "core/AudioController.h"
#include "core/Data.h"
#include "core/Variables.h"
#include "design/Creation.h"
#include "design/CreationChar.h"
#include "design/CreationServices.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/World.h"
#include "fixtures/market-db/MarketDb.h"
#include "shell/TrainingController.h"
#include "support/StoreFixture.h"
#include "market/PartnershipController.h"
#include "CreationFixture.h"

namespace {

// The pages' own rules on the store alone, on the small round-number database (levels 0..3 priced and
// rated 0, 10, 20, 30; processors and systems 0, 7, 13, 20).
class CreationPagesStore : public StoreFixture {
protected:
    // The small database goes in after the base setup and the boot, so it is the one in force when
    // a test body starts.
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        market_db::Install();
    }
    static NewsComponent Record(std::string name, int price, int rate, std::vector<int> add = {}) {
        NewsComponent r;
        // The integer halving matters for odd prices: a record priced 201 costs 100. The rating
        // 7.25 appears as 7.2 in the list labels, and an empty `add` leaves a system without a
        // device.
        r.name = std::move(name);
        r.price = price;
        r.productionCost = price / 2;
        r.technologyRate = rate;
        r.rating = 7.25f;
        r.valuesArr.value = std::vector<int>(36, 1);
        r.addValuesArr.value = std::move(add);
        return r;
    }
};

// The wizard on the game screen with a product in design, on the same small database.
class CreationPages : public CreationFixture {
protected:
    // A product of `office` confirmed on the name page (operating systems: a new system for phones).
    Creation& Design(int office) {
        // The wizard is opened before the database is installed, so the pages filled afterwards
        // work from the round numbers. The office is unlocked before it is selected, and office 3
        // takes its own path because it has separate name and version fields.
        auto& c = OpenWizard();
        market_db::Install();
        Data::SetBool(std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) + "Unlocked", true);
        if (office == 3) {
            c.SelectOffice(3);
            c.SelectOSCreationType(0);
            Type(c.osNameInput.Get(), "Orbit");
            Type(c.osVersionInput.Get(), "1");
            c.StartOSCreation();
        } else {
            c.SelectOffice(office);
            Type(c.seriesInput.Get(), "Nova");
            Type(c.modelInput.Get(), "1");
            c.ConfirmName();
        }
        // An EXPECT and not an ASSERT, because a fatal gtest assertion can only be used in a
        // function returning void, and this one returns the wizard.
        EXPECT_TRUE(c._inCreation);
        Settle();
        return c;
    }
    // Builds keys such as "SmartphoneCharLevel10", the researched level that caps what a design
    // may use. Pages filled earlier are not refreshed here, so call it before
    // FillCharacteristicRows.
    static void Research(const std::string& officeKey, int id, int level) {
        Data::SetInt(officeKey + "CharLevel" + std::to_string(id), level);
    }
    // `position` counts rows on the page and is not a characteristic id: after
    // FillCharacteristicRows(60, 2), row 1 holds characteristic 61.
    static CreationChar& Row(Creation& c, int position) { return *c._rows[static_cast<size_t>(position)].Get(); }
    // The record accumulates over a test, so a second error sound is checked by a count of 2 and
    // not by a fresh list.
    static std::vector<std::string> Played() { return engine::Audio::Recorder()->Played(); }
};

// ---- levels and their side effects --------------------------------------------------------------------

TEST_F(CreationPages, LevelsSetOutsideADesignAreIgnored) {
    auto& c = Design(0);
    // Only the flag is cleared while the product itself stays, so the refusal of level 2 has to
    // come from the check of `_inCreation`.
    c._inCreation = false;
    c.SetValue(10, 2);
    EXPECT_EQ(c.GetValue(10), 0);
    EXPECT_TRUE(Logged("Not in creation"));
}

TEST_F(CreationPages, AnAccessoryGoesWithItsSupport) {
    // Phone: stylus support 56 clears stylus 61.
    auto& phone = Design(0);
    phone.SetValue(56, 1);
    phone.SetValue(61, 2);
    phone.SetValue(56, 0);
    EXPECT_EQ(phone.GetValue(61), 0);
    // Tablet: keyboard support 56 clears keyboard 62 and leaves the stylus; stylus support 55 clears it.
    auto& tablet = Design(1);
    // Both accessories get levels above 0 so that a clearing can be seen: dropping support 56
    // takes 62 from 3 to 0 while 61 keeps its 2.
    for (auto [id, level] : std::vector<std::pair<int, int>>{{55, 1}, {56, 1}, {61, 2}, {62, 3}}) tablet.SetValue(id, level);
    tablet.SetValue(56, 0);
    EXPECT_EQ(tablet.GetValue(62), 0);
    EXPECT_EQ(tablet.GetValue(61), 2);
    tablet.SetValue(55, 0);
    EXPECT_EQ(tablet.GetValue(61), 0);
}

TEST_F(CreationPages, SystemWallpapersAndDarkModeDriveTheirDesignValues) {
    auto& c = Design(3);
    // Built-in wallpapers (5): value = level in this database, so level 3 offers wallpapers 0..2.
    c.SetValue(5, 3);
    // The highest wallpaper index is the level minus one, 3 giving 2, and it is held at 0 when the
    // level is 0. A new level also selects that highest wallpaper.
    EXPECT_EQ(c._designMaxValues[1], 2);
    EXPECT_EQ(c.GetDesignValue(1), 2);
    // Moving off the maximum first makes the next step telling: if setting level 3 again
    // reselected the newest wallpaper, the value would return to 2.
    c.SetDesignValue(1, 0);
    c.SetValue(5, 3);  // the same level again leaves the chosen wallpaper
    EXPECT_EQ(c.GetDesignValue(1), 0);
    c.SetValue(5, 0);  // no wallpaper built in: the maximum stops at the first one
    EXPECT_EQ(c._designMaxValues[1], 0);
    EXPECT_EQ(c.GetDesignValue(1), 0);

    c.SetValue(4, 1);  // dark mode: the theme follows, even over a light theme chosen since
    EXPECT_EQ(c.GetDesignValue(0), 1);
    // Dark mode behaves differently from the wallpapers here: repeating level 1 pushes the theme
    // back to 1, where repeating wallpaper level 3 left the player's choice alone.
    c.SetDesignValue(0, 0);
    c.SetValue(4, 1);
    EXPECT_EQ(c.GetDesignValue(0), 1);
    c.SetValue(4, 0);
    EXPECT_EQ(c._designMaxValues[0], 0);
    EXPECT_EQ(c.GetDesignValue(0), 0);
}

TEST_F(CreationPages, CameraTwoLivesOnlyInTheCameraTable) {
    auto& c = Design(0);
    Creation::selCamera = 2;
    // The table is indexed by camera and then by characteristic counted from 28, so 28 lands in
    // column 0 and 29 in column 1. For camera 2 the ordinary level of 28 stays 0.
    c.SetValue(28, 3);
    EXPECT_EQ(Creation::cameraValues[2][0], 3);
    EXPECT_EQ(c.GetValue(28), 0);
    // The selected camera is static, so it must go back to 0 before the contrasting case, in which
    // one call updates both the table and the ordinary level.
    Creation::selCamera = 0;
    c.SetValue(29, 2);
    EXPECT_EQ(Creation::cameraValues[0][1], 2);
    EXPECT_EQ(c.GetValue(29), 2);
    // Filling a page writes nothing into the table.
    c._switchingPage = true;
    // With the page-switching flag on, the level 1 sent here must not replace the 2 stored in the
    // table. Without that guard, filling the sliders for one camera could overwrite its saved
    // values.
    c.SetValue(29, 1);
    c._switchingPage = false;
    EXPECT_EQ(Creation::cameraValues[0][1], 2);
}

TEST_F(CreationPages, CameraCountStopsAtFourWhateverTheDatabaseOffers) {
    auto& c = Design(0);
    for (auto [level, count] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {3, 4}, {7, 4}}) {
        // Written straight into the level array so that 7, beyond the database's levels 0..3, can
        // be tried. The count is the level plus one, capped: 0 gives 1, 3 gives 4, and 7 would
        // give 8 but stays at 4.
        Creation::_values[19] = level;
        EXPECT_EQ(c.CameraCount(), count) << level;
    }
}

// ---- rows ------------------------------------------------------------------------------------------------

TEST_F(CreationPages, SlidersStopAtTheResearchedLevelAndAnUpdateAtItsSeriesLevels) {
    auto& c = Design(0);
    Research("Smartphone", 10, 2);
    Creation::_values[10] = 3;  // a stored series level above today's research
    // Filling a row also corrects the stored level: the 3 kept from the series is cut to the
    // researched 2, so slider, label and stored value agree.
    c.FillCharacteristicRows(10, 1);
    EXPECT_EQ(Row(c, 0).slider->MaxValue(), 2);
    EXPECT_EQ(c.GetValue(10), 2);
    EXPECT_EQ(Row(c, 0).value->GetText(), "L2");
    Research("Smartphone", 11, 0);  // not researched at all: fixed at 0
    Creation::_values[11] = 1;
    c.FillCharacteristicRows(11, 1);
    EXPECT_EQ(c.GetValue(11), 0);

    // A new version of an own system cannot go below its last version; a new system can.
    auto& os = Design(3);
    Research("OS", 8, 3);
    os.osMinValues.assign(36, 0);
    // The minimum of a new version comes from this array, indexed by characteristic id. Filling
    // the row raises the stored level to it, so the system ends at 2 even though nothing moved the
    // slider.
    os.osMinValues[8] = 2;
    os.osCreationType = 1;
    os.FillCharacteristicRows(8, 1);
    EXPECT_EQ(Row(os, 0).slider->MinValue(), 2);
    EXPECT_EQ(os.GetValue(8), 2);
    os.osCreationType = 0;
    // The previous fill left level 2 behind, so it is reset by hand. The array still holds 2 for
    // this id, and the row ignores it because the creation type is now 0.
    Creation::_values[8] = 0;
    os.FillCharacteristicRows(8, 1);
    EXPECT_EQ(Row(os, 0).slider->MinValue(), 0);
    EXPECT_EQ(os.GetValue(8), 0);
}

TEST_F(CreationPages, RowsThatDoNotApplyDimUntilTheirSupportIsOn) {
    auto& c = Design(0);
    Research("Smartphone", 61, 3);
    c.FillCharacteristicRows(60, 2);  // rows: screen protector (60), stylus (61)
    EXPECT_FALSE(Row(c, 1).Available());
    EXPECT_FLOAT_EQ(Row(c, 1)._canvasGroup->Alpha(), 0.3f);
    EXPECT_FALSE(Row(c, 1)._canvasGroup->Interactable());
    c.SetValue(56, 1);
    // The row is told to look at its support again and to fade over a quarter of a second. The
    // half second that follows outlasts the fade, so the alpha can be compared with exactly 1.
    Row(c, 1).UpdateAvailability(0.25f);
    Seconds(0.5f);
    EXPECT_TRUE(Row(c, 1).Available());
    EXPECT_FLOAT_EQ(Row(c, 1)._canvasGroup->Alpha(), 1.0f);

    // The title switched off greys the title rows of its pages, wherever they are.
    c.ClickDesignPage(2);  // back-cover page 3: title on/off (6), title font (7), colours (8), angle (9)
    Settle();
    // Unlike the stylus case, no availability call follows: the switch itself passes the change on
    // to rows 1 to 3.
    Row(c, 0).ClickToggle(false);
    Seconds(0.5f);
    EXPECT_EQ(c.GetDesignValue(3), 0);
    for (int p = 1; p <= 3; ++p) EXPECT_FALSE(Row(c, p).Available()) << p;
    Row(c, 0).ClickToggle(true);
    Seconds(0.5f);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(Row(c, p).Available()) << p;
}

TEST_F(CreationPages, TheTechnologyShareShowsThreeSecondsAndOnlyForWhatRates) {
    auto& c = Design(0);
    c.ClickSmartphoneSection(2);  // the first characteristic page: the rows show
    Settle();
    Research("Smartphone", 10, 3);
    // The market's best rating for this characteristic. Level 3 rates 30 in the small database, so
    // 30 / 20 gives the 150% expected below.
    Data::SetInt("SmartphoneMaxTechRate10", 20);
    c.FillCharacteristicRows(10, 1);
    // Three steps of one take the slider from 0 to the researched 3, each restarting the time the
    // share stays visible.
    for (int i = 0; i < 3; ++i) Row(c, 0).ButtonClick(1);
    EXPECT_EQ(Row(c, 0).performanceText->GetText(), "150%");
    // The two waits bracket the three seconds: at 2.5 s the text must still be opaque, at 3.5 s it
    // must be gone.
    Seconds(2.5f);
    EXPECT_GT(Row(c, 0).performanceText->GetColor().a, 0.9f);
    Seconds(1.0f);
    EXPECT_LT(Row(c, 0).performanceText->GetColor().a, 0.01f);  // faded 3 s after the last change

    // The four office tables are copied, one entry is changed and the whole set is put back, so
    // the other characteristics keep their values. The first index is the office and the second
    // the characteristic id.
    auto lines = std::array<std::vector<Data::Characteristic>, 4>{Data::DatabaseLine(0), Data::DatabaseLine(1),
                                                                  Data::DatabaseLine(2), Data::DatabaseLine(3)};
    lines[0][12].technologyRate = {0, 0, 0, 0};  // refresh rate rates nothing
    Data::SetDatabase(lines);
    c.FillCharacteristicRows(12, 1);
    EXPECT_FALSE(Row(c, 0)._showProgressBar);
}

TEST_F(CreationPagesStore, TheTechnologyShareIsCapped) {
    // A rating of 0 gives exactly 0 and is not lifted to the smallest visible share, unlike the
    // next case, where 1 / 1000 = 0.001 is raised to 0.01.
    EXPECT_FLOAT_EQ(CreationChar::TechnologyShare(0, 50), 0.0f);
    EXPECT_FLOAT_EQ(CreationChar::TechnologyShare(1, 1000), 0.01f);
    EXPECT_FLOAT_EQ(CreationChar::TechnologyShare(30, 20), 1.5f);
    // The upper limit is 9.99, that is 999%: 5000 / 1 is cut to it, and so is 10 / 1 below.
    EXPECT_FLOAT_EQ(CreationChar::TechnologyShare(5000, 1), 9.99f);
    EXPECT_FLOAT_EQ(CreationChar::TechnologyShare(10, 0), 9.99f);  // a market best of 0 counts as 1
}

TEST_F(CreationPages, ASwitchIsLockedUntilResearchedAndKeptByAnUpdate) {
    auto& c = Design(3);
    auto lines = std::array<std::vector<Data::Characteristic>, 4>{Data::DatabaseLine(0), Data::DatabaseLine(1),
                                                                  Data::DatabaseLine(2), Data::DatabaseLine(3)};
    // Values of "X" and "V" make the row show a switch where other rows show a slider, which is
    // why the test reads `toggle` from here on.
    lines[3][17].stringValues = {"X", "V", "V", "V"};  // messenger: an on/off feature
    Data::SetDatabase(lines);
    // With level 0 there is nothing to switch on, so the control is locked. Level 1 would free it,
    // were it not for the minimum set next.
    Research("OS", 17, 0);
    c.FillCharacteristicRows(17, 1);
    EXPECT_FALSE(Row(c, 0).toggle->Interactable());
    Research("OS", 17, 1);
    c.osMinValues.assign(36, 0);
    // The last version already had this feature, so its minimum is 1. The switch must then stand
    // on and be locked, since turning it off would take the new version below the old one.
    c.osMinValues[17] = 1;
    c.osCreationType = 1;
    Creation::_values[17] = 1;
    c.FillCharacteristicRows(17, 1);
    EXPECT_TRUE(Row(c, 0).toggle->IsOn());
    EXPECT_FALSE(Row(c, 0).toggle->Interactable());
    EXPECT_TRUE(Row(c, 0).toggleTabLock->ActiveSelf());
    // A phone never reads the system's minima, whatever the last system left behind.
    auto& phone = Design(0);
    phone.osCreationType = 1;
    Research("Smartphone", 8, 3);
    phone.FillCharacteristicRows(8, 1);
    EXPECT_EQ(Row(phone, 0).slider->MinValue(), 0);
}

// ---- supply contracts -------------------------------------------------------------------------------------

TEST_F(CreationPagesStore, ContractEntriesReadBothDecimalMarksAndSkipWhatIsBroken) {
    // The fields are office, company, component number and price multiplier. Formatting uses a
    // decimal point and drops needless zeros, so 0.0 becomes "0".
    EXPECT_EQ(Creation::FormatContract({2, 9, 14}, 0.85f), "2|9|14|0.85");
    EXPECT_EQ(Creation::FormatContract({3, 11, 0}, 0.0f), "3|11|0|0");
    struct Case { const char* entry; bool read; float multiplier; };
    // An entry needs exactly four fields, each readable to its end. Three or five fields, an empty
    // multiplier and trailing letters are refused, and so are "nan" and "inf", which common float
    // parsers accept but which would spoil each price multiplied by them.
    for (Case k : {Case{"2|9|14|0.85", true, 0.85f}, Case{"2|9|14|0,85", true, 0.85f}, Case{"3|2|1|1", true, 1.0f},
                   Case{"2|9|14", false, 0}, Case{"2|9|x|0.5", false, 0}, Case{"2|9|14|0.5|1", false, 0},
                   Case{"2|9|14|nan", false, 0}, Case{"2|9|14|inf", false, 0}, Case{"2|9|14|", false, 0},
                   Case{"2|9|14|0.5abc", false, 0}, Case{"", false, 0}}) {
        const auto parsed = Creation::ParseContract(k.entry);
        EXPECT_EQ(parsed.has_value(), k.read) << k.entry;
        if (parsed) {
            EXPECT_FLOAT_EQ(parsed->second, k.multiplier) << k.entry;
        }
    }
}

TEST_F(CreationPagesStore, ContractsLoadOnlyWhileTheirComponentIsOnSaleAndSaveBack) {
    Data::SetIntArray("Company9CpuOnSale", {14, 15});
    Data::SetIntArray("Company2OSOnSale", {});
    // Two of the five survive: components 14 and 15 are on sale at company 9. Company 2 sells no
    // system, the fourth multiplier is unreadable, and 7 is not an office with components on sale.
    Data::SetStringArray("Contracts", {"2|9|14|0,85", "2|9|15|0.5", "3|2|1|0", "2|9|14|garbage", "7|1|1|1"});
    const auto contracts = Creation::ReadContracts();
    EXPECT_EQ(contracts, (Creation::ContractMap{{{2, 9, 14}, 0.85f}, {{2, 9, 15}, 0.5f}}));
    EXPECT_TRUE(Logged("Contracts: skipped a malformed entry \"2|9|14|garbage\""));
    // Writing back normalises the list: the comma in 0,85 becomes a point and the skipped entries
    // vanish from the store. Reading again must give the same map.
    Creation::WriteContracts(contracts);
    EXPECT_EQ(Data::GetStringArray("Contracts"), (std::vector<std::string>{"2|9|14|0.85", "2|9|15|0.5"}));
    EXPECT_EQ(Creation::ReadContracts(), contracts);
}

TEST_F(CreationPages, TheWizardsContractsAreWrittenWithEverySave) {
    auto& c = OpenWizard();
    // The contract is placed only in the wizard's map. Nothing here calls WriteContracts, so the
    // stored entry has to come from the wizard taking part in the save.
    c.Contracts[{2, 10, 3}] = 0.75f;
    Data::Save();
    EXPECT_EQ(Data::GetStringArray("Contracts"), std::vector<std::string>{"2|10|3|0.75"});
}

// ---- component page ---------------------------------------------------------------------------------------

// The player's processor p: released or not.
void OwnProcessor(int p, bool released) {
    // The number p is part of each key, and the price 100 + p identifies the processor in a label:
    // 113$ is processor 13. No rating is stored, so the labels show 0 stars.
    const std::string n = std::to_string(p);
    Data::SetString("CpuName" + n, "Core " + n);
    Data::SetInt("CpuPrice" + n, 100 + p);
    Data::SetInt("CpuProductionCost" + n, 50);
    Data::SetInt("CpuTechnologyRate" + n, 10);
    Data::SetBool("CpuDevFinished" + n, released);
}

TEST_F(CreationPagesStore, OwnProcessorsNewestFirstAtMostTenAndOnlyReleased) {
    // Fourteen processors, 0 to 13, with only number 12 unreleased. That gives one gap near the
    // front of the list and more entries than the limit of ten.
    for (int p = 0; p < 14; ++p) OwnProcessor(p, p != 12);
    Data::SetInt("CpuAmount", 14);
    Data::SetInt("CpuRealAmount", 13);
    // Company -1 stands for the player and comes after the rivals 9 and 10.
    EXPECT_EQ(Creation::ComponentMakers(2, false), (std::vector<int>{9, 10, -1}));
    const auto list = Creation::ComponentList(2, -1, false, {});
    std::vector<int> ids;
    for (const auto& e : list) ids.push_back(e.id);
    // Counting down from 13 and skipping 12, the tenth entry is 3, so 2, 1 and 0 are left out.
    EXPECT_EQ(ids, (std::vector<int>{13, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
    EXPECT_EQ(list[0].price, "113$ (50$) | 0\u2605");
    // The player's place among the makers depends on this count and not on CpuAmount, which is
    // still 14.
    Data::SetInt("CpuRealAmount", 0);
    EXPECT_EQ(Creation::ComponentMakers(2, false), (std::vector<int>{9, 10}));
}

TEST_F(CreationPagesStore, SystemsAreOfferedOnlyToTheirDevice) {
    // The first added value of a system names its device: 0 for phones, 1 for tablets. The third
    // record has none and must appear in neither list instead of causing a read past the end of an
    // empty array.
    Data::SetNewComponent(3, 2, 0, Record("Droid 1", 40, 30, {0, 2}));
    Data::SetNewComponent(3, 2, 1, Record("Droid Tab", 40, 30, {1, 2}));
    Data::SetNewComponent(3, 2, 2, Record("Broken", 40, 30, {}));  // a record without its device
    Data::SetIntArray("Company2OSOnSale", {0, 1, 2});
    auto names = [](bool tablet) {
        std::vector<std::string> out;
        for (const auto& e : Creation::ComponentList(3, 2, tablet, {})) out.push_back(e.name);
        return out;
    };
    EXPECT_EQ(names(false), std::vector<std::string>{"Droid 1"});
    EXPECT_EQ(names(true), std::vector<std::string>{"Droid Tab"});

    Data::SetString("OSName0", "Orbit 1");
    Data::SetBool("OSDevFinished0", true);
    Data::SetBool("OSForTablets0", true);
    Data::SetInt("OSAmount", 1);
    // The player's systems are counted per device. Only the tablet count is set, so -1 joins the
    // makers for tablets and is absent for phones.
    Data::SetInt("OSRealAmountTablet", 1);
    EXPECT_TRUE(Creation::ComponentList(3, -1, false, {}).empty());
    EXPECT_EQ(Creation::ComponentList(3, -1, true, {}).size(), 1u);
    EXPECT_EQ(Creation::ComponentMakers(3, false), (std::vector<int>{2, 11}));
    EXPECT_EQ(Creation::ComponentMakers(3, true), (std::vector<int>{2, 11, -1}));
}

TEST_F(CreationPagesStore, ABoughtRivalSellsAtHalfOrNothingAndAContractShowsOnTheButton) {
    Data::SetNewComponent(2, 9, 0, Record("Dim 1", 201, 30));
    Data::SetNewComponent(3, 2, 0, Record("Droid 1", 40, 30, {0, 2}));
    Data::SetIntArray("Company9CpuOnSale", {0});
    Data::SetIntArray("Company2OSOnSale", {0});
    EXPECT_EQ(Creation::ComponentList(2, 9, false, {})[0].price, "201$ | 7.2\u2605");
    // The bracket shows what the player pays, truncated to whole dollars: 201 * 0.8 = 160.8
    // becomes 160. A multiplier of exactly 1 marks a refused offer and adds no bracket.
    EXPECT_EQ(Creation::ComponentList(2, 9, false, {{{2, 9, 0}, 0.8f}})[0].price, "201$ (160$) | 7.2\u2605");
    EXPECT_EQ(Creation::ComponentList(2, 9, false, {{{2, 9, 0}, 1.0f}})[0].price, "201$ | 7.2\u2605");  // refused
    // Owning the maker changes the price without any contract: processors cost half, 100.5 cut to
    // 100, and systems cost nothing. A contract still takes precedence over the half, as 201 * 0.4
    // = 80.4 shows with 80.
    Data::SetIntArray("companies_bought", {9, 2});
    EXPECT_EQ(Creation::ComponentList(2, 9, false, {})[0].price, "201$ (100$) | 7.2\u2605");
    EXPECT_EQ(Creation::ComponentList(2, 9, false, {{{2, 9, 0}, 0.4f}})[0].price, "201$ (80$) | 7.2\u2605");
    EXPECT_EQ(Creation::ComponentList(3, 2, false, {})[0].price, "40$ (0$) | 7.2\u2605");
}

// Works on the component page with a controlled market: Phone empties the rivals' sale lists, puts
// the given records on sale and has the page make its first choice again. Tests then select by
// list index and read the static choice, the contracts and the cost.
class CreationComponents : public CreationPages {
protected:
    static NewsComponent Record(std::string name, int price, int rate, std::vector<int> add = {}) {
        NewsComponent r;
        r.name = std::move(name);
        r.price = price;
        r.productionCost = price / 2;
        r.technologyRate = rate;
        r.rating = 7.25f;
        // A record with added values is taken as a system and gets 36 levels, one without as a
        // processor with 23.
        r.valuesArr.value = std::vector<int>(add.empty() ? 23 : 36, 1);
        r.addValuesArr.value = std::move(add);
        return r;
    }
    // A phone in design whose makers sell exactly what the test gives them (the game screen's own first
    // releases are replaced), with the processor choice shown again.
    Creation& Phone(const std::vector<NewsComponent>& processors9, const std::vector<NewsComponent>& systems2,
                    const std::vector<int>& bought = {}) {
        auto& c = Design(0);
        // These rivals' lists are emptied first, so the only offers left are the ones placed
        // below.
        for (int company : {2, 9, 10, 11}) {
            Data::SetIntArray("Company" + std::to_string(company) + "CpuOnSale", {});
            Data::SetIntArray("Company" + std::to_string(company) + "OSOnSale", {});
        }
        std::vector<int> ids;
        // Records are appended to whatever the maker already has, so their numbers need not start
        // at 0. Tests therefore read the ids from the wizard and do not assume them.
        for (size_t i = 0; i < processors9.size(); ++i) ids.push_back(Place(2, 9, processors9[i]));
        Data::SetIntArray("Company9CpuOnSale", ids);
        ids.clear();
        for (size_t i = 0; i < systems2.size(); ++i) ids.push_back(Place(3, 2, systems2[i]));
        Data::SetIntArray("Company2OSOnSale", ids);
        Data::SetIntArray("companies_bought", bought);
        // Choices made while the wizard opened may have left contracts and selections behind. They
        // are cleared before the page is updated, so everything the test sees comes from that
        // single update.
        c.Contracts.clear();
        c._componentButtonIDs = {-1, -1};
        c._selSmartphoneSection = 0;
        c._selComponentOffice = 2;
        // -2 means that no company is chosen yet, because -1 is already the player. The update
        // below then picks the first maker itself.
        Creation::_componentCompanies = {-2, -2};
        Creation::_componentIDs = {-1, -1};
        Creation::_cpuSelected = false;
        Creation::_osSelected = false;
        c.UpdateComponentsSelectionPage();
        return c;
    }
    // Appends a record to a maker's released list; its number.
    static int Place(int office, int company, const NewsComponent& record) {
        const int id = Data::GetComponentsNumber(office, company);
        Data::SetNewComponent(office, company, id, record);
        return id;
    }
    static void ShowSystems(Creation& c) {
        // Section 0 is the processor choice and section 1 the system choice. The page has to be
        // updated after the switch for a system to be selected.
        c._selSmartphoneSection = 1;
        c.UpdateComponentsSelectionPage();
    }
};

TEST_F(CreationComponents, ChoosingABoughtRivalsPartsWritesTheirContracts) {
    auto& c = Phone({Record("Dim 1", 201, 30)}, {Record("Droid 1", 40, 30, {0, 2})}, {9, 2});
    EXPECT_EQ(c._componentTypeCompanies, (std::vector<int>{9, 10}));
    EXPECT_EQ(Creation::_componentCompanies[0], 9);
    const int cpu = Creation::_componentIDs[0];
    // No negotiation took place: choosing the part of a bought maker stored the half price as a
    // contract.
    EXPECT_FLOAT_EQ(c.ContractMultiplier(2, 9, cpu), 0.5f);
    EXPECT_EQ(c._productionCost, 100);  // every level 0 costs nothing; half of 201
    ShowSystems(c);
    EXPECT_FLOAT_EQ(c.ContractMultiplier(3, 2, Creation::_componentIDs[1]), 0.0f);
    EXPECT_EQ(c._productionCost, 100);  // a free system adds nothing to the cost
    EXPECT_FALSE(c.osNotInstalled->ActiveSelf());
    EXPECT_FALSE(c.partnershipButton->GetComponent<engine::CanvasGroup>()->Interactable());
}

TEST_F(CreationComponents, AMakerWithNothingToOfferSelectsNothing) {
    auto& c = Phone({Record("Dim 1", 201, 30), Record("Dim 2", 301, 40)}, {});
    // A copy, because choosing a company rebuilds the wizard's own list, and these ids are still
    // needed after it has been emptied.
    const auto listed = c._componentsListIDs;
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(c.partnershipButton->GetComponent<engine::CanvasGroup>()->Interactable());
    c.SelectComponent(1);
    EXPECT_EQ(Creation::_componentIDs[0], listed[1]);
    // The log is emptied here so that the loop below judges only the lines caused by choosing a
    // maker without products.
    ClearLog();
    // The argument is an index into the makers shown, 9 and 10, and not a company number. The
    // company stays chosen while the component becomes -1 and the cost falls to 0.
    c.SelectComponentCompany(1);  // rival 10 sells nothing
    EXPECT_EQ(Creation::_componentCompanies[0], 10);
    EXPECT_EQ(Creation::_componentIDs[0], -1);
    EXPECT_TRUE(c._componentButtons.empty());
    EXPECT_EQ(c._productionCost, 0);
    EXPECT_FALSE(c.partnershipButton->GetComponent<engine::CanvasGroup>()->Interactable());
    for (const auto& line : LogLines()) EXPECT_EQ(line.find("Evaluation"), std::string::npos) << line;
    c.SelectComponentCompany(0);  // back to rival 9: its first product, not the one chosen before
    EXPECT_EQ(Creation::_componentIDs[0], listed[0]);
    // Back to the same maker keeps the product chosen, unless it is no longer listed.
    c.SelectComponent(1);
    c.SelectComponentCompany(0);
    EXPECT_EQ(Creation::_componentIDs[0], listed[1]);
    // The chosen second product is taken off sale. Choosing the same maker again then has to fall
    // back to the first product still listed.
    Data::SetIntArray("Company9CpuOnSale", {listed[0]});
    c.SelectComponentCompany(0);
    EXPECT_EQ(Creation::_componentIDs[0], listed[0]);
}

TEST_F(CreationComponents, NoSystemOnOfferMeansNoSystemInstalled) {
    auto& c = Phone({}, {});
    ShowSystems(c);
    // A maker can be chosen without a product. The system counts as installed only by its
    // component id, so InstalledOs is empty and the compatibility check has nothing to object to.
    EXPECT_EQ(Creation::_componentCompanies[1], 2);
    EXPECT_EQ(Creation::_componentIDs[1], -1);
    EXPECT_FALSE(Creation::InstalledOs().has_value());
    std::vector<std::string> keys;
    EXPECT_TRUE(Creation::CheckSmartphoneCompatibility(keys));
}

TEST_F(CreationComponents, TheTutorialOffersNoNegotiationAndNoBuyOut) {
    // The flag must be on while Phone updates the page, since the contract of a bought maker would
    // be written then. It is static and outlives the test, so it is switched off before the first
    // expectation.
    shell::TrainingController::IsTraining = true;
    auto& c = Phone({Record("Dim 1", 201, 30)}, {}, {9});
    shell::TrainingController::IsTraining = false;
    EXPECT_TRUE(c.Contracts.empty());
    EXPECT_FALSE(c.partnershipButton->GetComponent<engine::CanvasGroup>()->Interactable());
}

TEST_F(CreationComponents, TheNegotiateButtonOpensThePriceTalkWithTheWizardsHooks) {
    auto& c = Phone({Record("Dim 1", 200, 30)}, {});
    const int id = Creation::_componentIDs[0];
    c.PartnershipClick();
    auto* talk = PartnershipController::Instance();
    ASSERT_TRUE(talk);
    EXPECT_EQ(talk->_creationCompany, 9);
    EXPECT_EQ(talk->_creationID, id);
    // The slider value is the share of the price offered, here a tenth. A refusal is remembered as
    // multiplier 1, the full price, and closes further talks on this component.
    talk->CreationConversationSliderChanged(0.1f);  // far below any threshold: refused
    talk->ConfirmCreationOffer();
    EXPECT_FLOAT_EQ(c.ContractMultiplier(2, 9, id), 1.0f);
    // Checks that an entry really exists, since a multiplier of 1 alone would not show that the
    // refusal was stored.
    EXPECT_EQ(c.Contracts.count({2, 9, id}), 1u);
    EXPECT_FALSE(c.partnershipButton->GetComponent<engine::CanvasGroup>()->Interactable());
}

// ---- price --------------------------------------------------------------------------------------------------

TEST_F(CreationPages, ThePriceIsTheCostTimesTheSliderTruncated) {
    auto& c = Design(0);
    c._productionCost = 201;
    // Passing through 2.0 makes sure that 1.5 is a change of value. The price is then 201 * 1.5 =
    // 301.5, cut to 301, and the surcharge is 301 - 201 = 100.
    c.priceSlider->SetValue(2.0f);
    c.priceSlider->SetValue(1.5f);
    EXPECT_EQ(c._price, 301);
    EXPECT_EQ(c.priceText->GetText(), "301$");
    EXPECT_EQ(c.priceAddPercentText->GetText(), "150%");
    EXPECT_EQ(c.priceAddText->GetText(), "+100$");
    c.priceSlider->SetValue(1.0f);
    EXPECT_EQ(c.priceAddText->GetText(), "0$");
}

TEST_F(CreationPages, PriceStepsStopAtTheRangeAndAZeroCostChangesNothing) {
    auto& c = Design(0);
    AudioController::CreateStandard(engine::GameObject::Create("Sounds"));
    Seconds(1.1f);  // a sound player is silent for its first second
    c._productionCost = 100;
    // The range ends at five times the cost, 500. From 498 a step of 5 would reach 503, so it is
    // shortened to the limit without an error sound, and the slider follows to 5.0.
    c._price = 498;
    c.AddPrice(5);
    EXPECT_EQ(c._price, 500);
    EXPECT_EQ(c.priceText->GetText(), "500$");
    EXPECT_FLOAT_EQ(c.priceSlider->Value(), 5.0f);
    EXPECT_TRUE(Played().empty());
    c.AddPrice(5);
    EXPECT_EQ(c._price, 500);
    EXPECT_EQ(Played(), std::vector<std::string>{"error"});
    EXPECT_TRUE(c._changePrice);
    // The lower end is the cost itself. A step down from 100 is refused outright and adds the
    // second error sound.
    c._price = 100;
    c.AddPrice(-1);
    EXPECT_EQ(c._price, 100);
    EXPECT_EQ(Played().size(), 2u);

    // The slider position is price divided by cost, so a zero cost would give 0 / 0. The step has
    // to be dropped before that division.
    c._productionCost = 0;
    c._price = 0;
    c.AddPrice(10);
    EXPECT_EQ(c._price, 0);
    EXPECT_FALSE(std::isnan(c.priceSlider->Value()));
}

TEST_F(CreationPagesStore, CompetitorsRankByRatingPerPriceToTechnology) {
    // The price categories derive from this maximum. Category 0 ends at 500, which keeps the
    // product priced 900 out of the list despite its high rating.
    Data::SetInt("SmartphoneMaxPrice", 1000);
    Data::SetIntArray("SmartphoneCompanies", {0, 1});
    auto record = [](std::string name, int price, int rate, float rating) {
        NewsComponent r;
        r.name = std::move(name);
        r.price = price;
        r.technologyRate = rate;
        r.rating = rating;
        return r;
    };
    // Category 0 (up to 500): rates 8 / (200 / 100) = 4, 6 / (300 / 300) = 6, a tie of 4, and 0 for no rating.
    Data::SetNewComponent(0, 0, 0, record("A", 200, 100, 8));
    Data::SetNewComponent(0, 0, 1, record("B", 300, 300, 6));
    Data::SetNewComponent(0, 1, 0, record("C", 400, 200, 8));
    Data::SetNewComponent(0, 1, 1, record("Free", 0, 0, 0));  // 0 / (0 / 0): counts 0, never NaN
    Data::SetNewComponent(0, 1, 2, record("Dear", 900, 900, 9));
    Data::SetIntArray("Company0SmartphoneOnSale", {0, 1});
    Data::SetIntArray("Company1SmartphoneOnSale", {0, 1, 2});
    const auto all = Creation::PriceCompetitors(0, 0);
    std::vector<std::string> names;
    for (const auto& e : all) {
        names.push_back(e.name);
        EXPECT_FALSE(std::isnan(e.rate));
    }
    // B leads with 6. A and C tie at 4 and keep the order in which they were read.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "A", "C", "Free"}));
    // Up to three products are named. The total in front and the dots behind appear only when
    // there are more, so the same list cut to three loses both.
    EXPECT_EQ(Creation::CompetitorsText(all), "4 products: B (300$), A (200$), C (400$)...");
    EXPECT_EQ(Creation::CompetitorsText({all.begin(), all.begin() + 3}), "B (300$), A (200$), C (400$)");
    EXPECT_EQ(Creation::CompetitorsText({}), "No products yet");

    // The player's own products count from the start of their development, newest first.
    Data::SetInt("SmartphoneAmount", 1);
    Data::SetString("SmartphoneName0", "Nova 1");
    Data::SetInt("SmartphonePrice0", 250);
    Data::SetInt("SmartphoneTechnologyRate0", 250);
    Data::SetFloat("SmartphoneRating0", 6);
    EXPECT_EQ(Creation::PriceCompetitors(0, 0)[1].name, "Nova 1");  // 6 ties with B and comes after it
}

TEST_F(CreationPagesStore, TheSystemPriceIsScoredAgainstTheRecommendation) {
    // With the first argument held at 10, the score falls as the second rises: 5 gives 10, 10
    // gives 5 and 20 gives 1. A price of 0 stays at 10, the same as for 5.
    EXPECT_FLOAT_EQ(Creation::OsPriceScore(10, 10), 5.0f);
    EXPECT_FLOAT_EQ(Creation::OsPriceScore(10, 5), 10.0f);
    EXPECT_FLOAT_EQ(Creation::OsPriceScore(10, 20), 1.0f);
    EXPECT_FLOAT_EQ(Creation::OsPriceScore(10, 0), 10.0f);
}

TEST_F(CreationPages, ASystemsLicenceAndPrice) {
    auto& c = Design(3);
    EXPECT_GE(c._price, 1);  // a system's price starts at 1 $
    c.SelectOSLicenseType(1);
    EXPECT_EQ(c._osLicenseType, 1);
    c.SelectOSLicenseType(1);  // the same licence again changes nothing
    EXPECT_EQ(c._osLicenseType, 1);
    c.SelectOSLicenseType(2);
    Seconds(0.5f);
    EXPECT_TRUE(c.osPriceSliderCg->Interactable());
    // For a system the slider holds the price in dollars, not a multiple of the cost as for a
    // phone, so 40 on the slider is 40$ and a step of -1 gives 39.
    c.osPriceSlider->SetValue(40);
    EXPECT_EQ(c._price, 40);
    EXPECT_EQ(c.osPriceText->GetText(), "40$");
    c.AddOSPrice(-1);
    EXPECT_EQ(c._price, 39);
}

}  // namespace
