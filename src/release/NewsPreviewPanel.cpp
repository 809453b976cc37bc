/*
 * Shows one company's product from a stored record, with the device drawn beside its details.
 * ShowPage keeps the record, office and company, draws the device and fills the performance bar;
 * it fills no section, so SelectSection has to follow it to bring the details in line with the new
 * record. The later methods read that kept state instead of taking it as arguments.
 * Characteristics, processor and system share one area and one row pool, and the last two also lay
 * an overlay on the device. View widths and price colours come from the catalogue when it exists,
 * otherwise from fixed fallbacks.
 */
#include "release/NewsPreviewPanel.h"

#include <algorithm>
#include <exception>

#include "core/CompanyLogoImage.h"
#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "core/DesignString.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "market/News.h"
#include "market/NewsSeries.h"
#include "previews/MobileOSPreview.h"
#include "release/CopiesPanel.h"
#include "release/CreatedList.h"
#include "release/PreviewRules.h"
#include "ui/Fade.h"
#include "ui/PanelStack.h"

using engine::Color;

namespace {
// Indexed by office id; ShowPage puts the matching one on the characteristics tab.
constexpr std::array<const char*, 4> kLineIcons{"sprites/icons/line-smartphone", "sprites/icons/line-tablet",
                                                "sprites/icons/line-cpu", "sprites/icons/line-os"};
std::string Cap(std::string_view key) { return LanguageController::GetCapString(key); }
// This and the two helpers below skip a view that is unset or already destroyed, so callers need
// no checks of their own.
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
// A null colour leaves the image's present colour alone, as for the rating and popularity bars.
void SetFill(const engine::Ref<engine::Image>& image, float fill, const Color* color = nullptr) {
    if (auto* i = image.Get()) {
        i->SetFillAmount(fill);
        if (color) i->SetColor(*color);
    }
}
// Indexes without a check: the office must already be known to be in range, which ShowPage
// ensures.
std::string OfficeKey(int office) { return std::string(Variables::OfficeKeys[static_cast<size_t>(office)]); }
// A section's area: the characteristics, processor and system share one.
int Area(int section) { return section == 0 ? 0 : 1; }
// Gives the company's own design string for the office, or the default one when either number is
// out of range or the stored string is empty or "-". The range test has to come before the lookup,
// and a negative office falls back to the default of office 0.
std::string CompanyDesign(int office, int company) {
    if (office < 0 || office > 3 || company < 0 || company >= Data::Companies) return DesignString::DefaultDesign(std::max(office, 0));
    const std::string& design = NewsSeries::CompanyDesigns()[static_cast<size_t>(office)][static_cast<size_t>(company)];
    return design.empty() || design == "-" ? DesignString::DefaultDesign(office) : design;
}
}  // namespace

void NewsPreviewPanel::Awake() { Instance = this; }

// The panel may never wake (the app never opened): the news app's link is cleared here.
NewsPreviewPanel::~NewsPreviewPanel() {
    // Both links are cleared only if they still point here, so destroying an older panel does not
    // cut off a newer one.
    if (Instance == this) Instance = nullptr;
    if (News::previewView == this) News::previewView = nullptr;
}

void NewsPreviewPanel::SetOsBackground(bool shown) { SetActive(osBackground, shown); }

// Takes a zero-based page. An office out of range returns before anything changes, so the former
// product stays on view. With openPanel false the texts and drawing are renewed but the panel's
// visibility is left alone.
void NewsPreviewPanel::ShowPage(const NewsComponent& record, int officeID, int companyID, int page, int maxPage, bool openPanel) {
    if (officeID < 0 || officeID >= Variables::OfficesCount) return;
    // Kept before anything is drawn, because DrawProduct reads these fields. The record is a copy,
    // so the device can be redrawn later without the caller.
    _record = record;
    _officeID = officeID;
    _companyID = companyID;
    SetOsBackground(officeID == 3);
    // Only phones and tablets have a built-in processor and system to show.
    SetActive(cpuButton, officeID < 2);
    SetActive(osButton, officeID < 2);
    if (auto* icon = sectionIcons[1].Get()) icon->SetSprite(engine::Sprite::Load(kLineIcons[static_cast<size_t>(officeID)]));
    if (openPanel)
        if (auto* group = componentPreviewBg.Get()) {
            if (auto* stack = ui::PanelStack::Current()) {
                // A panel already on the stack is not opened twice, but its cancel action is set
                // again each time. Without a stack the panel simply fades in.
                if (!stack->IsOpen(group)) stack->Open(group);
                // Cancel closes it as its close button does (from the ranking, the app with it).
                stack->SetOnCancel(group, [] {
                    // Looks the news app up when cancel happens and captures nothing, so it holds
                    // no pointer that could go stale.
                    if (auto* news = News::Instance()) news->ClosePreview();
                });
            } else {
                ui::Fade::In(group);
            }
        }
    SetText(nameText, record.name);
    // Page 0 of 12 reads "1 / 12".
    SetText(pageText, std::to_string(page + 1) + " / " + std::to_string(maxPage));
    const auto add = record.add_values();
    // For a system record, a first additional value of 1 marks a tablet system, which has its own
    // layout width.
    const int target = officeID == 3 && !add.empty() && add[0] == 1 ? 1 : 0;
    const float w = CreatedList::Instance ? CreatedList::Instance->designWidths[static_cast<size_t>(preview::DesignLayout(officeID, target))] : 600.0f;
    // The main panel ends where the device view begins, and the switcher is centred under that
    // view: a width of 720 gives an offset of -720 and a centre at -360. The switcher's height
    // position is kept.
    if (auto* main = componentPreviewMainPanel.Get()) main->Transform().SetOffsetMax({-w, 0});
    if (auto* sw = componentPreviewSwitchPage.Get()) {
        sw->Transform().SetSizeDelta({w, 75});
        sw->Transform().SetAnchoredPosition({-w / 2, sw->Transform().AnchoredPosition().y});
    }
    DrawProduct();
    // The news panel's bar is filled to r itself (at least one hundredth).
    const preview::Percentage performance = preview::Rate(record.technologyRate, Data::GetInt(OfficeKey(officeID) + "MaxTechRate", 1), 0.01f);
    // Kept for ShowChars, which passes both to the rows. ShowPage must therefore run before the
    // characteristics are filled.
    _performanceFill = performance.fill;
    _performancePercent = performance.percent;
    SetText(performanceText, preview::PercentText(performance.percent));
    SetFill(performanceProgressBar, performance.fill, &performance.color);
}

// Draws the kept record on the device view, and does nothing without a view. Besides ShowPage,
// SelectSection calls it to restore the device after a component was shown.
void NewsPreviewPanel::DrawProduct() {
    auto* view = design.Get();
    if (!view) return;
    // The company is clamped for the logo only. The design string and the tablet's camera flag
    // test the unclamped number and use their defaults when it is out of range.
    const auto logo = CompanyLogoImage::SpriteOf(Data::CompanyLogo(std::clamp(_companyID, 0, Data::Companies - 1)));
    const std::string designString = CompanyDesign(_officeID, _companyID);
    const std::optional<std::vector<int>> levels = _record.Values();
    const auto add = _record.add_values();
    // A stored record from an old or broken save must not stop the page from showing.
    try {
        if (_officeID < 2) {
            // Entry 1 of both component lists is the system. If either list is shorter than two,
            // the device is drawn with no system data.
            std::optional<MobileOSPreview::OsData> os;
            const auto& companies = _record.componentCompanies.value;
            const auto& ids = _record.componentIDs.value;
            if (companies.size() > 1 && ids.size() > 1) os = MobileOSPreview::GetOsData(companies[1], ids[1]);
            if (_officeID == 0) {
                if (auto* drawing = DefaultDesigns::Instance()) drawing->SwitchSmartphoneOff();
                // The first additional value depends on the office: here it is handed to the phone
                // drawing, for a system it tells tablet from phone, and for a tablet or processor
                // it is not used.
                view->UpdateSmartphoneDesign(_record.name, add.empty() ? 0 : add[0], designString, levels, os, false, logo, false);
            } else {
                const auto& top = NewsSeries::CompanyTabletFrontCameraTop();
                const bool frontTop = _companyID >= 0 && static_cast<size_t>(_companyID) < top.size() && top[static_cast<size_t>(_companyID)];
                if (auto* drawing = DefaultDesigns::Instance()) drawing->SwitchTabletOff();
                view->UpdateTabletDesign(_record.name, frontTop, designString, levels, os, false, logo, false);
            }
        } else if (_officeID == 2) {
            view->UpdateDesign(2, _record.name, designString, levels, logo, true);
        } else {
            // A system's stored name holds series and version together, while the drawing wants
            // them apart.
            const auto [series, version] = preview::SplitOsName(_record.name);
            view->UpdateOSDesign(!add.empty() && add[0] == 1, series, version, designString, levels, logo);
        }
    } catch (const std::exception& error) {
        // The error is logged and goes no further, so ShowPage still fills the performance bar
        // afterwards.
        CustomDebug::LogError(error);
    }
}

// Moves the highlight and the visible area from one section to another, then fills the new one.
// newSection must be a valid index. oldSection may be -1 for none, which counts as the shared
// area, so that area is faded out if it was active and information is chosen. With both equal the
// section is just filled again.
void NewsPreviewPanel::SelectSection(int oldSection, int newSection) {
    // Going from 1 to 2 stays within area 1, so nothing fades out; going from 0 to 2 swaps the
    // areas.
    const int oldArea = Area(oldSection), newArea = Area(newSection);
    if (oldArea != newArea)
        if (auto* cg = sectionCGs[static_cast<size_t>(oldArea)].Get(); cg && cg->Owner()->ActiveSelf()) ui::Fade::Out(cg);
    // The alpha test also catches an area that is active but partly faded, which would otherwise
    // not return to full.
    if (auto* cg = sectionCGs[static_cast<size_t>(newArea)].Get())
        if (!cg->Owner()->ActiveSelf() || cg->Alpha() < 1.0f) ui::Fade::In(cg);
    if (newSection != oldSection && oldSection >= 0 && oldSection < Sections) {
        if (auto* fill = sectionFills[static_cast<size_t>(oldSection)].Get()) fill->SetColor(Color{1, 1, 1, 0});
        if (auto* icon = sectionIcons[static_cast<size_t>(oldSection)].Get()) icon->SetColor(Color{1, 1, 1, 1});
        // Undoes what a component section changed: the name goes back to the product's and the
        // rows come down again. Going from 2 to 3 passes through here too, and
        // ShowComponentPreview then raises the rows once more.
        if (oldSection >= 2) {
            SetText(nameText, _record.name);
            LiftCharacteristics(false);
            SetActive(performanceBg, true);
            if (newSection < 2) {
                // Between the processor and the system the overlay stays up; it fades only on the
                // way to information or characteristics.
                if (auto* overlay = componentOverlay.Get(); overlay && overlay->Owner()->ActiveSelf()) ui::Fade::Out(overlay);
                // The overlay borrowed the live system preview: the device gets it back.
                DrawProduct();
            }
        }
    }
    // The chosen tab turns opaque white, so its icon goes dark to remain visible on it.
    if (auto* fill = sectionFills[static_cast<size_t>(newSection)].Get()) fill->SetColor(Color{1, 1, 1, 1});
    if (auto* icon = sectionIcons[static_cast<size_t>(newSection)].Get()) icon->SetColor(Color{0.05f, 0.06f, 0.12f, 1});
    switch (newSection) {
        case 0: ShowInfo(); break;
        case 1: ShowChars(); break;
        // Section 2 becomes component 0, the processor, and section 3 becomes component 1, the
        // system.
        default: ShowComponentPreview(newSection - 2); break;
    }
}

void NewsPreviewPanel::ShowInfo() {
    const int price = _record.price;
    // Systems have no price category, so their price stands alone.
    if (_officeID == 3) {
        SetText(priceText, std::to_string(price) + "$");
    } else {
        // Clamped because there are three category colours. Category 1 at a price of 500 gives
        // "500$  |  $$", with the last two signs in the category's colour.
        const int category = std::clamp(Variables::PriceCategory(_officeID, price), 0, 2);
        const Color color = CreatedList::Instance ? CreatedList::Instance->priceCategoryColors[static_cast<size_t>(category)] : Color{1, 1, 1, 1};
        SetText(priceText, std::to_string(price) + "$  |  " + CustomMath::ColorString(std::string(static_cast<size_t>(category + 1), '$'), color));
    }
    SetText(releaseDateText, _record.releaseDate);
    SetText(ratingText, Cap("rating") + ": " + CopiesPanel::PlainRating(_record.rating));
    // Ratings run to ten and popularity to a hundred: a rating of 7.5 fills 0.75 of its bar, a
    // popularity of 40 fills 0.4.
    SetFill(ratingProgressBar, _record.rating / 10.0f);
    SetText(popularityText, Cap("popularity") + ": " + std::to_string(_record.popularity) + "%");
    SetFill(popularityProgressBar, static_cast<float>(_record.popularity) / 100.0f);
}

// Fills the shared rows from the kept record. A record without readable values counts as an empty
// list.
void NewsPreviewPanel::ShowChars() {
    const bool device = _officeID < 2;
    for (auto& title : characteristicSectionTitles) SetActive(title, device);
    if (device) {
        const auto& siblings = preview::SectionTitleSiblings(_officeID == 1);
        // Each move shifts the siblings between the old and the new place, so the order of the
        // moves is part of the result; the loop runs from the last title to the first.
        for (int i = 7; i >= 0; --i)
            if (auto* title = characteristicSectionTitles[static_cast<size_t>(i)].Get()) title->SetSiblingIndex(siblings[static_cast<size_t>(i)]);
    }
    preview::FillRows(rows, _officeID, _record.Values().value_or(std::vector<int>{}), _record.technologyRate, _performanceFill,
                      _performancePercent);
    SetActive(smartphoneCameraSelection, device);
    if (device) {
        // Back to the first camera, so a choice made on the former product does not carry over.
        // The step of 0 then fills the camera rows, which has to come after FillRows because both
        // write to the same pool.
        _selCamera = 0;
        ClickSmartphoneCameraButton(0);
    }
}

// Moves the camera choice by add and refills the camera rows; processors and systems return at
// once. A record too short to hold the camera's level counts as level 0.
void NewsPreviewPanel::ClickSmartphoneCameraButton(int add) {
    if (_officeID > 1) return;
    const std::vector<int> levels = _record.Values().value_or(std::vector<int>{});
    const size_t cameraKey = static_cast<size_t>(preview::CameraLevelKey(_officeID == 1));
    const int level = cameraKey < levels.size() ? levels[cameraKey] : 0;
    const int modules = preview::CameraModules(level);
    _selCamera = preview::SelectCamera(_selCamera, add, level);
    preview::ShowCameraSelector(smartphoneCameraSelectionButtons, smartphoneCameraSelectionText, _selCamera, modules);
    const auto cameras = _record.CameraValues();
    // If the record has no values for the chosen camera, the rows keep what they showed.
    if (_selCamera >= 0 && static_cast<size_t>(_selCamera) < cameras.size())
        preview::FillCameraRows(rows, _officeID, cameras[static_cast<size_t>(_selCamera)]);
}

// Reuses the characteristic rows for the built-in processor or system, named by the record's lists
// of component companies and ids. The name text is handed over as well, which is why SelectSection
// restores it on leaving.
void NewsPreviewPanel::ShowComponentPreview(int id) {
    if (auto* overlay = componentOverlay.Get()) ui::Fade::In(overlay);
    LiftCharacteristics(true);
    preview::ShowComponent({rows, characteristicSectionTitles, smartphoneCameraSelection, componentOverlayText, componentOverlayBar, nameText,
                            componentOverlayDesign},
                           preview::Panel::News, _officeID, id, _record.componentCompanies.value, _record.componentIDs.value);
}

void NewsPreviewPanel::LiftCharacteristics(bool lifted) {
    auto* area = characteristicsRT.Get();
    if (!area) return;
    auto& rect = area->Transform();
    // Ends a move still running on this rectangle, so that quick switching does not leave two
    // animations pulling the same edge.
    engine::Tweens::Kill(&rect);
    // Only the bottom edge moves, up by ComponentAreaLift or back to 0, which shortens the area
    // and makes room beneath it.
    engine::Tweens::OffsetMin(&rect, {rect.OffsetMin().x, lifted ? ComponentAreaLift : 0.0f}, 0.25f);
}

void NewsPreviewPanel::FullScreen() {
    _fullScreen = !_fullScreen;
    const bool on = _fullScreen;
    // The callback may run after the panel is destroyed, so it holds a reference it can test
    // instead of a bare pointer. The wanted state is copied too, so a second click does not alter
    // a switch already under way.
    engine::Ref<NewsPreviewPanel> self(this);
    preview::SwitchFullScreen(designFullScreenHider, [self, on] {
        if (auto* panel = self.Get()) preview::ApplyFullScreen(on, panel->fullScreenShowObjects, panel->fullScreenHideObjects, panel->design.Get());
    });
}

// Takes the panel off the stack if it is there. With atOnce the alpha and the active flag are then
// forced as well, so it is gone on return whatever animation closing uses. Otherwise a panel shown
// without the stack fades out, and one already hidden is left alone.
void NewsPreviewPanel::Hide(bool atOnce) {
    auto* group = componentPreviewBg.Get();
    if (!group) return;
    auto* stack = ui::PanelStack::Current();
    if (atOnce) {
        if (stack && stack->IsOpen(group)) stack->Close(group);
        group->SetAlpha(0);
        group->Owner()->SetActive(false);
        return;
    }
    if (stack && stack->IsOpen(group)) {
        stack->Close(group);
    } else if (group->Owner()->ActiveSelf()) {
        ui::Fade::Out(group);
    }
}

// True from the first visible moment of a fade in until a fade out reaches zero. An active panel
// at alpha 0 counts as hidden.
bool NewsPreviewPanel::Shown() const {
    auto* group = componentPreviewBg.Get();
    return group && group->Owner()->ActiveSelf() && group->Alpha() > 0;
}
