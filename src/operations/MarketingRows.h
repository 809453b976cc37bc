#pragma once
// The marketing app's rows: one per region (its budget slider, budget, effectiveness bar) and one per
// advertising channel (its level and the price panel its button opens).
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class Graphic;
class Image;
class Slider;
class Text;
}  // namespace engine

class MarketingRegionRow : public engine::Component {
public:
    int region = 0;
    engine::Ref<engine::Text> title, budgetText, effectivenessText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Image> effectivenessBar;

    // Shows the region's record with the slider set before its listener exists, then listens.
    MarketingRegionRow* Initialize(int index);
    // The player moved the slider: the region's budget follows it.
    void SliderValueChanged(float value);
    // Shows the record's budget and effectiveness; the slider shows the percentage (at most 100).
    void Show(int percent);

private:
    bool _listening = false;
};

class MarketingUpgradeRow : public engine::Component {
public:
    static constexpr std::array<std::string_view, 5> TITLE_KEYS = {"billboards", "internet", "television", "magazines",
                                                                  "social_media"};
    static constexpr std::array<int, 8> UpgradeResearchPoints = {50, 100, 250, 500, 750, 1000, 1250, 1500};
    static constexpr std::array<std::int64_t, 8> UpgradeMoney = {10'000'000,  25'000'000,  50'000'000,  100'000'000,
                                                                 250'000'000, 500'000'000, 750'000'000, 1'000'000'000};

    int channel = 0;
    engine::Ref<engine::Button> button, upgradeButton;
    engine::Ref<engine::Text> title, levelText, priceText;
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Graphic> buttonFill;

    void Initialize(int index);
    // The row's own button: opens the price panel, or closes it when open.
    void Click();
    // The upgrade button: opens the panel when closed, pays when open.
    void ClickUpgrade();
    void CloseUpgrade();
    bool PanelOpen() const { return _open; }
    int Level() const;

private:
    void ShowLevel();
    bool _open = false;
};
