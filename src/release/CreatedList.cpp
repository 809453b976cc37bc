/*
 * Shows a browsable catalogue of the products stored in Data for four offices: smartphones,
 * tablets, processors and operating systems. SelectOffice picks the office and its last product,
 * SwitchPage clamps the page and redraws what is common to the product, and SelectSection then
 * fills the panel for the chosen section. These methods share _officeID, _page and _section, so a
 * change of office or page has to be stored before anything that builds a Data key runs.
 * SwitchPage and SelectSection call each other, and the order of their assignments keeps that
 * recursion finite. OpenAppComponent enters from outside with a given product, while Open handles
 * an ordinary opening of the app and the empty state.
 */
#include "release/CreatedList.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/DesignString.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "previews/MobileOSPreview.h"
#include "release/CopiesPanel.h"
#include "release/PreviewRules.h"
#include "release/Rating.h"
#include "shell/SellingComponent.h"
#include "shell/UIController.h"
#include "ui/Fade.h"
#include "ui/GraphChartController.h"

using engine::Color;

namespace {

// Indexed by office number, in the same order as Variables::OfficeKeys. SelectOffice also uses the
// entry as the icon of section 1.
constexpr std::array<const char*, 4> kOfficeIcons{"sprites/icons/line-smartphone", "sprites/icons/line-tablet",
                                                  "sprites/icons/line-cpu", "sprites/icons/line-os"};
constexpr const char* kLockedIcon = "sprites/icons/lock";

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}
void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (auto* o = object.Get()) o->SetActive(on);
}
// The fill is clamped to 0..1, so a percentage above 100 draws as a full bar. A null color leaves
// the image's present colour alone.
void SetFill(const engine::Ref<engine::Image>& image, float fill, const Color* color = nullptr) {
    if (auto* i = image.Get()) {
        i->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
        if (color) i->SetColor(*color);
    }
}
std::string Cap(const std::string& key) { return LanguageController::GetCapString(key); }

// A stored design string, or the line's default look when none was written.
std::string DesignOf(const std::string& key, int office) {
    std::string design = Data::GetString(key, "");
    return design.empty() ? DesignString::DefaultDesign(office) : design;
}

// A section's area is the characteristics area for sections 1, 4 and 5.
int Area(int section) { return section == 4 || section == 5 ? 1 : section; }

}  // namespace

void CreatedList::Awake() {
    Instance = this;
    // The lambda holds a bare this pointer in a static callback that can outlive the object, which
    // is why OnDestroy resets it.
    SellingComponent::OpenListComponent = [this](int office, int id) { OpenAppComponent(office, id); };
}

void CreatedList::OnDestroy() {
    // Instance is cleared only if it still points here, so a list that has since taken over the
    // slot stays registered.
    if (Instance == this) Instance = nullptr;
    SellingComponent::OpenListComponent = nullptr;
}

void CreatedList::Start() {
    App::Start();
    _hasComponents = false;
    FindOffice();
}

// An office outside the range counts as empty instead of indexing past OfficeKeys, and a negative
// stored count reads as 0. Callers can therefore use the result minus one as the last page once
// they have ruled out 0.
int CreatedList::Amount(int office) const {
    if (office < 0 || office >= Variables::OfficesCount) return 0;
    return std::max(0, Data::GetInt(std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) + "Amount", 0));
}

// A product without a stored flag counts as unreleased, which hides its sales figures in ShowInfo
// and ShowStatistics.
bool CreatedList::Released() const { return Data::GetBool(Key() + "DevFinished" + Id(), false); }

// Takes the lowest-numbered office that has a product. With amounts 0, 0, 5, 2 it selects office
// 2.
void CreatedList::FindOffice() {
    for (int office = 0; office < Variables::OfficesCount; ++office) {
        if (Amount(office) > 0) {
            _hasComponents = true;
            SelectOffice(office);
            return;
        }
    }
    SelectOffice(0);  // nothing to show: ignored
}

void CreatedList::Open() {
    // Start may have run before the first product existed, so the search is repeated on opening
    // until an office with products turns up.
    if (!_hasComponents) FindOffice();
    if (!_hasComponents) {
        SetActive(noComponents, true);
        SetActive(safeArea, false);
        _openAppComponent = false;
        return;
    }
    SetActive(noComponents, false);
    SetActive(safeArea, true);
    // An ordinary opening goes back to the last product and section 0 of the current office. When
    // OpenAppComponent has set the flag, this is skipped, because SelectOffice would replace the
    // requested page with the last one.
    if (!_openAppComponent) SelectOffice(_officeID);
    _openAppComponent = false;
    // Amounts can change between openings, so the icons are chosen again each time. An office
    // showing the lock is one that SelectOffice refuses.
    for (int office = 0; office < 4; ++office) {
        if (auto* icon = officeButtonIcons[static_cast<size_t>(office)].Get())
            icon->SetSprite(engine::Sprite::Load(Amount(office) > 0 ? kOfficeIcons[static_cast<size_t>(office)] : kLockedIcon));
    }
}

// An invalid or empty office is ignored and the earlier selection stays complete. Callers that
// need to know whether the switch happened compare _officeID afterwards, as OpenAppComponent does.
void CreatedList::SelectOffice(int id) {
    if (id < 0 || id >= Variables::OfficesCount || Amount(id) == 0) return;
    if (auto* bg = osBackground.Get()) {
        // The background belongs to office 3 alone. The fade out is started only on an active
        // object, so moving between the other offices does not animate a hidden background.
        if (id == 3) ui::Fade::In(bg);
        else if (bg->Owner()->ActiveSelf()) ui::Fade::Out(bg);
    }
    // Component lists are read only for offices 0 and 1, and ShowComponents returns at once for
    // the others, so the two buttons are hidden there.
    SetActive(cpuButton, id < 2);
    SetActive(osButton, id < 2);
    if (auto* icon = sectionIcons[1].Get()) icon->SetSprite(engine::Sprite::Load(kOfficeIcons[static_cast<size_t>(id)]));
    for (int office = 0; office < 4; ++office)
        if (auto* fill = officeButtonFills[static_cast<size_t>(office)].Get()) fill->SetColor(Color{1, 1, 1, office == id ? 1.0f : 0.0f});
    for (int office = 0; office < 4; ++office)
        if (auto* icon = officeButtonIcons[static_cast<size_t>(office)].Get())
            icon->SetColor(office == id ? Color{0.05f, 0.06f, 0.12f, 1} : Color{1, 1, 1, 1});
    _componentKeys = Variables::CHAR_KEYS()[static_cast<size_t>(id)];
    _officeKey = std::string(Variables::OfficeKeys[static_cast<size_t>(id)]);
    _officeID = id;
    // SwitchPage returns early until this is set, so it has to precede the call below, as do
    // _officeKey and _officeID.
    _officeSelected = true;
    // Starts at the last product: 14 products give page index 13, shown as "14 / 14".
    _page = Amount(id) - 1;
    SwitchPage(0);
    // SwitchPage keeps the current section where it can. A change of office starts from the info
    // section instead, so it is selected explicitly afterwards.
    SelectSection(0);
    if (id < 2) PlaceSectionTitles();
}

// The order matters: the office and page are settled first, then the flag is raised, and only then
// is the app opened, because Open reads the flag.
void CreatedList::OpenAppComponent(int office, int id) {
    SelectOffice(office);
    // SelectOffice refuses silently. The amount is tested as well because _officeID may already
    // equal an office that has no products.
    if (office != _officeID || Amount(office) == 0) return;
    // An id past the end shows the last product, and a negative one shows the first.
    _page = std::clamp(id, 0, Amount(office) - 1);
    SwitchPage(0);
    _openAppComponent = true;
    if (auto* desktop = shell::UIController::Instance) {
        desktop->OpenApp(appID);
    }
    // The opening has run Open by now; a refused one (the desktop's short delay between openings) must
    // not leave the product waiting for the next ordinary opening.
    _openAppComponent = false;
}

// Moves by delta and stops at both ends without wrapping: with 14 products, page 13 plus 1 stays
// 13. A delta of 0 redraws the current product, which SelectOffice, OpenAppComponent and
// SelectSection rely on.
void CreatedList::SwitchPage(int delta) {
    if (!_officeSelected) return;
    const int amount = Amount(_officeID);
    if (amount == 0) return;
    _page += delta;
    if (_page < 0) _page = 0;
    if (_page >= amount) _page = amount - 1;
    SetText(pageText, std::to_string(_page + 1) + " / " + std::to_string(amount));
    SetText(nameText, Data::GetString(Key() + "Name" + Id(), ""));

    // MaxTechRate is read without Id(), so all products of an office are measured against one
    // shared maximum. Both defaults are 1, which keeps the divisor from being zero when nothing is
    // stored.
    const preview::Percentage performance =
        preview::Rate(Data::GetInt(Key() + "TechnologyRate" + Id(), 1), Data::GetInt(Key() + "MaxTechRate", 1), 0.1f);
    SetText(performanceText, preview::PercentText(performance.percent));
    SetFill(performanceProgressBar, performance.fill, &performance.color);

    const int sellingWeeks = Data::GetInt(Key() + "SellingWeeks" + Id(), 0);
    // This limit has to match the fallback further down, which leaves section 3 when there is no
    // more than one selling week.
    SetActive(graphsButton, sellingWeeks > 1);
    std::string analysis = Data::GetString(Key() + "RatingAnalysis" + Id(), "");
    // An empty string counts as blank because all_of is true for an empty range. The unsigned char
    // parameter is needed since isspace is undefined for negative char values.
    const bool blank = std::all_of(analysis.begin(), analysis.end(), [](unsigned char ch) { return std::isspace(ch); });
    SetActive(ratingAnalysisButton, !blank);

    SizePanels();
    DrawProduct();

    // The section is shown again so that its contents follow the new page. Graphs fall back to
    // info when the product has too short a history, and the component sections 4 and 5 do so on
    // any page change.
    int section = _section;
    if (section == 3 && sellingWeeks <= 1) section = 0;
    if (section == 4 || section == 5) section = 0;
    SelectSection(section);
}

// The width depends on the drawn shape, and for office 3 that is decided per product by
// OSForTablets, so this runs on each page and not just on a change of office. With a width of 400
// the main panel's right offset is -400, and the switcher gets width 400 and x -200 while keeping
// its y.
void CreatedList::SizePanels() {
    const int target = _officeID == 3 ? (Data::GetBool("OSForTablets" + Id(), false) ? 1 : 0) : 0;
    const float w = designWidths[static_cast<size_t>(preview::DesignLayout(_officeID, target))];
    if (auto* main = mainPanelRT.Get()) main->Transform().SetOffsetMax({-w, -150});
    if (auto* sw = switchPageRT.Get()) {
        sw->Transform().SetSizeDelta({w, 75});
        sw->Transform().SetAnchoredPosition({-w / 2, sw->Transform().AnchoredPosition().y});
    }
}

// Besides drawing, this loads _cameraValues for offices 0 and 1. ClickSmartphoneCameraButton reads
// them later, so a page has to be drawn before its camera rows are filled.
void CreatedList::DrawProduct() {
    auto* view = componentDesigns.Get();
    const std::string name = Data::GetString(Key() + "Name" + Id(), "");
    // A design string from an old or broken save must not stop the page from showing.
    try {
        if (_officeID < 2) {
            const std::vector<int> companies = Data::GetIntArray(Key() + "ComponentCompanies" + Id());
            const std::vector<int> ids = Data::GetIntArray(Key() + "ComponentIDs" + Id());
            std::optional<MobileOSPreview::OsData> os;
            // Index 1 in both arrays names the product's operating system, the same entry that
            // ShowComponents(1) displays. If either array has fewer than two entries, os stays
            // empty and the device is drawn without that data.
            if (companies.size() > 1 && ids.size() > 1) os = MobileOSPreview::GetOsData(companies[1], ids[1]);
            const std::string design = DesignOf(Key() + "Design" + Id(), _officeID);
            if (_officeID == 0) {
                _smartphoneType = Data::GetInt("SmartphoneType" + Id(), 0);
                if (auto* drawing = DefaultDesigns::Instance()) drawing->SwitchSmartphoneOff();
                if (view) view->UpdateSmartphoneDesign(name, _smartphoneType, design, std::nullopt, os, false, nullptr, false);
            } else {
                _tabletFrontCameraTop = Data::GetBool("TabletFrontCameraTop" + Id(), false);
                if (auto* drawing = DefaultDesigns::Instance()) drawing->SwitchTabletOff();
                if (view) view->UpdateTabletDesign(name, _tabletFrontCameraTop, design, std::nullopt, os, false, nullptr, false);
            }
            for (int k = 0; k < 4; ++k)
                _cameraValues[static_cast<size_t>(k)] = Data::GetIntArray(Key() + "Camera" + std::to_string(k) + "Values" + Id());
        } else if (_officeID == 2) {
            if (view) view->UpdateDesign(2, name, DesignOf(Key() + "Design" + Id(), 2), std::nullopt, nullptr, true);
        } else {
            const std::vector<std::string> names = Data::GetStringArray("OSNames");
            const int series = Data::GetInt("OSSeries" + Id(), 0);
            std::string seriesName;
            if (series >= 0 && static_cast<size_t>(series) < names.size()) seriesName = names[static_cast<size_t>(series)];
            else if (!names.empty() || series != 0) CustomDebug::LogError("No system series " + std::to_string(series));
            if (view)
                view->UpdateOSDesign(Data::GetBool("OSForTablets" + Id(), false), seriesName, Data::GetString("OSVersionName" + Id(), ""),
                                     DesignOf("OSDesign" + Id(), 3), std::nullopt, nullptr);
        }
    } catch (const std::exception& error) {
        CustomDebug::LogError(error);
    }
}

// Selecting the current section again is allowed and refreshes its contents, which is how
// SwitchPage updates the panel.
void CreatedList::SelectSection(int id) {
    if (id < 0 || id >= Sections) return;
    const int oldArea = Area(_section);
    const int newArea = Area(id);
    // Sections 1, 4 and 5 share one panel. Going from 1 to 4 therefore starts no fade out, which
    // would otherwise hide the panel about to be filled.
    if (oldArea != newArea) {
        if (auto* cg = sectionCGs[static_cast<size_t>(oldArea)].Get(); cg && cg->Owner()->ActiveSelf()) ui::Fade::Out(cg);
    }
    if (auto* cg = sectionCGs[static_cast<size_t>(newArea)].Get()) {
        // The alpha test also catches a panel that is still active but partly faded, so returning
        // to it quickly brings it back to full opacity.
        if (!cg->Owner()->ActiveSelf() || cg->Alpha() < 1.0f) ui::Fade::In(cg);
    }
    if (id != _section) {
        if (auto* fill = sectionFills[static_cast<size_t>(_section)].Get()) fill->SetColor(Color{1, 1, 1, 0});
        if (auto* icon = sectionIcons[static_cast<size_t>(_section)].Get()) icon->SetColor(Color{1, 1, 1, 1});
        // Leaving the component sections needs a full redraw, because ShowComponents handed
        // nameText and the shared rows to the component view.
        if ((_section == 4 || _section == 5) && id != 4 && id != 5) {
            // Has to be stored before SwitchPage. If _section were still 4, SwitchPage would turn
            // it into 0 and call SelectSection(0), which would enter this branch again without
            // end.
            _section = id;
            SwitchPage(0);
            if (auto* overlay = componentOverlay.Get(); overlay && overlay->Owner()->ActiveSelf()) ui::Fade::Out(overlay);
            SetActive(performanceProgressBarBg, true);
        }
        _section = id;
    }
    if (auto* fill = sectionFills[static_cast<size_t>(_section)].Get()) fill->SetColor(Color{1, 1, 1, 1});
    if (auto* icon = sectionIcons[static_cast<size_t>(_section)].Get()) icon->SetColor(Color{0.05f, 0.06f, 0.12f, 1});
    switch (_section) {
        case 0: ShowInfo(); break;
        case 1: ShowChars(); break;
        case 2: ShowStatistics(); break;
        case 3: SelectGraphType(_graphType); break;
        // The component index is the section number minus 4: section 4 shows entry 0 and section 5
        // entry 1.
        case 4: ShowComponents(0); break;
        case 5: ShowComponents(1); break;
        default: break;
    }
}

void CreatedList::ShowInfo() {
    const int price = Data::GetInt(Key() + "Price" + Id(), 0);
    if (_officeID == 3) {
        const int licence = Data::GetInt("OSLicenseType" + Id(), 0);
        SetText(priceText, licence == 0 ? Cap("private") : licence == 1 ? Cap("free") : std::to_string(price) + "$");
    } else {
        // The clamp keeps the index inside the three colours. The mark is one dollar sign longer
        // than the category, so category 2 gives "$$$".
        const int category = std::clamp(Variables::PriceCategory(_officeID, price), 0, 2);
        const std::string mark = CustomMath::ColorString(std::string(static_cast<size_t>(category + 1), '$'),
                                                         priceCategoryColors[static_cast<size_t>(category)]);
        const int original = Data::GetInt(Key() + "OriginalPrice" + Id(), 0);
        std::string line = std::to_string(price) + "$";
        // An original price of 0 means that none is stored. A price of 1200 with an original of
        // 1500 reads "1200$ (1500$)", followed by the category mark.
        if (original != 0) line += " (" + std::to_string(original) + "$)";
        SetText(priceText, line + "  |  " + mark);
    }
    const bool released = Released();
    SetActive(developmentObjects, released);
    SetActive(testGamesButton, released && (_officeID == 0 || _officeID == 1) && TestGames != nullptr);
    // An unreleased product ends here with its status text. The rating, popularity and profit
    // fields keep their earlier contents, and developmentObjects has been switched off above.
    if (!released) {
        SetText(releaseDateText, Cap(Data::GetBool(Key() + "DevCanceled" + Id(), false) ? "development_canceled" : "in_development"));
        return;
    }
    SetText(releaseDateText, Cap("release_date") + ": " + Data::GetString(Key() + "ReleaseDate" + Id(), "Not set"));
    const float rating = Data::GetFloat(Key() + "Rating" + Id(), 1.0f);
    SetText(ratingText, Cap("rating") + ": " + CopiesPanel::PlainRating(rating));
    // Ratings run to 10, so 7.3 fills 0.73 of the bar. Popularity below is a percentage and is
    // divided by 100.
    SetFill(ratingProgressBar, rating / 10.0f);
    const int popularity = Data::GetInt(Key() + "Popularity" + Id(), 0);
    SetText(popularityText, Cap("popularity") + ": " + std::to_string(popularity) + "%");
    SetFill(popularityProgressBar, static_cast<float>(popularity) / 100.0f);
    const std::int64_t profit = Data::GetLong(Key() + "Profit" + Id(), 0);
    // Only a gain gets an explicit plus sign. Zero has neither the sign nor a tint and stays
    // white.
    SetText(profitText, Cap("profit") + ": " + (profit > 0 ? "+" : "") + CustomMath::FormatInt(profit) + "$");
    if (auto* t = profitText.Get()) {
        t->SetColor(profit > 0 ? Color{140.0f / 255, 1, 140.0f / 255, 1}
                    : profit < 0 ? Color{1, 140.0f / 255, 140.0f / 255, 1}
                                 : Color{1, 1, 1, 1});
    }
}

void CreatedList::ShowStatistics() {
    const bool released = Released();
    SetActive(releaseStatistics, released);
    // The same index reads _statisticKeys and _statisticTitleKeys, so the three lists must stay in
    // step when a row is added or moved.
    for (size_t i = 0; i < statisticTexts.size(); ++i) {
        auto* t = statisticTexts[i].Get();
        if (!t) continue;
        // The first two rows are shown for an unreleased product too. The rest are hidden until
        // release and switched on again when a released page follows.
        if (!released && i >= 2) {
            t->Owner()->SetActive(false);
            continue;
        }
        t->Owner()->SetActive(true);
        const std::string key = Key() + _statisticKeys[i] + Id();
        std::string value;
        // The first two values are read as int and the others as 64-bit, which must match how they
        // were stored. Rows 2 and 5 hold money and get the dollar sign.
        if (i < 2) value = std::to_string(Data::GetInt(key, 0)) + "$";
        else value = CustomMath::FormatInt(Data::GetLong(key, 0)) + (i == 2 || i == 5 ? "$" : "");
        t->SetText(Cap(_statisticTitleKeys[i]) + ": " + value);
    }
}

void CreatedList::SelectGraphType(int id) {
    // Any value but 1 means revenue. The choice stays in _graphType, so returning to section 3
    // shows the graph type used last.
    _graphType = id == 1 ? 1 : 0;
    if (auto* selector = graphTypeSelector.Get()) {
        auto& rt = selector->Transform();
        rt.SetAnchoredPosition({_graphType == 1 ? 200.0f : -200.0f, rt.AnchoredPosition().y});
    }
    for (int t = 0; t < 2; ++t)
        if (auto* fill = graphTypeFills[static_cast<size_t>(t)].Get()) fill->SetColor(Color{1, 1, 1, t == _graphType ? 0.18f : 0.0f});
    ShowGraphs();
}

void CreatedList::ShowGraphs() {
    // The default of ten zeros covers a product that has no stored history under this key.
    std::vector<std::int64_t> history =
        Data::GetLongArray(Key() + (_graphType == 1 ? "WeeklyCopiesSold" : "WeeklyRevenue") + Id(), std::vector<std::int64_t>(10, 0));
    if (history.size() < 10) history.resize(10, 0);  // a short history reads padded with zeros
    const int n = std::clamp(Data::GetInt(Key() + "SellingWeeks" + Id(), 0), 0, 9);
    // The resize above guarantees at least ten entries and n is at most 9, so begin() + n stays
    // inside the vector. Three selling weeks copy the first three entries.
    _graphValues.assign(history.begin(), history.begin() + n);
    if (auto* graph = newGraph.Get()) {
        // With no weeks to show the graph gets a single zero instead of an empty list.
        graph->values = _graphValues.empty() ? std::vector<std::int64_t>{0} : _graphValues;
        graph->UpdateGraph(0.25f);
    }
}

void CreatedList::ClickRatingAnalysis() {
    if (auto* rating = Rating::Instance()) rating->ShowRatingAnalysis(_officeID, _page);
}

void CreatedList::ShowSectionTitles(bool shown) {
    for (auto& title : characteristicSectionTitles) SetActive(title, shown);
}

// Offices 0 and 1 use different title orders, so SelectOffice calls this for each of them. Moving
// one sibling can shift others, which makes the direction of the loop, from 7 down to 0, part of
// the result.
void CreatedList::PlaceSectionTitles() {
    const auto& siblings = preview::SectionTitleSiblings(_officeID == 1);
    for (int i = 7; i >= 0; --i)
        if (auto* title = characteristicSectionTitles[static_cast<size_t>(i)].Get()) title->SetSiblingIndex(siblings[static_cast<size_t>(i)]);
}

// Titles, rows and the camera selector are all set again here because ShowComponents passes the
// same objects to the component view.
void CreatedList::ShowChars() {
    ShowSectionTitles(_officeID < 2);
    const std::vector<int> levels = Data::GetIntArray(Key() + "Values" + Id());
    const preview::Percentage performance =
        preview::Rate(Data::GetInt(Key() + "TechnologyRate" + Id(), 1), Data::GetInt(Key() + "MaxTechRate", 1), 0.1f);
    preview::FillRows(rows, _officeID, levels, Data::GetInt(Key() + "TechnologyRate" + Id(), 1), performance.fill, performance.percent);
    SetActive(smartphoneCameraSelection, _officeID < 2);
    if (_officeID < 2) {
        // Each product starts at its first camera. The step of 0 then fills the camera rows
        // without moving the selection.
        _selCamera = 0;
        ClickSmartphoneCameraButton(0);
    }
}

// add is a step from the current camera, not a camera number. Offices 2 and 3 have no camera rows
// and are ignored.
void CreatedList::ClickSmartphoneCameraButton(int add) {
    if (_officeID > 1) return;
    const std::vector<int> levels = Data::GetIntArray(Key() + "Values" + Id());
    const size_t cameraKey = static_cast<size_t>(preview::CameraLevelKey(_officeID == 1));
    // A product saved with fewer values than the key needs is treated as having camera level 0.
    const int level = cameraKey < levels.size() ? levels[cameraKey] : 0;
    const int modules = preview::CameraModules(level);
    // The result indexes the four entries of _cameraValues, so it must stay within 0..3.
    _selCamera = preview::SelectCamera(_selCamera, add, level);
    preview::ShowCameraSelector(smartphoneCameraSelectionButtons, smartphoneCameraSelectionText, _selCamera, modules);
    preview::FillCameraRows(rows, _officeID, _cameraValues[static_cast<size_t>(_selCamera)]);
}

void CreatedList::ShowComponents(int id) {
    // Hidden before the checks, so the bar is off even when no component can be shown.
    // SelectSection turns it back on when sections 4 and 5 are left.
    SetActive(performanceProgressBarBg, false);
    if (id < 0 || id > 1 || _officeID > 1) return;
    const std::vector<int> companies = Data::GetIntArray(Key() + "ComponentCompanies" + Id());
    const std::vector<int> ids = Data::GetIntArray(Key() + "ComponentIDs" + Id());
    // Both arrays must reach the requested entry: id 1 needs at least two companies and two ids.
    if (companies.size() < static_cast<size_t>(id + 1) || ids.size() < static_cast<size_t>(id + 1)) return;
    const bool shown = preview::ShowComponent({rows, characteristicSectionTitles, smartphoneCameraSelection, componentOverlayText,
                                               componentOverlayBar, nameText, componentOverlayDesign},
                                              preview::Panel::Catalogue, _officeID, id, companies, ids);
    if (auto* overlay = componentOverlay.Get(); overlay && shown) ui::Fade::In(overlay);
}

void CreatedList::FullScreen() {
    _fullScreen = !_fullScreen;
    const bool on = _fullScreen;
    // The callback may run after this call has returned, so it holds a Ref and looks the list up
    // again instead of using this. The state is captured by value, so each switch applies the mode
    // it was started with.
    engine::Ref<CreatedList> self(this);
    preview::SwitchFullScreen(designFullScreenHider, [self, on] {
        if (auto* list = self.Get())
            preview::ApplyFullScreen(on, list->fullScreenShowObjects, list->fullScreenHideObjects, list->componentDesigns.Get());
    });
}

// Writes under the same keys that the pages read. Names, prices, popularity, copies sold and
// revenue are filled only where empty or zero, so values stored earlier survive, while the other
// fields are overwritten.
void CreatedList::FillSample() {
    // The sample desktop sells products 10 and up of each line; the older ones fill the pages before them.
    static constexpr std::array<const char*, 4> stems{"Aurora", "Slate", "Quanta", "Nimbus"};
    static constexpr std::array<int, 4> amounts{14, 12, 11, 11};
    for (int office = 0; office < 4; ++office) {
        const std::string k(Variables::OfficeKeys[static_cast<size_t>(office)]);
        Data::SetInt(k + "Amount", amounts[static_cast<size_t>(office)]);
        Data::SetInt(k + "MaxTechRate", 2'400);
        const size_t keys = Variables::ComponentKeys(office).size();
        for (int id = 0; id < amounts[static_cast<size_t>(office)]; ++id) {
            const std::string n = std::to_string(id);
            if (Data::GetString(k + "Name" + n, "").empty()) Data::SetString(k + "Name" + n, std::string(stems[static_cast<size_t>(office)]) + " " + std::to_string(id + 1));
            // Product 4 of each office is unreleased and canceled, which exercises the short form
            // of ShowInfo and ShowStatistics.
            const bool released = id != 4;
            Data::SetBool(k + "DevFinished" + n, released);
            Data::SetBool(k + "DevCanceled" + n, id == 4);
            Data::SetInt(k + "TechnologyRate" + n, 600 + 140 * id);
            if (Data::GetInt(k + "Price" + n, 0) == 0) Data::SetInt(k + "Price" + n, office == 2 ? 90 + 10 * id : office == 3 ? 20 : 300 + 60 * id);
            Data::SetInt(k + "ProductionCost" + n, office == 3 ? 0 : 120 + 20 * id);
            // Runs from 2 upwards, so the graphs button is shown on each sample page.
            Data::SetInt(k + "SellingWeeks" + n, id >= 10 ? 12 : 2 + id);
            std::vector<int> levels(keys, 0);
            // Levels cycle through 0..3 and are capped by the component's maximum. For i = 2 and
            // id = 3 the uncapped level is 5 % 4 = 1.
            for (size_t i = 0; i < keys; ++i) levels[i] = std::min(Data::ComponentMaxLevel(office, static_cast<int>(i)), static_cast<int>((i + static_cast<size_t>(id)) % 4));
            Data::SetIntArray(k + "Values" + n, levels);
            // The day stays within 1..27, so it exists in each month. Product 13 gets day 1 + 65 %
            // 27 = 12, month 2 and year 2016, giving "12.2.2016".
            Data::SetString(k + "ReleaseDate" + n, std::to_string(1 + (id * 5) % 27) + "." + std::to_string(1 + id % 12) + "." + std::to_string(2012 + id / 3));
            Data::SetFloat(k + "Rating" + n, 5.5f + 0.3f * static_cast<float>(id % 10));
            if (Data::GetInt(k + "Popularity" + n, 0) == 0) Data::SetInt(k + "Popularity" + n, 20 + 5 * (id % 10));
            // Product 3 makes a loss so that the negative colour in ShowInfo appears too.
            Data::SetLong(k + "Profit" + n, id == 3 ? -1'250'000 : 2'000'000LL * (id + 1));
            Data::SetLong(k + "CopiesMade" + n, 100'000 + 20'000 * id);
            if (Data::GetLong(k + "CopiesSold" + n, 0) == 0) Data::SetLong(k + "CopiesSold" + n, 60'000 + 15'000 * id);
            if (Data::GetLong(k + "Revenue" + n, 0) == 0) Data::SetLong(k + "Revenue" + n, 24'000'000LL + 3'000'000LL * id);
            std::vector<std::int64_t> weekly, copies;
            for (int w = 0; w < 10; ++w) {
                // The remainder varies between 0 and 6, so weekly revenue lies between 400000 and
                // 940000 and the curve rises and falls.
                weekly.push_back(400'000 + 90'000 * ((w * 3 + id) % 7));
                copies.push_back(1'000 + 300 * ((w * 5 + id) % 6));
            }
            Data::SetLongArray(k + "WeeklyRevenue" + n, weekly);
            Data::SetLongArray(k + "WeeklyCopiesSold" + n, copies);
            if (office < 2) {
                Data::SetIntArray(k + "ComponentCompanies" + n, {-1, -1});
                Data::SetIntArray(k + "ComponentIDs" + n, {10, 10});
                for (int m = 0; m < 4; ++m) Data::SetIntArray(k + "Camera" + std::to_string(m) + "Values" + n, {m % 4, (m + 1) % 4, (m + 2) % 4});
            }
            if (office == 3) {
                // Cycles through 0, 1 and 2, so the pages show all three forms of the price text:
                // private, free and an amount.
                Data::SetInt("OSLicenseType" + n, id % 3);
                Data::SetInt("OSPrice" + n, 20);
                Data::SetString("OSSeries" + n, "Nimbus");
                Data::SetString("OSVersionName" + n, std::to_string(id + 1));
            }
        }
    }
    // Gives smartphone 11 a reduced price, so ShowInfo has a case with the original in brackets.
    // This comes after the loop and replaces the price set there.
    Data::SetInt("SmartphoneOriginalPrice11", 1'500);
    Data::SetInt("SmartphonePrice11", 1'200);
    Data::SetStringArray("OSNames", {"Nimbus"});
}
