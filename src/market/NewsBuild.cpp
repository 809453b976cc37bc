// The news app's window: the feed with its filter on the left, the open item on the right, and the place
// where the preview panel builds itself over both.
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedImage.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "market/NewComponentButton.h"
#include "market/News.h"
#include "market/NewsFeedRow.h"
#include "market/NewsScrollView.h"
#include "ui/Builders.h"
#include "ui/ScrollViewNavigation.h"

using engine::Color;
using engine::GameObject;

namespace {
constexpr float RowWidth = 720;
constexpr float RowHeight = 104;
// The index is the product line's number, 0 to 3, because NewsFeedRow::Initialize picks a sprite
// by the item's office. Reordering these names would give rows the wrong line's background.
constexpr std::array<const char*, 4> kRowBackgrounds{"sprites/news/row-smartphone", "sprites/news/row-tablet", "sprites/news/row-cpu",
                                                     "sprites/news/row-os"};

// Builds a blank row with its parts wired together; the texts, the background sprite and the id
// come later from NewsFeedRow::Initialize. The row's feed reference is not set here, and
// Initialize counts the row in the feed only if that reference is already filled.
NewsFeedRow* BuildRow(GameObject* parent) {
    auto* object = ui::PlacedTopLeft(parent, "Row", 0, 0, RowWidth, RowHeight);
    object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(RowHeight);
    auto* row = object->AddComponent<NewsFeedRow>();
    auto* bg = object->AddComponent<engine::Image>();
    bg->SetColor(Color{1, 1, 1, 1});
    row->bg = bg;
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(bg);
    // The click listener holds a Ref and tests it on each click, so a click arriving after the row
    // is gone does nothing. Click opens the item numbered _id, which stays 0 until Initialize sets
    // it.
    engine::Ref<NewsFeedRow> self(row);
    button->onClick.AddListener([self] {
        if (auto* r = self.Get()) r->Click();
    });
    row->button = button;
    row->title = ui::Label(object, {.name = "Title", .anchor = {0, 0.5f}, .position = {380, 14}, .size = {620, 44}, .fontSize = ui::type::Body,
                                    .bold = true, .align = engine::TextAnchor::MiddleLeft, .fit = true});
    row->date = ui::Label(object, {.name = "Date", .anchor = {0, 0.5f}, .position = {380, -24}, .size = {620, 32}, .fontSize = ui::type::Small,
                                   .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft});
    row->scrollViewNavigationItem = object->AddComponent<ui::ScrollViewNavigationItem>();
    return row;
}
}  // namespace

// Puts the News component on holder and the visible parts under body, then hands every part that
// News works with to its fields. The rows are not made here: the scroll view only receives the
// function that builds them. The open item is left hidden until it is needed.
News* News::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<News>();
    Built = app;
    // The "Coming" child is optional; where the body has one, it makes way for the real content.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* content = ui::Placed(body, "News", {0.5f, 0.5f}, {0, -45}, {1560, 800});
    app->feedBody = content;
    for (size_t i = 0; i < kRowBackgrounds.size(); ++i) app->newButtonBackgroundSprites[i] = engine::Sprite::Load(kRowBackgrounds[i]);
    // Used for news whose office lies outside 0 to 3, such as a presentation of the player over
    // several lines.
    app->playerPresentationBackgroundSprite = engine::Sprite::Load("sprites/news/row-player");

    // ---- the feed ---------------------------------------------------------------------------------------
    auto* feed = ui::Placed(content, "Feed", {0, 0.5f}, {380, 0}, {760, 800});
    ui::Rounded(feed, Color{1, 1, 1, 0.04f}, 26);
    ui::Label(feed, {.name = "Heading", .key = "app_news", .anchor = {0, 1}, .position = {180, -44}, .size = {320, 50}, .fontSize = ui::type::Heading,
                     .bold = true, .align = engine::TextAnchor::MiddleLeft});
    auto* filter = ui::Placed(feed, "Filter", {1, 1}, {-190, -44}, {340, 56});
    auto* filterBack = ui::Rounded(filter, Color{1, 1, 1, 0.10f}, 18);
    auto* dropdown = filter->AddComponent<engine::Dropdown>();
    dropdown->SetTargetGraphic(filterBack);
    dropdown->SetCaptionText(ui::Label(filter, {.name = "Caption", .position = {-14, 0}, .size = {280, 48}, .fontSize = ui::type::Body,
                                                .align = engine::TextAnchor::MiddleLeft}));
    // A chevron turned to point down.
    ui::Label(filter, {.name = "Arrow", .text = "\xE2\x80\xBA", .anchor = {1, 0.5f}, .position = {-28, 0}, .size = {40, 40},
                       .fontSize = ui::type::Title, .bold = true})
        ->Owner()
        ->Transform()
        .SetRotation(-90);
    dropdown->SetFontSize(ui::type::Body);
    dropdown->SetItemHeight(52);
    engine::Ref<News> self(app);
    // Rows add listeners of their own to this same dropdown, so a change of the filter reaches
    // News and the rows separately.
    dropdown->onValueChanged.AddListener([self](int value) {
        if (auto* news = self.Get()) news->FilterDropdownValueChanged(value);
    });
    app->filterDropdown = dropdown;

    // The extra 20 of width is taken up by the list's side padding of 10 and 10, so a row keeps
    // its full 720.
    auto* box = ui::Placed(feed, "Scroll", {0.5f, 0}, {0, 350}, {RowWidth + 20, 690});
    auto* viewport = ui::Child(box, "Viewport");
    viewport->AddComponent<engine::RectMask2D>();
    auto* list = GameObject::Create("Content", viewport);
    auto& rect = list->Transform();
    // The list is stretched across the top edge of the viewport and has its pivot there, so it
    // grows downward and the first row stays in place as rows are added.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding({10, 10, 6, 6});
    // The layout sets the width of the rows but leaves their height alone, so each keeps the 104
    // given in BuildRow. Three rows need 3 * 104 + 2 * 10 + 12 = 344 with spacing and padding.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    // The size delta above gives the list no height, so this fitter has to supply it from the
    // rows; without it there would be nothing to scroll.
    list->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = box->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&rect);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(70);
    auto* navigation = box->AddComponent<ui::ScrollViewNavigation>();
    navigation->topBorder = 8;
    navigation->bottomBorder = 8;
    // Rows copy this reference into their navigation item in Initialize, so it has to be set
    // before the first row is initialized.
    app->newsScrollViewNavigation = navigation;
    auto* view = box->AddComponent<NewsScrollView>();
    view->_scrollRect = scroll;
    view->rowsParent = list;
    // This is the function itself and not a ready-made object, so a row exists only once the
    // function is called with a parent.
    view->rowTemplate = &BuildRow;
    app->newsScrollView = view;

    // ---- the open item ----------------------------------------------------------------------------------
    auto* item = ui::Placed(content, "New", {1, 0.5f}, {-390, 0}, {780, 800});
    ui::Rounded(item, Color{1, 1, 1, 0.05f}, 26);
    // The group's alpha covers the whole panel with its children, so the item can be faded as one.
    // It starts at 0, fully transparent, besides being inactive.
    auto* itemGroup = item->AddComponent<engine::CanvasGroup>();
    itemGroup->SetAlpha(0);
    app->newBg = itemGroup;
    auto* logo = ui::Placed(item, "Logo", {0, 1}, {100, -100}, {120, 120});
    ui::Rounded(logo, Color{1, 1, 1, 0.08f}, 24);
    app->newIcon = ui::Picture(logo, {.name = "Icon", .size = {100, 100}});
    app->newTitle = ui::Label(item, {.name = "Title", .anchor = {0, 1}, .position = {440, -76}, .size = {500, 56}, .fontSize = ui::type::Heading,
                                     .bold = true, .align = engine::TextAnchor::MiddleLeft, .fit = true});
    app->newDateText = ui::Label(item, {.name = "Date", .anchor = {0, 1}, .position = {440, -124}, .size = {500, 36}, .fontSize = ui::type::Body,
                                        .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft});
    app->newText = ui::Label(item, {.name = "Text", .anchor = {0.5f, 1}, .position = {0, -250}, .size = {700, 130}, .fontSize = ui::type::Body,
                                    .align = engine::TextAnchor::UpperLeft, .wrap = true, .fit = true});
    // For the pointer: the item needs no closing to reach the feed by the keys.
    ui::Button(item, {.name = "Close", .text = "\xC3\x97", .anchor = {1, 1}, .position = {-50, -50}, .size = {60, 60},
                      .onClick = [self] { if (auto* news = self.Get()) news->CloseNew(); }, .color = Color{1, 1, 1, 0.10f}, .fontSize = 34})
        ->Nav()
        .mode = engine::NavigationLinks::Mode::None;
    // Lays the buttons out in two columns and two rows: index 0 goes to (-178, -30), 1 to (178,
    // -30), 2 to (-178, -210) and 3 to (178, -210). With boxes of 340 by 160 this leaves gaps of
    // 16 across and 20 down. An index of 4 or more would land on top of index 2 or 3, so a larger
    // ItemButtons needs a new rule for y.
    for (int i = 0; i < ItemButtons; ++i) {
        const float x = i % 2 == 0 ? -178.0f : 178.0f;
        const float y = i < 2 ? -30.0f : -210.0f;
        auto* object = ui::Placed(item, "Component" + std::to_string(i), {0.5f, 0.5f}, {x, y}, {340, 160});
        auto* back = ui::Rounded(object, Color{1, 1, 1, 0.07f}, 22);
        auto* button = object->AddComponent<engine::Button>();
        button->SetTargetGraphic(back);
        auto* product = object->AddComponent<NewComponentButton>();
        engine::Ref<NewComponentButton> productRef(product);
        button->onClick.AddListener([productRef] {
            if (auto* p = productRef.Get()) p->Click();
        });
        auto* icon = ui::Picture(object, {.name = "Icon", .anchor = {0, 0.5f}, .position = {50, 0}, .size = {56, 56}});
        // The icon takes no pointer hits, which leaves them to the button's own background.
        icon->SetRaycastTarget(false);
        product->icon = icon;
        product->title = ui::Label(object, {.name = "Title", .anchor = {0, 0.5f}, .position = {186, 0}, .size = {200, 130},
                                            .fontSize = ui::type::Body, .align = engine::TextAnchor::MiddleLeft, .wrap = true, .fit = true});
        // The field keeps the arrow's object and not its text, so the arrow can be shown or hidden
        // as a whole.
        product->clickArrow = ui::Label(object, {.name = "Arrow", .text = "\xE2\x80\xBA", .anchor = {1, 0.5f}, .position = {-22, 0}, .size = {30, 60},
                                                 .fontSize = ui::type::Title, .color = ui::palette::AccentCyan, .bold = true})
                                  ->Owner();
        app->componentButtons[static_cast<size_t>(i)] = product;
        // A button stays hidden until there is a component to show on it.
        object->SetActive(false);
    }
    // Switched off last, when all the children are in place.
    item->SetActive(false);
    return app;
}
