/*
 * Holds the fixed yearly calendar of rival presentations and the design tables looked up by
 * company. BuildPresentations lists each event with its products through Make and sorts the list
 * by day and month. Each product row carries the numbering scheme that GetComponentName turns into
 * a name and the multipliers that ReleaseComponent turns into levels. The tables are
 * function-local statics, built on first use and returned by reference.
 */
#include "market/NewsSeries.h"

#include <algorithm>
#include <string_view>

namespace {

// Reads "31.01" as 31 for part 0 and 1 for any other part. Reading stops at the first character
// that isn't a digit. Without a dot the whole text is the day and the month is 0.
int DatePart(const std::string& date, int part) {
    const auto dot = date.find('.');
    const std::string text = part == 0 ? date.substr(0, dot) : (dot == std::string::npos ? "" : date.substr(dot + 1));
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
    }
    return value;
}

// The same office numbers that ReleaseComponent branches on; changing one here would send a
// product down the wrong path.
constexpr int Smartphone = 0, Tablet = 1, Cpu = 2, OS = 3;

// Splits the pairs into two parallel lists, so offset i belongs to component i and the order of
// the rows must be kept.
ComponentsPresentation Make(int company, std::initializer_list<std::pair<ComponentRelease, int>> rows,
                            std::string date) {
    std::vector<ComponentRelease> components;
    std::vector<int> offsets;
    for (const auto& [row, offset] : rows) {
        components.push_back(row);
        offsets.push_back(offset);
    }
    return ComponentsPresentation(company, std::move(components), std::move(date), std::move(offsets));
}

}  // namespace

int ComponentsPresentation::Day() const { return DatePart(Date, 0); }
int ComponentsPresentation::Month() const { return DatePart(Date, 1); }

// Weighs a month as 100, more than two days can differ, so the month decides first: 31.01 against
// 01.02 gives -100 + 30 = -70 and comes earlier. There is no year; the dates repeat.
int ComponentsPresentation::CompareTo(const ComponentsPresentation& other) const {
    const int d = (Month() - other.Month()) * 100 + (Day() - other.Day());
    return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// Each R gives office, company, series name, numbering scheme, performance and size, and the
// number after it is the row's offset. The company is written both in Make and in every R and must
// agree. Performance also carries a type for phones and systems, so values above 1 are not simply
// stronger.
std::vector<ComponentsPresentation> NewsSeries::BuildPresentations() {
    using R = ComponentRelease;
    std::vector<ComponentsPresentation> p;
    // Huawey
    p.push_back(Make(3, {{R(OS, 3, "Harmony OS", 0, 0, 1), 0}, {R(OS, 3, "Harmony OS for Tablets", 0, 3, 1), 0}},
                     "31.01"));
    p.push_back(Make(3, {{R(Tablet, 3, "MatePad", 12, 0.7f, 0.8f), 0}, {R(Tablet, 3, "MatePad Air", 12, 0.85f, 0.9f), 1},
                         {R(Tablet, 3, "MatePad Pro", 12, 1, 1), 1}}, "01.02"));
    p.push_back(Make(3, {{R(Smartphone, 3, "P", 6, 0.6f, 0.8f), 0}, {R(Smartphone, 3, "P Pro", 7, 0.85f, 0.8f), 1},
                         {R(Smartphone, 3, "P Pro+", 7, 0.85f, 1), 2}, {R(Smartphone, 3, "P Ultra", 7, 1, 1), 4}},
                     "02.02"));
    // Samsung
    p.push_back(Make(1, {{R(Cpu, 1, "Exynos", 10, 1, 1), 0}}, "09.03"));
    // The Flip's 2 gives type 1 at full strength, since PerformanceFactor turns it into 1; its
    // siblings at 0.75 and 1 are type 0.
    p.push_back(Make(1, {{R(Smartphone, 1, "Galaxy S", 2, 0.75f, 0.75f), 0},
                         {R(Smartphone, 1, "Galaxy S Ultra", 3, 1, 1), 0},
                         {R(Smartphone, 1, "Galaxy Flip", 12, 2, 1), 3}}, "10.03"));
    p.push_back(Make(1, {{R(Tablet, 1, "Galaxy Tab S", 2, 0.8f, 0.7f), 0},
                         {R(Tablet, 1, "Galaxy Tab S +", 15, 0.85f, 0.9f), 1},
                         {R(Tablet, 1, "Galaxy Tab S Utra", 3, 1, 1), 2}}, "11.03"));
    // Xiaomi
    p.push_back(Make(4, {{R(OS, 4, "Hyper OS", 0, 0, 1), 1}, {R(OS, 4, "Hyper OS for Tablets", 0, 3, 1), 1}}, "04.04"));
    // Scheme 8 names the first phone by company and number alone, so its "X" never shows in the
    // name; it still goes into the counter key.
    p.push_back(Make(4, {{R(Smartphone, 4, "X", 8, 0.75f, 0.8f), 0}, {R(Smartphone, 4, "Pro", 9, 0.85f, 0.9f), 0},
                         {R(Smartphone, 4, "Lite", 9, 0.6f, 0.6f), 1}, {R(Smartphone, 4, "Ultra", 9, 1, 1), 2}},
                     "05.04"));
    p.push_back(Make(4, {{R(Tablet, 4, "Pad", 4, 0.7f, 1), 1}, {R(Tablet, 4, "Pad S", 5, 1, 1), 2}}, "06.04"));
    // MediaRek
    p.push_back(Make(9, {{R(Cpu, 9, "Dimensity", 10, 0.8f, 1), 0}, {R(Cpu, 9, "Dimensity +", 11, 1, 1), 2}}, "10.05"));
    // Goagle
    p.push_back(Make(2, {{R(Cpu, 2, "Tensor G", 2, 1, 1), 1}}, "03.06"));
    // 2 and 5 both leave a remainder of 2 when divided by 3, so these systems keep their price,
    // while rows with 0 or 3 are released free.
    p.push_back(Make(2, {{R(OS, 2, "Android", 0, 2, 1), 0}, {R(OS, 2, "Android for Tablets", 0, 5, 1), 0}}, "04.06"));
    p.push_back(Make(2, {{R(Smartphone, 2, "Pixel", 4, 0.8f, 1), 0}, {R(Smartphone, 2, "Pixel a", 5, 0.6f, 0.8f), 1},
                         {R(Smartphone, 2, "Pixel Pro", 9, 1, 1), 2}}, "05.06"));
    // Tecno
    p.push_back(Make(7, {{R(Smartphone, 7, "Spark", 12, 0.75f, 0.8f), 0}, {R(Smartphone, 7, "Pova", 12, 1, 1), 1}},
                     "05.07"));
    // Appel
    p.push_back(Make(0, {{R(Cpu, 0, "A", 2, 0.75f, 1), 0}, {R(Cpu, 0, "A Pro", 3, 1, 1), 2}}, "23.09"));
    p.push_back(Make(0, {{R(OS, 0, "iOS", 0, 0, 1), 0}, {R(OS, 0, "iPad OS", 0, 3, 1), 0}}, "24.09"));
    // Schemes 0 and 1 read one shared counter, which keeps the number equal across the four
    // phones. The tablets below use 16 and count each series by itself.
    p.push_back(Make(0, {{R(Smartphone, 0, "iPhone", 0, 0.75f, 0.75f), 0},
                         {R(Smartphone, 0, "iPhone Pro", 1, 1, 0.75f), 1},
                         {R(Smartphone, 0, "iPhone Plus", 1, 0.75f, 1), 2},
                         {R(Smartphone, 0, "iPhone Pro Max", 1, 1, 1), 2}}, "25.09"));
    p.push_back(Make(0, {{R(Tablet, 0, "iPad", 16, 0.7f, 0.8f), 0}, {R(Tablet, 0, "iPad Air", 16, 0.85f, 0.9f), 1},
                         {R(Tablet, 0, "iPad Pro", 16, 1, 1), 1}}, "26.09"));
    // Qualcomm
    p.push_back(Make(10, {{R(Cpu, 10, "Snapdragon", 0, 0.8f, 1), 0}, {R(Cpu, 10, "Snapdragon +", 1, 1, 1), 1}},
                     "15.10"));
    // Microcoft
    p.push_back(Make(11, {{R(OS, 11, "Windows Phone", 0, 2, 1), 0}, {R(OS, 11, "Windows Tablet", 0, 5, 1), 0}},
                     "10.11"));
    // Oppo
    p.push_back(Make(5, {{R(Smartphone, 5, "A", 13, 0.6f, 0.7f), 0}, {R(Smartphone, 5, "F", 13, 0.8f, 0.8f), 1},
                         {R(Smartphone, 5, "X", 13, 1, 1), 2}}, "20.11"));
    // Vivo
    p.push_back(Make(6, {{R(Smartphone, 6, "V", 14, 0.7f, 0.7f), 0}, {R(Smartphone, 6, "X", 14, 1, 1), 1}}, "05.12"));
    // Lemovo
    p.push_back(Make(8, {{R(Tablet, 8, "Tab M", 13, 0.6f, 0.7f), 0}, {R(Tablet, 8, "Tab P", 13, 0.8f, 0.9f), 1},
                         {R(Tablet, 8, "Tab Extreme", 12, 1, 1), 2}}, "25.12"));
    // A stable sort keeps presentations with equal dates in the order they were added.
    std::stable_sort(p.begin(), p.end(),
                     [](const ComponentsPresentation& a, const ComponentsPresentation& b) { return a.CompareTo(b) < 0; });
    return p;
}

// Outer index is the office, inner index the company; the entries come from the included list,
// whose order must match both.
const std::array<std::array<std::string, 12>, 4>& NewsSeries::CompanyDesigns() {
    static const std::array<std::array<std::string, 12>, 4> designs{{
#include "market/NewsDesigns.inc"
    }};
    return designs;
}

// Checks the ranges before indexing, so unknown ids simply give false. An entry of "-" marks a
// combination without a design.
bool NewsSeries::HasDesign(int officeID, int companyID) {
    if (officeID < 0 || officeID > 3 || companyID < 0 || companyID > 11) return false;
    return CompanyDesigns()[static_cast<size_t>(officeID)][static_cast<size_t>(companyID)] != "-";
}

// Row is the company, column the camera level from 0 to 3, and the value becomes the style level
// in ReleaseComponent. Company 1 at level 1 gets style 2. Companies from 8 on have no row and keep
// their own style.
const std::vector<std::vector<int>>& NewsSeries::CompanyCameraDesignsSmartphone() {
    static const std::vector<std::vector<int>> table{{0, 5, 5, 4}, {1, 2, 0, 0}, {6, 6, 6, 6}, {5, 3, 4, 3},
                                                     {1, 1, 3, 2}, {3, 3, 1, 1}, {4, 4, 2, 3}, {2, 3, 1, 1}};
    return table;
}

// The empty rows hold the places of companies 2, 5, 6 and 7, so that row 8 still belongs to
// company 8. Removing them would shift its styles to another company.
const std::vector<std::vector<int>>& NewsSeries::CompanyCameraDesignsTablet() {
    static const std::vector<std::vector<int>> table{{0, 5, 5, 4}, {1, 2, 0, 0}, {}, {5, 3, 4, 3}, {1, 1, 3, 2},
                                                     {}, {}, {}, {8, 8, 7, 9}};
    return table;
}

// One flag per company from 0 to 8; the array has no entry for higher ids, so callers must check
// the range first.
const std::array<bool, 9>& NewsSeries::CompanyTabletFrontCameraTop() {
    static const std::array<bool, 9> flags{true, true, false, true, false, false, false, false, false};
    return flags;
}

// Two rows of eight ascending positions. The second is one lower from the third to the sixth entry
// and one higher in the last, so neither row can stand in for the other.
const std::array<std::array<int, 8>, 2>& NewsSeries::CharacteristicSectionTitleSiblingIDs() {
    static const std::array<std::array<int, 8>, 2> rows{{{1, 7, 22, 32, 36, 40, 64, 70}, {1, 7, 21, 31, 35, 39, 64, 71}}};
    return rows;
}
