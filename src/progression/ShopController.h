#pragma once
// The gem shop (taskbar slot 10): two items a day for gems from the catalogue of lasting unlocks
// (resources/Progression/shop.json), money and research-point exchanges that mark the game as
// sandbox-used after one confirmation, 10 gems for a rewarded advert, and the screens of the 8-hour gift
// and the quests gift, with the lottery and the slot machine beside them.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/App.h"

class DailyQuests;

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine

struct ShopItem {
    int chance = 10;
    int price = 100;
    bool isPathToGlory = false;
    int officeLabel = -1;
    std::string key;
    engine::Vector2 localScale{1, 1};
    std::string sprite;    // the item's picture
    std::string titleKey;  // its name in the texts
};

class ShopController : public shell::App {
public:
    static constexpr int Slot = 10;
    static inline ShopController* Instance = nullptr;

    std::vector<ShopItem> shopItems;
    // Per slot (two): the place the picture goes, its price label and text, office label and icon, the
    // unavailable mark and the bought checkmark.
    std::vector<engine::Ref<engine::GameObject>> shopItemPlaces, shopItemPriceLabels, shopItemOfficeLabels,
        shopItemsUnavailableObjects, shopItemsBoughtCheckmarks;
    std::vector<engine::Ref<engine::Text>> shopItemPriceTexts;
    std::vector<engine::Ref<engine::Image>> shopItemOfficeIcons;
    std::vector<std::shared_ptr<engine::Sprite>> officeIcons;  // one per product line
    engine::Ref<engine::Text> moneyText, researchPointsText, gemsText, giftStatusInfoText;
    std::array<std::int64_t, 3> gemsMoneyAdds{25'000'000, 50'000'000, 100'000'000};
    std::array<int, 3> gemsRPAdds{250, 625, 1'500};
    std::array<engine::Ref<engine::Text>, 3> gemsMoneyTexts;
    engine::Ref<engine::CanvasGroup> sandboxUsageConfirmationPanel;
    engine::Color textColor{1, 1, 1, 1};
    engine::Color greenColor = engine::Color::FromBytes(100, 255, 150, 255);
    engine::Color redColor = engine::Color::FromBytes(255, 100, 100, 255);
    engine::Color darkGreenColor = engine::Color::FromBytes(60, 200, 110, 255);

    // The app in the window body the desktop made for slot 10.
    static ShopController* BuildApp(engine::GameObject* holder, engine::GameObject* body, DailyQuests* quests);
    // The catalogue supplied with the game.
    static const std::vector<ShopItem>& Catalogue();
    static std::vector<ShopItem> ReadCatalogue(const std::string& json);
    // The money packs for a balance.
    static std::array<std::int64_t, 3> MoneyPacks(std::int64_t balance);
    // The day's draw over `items`: two distinct catalogue indexes (-1 for an empty slot).
    static std::array<int, 2> Draw(const std::vector<ShopItem>& items);
    static int Weight(const ShopItem& item);
    // The draw without the shop's window (a new day found while the app is not on the screen).
    static void ResetShopItemsStored();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void ClosePing() override { CheckPing(); }
    void Close() override {}
    void Open() override;
    void OpenInfo() override;

    void ResetShopItems();
    void BuyShopItem(int id);
    void ClickMoneyButton(int id);
    void ClickResearchPointsButton(int id);
    void ClickAdsGems();
    void GetMoney(std::int64_t money, int removeGems);
    void GetResearchPoints(int points, int removeGems);
    void GetGems(int gems);
    void ShowSandboxUsageConfirmationPanel(std::function<void()> action);
    void ConfirmSandboxUsage();
    void CancelSandboxUsage();
    void CheckPing();
    bool PingWanted() const;
    void UpdateMoneyRevenues();
    void LoadSlots();
    // Today's item of a slot, or null.
    const ShopItem* SlotItem(int slot) const;
    bool ConfirmationOpen() const;

private:
    void ShowItem(int slot, int index);
    void ShowUnavailable(int slot, bool bought);
    void UpdatePriceColors();
    void UpdateLabels();
    static void Flash(engine::Text* text, engine::Color color, engine::Color back);
    std::array<engine::Ref<engine::GameObject>, 2> _currentShopItems;
    std::function<void()> _sandboxUsageConfirmationAction;
};
