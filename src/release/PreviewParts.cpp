/*
 * Builds the widgets of a product preview and fills them from the values PreviewRules computes.
 * BuildCharacteristics makes a fixed pool of hidden rows, which FillRows and ShowComponent reuse
 * for whatever is shown next, so each fill has to undo what the last one left. FillCameraRows then
 * overwrites three of those rows in place and relies on FillRows having shown them first. Widgets
 * are held as refs and checked before use, so a widget that is gone is skipped. Errors thrown
 * while a component is read or drawn are logged here and do not reach the caller.
 */
#include "release/PreviewParts.h"

#include <exception>
#include <optional>

#include "core/CompanyLogoImage.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/DesignString.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedImage.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "engine/VerticalLayoutGroup.h"
#include "previews/MobileOSPreview.h"
#include "release/CopiesPanel.h"
#include "ui/Builders.h"
#include "ui/ScrollViewNavigation.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace preview {

namespace {

constexpr float RowWidth = 700;
// One fade's length in seconds; a full-screen switch runs two of them, so it takes half a second.
constexpr float FadeTime = 0.25f;

// An empty ref is skipped silently, here and in the two helpers below, so callers can pass fields
// that were never set.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}
void SetActive(const engine::Ref<GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
void SetFill(const engine::Ref<engine::Image>& image, float fill, const Color& color) {
    if (auto* i = image.Get()) {
        i->SetFillAmount(fill);
        i->SetColor(color);
    }
}
// No range check: the number must be a valid index into OfficeKeys, because a negative one would
// wrap to a huge size_t.
std::string OfficeKey(int office) { return std::string(Variables::OfficeKeys[static_cast<size_t>(office)]); }

// The five part areas of a design view, as the device and its systems stand in it; `scale` shrinks them
// (the overlay's drawing is smaller than the product's).
void PartAreas(ComponentDesigns* view, GameObject* object, float scale) {
    // The size stays unscaled because the local scale shrinks the whole area with its contents;
    // only the offset needs multiplying. At scale 0.6 the 560 phone area appears 336 wide and sits
    // at y 42 instead of 70.
    auto area = [&](const char* name, Vector2 size, float y) {
        auto* a = ui::Placed(object, name, {0.5f, 0.5f}, {0, y * scale}, size);
        a->Transform().SetLocalScale({scale, scale});
        return a;
    };
    // The devices stand higher than the systems: their view buttons hang below them.
    view->smartphoneArea = area("SmartphoneArea", {560, 560}, 70);
    view->tabletArea = area("TabletArea", {620, 520}, 70);
    view->cpuArea = area("CpuArea", {500, 500}, 70);
    view->componentParents[0] = view->smartphoneArea;
    view->componentParents[1] = view->tabletArea;
    view->componentParents[2] = view->cpuArea;
    // A system's screen in the preview's own units (a phone 505 wide, a tablet 900 high), shrunk to its
    // 300 x 600 or 660 x 470 place, so its docks and cards keep their proportions.
    auto osArea = [&](const char* name, Vector2 screen, float width) {
        auto* a = area(name, screen, 20);
        // This replaces the scale that area() has just set, so `scale` has to be multiplied in
        // again. For the phone at scale 1 it is 300 / 505 = 0.594, which brings the height of 1010
        // to 600; at 0.6 the area becomes 180 x 360.
        const float shrink = scale * width / screen.x;
        a->Transform().SetLocalScale({shrink, shrink});
        return a;
    };
    auto* phoneOs = osArea("SmartphoneOsArea", {505, 1010}, 300);
    auto* tabletOs = osArea("TabletOsArea", {1264, 900}, 660);
    // Slots 3 and 4 hold the phone and tablet systems, the same numbering that DesignLayout
    // returns.
    view->componentParents[3] = phoneOs;
    view->componentParents[4] = tabletOs;
    view->mobileOsArea = phoneOs;
    view->tabletOsArea = tabletOs;
    // Runs last because every slot must be assigned before it is dereferenced. All areas start
    // hidden, so none shows before a drawing is made.
    for (auto& parent : view->componentParents) parent->SetActive(false);
}

}  // namespace

CharacteristicViews BuildCharacteristics(GameObject* box, int poolSize, std::function<void(int)> camera) {
    CharacteristicViews views;
    auto* viewport = ui::Child(box, "Viewport");
    viewport->AddComponent<engine::RectMask2D>();
    viewport->AddComponent<engine::Image>()->SetColor({0, 0, 0, 0});  // the wheel reaches the list between rows
    auto* list = GameObject::Create("Content", viewport);
    auto& rect = list->Transform();
    // Anchored along the top edge with the pivot at the top, so the list keeps the viewport's
    // width and grows downwards as rows appear.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    auto* layout = list->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(4);
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    // The list's height follows its content, which gives the scroll view its range without anyone
    // computing it.
    list->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = box->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(&viewport->Transform());
    scroll->SetContent(&rect);
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    box->AddComponent<ui::ScrollViewNavigation>();
    views.list = list;

    // The camera selector heads the list; the section titles take their places among the rows after it.
    auto* cameras = ui::PlacedTopLeft(list, "CameraSelection", 0, 0, RowWidth, 60);
    cameras->AddComponent<engine::LayoutElement>()->SetPreferredHeight(60);
    views.cameraSelection = cameras;
    views.cameraText = ui::Label(cameras, {.name = "Label", .position = {-26, 0}, .size = {300, 50}, .fontSize = ui::type::Body, .bold = true});
    // The callback is captured by value because the parameter ends with this call while the
    // buttons live on.
    views.cameraButtons[0] = ui::IconButton(cameras, {.name = "Previous", .glyph = "<", .x = 96, .y = 8, .size = 44, .onClick = [camera] { camera(-1); }});
    views.cameraButtons[1] = ui::IconButton(cameras, {.name = "Next", .glyph = ">", .x = 560, .y = 8, .size = 44, .onClick = [camera] { camera(1); }});
    // The rows are created in order right after the selector, so row i is sibling i + 1 until the
    // section titles are moved in between.
    for (int i = 0; i < poolSize; ++i) {
        auto* row = ui::PlacedTopLeft(list, "Row" + std::to_string(i), 0, 0, RowWidth, 46);
        row->AddComponent<engine::LayoutElement>()->SetPreferredHeight(46);
        RowViews r;
        r.object = row;
        r.title = ui::Label(row, {.name = "Title", .anchor = {0, 0.5f}, .position = {230, 0}, .size = {440, 40}, .fontSize = ui::type::Small,
                                  .align = engine::TextAnchor::MiddleLeft, .fit = true});
        auto* bar = ui::Placed(row, "ProgressBarBg", {1, 0.5f}, {-110, 0}, {200, 40});
        r.progressBarBg = bar;
        r.progressBar = ui::Bar(bar, {.name = "Bar", .x = 0, .y = 14, .width = 120, .height = 12});
        r.progressText = ui::Label(bar, {.name = "Percent", .anchor = {1, 0.5f}, .position = {-36, 0}, .size = {72, 36},
                                         .fontSize = ui::type::Small, .align = engine::TextAnchor::MiddleRight});
        // Added to the pool hidden; FillRows switches on as many rows as it has contents for.
        row->SetActive(false);
        views.rows.push_back(r);
    }
    // The order must match SectionTitleSiblings, which gives the place in the list for the title
    // with the same index.
    static constexpr std::array<const char*, 8> titleKeys{"section_body", "section_screen", "section_camera", "section_camera_module",
                                                          "section_front_camera", "section_hardware", "section_accessories",
                                                          "section_overall"};
    for (int t = 0; t < 8; ++t) {
        auto* title = ui::PlacedTopLeft(list, std::string("SectionTitle") + std::to_string(t), 0, 0, RowWidth, 50);
        title->AddComponent<engine::LayoutElement>()->SetPreferredHeight(50);
        ui::Label(title, {.name = "Label", .key = titleKeys[static_cast<size_t>(t)], .anchor = {0, 0.5f}, .position = {240, 0},
                          .size = {460, 44}, .fontSize = ui::type::Body, .color = ui::palette::Accent, .bold = true,
                          .align = engine::TextAnchor::MiddleLeft});
        views.sectionTitles[static_cast<size_t>(t)] = title;
        title->SetActive(false);
    }
    return views;
}

DesignViews BuildDesignView(GameObject* viewBox) {
    DesignViews views;
    auto* viewObject = ui::Child(viewBox, "Preview");
    views.view = viewObject->AddComponent<ComponentDesigns>();
    PartAreas(views.view, viewObject, 1.0f);

    // The processor or system over the device: a dark glass card with the component's drawing, its price
    // line and its bar.
    auto* overlay = ui::Placed(viewBox, "ComponentOverlay", {0.5f, 0.5f}, {0, 80}, {540, 520});
    ui::Rounded(overlay, Color{0.05f, 0.06f, 0.12f, 0.98f}, 28);
    views.overlay = overlay->AddComponent<engine::CanvasGroup>();
    // The overlay is hidden twice, by alpha 0 and by being inactive, so showing it means undoing
    // both.
    views.overlay->SetAlpha(0);
    auto* drawing = ui::Placed(overlay, "Design", {0.5f, 0.5f}, {0, 50}, {480, 380});
    // Clips the component's drawing to the card, so that an oversized part cannot run over the
    // price line and bar.
    drawing->AddComponent<engine::RectMask2D>();
    views.overlayDesign = drawing->AddComponent<ComponentDesigns>();
    PartAreas(views.overlayDesign, drawing, 0.6f);
    views.overlayText = ui::Label(overlay, {.name = "Price", .position = {0, -172}, .size = {500, 44}, .fontSize = ui::type::Heading,
                                            .bold = true});
    views.overlayBar = ui::Bar(overlay, {.name = "Bar", .x = 40, .y = 472, .width = 460, .height = 12});
    overlay->SetActive(false);
    return views;
}

// Starts fully transparent and inactive; SwitchFullScreen activates it, fades it and switches it
// off again.
engine::Image* BuildFullScreenHider(GameObject* parent) {
    auto* cover = ui::Child(parent, "FullScreenHider");
    auto* image = cover->AddComponent<engine::Image>();
    image->SetColor(Color{1, 1, 1, 0});
    cover->SetActive(false);
    return image;
}

void FillRows(std::vector<RowViews>& rows, int officeID, const std::vector<int>& levels, int technologyRate, float fill, int percent) {
    Percentage performance;
    performance.fill = fill;
    performance.percent = percent;
    // The fill of 0 to 1 is stretched to a rating of 0 to 10 for the colour, so a fill of 0.35 is
    // coloured as 3.5.
    performance.color = CopiesPanel::GetRatingColor(fill * 10.0f, 1.0f);
    // Gives one entry per level plus the technology rate: 28 levels fill rows 0 to 27 and put the
    // rate in row 28. An unknown office gives no entries, which hides the whole pool.
    const std::vector<Row> contents = CharacteristicRows(officeID, levels, technologyRate, performance);
    for (size_t i = 0; i < rows.size(); ++i) {
        RowViews& row = rows[i];
        // Surplus rows are hidden explicitly, or they would still show the previous product.
        if (i >= contents.size()) {
            SetActive(row.object, false);
            continue;
        }
        SetActive(row.object, true);
        SetText(row.title, contents[i].title);
        // Set in both directions, since a reused row may have had a bar before. The percent and
        // bar are children of this background, so they vanish with it and need no clearing.
        SetActive(row.progressBarBg, contents[i].bar);
        if (contents[i].bar) {
            SetText(row.progressText, PercentText(contents[i].rate.percent));
            SetFill(row.progressBar, contents[i].rate.fill, contents[i].rate.color);
        }
    }
    // Entries beyond the pool are dropped from the end, so the technology rate is the first to be
    // lost.
    if (contents.size() > rows.size()) CustomDebug::LogError("Too many characteristics: " + std::to_string(contents.size()));
}

void ShowCameraSelector(const std::array<engine::Ref<engine::Button>, 2>& buttons, const engine::Ref<engine::Text>& label, int selected,
                        int modules) {
    const Color grey{100.0f / 255, 100.0f / 255, 100.0f / 255, 1};
    const Color white{1, 1, 1, 1};
    // With a single module both conditions hold and both buttons turn grey. Only the colour
    // changes; the buttons still report clicks.
    const std::array<bool, 2> ends{selected == 0, selected == modules - 1};
    for (size_t b = 0; b < 2; ++b)
        if (auto* button = buttons[b].Get())
            if (auto* graphic = button->Owner()->GetComponent<engine::Graphic>())
                engine::Tweens::GraphicColor(graphic, ends[b] ? grey : white, FadeTime);
    // `selected` counts from 0 and the label from 1, so module 0 reads as 1.
    SetText(label, LanguageController::GetCapString("camera") + ": " + std::to_string(selected + 1));
}

void FillCameraRows(std::vector<RowViews>& rows, int officeID, const std::vector<int>& module) {
    // Only the two device lines have camera rows; processors and systems leave the pool untouched.
    if (officeID < 0 || officeID > 1) return;
    const auto cameraRows = CameraRows(officeID == 1);
    const auto& keys = Variables::CHAR_KEYS()[static_cast<size_t>(officeID)];
    for (size_t j = 0; j < 3; ++j) {
        const size_t r = static_cast<size_t>(cameraRows[j]);
        // Entry j of the module belongs to the j-th camera row, so on a phone module[0] goes to
        // row 28. A short pool or a short module skips the entry instead of reading past the end.
        if (r >= rows.size() || j >= module.size()) continue;
        RowViews& row = rows[r];
        // A row that FillRows left hidden stays hidden, because this method never activates rows.
        if (!row.object || !row.object->ActiveSelf()) continue;
        const int id = cameraRows[j];
        // The try sits inside the loop so that one unreadable value does not stop the other camera
        // rows from being refilled.
        try {
            SetText(row.title, LanguageController::GetCapString(r < keys.size() ? keys[r] : "") + ": " +
                                   Data::ComponentStringValue(officeID, id, module[j]));
            const Percentage p = Rate(Data::ComponentTechnologyRate(officeID, id, module[j]),
                                      Data::GetInt(OfficeKey(officeID) + "MaxTechRate" + std::to_string(id), 1), 0.1f);
            SetText(row.progressText, PercentText(p.percent));
            SetFill(row.progressBar, p.fill, p.color);
        } catch (const std::exception& error) {
            CustomDebug::LogError(error);
        }
    }
}

bool ShowComponent(const ComponentTarget& target, Panel panel, int deviceOffice, int id, const std::vector<int>& companies,
                   const std::vector<int>& ids) {
    // The titles and the camera selector belong to device lists, and a component's rows would
    // otherwise appear under the wrong headings.
    for (auto& title : target.sectionTitles) SetActive(title, false);
    SetActive(target.cameraSelection, false);
    // Turns the component's slot in the device into its office number: 0 becomes 2 for processors,
    // and 1 becomes 3 for systems.
    const int office = id == 0 ? 2 : 3;
    std::optional<ComponentView> component;
    int company = -1;
    // The id is checked before it is cast and used as an index, and both arrays must reach it. On
    // failure `component` stays empty and takes the same exit as a component the store does not
    // have.
    if ((id == 0 || id == 1) && companies.size() > static_cast<size_t>(id) && ids.size() > static_cast<size_t>(id)) {
        company = companies[static_cast<size_t>(id)];
        component = Component(office, company, ids[static_cast<size_t>(id)]);
    } else {
        CustomDebug::LogError("A device with no component " + std::to_string(id));
    }
    if (!component) {
        for (auto& row : target.rows) SetActive(row.object, false);
        SetText(target.overlayText, "");
        return false;
    }
    // Compares with the office's overall best, whose key has no characteristic number. A rate of
    // 45 against a best of 60 gives 75 % and a fill of 0.75; the fill never drops below 0.1, so a
    // sliver of bar stays visible.
    const Percentage rate = Rate(component->technologyRate, Data::GetInt(OfficeKey(office) + "MaxTechRate", 1), 0.1f);
    FillRows(target.rows, office, component->levels, component->technologyRate, rate.fill, rate.percent);
    SetFill(target.overlayBar, rate.fill, rate.color);
    if (office == 2)
        SetText(target.overlayText, ProcessorPriceLine(Variables::PriceCategory(2, component->price), component->price));
    else if (component->player)
        SetText(target.overlayText, PlayerOsPriceLine(panel, component->licence, component->price));
    else
        SetText(target.overlayText, RivalOsPriceLine(panel, component->price));
    SetText(target.nameText, component->name);

    // The live system preview of the device kind shows its lock screen, then the component is drawn.
    if (auto* live = deviceOffice == 1 ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS) live->ChangePreviewTypeInstantly(1);
    auto* view = target.overlayDesign.Get();
    // Still a success: the rows, price line and name are already filled, and only the drawing has
    // nowhere to go.
    if (!view) return true;
    // Both an empty design and a lone dash count as no design and get the office's default.
    const std::string design = component->design.empty() || component->design == "-" ? DesignString::DefaultDesign(office) : component->design;
    // The player's components carry the player's logo (the renderer's own when none is passed).
    const auto logo = component->player ? nullptr : CompanyLogoImage::SpriteOf(Data::CompanyLogo(company));
    try {
        if (office == 2)
            view->UpdateDesign(2, component->name, design, component->levels, logo, true);
        else
            view->UpdateOSDesign(deviceOffice == 1, component->series, component->version, design, component->levels, logo);
    } catch (const std::exception& error) {
        CustomDebug::LogError(error);
    }
    return true;
}

void ApplyFullScreen(bool on, const std::vector<engine::Ref<GameObject>>& show, const std::vector<engine::Ref<GameObject>>& hide,
                     ComponentDesigns* view) {
    // `show` holds what is visible in full screen and `hide` what is visible outside it, so one
    // flag drives both in opposite directions. The drawing is told last, once the objects have
    // been swapped.
    for (auto& o : show) SetActive(o, on);
    for (auto& o : hide) SetActive(o, !on);
    if (!view) return;
    try {
        view->FullScreen(on);
    } catch (const std::exception& error) {
        CustomDebug::LogError(error);
    }
}

void SwitchFullScreen(const engine::Ref<engine::Image>& hider, std::function<void()> apply) {
    auto* cover = hider.Get();
    if (!cover) {
        apply();
        return;
    }
    // A switch may start while an earlier fade is still running, so that fade is stopped and the
    // cover starts again from transparent.
    engine::Tweens::Kill(cover);
    cover->SetColor(Color{1, 1, 1, 0});
    cover->Owner()->SetActive(true);
    // Siblings added since the cover was built would be drawn over it, so it moves to the end each
    // time.
    cover->Owner()->SetAsLastSibling();
    engine::Ref<engine::Image> ref(cover);
    // `apply` runs a quarter of a second after this call returns, so whatever it captures must
    // still be valid then.
    engine::Tweens::GraphicAlpha(cover, 1.0f, FadeTime).OnComplete([ref, apply = std::move(apply)] {
        apply();
        // Looked up again through the ref, because the cover may have been destroyed during the
        // fade or by `apply` itself.
        auto* image = ref.Get();
        if (!image) return;
        engine::Tweens::GraphicAlpha(image, 0.0f, FadeTime).OnComplete([ref] {
            // A transparent image still takes input, as the list's viewport does, so the cover is
            // deactivated rather than left at alpha 0.
            if (auto* i = ref.Get()) i->Owner()->SetActive(false);
        });
    });
}

}  // namespace preview
