/*
 * Founds a new game: it takes a free save slot, stores the player's choices and logo, and fills in
 * the starting state of the twelve rival companies and the market. ApplyNewGame leads, ResetAll
 * writes the opening values, and InitializeCompanies and CategoryPopularity draw the random ones.
 * Stored values go through a StoreWriter, which here forwards to Data. A single random generator
 * is passed through it all, so the order of the draws decides the outcome: moving or adding one
 * changes what the same seed gives.
 */
#include "shell/FoundingState.h"

#include "core/Data.h"
#include "core/Variables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Png.h"

#include <algorithm>
#include <array>
#include <memory>

namespace shell {

// ---- Writing to the store ------------------------------------------------------------------------------

void StoreWriter::SetInt(const std::string& key, int value) { Data::SetInt(key, value); }
void StoreWriter::SetLong(const std::string& key, std::int64_t value) { Data::SetLong(key, value); }
void StoreWriter::SetFloat(const std::string& key, float value) { Data::SetFloat(key, value); }
void StoreWriter::SetString(const std::string& key, const std::string& value) { Data::SetString(key, value); }
void StoreWriter::SetBool(const std::string& key, bool value) { Data::SetBool(key, value); }
void StoreWriter::SetIntArray(const std::string& key, const std::vector<int>& value) { Data::SetIntArray(key, value); }
void StoreWriter::SetLongArray(const std::string& key, const std::vector<std::int64_t>& value) {
    Data::SetLongArray(key, value);
}
void StoreWriter::SetIntSetting(const std::string& key, int value) { Data::SetIntSetting(key, value); }
void StoreWriter::SetBoolSetting(const std::string& key, bool value) { Data::SetBoolSetting(key, value); }
// CategoryPopularity reads its own writes back through this, so a value given to SetInt must be
// readable here at once.
int StoreWriter::GetInt(const std::string& key, int defaultValue) { return Data::GetInt(key, defaultValue); }

namespace {

std::string Company(int c) { return "Company" + std::to_string(c); }

// These three tables are indexed by company number, 0 to 11, the same number that goes into the
// store's keys.
const std::array<std::int64_t, 12> kPrices{750'000'000'000, 375'000'000'000, 450'000'000'000, 150'000'000'000,
                                           100'000'000'000, 75'000'000'000,  60'000'000'000,  30'000'000'000,
                                           50'000'000'000,  65'000'000'000,  80'000'000'000,  500'000'000'000};
const std::array<std::int64_t, 12> kFans{300'000'000, 150'000'000, 180'000'000, 80'000'000, 90'000'000, 50'000'000,
                                         40'000'000,  20'000'000,  60'000'000,  60'000'000, 75'000'000, 200'000'000};
const std::array<std::int64_t, 12> kAddFans{2'500'000, 1'250'000, 1'750'000, 750'000, 800'000, 500'000,
                                            400'000,   200'000,   600'000,   650'000, 750'000, 1'500'000};

// Each list holds the companies that make one kind of product. A company may be in several: 0 is
// in all four.
const std::vector<int> kSmartphoneMakers{0, 1, 2, 3, 4, 5, 6, 7};
const std::vector<int> kTabletMakers{0, 1, 3, 4, 8};
const std::vector<int> kCpuMakers{0, 1, 2, 9, 10};
const std::vector<int> kOsMakers{0, 2, 3, 4, 11};
// This and the next table run parallel to kOsMakers by position, not by company number: company 11
// stands fifth there, so it takes the 15 here and the 40 below.
const std::array<int, 5> kOsAddResearch{30, 30, 25, 20, 15};
const std::array<int, 5> kOsResearch{75, 75, 60, 55, 40};

// Levels by key; every key not named stays 0.
std::vector<int> Levels(int office, std::initializer_list<std::pair<const char*, int>> levels) {
    // The length comes from the office's own key list, so the stored array has one level for each
    // characteristic. Office 2 is used for the Cpu values and 3 for the OS values.
    std::vector<int> result(Variables::ComponentKeys(office).size(), 0);
    for (const auto& [key, level] : levels) {
        int index = Variables::CharIndex(office, key);
        // An unknown key is logged and skipped, so a misspelt name leaves its characteristic at 0
        // instead of writing outside the array.
        if (index >= 0) result[static_cast<size_t>(index)] = level;
        else engine::Log::Error(std::string("Founding: no characteristic ") + key);
    }
    return result;
}

std::vector<int> CpuLevels(int company) {
    switch (company) {
        case 0: return Levels(2, {{"performance_cores", 1}, {"efficiency_cores", 1}, {"max_frequency", 3}, {"tech_process", 4}});
        case 1: return Levels(2, {{"efficiency_cores", 1}, {"max_frequency", 2}, {"tech_process", 3}});
        case 9:
            return Levels(2, {{"performance_cores", 1}, {"efficiency_cores", 1}, {"max_frequency", 4}, {"tech_process", 5},
                              {"l3_cache", 1}, {"memory_bus_width", 1}});
        case 10:
            return Levels(2, {{"performance_cores", 1}, {"efficiency_cores", 1}, {"max_frequency", 4}, {"tech_process", 5},
                              {"l3_cache", 1}, {"memory_bus_width", 1}, {"video_core_frequency", 2}, {"unified_processors", 1}});
        // Company 2 is in kCpuMakers but has no case of its own, so it starts with every level at
        // 0.
        default: return Levels(2, {});
    }
}

std::vector<int> OsLevels(int company) {
    switch (company) {
        case 0:
            return Levels(3, {{"home_screen_design", 1}, {"voice_assistant", 1}, {"performance", 1}, {"security", 1},
                              {"resource_intensity", 1}, {"storage_usage", 1}, {"compatibility", 1}, {"localization", 1},
                              {"web_services", 1}});
        case 2:
            return Levels(3, {{"lock_screen_design", 1}, {"performance", 1}, {"security", 1}, {"resource_intensity", 1},
                              {"storage_usage", 1}, {"compatibility", 1}, {"localization", 1}, {"web_services", 1},
                              {"ai_features", 1}});
        case 3:
            return Levels(3, {{"performance", 1}, {"security", 1}, {"resource_intensity", 1}, {"storage_usage", 1},
                              {"compatibility", 1}, {"localization", 1}});
        case 4: return Levels(3, {{"security", 1}, {"storage_usage", 1}, {"localization", 1}});
        default: return Levels(3, {});
    }
}

// Gives random characteristics a starting level of 1. The walk goes in shuffled order because the
// chance falls with each one given; in index order the early characteristics would be favoured.
std::vector<int> StartValues(engine::Random& random, int length, const std::vector<int>& excluded) {
    std::vector<int> result(static_cast<size_t>(length), 0);
    std::vector<int> order(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) order[static_cast<size_t>(i)] = i;
    random.Shuffle(order);
    int chance = 50;
    for (int index : order) {
        int r = random.RangeInclusive(0, 99);  // drawn for every index, excluded or not
        bool isExcluded = std::find(excluded.begin(), excluded.end(), index) != excluded.end();
        // The first test passes for 0 to 50, 51 numbers in 100. Each hit lowers the bound by 5, so
        // after ten hits only a 0 passes, and after eleven the bound is -5 and nothing does: a
        // result never holds more than eleven ones.
        if (r <= chance && !isExcluded) {
            result[static_cast<size_t>(index)] = 1;
            chance -= 5;
        }
    }
    return result;
}

}  // namespace

// Positions in the 62 smartphone values that stay at 0 at the start. They are plain indexes, so a
// change in the order of the characteristics would make them point at others.
const std::vector<int>& FoundingState::ExcludedSmartphoneKeys() {
    static const std::vector<int> keys{9, 14, 15, 18, 19, 21, 22, 26, 28, 32, 34, 38, 39, 40, 41, 42, 44, 45, 54, 55, 56, 61};
    return keys;
}

// The tablet array has 63 values and its own positions, so the smartphone list can't stand in for
// this one.
const std::vector<int>& FoundingState::ExcludedTabletKeys() {
    static const std::vector<int> keys{8,  13, 14, 17, 18, 20, 21, 25, 27, 31, 33, 37,
                                       38, 39, 40, 41, 43, 44, 53, 54, 55, 61, 62};
    return keys;
}

std::vector<int> FoundingState::GenerateSmartphoneStartValues(engine::Random& random) {
    return StartValues(random, 62, ExcludedSmartphoneKeys());
}

std::vector<int> FoundingState::GenerateTabletStartValues(engine::Random& random) {
    return StartValues(random, 63, ExcludedTabletKeys());
}

// Twelve months of revenue for one company, built at the first call and kept for the whole run, so
// the returned reference stays valid. A company outside 0 to 11 makes at() throw.
const std::vector<std::int64_t>& FoundingState::MonthlyRevenue(int company) {
    static const std::array<std::vector<std::int64_t>, 12> histories = [] {
        std::array<std::vector<std::int64_t>, 12> h;
        h[0] = {29'900'000'000, 30'000'000'000, 30'100'000'000, 30'200'000'000, 30'300'000'000, 30'400'000'000,
                30'500'000'000, 30'600'000'000, 30'700'000'000, 30'800'000'000, 30'900'000'000, 31'000'000'000};
        h[1] = {15'000'000'000, 15'100'000'000, 15'200'000'000, 15'300'000'000, 15'400'000'000, 15'500'000'000,
                15'600'000'000, 15'700'000'000, 15'800'000'000, 15'900'000'000, 16'000'000'000, 16'100'000'000};
        h[2] = {18'000'000'000, 18'180'000'000, 18'363'600'000, 18'550'836'000, 18'741'708'360, 18'936'217'084,
                19'134'362'175, 19'336'143'693, 19'541'561'662, 19'750'616'189, 19'963'307'306, 20'179'635'037};
        h[3] = {6'000'000'000, 6'060'000'000, 6'120'600'000, 6'181'806'000, 6'243'618'060, 6'306'036'181,
                6'369'060'362, 6'432'690'604, 6'496'926'906, 6'561'770'269, 6'627'220'702, 6'693'278'203};
        h[4] = {4'000'000'000, 4'040'000'000, 4'080'400'000, 4'121'204'000, 4'162'412'040, 4'204'024'121,
                4'246'040'241, 4'288'460'402, 4'331'284'604, 4'374'512'846, 4'418'145'129, 4'462'181'451};
        h[5] = {3'000'000'000, 3'030'000'000, 3'060'300'000, 3'090'903'000, 3'121'809'030, 3'153'018'091,
                3'184'530'182, 3'216'345'304, 3'248'463'456, 3'280'884'639, 3'313'608'852, 3'346'636'086};
        h[6] = {2'400'000'000, 2'424'000'000, 2'448'240'000, 2'472'722'400, 2'497'447'224, 2'522'414'472,
                2'547'624'145, 2'573'076'240, 2'598'770'762, 2'624'707'708, 2'650'887'080, 2'677'308'871};
        h[7] = {1'200'000'000, 1'212'000'000, 1'224'120'000, 1'236'361'200, 1'248'723'612, 1'261'207'236,
                1'273'812'072, 1'286'538'121, 1'299'385'381, 1'312'353'854, 1'325'443'542, 1'338'654'436};
        h[8] = {1'000'000'000, 1'050'000'000, 1'100'000'000, 1'150'000'000, 1'200'000'000, 1'250'000'000,
                1'300'000'000, 1'350'000'000, 1'400'000'000, 1'450'000'000, 1'500'000'000, 1'550'000'000};
        h[9] = {1'600'000'000, 1'616'000'000, 1'632'160'000, 1'648'481'600, 1'664'964'816, 1'681'610'482,
                1'698'418'410, 1'715'388'418, 1'732'520'419, 1'749'814'420, 1'767'270'421, 1'784'888'422};
        // A copy of company 6's history, so it has to come after that one is filled.
        h[10] = h[6];
        h[11] = std::vector<std::int64_t>(12, 20'000'000'000);
        return h;
    }();
    return histories.at(static_cast<size_t>(company));
}

std::int64_t FoundingState::FirstRent(int mode) {
    // The first rent follows the new game's own mode, as every later upgrade does: hard mode pays half again.
    std::int64_t base = Variables::OFFICE_DEFAULT_EXPENSES[0];
    // A base of 1000 becomes 1500 in mode 2. Halving drops the remainder, so 1001 becomes 1501.
    return mode == 2 ? base + base / 2 : base;
}

// Writes the whole starting record of the rivals. The research points are drawn first and the
// smartphone and tablet values later, from the same generator; the other writes draw nothing.
void FoundingState::InitializeCompanies(engine::Random& random, StoreWriter& w) {
    for (int c = 0; c < 12; ++c) w.SetLong("CompanyPrice" + std::to_string(c), kPrices[static_cast<size_t>(c)]);
    for (int c = 0; c < 12; ++c) w.SetLong(Company(c) + "Fans", kFans[static_cast<size_t>(c)]);
    for (int c = 0; c < 12; ++c) w.SetLong(Company(c) + "AddFans", kAddFans[static_cast<size_t>(c)]);

    // The range includes both ends, so this gives 30 to 49, and the tablet line the same; the Cpu
    // line gives 23 to 36.
    for (int c : kSmartphoneMakers) w.SetInt(Company(c) + "SmartphoneAddResearchPoints", 40 + random.RangeInclusive(-10, 9));
    for (int c : kTabletMakers) w.SetInt(Company(c) + "TabletAddResearchPoints", 40 + random.RangeInclusive(-10, 9));
    for (int c : kCpuMakers) w.SetInt(Company(c) + "CpuAddResearchPoints", 30 + random.RangeInclusive(-7, 6));
    // The loop goes by position because the points are looked up by place in the list, while the
    // key needs the company number found there.
    for (size_t i = 0; i < kOsMakers.size(); ++i) w.SetInt(Company(kOsMakers[i]) + "OSAddResearchPoints", kOsAddResearch[i]);

    // Gives 85 to 114 for smartphones and tablets; the Cpu stock two lines down lies between 65
    // and 84. The OS stock is fixed.
    for (int c = 0; c <= 7; ++c) w.SetInt(Company(c) + "SmartphoneResearchPoints", 100 + random.RangeInclusive(-15, 14));
    for (int c : kTabletMakers) w.SetInt(Company(c) + "TabletResearchPoints", 100 + random.RangeInclusive(-15, 14));
    for (int c : kCpuMakers) w.SetInt(Company(c) + "CpuResearchPoints", 75 + random.RangeInclusive(-10, 9));
    for (size_t i = 0; i < kOsMakers.size(); ++i) w.SetInt(Company(kOsMakers[i]) + "OSResearchPoints", kOsResearch[i]);

    for (int c : {0, 1, 8, 11, 2, 3, 4, 5, 6, 7, 9, 10}) w.SetLongArray("CompanyMonthlyRevenue" + std::to_string(c), MonthlyRevenue(c));

    for (int c = 0; c < 12; ++c) {
        w.SetLong("CompanyStartPrice" + std::to_string(c), kPrices[static_cast<size_t>(c)]);
        const auto& history = MonthlyRevenue(c);
        // The start value is the best month of the history, not the last: 31'000'000'000 for
        // company 0.
        w.SetLong("CompanyStartMonthlyRevenue" + std::to_string(c), *std::max_element(history.begin(), history.end()));
    }
    w.SetBool("StartCompaniesValuesSet", true);
    for (int c = 0; c < 12; ++c) w.SetFloat(Company(c) + "FactoryMultiplier", 0.6f);

    for (int c : kSmartphoneMakers) w.SetIntArray(Company(c) + "SmartphoneValues", GenerateSmartphoneStartValues(random));
    for (int c : kTabletMakers) w.SetIntArray(Company(c) + "TabletValues", GenerateTabletStartValues(random));
    for (int c : kCpuMakers) w.SetIntArray(Company(c) + "CpuValues", CpuLevels(c));
    const std::vector<int> osZeros(Variables::ComponentKeys(3).size(), 0);
    // All OS makers get zeros first, and the next line overwrites those that have levels. Company
    // 11 is left at zeros.
    for (int c : kOsMakers) w.SetIntArray(Company(c) + "OSValues", osZeros);
    for (int c : {0, 2, 3, 4}) w.SetIntArray(Company(c) + "OSValues", OsLevels(c));
    w.SetIntArray(Company(11) + "OSValues", osZeros);

    w.SetIntArray("SmartphoneCompanies", kSmartphoneMakers);
    w.SetIntArray("TabletCompanies", kTabletMakers);
    w.SetIntArray("CpuCompanies", kCpuMakers);
    w.SetIntArray("OSCompanies", kOsMakers);
}

// Splits 100 points of popularity among three categories for each office. The first two are drawn
// and the third takes the rest, so the sum is exact.
void FoundingState::CategoryPopularity(engine::Random& random, StoreWriter& w) {
    for (auto office : Variables::OfficeKeys) {
        const std::string key(office);
        int p0 = std::clamp(40 + random.RangeInclusive(-10, 10), 20, 60);
        w.SetInt(key + "CategoryPopularity0", p0);
        p0 = w.GetInt(key + "CategoryPopularity0");
        int p1 = 30 + random.RangeInclusive(-10, 10);
        // The upper bound leaves the third category at least 20. With p0 at 50 and a draw of +10,
        // p1 would be 40 but is cut to 30, and the third gets 100 - 50 - 30 = 20.
        if (p1 < 20) p1 = 20;
        else if (p1 > 80 - p0) p1 = 80 - p0;
        w.SetInt(key + "CategoryPopularity1", p1);
        p1 = w.GetInt(key + "CategoryPopularity1");
        w.SetInt(key + "CategoryPopularity2", 100 - p0 - p1);
    }
}

// Needs the new slot to be chosen already, since these writes carry no slot number. The companies
// draw from the generator before the categories do.
void FoundingState::ResetAll(const NewGameChoice& choice, engine::Random& random, StoreWriter& w) {
    w.SetLong("Balance", StartBalance);
    w.SetInt("ResearchPoints", 0);
    w.SetString("CompanyName", choice.companyName);
    w.SetInt("OfficeCapacity", 1);
    w.SetLong("OfficeRent", FirstRent(choice.mode));
    w.SetInt("OfficesUnlocked", 1);
    InitializeCompanies(random, w);
    w.SetInt("GameFinished", 0);
    for (int app = 0; app < 4; ++app) w.SetBoolSetting("AppUnlocked" + std::to_string(app), true);
    w.SetInt("SmartphoneMaxPrice", 300);
    w.SetInt("TabletMaxPrice", 350);
    w.SetInt("CpuMaxPrice", 50);
    w.SetInt("OSMaxPrice", 10);
    w.SetString("SaveVersion", choice.version);
    CategoryPopularity(random, w);
}

// Returns false only when a gallery picture was given and could not be kept; the game is founded
// all the same, with a built-in logo.
bool FoundingState::ApplyNewGame(const NewGameChoice& choice, engine::Random& random, StoreWriter* writer) {
    StoreWriter store;
    // A given writer receives the stored values only. The choice of slot, the logo file,
    // Data::LogoSprite and the final save don't go through it.
    StoreWriter& w = writer ? *writer : store;
    // The number indexes OfficeKeys below, so anything outside 0 to 3 falls back to 0.
    const int component = choice.component >= 0 && choice.component < 4 ? choice.component : 0;

    // The first free number from the count on ("SaveId" becomes it); a game under a number is never cleared.
    const int n = Data::StartNewSlot(Data::GetIntSetting("SavesAmount", 0));
    // The count moves past the number taken: if the count was 3 but the first free number is 5, it
    // becomes 6.
    w.SetIntSetting("SavesAmount", n + 1);
    w.SetFloat("AverageExtraCharge", 2.0f);
    // A negative mode is stored as 0. ResetAll still gets the choice unchanged, which makes no
    // difference to the rent, as FirstRent looks only for 2.
    w.SetInt("GameMode", choice.mode < 0 ? 0 : choice.mode);
    w.SetBool(std::string(Variables::OfficeKeys[static_cast<size_t>(component)]) + "Unlocked", true);
    w.SetInt("FirstComponent", component);

    // The logo.
    bool logoKept = true;
    bool fromGallery = false;
    if (choice.galleryPicture && !choice.galleryPicture->Empty()) {
        auto png = engine::Png::Encode(*choice.galleryPicture);
        // The file name uses the slot's number, so this must follow StartNewSlot. The flag is set
        // only once the file is written, so the store doesn't point to a picture that isn't there.
        if (png && engine::FileSystem::WriteAtomic(Data::LogoFile(Data::SaveId()), *png)) {
            w.SetInt("LogoFromGallery", 1);
            Data::LogoSprite = Data::Logo{Data::Logo::Source::File, 0,
                                          std::make_shared<const std::vector<std::uint8_t>>(std::move(*png))};
            fromGallery = true;
        } else {
            engine::Log::Warning("Logo not written: the company starts with a built-in logo");
            logoKept = false;
        }
    }
    // Reached both when no picture was chosen and when one failed; logoKept tells the two apart. A
    // negative logo number becomes 0.
    if (!fromGallery) {
        w.SetInt("LogoFromGallery", 0);
        w.SetInt("LogoID", std::max(0, choice.logoId));
        Data::LogoSprite = Data::Logo{Data::Logo::Source::BuiltIn, std::max(0, choice.logoId), nullptr};
    }

    ResetAll(choice, random, w);
    // Saved once, after the last value is set, so that the save holds the complete starting state.
    Data::Save();
    return logoKept;
}

}  // namespace shell
