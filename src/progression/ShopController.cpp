/*
 * Draws two items from a weighted catalogue, sells them for gems and hands out money and research
 * points. The offer lives in settings as a catalogue index and a bought flag per slot; Start shows
 * what is stored, a reset draws anew, and a purchase sets the flag and the item's own ownership
 * key, which takes it out of later draws. Money and research clicks pass through a confirmation
 * that marks the save once and runs at once from then on. Labels and price colours are recomputed
 * from stored balances after each change.
 */
#include "progression/ShopController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Animations.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/ProgressionHooks.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "market/FinanceController.h"
#include "platform/RewardedAdverts.h"
#include "progression/DailyQuests.h"
#include "progression/Panels.h"
#include "shell/UIController.h"
#include "ui/Builders.h"
#include "ui/Fade.h"

namespace {

// Null for an index outside the list as well as for an object that is gone, so callers test just
// once.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(i)].Get() : nullptr;
}

// Buying sets the item's key as a setting, and that flag alone decides ownership.
bool Owned(const ShopItem& item) { return !item.key.empty() && Data::GetBoolSetting(item.key, false); }

// "ShopItem0/1": a catalogue index, -1 for none; anything else reads as none (logged once a run).
int StoredIndex(int slot, std::size_t size) {
    // The index counts positions in the catalogue as read, so reordering, adding or removing
    // entries changes which item a stored slot means.
    const std::string key = "ShopItem" + std::to_string(slot);
    const int index = Data::GetIntSetting(key, -1);
    if (index == -1 || (index >= 0 && index < static_cast<int>(size))) return index;
    // Sized for the two slots: callers must pass 0 or 1.
    static bool logged[2] = {false, false};
    if (!logged[slot]) {
        logged[slot] = true;
        CustomDebug::LogError("Setting " + key + " out of range: " + std::to_string(index));
    }
    return -1;
}

}  // namespace

// ---- catalogue and draw --------------------------------------------------------------------------------------

std::vector<ShopItem> ShopController::ReadCatalogue(const std::string& text) {
    std::vector<ShopItem> items;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || !json.contains("items") || !json["items"].is_array()) return items;
    for (const auto& j : json["items"]) {
        if (!j.is_object()) continue;
        ShopItem item;
        // Negative numbers become 0. An item with chance 0 stays in the list but has no weight, so
        // it is not drawn.
        item.chance = std::max(0, j.value("chance", 10));
        item.price = std::max(0, j.value("price", 100));
        item.isPathToGlory = j.value("isPathToGlory", false);
        // -1 means no office label; 0 to 3 index the office icons.
        item.officeLabel = std::clamp(j.value("officeLabel", -1), -1, 3);
        item.key = j.value("key", "");
        item.sprite = j.value("sprite", "");
        item.titleKey = j.value("title", "");
        const float scale = j.value("scale", 1.0f);
        item.localScale = {scale, scale};
        // Ownership is stored under the key, so an entry without one could not be remembered as
        // bought and is dropped.
        if (!item.key.empty()) items.push_back(std::move(item));
    }
    return items;
}

const std::vector<ShopItem>& ShopController::Catalogue() {
    // Read once and kept, even when empty, so the error is logged a single time.
    static const std::vector<ShopItem> items = [] {
        auto text = engine::Resources::LoadText("Progression/shop");
        auto read = text ? ReadCatalogue(*text) : std::vector<ShopItem>{};
        if (read.empty()) CustomDebug::LogError("The shop's catalogue (Progression/shop) is missing");
        return read;
    }();
    return items;
}

// Three packs scaled to the balance `b`. A balance of 1,000,000,000 gives 83,333,333, 166,666,666
// and 333,333,333, rounded down to 80, 160 and 330 million. A zero or negative balance gets the
// lower bounds: 25, 50 and 100 million.
std::array<std::int64_t, 3> ShopController::MoneyPacks(std::int64_t b) {
    auto pack = [b](std::int64_t divisor, std::int64_t lo, std::int64_t hi, std::int64_t step) {
        // The bounds are multiples of their steps, so rounding down after the clamp cannot fall
        // below the lower one.
        return std::clamp<std::int64_t>(b / divisor, lo, hi) / step * step;
    };
    return {pack(12, 25'000'000, 1'000'000'000, 5'000'000), pack(6, 50'000'000, 2'500'000'000, 10'000'000),
            pack(3, 100'000'000, 5'000'000'000, 10'000'000)};
}

// Path to Glory items count half, in whole numbers: a chance of 10 weighs 5, and a chance of 1
// weighs 0.
int ShopController::Weight(const ShopItem& item) {
    if (Owned(item)) return 0;
    return item.isPathToGlory ? item.chance / 2 : item.chance;
}

std::array<int, 2> ShopController::Draw(const std::vector<ShopItem>& items) {
    std::array<int, 2> drawn{-1, -1};
    int notOwned = 0;
    for (const auto& item : items)
        if (!Owned(item)) ++notOwned;
    // Picks by weight, leaving out one index. With weights 10, 5 and 20 the total is 35; a roll of
    // 12 becomes 2 after the first item and -3 after the second, so index 1 is taken.
    auto pick = [&](int except) {
        int total = 0;
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (i != except) total += Weight(items[static_cast<std::size_t>(i)]);
        // Items may be left whose weights are all 0, and then there is nothing to roll for.
        if (total <= 0) return -1;
        int r = engine::Random::Instance().RangeExclusive(0, total);
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (i == except) continue;
            r -= Weight(items[static_cast<std::size_t>(i)]);
            if (r < 0) return i;
        }
        return -1;
    };
    if (notOwned == 0) return drawn;
    drawn[0] = pick(-1);
    if (drawn[0] < 0 || notOwned == 1) return drawn;
    // The first pick is left out, so the two slots cannot offer the same item.
    drawn[1] = pick(drawn[0]);
    return drawn;
}

// Draws a new offer into the settings without touching a widget; LoadSlots shows it later.
// ResetShopItems does the same and also updates the screen.
void ShopController::ResetShopItemsStored() {
    const auto drawn = Draw(Catalogue());
    for (int slot = 0; slot < 2; ++slot) {
        Data::SetBoolSetting("ShopItemBought" + std::to_string(slot), false);
        Data::SetIntSetting("ShopItem" + std::to_string(slot), drawn[static_cast<std::size_t>(slot)]);
    }
}

// ---- the app -------------------------------------------------------------------------------------------------

void ShopController::Awake() {
    Instance = this;
    appID = Slot;
    if (appKey.empty()) appKey = "app_shop";
    // A list filled in beforehand is kept; otherwise the component works on its own copy of the
    // catalogue.
    if (shopItems.empty()) shopItems = Catalogue();
}

void ShopController::Start() {
    App::Start();
    CheckPing();
    LoadSlots();
}

void ShopController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// The item still for sale in a slot, or null for a bad slot number, an empty slot or one already
// bought. The pointer leads into shopItems, so it must not outlive a change to that list.
const ShopItem* ShopController::SlotItem(int slot) const {
    if (slot < 0 || slot > 1) return nullptr;
    const int index = StoredIndex(slot, shopItems.size());
    if (index < 0 || Data::GetBoolSetting("ShopItemBought" + std::to_string(slot), false)) return nullptr;
    return &shopItems[static_cast<std::size_t>(index)];
}

// Expects a valid index: callers pass one that StoredIndex accepted or Draw returned.
void ShopController::ShowItem(int slot, int index) {
    if (auto* old = _currentShopItems[static_cast<std::size_t>(slot)].Get()) engine::GameObject::Destroy(old);
    // Cleared here because the slot may have no place to put a new picture in.
    _currentShopItems[static_cast<std::size_t>(slot)] = nullptr;
    const auto& item = shopItems[static_cast<std::size_t>(index)];
    if (auto* place = At(shopItemPlaces, slot)) {
        auto* picture = engine::GameObject::Create("Item", place);
        picture->Transform().Stretch();
        picture->Transform().SetLocalScale(item.localScale);
        auto* image = picture->AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::Load(item.sprite));
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
        _currentShopItems[static_cast<std::size_t>(slot)] = picture;
    }
    if (auto* label = At(shopItemPriceLabels, slot)) label->SetActive(true);
    if (auto* text = At(shopItemPriceTexts, slot)) text->SetText(std::to_string(item.price) + "^");
    if (auto* office = At(shopItemOfficeLabels, slot)) office->SetActive(item.officeLabel >= 0);
    // Without a loaded icon for this label the slot keeps the icon it had.
    if (item.officeLabel >= 0 && item.officeLabel < static_cast<int>(officeIcons.size()) &&
        officeIcons[static_cast<std::size_t>(item.officeLabel)])
        if (auto* icon = At(shopItemOfficeIcons, slot)) icon->SetSprite(officeIcons[static_cast<std::size_t>(item.officeLabel)]);
    if (auto* mark = At(shopItemsUnavailableObjects, slot)) mark->SetActive(false);
    if (auto* mark = At(shopItemsBoughtCheckmarks, slot)) mark->SetActive(false);
    UpdatePriceColors();
}

// Empties the slot and shows one of two marks: the checkmark after a purchase, the unavailable
// mark when nothing was drawn.
void ShopController::ShowUnavailable(int slot, bool bought) {
    if (auto* old = _currentShopItems[static_cast<std::size_t>(slot)].Get()) engine::GameObject::Destroy(old);
    _currentShopItems[static_cast<std::size_t>(slot)] = nullptr;
    if (auto* label = At(shopItemPriceLabels, slot)) label->SetActive(false);
    if (auto* office = At(shopItemOfficeLabels, slot)) office->SetActive(false);
    if (auto* mark = At(shopItemsUnavailableObjects, slot)) mark->SetActive(!bought);
    if (auto* mark = At(shopItemsBoughtCheckmarks, slot)) mark->SetActive(bought);
}

void ShopController::LoadSlots() {
    // The slots are filled only when the catalogue and each widget list are complete, so a partly
    // built shop is left as it is.
    if (shopItems.empty() || shopItemPlaces.size() < 2 || shopItemPriceLabels.size() < 2 || shopItemPriceTexts.size() < 2 ||
        shopItemOfficeLabels.size() < 2 || shopItemOfficeIcons.size() < 2 || shopItemsUnavailableObjects.size() < 2 ||
        shopItemsBoughtCheckmarks.size() < 2)
        return;
    for (int slot = 0; slot < 2; ++slot) {
        const int index = StoredIndex(slot, shopItems.size());
        const bool bought = Data::GetBoolSetting("ShopItemBought" + std::to_string(slot), false);
        if (index >= 0 && !bought) ShowItem(slot, index);
        else ShowUnavailable(slot, bought);
    }
}

void ShopController::ResetShopItems() {
    const auto drawn = Draw(shopItems);
    for (int slot = 0; slot < 2; ++slot) {
        Data::SetBoolSetting("ShopItemBought" + std::to_string(slot), false);
        const int index = drawn[static_cast<std::size_t>(slot)];
        // Stored before ShowItem, whose UpdatePriceColors looks up the price through the stored
        // index.
        Data::SetIntSetting("ShopItem" + std::to_string(slot), index);
        if (index >= 0) ShowItem(slot, index);
        else ShowUnavailable(slot, false);
    }
}

void ShopController::BuyShopItem(int id) {
    const ShopItem* item = SlotItem(id);
    if (!item) return;
    // Payment comes first: if the gems are refused, neither the bought flag, the ownership nor the
    // XP is touched.
    if (!ProgressionHooks::RemoveGems(item->price, true)) return;
    const std::string key = item->key;
    const int price = item->price;
    UpdateLabels();
    if (auto* office = At(shopItemOfficeLabels, id)) office->SetActive(false);
    ShowUnavailable(id, true);
    Data::SetBoolSetting("ShopItemBought" + std::to_string(id), true);
    // From here on Weight gives 0 for this item, so later draws pass over it.
    Data::SetBoolSetting(key, true);
    // Whole division: a price of 150 earns 7 XP, and one under 20 earns none.
    ProgressionHooks::AddXp(price / 20);
}

void ShopController::ClickMoneyButton(int id) {
    if (id < 0 || id > 3) return;
    // Button 0 is a fixed amount, and 1 to 3 map to packs 0 to 2. The amount is captured at the
    // click, so the player gets what was shown even if the packs are recomputed before the
    // confirmation.
    const std::int64_t money = id == 0 ? 5'000'000 : gemsMoneyAdds[static_cast<std::size_t>(id - 1)];
    ShowSandboxUsageConfirmationPanel([money] {
        // The callback may run after a wait, so it looks the shop up again instead of holding
        // `this`.
        if (auto* shop = Instance) shop->GetMoney(money, 0);
    });
}

void ShopController::ClickResearchPointsButton(int id) {
    if (id < 0 || id > 3) return;
    // Numbered like the money buttons: 0 gives a fixed 50 points, 1 to 3 read the table.
    const int points = id == 0 ? 50 : gemsRPAdds[static_cast<std::size_t>(id - 1)];
    ShowSandboxUsageConfirmationPanel([points] {
        if (auto* shop = Instance) shop->GetResearchPoints(points, 0);
    });
}

// Unlike money and research points, these gems need no sandbox confirmation and do not mark the
// save.
void ShopController::ClickAdsGems() {
    // Free gems only for a watched advert; without one the "Not loaded" notice answers.
    platform::RewardedAdverts::Instance().ShowRewardedAds([] {
        if (auto* shop = Instance) shop->GetGems(10);
    });
}

void ShopController::GetMoney(std::int64_t money, int removeGems) {
    const bool paid = ProgressionHooks::RemoveGems(removeGems, false);
    if (paid) {
        FinanceController::AddMoney(money, "N", "Shop get money");
        UpdateLabels();
        Flash(moneyText.Get(), greenColor, textColor);
    }
    // The gem count flashes red whenever a price was asked, whether or not it was paid.
    if (removeGems > 0) Flash(gemsText.Get(), redColor, textColor);
    // The packs depend on the balance, which may just have changed.
    UpdateMoneyRevenues();
}

void ShopController::GetResearchPoints(int points, int removeGems) {
    const bool paid = ProgressionHooks::RemoveGems(removeGems, false);
    if (paid) {
        Data::AddInt("ResearchPoints", points, 0);
        // The month's earnings are counted apart from the spendable points, so both must grow
        // together.
        Data::AddInt("MonthlyRPEarned", points, 0);
        if (auto* desktop = shell::UIController::Instance) desktop->UpdateResearchPoints();
        UpdateLabels();
        Flash(researchPointsText.Get(), greenColor, textColor);
    }
    if (removeGems > 0) Flash(gemsText.Get(), redColor, textColor);
}

void ShopController::GetGems(int gems) {
    CustomDebug::Log("Got " + std::to_string(gems) + " gems");
    ProgressionHooks::AddGems(gems);
    UpdateLabels();
    Flash(gemsText.Get(), greenColor, textColor);
}

// Runs the action at once in a save already marked. Otherwise it waits as the single pending
// action, and a newer request replaces it.
void ShopController::ShowSandboxUsageConfirmationPanel(std::function<void()> action) {
    if (Data::GetBool("SandboxUsed", false)) {
        if (action) action();
        return;
    }
    _sandboxUsageConfirmationAction = std::move(action);
    progression::OpenPanel(sandboxUsageConfirmationPanel.Get());
}

void ShopController::ConfirmSandboxUsage() {
    // The mark is set before the action runs, so an action that asks for confirmation again goes
    // straight through.
    Data::SetBool("SandboxUsed", true);
    progression::ClosePanel(sandboxUsageConfirmationPanel.Get());
    // Moved out and cleared before the call, so a new request made by the action is not wiped
    // afterwards.
    auto action = std::move(_sandboxUsageConfirmationAction);
    _sandboxUsageConfirmationAction = nullptr;
    if (action) action();
}

void ShopController::CancelSandboxUsage() {
    // The change is dropped and the save stays unmarked, so the next request asks again.
    _sandboxUsageConfirmationAction = nullptr;
    progression::ClosePanel(sandboxUsageConfirmationPanel.Get());
}

bool ShopController::ConfirmationOpen() const {
    auto* panel = sandboxUsageConfirmationPanel.Get();
    // An active panel with no action waiting does not count as open.
    return panel && panel->Owner()->ActiveSelf() && static_cast<bool>(_sandboxUsageConfirmationAction);
}

bool ShopController::PingWanted() const {
    auto* quests = DailyQuests::Instance();
    const bool gift = quests && quests->GiftReady() && quests->Online() && quests->HasDate();
    // The ping shows for a gift that can be collected now, or from the fifth performed quest on.
    return gift || Data::GetIntSetting("quests_performed", 0) > 4;
}

void ShopController::CheckPing() {
    auto* desktop = shell::UIController::Instance;
    auto* ping = desktop ? desktop->TaskbarPing(Slot) : nullptr;
    if (!ping) return;
    const bool wanted = PingWanted();
    const bool shown = ping->Owner()->ActiveSelf();
    // Animates only when the wanted state differs from the shown one, so repeated checks do not
    // restart it.
    if (wanted && !shown) Animations::OpenImage(ping, 0.25f, 0, 1);
    else if (!wanted && shown) Animations::CloseImage(ping);
}

void ShopController::UpdateMoneyRevenues() {
    gemsMoneyAdds = MoneyPacks(Data::GetLong("Balance", 0));
    for (std::size_t i = 0; i < 3; ++i)
        if (auto* text = gemsMoneyTexts[i].Get()) text->SetText("+" + CustomMath::FormatInt(gemsMoneyAdds[i]) + "$");
}

void ShopController::UpdateLabels() {
    if (auto* text = moneyText.Get()) text->SetText(CustomMath::FormatInt(Data::GetLong("Balance", 0)) + "$");
    if (auto* text = researchPointsText.Get()) text->SetText(std::to_string(Data::GetInt("ResearchPoints", 0)) + "`");
    if (auto* text = gemsText.Get()) text->SetText(std::to_string(Data::GetIntSetting("Gems", 0)) + "^");
    UpdatePriceColors();
}

void ShopController::UpdatePriceColors() {
    const int gems = Data::GetIntSetting("Gems", 0);
    for (int slot = 0; slot < 2; ++slot) {
        // An empty slot has no price to compare. Having exactly the price is enough: 100 gems for
        // a price of 100 stays green.
        const int index = StoredIndex(slot, shopItems.size());
        if (index < 0) continue;
        if (auto* text = At(shopItemPriceTexts, slot))
            text->SetColor(gems < shopItems[static_cast<std::size_t>(index)].price ? redColor : darkGreenColor);
    }
}

// Fades to the colour, holds it and fades back, 1.5 seconds in all. The resting colour is passed
// in, because the text's current one may belong to a flash still running.
void ShopController::Flash(engine::Text* text, engine::Color color, engine::Color back) {
    if (!text) return;
    auto sequence = engine::Tweens::NewSequence();
    sequence.Append(engine::Tweens::GraphicColor(text, color, 0.25f));
    sequence.AppendInterval(1.0f);
    sequence.Append(engine::Tweens::GraphicColor(text, back, 0.25f));
}

void ShopController::Open() {
    // Balances may have changed while the app was closed, so labels and packs are recomputed at
    // each opening.
    UpdateLabels();
    UpdateMoneyRevenues();
    if (auto* quests = DailyQuests::Instance()) {
        quests->CheckGiftConnection();
        quests->UpdateQuestsGift();
    }
}

void ShopController::OpenInfo() {
    // The gift's line in the info panel the desktop made for the app.
    if (!giftStatusInfoText && infoPanel)
        giftStatusInfoText = ui::Label(infoPanel->Owner(), {.name = "GiftStatus", .anchor = {0.5f, 0}, .position = {0, -22},
                                                            .size = {280, 30}, .fontSize = ui::type::Small, .color = ui::palette::TextDim});
    // The label is made on the first call and reused afterwards. Without an info panel there is
    // none, and the method ends here.
    auto* text = giftStatusInfoText.Get();
    if (!text) return;
    auto* quests = DailyQuests::Instance();
    // The connection is checked before the gift, so an offline player sees the no-internet text
    // even when a gift is ready. A missing DailyQuests reads the same way.
    if (quests && quests->CheckGiftConnection()) {
        if (quests->GiftReady()) text->SetText(LanguageController::GetCapString("gift_available"));
        else text->SetText(LanguageController::GetCapString("gift") + ": " + DailyQuests::GiftWaitText(quests->MinutesLeft()));
    } else {
        text->SetText(LanguageController::GetCapString("no_internet"));
    }
}
