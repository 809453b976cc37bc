// The achievements app's window, built headless or windowed: the counter, the platform badge and the
// buttons of the game service's two screens over the list of achievements in a scroll view walked by
// keys and pad, the easier mode's notice in its place, and the in-game lists the local game service
// shows as its screens.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "core/CustomMath.h"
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
#include "platform/BuildSettings.h"
#include "platform/GameService.h"
#include "progression/AchievementRow.h"
#include "progression/Achievements.h"
#include "progression/Panels.h"
#include "progression/ProgressionScreens.h"
#include "ui/Builders.h"
#include "ui/ScrollViewNavigation.h"
#include "ui/Style.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

namespace palette = ui::palette;

constexpr Color kGold{0.89f, 0.71f, 0.31f, 1};
// The pitch of the list: an item is 112 tall, so 12 units stay free between neighbours. BuildApp
// copies this into rowHeight, which keeps the app's spacing in step with the items MakeRow builds.
constexpr float kRowHeight = 124.0f;

// Raycasts are off so that a picture laid over a button never takes the pointer from it. The
// aspect is kept, so the size is a box the sprite fits into rather than its exact shape.
engine::Image* Pic(GameObject* parent, std::string_view name, const std::string& sprite, Vector2 anchor, Vector2 position,
                   Vector2 size, Color color = {1, 1, 1, 1}) {
    auto* image = ui::Picture(parent, {.name = name, .sprite = sprite, .anchor = anchor, .position = position, .size = size, .color = color});
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(true);
    return image;
}

// Like Pic, it lets the pointer through: the label on the collect button would otherwise cover the
// part of the button beneath it.
engine::Text* Txt(GameObject* parent, std::string_view name, const std::string& text, Vector2 anchor, Vector2 position, Vector2 size,
                  int fontSize = ui::type::Body, Color color = palette::Text, bool bold = false,
                  engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    auto* label = ui::Label(parent, {.name = name, .text = text, .anchor = anchor, .position = position, .size = size,
                                     .fontSize = fontSize, .color = color, .bold = bold, .align = align, .fit = true});
    label->SetRaycastTarget(false);
    return label;
}

// Builds one item and hands its parts to the AchievementRow fields. Title and reward stay empty
// and the percentage stays at 0% here; the values have to be written through those fields
// afterwards.
AchievementRow* MakeRow(GameObject* parent) {
    // Anchored to the top of the parent, with the centre half a pitch down: at -62 an item 112
    // tall spans -6 to -118, which leaves 6 units above and below inside its 124.
    auto* object = ui::Placed(parent, "Achievement", {0.5f, 1}, {0, -kRowHeight / 2}, {1400, 112});
    auto* row = object->AddComponent<AchievementRow>();
    auto* back = object->AddComponent<engine::Image>();
    back->SetSprite(engine::Sprite::Load("sprites/progression/achievements/row"));
    back->SetType(engine::Image::Type::Sliced);
    back->SetColor(Color{1, 1, 1, 0.06f});
    // The row itself is what the keys stand on; Submit on it collects like its button.
    auto* select = object->AddComponent<engine::Button>();
    // The back image keeps its raycasts, unlike the pictures and labels over it, so the whole item
    // is the button's click area.
    select->SetTargetGraphic(back);
    // Both click handlers hold this Ref instead of the raw pointer and test it on each click, so a
    // handler that outlives its item does nothing.
    engine::Ref<AchievementRow> ref(row);
    select->onClick.AddListener([ref] { if (auto* r = ref.Get()) r->Click(); });
    row->selectable = select;
    auto* item = object->AddComponent<ui::ScrollViewNavigationItem>();
    row->navigationItem = item;

    // The two icons share one place and size, and both are created active. Their objects are
    // handed over, not the images, so that one can be switched on and the other off.
    row->defaultIcon = Pic(object, "Icon", "sprites/progression/achievements/default", {0, 0.5f}, {70, 0}, {88, 88})->Owner();
    row->secretIcon = Pic(object, "SecretIcon", "sprites/progression/achievements/secret", {0, 0.5f}, {70, 0}, {88, 88})->Owner();
    row->title = Txt(object, "Title", "", {0, 0.5f}, {520, 18}, {760, 44}, ui::type::Heading, palette::Text, true);
    // Centred at 440 and 600 wide, the track runs from 140 to 740; the title, centred at 520 and
    // 760 wide, also starts at 140, so their left edges line up. Change one and the other has to
    // follow.
    auto* track = ui::Placed(object, "ProgressBack", {0, 0.5f}, {440, -26}, {600, 16});
    ui::Rounded(track, palette::Track, 8)->SetRaycastTarget(false);
    // The fill covers the whole track (centre 300, width 600) and keeps that size. Progress shows
    // through the image's horizontal fill, so a new value needs no change of layout.
    auto* fill = ui::Placed(track, "Fill", {0, 0.5f}, {300, 0}, {600, 16});
    auto* fillImage = fill->AddComponent<engine::Image>();
    ui::RoundedImage(fillImage, kGold);
    fillImage->SetSlicedFill(true);
    fillImage->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fillImage->SetRaycastTarget(false);
    row->progressBar = fillImage;
    row->progressBarBackground = track;
    // A child of the track, placed 10 to 110 units past its right end, so hiding
    // progressBarBackground hides the percentage with the bar.
    row->progressText = Txt(track, "Percent", "0%", {1, 0.5f}, {60, 0}, {100, 30}, ui::type::Small, palette::TextDim, true);
    row->rewardText = Txt(object, "Reward", "", {1, 0.5f}, {-330, 0}, {120, 44}, ui::type::Heading, kGold, true,
                          engine::TextAnchor::MiddleRight);
    auto* collect = ui::Placed(object, "Collect", {1, 0.5f}, {-150, 0}, {220, 68});
    auto* collectImage = collect->AddComponent<engine::Image>();
    collectImage->SetSprite(engine::Sprite::Load("sprites/progression/achievements/collect"));
    collectImage->SetType(engine::Image::Type::Sliced);
    auto* collectButton = collect->AddComponent<engine::Button>();
    collectButton->SetTargetGraphic(collectImage);
    collectButton->onClick.AddListener([ref] { if (auto* r = ref.Get()) r->Click(); });
    collectButton->Nav().mode = engine::NavigationLinks::Mode::None;  // the row's Submit does the same
    Txt(collect, "Label", LanguageController::GetCapString("collect"), {0.5f, 0.5f}, {0, 0}, {200, 50}, ui::type::Body, palette::Text, true,
        engine::TextAnchor::MiddleCenter);
    // The object is kept rather than its Button, so deactivating it removes picture, label and
    // click area together. The item's own button still calls Click() then, so hiding this does not
    // stop Click() from being reached.
    row->collectButton = collect;
    // Reached: a tick on the medal.
    row->collectedMark = Pic(object, "Collected", "sprites/progression/check", {0, 0.5f}, {104, -28}, {40, 40})->Owner();
    return row;
}

// The board's number in the build's lists, or -1 for an id of no board of this game.
int BoardIndex(const std::string& id) {
    const auto& settings = platform::BuildSettings::Get();
    // Each board is tried under both key lists, plain and with the Apple prefix, so an id in any
    // of these forms gives the same number. A list may be shorter than seven, and empty keys are
    // skipped because one would match an empty id or the bare prefix.
    for (std::size_t b = 0; b < 7; ++b)
        for (const auto* keys : {&settings.leaderboardKeys, &settings.leaderboardGooglePlayKeys})
            if (b < keys->size() && !(*keys)[b].empty() && (id == (*keys)[b] || id == settings.appleIdPrefix + (*keys)[b]))
                return static_cast<int>(b);
    return -1;
}

}  // namespace

// The component sits on holder while its widgets hang under body, so the two are linked only by
// the fields filled here. No items are made yet: the content starts empty and rowTemplate is left
// for making them.
Achievements* Achievements::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<Achievements>();
    // The placeholder is optional and is only hidden, so it stays in the body's tree.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    app->achievementIcon = engine::Sprite::Load("sprites/progression/achievements/notification");
    app->rowHeight = kRowHeight;
    auto* root = ui::Child(body, "Achievements");
    engine::Ref<Achievements> self(app);

    // The strip above the list: badge, counter, the service's two screens.
    auto* strip = ui::Placed(root, "Strip", {0.5f, 1}, {0, -140}, {1480, 80});
    // The badges lie on top of each other, and nothing here picks one. The index ties the sprite's
    // number to the slot in platformAchievementIcons, so the files must follow the order given at
    // that field.
    for (std::size_t b = 0; b < 3; ++b)
        app->platformAchievementIcons[b] =
            Pic(strip, "Badge" + std::to_string(b), "sprites/progression/achievements/badge-" + std::to_string(b), {0, 0.5f}, {40, 0}, {64, 64})
                ->Owner();
    app->counterText = Txt(strip, "Counter", "", {0, 0.5f}, {330, 0}, {480, 50}, ui::type::Heading, palette::Text, true);
    // On the 1480 wide strip this button covers 790 to 1110 and the next one 1150 to 1470, which
    // leaves 40 between them; the counter ends at 570.
    ui::Button(strip, {.name = "ServiceAchievements", .key = "service_achievements", .anchor = {1, 0.5f}, .position = {-530, 0},
                       .size = {320, 64}, .onClick = [self] { if (auto* a = self.Get()) a->OpenAchievementsUI(); },
                       .color = palette::Ghost, .fontSize = ui::type::Body});
    ui::Button(strip, {.name = "ServiceLeaderboards", .key = "service_leaderboards", .anchor = {1, 0.5f}, .position = {-170, 0},
                       .size = {320, 64}, .onClick = [self] { if (auto* a = self.Get()) a->ShowLeaderboardsUI(); },
                       .color = palette::Ghost, .fontSize = ui::type::Body});

    // The list.
    auto* viewport = ui::Placed(root, "Scroll", {0.5f, 0.5f}, {0, -85}, {1480, 680});
    // Clips items scrolled beyond the viewport, which would otherwise draw over the strip above.
    viewport->AddComponent<engine::RectMask2D>();
    ui::Rounded(viewport, Color{1, 1, 1, 0.02f}, 26);
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(80);
    auto* follow = viewport->AddComponent<ui::ScrollViewNavigation>();
    follow->topBorder = follow->bottomBorder = 12;
    auto* content = ui::Placed(viewport, "Content", {0.5f, 1}, {0, 0}, {1480, kRowHeight});
    // With the pivot on the top edge, a change of height extends the content downwards. A centred
    // pivot would grow it both ways and push the first item out of place.
    content->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&content->Transform());
    scroll->SetViewport(&viewport->Transform());
    app->content = content;
    app->scrollNavigation = follow;
    // Captures nothing, so it stays valid after BuildApp returns, and the app can make items
    // without knowing their layout.
    app->rowTemplate = [](GameObject* parent) { return MakeRow(parent); };

    // The easier mode's notice, in the list's place.
    auto* notAvailable = ui::Placed(root, "NotAvailable", {0.5f, 0.5f}, {0, -85}, {1000, 360});
    ui::Rounded(notAvailable, Color{1, 1, 1, 0.05f}, 30)->SetRaycastTarget(false);
    Pic(notAvailable, "Icon", "sprites/progression/achievements/secret", {0.5f, 0.5f}, {0, 70}, {120, 120});
    auto* why = Txt(notAvailable, "Text", LanguageController::GetCapString("achievements_not_available"), {0.5f, 0.5f}, {0, -70}, {900, 110},
                    ui::type::Heading, palette::TextDim, false, engine::TextAnchor::MiddleCenter);
    why->SetWrap(true);
    notAvailable->SetActive(false);
    app->notAvailableInMagnovarMode = notAvailable;
    return app;
}

// ---- the local service's two screens -----------------------------------------------------------------------------

namespace progression {

// Lists what the service keeps: each achievement's best progress by its title, each board's best by its name.
void BuildServiceScreens() {
    // The lists are presented only for the local service; with another one the cast gives null and
    // not even the canvas is created.
    auto* local = dynamic_cast<platform::LocalGameService*>(&platform::GameService::Instance());
    if (!local) return;
    auto* layer = GameObject::Create("ServiceScreens");
    layer->Transform().Stretch();
    layer->AddComponent<engine::Canvas>()->SetSortOrder(36);
    // The close handler must be passed in before the panel it closes exists. The shared box is
    // captured empty and filled once BuildPanel returns, so the handler finds the group when it
    // runs.
    auto holder = std::make_shared<engine::Ref<engine::CanvasGroup>>();
    auto panel = ui::BuildPanel(layer, {.name = "ServiceScreen", .title = "", .size = {1100, 760}, .onClose = [holder] {
        progression::ClosePanel(holder->Get());
    }});
    *holder = panel.group;
    auto* viewport = ui::Placed(panel.content, "Scroll", {0.5f, 0.5f}, {0, -40}, {1000, 580});
    viewport->AddComponent<engine::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(60);
    auto* content = ui::Placed(viewport, "Content", {0.5f, 1}, {0, 0}, {1000, 60});
    content->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&content->Transform());
    scroll->SetViewport(&viewport->Transform());
    // Placed beside the viewport rather than inside the content, so it survives the clearing of
    // old entries on each showing.
    auto* empty = Txt(panel.content, "Empty", LanguageController::GetCapString("service_nothing_yet"), {0.5f, 0.5f}, {0, -40}, {900, 60},
                      ui::type::Body, palette::TextDim, false, engine::TextAnchor::MiddleCenter);

    // The presenter stays with the service after this function returns, so it holds Refs and looks
    // each one up when called.
    engine::Ref<engine::CanvasGroup> group(panel.group);
    engine::Ref<engine::Text> title(panel.title);
    engine::Ref<GameObject> list(content), nothing(empty->Owner());
    // Rebuilds the whole list on every request. The entries come by value because they are sorted
    // in place.
    local->SetListPresenter([group, title, list, nothing](platform::ServiceScreen screen, std::vector<platform::ServiceEntry> entries) {
        auto* g = group.Get();
        auto* c = list.Get();
        if (!g || !c) return;
        // The pointers are copied first, so the loop that destroys does not walk a child list that
        // may change under it.
        std::vector<GameObject*> old;
        for (const auto& child : c->Children()) old.push_back(child.get());
        for (auto* child : old) GameObject::Destroy(child);
        // The service knows ids; the game shows its titles beside the kept bests.
        std::map<std::string, int> achievementById;
        // Without a running app the map stays empty and entries appear under their raw ids. The
        // size test covers a list of platform ids shorter than the list of achievements.
        if (auto* app = Achievements::Instance)
            for (int i = 0; i < app->Count(); ++i)
                if (static_cast<std::size_t>(i) < app->PlatformIds().size()) achievementById[app->PlatformIds()[static_cast<std::size_t>(i)]] = i;
        if (screen == platform::ServiceScreen::Leaderboards)
            std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
                // The cast turns -1 into the largest unsigned value, so unknown boards go last: 2,
                // -1, 0 becomes 0, 2, -1. The stable sort keeps the service's order among the
                // unknown ones.
                return static_cast<unsigned>(BoardIndex(a.id)) < static_cast<unsigned>(BoardIndex(b.id));
            });
        // Centre of the first line; lines are 56 tall and 64 apart, so the centres run -30, -94,
        // -158.
        float y = -30;
        for (const auto& e : entries) {
            auto* line = ui::Placed(c, "Entry", {0.5f, 1}, {0, y}, {980, 56});
            ui::Rounded(line, Color{1, 1, 1, 0.05f}, 16)->SetRaycastTarget(false);
            // The raw id stands as the name unless a title or board name is found below.
            std::string name = e.id, value;
            if (screen == platform::ServiceScreen::Achievements) {
                if (auto it = achievementById.find(e.id); it != achievementById.end()) {
                    const int i = it->second;
                    // A secret title stays hidden until the progress is full. Instance needs no
                    // test here, as the map has entries only when the app exists.
                    const bool secret = Achievements::Instance->list.isSecret[static_cast<std::size_t>(i)] && e.progress < 100.0;
                    name = secret ? LanguageController::GetCapString("secret_achievement") : Achievements::Instance->Title(i);
                }
                // The cast cuts the fraction, so 99.9 reads 99% and 100% appears only when it is
                // reached, in line with the test for secrets above.
                value = std::to_string(static_cast<int>(e.progress)) + "%";
            } else {
                const int board = BoardIndex(e.id);
                if (board >= 0) name = LanguageController::GetCapString("leaderboard_" + std::to_string(board));
                // Boards 1 to 4 count money, 0 ladder levels, 5 and 6 game days.
                value = CustomMath::FormatInt(e.score) + (board >= 1 && board <= 4 ? "$" : "");
            }
            Txt(line, "Name", name, {0, 0.5f}, {360, 0}, {680, 44}, ui::type::Body, palette::Text, true);
            Txt(line, "Value", value, {1, 0.5f}, {-150, 0}, {260, 44}, ui::type::Body, kGold, true, engine::TextAnchor::MiddleRight);
            y -= 64;
        }
        // After n entries -y is 30 + 64n: three give 222, while none gives 30 and is raised to 60.
        // From nine entries (606) the content is taller than the 580 viewport and scrolls.
        c->Transform().SetSizeDelta({1000, std::max(60.0f, -y)});
        if (auto* n = nothing.Get()) n->SetActive(entries.empty());
        if (auto* t = title.Get())
            t->SetText(LanguageController::GetCapString(screen == platform::ServiceScreen::Achievements ? "service_achievements"
                                                                                                            : "service_leaderboards"));
        // If the panel is already open, a request for the other screen just replaces its title and
        // entries, without opening it a second time.
        if (!g->Owner()->ActiveSelf()) progression::OpenPanel(g);
    });
}

}  // namespace progression
