// The staff app's window: the three tabs and the totals on the left, the card of one record in the middle
// with its page arrows, the paid search's settings page, the study panel and the holiday slider.
#include <string>

#include "core/Animations.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "operations/EmployeeStudy.h"
#include "operations/Employees.h"
#include "ui/InputPanel.h"
#include "ui/Builders.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Builds a whole-number slider running from 0 to max. The track is 14 high and rounded by 7, so
// its ends are half circles; the 30 by 30 handle rounded by 15 is a full circle. No listener is
// attached here: callers add theirs to the returned slider, so setting the range cannot reach
// their handlers.
engine::Slider* BuildSlider(GameObject* parent, const char* name, Vector2 position, float width, float max) {
    auto* object = ui::Placed(parent, name, {0.5f, 0.5f}, position, {width, 14});
    ui::Rounded(object, ui::palette::Track, 7);
    auto* fillArea = ui::Child(object, "FillArea");
    auto* fill = ui::Child(fillArea, "Fill");
    ui::Rounded(fill, ui::palette::Accent, 7);
    auto* handleArea = ui::Child(object, "HandleArea");
    auto* handle = ui::Placed(handleArea, "Handle", {0, 0.5f}, {0, 0}, {30, 30});
    auto* handleImage = ui::Rounded(handle, ui::palette::Text, 15);
    auto* slider = object->AddComponent<engine::Slider>();
    // The slider moves these two rects itself as its value changes, which is why the fill and the
    // handle each sit in an area of their own and get no position from the callers.
    slider->SetFillRect(&fill->Transform());
    slider->SetHandleRect(&handle->Transform());
    slider->SetTargetGraphic(handleImage);
    slider->SetMinValue(0);
    slider->SetMaxValue(max);
    slider->SetWholeNumbers(true);
    return slider;
}

// Shorthand for text whose content is set at run time: it takes no translation key, and it turns
// on rich text and fitting, so values of varying length can be written into a box of fixed size.
engine::Text* Text(GameObject* parent, const char* name, Vector2 position, Vector2 size, int fontSize,
                   engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = ui::palette::Text, bool bold = false) {
    return ui::Label(parent, {.name = name, .position = position, .size = size, .fontSize = fontSize, .color = color, .bold = bold,
                              .align = align, .richText = true, .fit = true});
}

// A label over a track with its fill; returns the fill.
engine::Image* LabelledBar(GameObject* parent, const char* name, Vector2 position, float width, Color fill,
                           engine::Ref<engine::Text>* label = nullptr, const char* key = nullptr) {
    // One group holds both the caption and the bar, so the position given by the caller places the
    // two together.
    auto* group = ui::Placed(parent, name, {0.5f, 0.5f}, position, {width, 50});
    // With a key the caption is a fixed translated text. Without one it starts empty and the
    // caller is expected to take it through label and write it later. The calls below pass one or
    // the other: the two skill bars on the card take the label, the rest give a key.
    auto* text = key ? ui::Label(group, {.name = "Label", .key = key, .position = {0, 12}, .size = {width, 26}, .fontSize = ui::type::Small,
                                         .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft})
                     : Text(group, "Label", {0, 12}, {width, 26}, ui::type::Small, engine::TextAnchor::MiddleLeft, ui::palette::TextDim);
    if (label) *label = text;
    return ui::Bar(group, {.name = "Bar", .x = 0, .y = 32, .width = width, .height = 12, .fill = fill});
}

}  // namespace

// Adds the Employees component to holder, builds its widgets under body and stores in the
// component those that change later. No record is loaded and no tab is selected here, so the
// caller still has to bring the window to a first state. The click and slider handlers capture app
// as a plain pointer, so the component has to live as long as the widgets can fire.
Employees* Employees::BuildApp(GameObject* holder, GameObject* body) {
    auto* app = holder->AddComponent<Employees>();
    // A body without this child is accepted; the window is then simply built into it.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    auto* content = ui::Placed(body, "Staff", {0.5f, 0.5f}, {0, -45}, {1560, 810});

    // ---- left column: tabs, totals, the holiday slider -----------------------------------------------
    auto* side = ui::Placed(content, "Side", {0.5f, 0.5f}, {-580, 0}, {360, 780});
    ui::Rounded(side, Color{1, 1, 1, 0.04f}, 26);
    // The two arrays run in parallel, and their index is also the section number handed to
    // SelectSection. Reordering the tabs means changing both arrays and whatever SelectSection
    // does with the number.
    static constexpr const char* tabKeys[3] = {"staff", "search", "payed_search"};
    static constexpr const char* tabIcons[3] = {"tab-staff", "tab-search", "tab-payed"};
    for (int t = 0; t < 3; ++t) {
        // Tabs step down by 84 from 320, giving 320, 236 and 152; at a height of 68 that leaves
        // gaps of 16. The handler copies t, because the loop variable is gone by the time of a
        // click.
        auto* button = ui::Button(side, {.name = std::string("Tab") + std::to_string(t), .key = tabKeys[t], .position = {0, 320.0f - 84 * t},
                                          .size = {320, 68}, .onClick = [app, t] { app->SelectSection(t); }, .color = ui::palette::Ghost,
                                          .fontSize = ui::type::Body});
        auto* fill = ui::Child(button->Owner(), "Fill");
        // The fill is created after the button's own label, so it is moved to the first place
        // among its siblings to be drawn behind the label and the icon. It starts with zero alpha,
        // so a tab shows no highlight until one is given to it.
        fill->SetSiblingIndex(0);
        auto* fillImage = ui::Rounded(fill, Color{1, 1, 1, 0}, 18);
        // The fill and the icon lie over the button, and must let the pointer through to it.
        fillImage->SetRaycastTarget(false);
        auto* icon = ui::Picture(button->Owner(), {.name = "Icon", .sprite = std::string("sprites/staff/") + tabIcons[t], .anchor = {0, 0.5f},
                                                   .position = {38, 0}, .size = {40, 40}});
        icon->SetRaycastTarget(false);
        // The label is made narrower and moved right, so that its left-aligned text clears the
        // icon at the button's left edge.
        if (auto* label = ui::ButtonLabel(button)) {
            label->Transform().SetSizeDelta({220, 60});
            label->Transform().SetAnchoredPosition({30, 0});
            label->SetAlignment(engine::TextAnchor::MiddleLeft);
        }
        auto& tab = app->tabs[static_cast<size_t>(t)];
        tab.button = button;
        tab.fill = fillImage;
        tab.icon = icon;
    }
    ui::Label(side, {.name = "SeatsLabel", .key = "office_seats", .position = {-40, 40}, .size = {240, 34}, .fontSize = ui::type::Small,
                     .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft});
    // This box overlaps the caption on the same row: the caption spans -160 to 80 and this one -40
    // to 160. Left alignment there and right alignment here keep the texts apart while both stay
    // short.
    app->capacityText = Text(side, "Capacity", {60, 40}, {200, 40}, ui::type::Heading, engine::TextAnchor::MiddleRight, ui::palette::Text, true);
    app->salaryTotalText = Text(side, "Salaries", {0, -4}, {300, 34}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::Danger);
    // The two averages use the same blue and green as the development and research bars on the
    // card, so a colour change has to be made in both places.
    app->averageDevelopmentBar = LabelledBar(side, "AverageDevelopment", {0, -70}, 300, Color{0.36f, 0.62f, 1.0f, 1}, nullptr, "average_development");
    app->averageResearchBar = LabelledBar(side, "AverageResearch", {0, -134}, 300, Color{0.39f, 0.90f, 0.75f, 1}, nullptr, "average_research");
    app->vacationText = Text(side, "VacationText", {0, -240}, {300, 60}, ui::type::Small, engine::TextAnchor::MiddleLeft, ui::palette::TextDim);
    app->vacationText->SetWrap(true);
    app->vacationSlider = BuildSlider(side, "VacationSlider", {0, -300}, 280, 50);
    // Attached after the range is set, so building the slider does not call the handler. The
    // slider is not given a stored value here either.
    app->vacationSlider->onValueChanged.AddListener([app](float value) { app->SettingsVacationSliderChanged(value); });

    // ---- the card ---------------------------------------------------------------------------------------
    auto* area = ui::Placed(content, "Area", {0.5f, 0.5f}, {200, 30}, {880, 700});
    auto* cardObject = ui::Child(area, "Card");
    app->card = cardObject->AddComponent<engine::CanvasGroup>();
    ui::Rounded(cardObject, Color{1, 1, 1, 0.05f}, 30);
    auto* portraitBack = ui::Placed(cardObject, "PortraitBack", {0.5f, 0.5f}, {-300, 220}, {200, 200});
    // A radius of 100 on a 200 by 200 square makes a circle; the 190 wide portrait leaves a rim of
    // 5 on each side.
    ui::Rounded(portraitBack, Color{1, 1, 1, 0.08f}, 100);
    app->portrait = ui::Picture(portraitBack, {.name = "Portrait", .sprite = "sprites/staff/portrait-0", .size = {190, 190}});
    // Made with ui::Label and not with Text, so rich text is not requested for a person's name.
    app->nameText = ui::Label(cardObject, {.name = "Name", .position = {70, 280}, .size = {520, 50}, .fontSize = ui::type::Title, .bold = true,
                                           .align = engine::TextAnchor::MiddleLeft, .fit = true});
    app->ageText = Text(cardObject, "Age", {70, 232}, {520, 36}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::TextDim);
    app->salaryText = Text(cardObject, "Salary", {70, 194}, {520, 36}, ui::type::Body, engine::TextAnchor::MiddleLeft, ui::palette::TextDim);
    auto* specialisation = ui::Placed(cardObject, "Specialisation", {0.5f, 0.5f}, {70, 150}, {520, 40});
    // The group is kept besides its icon and text, so the whole row can be hidden in one step.
    app->specialisationObject = specialisation;
    app->specialisationIcon = ui::Picture(specialisation, {.name = "Icon", .sprite = "sprites/icons/line-smartphone", .anchor = {0, 0.5f},
                                                           .position = {18, 0}, .size = {34, 34}});
    app->specialisationText = Text(specialisation, "Power", {-10, 0}, {420, 36}, ui::type::Body, engine::TextAnchor::MiddleLeft,
                                   ui::palette::AccentCyan, true);
    auto* special = ui::Placed(cardObject, "SpecialSkill", {0.5f, 0.5f}, {0, 78}, {780, 64});
    app->specialSkillObject = special;
    // Stretches the picture to the full 780 by 64 row whatever its own proportions are. It is
    // created before the text so that it lies beneath it.
    ui::Picture(special, {.name = "Highlight", .sprite = "sprites/staff/special", .size = {780, 64}})->SetPreserveAspect(false);
    app->specialSkillText = Text(special, "Text", {40, 0}, {660, 54}, ui::type::Body, engine::TextAnchor::MiddleLeft,
                                 Color{0.12f, 0.08f, 0.02f, 1}, true);
    // The order in skillBars is fixed: 0 development, 1 its potential, 2 research, 3 its
    // potential. Each potential bar finds its parent through the bar before it, so 0 must exist
    // before 1 and 2 before 3. The potential uses the same colour at half alpha.
    app->skillBars[0] = LabelledBar(cardObject, "Development", {-200, 0}, 340, Color{0.36f, 0.62f, 1.0f, 1}, &app->developmentText);
    app->skillBars[1] = ui::Bar(app->skillBars[0]->Owner()->Parent(), {.name = "Potential", .x = 0, .y = 48, .width = 340, .height = 6,
                                                                       .fill = Color{0.36f, 0.62f, 1.0f, 0.5f}});
    app->skillBars[2] = LabelledBar(cardObject, "Research", {200, 0}, 340, Color{0.39f, 0.90f, 0.75f, 1}, &app->researchingText);
    app->skillBars[3] = ui::Bar(app->skillBars[2]->Owner()->Parent(), {.name = "Potential", .x = 0, .y = 48, .width = 340, .height = 6,
                                                                       .fill = Color{0.39f, 0.90f, 0.75f, 0.5f}});
    // The energy, holiday and study bars share one position, so the code that shows a record has
    // to pick one of them. An object for each is kept for that switch.
    app->energyBar = LabelledBar(cardObject, "Energy", {0, -90}, 740, Color{0.3f, 1, 0.3f, 1}, nullptr, "energy");
    app->energyObject = app->energyBar->Owner()->Parent();
    app->holidayBar = LabelledBar(cardObject, "HolidayProgress", {0, -90}, 740, Color{0.99f, 0.80f, 0.30f, 1}, nullptr, "on_holiday");
    app->holidayObject = app->holidayBar->Owner()->Parent();
    app->studyBar = LabelledBar(cardObject, "StudyProgress", {0, -90}, 740, Color{0.49f, 0.75f, 1.0f, 1}, nullptr, "in_study");
    app->studyObject = app->studyBar->Owner()->Parent();

    // Hire spans -160 to 160 and so covers Holiday and parts of Fire and Study. It is an
    // alternative to those three, which stand side by side with gaps of 20, and must not be shown
    // with them. Hire and Fire have no key, so their captions are set elsewhere.
    app->hireButton = ui::Button(cardObject, {.name = "Hire", .position = {0, -240}, .size = {320, 70},
                                               .onClick = [app] { app->HireEmployee(); }, .color = ui::palette::Success, .richText = true});
    app->fireButton = ui::Button(cardObject, {.name = "Fire", .position = {-250, -240}, .size = {230, 70},
                                               .onClick = [app] { app->FireEmployee(); }, .color = ui::palette::Danger});
    app->holidayButton = ui::Button(cardObject, {.name = "Holiday", .key = "holiday", .position = {0, -240}, .size = {230, 70},
                                                  .onClick = [app] { app->EmployeeHoliday(); }, .color = ui::palette::Accent});
    app->studyButton = ui::Button(cardObject, {.name = "Study", .key = "study", .position = {250, -240}, .size = {230, 70},
                                                .onClick = [app] { app->OpenStudy(); }, .color = ui::palette::AccentCyan});
    if (auto* label = ui::ButtonLabel(app->studyButton.Get())) label->SetColor(Color{0.05f, 0.08f, 0.16f, 1});
    app->hiredBadge = ui::Picture(cardObject, {.name = "Hired", .sprite = "sprites/staff/badge-hired", .position = {350, 260}, .size = {110, 110}});
    app->firedBadge = ui::Picture(cardObject, {.name = "Fired", .sprite = "sprites/staff/badge-fired", .position = {350, 260}, .size = {110, 110}});
    app->signature = ui::Picture(cardObject, {.name = "Signature", .sprite = "sprites/staff/signature", .position = {0, -170}, .size = {300, 106},
                                              .color = Color{0.49f, 0.95f, 1.0f, 1}});
    // A filled image can be shown in part, so the signature can be uncovered from one side to the
    // other by changing its fill amount. The fill method has an effect only with this type.
    app->signature->SetType(engine::Image::Type::Filled);
    app->signature->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // The signature reaches down to -223 while the buttons begin at -205, so it overlaps the
    // middle ones by 18 and would otherwise take clicks meant for them.
    app->signature->SetRaycastTarget(false);
    // Both badges occupy the same spot and, like the signature, stay hidden until a record calls
    // for them.
    for (auto* o : {app->hiredBadge->Owner(), app->firedBadge->Owner(), app->signature->Owner()}) o->SetActive(false);

    // A child of the area, not of the card, so it can be visible while the card is hidden.
    app->noStaffText = ui::Label(area, {.name = "NoStaff", .key = "no_staff", .size = {700, 120}, .fontSize = ui::type::Heading,
                                        .color = ui::palette::TextDim, .wrap = true});
    app->noStaffText->Owner()->SetActive(false);

    // ---- pages --------------------------------------------------------------------------------------------
    app->previousButton = ui::Button(content, {.name = "Previous", .text = "<", .position = {-40, -370}, .size = {90, 60},
                                               .onClick = [app] { app->ChangePage(-1); }, .color = ui::palette::Ghost, .fontSize = 30});
    app->pageText = ui::Label(content, {.name = "Page", .position = {200, -370}, .size = {300, 50}, .fontSize = ui::type::Heading, .bold = true});
    app->nextButton = ui::Button(content, {.name = "Next", .text = ">", .position = {440, -370}, .size = {90, 60},
                                           .onClick = [app] { app->ChangePage(1); }, .color = ui::palette::Ghost, .fontSize = 30});

    // ---- the paid search's settings page -----------------------------------------------------------------
    auto* payed = ui::Child(area, "PayedSearch");
    app->payedSearchPage = payed->AddComponent<engine::CanvasGroup>();
    ui::Rounded(payed, Color{1, 1, 1, 0.05f}, 30);
    ui::Label(payed, {.name = "Title", .key = "payed_search", .position = {0, 280}, .size = {780, 50}, .fontSize = ui::type::Title, .bold = true});
    ui::Label(payed, {.name = "Hint", .key = "payed_search_hint", .position = {0, 200}, .size = {720, 90}, .fontSize = ui::type::Body,
                      .color = ui::palette::TextDim, .wrap = true});
    app->payedExpensesText = Text(payed, "Expenses", {0, 90}, {640, 40}, ui::type::Heading, engine::TextAnchor::MiddleCenter);
    app->payedEffectivenessText = Text(payed, "Effectiveness", {0, 40}, {640, 40}, ui::type::Body, engine::TextAnchor::MiddleCenter,
                                       ui::palette::TextDim);
    // The holder centres the bar on the page, and the bar then fills it from its corner at the
    // same 600 by 14.
    app->payedEffectivenessBar = ui::Bar(ui::Placed(payed, "EffectivenessBar", {0.5f, 0.5f}, {0, 0}, {600, 14}),
                                         {.name = "Bar", .x = 0, .y = 0, .width = 600, .height = 14, .fill = ui::palette::Success});
    app->payedSearchSlider = BuildSlider(payed, "Slider", {0, -80}, 600, 100);
    app->payedSearchSlider->onValueChanged.AddListener([app](float value) { app->PayedSearchSliderChanged(value); });
    app->viewFoundButton = ui::Button(payed, {.name = "ViewFound", .position = {0, -220}, .size = {420, 70},
                                              .onClick = [app] { app->OpenPayedSearchEmployees(); }, .color = ui::palette::Accent});
    // The button is built without a key or text, so its label is kept for writing the caption
    // later.
    app->viewFoundText = ui::ButtonLabel(app->viewFoundButton.Get());
    payed->SetActive(false);

    // ---- the study panel, over the card ----------------------------------------------------------------------
    auto* study = ui::Child(area, "StudyPanel");
    // Created last in the area, with an opaque background, so that it covers the card instead of
    // showing it through.
    app->studyPanel = study->AddComponent<engine::CanvasGroup>();
    ui::Rounded(study, ui::palette::PanelOpaque, 30);
    ui::Label(study, {.name = "Title", .key = "study", .position = {0, 300}, .size = {600, 50}, .fontSize = ui::type::Title, .bold = true});
    auto* close = ui::Button(study, {.name = "Close", .text = "×", .position = {390, 300}, .size = {60, 60},
                                     .onClick = [app] { app->CloseStudy(); }, .color = ui::palette::Ghost, .fontSize = 34});
    close->Nav().mode = engine::NavigationLinks::Mode::None;  // the keys close with Cancel
    // Six rows step down by 86 from 210 to -220; with a height of 76 the gaps are 10. The rows are
    // fixed, and the offers are filled into them later.
    for (int k = 0; k < 6; ++k) {
        auto* row = ui::Button(study, {.name = "Offer" + std::to_string(k), .position = {0, 210.0f - 86 * k}, .size = {760, 76},
                                       .color = Color{1, 1, 1, 0.08f}});
        auto* offer = row->Owner()->AddComponent<EmployeeStudy>();
        offer->offer = k;
        offer->button = row;
        // The handler is added here and not in the button's options because it needs the
        // EmployeeStudy component, which can be created only once the row exists. It confirms the
        // offer whose number was stored in the component above.
        row->onClick.AddListener([offer] { offer->ConfirmStudy(); });
        offer->descriptionText = Text(row->Owner(), "Description", {-110, 0}, {500, 60}, ui::type::Body);
        offer->priceText = Text(row->Owner(), "Price", {240, 0}, {260, 60}, ui::type::Small, engine::TextAnchor::MiddleRight);
        app->studies[static_cast<size_t>(k)] = offer;
    }
    auto* keys = ui::InputPanel::Attach(study, close);
    // Closing by key runs the same CloseStudy as the button, so both ways leave the window in the
    // same state.
    keys->closeAction = [app] { app->CloseStudy(); };
    // Hidden once its rows and key handling are in place; opening it later needs no further
    // building.
    study->SetActive(false);
    return app;
}
