#pragma once
// The rules the product preview follows in both its panels (the catalogue's for the player's products,
// the news app's for the rivals'): the percentage of a value against the market's best, the camera
// module selection, the section titles' places among the rows, the component overlay's price line, the
// split of a system's name into series and version, and the news item's pages.
#include <array>
#include <string>
#include <utility>

#include "engine/Math.h"

namespace preview {

// A value against the market's best: the text's percent, the bar's fill and its colour.
struct Percentage {
    int percent = 0;
    float fill = 0.0f;
    engine::Color color;
};

// r = value / best clamped to 0.01..9.99 (a best of 0 or less counts as 1); the bar is filled to r
// clamped to minFill..1 (the catalogue's bars start at 0.1, the news panel's performance bar at r).
Percentage Rate(double value, double best, float minFill = 0.1f);
std::string PercentText(int percent);

// The rear camera modules: the "camera" level is the number of modules minus one, at most four modules.
int CameraModules(int cameraLevel);
// The module selected after a press of the previous (-1) or next (+1) button.
int SelectCamera(int selected, int add, int cameraLevel);
// The keys' indices of a module's three levels (resolution, aperture, zoom) and of the "camera" level.
std::array<int, 3> CameraRows(bool tablet);
int CameraLevelKey(bool tablet);

// The sibling indices of the eight section titles among the characteristic rows.
const std::array<int, 8>& SectionTitleSiblings(bool tablet);

// Which panel draws the overlay's price line.
enum class Panel { Catalogue, News };
// A processor's price line: "$" repeated (category + 1) times, then " | " and the price with "$".
std::string ProcessorPriceLine(int priceCategory, int price);
// An operating system's price line. For the player's system the licence (0 private, 1 free, 2 paid) and
// "OSPrice" decide; for a rival's, its record's price. "Free" and "Private" are literal words.
std::string PlayerOsPriceLine(Panel panel, int licence, int osPrice);
std::string RivalOsPriceLine(Panel panel, int price);

// A rival system's name: every word but the last is the series, the last word the version.
std::pair<std::string, std::string> SplitOsName(const std::string& name);

// The page a news item's preview shows after the page buttons' delta: the target when it lies among
// the item's pages, else the same page; a preview from the ranking has a single page.
int SwitchPage(int opened, int delta, int pages, bool fromNewsItem);
// The characteristics, processor and system sections (1..3) share one area: moving among them keeps it open.
bool KeepsCharacteristicsArea(int oldSection, int newSection);

// The layout index of the product view's width: the office, or 3 + target device for a system.
int DesignLayout(int officeID, int targetDevice);

}  // namespace preview

#include <optional>
#include <vector>

namespace preview {

// One characteristic row's content: its title, and its bar unless the characteristic has no technology value.
struct Row {
    std::string title;
    bool bar = false;
    Percentage rate;
};

// The rows of a product's (or a component's) levels in the order of the line's keys, then the
// technology rate's row with the given performance. A level the database lacks gives a titled row
// without its value, logged once per call.
std::vector<Row> CharacteristicRows(int officeID, const std::vector<int>& levels, int technologyRate,
                                    const Percentage& performance);

// A component built into a device, as its overlay shows it.
struct ComponentView {
    std::vector<int> levels;
    std::string name;
    int technologyRate = 0;
    int price = 0;
    std::string design;
    std::string series, version;  // systems only
    int licence = 0;              // the player's systems only
    bool player = false;
};
// The player's component (company below 0) from the store, else the rival's record; nothing (with one
// log line) when the company or number names no product.
std::optional<ComponentView> Component(int officeID, int company, int number);

}  // namespace preview
