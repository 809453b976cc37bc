#pragma once
// The rivals' yearly series table: which rival presents which product line on which day, the series of
// each presentation with the year each first appears, and the look tables their devices are drawn with.
// Nothing here changes during a game and nothing is stored.
#include <array>
#include <string>
#include <vector>

// One series of one rival in one product line.
struct ComponentRelease {
    ComponentRelease(int officeID, int companyID, std::string seriesName, int modelNumeration,
                     float performanceMultiplier, float sizeMultiplier)
        : OfficeID(officeID), CompanyID(companyID), SeriesName(std::move(seriesName)),
          ModelNumeration(modelNumeration), PerformanceMultiplier(performanceMultiplier),
          SizeMultiplier(sizeMultiplier) {}

    int OfficeID;
    int CompanyID;
    std::string SeriesName;
    int ModelNumeration;  // naming scheme 0..16
    // Devices: type + performance share (2 is a flip phone at full share). OS: target device x 3 + licence.
    float PerformanceMultiplier;
    float SizeMultiplier;
};

// One yearly presentation of one rival: its series in release order and the first-year offset of each.
struct ComponentsPresentation {
    ComponentsPresentation(int companyID, std::vector<ComponentRelease> components, std::string date,
                           std::vector<int> firstYearsComponents = {})
        : CompanyID(companyID), Components(std::move(components)), FirstYearsComponents(std::move(firstYearsComponents)),
          Date(std::move(date)) {}

    int CompanyID;
    std::vector<ComponentRelease> Components;
    std::vector<int> FirstYearsComponents;  // parallel to Components, never decreasing
    std::string Date;                       // DD.MM

    int Day() const;
    int Month() const;
    int OfficeID() const { return Components.empty() ? 0 : Components.front().OfficeID; }
    // -1, 0 or 1 by calendar day.
    int CompareTo(const ComponentsPresentation& other) const;
};

namespace NewsSeries {

constexpr int PresentationsCount = 23;

// The 23 presentations sorted by day (the schedule's positions).
std::vector<ComponentsPresentation> BuildPresentations();

// Design strings of the rivals' products, one per product line and company (12 a line; a company that
// releases nothing in the line holds a placeholder that is never read).
const std::array<std::array<std::string, 12>, 4>& CompanyDesigns();
// Whether a company's design entry of the line is a real design (the rival releases in that line).
bool HasDesign(int officeID, int companyID);

// "camera_style" level by company and "camera" level 0..3 (one to four rear modules).
const std::vector<std::vector<int>>& CompanyCameraDesignsSmartphone();  // 8 rows
const std::vector<std::vector<int>>& CompanyCameraDesignsTablet();      // 9 rows, empty where none
// Whether a rival's tablet is drawn with its front camera on the top edge (9 flags).
const std::array<bool, 9>& CompanyTabletFrontCameraTop();
// Rows of the eight section titles in a rival smartphone's (0) or tablet's (1) preview.
const std::array<std::array<int, 8>, 2>& CharacteristicSectionTitleSiblingIDs();

}  // namespace NewsSeries
