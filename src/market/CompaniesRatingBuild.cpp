// The ranking's window: four view tabs over the thirteen rows, the company card, the offer, the product
// list; and the quarterly report on a layer of its own over the desktop, since it opens at a month end
// whether or not the app is shown.
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedImage.h"
#include "engine/ScrollRect.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/VerticalLayoutGroup.h"
#include "market/CompaniesRating.h"
#include "market/CompanyComponentButton.h"
#include "market/CompanyRow.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"
#include "ui/ScrollViewNavigation.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// Shared by the rows, through boughtColor, and by the card's "company_bought" label, so a bought
// rival has one colour in both places.
constexpr Color kBought{1.0f, 0.82f, 0.29f, 1};
constexpr float ListWidth = 1240;
// Thirteen rows of 50 with twelve gaps of 3 come to 686, which fits the 690 high list box. A
// taller row or a wider gap makes the ranking scroll.
constexpr float RowHeight = 50;
// Indexed by view number, like kViewKeys, the tabs and SelectSection, so the order must be the
// same in all of them. The array size comes from Views: raising Views without adding an entry
// still compiles and leaves a null pointer at the end.
constexpr std::array<const char*, CompaniesRating::Views> kViewIcons{"sprites/ranking/view-value", "sprites/ranking/view-revenue",
                                                                     "sprites/ranking/view-monthly", "sprites/ranking/view-fans"};
constexpr std::array<const char*, CompaniesRating::Views> kViewKeys{"company_price", "annual_revenue", "monthly_revenue", "fans"};

// Makes the content object of a scroll list. It spans its parent's width and hangs from the top
// edge. Its height starts at 0 and is then set by the fitter from what the layout needs, so rows
// can be added or removed without resizing anything by hand.
GameObject* VerticalList(GameObject* parent, float spacing) {
    auto* list = GameObject::Create("Content", parent);
    auto& rect = list->Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    // With the pivot on the top edge, a growing list extends downwards and its first row stays in
    // place.
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(spacing);
    layout->SetChildControlWidth(true);
    // The layout sets the width of the rows but leaves their height alone, which is why each row
    // template fixes its own height and also gives it as the preferred height.
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    list->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    return list;
}

// A text line placed by its offset from the parent's centre, with positive y upwards. The
// alignment works inside the given size, so left-aligned lines of equal width and x start at the
// same edge.
engine::Text* Line(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize, Color color = ui::palette::Text,
                   bool bold = false, engine::TextAnchor align = engine::TextAnchor::MiddleLeft) {
    return ui::Label(parent, {.name = name, .anchor = {0.5f, 0.5f}, .position = position, .size = size, .fontSize = fontSize, .color = color,
                              .bold = bold, .align = align, .fit = true});
}

// Builds one empty ranking row and returns its component with the views assigned; the texts, the
// bar's value and the picture of a bought rival's state are left to later code. BuildApp hands
// this function over as rowTemplate and does not call it itself.
CompanyRow* BuildRow(GameObject* parent) {
    auto* object = ui::PlacedTopLeft(parent, "CompanyRow", 0, 0, ListWidth, RowHeight);
    object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(RowHeight);
    auto* back = ui::Rounded(object, Color{1, 1, 1, 0.05f}, 16);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    auto* row = object->AddComponent<CompanyRow>();
    row->boughtColor = kBought;
    // The listener keeps a Ref and asks it for the row at each click, so a click that finds no row
    // does nothing. A raw pointer could not be tested that way.
    engine::Ref<CompanyRow> self(row);
    button->onClick.AddListener([self] {
        if (auto* r = self.Get()) r->Click();
    });
    // With positions taken at the box centres, the title covers 20 to 340, the bar 360 to 1040 and
    // the value 1075 to 1225 of the 1240 wide row. Widening one column means moving its
    // neighbours.
    row->title = ui::Label(object, {.name = "Title", .anchor = {0, 0.5f}, .position = {180, 0}, .size = {320, 44}, .fontSize = ui::type::Body,
                                    .bold = true, .align = engine::TextAnchor::MiddleLeft, .fit = true});
    row->progressBar = ui::Bar(object, {.name = "Bar", .x = 360, .y = 19, .width = 680, .height = 12});
    row->budjetText = ui::Label(object, {.name = "Value", .anchor = {1, 0.5f}, .position = {-90, 0}, .size = {150, 44},
                                         .fontSize = ui::type::Body, .align = engine::TextAnchor::MiddleRight});
    object->AddComponent<ui::ScrollViewNavigationItem>();
    return row;
}

// Builds one empty line of the product list. CompanyComponentButton::Initialize later fills the
// icon, title and price assigned here, and Click relies on what Initialize stored.
CompanyComponentButton* BuildProduct(GameObject* parent) {
    auto* object = ui::PlacedTopLeft(parent, "Product", 0, 0, 760, 64);
    object->AddComponent<engine::LayoutElement>()->SetPreferredHeight(64);
    auto* back = ui::Rounded(object, Color{1, 1, 1, 0.06f}, 16);
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    auto* product = object->AddComponent<CompanyComponentButton>();
    engine::Ref<CompanyComponentButton> self(product);
    button->onClick.AddListener([self] {
        if (auto* p = self.Get()) p->Click();
    });
    auto* icon = ui::Picture(object, {.name = "Icon", .anchor = {0, 0.5f}, .position = {44, 0}, .size = {44, 44}});
    // The icon takes no pointer hits, so they reach the row's own back, which is the button's
    // target graphic.
    icon->SetRaycastTarget(false);
    product->officeIcon = icon;
    product->title = ui::Label(object, {.name = "Title", .anchor = {0, 0.5f}, .position = {300, 0}, .size = {420, 44}, .fontSize = ui::type::Body,
                                        .align = engine::TextAnchor::MiddleLeft, .fit = true});
    product->price = ui::Label(object, {.name = "Price", .anchor = {1, 0.5f}, .position = {-110, 0}, .size = {190, 44}, .fontSize = ui::type::Body,
                                        .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleRight});
    object->AddComponent<ui::ScrollViewNavigationItem>();
    return product;
}

// A company's picture, name and place, as the card and the offer show them.
void CompanyHead(GameObject* card, engine::Ref<engine::Image>& icon, engine::Ref<engine::Text>& title, engine::Ref<engine::Text>& location) {
    auto* logo = ui::Placed(card, "Logo", {0, 1}, {110, -170}, {130, 130});
    ui::Rounded(logo, Color{1, 1, 1, 0.08f}, 26);
    // The three references are outputs. The caller receives the inner picture, not the rounded
    // frame around it, so changing the company's sprite leaves the frame as it is.
    icon = ui::Picture(logo, {.name = "Icon", .size = {108, 108}});
    title = ui::Label(card, {.name = "Company", .anchor = {0, 1}, .position = {470, -140}, .size = {560, 56}, .fontSize = ui::type::Heading,
                             .bold = true, .align = engine::TextAnchor::MiddleLeft, .fit = true});
    location = ui::Label(card, {.name = "Location", .anchor = {0, 1}, .position = {470, -196}, .size = {560, 40}, .fontSize = ui::type::Body,
                                .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft});
}
}  // namespace

// Puts the component on holder and the app's views under body; the report gets a separate layer.
// The component comes first because the click handlers refer to it, and its view fields are
// assigned only afterwards, so anything AddComponent itself runs still finds them empty. Ranking,
// product and report rows are not created here: only their parents and templates are stored.
CompaniesRating* CompaniesRating::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<CompaniesRating>();
    engine::Ref<CompaniesRating> self(app);
    // Turns a member function without arguments into a click handler. The inner lambda copies self
    // and method, so it stays valid after BuildApp has returned and its locals are gone. The view
    // tabs need an argument and therefore have a lambda of their own.
    auto call = [self](void (CompaniesRating::*method)()) {
        return [self, method] {
            if (auto* r = self.Get()) (r->*method)();
        };
    };
    // Hides the body's "Coming" child if there is one; a body without it is accepted too.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* content = ui::Placed(body, "Ranking", {0.5f, 0.5f}, {0, -45}, {1560, 800});

    // ---- views ------------------------------------------------------------------------------------------
    auto* tabs = ui::Placed(content, "Views", {0.5f, 1}, {0, -40}, {ListWidth, 70});
    for (int v = 0; v < Views; ++v) {
        // The tab centres fall at -465, -155, 155 and 465. At 296 wide, a pitch of 310 leaves gaps
        // of 14, and the four together take 1226 of the strip's 1240.
        auto* tab = ui::Placed(tabs, "View" + std::to_string(v), {0.5f, 0.5f}, {-465.0f + 310.0f * static_cast<float>(v), 0}, {296, 64});
        // View 0 starts with the brighter fill, matching the initial _selSection of 0.
        auto* fill = ui::Rounded(tab, Color{1, 1, 1, v == 0 ? 75.0f / 255 : 30.0f / 255}, 20);
        auto* button = tab->AddComponent<engine::Button>();
        button->SetTargetGraphic(fill);
        button->SetUseColorTint(false);  // the fill's alpha shows the chosen view
        // v is captured by value, so each tab keeps its own view number after the loop has moved
        // on.
        button->onClick.AddListener([self, v] {
            if (auto* r = self.Get()) r->SelectSection(v);
        });
        ui::Picture(tab, {.name = "Icon", .sprite = kViewIcons[static_cast<size_t>(v)], .anchor = {0, 0.5f}, .position = {40, 0}, .size = {40, 40}})
            ->SetRaycastTarget(false);
        ui::Label(tab, {.name = "Label", .key = kViewKeys[static_cast<size_t>(v)], .anchor = {0, 0.5f}, .position = {172, 0}, .size = {200, 44},
                        .fontSize = ui::type::Body, .align = engine::TextAnchor::MiddleLeft, .fit = true});
        // The fill itself is stored, since its alpha is what marks the chosen view.
        app->sectionButtons[static_cast<size_t>(v)] = fill;
    }

    // ---- the ranking --------------------------------------------------------------------------------------
    auto* box = ui::Placed(content, "List", {0.5f, 0}, {0, 345}, {ListWidth + 20, 690});
    app->listGroup = box->AddComponent<engine::CanvasGroup>();
    auto* viewport = ui::Child(box, "Viewport");
    // The mask cuts off rows that leave the viewport, while the scroll view moves the list inside
    // it. The list therefore has to be a child of the viewport, not of the box.
    viewport->AddComponent<engine::RectMask2D>();
    auto* list = VerticalList(viewport, 3);
    auto* scroll = box->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&list->Transform());
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    box->AddComponent<ui::ScrollViewNavigation>();
    app->rowsParent = list;
    app->rowTemplate = &BuildRow;

    // ---- the card -----------------------------------------------------------------------------------------
    {
        ui::Panel p = ui::BuildPanel(body, {.name = "CompanyInfo", .titleKey = "company", .size = {960, 640}, .onClose = call(&CompaniesRating::CloseCompanyInfo)});
        // Of the built panel only the canvas group is kept, which is the type OpenPanel and
        // ClosePanel take.
        app->companyInfoPanel = p.group;
        CompanyHead(p.content, app->cardIcon, app->cardTitle, app->cardLocation);
        // The four lines sit at y 50, -6, -62 and -118 from the centre; at 48 high they are 8
        // apart. The count must match the size of cardLines.
        for (int i = 0; i < 4; ++i)
            app->cardLines[static_cast<size_t>(i)] = Line(p.content, ("Line" + std::to_string(i)).c_str(), {0, 50.0f - 56 * static_cast<float>(i)},
                                                         {800, 48}, ui::type::Heading);
        auto* buy = ui::Button(p.content, {.name = "Buy", .key = "buy_company", .anchor = {0.5f, 0}, .position = {-190, 70}, .size = {330, 68},
                                           .onClick = call(&CompaniesRating::ClickBuyCompany), .color = ui::palette::Success});
        app->buyButton = buy->Owner();
        // The mark has the same anchor, position and size as the buy button, so with both active
        // one would cover the other. Both objects are stored so that they can be switched
        // separately.
        auto* mark = ui::Placed(p.content, "Bought", {0.5f, 0}, {-190, 70}, {330, 68});
        ui::Picture(mark, {.name = "Icon", .sprite = "sprites/ranking/bought", .anchor = {0, 0.5f}, .position = {40, 0}, .size = {52, 52}});
        ui::Label(mark, {.name = "Label", .key = "company_bought", .anchor = {0, 0.5f}, .position = {190, 0}, .size = {240, 48},
                         .fontSize = ui::type::Heading, .color = kBought, .bold = true, .align = engine::TextAnchor::MiddleLeft, .fit = true});
        app->boughtMark = mark;
        ui::Button(p.content, {.name = "Products", .key = "products", .anchor = {0.5f, 0}, .position = {190, 70}, .size = {330, 68},
                               .onClick = call(&CompaniesRating::OpenCompanyComponents)});
    }

    // ---- the offer ----------------------------------------------------------------------------------------
    {
        ui::Panel p = ui::BuildPanel(body, {.name = "BuyPanel", .titleKey = "buy_company", .size = {960, 780}, .onClose = call(&CompaniesRating::CloseBuyPanel)});
        app->buyPanel = p.group;
        CompanyHead(p.content, app->buyIcon, app->buyTitle, app->buyLocation);
        app->buyValue = Line(p.content, "Value", {0, 100}, {800, 44}, ui::type::Heading);
        app->profitText = Line(p.content, "Profit", {0, 52}, {800, 44}, ui::type::Body, ui::palette::TextDim);
        // The talks and the result below occupy the same 860 by 300 area. Slider, chance and
        // confirm button are children of the talks, so they can be shown or hidden as one.
        auto* talks = ui::Placed(p.content, "Talks", {0.5f, 0}, {0, 200}, {860, 300});
        app->talksGroup = talks->AddComponent<engine::CanvasGroup>();
        auto* sliderObject = ui::Placed(talks, "OfferSlider", {0.5f, 0.5f}, {0, 80}, {700, 18});
        ui::Rounded(sliderObject, ui::palette::Track, 9);
        auto* fill = ui::Child(ui::Child(sliderObject, "FillArea"), "Fill");
        ui::Rounded(fill, ui::palette::Accent, 9);
        auto* handle = ui::Placed(ui::Child(sliderObject, "HandleArea"), "Handle", {0, 0.5f}, {0, 0}, {34, 34});
        auto* handleImage = ui::Rounded(handle, ui::palette::Text, 17);
        auto* slider = sliderObject->AddComponent<engine::Slider>();
        slider->SetFillRect(&fill->Transform());
        slider->SetHandleRect(&handle->Transform());
        slider->SetTargetGraphic(handleImage);
        // The slider counts steps of OfferStep, not multiples of the value: 0.5 / 0.05 gives 10,
        // 1.7 / 0.05 gives 34, and step 20 stands for 1.0, the company value itself. Rounding is
        // needed because these divisions in single precision may land just beside the whole
        // number. Code reading the slider has to multiply by OfferStep.
        slider->SetWholeNumbers(true);
        slider->SetMinValue(std::round(OfferMin / OfferStep));
        slider->SetMaxValue(std::round(OfferMax / OfferStep));
        // The starting value is set without notifying and before the listener is added, so
        // BuySliderChanged cannot run while chanceText and confirmText are still empty.
        slider->SetValueWithoutNotify(std::round(1.0f / OfferStep));
        // The argument is a step number rather than a multiple, and BuySliderChanged takes none,
        // so it is dropped.
        slider->onValueChanged.AddListener([self](float) {
            if (auto* r = self.Get()) r->BuySliderChanged();
        });
        app->buySlider = slider;
        app->chanceText = Line(talks, "Chance", {0, 20}, {700, 44}, ui::type::Body, ui::palette::Text, false, engine::TextAnchor::MiddleCenter);
        // No text key is given, unlike for the card's buttons; the label is kept in confirmText so
        // that code can write it.
        auto* confirm = ui::Button(talks, {.name = "Confirm", .anchor = {0.5f, 0.5f}, .position = {0, -80}, .size = {360, 72},
                                           .onClick = call(&CompaniesRating::ConfirmBuyOffer), .color = ui::palette::Success, .fontSize = ui::type::Heading});
        app->confirmButton = confirm;
        app->confirmText = ui::ButtonLabel(confirm);
        auto* result = ui::Placed(p.content, "Result", {0.5f, 0}, {0, 200}, {860, 300});
        ui::Rounded(result, Color{1, 1, 1, 0.05f}, 24);
        app->resultBg = result->AddComponent<engine::CanvasGroup>();
        // Both icons are placed on the same spot above the text, so only one of them can be seen
        // properly at a time.
        app->acceptedIcon = ui::Picture(result, {.name = "Accepted", .sprite = "sprites/market/accepted", .position = {0, 60}, .size = {120, 120}});
        app->deniedIcon = ui::Picture(result, {.name = "Denied", .sprite = "sprites/market/denied", .position = {0, 60}, .size = {120, 120}});
        app->resultText = Line(result, "Text", {0, -70}, {800, 60}, ui::type::Heading, ui::palette::Text, true, engine::TextAnchor::MiddleCenter);
        // Starts inactive so that a newly built offer panel shows the talks and not an empty
        // result.
        result->SetActive(false);
    }

    // ---- the product list ---------------------------------------------------------------------------------
    {
        ui::Panel p = ui::BuildPanel(body, {.name = "CompanyComponents", .titleKey = "products", .size = {900, 720},
                                            .onClose = call(&CompaniesRating::CloseCompanyComponents)});
        app->componentsPanel = p.group;
        auto* listBox = ui::Placed(p.content, "List", {0.5f, 0.5f}, {0, -40}, {800, 580});
        auto* listViewport = ui::Child(listBox, "Viewport");
        listViewport->AddComponent<engine::RectMask2D>();
        // A product takes 64 plus a gap of 8, so eight of them need 568 and fit the 580 high box;
        // from the ninth on the list has to scroll.
        auto* products = VerticalList(listViewport, 8);
        auto* productScroll = listBox->AddComponent<engine::ScrollRect>();
        productScroll->SetViewport(&listViewport->Transform());
        productScroll->SetContent(&products->Transform());
        productScroll->SetHorizontal(false);
        productScroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
        productScroll->SetScrollSensitivity(60);
        listBox->AddComponent<ui::ScrollViewNavigation>();
        app->componentsParent = products;
        app->componentTemplate = &BuildProduct;
    }

    // ---- the quarterly report -----------------------------------------------------------------------------
    {
        // Created without a parent, so deactivating the app's body does not hide the report along
        // with it.
        auto* layer = GameObject::Create("QuarterlyReport");
        layer->Transform().Stretch();
        layer->AddComponent<engine::Canvas>()->SetSortOrder(32);
        // No onClose is passed, unlike for the three panels above; the Collect button is wired to
        // CollectQuarterlyRevenue instead.
        ui::Panel p = ui::BuildPanel(layer, {.name = "ReportPanel", .titleKey = "quarterly_report", .size = {900, 700}});
        app->reportPanel = p.group;
        app->reportTitle = Line(p.content, "Quarter", {0, 230}, {700, 50}, ui::type::Heading, ui::palette::AccentCyan, true, engine::TextAnchor::MiddleCenter);
        auto* rows = ui::Placed(p.content, "Rows", {0.5f, 1}, {0, -420}, {780, 380});
        // There is no size fitter here, unlike in VerticalList: the box keeps its 380 height and
        // the rows are stacked from its top.
        auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
        layout->SetSpacing(6);
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(false);
        layout->SetChildForceExpandHeight(false);
        layout->SetChildAlignment(engine::TextAnchorLayout::UpperCenter);
        app->reportRowsParent = rows;
        // Returns the name first and the revenue second, the same order as the fields of
        // QuarterlyReportCompany. Both are plain text pointers, so swapping them would compile
        // unnoticed.
        app->reportRowTemplate = [](GameObject* parent) -> std::pair<engine::Text*, engine::Text*> {
            auto* row = ui::PlacedTopLeft(parent, "Company", 0, 0, 780, 44);
            row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(44);
            auto* name = ui::LabelOn(row, {.fontSize = ui::type::Body, .bold = true, .align = engine::TextAnchor::MiddleLeft, .fit = true});
            auto* revenue = ui::Label(row, {.name = "Revenue", .anchor = {1, 0.5f}, .position = {-210, 0}, .size = {420, 44}, .fontSize = ui::type::Body,
                                            .color = ui::palette::Success, .align = engine::TextAnchor::MiddleRight, .fit = true});
            return {name, revenue};
        };
        // The total is built once, as the first child of the rows' layout. Company rows added
        // later come after it, so it has to be moved to the end to stand below them;
        // reportTotalRow is kept as the handle to it.
        auto* total = ui::PlacedTopLeft(rows, "Total", 0, 0, 780, 60);
        total->AddComponent<engine::LayoutElement>()->SetPreferredHeight(60);
        app->reportTotalRow = total;
        app->reportTotalText = ui::LabelOn(total, {.fontSize = ui::type::Heading, .bold = true, .align = engine::TextAnchor::MiddleRight, .fit = true});
        ui::Button(p.content, {.name = "Collect", .key = "collect", .anchor = {0.5f, 0}, .position = {0, 70}, .size = {320, 72},
                               .onClick = call(&CompaniesRating::CollectQuarterlyRevenue), .color = ui::palette::Success, .fontSize = ui::type::Heading});
    }
    return app;
}
