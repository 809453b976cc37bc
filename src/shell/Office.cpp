/*
 * Turns the desk table of an office picture into status rows and into starting points for the
 * point markers. Desks reads and converts the positions, and Build places one row per desk.
 * EnsurePositions then derives the marker starts from those rows, once, from Start or from the
 * first GeneratePoints, whichever comes first. The desk index ties everything together: it is the
 * id of a row and the index into desks and pointsStartPositions.
 */
#include "shell/Office.h"

#include <algorithm>
#include <string>

#include <nlohmann/json.hpp>

#include "core/CustomDebug.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "shell/EmployeeProgressBars.h"
#include "shell/MenuPoint.h"
#include "ui/Builders.h"

namespace shell {

namespace {
constexpr float PictureWidth = 760.0f, PictureHeight = 475.0f;  // layout units; the art has twice the pixels
constexpr float RowAbove = 50.0f;                                  // a row sits over its desk's screen

// Smaller markers and rows where the desks stand close.
float SizeFor(int level) {
    // One scale per office level. Levels outside 0 to 9 use the nearest end, so level 12 gets
    // 0.62.
    static constexpr float sizes[10] = {1.0f, 1.0f, 0.95f, 0.9f, 0.85f, 0.8f, 0.75f, 0.7f, 0.65f, 0.62f};
    return sizes[std::clamp(level, 0, 9)];
}

// Makes one icon-and-bar strip of a row and returns its canvas group, with the fill image handed
// back through bar. The strip starts inactive and its bar empty, so nothing shows until the row is
// updated.
engine::CanvasGroup* Group(engine::GameObject* row, const char* name, const char* icon, engine::Color fill,
                           engine::Ref<engine::Image>& bar) {
    auto* object = ui::Child(row, name);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    ui::Picture(object, {.name = "Icon", .sprite = std::string("sprites/staff/") + icon, .anchor = {0, 0.5f}, .position = {10, 0},
                         .size = {20, 20}});
    // A sliced track (its corners cut once, then copied): 42 rows of rounded meshes would be re-drawn every frame.
    auto* track = ui::PlacedTopLeft(object, "BarTrack", 24, 5, 54, 10)->AddComponent<engine::Image>();
    ui::RoundedImage(track, ui::palette::Track);  // takes the warning's clicks
    auto* filled = ui::PlacedTopLeft(object, "BarFill", 24, 5, 54, 10)->AddComponent<engine::Image>();
    filled->SetColor(fill);
    // Filled from the left, the image shows a share of its width, so progress is set as an amount
    // from 0 to 1 without resizing anything.
    filled->SetType(engine::Image::Type::Filled);
    filled->SetFillMethod(engine::Image::FillMethod::Horizontal);
    filled->SetFillOrigin(engine::Image::Left);
    filled->SetFillAmount(0);
    filled->SetRaycastTarget(false);
    bar = filled;
    object->SetActive(false);
    return group;
}
}  // namespace

std::vector<engine::Vector2> Office::Desks(int level) {
    std::vector<engine::Vector2> desks;
    const auto text = engine::Resources::LoadText("Desktop/offices");
    if (!text) {
        CustomDebug::LogError("Office desks missing: Desktop/offices");
        return desks;
    }
    const auto json = nlohmann::json::parse(*text, nullptr, false);
    // The discarded test comes first: text that does not parse yields a value without content, not
    // an exception. Like a missing file, this is logged and gives an office without desks.
    if (json.is_discarded() || !json.contains("desks") || !json["desks"].is_array()) {
        CustomDebug::LogError("Office desks unreadable: Desktop/offices");
        return desks;
    }
    // The table's coordinates are pixels of the art. Without a stated size the art counts as 1520
    // by 950, twice the layout size.
    const float width = json.value("width", PictureWidth * 2), height = json.value("height", PictureHeight * 2);
    const auto& levels = json["desks"];
    if (level < 0 || level >= static_cast<int>(levels.size()) || !levels[static_cast<size_t>(level)].is_array()) return desks;
    for (const auto& desk : levels[static_cast<size_t>(level)]) {
        if (!desk.is_array() || desk.size() != 2 || !desk[0].is_number() || !desk[1].is_number()) continue;
        // Moves the origin from the top left corner to the centre and turns y upwards. In art of
        // 1520 by 950, pixel (1140, 237.5) becomes x = 570 - 380 = 190 and y = 237.5 - 118.75 =
        // 118.75.
        const float x = desk[0].get<float>() / width * PictureWidth - PictureWidth / 2;
        const float y = PictureHeight / 2 - desk[1].get<float>() / height * PictureHeight;
        desks.push_back({x, y});
    }
    return desks;
}

Office* Office::Build(engine::GameObject* picture, int level, std::vector<engine::Vector2> desks) {
    auto* office = picture->AddComponent<Office>();
    office->level = level;
    office->desks = std::move(desks);
    office->sizeMultiplier = SizeFor(level);
    office->pointsParent = picture;
    const float s = office->sizeMultiplier;
    for (size_t d = 0; d < office->desks.size(); ++d) {
        // The lift shrinks with the row, so at scale 0.62 a row stands 31 units above its desk
        // instead of 50.
        const engine::Vector2 at = office->desks[d] + engine::Vector2{0, RowAbove * s};
        auto* row = ui::Placed(picture, "Desk" + std::to_string(d), {0.5f, 0.5f}, at, {80, 20});
        row->Transform().SetLocalScale({s, s});
        auto* bars = row->AddComponent<EmployeeProgressBars>();
        bars->id = static_cast<int>(d);
        // The warning is a button: clicked, it offers the desk's holiday.
        bars->energyObject = Group(row, "Energy", "row-energy", EmployeeProgressBars::EnergyColor(25), bars->energyBar);
        auto* warning = bars->energyObject->Owner()->AddComponent<engine::Button>();
        warning->SetTargetGraphic(bars->energyBar.Get());
        // The raw pointer is enough here because the button sits on a child of the row that
        // carries bars.
        warning->onClick.AddListener([bars] { bars->ClickLowEnergy(); });
        // For the pointer: the keys and the pad give the same holiday from the staff app's card.
        warning->Nav().mode = engine::NavigationLinks::Mode::None;
        bars->studyObject = Group(row, "Study", "row-study", engine::Color{0.49f, 0.75f, 1.0f, 1}, bars->studyBar);
        bars->holidayObject = Group(row, "Holiday", "row-holiday", engine::Color{0.99f, 0.80f, 0.30f, 1}, bars->holidayBar);
        auto* button = ui::Placed(row, "HolidayButton", {0.5f, 0.5f}, {0, 30}, {92, 30});
        // The canvas group sits on a wrapper around the button, so the row can show, hide or fade
        // the whole offer through it.
        bars->holidayButton = button->AddComponent<engine::CanvasGroup>();
        auto* holiday = ui::Button(button, {.name = "Button", .key = "holiday", .size = {92, 30}, .onClick = [bars] { bars->HolidayClick(); },
                                            .color = ui::palette::Success, .fontSize = 16});
        holiday->Nav().mode = engine::NavigationLinks::Mode::None;
        button->SetActive(false);
        office->progressBars.emplace_back(bars);
    }
    return office;
}

void Office::Start() { EnsurePositions(); }

void Office::EnsurePositions() {
    // The guard matters because addY is scaled in place: a second pass would shrink it again. With
    // autoPositions off, starts set from outside are left alone.
    if (_positioned) return;
    _positioned = true;
    if (!autoPositions) return;
    // Markers start a little under each row, over the desk itself.
    addY *= sizeMultiplier;
    pointsStartPositions.clear();
    // At scale 0.62 addY is -31, which cancels the row's lift of 31 and puts the start back on the
    // desk's own position.
    for (auto& row : progressBars)
        if (auto* r = row.Get()) pointsStartPositions.push_back(r->Transform().AnchoredPosition() + engine::Vector2{0, addY});
}

void Office::UpdateProgressBars() {
    for (auto& row : progressBars)
        if (auto* r = row.Get()) r->UpdateProgressBar();
}

// The index is used unchecked, so callers must test it against pointsStartPositions first, as
// GeneratePoints does.
MenuPoint* Office::NewMarker(int desk) {
    auto* parent = pointsParent.Get() ? pointsParent.Get() : Owner();
    return MenuPoint::Build(parent, pointsStartPositions[static_cast<size_t>(desk)]);
}

void Office::GeneratePoints(int desk, int devAmount, int resAmount) {
    // Must come before the range test: until the starts are filled the list is empty and every
    // desk would be turned away.
    EnsurePositions();
    if (desk < 0 || desk >= static_cast<int>(pointsStartPositions.size())) return;  // more staff than desks
    if (!Owner() || !Owner()->ActiveInHierarchy()) return;                           // a picture not shown
    // Two markers are set apart by offsets of -25 and 25, while a single one gets 0. Amounts 3 and
    // 2 give a marker on each side, 3 and 0 just one in the middle.
    if (devAmount > 0) NewMarker(desk)->Initialize(0, devAmount, resAmount > 0 ? -25 : 0, sizeMultiplier);
    if (resAmount > 0) NewMarker(desk)->Initialize(1, resAmount, devAmount > 0 ? 25 : 0, sizeMultiplier);
}

int Office::MarkersShown() const {
    int count = 0;
    auto* parent = pointsParent.Get() ? pointsParent.Get() : Owner();
    if (!parent) return 0;
    // Looks at direct children only, which is where NewMarker puts its markers. Those already
    // being destroyed are left out, though they are still in the list.
    for (const auto& child : parent->Children())
        if (!child->IsDestroying() && child->GetComponent<MenuPoint>()) ++count;
    return count;
}

}  // namespace shell
