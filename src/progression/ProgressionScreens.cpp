// The windows of progression, built headless or windowed: the ladder app with its quests page, the gem
// shop with its five tabs, and the daily panels over the desktop (daily reward, no internet, not enough
// gems) with the header's gem label.
#include <algorithm>
#include <string>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedImage.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "shell/App.h"
#include "progression/DailyQuests.h"
#include "progression/LeaderboardsController.h"
#include "progression/Sandbox.h"
#include "progression/PathToGlory.h"
#include "progression/ProgressionScreens.h"
#include "progression/ShopController.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"
#include "ui/ScrollViewNavigation.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

namespace palette = ui::palette;

constexpr Color kGold{1.0f, 0.82f, 0.29f, 1};
constexpr Color kFree{0.36f, 0.42f, 1.0f, 1};
// White at 6% opacity, so the page's own background colour shows through a card.
constexpr Color kCard{1, 1, 1, 0.06f};

// Pictures ignore raycasts, so an icon, glow or check mark laid over a button does not swallow its
// clicks. They keep their proportions; callers that stretch one as a frame or background turn that
// off again.
engine::Image* Pic(GameObject* parent, std::string_view name, const std::string& sprite, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color = {1, 1, 1, 1}) {
    auto* image = ui::Picture(parent, {.name = name, .sprite = sprite, .anchor = anchor, .position = position, .size = size, .color = color});
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    return image;
}

// Labels ignore raycasts for the same reason as pictures. Texts that may run longer than one line
// get wrapping switched on by the caller.
engine::Text* Txt(GameObject* parent, std::string_view name, const std::string& text, Vector2 anchor, Vector2 position,
                  Vector2 size, int fontSize = ui::type::Body, Color color = palette::Text, bool bold = false,
                  engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    auto* label = ui::Label(parent, {.name = name, .text = text, .anchor = anchor, .position = position, .size = size,
                                     .fontSize = fontSize, .color = color, .bold = bold, .align = align});
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* Btn(GameObject* parent, std::string_view name, const std::string& text, Vector2 anchor, Vector2 position,
                    Vector2 size, std::function<void()> onClick, Color color = palette::Accent, int fontSize = 22) {
    return ui::Button(parent, {.name = name, .text = text, .anchor = anchor, .position = position, .size = size,
                               .onClick = std::move(onClick), .color = color, .fontSize = fontSize});
}

// The card's background takes no raycasts, so it does not block what lies behind it; controls
// placed on the card take their own.
GameObject* Card(GameObject* parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size, Color color = kCard,
                 float radius = 22) {
    auto* card = ui::Placed(parent, name, anchor, position, size);
    ui::Rounded(card, color, radius)->SetRaycastTarget(false);
    return card;
}

// Every page has the same size and place, so pages lie on top of each other and only their active
// state decides which is seen. The canvas group is returned because the fades work on it; the
// object is reached through Owner().
engine::CanvasGroup* Section(GameObject* parent, std::string_view name, bool shown) {
    auto* section = ui::Placed(parent, name, {0.5f, 0.5f}, {0, -55}, {1560, 720});
    auto* group = section->AddComponent<engine::CanvasGroup>();
    section->SetActive(shown);
    return group;
}

std::string Cap(const char* key) { return LanguageController::GetCapString(key); }

// The picture and words of a ladder reward.
std::string RewardIcon(const LadderReward& r) {
    if (r.key == "Gems") return "sprites/progression/reward-gems";
    // rfind with position 0 can match only at the start, which makes this a prefix test for all
    // the app unlocks.
    if (r.key.rfind("AppUnlocked", 0) == 0) return "sprites/progression/reward-app";
    if (r.key == "PresentationsUnlocked") return "sprites/progression/reward-presentation";
    if (r.key == "NewOfficesUnlocked") return "sprites/progression/reward-offices";
    if (r.key == "FactoriesUnlocked") return "sprites/progression/reward-factory";
    if (r.key == "HardModeUnlocked") return "sprites/progression/reward-hard-mode";
    if (r.key == "HaloweenMenuUnlocked") return "sprites/progression/reward-halloween";
    return "sprites/progression/reward-design";
}

std::string RewardText(const LadderReward& r) {
    // Indexed by taskbar slot, so the order must not change: entry 3 is the ladder, matching
    // PathToGlory::Slot.
    static const char* apps[] = {"app_creation", "app_learning", "app_created_list", "app_path_to_glory",
                                 "app_upgrades", "app_employees", "app_news", "app_rating",
                                 "app_marketing", "app_achievements", "app_shop", "app_statistic"};
    if (r.key == "Gems") return "+" + std::to_string(r.value) + "^";
    if (r.key.rfind("AppUnlocked", 0) == 0) {
        // Skips the 11 letters of "AppUnlocked" and reads the slot behind them: "AppUnlocked4"
        // gives 4, the upgrades app. A slot outside 0 to 11 falls through to the design text at
        // the end.
        const int slot = std::atoi(r.key.c_str() + 11);
        if (slot >= 0 && slot < 12) return LanguageController::GetCapString(apps[slot]);
    }
    if (r.key == "PresentationsUnlocked") return Cap("presentations_title");
    if (r.key == "NewOfficesUnlocked") return Cap("new_product_lines");
    if (r.key == "FactoriesUnlocked") return Cap("factory_title");
    if (r.key == "HardModeUnlocked") return Cap("hard_mode");
    if (r.key == "HaloweenMenuUnlocked") return Cap("halloween_menu");
    return Cap("design_reward");
}

}  // namespace

// ---- the ladder ------------------------------------------------------------------------------------------------

PathToGlory* PathToGlory::BuildApp(GameObject* holder, GameObject* body, DailyQuests* quests) {
    // Added first, because the widgets built below are stored in its fields and their click
    // handlers refer to it. The quest widgets are collected on the way and handed to quests at the
    // end.
    auto* app = holder->AddComponent<PathToGlory>();
    // Hides the body's "Coming" child, if it has one, so that it does not show together with the
    // real page.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* back = body->GetComponent<engine::Image>();
    app->background = back;
    // One colour per section number. Sections 2 and 3 have no page, but their entries keep the
    // colour of section 4 at index 4, where SetBackground looks for it.
    app->sectionColors = {Color{0.07f, 0.08f, 0.14f, 1}, Color{0.11f, 0.06f, 0.16f, 1}, Color{0.07f, 0.08f, 0.14f, 1},
                          Color{0.07f, 0.08f, 0.14f, 1}, Color{0.10f, 0.07f, 0.09f, 1}};
    app->levelUpIcon = engine::Sprite::Load("sprites/progression/level");
    auto* root = ui::Child(body, "PathToGlory");
    // The click handlers hold this reference instead of the raw pointer and test it on use, so a
    // click after the app is gone does nothing.
    engine::Ref<PathToGlory> self(app);

    // Tabs
    auto* tabs = ui::Placed(root, "Tabs", {0.5f, 1}, {0, -135}, {700, 64});
    Btn(tabs, "Ladder", Cap("ladder"), {0.5f, 0.5f}, {-170, 0}, {320, 60}, [self] {
        if (auto* a = self.Get()) a->ShowOnly(0);
    });
    auto* questsTab = Btn(tabs, "Quests", Cap("daily_quests"), {0.5f, 0.5f}, {170, 0}, {320, 60}, [self] {
        if (auto* a = self.Get()) {
            // OpenSection fades out only the ladder, so the other pages are switched off here
            // first. Without this, page 4 would stay visible under the quest list once the quests
            // become available.
            for (std::size_t i = 0; i < a->sections.size(); ++i)
                if (auto* s = a->sections[i].Get(); s && i != 0 && s->Owner()->ActiveSelf()) s->Owner()->SetActive(false);
            a->OpenSection(1);
        }
    });
    // The mark in the tab's corner. It starts hidden, and PathToGlory::PingWanted switches it when
    // a finished quest waits to be collected.
    auto* ping = Pic(questsTab->Owner(), "Ping", "sprites/icons/ring", {1, 1}, {-12, -12}, {26, 26}, palette::Danger);
    app->dailyQuestsTabPing = ping->Owner();
    ping->Owner()->SetActive(false);

    // Section 0: the rows in a horizontal scroll view
    auto* ladder = Section(root, "Ladder", true);
    auto* viewport = ui::Placed(ladder->Owner(), "Scroll", {0.5f, 0.5f}, {0, 10}, {1520, 600});
    // Clips the rows to the viewport; the content is far wider than the 1520 shown.
    viewport->AddComponent<engine::RectMask2D>();
    ui::Rounded(viewport, Color{1, 1, 1, 0.02f}, 26);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(80);
    const auto& data = LadderData();
    const int count = static_cast<int>(data.size());
    // Room for every row at 400 each, one more place for the extra row, and 20 at the end: 99 rows
    // give 400 * 100 + 20 = 40020.
    auto* content = ui::Placed(viewport, "Content", {0, 0.5f}, {0, 0}, {400.0f * static_cast<float>(count + 1) + 20, 600});
    // With the pivot on the left edge, x = 0 shows the first row and scrolling right makes x
    // negative. PathToGlory::Update and RefreshRows compute with exactly that.
    content->Transform().SetPivot({0, 0.5f});
    scroll->SetContent(&content->Transform());
    app->scrollView = scroll;
    // Keys and pad walk the rows: the focused row slides into sight.
    auto* follow = viewport->AddComponent<ui::ScrollViewNavigation>();
    follow->vertical = false;
    follow->horizontal = true;
    follow->leftBorder = follow->rightBorder = 10;
    engine::Ref<ui::ScrollViewNavigation> followRef(follow);
    // `box`: any component of the row to bring into sight.
    auto followRow = [followRef](engine::GameObject* button, engine::Component* box) {
        // The item sits on the button, since that is what receives the focus, but it points at the
        // row, so the whole row slides into sight and not just the button.
        auto* item = button->AddComponent<ui::ScrollViewNavigationItem>();
        item->scrollViewNavigation = followRef;
        item->positionRectTransform = box;
    };

    // Builds one reward card, used for both sides of the normal rows and of the extra row. The
    // button and the check mark are returned through the two reference parameters, for the row to
    // switch later.
    auto rewardBox = [](GameObject* row, const char* name, float y, const LadderReward& reward, bool premium,
                        std::function<void()> collect, engine::Ref<GameObject>& collectRef, engine::Ref<GameObject>& collectedRef) {
        // The names "Free", "Premium" and the child "Text" are looked up by path further down, so
        // renaming them here breaks the info button and the extra row's labels.
        auto* box = Card(row, name, {0.5f, 0.5f}, {0, y}, {340, 200}, premium ? Color{1, 0.82f, 0.29f, 0.12f} : Color{0.36f, 0.42f, 1, 0.14f}, 20);
        Txt(box, "Kind", Cap(premium ? "premium_reward" : "free_reward"), {0.5f, 1}, {0, -20}, {300, 30}, ui::type::Small,
            premium ? kGold : palette::AccentCyan, true);
        Pic(box, "Icon", RewardIcon(reward), {0.5f, 0.5f}, {-100, 0}, {84, 84});
        auto* text = Txt(box, "Text", RewardText(reward), {0.5f, 0.5f}, {50, 8}, {200, 70}, ui::type::Body, palette::Text, true);
        text->SetWrap(true);
        // The button and the check mark share one place at the bottom of the card, so no more than
        // one of them may be active.
        auto* button = Btn(box, "Collect", Cap("collect"), {0.5f, 0}, {0, 36}, {220, 52}, std::move(collect),
                           premium ? kGold : kFree, 20);
        collectRef = button->Owner();
        auto* done = Pic(box, "Collected", "sprites/progression/check", {0.5f, 0}, {0, 36}, {52, 52});
        collectedRef = done->Owner();
        // Both start hidden. UpdateLevel, or UpdateAdditionalLevel for the extra row, shows the
        // right one when the app refreshes its rows.
        button->Owner()->SetActive(false);
        done->Owner()->SetActive(false);
    };

    for (int i = 0; i < count; ++i) {
        const auto& d = data[static_cast<std::size_t>(i)];
        // Rows are 400 apart and 380 wide, which leaves a gap of 20: row 0 is at 210 and row 9 at
        // 3810. PathToGlory::Update and RefreshRows use the same 400, so the spacing can only
        // change in all three places.
        auto* row = Card(content, "Level" + std::to_string(i + 1), {0, 0.5f}, {210.0f + 400.0f * static_cast<float>(i), 0}, {380, 580});
        auto* level = row->AddComponent<PathToGloryLevel>();
        level->freeRewardKey = d.free.key;
        level->freeRewardValue = d.free.value;
        // The number maps to a real enum value because ReadLadder has limited it to 0 to 2.
        level->freeRewardType = static_cast<PathToGloryLevel::RewardType>(d.free.type);
        level->premiumRewardKey = d.premium.key;
        level->premiumRewardValue = d.premium.value;
        level->premiumRewardType = static_cast<PathToGloryLevel::RewardType>(d.premium.type);
        level->infoKey = d.infoKey;
        Pic(row, "Star", "sprites/progression/level", {0.5f, 1}, {-120, -48}, {60, 60});
        level->levelText = Txt(row, "Level", std::to_string(i + 1), {0.5f, 1}, {-120, -50}, {60, 40}, ui::type::Body,
                               Color{0.1f, 0.1f, 0.2f, 1}, true);
        level->progressBar = ui::Bar(row, {.name = "Progress", .x = 170, .y = 44, .width = 180, .height = 14});
        level->reachedMark = Pic(row, "Reached", "sprites/progression/check", {0.5f, 1}, {-50, -48}, {40, 40})->Owner();
        engine::Ref<PathToGloryLevel> ref(level);
        rewardBox(row, "Free", 120, d.free, false, [ref] { if (auto* l = ref.Get()) l->FreeeRewardClick(); }, level->freeCollect,
                  level->freeCollected);
        rewardBox(row, "Premium", -150, d.premium, true, [ref] { if (auto* l = ref.Get()) l->PremiumRewardClick(); },
                  level->premiumCollect, level->premiumCollected);
        // Must come after the two rewardBox calls, which fill the references read here.
        followRow(level->freeCollect.Get(), level);
        followRow(level->premiumCollect.Get(), level);
        // The rows that open offices and factories lead straight to the upgrades app.
        if (d.free.key == "NewOfficesUnlocked")
            level->onCollectFreeRewardEvent = [self] { if (auto* a = self.Get()) a->OpenNewOffices(); };
        else if (d.free.key == "FactoriesUnlocked")
            level->onCollectFreeRewardEvent = [self] { if (auto* a = self.Get()) a->OpenFactoryInfo(); };

        if (!d.infoKey.empty()) {
            const std::string key = d.infoKey;
            // Attached to the free card, which is found by its name. A row without an info key
            // keeps an empty infoButton, and the row's code skips it.
            auto* info = Btn(row->Find("Free"), "Info", "?", {1, 1}, {-30, -30}, {44, 44}, [self, key] {
                if (auto* a = self.Get()) a->ShowRewardInfo(key);
            }, Color{1, 1, 1, 0.16f}, 22);
            level->infoButton = info->Owner();
            followRow(info->Owner(), level);
        }
        // The position in this list is the row's index: PathToGlory::Start passes it on, and it
        // becomes the number in the collected flags. The rows must be added in ladder order.
        app->levels.push_back(level);
    }
    // The extra row: rewards for every level beyond the last.
    {
        // Takes the place after the last normal row, which the content's width allows for; with 99
        // rows its x is 210 + 39600 = 39810.
        auto* row = Card(content, "Additional", {0, 0.5f}, {210.0f + 400.0f * static_cast<float>(count), 0}, {380, 580},
                         Color{1, 0.82f, 0.29f, 0.08f});
        Pic(row, "Star", "sprites/progression/level", {0.5f, 1}, {-120, -48}, {60, 60});
        app->additionalLevelText = Txt(row, "Level", std::to_string(count + 1), {0.5f, 1}, {-120, -50}, {70, 40}, ui::type::Small,
                                       Color{0.1f, 0.1f, 0.2f, 1}, true);
        app->additionalAchieved = Pic(row, "Achieved", "sprites/progression/prize", {0.5f, 1}, {60, -48}, {56, 56})->Owner();
        // Used for the picture and the first text only. The amounts match the 10 and 25 that the
        // ClickAdditional methods pay and UpdateAdditionalLevel prints, so they have to be changed
        // together.
        LadderReward free{"Gems", 10, 0}, premium{"Gems", 25, 0};
        rewardBox(row, "Free", 120, free, false, [self] { if (auto* a = self.Get()) a->ClickAdditionalFreeReward(); },
                  app->additionalFreeCollect, app->additionalFreeCollected);
        rewardBox(row, "Premium", -150, premium, true, [self] { if (auto* a = self.Get()) a->ClickAdditionalPremiumReward(); },
                  app->additionalPremiumCollect, app->additionalPremiumCollected);
        // This row has no PathToGloryLevel, so its background serves as the component that marks
        // the row to bring into sight.
        auto* box = row->GetComponent<engine::RoundedImage>();
        followRow(app->additionalFreeCollect.Get(), box);
        followRow(app->additionalPremiumCollect.Get(), box);
        // PathToGlory::Update switches this row with the same range as the others, treating it as
        // the index after the last level.
        app->additionalRow = row;
        // rewardBox returns only the button and the check mark, so the labels are found by their
        // path in the row.
        app->additionalFreeText = row->Find("Free/Text")->GetComponent<engine::Text>();
        app->additionalPremiumText = row->Find("Premium/Text")->GetComponent<engine::Text>();
    }

    // Section 1: the daily quests
    auto* questsPage = Section(root, "Quests", false);
    // Collected locally and handed over at the end, because the page is built even when there is
    // no quests object to own the rows.
    std::vector<DailyQuestRow> rows;
    for (int r = 0; r < DailyQuests::Rows; ++r) {
        // Two columns of five: rows 0 to 4 go left, the rest right, and the height repeats after
        // five. Row 7 lands at x = 390, y = 250 - 200 = 50. The grid has room for ten rows.
        const float x = r < 5 ? -390.0f : 390.0f;
        const float y = 250.0f - 100.0f * static_cast<float>(r % 5);
        auto* row = ui::Placed(questsPage->Owner(), "Quest" + std::to_string(r), {0.5f, 0.5f}, {x, y}, {740, 88});
        Pic(row, "Back", "sprites/progression/quest-row", {0.5f, 0.5f}, {0, 0}, {740, 88}, Color{1, 1, 1, 0.07f})->SetPreserveAspect(false);
        DailyQuestRow q;
        q.id = r;
        q.title = Txt(row, "Title", "", {0, 0.5f}, {250, 14}, {470, 40}, ui::type::Small, palette::Text, true, engine::TextAnchor::MiddleLeft);
        q.progressBar = ui::Bar(row, {.name = "Progress", .x = 24, .y = 58, .width = 460, .height = 12, .fill = Color{0.81f, 0.25f, 0.64f, 1}});
        // The handler keeps only the row number and finds the DailyQuests instance at the click,
        // so it does not depend on the pointer given to BuildApp.
        auto* collect = Btn(row, "Collect", Cap("collect"), {1, 0.5f}, {-120, 0}, {200, 56}, [r] {
            if (auto* dq = DailyQuests::Instance()) dq->ClickDailyQuest(r);
        }, Color{0.81f, 0.25f, 0.64f, 1}, 20);
        q.collect = collect->Owner();
        // Slightly larger than the button, 212 by 66 against 200 by 56, so it shows as an outline
        // around it. Stretching is allowed because the frame has to follow the button's shape.
        auto* glow = Pic(collect->Owner(), "Glow", "sprites/progression/stroke", {0.5f, 0.5f}, {0, 0}, {212, 66}, Color{1, 0.6f, 0.9f, 0.8f});
        glow->SetPreserveAspect(false);
        q.collectGlow = glow->Owner();
        // The amount and the check mark are children of the collect button, so hiding the button
        // hides them with it.
        q.gemsText = Txt(collect->Owner(), "Gems", "", {0, 0.5f}, {-40, 0}, {80, 40}, ui::type::Body, palette::Text, true);
        q.collectedCheckmark = Pic(collect->Owner(), "Check", "sprites/progression/check", {0.5f, 0.5f}, {0, 0}, {48, 48})->Owner();
        // Takes the same place as the collect button, which is why that one starts hidden below.
        auto* skip = Btn(row, "Skip", "", {1, 0.5f}, {-120, 0}, {200, 56}, [r] {
            if (auto* dq = DailyQuests::Instance()) dq->SkipQuest(r);
        }, Color{1, 1, 1, 0.18f}, 18);
        q.skipObject = skip->Owner();
        q.skipText = ui::ButtonLabel(skip);
        collect->Owner()->SetActive(false);
        rows.push_back(q);
    }
    auto* prize = Card(questsPage->Owner(), "MainPrize", {0.5f, 0}, {0, 70}, {1000, 110}, Color{1, 0.82f, 0.29f, 0.1f});
    Pic(prize, "Icon", "sprites/progression/prize", {0, 0.5f}, {60, 0}, {76, 76});
    auto* prizeText = Txt(prize, "Text", "", {0, 0.5f}, {380, 20}, {560, 40}, ui::type::Body, kGold, true, engine::TextAnchor::MiddleLeft);
    auto* prizeBar = ui::Bar(prize, {.name = "Progress", .x = 110, .y = 70, .width = 560, .height = 14, .fill = kGold});
    auto* prizeCollectObject = ui::Placed(prize, "Collect", {1, 0.5f}, {-150, 0}, {240, 70});
    // The group is on the holder and not on the button, so the button and its check mark fade as
    // one.
    auto* prizeGroup = prizeCollectObject->AddComponent<engine::CanvasGroup>();
    auto* prizeButton = Btn(prizeCollectObject, "Button", "+50^", {0.5f, 0.5f}, {0, 0}, {240, 66}, [] {
        if (auto* dq = DailyQuests::Instance()) dq->ClickMainReward();
    }, kGold, 24);
    auto* prizeCheck = Pic(prizeCollectObject, "Check", "sprites/progression/check", {0.5f, 0.5f}, {0, 0}, {56, 56});
    // The holder starts hidden, and its check mark is switched off separately, so showing the
    // holder brings up the button alone.
    prizeCollectObject->SetActive(false);
    prizeCheck->Owner()->SetActive(false);

    // Section 4: no quests without the network's date
    auto* unavailable = Section(root, "Unavailable", false);
    Pic(unavailable->Owner(), "Mark", "sprites/progression/no-internet", {0.5f, 0.5f}, {0, 140}, {140, 140});
    Txt(unavailable->Owner(), "Title", Cap("quests_unavailable"), {0.5f, 0.5f}, {0, 30}, {1000, 50}, ui::type::Title, palette::Text, true);
    auto* why = Txt(unavailable->Owner(), "Text", Cap("quests_unavailable_text"), {0.5f, 0.5f}, {0, -30}, {900, 60}, ui::type::Body,
                    palette::TextDim);
    why->SetWrap(true);
    // Asks for the quests again; PathToGlory::RefreshQuests moves to the list if they have become
    // available and otherwise leaves this page open.
    Btn(unavailable->Owner(), "TryAgain", Cap("try_again"), {0.5f, 0.5f}, {0, -120}, {300, 64}, [self] {
        if (auto* a = self.Get()) a->RefreshQuests();
    });
    // The index is the section number used by OpenSection and ShowOnly. The two null entries keep
    // the unavailable page at 4, and the code that walks the list skips them.
    app->sections = {ladder, questsPage, nullptr, nullptr, unavailable};

    // The reward's info
    auto info = ui::BuildPanel(body, {.name = "RewardInfo", .titleKey = "path_to_glory", .size = {760, 320}, .onClose = [self] {
        if (auto* a = self.Get()) a->CloseRewardInfo();
    }});
    app->rewardInfoPanel = info.group;
    app->rewardInfoText = Txt(info.content, "Text", "", {0.5f, 0.5f}, {0, -20}, {660, 140}, ui::type::Body);
    app->rewardInfoText->SetWrap(true);

    // Without a quests object the page is still built, but nothing fills or switches its widgets.
    // The rows are moved, so the local list must not be used after this.
    if (quests) {
        quests->rows = std::move(rows);
        quests->dailyQuestMainPrizeText = prizeText;
        quests->dailyQuestsMainPrizeProgressBar = prizeBar;
        quests->dailyQuestsMainPrizeCollectObject = prizeGroup;
        // Hands over the label's object and not the button, so the text can be hidden while the
        // button stays.
        quests->dailyQuestsMainPrizeGemsText = ui::ButtonLabel(prizeButton)->Owner();
        quests->dailyQuestsMainPrizeCheckmark = prizeCheck->Owner();
    }
    return app;
}

// ---- the gem shop ----------------------------------------------------------------------------------------------

ShopController* ShopController::BuildApp(GameObject* holder, GameObject* body, DailyQuests* quests) {
    auto* shop = holder->AddComponent<ShopController>();
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* root = ui::Child(body, "Shop");
    // Plays the same part as in the ladder app: handlers test it before use, so they do nothing
    // once the shop is gone.
    engine::Ref<ShopController> self(shop);
    shop->officeIcons = {engine::Sprite::Load("sprites/icons/line-smartphone"), engine::Sprite::Load("sprites/icons/line-tablet"),
                         engine::Sprite::Load("sprites/icons/line-cpu"), engine::Sprite::Load("sprites/icons/line-os")};

    // The wallet line in the title bar
    auto* wallet = ui::Placed(body, "Wallet", {1, 1}, {-560, -45}, {760, 60});
    shop->moneyText = Txt(wallet, "Money", "", {0, 0.5f}, {130, 0}, {260, 50}, ui::type::Body, palette::Text, true);
    shop->researchPointsText = Txt(wallet, "ResearchPoints", "", {0, 0.5f}, {380, 0}, {200, 50}, ui::type::Body, palette::Text, true);
    shop->gemsText = Txt(wallet, "Gems", "", {0, 0.5f}, {580, 0}, {180, 50}, ui::type::Body, palette::Text, true);

    std::vector<engine::CanvasGroup*> sections;
    const char* tabKeys[] = {"shop_items", "shop_exchanges", "shop_gifts", "lottery", "slot_machine"};
    auto* tabs = ui::Placed(root, "Tabs", {0.5f, 1}, {0, -135}, {1500, 64});
    // All five pages are made before the first tab button, because each button's handler copies
    // the list and needs it complete. Merging the two loops would leave the early tabs with a
    // short list.
    for (int t = 0; t < 5; ++t) sections.push_back(Section(root, std::string("Tab") + std::to_string(t), t == 0));
    for (int t = 0; t < 5; ++t) {
        // A copy for the handler to capture, since the local list is gone when BuildApp returns.
        auto groups = sections;
        Btn(tabs, tabKeys[t], Cap(tabKeys[t]), {0.5f, 0.5f}, {-600.0f + 300.0f * static_cast<float>(t), 0}, {280, 60}, [groups, t] {
            // Switches at once, without a fade: the chosen page on, the other four off. Full
            // opacity is then set so that a page does not come up transparent.
            for (int i = 0; i < 5; ++i) groups[static_cast<std::size_t>(i)]->Owner()->SetActive(i == t);
            groups[static_cast<std::size_t>(t)]->SetAlpha(1);
        });
    }

    // Items: today's two
    auto* items = sections[0]->Owner();
    Txt(items, "Title", Cap("daily_items"), {0.5f, 1}, {0, -40}, {800, 50}, ui::type::Title, palette::Text, true);
    for (int slot = 0; slot < 2; ++slot) {
        auto* card = ui::Placed(items, "Item" + std::to_string(slot), {0.5f, 0.5f}, {slot == 0 ? -260.0f : 260.0f, -20}, {400, 520});
        Pic(card, "Frame", "sprites/progression/item-frame", {0.5f, 1}, {0, -190}, {360, 360}, Color{1, 1, 1, 0.07f});
        // An empty holder that the shop receives for the item on offer; the frame behind it is a
        // separate picture and stays.
        auto* place = ui::Placed(card, "Place", {0.5f, 1}, {0, -190}, {280, 280});
        shop->shopItemPlaces.emplace_back(place);
        auto* office = ui::Placed(card, "Office", {0, 1}, {60, -50}, {56, 56});
        ui::Rounded(office, Color{1, 1, 1, 0.15f}, 28)->SetRaycastTarget(false);
        auto* officeIcon = Pic(office, "Icon", "", {0.5f, 0.5f}, {0, 0}, {36, 36});
        shop->shopItemOfficeLabels.emplace_back(office);
        shop->shopItemOfficeIcons.emplace_back(officeIcon);
        // The buy button, the "unavailable" text and the bought mark share the foot of the card.
        // The last two start hidden, so a new card shows the button.
        auto* buy = Btn(card, "Buy", "", {0.5f, 0}, {0, 50}, {300, 70}, [self, slot] {
            if (auto* s = self.Get()) s->BuyShopItem(slot);
        }, Color{0.2f, 0.24f, 0.42f, 1}, 26);
        // The shop gets the whole button as the price label, to show or hide it, and its text
        // separately, to write the price.
        shop->shopItemPriceLabels.emplace_back(buy->Owner());
        shop->shopItemPriceTexts.emplace_back(ui::ButtonLabel(buy));
        auto* unavailableMark = Txt(card, "Unavailable", Cap("unavailable"), {0.5f, 0}, {0, 50}, {300, 60}, ui::type::Body, palette::TextDim, true);
        shop->shopItemsUnavailableObjects.emplace_back(unavailableMark->Owner());
        auto* bought = Pic(card, "Bought", "sprites/progression/check", {0.5f, 0}, {0, 50}, {64, 64});
        shop->shopItemsBoughtCheckmarks.emplace_back(bought->Owner());
        unavailableMark->Owner()->SetActive(false);
        bought->Owner()->SetActive(false);
        office->SetActive(false);
    }

    // Exchanges: money, research points and the advert's gems
    auto* exchanges = sections[1]->Owner();
    for (int id = 0; id < 4; ++id) {
        // Four columns 240 apart, from x = -360 to 360, with money in the upper row and research
        // points in the lower. The id passed to the click handler is the column.
        auto* b = Btn(exchanges, "Money" + std::to_string(id), "+5,000,000$", {0.5f, 0.5f}, {-360.0f + 240.0f * static_cast<float>(id), 170},
                      {220, 150}, [self, id] { if (auto* s = self.Get()) s->ClickMoneyButton(id); }, Color{0.18f, 0.45f, 0.3f, 1}, 20);
        Pic(b->Owner(), "Icon", "sprites/progression/money", {0.5f, 1}, {0, -40}, {60, 60});
        // Moves the text below the icon, which takes the upper part of the button.
        ui::ButtonLabel(b)->Owner()->Transform().SetAnchoredPosition({0, -36});
        // The shop's list covers the offers from id 1 on, so id 1 goes to index 0 and id 3 to
        // index 2. The first button's text is not handed over.
        if (id > 0) shop->gemsMoneyTexts[static_cast<std::size_t>(id - 1)] = ui::ButtonLabel(b);
        // Offer 0 gives a fixed 50 points; the others take their amount from the shop's table,
        // shifted by one in the same way as the money texts.
        const int points = id == 0 ? 50 : shop->gemsRPAdds[static_cast<std::size_t>(id - 1)];
        auto* r = Btn(exchanges, "Research" + std::to_string(id), "+" + std::to_string(points) + "`",
                      {0.5f, 0.5f}, {-360.0f + 240.0f * static_cast<float>(id), -10}, {220, 150},
                      [self, id] { if (auto* s = self.Get()) s->ClickResearchPointsButton(id); }, Color{0.16f, 0.32f, 0.5f, 1}, 22);
        Pic(r->Owner(), "Icon", "sprites/progression/research", {0.5f, 1}, {0, -40}, {60, 60});
        ui::ButtonLabel(r)->Owner()->Transform().SetAnchoredPosition({0, -36});
    }
    auto* gemsButton = Btn(exchanges, "Gems", Cap("get_free_gems"), {0.5f, 0.5f}, {0, -190}, {700, 90},
                           [self] { if (auto* s = self.Get()) s->ClickAdsGems(); }, Color{0.55f, 0.22f, 0.5f, 1}, 22);
    Pic(gemsButton->Owner(), "Icon", "sprites/progression/gems-advert", {0, 0.5f}, {60, 0}, {64, 64});

    // The sandbox confirmation, on a layer of its own: the sandbox editor asks it too, over its panel.
    auto* confirmLayer = GameObject::Create("SandboxConfirmationLayer");
    confirmLayer->Transform().Stretch();
    // Sorted above the daily panels, whose layer uses 30, so the question is not covered by them.
    confirmLayer->AddComponent<engine::Canvas>()->SetSortOrder(34);
    // Closing the panel counts as a refusal: it takes the same path as the Cancel button, so no
    // way out leaves the question unanswered.
    auto confirm = ui::BuildPanel(confirmLayer, {.name = "SandboxConfirmation", .titleKey = "sandbox_usage", .size = {820, 380}, .onClose = [self] {
        if (auto* s = self.Get()) s->CancelSandboxUsage();
    }});
    auto* why = Txt(confirm.content, "Text", Cap("sandbox_usage_text"), {0.5f, 0.5f}, {0, 30}, {720, 110}, ui::type::Body, palette::TextDim);
    why->SetWrap(true);
    Btn(confirm.content, "Confirm", Cap("confirm"), {0.5f, 0}, {-150, 70}, {260, 64}, [self] {
        if (auto* s = self.Get()) s->ConfirmSandboxUsage();
    });
    Btn(confirm.content, "Cancel", Cap("cancel"), {0.5f, 0}, {150, 70}, {260, 64}, [self] {
        if (auto* s = self.Get()) s->CancelSandboxUsage();
    }, Color{1, 1, 1, 0.16f});
    shop->sandboxUsageConfirmationPanel = confirm.group;

    // Gifts: the 8-hour gift and the quests gift
    auto* gifts = sections[2]->Owner();
    auto* giftCard = Card(gifts, "Gift", {0.5f, 0.5f}, {-330, 0}, {560, 560});
    Txt(giftCard, "Title", Cap("gift"), {0.5f, 1}, {0, -40}, {480, 50}, ui::type::Title, palette::Text, true);
    Txt(giftCard, "Text", Cap("gift_text"), {0.5f, 1}, {0, -86}, {480, 40}, ui::type::Small, palette::TextDim);
    // The card has two faces, this one and NoInternet below, each under its own object so that one
    // call switches a whole face.
    auto* giftDefault = ui::Child(giftCard, "Default");
    auto* giftButtonObject = ui::Placed(giftDefault, "Button", {0.5f, 0.5f}, {0, -10}, {240, 240});
    // The picture itself is the button, so it is built by hand: Pic would turn off the raycasts
    // that the button needs to be clicked.
    auto* giftImage = giftButtonObject->AddComponent<engine::Image>();
    giftImage->SetSprite(engine::Sprite::Load("sprites/progression/gift"));
    giftImage->SetPreserveAspect(true);
    auto* giftButton = giftButtonObject->AddComponent<engine::Button>();
    giftButton->SetTargetGraphic(giftImage);
    giftButton->onClick.AddListener([] { if (auto* dq = DailyQuests::Instance()) dq->CollectGift(); });
    auto* wait = Txt(giftDefault, "Wait", "", {0.5f, 0.5f}, {0, -10}, {400, 80}, ui::type::Display, palette::Text, true);
    auto* rewardIcon = Pic(giftDefault, "RewardIcon", "sprites/progression/reward-gems", {0.5f, 0.5f}, {0, 20}, {160, 160});
    auto* rewardText = Txt(rewardIcon->Owner(), "Text", "", {0.5f, 0}, {0, -40}, {300, 60}, ui::type::Title, kGold, true);
    auto* giftNoInternet = ui::Child(giftCard, "NoInternet");
    Pic(giftNoInternet, "Mark", "sprites/progression/no-internet", {0.5f, 0.5f}, {0, 20}, {140, 140});
    Txt(giftNoInternet, "Text", Cap("no_internet"), {0.5f, 0.5f}, {0, -90}, {480, 50}, ui::type::Body, palette::TextDim);
    giftNoInternet->SetActive(false);
    // The icon is hidden by its scale and not by its active state. Its text is a child, so it
    // shrinks and grows with it.
    rewardIcon->Owner()->Transform().SetLocalScale({0, 0});

    auto* questsCard = Card(gifts, "QuestsGift", {0.5f, 0.5f}, {330, 0}, {560, 560});
    Txt(questsCard, "Title", Cap("quests_gift"), {0.5f, 1}, {0, -40}, {480, 50}, ui::type::Title, palette::Text, true);
    Txt(questsCard, "Text", Cap("quests_gift_text"), {0.5f, 1}, {0, -86}, {500, 40}, ui::type::Small, palette::TextDim);
    // A faint full ring lies under the gauge, drawn from the same sprite at the same size, so the
    // part not yet filled remains visible.
    Pic(questsCard, "Ring", "sprites/progression/gauge", {0.5f, 0.5f}, {0, -10}, {300, 300}, Color{1, 1, 1, 0.12f});
    auto* gauge = Pic(questsCard, "Gauge", "sprites/progression/gauge", {0.5f, 0.5f}, {0, -10}, {300, 300}, Color{0.49f, 0.42f, 1, 1});
    // A radial fill draws only a share of the ring, so progress is shown by changing the fill
    // amount and not the size.
    gauge->SetType(engine::Image::Type::Filled);
    gauge->SetFillMethod(engine::Image::FillMethod::Radial360);
    auto* questsGiftObject = ui::Placed(questsCard, "Gift", {0.5f, 0.5f}, {0, -10}, {200, 200});
    // The gift has a canvas group besides its image and button, so it can be faded as one.
    auto* questsGiftGroup = questsGiftObject->AddComponent<engine::CanvasGroup>();
    auto* qgImage = questsGiftObject->AddComponent<engine::Image>();
    qgImage->SetSprite(engine::Sprite::Load("sprites/progression/gift-quests"));
    qgImage->SetPreserveAspect(true);
    auto* qgButton = questsGiftObject->AddComponent<engine::Button>();
    qgButton->SetTargetGraphic(qgImage);
    qgButton->onClick.AddListener([] { if (auto* dq = DailyQuests::Instance()) dq->ClickQuestsGift(); });
    auto* qgText = Txt(questsCard, "Reward", "", {0.5f, 0.5f}, {0, -10}, {300, 70}, ui::type::Display, kGold, true);
    qgText->Owner()->SetActive(false);
    auto* hint = Card(questsCard, "Hint", {0.5f, 0}, {0, 70}, {460, 90}, Color{0.05f, 0.06f, 0.12f, 0.95f}, 20);
    auto* hintGroup = hint->AddComponent<engine::CanvasGroup>();
    // The hint is display only; with raycasts off, it does not stop clicks meant for what lies
    // beneath it.
    hintGroup->SetBlocksRaycasts(false);
    auto* hintText = Txt(hint, "Text", "", {0.5f, 1}, {0, -26}, {420, 36}, ui::type::Small, palette::Text, true);
    auto* hintBar = ui::Bar(hint, {.name = "Progress", .x = 40, .y = 58, .width = 380, .height = 12, .fill = Color{0.49f, 0.42f, 1, 1}});
    hint->SetActive(false);

    // Lottery: three packs, their tickets and the draw
    auto* lottery = sections[3]->Owner();
    Txt(lottery, "Text", Cap("lottery_text"), {0.5f, 1}, {0, -40}, {1200, 40}, ui::type::Body, palette::TextDim);
    const char* packKeys[] = {"tickets_1", "tickets_2", "tickets_5"};
    std::vector<std::vector<engine::Ref<engine::Text>>*> packTexts;
    // The list stays empty without a quests object, so every use of it below must sit behind the
    // same check.
    if (quests) packTexts = {&quests->lottery1Texts, &quests->lottery2Texts, &quests->lottery5Texts};
    for (int p = 0; p < 3; ++p) {
        // The ticket count comes from the quests' table, and the label prices each ticket at 10,
        // so the pack of five reads "-50^".
        const int n = DailyQuests::_lotteryTicketsNumber[static_cast<std::size_t>(p)];
        Btn(lottery, std::string("Pack") + std::to_string(p), Cap(packKeys[p]) + "  -" + std::to_string(10 * n) + "^",
            {0.5f, 1}, {-400.0f + 400.0f * static_cast<float>(p), -120}, {340, 70},
            [p] { if (auto* dq = DailyQuests::Instance()) dq->PLayLottery(p); }, Color{0.55f, 0.22f, 0.5f, 1}, 22);
        // The three groups lie in the same place, so one may be shown at a time; pack 0 is the one
        // on view at the start.
        auto* group = ui::Placed(lottery, "Tickets" + std::to_string(p), {0.5f, 0.5f}, {-260, -40}, {700, 300});
        auto* cg = group->AddComponent<engine::CanvasGroup>();
        for (int t = 0; t < n; ++t) {
            // Centres the row of tickets at a spacing of 140. One ticket sits at 0; two sit at
            // -280 + 210 = -70 and at 70; five run from -280 to 280. Another pack size would need
            // its own shift.
            const float x = n == 1 ? 0.0f : -280.0f + 140.0f * static_cast<float>(t) + (n == 2 ? 210.0f : 0.0f);
            auto* ticket = Pic(group, "Ticket" + std::to_string(t), "sprites/progression/ticket", {0.5f, 0.5f}, {x, 0}, {130, 78});
            auto* number = Txt(ticket->Owner(), "Number", "--", {0.5f, 0.5f}, {14, 0}, {90, 60}, ui::type::Title, Color{0.2f, 0.2f, 0.2f, 1}, true);
            if (quests) packTexts[static_cast<std::size_t>(p)]->emplace_back(number);
        }
        group->SetActive(p == 0);
        // Added in pack order, the same number the buttons pass to PLayLottery.
        if (quests) quests->lotteryGroupCGs.emplace_back(cg);
    }
    auto* result = Card(lottery, "Result", {0.5f, 0.5f}, {430, -40}, {440, 300}, Color{1, 1, 1, 0.06f});
    auto* resultText = Txt(result, "Text", "+500^   -   ##\n+200^   -   ##\n+100^   -   ##", {0.5f, 0.5f}, {0, 0}, {400, 260},
                           ui::type::Title, palette::Text, true);
    resultText->SetWrap(true);

    // Slot machine: three clipped reels, the payout table with its highlight frames, two ways to spin
    auto* slots = sections[4]->Owner();
    std::vector<std::shared_ptr<engine::Sprite>> symbols;
    // The index is the symbol's number in the payout table below, and the same list goes to the
    // quests as rewardSprites, so the order has to hold for both.
    for (int s = 0; s < 6; ++s) symbols.push_back(engine::Sprite::Load("sprites/progression/symbol-" + std::to_string(s)));
    auto* machine = ui::Placed(slots, "Machine", {0.5f, 0.5f}, {-300, 40}, {560, 260});
    for (int r = 0; r < 3; ++r) {
        auto* reel = Pic(machine, "Reel" + std::to_string(r), "sprites/progression/reel", {0.5f, 0.5f}, {-180.0f + 180.0f * static_cast<float>(r), 0},
                         {160, 220});
        reel->SetPreserveAspect(false);
        // Cuts the symbols at the reel's edge, so they can pass in and out of view while it moves.
        reel->Owner()->AddComponent<engine::RectMask2D>();
        for (int i = 0; i < 2; ++i) {
            // Each reel has two symbols, the first in the middle and the second 125 above it, so
            // another can follow the first into view.
            auto* symbol = Pic(reel->Owner(), i == 0 ? "Symbol1" : "Symbol2", "sprites/progression/symbol-0", {0.5f, 0.5f},
                               {0, i == 0 ? 0.0f : 125.0f}, {110, 110});
            // The arrays are indexed by reel and split by symbol, so the two pictures of one reel
            // share an index.
            if (quests) (i == 0 ? quests->slotMachineReward1Images : quests->slotMachineReward2Images)[static_cast<std::size_t>(r)] = symbol;
        }
    }
    auto* table = ui::Placed(slots, "Payouts", {0.5f, 0.5f}, {440, 40}, {480, 560});
    for (int line = 0; line < 7; ++line) {
        auto* row = ui::Placed(table, "Line" + std::to_string(line), {0.5f, 1}, {0, -40.0f - 80.0f * static_cast<float>(line)}, {480, 80});
        const int shown = line < 6 ? 3 : 2;
        for (int k = 0; k < shown; ++k)
            Pic(row, "Symbol" + std::to_string(k), "sprites/progression/symbol-" + std::to_string(line < 6 ? line : 0), {0, 0.5f},
                {50.0f + 64.0f * static_cast<float>(k), 0}, {56, 56});
        Txt(row, "Pays", "+" + std::to_string(DailyQuests::rewards[static_cast<std::size_t>(line)]) + "^", {1, 0.5f}, {-90, 0}, {160, 50},
            ui::type::Heading, kGold, true);
        // The frame stays active with an opacity of 0, so highlighting a line means changing its
        // colour. The frames are added in line order, matching the rewards table.
        auto* frame = Pic(row, "Stroke", "sprites/progression/stroke", {0.5f, 0.5f}, {0, 0}, {480, 80}, Color{1, 0.44f, 0.92f, 0});
        frame->SetPreserveAspect(false);
        if (quests) quests->rewardStrokes.emplace_back(frame);
    }
    auto* slotGems = Txt(slots, "Gems", "-10^", {0.5f, 0.5f}, {-300, -150}, {300, 50}, ui::type::Title, palette::Text, true);
    Btn(slots, "SpinGems", Cap("spin") + "  -10^", {0.5f, 0.5f}, {-450, -240}, {280, 72}, [] {
        if (auto* dq = DailyQuests::Instance()) dq->SpinGems();
    }, Color{0.55f, 0.22f, 0.5f, 1}, 24);
    Btn(slots, "SpinAds", Cap("spin_advert"), {0.5f, 0.5f}, {-150, -240}, {280, 72}, [] {
        if (auto* dq = DailyQuests::Instance()) dq->SpinAds();
    }, Color{0.2f, 0.24f, 0.42f, 1}, 22);

    // Passes on the widgets of the gift, lottery and slot machine pages, whose clicks DailyQuests
    // handles. Without it the pages exist but nothing updates them.
    if (quests) {
        quests->giftImage = giftImage;
        quests->giftWaitText = wait;
        quests->giftRewardIcon = rewardIcon;
        quests->giftButton = giftButtonObject;
        quests->giftRewardText = rewardText;
        quests->giftNoInternet = giftNoInternet;
        quests->giftDefault = giftDefault;
        quests->giftSprites = {engine::Sprite::Load("sprites/progression/reward-gems")};
        quests->questsGiftImage = gauge;
        quests->questsGiftProgressBarBg = hintGroup;
        quests->questsGiftProgressBar = hintBar;
        quests->questsGiftProgressText = hintText;
        quests->questsGift = questsGiftGroup;
        quests->questsGiftText = qgText;
        quests->lotteryResultText = resultText;
        quests->rewardSprites = symbols;
        quests->slotMachineGemsText = slotGems;
        // A label and its ending are added together, here and in BuildDailyPanels. Adding one
        // without the other would put the two lists out of step.
        quests->gemTexts.emplace_back(shop->gemsText);
        quests->textsEndings.emplace_back("^");
    }
    return shop;
}

// ---- the daily panels over the desktop -------------------------------------------------------------------------

namespace progression {

DailyQuests* AddDailyQuests(GameObject* controllers) { return controllers->AddComponent<DailyQuests>(); }

// Only the leaderboard reports need the controllers object; the sandbox and the service screens
// are built even without it.
void BuildGameScreenParts(GameObject* controllers) {
    if (controllers) controllers->AddComponent<Controllers::LeaderboardsController>();
    Sandbox::Build(nullptr);
    BuildServiceScreens();
}

// Searches the world on each call and keeps nothing. Returns null when there is no GameController
// object or it has no DailyQuests.
DailyQuests* ScreenDailyQuests() {
    auto* controllers = engine::World::Instance().Find("GameController");
    return controllers ? controllers->GetComponent<DailyQuests>() : nullptr;
}

// Needs a valid quests object, which is used at once. The root may be null: then the icon is still
// set, but neither the header label nor the panels are made. A root without a header gets the
// panels only.
void BuildDailyPanels(DailyQuests* quests, GameObject* root) {
    quests->questIcon = engine::Sprite::Load("sprites/progression/prize");

    // The gem label in the header, beside the research points.
    if (auto* header = root ? root->Find("Header") : nullptr) {
        Pic(header, "GemsIcon", "sprites/icons/gem", {1, 0.5f}, {-440, 0}, {28, 28}, Color{0.49f, 0.95f, 1, 1});
        auto* gems = Txt(header, "Gems", "0", {1, 0.5f}, {-360, 0}, {120, 34}, 24, palette::Text, true, engine::TextAnchor::MiddleLeft);
        quests->gemTexts.emplace_back(gems);
        quests->textsEndings.emplace_back("");
        auto* ping = Pic(header, "NoInternet", "sprites/progression/no-internet", {1, 0.5f}, {-290, 0}, {28, 28}, palette::Danger);
        // The offline mark in the header starts hidden, and the quests object receives it to
        // switch.
        quests->noWifiPing = ping->Owner();
        ping->Owner()->SetActive(false);
    }
    if (!root) return;
    auto* layer = engine::GameObject::Create("DailyPanels");
    layer->Transform().Stretch();
    // All three panels share this layer. Its order of 30 leaves it under the sandbox confirmation,
    // which uses 34.
    layer->AddComponent<engine::Canvas>()->SetSortOrder(30);

    // The daily reward: ten days, today's highlighted.
    auto daily = ui::BuildPanel(layer, {.name = "DailyReward", .titleKey = "daily_reward", .size = {1240, 660}, .onClose = [] {
        if (auto* dq = DailyQuests::Instance()) dq->CloseDailyReward();
    }});
    Txt(daily.content, "Text", Cap("daily_reward_text"), {0.5f, 1}, {0, -100}, {1100, 40}, ui::type::Body, palette::TextDim);
    for (int d = 0; d < 10; ++d) {
        // Two rows of five cells, 230 apart: d = 7 lands in the third column of the lower row, at
        // x = -460 + 460 = 0 and y = -170.
        const float x = -460.0f + 230.0f * static_cast<float>(d % 5);
        const float y = d < 5 ? 90.0f : -170.0f;
        auto* cellObject = ui::Placed(daily.content, "Day" + std::to_string(d + 1), {0.5f, 0.5f}, {x, y}, {200, 240});
        // The cell's background is the button's target, so it is added directly and keeps its
        // raycasts, unlike the pictures made with Pic.
        auto* back = cellObject->AddComponent<engine::Image>();
        back->SetSprite(engine::Sprite::Load("sprites/progression/day-cell"));
        // The tenth day gets a gold tint to mark it as the largest reward.
        back->SetColor(d == 9 ? Color{1, 0.82f, 0.29f, 0.16f} : Color{1, 1, 1, 0.07f});
        auto* cell = cellObject->AddComponent<engine::Button>();
        cell->SetTargetGraphic(back);
        // Passes the day counted from 0, while the label shows d + 1.
        cell->onClick.AddListener([d] { if (auto* dq = DailyQuests::Instance()) dq->ClickDailyReward(d); });
        quests->dailyRewardDayTexts.emplace_back(
            Txt(cellObject, "Day", Cap("day") + " " + std::to_string(d + 1), {0.5f, 1}, {0, -34}, {180, 34}, ui::type::Body, palette::Text, true));
        // The gem grows with the day, from 70 for the first to 70 + 27 = 97 for the last.
        Pic(cellObject, "Gem", "sprites/progression/reward-gems", {0.5f, 0.5f}, {0, 0}, {70 + 3.0f * static_cast<float>(d), 70 + 3.0f * static_cast<float>(d)});
        // The label rises by 5 a day, from "+5^" on day 1 to "+50^" on day 10.
        quests->dailyRewardGemTexts.emplace_back(
            Txt(cellObject, "Gems", "+" + std::to_string(5 * (d + 1)) + "^", {0.5f, 0}, {0, 36}, {180, 40}, ui::type::Heading, kGold, true));
        auto* stroke = Pic(cellObject, "Stroke", "sprites/progression/day-stroke", {0.5f, 0.5f}, {0, 0}, {200, 240}, Color{1, 0.44f, 0.92f, 1});
        stroke->SetPreserveAspect(false);
        // Every frame starts hidden, so no day looks like today's until one is chosen.
        stroke->Owner()->SetActive(false);
        quests->dailyRewardStrokes.emplace_back(stroke);
        auto* mark = ui::Placed(cellObject, "Collected", {0.5f, 0.5f}, {0, 0}, {200, 240});
        // The cover spans the whole cell and darkens it, but lets clicks through to the cell's
        // button beneath.
        auto* markGroup = mark->AddComponent<engine::CanvasGroup>();
        markGroup->SetBlocksRaycasts(false);
        ui::Rounded(mark, Color{0.05f, 0.06f, 0.12f, 0.6f}, 28)->SetRaycastTarget(false);
        Pic(mark, "Check", "sprites/progression/check", {0.5f, 0.5f}, {0, 0}, {90, 90});
        mark->SetActive(false);
        // The texts, frames and covers are added once per day in this loop, so the same index
        // means the same day in each list.
        quests->dailyRewardCollected.emplace_back(markGroup);
    }
    quests->dailyRewardsPanel = daily.group;

    // No internet
    auto offline = ui::BuildPanel(layer, {.name = "NoInternet", .titleKey = "no_internet", .size = {820, 420}, .onClose = [] {
        // Handlers in these panels look the instance up at the click and not through quests, so
        // they do nothing after it is gone.
        if (auto* dq = DailyQuests::Instance()) dq->CloseNoWifiPanel();
    }});
    Pic(offline.content, "Mark", "sprites/progression/no-internet", {0.5f, 0.5f}, {0, 40}, {110, 110});
    auto* offlineText = Txt(offline.content, "Text", Cap("no_internet_text"), {0.5f, 0.5f}, {0, -80}, {720, 90}, ui::type::Body, palette::TextDim);
    offlineText->SetWrap(true);
    quests->noWifiPanel = offline.group;

    // Not enough gems
    auto poor = ui::BuildPanel(layer, {.name = "NoGems", .titleKey = "not_enough_gems", .size = {820, 420}, .onClose = [] {
        if (auto* dq = DailyQuests::Instance()) dq->CloseNoGemsPanel();
    }});
    auto* poorText = Txt(poor.content, "Text", Cap("not_enough_gems_text"), {0.5f, 0.5f}, {0, 30}, {720, 90}, ui::type::Body, palette::TextDim);
    poorText->SetWrap(true);
    // Offers a way on from the dead end: the button goes to GetFreeGems, while closing the panel
    // only dismisses it.
    Btn(poor.content, "FreeGems", Cap("get_free_gems"), {0.5f, 0}, {0, 70}, {460, 70}, [] {
        if (auto* dq = DailyQuests::Instance()) dq->GetFreeGems();
    }, Color{0.55f, 0.22f, 0.5f, 1});
    quests->noGemsPanel = poor.group;
}

}  // namespace progression
