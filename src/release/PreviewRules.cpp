/*
 * Holds the preview's decisions apart from its widgets: how a value becomes a percent, fill and
 * colour, which camera, page or layout is chosen, and how prices read. CharacteristicRows turns
 * levels into display rows through Rate, while Component loads a processor or system from the
 * player's saved keys or from a rival's record into one common view. The small rules depend only
 * on their arguments and mostly clamp bad input; the two loaders read Data, log what they cannot
 * find and return fewer details or nothing. Row numbers, camera rows and title places describe the
 * same list, so they have to change together.
 */
#include "release/PreviewRules.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "release/CopiesPanel.h"

namespace preview {

Percentage Rate(double value, double best, float minFill) {
    // Written as a negated comparison so that NaN is caught along with zero and negative values.
    if (!(best > 0.0)) best = 1.0;  // an empty market (or a broken record) must not divide by 0
    double r = value / best;
    if (!std::isfinite(r)) r = 0.0;
    // Keeps the percent between 1 and 999, so a value of 0 still reads 1 %.
    r = std::clamp(r, 0.01, 9.99);
    Percentage p;
    // The integer part of r x 100; the small nudge keeps 0.29 at 29 % where binary fractions fall short.
    p.percent = static_cast<int>(std::floor(r * 100.0 + 1e-9));
    // The bar stops at full while the percent goes on: 250 against a best of 100 reads 250 % with
    // a fill of 1. `minFill` must not exceed 1, or the clamp's bounds would be reversed.
    p.fill = static_cast<float>(std::clamp(r, static_cast<double>(minFill), 1.0));
    p.color = CopiesPanel::GetRatingColor(p.fill * 10.0f, 1.0f);
    return p;
}

std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

// Levels 0 to 3 mean one to four modules; a level outside that range counts as the nearest end.
int CameraModules(int cameraLevel) { return std::clamp(cameraLevel, 0, 3) + 1; }

// Stops at the ends instead of wrapping: at level 2 there are three modules, so +1 from module 2
// stays at 2. With `add` 0 it also pulls back a selection that is too high for the level.
int SelectCamera(int selected, int add, int cameraLevel) {
    return std::clamp(selected + add, 0, CameraModules(cameraLevel) - 1);
}

// These index the row pool and equally the levels, since CharacteristicRows keeps row i for level
// i. Tablets sit one lower than phones.
std::array<int, 3> CameraRows(bool tablet) {
    return tablet ? std::array<int, 3>{27, 28, 29} : std::array<int, 3>{28, 29, 30};
}

int CameraLevelKey(bool tablet) { return tablet ? 18 : 19; }

// Places in the finished list, counting the camera selector at 0 and the titles already passed. On
// a phone, title 3 at place 32 has the selector and three titles before it, hence 28 rows, so rows
// 28 to 30 follow it: exactly CameraRows. On a tablet, 31 - 4 = 27 does the same.
const std::array<int, 8>& SectionTitleSiblings(bool tablet) {
    static constexpr std::array<int, 8> phone{1, 7, 22, 32, 36, 40, 64, 70};
    static constexpr std::array<int, 8> pad{1, 7, 21, 31, 35, 39, 64, 71};
    return tablet ? pad : phone;
}

// The category picks one to three dollar signs: category 1 at price 120 gives "$$ | 120$".
std::string ProcessorPriceLine(int priceCategory, int price) {
    return std::string(static_cast<size_t>(std::clamp(priceCategory, 0, 2) + 1), '$') + " | " + std::to_string(price) + "$";
}

// Licence 1 reads the same in both panels, but licence 0 is named only in the catalogue; the news
// panel prints its price.
std::string PlayerOsPriceLine(Panel panel, int licence, int osPrice) {
    if (licence == 1) return "Free";
    if (licence == 0 && panel == Panel::Catalogue) return "Private";
    return std::to_string(osPrice) + "$";
}

std::string RivalOsPriceLine(Panel panel, int price) {
    if (panel == Panel::News && price == 0) return "Private";
    return std::to_string(price) + "$";
}

// The last word is the version and the rest the series: "Nova OS 12" gives "Nova OS" and "12". A
// single word becomes the version with an empty series, and runs of spaces shrink to one.
std::pair<std::string, std::string> SplitOsName(const std::string& name) {
    std::istringstream in(name);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return {"", ""};
    std::string series;
    for (size_t i = 0; i + 1 < words.size(); ++i) series += (i ? " " : "") + words[i];
    return {series, words.back()};
}

// Only a preview opened from a news item can page. A step past either end keeps the current page:
// from page 2 of 3, +1 stays at 2.
int SwitchPage(int opened, int delta, int pages, bool fromNewsItem) {
    if (delta != 0 && !fromNewsItem) return opened;
    const int target = opened + delta;
    return target >= 0 && target < pages ? target : opened;
}

// True only when both sections lie in 1 to 3, which share the characteristics area.
bool KeepsCharacteristicsArea(int oldSection, int newSection) {
    auto inArea = [](int s) { return s >= 1 && s <= 3; };
    return inArea(oldSection) && inArea(newSection);
}

// Systems take layout 3, or 4 when the target device is 1; the other lines use their own number,
// matching the order of componentParents in PartAreas.
int DesignLayout(int officeID, int targetDevice) {
    if (officeID == 3) return 3 + (targetDevice == 1 ? 1 : 0);
    return std::clamp(officeID, 0, 2);
}

}  // namespace preview

#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "market/NewsSeries.h"

namespace preview {

namespace {
std::string OfficeKey(int officeID) { return std::string(Variables::OfficeKeys[static_cast<size_t>(officeID)]); }
}  // namespace

std::vector<Row> CharacteristicRows(int officeID, const std::vector<int>& levels, int technologyRate,
                                    const Percentage& performance) {
    std::vector<Row> rows;
    // An unknown office returns no rows at all, not even the technology rate.
    if (officeID < 0 || officeID >= Variables::OfficesCount) return rows;
    const auto& keys = Variables::CHAR_KEYS()[static_cast<size_t>(officeID)];
    const std::string k = OfficeKey(officeID);
    bool logged = false;
    for (size_t i = 0; i < levels.size(); ++i) {
        Row row;
        // Levels may outnumber the known keys; the extra ones get an empty key.
        const std::string key = i < keys.size() ? keys[i] : std::string();
        const int id = static_cast<int>(i);
        try {
            row.title = LanguageController::GetCapString(key) + ": " + Data::ComponentStringValue(officeID, id, levels[i]);
            // The rate at level 1 tells whether the characteristic counts towards technology at
            // all; without one the row is text only.
            if (Data::ComponentTechnologyRate(officeID, id, 1) > 0) {
                row.bar = true;
                row.rate = Rate(Data::ComponentTechnologyRate(officeID, id, levels[i]),
                                Data::GetInt(k + "MaxTechRate" + std::to_string(i), 1));
            }
        } catch (const std::exception& error) {
            // Logged once per call, as one broken product could otherwise repeat the error for
            // every level.
            if (!logged) CustomDebug::LogError(error);
            logged = true;
            row.title = key.empty() ? std::string() : LanguageController::GetCapString(key) + ":";
            // The exception may have come after the bar was switched on. The row is still added
            // below, because skipping it would shift later rows away from their level numbers.
            row.bar = false;
        }
        rows.push_back(std::move(row));
    }
    Row rate;
    rate.title = LanguageController::GetCapString("technology_rate") + ": " + std::to_string(technologyRate);
    rate.bar = true;
    rate.rate = performance;
    rows.push_back(std::move(rate));
    return rows;
}

std::optional<ComponentView> Component(int officeID, int company, int number) {
    if (officeID < 2 || officeID > 3) {
        CustomDebug::LogError("No component line " + std::to_string(officeID));
        return std::nullopt;
    }
    const std::string k = OfficeKey(officeID);
    const std::string n = std::to_string(number);
    ComponentView view;
    // A negative company stands for the player, whose components are stored under keys made of the
    // office key, a field and the number.
    if (company < 0) {
        if (number < 0 || number >= Data::GetInt(k + "Amount", 0)) {
            CustomDebug::LogError("No own component " + k + " " + n);
            return std::nullopt;
        }
        view.player = true;
        view.levels = Data::GetIntArray(k + "Values" + n);
        view.name = Data::GetString(k + "Name" + n, "");
        view.technologyRate = Data::GetInt(k + "TechnologyRate" + n, 0);
        view.price = Data::GetInt(k + "Price" + n, 0);
        view.design = Data::GetString(k + "Design" + n, "");
        if (officeID == 3) {
            // The design keeps the series' text beside its place in "OSNames"; an older save has only the place.
            view.series = Data::GetString("OSSeries" + n, "");
            // The same key is then read as a number and looked up in the names; a place outside
            // the list leaves the series empty.
            if (view.series.empty()) {
                const std::vector<std::string> names = Data::GetStringArray("OSNames");
                const int series = Data::GetInt("OSSeries" + n, 0);
                if (series >= 0 && static_cast<size_t>(series) < names.size()) view.series = names[static_cast<size_t>(series)];
            }
            view.version = Data::GetString("OSVersionName" + n, "");
            view.licence = Data::GetInt("OSLicenseType" + n, 0);
            // Replaces the price read above, since systems take theirs from this key.
            view.price = Data::GetInt("OSPrice" + n, 0);
        }
        return view;
    }
    // The company is checked first, so the component count is only asked for a company that
    // exists.
    if (company >= static_cast<int>(Data::COMPANY_NAMES.size()) || number < 0 ||
        number >= Data::GetComponentsNumber(officeID, company)) {
        CustomDebug::LogError("No component " + std::to_string(officeID) + "." + std::to_string(company) + "." + n);
        return std::nullopt;
    }
    const NewsComponent& record = Data::GetNewComponent(officeID, company, number);
    // A record without values yields no levels, which leaves just the technology rate row.
    view.levels = record.Values().value_or(std::vector<int>{});
    view.name = record.name;
    view.technologyRate = record.technologyRate;
    view.price = record.price;
    // The design is looked up by office and company, so a rival's components in one line all share
    // it.
    view.design = NewsSeries::CompanyDesigns()[static_cast<size_t>(officeID)][static_cast<size_t>(company)];
    if (officeID == 3) std::tie(view.series, view.version) = SplitOsName(record.name);
    return view;
}

}  // namespace preview
