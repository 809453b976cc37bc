#pragma once
// One product on sale in the desktop's list: its name, total and weekly revenue (or, for a free operating
// system, its copies), popularity, the share of the run still in stock, a chart of the last ten selling
// weeks and its discount. A click opens the side panel: stop selling, a discount, or the catalogue.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

class BlurDisabler;

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Selectable;
class Text;
}  // namespace engine

namespace ui {
class ColumnsGraph;
class GraphChartController;
}  // namespace ui

class SellingComponent : public engine::Component {
public:
    // Links filled by their owners; empty: nothing happens.
    static inline std::function<void(int office, int id)> OpenListComponent;  // CreatedList.OpenAppComponent
    static inline std::function<void(int slot)> RemoveSelling;                // UIController.RemoveSelling
    static inline std::function<void(int slot)> OpenSaleComponent;            // UIController.OpenSaleComponent
    static inline std::function<engine::Selectable*()> DefaultSelectable;      // UIController.defaultSelectable
    static inline std::function<engine::GameObject*()> MaskRect;               // UIController.sellingsMaskRectTransform

    engine::Ref<engine::Text> title, revenue, popularity;
    engine::Ref<engine::GameObject> copiesProgressBarBg;
    engine::Ref<engine::Image> copiesProgressBar;
    engine::Ref<ui::GraphChartController> newGraph;
    engine::Ref<engine::GameObject> newGraphObject;
    engine::Ref<ui::ColumnsGraph> graph;
    std::vector<engine::Ref<engine::GameObject>> oldGraphObjects;
    engine::Ref<BlurDisabler> background, sidePanelBackground;
    engine::Ref<engine::CanvasGroup> sidePanel;
    engine::Ref<engine::GameObject> saleButton, listButton;
    engine::Ref<engine::Text> saleText;
    engine::Ref<engine::Button> selectable;
    engine::Ref<engine::Selectable> sidePanelSelectable;

    std::int64_t weeklyRevenue = 0;

    void Initialize(int slot, bool animateIn);
    void UpdateRevenue(float time);
    void Remove();
    void Click();
    void RemoveClick();
    void SaleClick();
    void OpenListClick();

    int Slot() const { return _devID; }
    int OfficeID() const { return _officeID; }
    int ProductID() const { return _id; }
    bool IsFree() const { return _isFree; }
    bool IsNewGraph() const { return _isNewGraph; }
    bool SidePanelActive() const { return _sidePanelActive; }
    // The stock bar's target: the share of the run not sold yet (0 when nothing was made).
    static float StockShare(std::int64_t sold, std::int64_t made);
    // A stored history read as ten weeks: a shorter one padded with zeros.
    static std::vector<std::int64_t> History(const std::string& key);

    static SellingComponent* Build(engine::GameObject* parent);

private:
    bool Visible() const;
    int _devID = 0;
    int _officeID = 0;
    std::string _key;
    int _id = 0;
    bool _isFree = false;
    bool _isNewGraph = true;
    bool _optimizedAnimations = true;
    bool _sidePanelActive = false;
    bool _graphChosen = false;
};
