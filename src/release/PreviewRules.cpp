#include "release/PreviewRules.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "release/CopiesPanel.h"

namespace preview {

Percentage Rate(double value, double best, float minFill) {
    if (!(best > 0.0)) best = 1.0;  // an empty market (or a broken record) must not divide by 0
    double r = value / best;
    if (!std::isfinite(r)) r = 0.0;
    r = std::clamp(r, 0.01, 9.99);
    Percentage p;
    // The integer part of r x 100; the small nudge keeps 0.29 at 29 % where binary fractions fall short.
    p.percent = static_cast<int>(std::floor(r * 100.0 + 1e-9));
    p.fill = static_cast<float>(std::clamp(r, static_cast<double>(minFill), 1.0));
    p.color = CopiesPanel::GetRatingColor(p.fill * 10.0f, 1.0f);
    return p;
}

std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

int CameraModules(int cameraLevel) { return std::clamp(cameraLevel, 0, 3) + 1; }

int SelectCamera(int selected, int add, int cameraLevel) {
    return std::clamp(selected + add, 0, CameraModules(cameraLevel) - 1);
}

std::array<int, 3> CameraRows(bool tablet) {
    return tablet ? std::array<int, 3>{27, 28, 29} : std::array<int, 3>{28, 29, 30};
}

int CameraLevelKey(bool tablet) { return tablet ? 18 : 19; }

const std::array<int, 8>& SectionTitleSiblings(bool tablet) {
    static constexpr std::array<int, 8> phone{1, 7, 22, 32, 36, 40, 64, 70};
    static constexpr std::array<int, 8> pad{1, 7, 21, 31, 35, 39, 64, 71};
    return tablet ? pad : phone;
}

std::string ProcessorPriceLine(int priceCategory, int price) {
    return std::string(static_cast<size_t>(std::clamp(priceCategory, 0, 2) + 1), '$') + " | " + std::to_string(price) + "$";
}

std::string PlayerOsPriceLine(Panel panel, int licence, int osPrice) {
    if (licence == 1) return "Free";
    if (licence == 0 && panel == Panel::Catalogue) return "Private";
    return std::to_string(osPrice) + "$";
}

std::string RivalOsPriceLine(Panel panel, int price) {
    if (panel == Panel::News && price == 0) return "Private";
    return std::to_string(price) + "$";
}

std::pair<std::string, std::string> SplitOsName(const std::string& name) {
    std::istringstream in(name);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return {"", ""};
    std::string series;
    for (size_t i = 0; i + 1 < words.size(); ++i) series += (i ? " " : "") + words[i];
    return {series, words.back()};
}

int SwitchPage(int opened, int delta, int pages, bool fromNewsItem) {
    if (delta != 0 && !fromNewsItem) return opened;
    const int target = opened + delta;
    return target >= 0 && target < pages ? target : opened;
}

bool KeepsCharacteristicsArea(int oldSection, int newSection) {
    auto inArea = [](int s) { return s >= 1 && s <= 3; };
    return inArea(oldSection) && inArea(newSection);
}

int DesignLayout(int officeID, int targetDevice) {
    if (officeID == 3) return 3 + (targetDevice == 1 ? 1 : 0);
    return std::clamp(officeID, 0, 2);
}

}  // namespace preview
