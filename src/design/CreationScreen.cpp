// The design app's screen: the office bar, the name page (series, model, form factors, the
// operating-system block), the section bar with its page buttons and the phones' and tablets' selectors,
// the preview area, the containers the pages fill, the bottom bar with cancel, next, cost and rate, and
// the warning and notice cards. Laid out on the 1600 x 900 layout of the app window.
#include <algorithm>
#include <functional>
#include <string>

#include "core/LanguageController.h"
#include "design/ComponentDesigns.h"
#include "design/Creation.h"
#include "design/DefaultDesigns.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Component.h"
#include "engine/ContentSizeFitter.h"
#include "engine/RectMask2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/LayoutGroup.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "previews/MobileOSPreview.h"
#include "ui/Builders.h"
#include "ui/Style.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

// Keeps the section bar between the office buttons and the close button: the bar is as wide as its
// buttons and shrinks when they need more room (a phone's selectors with the design pages open).
class SectionBarFit : public engine::Component {
public:
    // The widest the bar may look after scaling, in layout units; it matches the 1040 width
    // BuildApp gives the PageSelection bar. Widening one means widening the other.
    float room = 1040;
    // Has to equal the spacing BuildApp sets on the bar's HorizontalLayoutGroup (14), since the
    // sum in Update rebuilds the row's length from it. With different values the bar would come
    // out wider or narrower than its buttons.
    float spacing = 14;
    // Measures again on each update because the children change width and visibility while the
    // wizard runs. Right after building, a phone's bar with its selectors row shown would hold 75
    // + 500 + 75 + 75 plus three gaps of 14, 767 in all, so it stays at full scale. A total of
    // 1300 would give 1040 / 1300 = 0.8.
    void Update() override {
        auto& rect = Owner()->Transform();
        float total = 0;
        int shown = 0;
        // Hidden children take no room, so switching between offices, with or without a selectors
        // row or the requirements button, needs no call to this component.
        for (const auto& child : Owner()->Children())
            if (child->ActiveSelf()) {
                total += child->Transform().GetRect().width;
                ++shown;
            }
        // Gaps lie between buttons, so n shown buttons have n - 1 of them; a single button adds
        // none.
        if (shown > 1) total += spacing * static_cast<float>(shown - 1);
        // With nothing shown the last size and scale stay, and the division by total below can't
        // meet a zero.
        if (total <= 0) return;
        // The width is set unscaled and the scale then shrinks the bar as a whole, so buttons keep
        // their proportions and their own sizes stay free for the wizard to change.
        rect.SetSizeDelta({total, rect.SizeDelta().y});
        // Capped at 1: a short bar is never blown up to fill the room.
        const float scale = std::min(1.0f, room / total);
        rect.SetLocalScale({scale, scale});
    }
};

constexpr Color White{1, 1, 1, 1};
constexpr float PageButton = 75;  // a page button's width (and a section button's resting width)

// Alpha and active state are separate: an object made here with alpha 0 is still active, and one
// with alpha 1 may be switched off right after. Code that shows a part has to bring both into the
// right state.
engine::CanvasGroup* Group(GameObject* object, float alpha = 1) {
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// A button whose own rounded image is its fill: the wizard sets the fill's alpha to show what is chosen.
struct FillButton {
    // Plain pointers to what was just built under the parent, handed back by value. BuildApp
    // copies what the wizard needs later into the fields of Creation.
    GameObject* object;
    engine::Image* fill;
    engine::Button* button;
};
// The alpha given here is the starting state; several callers overwrite the fill's colour straight
// afterwards, so look there too before changing a resting look.
FillButton MakeFillButton(GameObject* parent, std::string_view name, Vector2 anchor, Vector2 position, Vector2 size,
                          float alpha, std::function<void()> onClick) {
    auto* object = ui::Placed(parent, name, anchor, position, size);
    auto* fill = object->AddComponent<engine::Image>();
    ui::RoundedImage(fill, Color{1, 1, 1, alpha});
    auto* button = object->AddComponent<engine::Button>();
    button->SetTargetGraphic(fill);
    // The fill's colour carries the chosen state, so the button must not tint that same image for
    // hover or press.
    button->SetUseColorTint(false);
    // An empty function is left out, because calling an empty std::function on a click would
    // throw.
    if (onClick) button->onClick.AddListener(std::move(onClick));
    return {object, fill, button};
}

engine::Image* Icon(GameObject* parent, std::string_view name, const std::string& sprite, Vector2 position, Vector2 size,
                    Color color = White) {
    return ui::Picture(parent, {.name = name, .sprite = sprite, .position = position, .size = size, .color = color});
}

// A text field on an underline, the look of the name page.
engine::InputField* NameField(GameObject* parent, std::string_view name, const std::string& placeholderKey, Vector2 position,
                              engine::Graphic** underline, int limit = 24) {
    auto* field = ui::Field(parent, {.name = name, .placeholderKey = placeholderKey, .position = position, .size = {520, 70},
                                     .fontSize = 32, .characterLimit = limit});
    // The caller may pass null when it has no use for the line; then no underline is made at all,
    // as for the operating system's name and version.
    if (underline) {
        auto* line = ui::Placed(field->Owner(), "Underline", {0.5f, 0}, {0, -4}, {500, 3})->AddComponent<engine::Image>();
        line->SetColor(Color{1, 1, 1, 150.0f / 255});
        // The line is decoration under the field and must not take the pointer from it.
        line->SetRaycastTarget(false);
        *underline = line;
    }
    return field;
}

// A page button: a fill at 50/255 with a white number; the wizard highlights the chosen one.
void PageButtons(GameObject* row, int count, int firstNumber, std::vector<engine::Ref<engine::Graphic>>& fills,
                 std::vector<engine::Ref<engine::Text>>& texts, const std::function<void(int)>& onClick) {
    // Appends one fill and one text per page in the same order, so index i in both lists is the
    // same button. The callback gets the zero-based i while the label shows firstNumber + i: in a
    // group starting at page 5, the first button reads 5 and reports 0.
    for (int i = 0; i < count; ++i) {
        // The first 75 units belong to the section's icon, so the offsets start at 112 and go on
        // by 75 (112, 187, 262), which leaves 11 between buttons 64 wide. The callback is captured
        // by copy because the reference passed in ends with this call.
        auto b = MakeFillButton(row, "Page" + std::to_string(i), {0, 0.5f}, {80 + PageButton * static_cast<float>(i) + 32, 0},
                                {64, 56}, 50.0f / 255, [onClick, i] { onClick(i); });
        b.object->SetActive(false);  // shown while the section is wide
        fills.emplace_back(b.fill);
        texts.emplace_back(ui::Label(b.object, {.name = "Label", .text = std::to_string(firstNumber + i), .size = {64, 56},
                                                .fontSize = ui::type::Body, .bold = true}));
    }
}

// A section button of the bar: its fill, its icon at the left and, for sections with pages, a row of page
// buttons that shows while the button is wide (a mask clips the rest).
GameObject* SectionButton(GameObject* bar, std::string_view name, const std::string& sprite, engine::Graphic*& fill,
                          engine::Image*& icon, std::function<void()> onClick) {
    // Made without a position because the layout group of the bar or of the selectors row places
    // it; its width is its own and is what opens to reveal the page buttons.
    auto* object = GameObject::Create(std::string(name), bar);
    object->Transform().SetSizeDelta({PageButton, 70});
    auto* back = object->AddComponent<engine::Image>();
    ui::RoundedImage(back, Color{1, 1, 1, 0.06f});
    // The back spans the whole button but takes no clicks: the icon area opens the section and the
    // page buttons beside it answer for themselves.
    back->SetRaycastTarget(false);
    object->AddComponent<engine::RectMask2D>();
    // The clickable part is 67 wide and centred in the first 75 units, so it stays put at the left
    // when the button widens.
    auto hit = MakeFillButton(object, "Icon", {0, 0.5f}, {PageButton / 2, 0}, {PageButton - 8, 62}, 0, std::move(onClick));
    // The fill and icon go back through the reference parameters, so the caller has to store them
    // before it passes the same variables to another call.
    fill = hit.fill;
    icon = Icon(hit.object, "Picture", sprite, {0, 0}, {44, 44});
    return object;
}

}  // namespace

// Builds the whole widget tree once and wires it to a new Creation on holder, while the visible
// parts hang under body. Containers come first and the builders called at the end fill them, so a
// field those builders read must be set before that point. Much of the tree starts inactive or at
// alpha 0 and is shown later by the wizard's own methods.
Creation* Creation::BuildApp(GameObject* holder, GameObject* body) {
    // Callbacks below capture this raw pointer, though their widgets hang under body and not under
    // holder. The component therefore has to live for as long as those widgets can be clicked or
    // typed in.
    auto* c = holder->AddComponent<Creation>();
    c->root = body;
    // The desktop's placeholder parts of the window give way to the wizard.
    if (auto* coming = body->Find("Coming")) coming->SetActive(false);
    // Both lookups may find nothing, in which case there is simply nothing to hide.
    if (auto* bar = body->Find("TitleBar")) bar->SetActive(false);
    auto* content = ui::Child(body, "Creation");

    // ---- preview area (slides in from the left) -----------------------------------------------------
    auto* design = ui::Placed(content, "DesignPage", {0.5f, 0.5f}, {-1200, -20}, {720, 700});
    // At -1200 from the middle of a 1600 wide layout the page's centre is 400 left of the window's
    // edge, and half its width of 720 still leaves it 40 short of showing. That is how it can be
    // active and unseen.
    c->designPage = design;
    auto* osBack = ui::Child(design, "OSBackground");
    auto* osBackImage = osBack->AddComponent<engine::Image>();
    ui::RoundedImage(osBackImage, Color{0.09f, 0.11f, 0.22f, 1});
    osBackImage->SetRaycastTarget(false);
    c->osBackground = Group(osBack, 0);
    // The drawing engine and the live system previews serve every product view of the game screen (the
    // catalogue draws before the wizard was ever opened): they live outside the wizard's window, so they
    // wake with the screen, and each drawing moves its device into the view's area.
    auto* drawingHolder = ui::Child(holder, "DeviceDrawing");
    // Nothing is drawn from here: a device or system shows once a drawing has moved it into a view.
    drawingHolder->AddComponent<engine::Canvas>()->SetEnabled(false);
    // Has to come before the handle lists and the system previews below: the handles are read from
    // it, and the previews share its holder.
    c->defaultDesigns = DefaultDesigns::Build(drawingHolder);
    auto* viewObject = ui::Child(design, "Preview");
    auto* view = viewObject->AddComponent<ComponentDesigns>();
    view->isCreation = true;
    // The three device areas share one centre, 50 above the middle, and differ in size alone.
    auto area = [&](const char* name, Vector2 size) {
        // Room below for the view buttons.
        auto* o = ui::Placed(viewObject, name, {0.5f, 0.5f}, {0, 50}, size);
        return o;
    };
    view->smartphoneArea = area("SmartphoneArea", {600, 560});
    view->tabletArea = area("TabletArea", {680, 540});
    view->cpuArea = area("CpuArea", {520, 520});
    // The index is the kind of product: 0 phone, 1 tablet, 2 processor, and further down 3 and 4
    // for the phone's and tablet's systems. The same 0 to 2 select the handle lists that follow.
    view->componentParents[0] = view->smartphoneArea;
    view->componentParents[1] = view->tabletArea;
    view->componentParents[2] = view->cpuArea;
    for (auto* h : c->defaultDesigns->Handles(0)) view->smartphoneHandles.emplace_back(h);
    for (auto* h : c->defaultDesigns->Handles(1)) view->tabletHandles.emplace_back(h);
    for (auto* h : c->defaultDesigns->Handles(2)) view->cpuHandles.emplace_back(h);
    for (int tablet = 0; tablet < 2; ++tablet) {
        // The system's screen in the preview's own units (a phone 505 wide, a tablet 900 high), shrunk to
        // 300 x 600 and 660 x 470 on the page, so its docks and cards keep their proportions.
        const Vector2 screen = tablet ? Vector2{1264, 900} : Vector2{505, 1010};
        // One factor serves both axes. A phone gets 300 / 505, about 0.594, so 1010 high becomes
        // 600; a tablet gets 660 / 1264, about 0.522, so 900 becomes 470.
        const float shrink = tablet ? 660.0f / 1264.0f : 300.0f / 505.0f;
        auto* osArea = ui::Placed(viewObject, tablet ? "TabletOsArea" : "SmartphoneOsArea", {0.5f, 0.5f}, {0, 0}, screen);
        osArea->Transform().SetLocalScale({shrink, shrink});
        // Built at the area's size; the wizard's first system drawing places it in the area.
        auto* previewHolder = ui::Placed(drawingHolder, tablet ? "TabletOsHolder" : "SmartphoneOsHolder", {0.5f, 0.5f}, {0, 0}, screen);
        // The same size and scale as the area on the page, so the preview is built under the
        // proportions it will be shown with.
        previewHolder->Transform().SetLocalScale({shrink, shrink});
        auto* preview = MobileOSPreview::Build(previewHolder, tablet != 0);
        c->osPreviews[static_cast<size_t>(tablet)] = preview;
        // Gives slot 3 for the phone's system and slot 4 for the tablet's, after the three device
        // slots filled above.
        view->componentParents[static_cast<size_t>(3 + tablet)] = osArea;
        if (tablet) view->tabletOsArea = osArea;
        else view->mobileOsArea = osArea;
        // The system's view and full-screen buttons sit under its screen.
        auto* osButtons = ui::Placed(viewObject, tablet ? "TabletOsButtonsArea" : "SmartphoneOsButtonsArea", {0.5f, 0.5f},
                                     {0, tablet ? -285.0f : -330.0f}, {475, 100});
        // The buttons are laid out at 475 x 100 and shown at about 332 x 70, near the width of the
        // phone's shrunken screen.
        osButtons->Transform().SetLocalScale({0.7f, 0.7f});
        osButtons->SetActive(false);
        if (tablet) view->tabletOsButtonsArea = osButtons;
        else view->osButtonsArea = osButtons;
    }
    // Set without c->, so it doesn't go through the new component as the fields around it do;
    // warningButton and warningText further down are set the same way.
    componentDesigns = view;
    auto* marker = ui::Placed(design, "OsNotInstalled", {0.5f, 1}, {0, -10}, {520, 44});
    ui::Rounded(marker, Color{1.0f, 0.39f, 0.39f, 0.85f}, 14);
    ui::Label(marker, {.name = "Label", .key = "os_not_installed", .size = {500, 40}, .fontSize = ui::type::Small, .bold = true});
    c->osNotInstalled = marker;
    marker->SetActive(false);
    auto* blocker = ui::Child(design, "RaycastBlocker");
    // Fully transparent but still a target for the pointer, unlike the backs above that switch
    // this off. While active it lies over the preview and keeps clicks and drags from it.
    blocker->AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0});
    c->designRaycastBlocker = blocker;
    blocker->SetActive(false);
    // Left active (off screen) so the previews wake with the window; the first opening hides it.

    // ---- the design section's background ------------------------------------------------------------
    auto* bg = ui::Child(content, "DesignsBackground");
    auto* bgImage = bg->AddComponent<engine::Image>();
    bgImage->SetColor(Color{0.10f, 0.12f, 0.24f, 1});
    bgImage->SetRaycastTarget(false);
    c->designsBg = Group(bg, 0);
    // Made after the preview page, yet it has to lie behind it, so it moves to the front of the
    // sibling list.
    bg->SetAsFirstSibling();
    // Inactive as well as at alpha 0: whoever shows it must activate it before a fade can be seen.
    bg->SetActive(false);

    // ---- characteristics panel (the rows the page builders make) ----------------------------------
    auto* chars = ui::Child(content, "CharacteristicsPanel");
    // The left margin keeps the preview's column free. The 150 below clears the bottom bar, whose
    // top edge is at 70 + 50 = 120, and the 130 above clears the office bar, which ends 60 + 45 =
    // 105 below the top.
    chars->Transform().SetOffsetMin({c->designPageWidths[0], 150});
    chars->Transform().SetOffsetMax({-40, -130});
    c->characteristicsPanel = chars;
    c->characteristicsCg = Group(chars);
    c->characteristics = ui::Child(chars, "Characteristics");
    auto* cameras = ui::Placed(chars, "CameraSelection", {0.5f, 1}, {0, -28}, {520, 56});
    c->smartphoneCameraSelection = cameras;
    // Four buttons at -195, -65, 65 and 195, evenly about the middle: a step of 130 with a width
    // of 120 leaves gaps of 10. The click passes the zero-based index, the label shows one more.
    for (int i = 0; i < 4; ++i) {
        auto b = MakeFillButton(cameras, "Camera" + std::to_string(i), {0.5f, 0.5f}, {-195.0f + 130 * static_cast<float>(i), 0},
                                {120, 50}, 50.0f / 255, [c, i] { c->SelectCamera(i); });
        c->smartphoneCameraSelectionButtons[static_cast<size_t>(i)] = b.object;
        // The word is fetched from the language controller here because a number has to follow it;
        // labels that are a plain translation pass a key instead.
        c->smartphoneCameraSelectionTexts[static_cast<size_t>(i)] =
            ui::Label(b.object, {.name = "Label", .text = LanguageController::GetCapString("camera_module") + " " + std::to_string(i + 1),
                                 .size = {116, 46}, .fontSize = ui::type::Small, .bold = true});
    }
    cameras->SetActive(false);
    chars->SetActive(false);

    // ---- price panels (their builders fill them) ---------------------------------------------------
    auto* priceBack = ui::Child(content, "PriceBackground");
    auto* priceBackImage = priceBack->AddComponent<engine::Image>();
    priceBackImage->SetColor(Color{0.09f, 0.11f, 0.21f, 1});
    priceBackImage->SetRaycastTarget(false);
    c->priceBackground = Group(priceBack, 1);
    priceBack->SetActive(false);
    // Takes the two fields by reference and fills both: the object to switch on and off, and the
    // group to fade. On the 1600 x 900 layout the margins leave a panel of 1360 x 710.
    auto pricePanel = [&](const char* name, engine::Ref<GameObject>& object, engine::Ref<engine::CanvasGroup>& group) {
        auto* p = ui::Child(content, name);
        p->Transform().SetOffsetMin({120, 60});
        p->Transform().SetOffsetMax({-120, -130});
        object = p;
        group = Group(p);
        p->SetActive(false);
    };
    pricePanel("PricePanel", c->pricePanel, c->pricePanelCg);
    pricePanel("OSPricePanel", c->osPricePanel, c->osPricePanelCg);

    // ---- the component page (its builder fills it) ----------------------------------------------------
    auto* components = ui::Child(content, "ComponentsSelection");
    // The same rectangle as the characteristics panel, so one can take the other's place beside
    // the preview without anything moving.
    components->Transform().SetOffsetMin({c->designPageWidths[0], 150});
    components->Transform().SetOffsetMax({-40, -130});
    // The group is the one handle kept here; the object itself is reached through its Owner().
    c->componentsSelectionCg = Group(components, 0);
    components->SetActive(false);

    // ---- name page ----------------------------------------------------------------------------------
    auto* name = ui::Child(content, "NamePanel");
    // The name page is left active at full alpha, unlike the section panels, because it is where
    // the wizard begins. Its inner blocks for phones and for systems are hidden until an office
    // calls for them.
    c->namePanel = Group(name);
    auto* block = ui::Placed(name, "NameBlock", {0.5f, 0.5f}, {0, 0}, {900, 400});
    c->nameBlock = block;
    auto* series = ui::Placed(block, "Series", {0.5f, 0.5f}, {0, 110}, {900, 90});
    c->seriesInputCg = Group(series, 0);
    // Receives the underline from NameField. It is stored as a Graphic right after each call,
    // index 0 for the series and 1 for the model, and cleared before its second use.
    engine::Graphic* line = nullptr;
    c->seriesInput = NameField(series, "SeriesInput", "series_name", {0, 0}, &line);
    c->seriesUnderline[0] = line;
    // Series and model both feed UpdateName, so an edit to either one refreshes the combined name.
    c->seriesInput->onValueChanged.AddListener([c](const std::string&) { c->UpdateName(); });
    for (int side = 0; side < 2; ++side) {
        // Side 0 is the left arrow and steps the series by -1, side 1 is the right arrow and steps
        // it by +1.
        auto b = MakeFillButton(series, side ? "Right" : "Left", {0.5f, 0.5f}, {side ? 320.0f : -320.0f, 0}, {70, 70}, 0,
                                [c, side] { c->ChangeSeries(side ? 1 : -1); });
        b.fill->SetColor(Color{1, 1, 1, 0});
        auto* arrow = ui::Label(b.object, {.name = "Arrow", .text = side ? ">" : "<", .size = {70, 70}, .fontSize = ui::type::Display,
                                           .color = Color{1, 1, 1, 225.0f / 255}, .bold = true});
        // What is kept is the arrow's label, not the button around it, so changes made through
        // seriesButtons reach the text alone.
        c->seriesButtons[static_cast<size_t>(side)] = arrow;
    }
    auto* model = ui::Placed(block, "Model", {0.5f, 0.5f}, {0, 0}, {900, 90});
    c->modelInputCg = Group(model, 0);
    line = nullptr;
    c->modelInput = NameField(model, "ModelInput", "model_name", {0, 0}, &line);
    c->seriesUnderline[1] = line;
    c->modelInput->onValueChanged.AddListener([c](const std::string&) { c->UpdateName(); });
    auto* confirm = ui::Button(block, {.name = "Confirm", .position = {0, -120}, .size = {620, 72},
                                       .onClick = [c] { c->ConfirmName(); }, .color = ui::palette::Accent, .fontSize = 26});
    c->confirmNameText = ui::ButtonLabel(confirm);
    c->confirmNameText->SetRichText(false);  // the typed name is shown as it is
    c->confirmNameCg = Group(confirm->Owner(), 0);

    // Form factors (phones): classic, flip, fold; flip and fold carry a locker until unlocked.
    auto* types = ui::Placed(name, "SmartphoneTypes", {0.5f, 0.5f}, {0, 210}, {1100, 200});
    c->smartphoneNamePanel = Group(types);
    // Each key serves as the object's name, the label's translation key and the end of the sprite
    // path, as in sprites/design/form-flip. Renaming one means renaming the picture and the
    // translation too.
    static const char* const typeKeys[] = {"classic", "flip", "fold"};
    for (int f = 0; f < 3; ++f) {
        auto b = MakeFillButton(types, typeKeys[f], {0.5f, 0.5f}, {-340.0f + 340 * static_cast<float>(f), 0}, {300, 170},
                                f == 0 ? 1.0f : 0.0f, [c, f] { c->SelectSmartphoneType(f); });
        // Replaces the alpha passed above: the classic form, chosen at the start, rests at 0.16
        // and the others at 0.
        b.fill->SetColor(Color{1, 1, 1, f == 0 ? 0.16f : 0.0f});
        auto* frame = ui::Child(b.object, "Frame")->AddComponent<engine::Image>();
        ui::RoundedImage(frame, Color{1, 1, 1, 0.08f});
        frame->SetRaycastTarget(false);
        c->smartphoneTypeTransforms[static_cast<size_t>(f)] = b.object;
        c->smartphoneTypeFills[static_cast<size_t>(f)] = b.fill;
        c->smartphoneTypeCgs[static_cast<size_t>(f)] = Group(b.object);
        Icon(b.object, "Picture", std::string("sprites/design/form-") + typeKeys[f], {0, 22}, {96, 96});
        auto* label = ui::Label(b.object, {.name = "Label", .key = typeKeys[f], .position = {0, -56}, .size = {280, 40},
                                           .fontSize = ui::type::Body, .bold = true});
        // Classic has no locker, so the arrays for lockers and their texts start at flip: index 0
        // is flip and 1 is fold. That is why f - 1 is used here and in the locker's click, while
        // SelectSmartphoneType takes f itself.
        if (f > 0) {
            c->smartphoneTypeTexts[static_cast<size_t>(f - 1)] = label;
            // Covers its card at the same 300 x 170 and is added after the picture and label, so
            // while it is active a click lands on it and not on the form beneath.
            auto lock = MakeFillButton(b.object, "Locker", {0.5f, 0.5f}, {0, 0}, {300, 170}, 1,
                                       [c, f] { c->ClickSmartphoneLocker(f - 1); });
            lock.fill->SetColor(Color{0.15f, 0.17f, 0.27f, 0.97f});  // a card of its own over the page
            Icon(lock.object, "Lock", "sprites/icons/lock", {0, 40}, {48, 48});
            // Starts empty; the price has to be written through smartphoneTypeLockerTexts before
            // the locker has anything to say.
            auto* text = ui::Label(lock.object, {.name = "Price", .position = {0, -30}, .size = {280, 90},
                                                 .fontSize = ui::type::Body, .wrap = true, .richText = true});
            c->smartphoneTypeLockers[static_cast<size_t>(f - 1)] = lock.object;
            c->smartphoneTypeLockerTexts[static_cast<size_t>(f - 1)] = text;
        }
        // Forms not chosen rest at three quarters, 225 x 127.5 in place of 300 x 170; classic
        // keeps full size to match its filled state.
        if (f != 0) b.object->Transform().SetLocalScale({0.75f, 0.75f});
    }
    types->SetActive(false);

    // Operating systems: device, new or update, names, create.
    auto* os = ui::Child(name, "OSNamePanel");
    c->osNamePanelCg = Group(os);
    for (int tablet = 0; tablet < 2; ++tablet) {
        auto b = MakeFillButton(os, tablet ? "Tablet" : "Smartphone", {0.5f, 0.5f}, {tablet ? 140.0f : -140.0f, 270}, {240, 90},
                                tablet ? 0.0f : 1.0f, [c, tablet] { c->SelectOsDeviceType(tablet != 0); });
        // The phone is the device marked at the start, so this must agree with the wizard's
        // initial choice of device.
        b.fill->SetColor(Color{1, 1, 1, tablet ? 0.0f : 0.16f});
        Icon(b.object, "Picture", tablet ? "sprites/icons/line-tablet" : "sprites/icons/line-smartphone", {-70, 0}, {52, 52});
        ui::Label(b.object, {.name = "Label", .key = tablet ? "tablets" : "smartphones", .position = {30, 0}, .size = {150, 40},
                             .fontSize = ui::type::Body, .bold = true});
        (tablet ? c->osTabletButtonFill : c->osSmartphoneButtonFill) = b.fill;
    }
    auto* choice = ui::Placed(os, "Choice", {0.5f, 0.5f}, {0, -50}, {900, 100});
    c->osNamePanelButtonsRt = choice;
    // The loop value is also the creation type handed to SelectOSCreationType: 0 develops a new
    // system, 1 updates an existing one.
    for (int update = 0; update < 2; ++update) {
        auto b = MakeFillButton(choice, update ? "Update" : "Develop", {0.5f, 0.5f}, {update ? 200.0f : -200.0f, 0}, {360, 84}, 0,
                                [c, update] { c->SelectOSCreationType(update); });
        auto* frame = ui::Child(b.object, "Frame")->AddComponent<engine::Image>();
        ui::RoundedImage(frame, Color{1, 1, 1, 0.08f});
        frame->SetRaycastTarget(false);
        ui::Label(b.object, {.name = "Label", .key = update ? "update_os" : "develop_new_os", .size = {340, 60},
                             .fontSize = ui::type::Body, .bold = true});
        (update ? c->updateOSFill : c->developOSFill) = b.fill;
        // This locker has no click of its own. Its image lies over the button and takes the
        // pointer, so the update choice can't be pressed until the locker is switched off.
        if (update) {
            auto* locker = ui::Child(b.object, "Locker");
            auto* lockImage = locker->AddComponent<engine::Image>();
            ui::RoundedImage(lockImage, Color{0.06f, 0.07f, 0.14f, 0.92f});
            Icon(locker, "Lock", "sprites/icons/lock", {0, 0}, {44, 44});
            c->updateOsLocker = locker;
        }
    }
    auto* osName = ui::Placed(os, "Name", {0.5f, 0.5f}, {0, -20}, {900, 90});
    c->osNameInputCg = Group(osName, 0);
    c->osNameInput = NameField(osName, "NameInput", "os_name", {0, 0}, nullptr);
    c->osNameInput->onValueChanged.AddListener([c](const std::string&) { c->UpdateOSName(); });
    osName->SetActive(false);
    // Sits in the very place of the name field: a new system is typed there, an update is picked
    // from the existing series. The two are meant to be shown in turn, and both start hidden.
    auto* selection = ui::Placed(os, "Selection", {0.5f, 0.5f}, {0, -20}, {900, 90});
    c->osSelectionCg = Group(selection, 0);
    c->osSelectionText = ui::Label(selection, {.name = "Series", .size = {520, 70}, .fontSize = 32, .bold = true, .fit = true});
    for (int side = 0; side < 2; ++side) {
        auto b = MakeFillButton(selection, side ? "Right" : "Left", {0.5f, 0.5f}, {side ? 320.0f : -320.0f, 0}, {70, 70}, 0,
                                [c, side] { c->ChangeOSSeries(side ? 1 : -1); });
        b.fill->SetColor(Color{1, 1, 1, 0});
        ui::Label(b.object, {.name = "Arrow", .text = side ? ">" : "<", .size = {70, 70}, .fontSize = ui::type::Display, .bold = true});
    }
    selection->SetActive(false);
    auto* version = ui::Placed(os, "Version", {0.5f, 0.5f}, {0, -120}, {900, 90});
    c->osVersionInputCg = Group(version, 0);
    // Versions are limited to 16 characters where the names have NameField's default of 24.
    c->osVersionInput = NameField(version, "VersionInput", "os_version", {0, 0}, nullptr, 16);
    c->osVersionInput->onValueChanged.AddListener([c](const std::string&) { c->UpdateOSName(); });
    version->SetActive(false);
    auto* create = ui::Button(os, {.name = "Create", .position = {0, -235}, .size = {620, 72}, .onClick = [c] { c->StartOSCreation(); },
                                   .color = ui::palette::Accent, .fontSize = 26});
    c->createOSText = ui::ButtonLabel(create);
    // Plain text for the same reason as on the confirm button: angle brackets must appear as
    // characters and not be read as markup.
    c->createOSText->SetRichText(false);
    c->createOSCg = Group(create->Owner(), 0);
    create->Owner()->SetActive(false);
    os->SetActive(false);

    // ---- office bar and close ---------------------------------------------------------------------
    auto* offices = ui::Placed(content, "Offices", {0, 1}, {250, -60}, {420, 90});
    static const char* const officeIcons[] = {"smartphone", "tablet", "cpu", "os"};
    // The order of the icons fixes the office numbers passed to SelectOffice: 0 phones, 1 tablets,
    // 2 processors, 3 operating systems. Reordering the pictures alone would open the wrong
    // office.
    for (int o = 0; o < 4; ++o) {
        auto b = MakeFillButton(offices, std::string("Office") + std::to_string(o), {0, 0.5f}, {50.0f + 100 * static_cast<float>(o), 0},
                                {84, 84}, 0, [c, o] { c->SelectOffice(o); });
        auto* frame = ui::Child(b.object, "Frame")->AddComponent<engine::Image>();
        ui::RoundedImage(frame, Color{1, 1, 1, 0.08f});
        frame->SetRaycastTarget(false);
        auto* icon = Icon(b.object, "Icon", std::string("sprites/icons/line-") + officeIcons[o], {0, 0}, {54, 54});
        // Filled by position: the object, then the icon, then the fill.
        c->officeButtons[static_cast<size_t>(o)] = {b.object, icon, b.fill};
    }
    auto* close = ui::Button(content, {.name = "Close", .text = "×", .anchor = {1, 1}, .position = {-60, -60}, .size = {70, 70},
                                       .onClick = [c] { if (c->creationInputPanel.closeAction) c->creationInputPanel.closeAction(); },
                                       .color = ui::palette::Ghost, .fontSize = 40});
    // Takes the button out of keyboard and controller navigation; it remains clickable.
    close->Nav().mode = engine::NavigationLinks::Mode::None;
    c->closeButton = close->Owner();

    // ---- section bar ------------------------------------------------------------------------------
    auto* bar = ui::Placed(content, "PageSelection", {0.5f, 1}, {170, -60}, {1040, 80});
    // Works together with the layout group added next: this component sets the bar's width and
    // scale, the group places the buttons inside it.
    bar->AddComponent<SectionBarFit>();
    c->pageSelectionPanel = bar;
    auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(14);
    // The group must leave widths alone, because a section opens by changing its own width; forced
    // or controlled widths would undo that.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(engine::TextAnchorLayout::MiddleCenter);
    // These two are reused for one section after another, so each pair has to be copied into its
    // fields before the next SectionButton call overwrites it.
    engine::Graphic* fill = nullptr;
    engine::Image* icon = nullptr;
    auto* charButton = SectionButton(bar, "Characteristics", "sprites/design/section-characteristics", fill, icon,
                                     [c] { c->ClickCreationSectionButton(0); });
    c->charSectionFill = fill;
    c->charSectionIcon = icon;
    c->charSectionRt = charButton;
    PageButtons(charButton, 8, 1, c->charPageFills, c->charPageTexts, [c](int i) { c->ClickCharacteristicPage(i); });
    // The phone's and tablet's selectors: processor, system, then groups of four pages.
    auto selectors = [&](const char* rowName, std::vector<SectionSelector>& list, int pages) {
        // The selectors form a row of their own within the bar, so the whole set is shown or
        // hidden by one object and counts as a single child when the bar is measured.
        auto* holder2 = GameObject::Create(rowName, bar);
        holder2->Transform().SetSizeDelta({PageButton, 70});
        auto* inner = holder2->AddComponent<engine::HorizontalLayoutGroup>();
        inner->SetSpacing(10);
        inner->SetChildControlWidth(false);
        inner->SetChildControlHeight(false);
        inner->SetChildForceExpandWidth(false);
        inner->SetChildForceExpandHeight(false);
        inner->SetChildAlignment(engine::TextAnchorLayout::MiddleCenter);
        // Makes the row as wide as its selectors, six of 75 and five gaps of 10 being 500 at rest.
        // SectionBarFit reads that width; without the fitter the row would keep its initial 75 and
        // the bar would be measured too short.
        auto* fit = holder2->AddComponent<engine::ContentSizeFitter>();
        fit->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
        static const char* const icons[] = {"selector-cpu", "selector-os", "selector-body", "selector-camera", "selector-hardware",
                                            "selector-power"};
        // The number of the first page not yet given to a group.
        int first = 1;
        // The first two selectors have no pages and are made in any case; the others are made
        // while pages remain. With 14 pages the groups are 1-4, 5-8, 9-12 and 13-14, with 16 the
        // last is 13-16. Six selectors hold 16 pages at most, so a larger count needs another icon
        // and a higher limit.
        for (int k = 0; k < 6 && (k < 2 || first <= pages); ++k) {
            SectionSelector s;
            s.hasPages = k >= 2;
            engine::Graphic* f = nullptr;
            engine::Image* ic = nullptr;
            auto* object = SectionButton(holder2, "Selector" + std::to_string(k), std::string("sprites/design/") + icons[k], f, ic,
                                         [c, k] { c->ClickSmartphoneSection(k); });
            s.fill = f;
            s.icon = ic;
            s.rt = object;
            if (s.hasPages) {
                // The last group may be short: for 14 pages starting at 13 this gives 14 - 13 + 1
                // = 2.
                const int count = std::min(4, pages - first + 1);
                // The click reports the place within the group, 0 to 3, and not the page number or
                // the group. ClickSelectorButton has to know from the wizard's state which
                // selector is open.
                PageButtons(object, count, first, s.buttonFills, s.buttonTexts, [c](int b) { c->ClickSelectorButton(b); });
                first += count;
            }
            // Moved in once its button lists are complete. The callbacks hold c and k and nothing
            // of s, so the list can grow freely.
            list.push_back(std::move(s));
        }
        holder2->SetActive(false);
        return holder2;
    };
    c->smartphoneSelectorsRow = selectors("SmartphoneSelectors", c->smartphoneSectionSelectors, 14);
    c->tabletSelectorsRow = selectors("TabletSelectors", c->tabletSectionSelectors, 16);
    auto* designButton = SectionButton(bar, "Design", "sprites/design/section-design", fill, icon, [c] { c->ClickCreationSectionButton(1); });
    c->designSectionFill = fill;
    c->designSectionIcon = icon;
    c->designSectionRt = designButton;
    PageButtons(designButton, 7, 1, c->designPageFills, c->designPageTexts, [c](int i) { c->ClickDesignPage(i); });
    // The price section has no page buttons, so its object isn't kept for widening as those of the
    // other two sections are.
    SectionButton(bar, "Price", "sprites/design/section-price", fill, icon, [c] { c->ClickCreationSectionButton(2); });
    c->priceSectionFill = fill;
    c->priceSectionIcon = icon;
    // Opens through ClickOsSystemRequirements and has no section number. The fill and icon kept
    // here are what that method fades to white and black, and what CloseOsSystemRequirements fades
    // back.
    auto* requirements =
        SectionButton(bar, "OSRequirements", "sprites/design/section-requirements", fill, icon, [c] { c->ClickOsSystemRequirements(); });
    c->osRequirementsButton = requirements;
    c->osSystemRequirementsFill = fill;
    c->osSystemRequirementsIcon = icon;
    requirements->SetActive(false);
    bar->SetActive(false);

    // ---- bottom bar -------------------------------------------------------------------------------
    auto* bottom = ui::Placed(content, "BottomPanel", {0.5f, 0}, {0, 70}, {1500, 100});
    c->bottomPanel = bottom;
    auto* cancel = ui::Button(bottom, {.name = "Cancel", .key = "cancel", .anchor = {0, 0.5f}, .position = {130, 0}, .size = {220, 66},
                                       .onClick = [c] { c->ClickCancelCreation(); }, .color = ui::palette::Ghost});
    c->cancelButton = cancel->Owner();
    auto* next = ui::Button(bottom, {.name = "Next", .key = "next", .anchor = {1, 0.5f}, .position = {-130, 0}, .size = {220, 66},
                                     .onClick = [c] { c->ClickNextPage(); }});
    c->nextButton = next->Owner();
    auto* stats = ui::Placed(bottom, "Stats", {0.5f, 0.5f}, {200, 0}, {700, 90});
    ui::Label(stats, {.name = "CostTitle", .key = "production_cost", .anchor = {0, 1}, .position = {140, -20}, .size = {260, 30},
                      .fontSize = ui::type::Small, .color = ui::palette::TextDim});
    c->productionCostText = ui::Label(stats, {.name = "Cost", .text = "0", .anchor = {0, 0}, .position = {140, 30}, .size = {260, 44},
                                              .fontSize = ui::type::Heading, .bold = true});
    ui::Label(stats, {.name = "RateTitle", .key = "technology_rate", .anchor = {1, 1}, .position = {-240, -20}, .size = {320, 30},
                      .fontSize = ui::type::Small, .color = ui::palette::TextDim});
    c->technologyRateText = ui::Label(stats, {.name = "Rate", .text = "0", .anchor = {1, 0}, .position = {-330, 30}, .size = {140, 44},
                                              .fontSize = ui::type::Heading, .bold = true});
    auto* rateBar = ui::Placed(stats, "RateBar", {1, 0}, {-160, 30}, {200, 44});
    c->technologyRateBar = ui::Bar(rateBar, {.name = "Bar", .x = 0, .y = 16, .width = 200, .height = 12});
    // The button toggles the card: a second click hides it again. The panel is made further down,
    // which works because it is looked up at the click.
    auto* warning = ui::Button(bottom, {.name = "Warning", .text = "!", .anchor = {0, 0.5f}, .position = {300, 0}, .size = {66, 66},
                                        .onClick = [c] { if (auto* p = c->warningPanel.Get()) p->SetActive(!p->ActiveSelf()); },
                                        .color = ui::palette::Danger, .fontSize = 36});
    warningButton = warning->Owner();
    warning->Owner()->SetActive(false);
    bottom->SetActive(false);
    // Cancel and next are hidden apart from the bar, so showing the bar doesn't bring them up;
    // each has to be activated for the steps that use it.
    cancel->Owner()->SetActive(false);
    next->Owner()->SetActive(false);

    // Measured from the bottom left corner, the card reaches from 155 to 305 in height and so
    // stands clear above the bottom bar, whose top is at 120.
    auto* warnPanel = ui::Placed(content, "WarningPanel", {0, 0}, {480, 230}, {640, 150});
    ui::Rounded(warnPanel, Color{0.35f, 0.08f, 0.10f, 0.95f}, 22);
    warningText = ui::Label(warnPanel, {.name = "Text", .size = {600, 130}, .fontSize = ui::type::Small, .wrap = true});
    c->warningPanel = warnPanel;
    warnPanel->SetActive(false);

    // ---- notices over the wizard --------------------------------------------------------------------
    auto* notice = ui::Placed(content, "Notice", {0.5f, 0.5f}, {0, 0}, {700, 300});
    ui::Rounded(notice, ui::palette::PanelOpaque, 26);
    c->noticeTitle = ui::Label(notice, {.name = "Title", .position = {0, 100}, .size = {640, 50}, .fontSize = ui::type::Heading, .bold = true});
    c->noticeText = ui::Label(notice, {.name = "Text", .position = {0, 10}, .size = {620, 110}, .color = ui::palette::TextDim, .wrap = true});
    auto* ok = ui::Button(notice, {.name = "Ok", .key = "ok", .position = {0, -100}, .size = {220, 62}});
    // The click holds a reference to the card that can be tested, not a bare pointer, and does
    // nothing if the card is gone.
    engine::Ref<GameObject> noticeRef = notice;
    ok->onClick.AddListener([noticeRef] { if (auto* n = noticeRef.Get()) n->SetActive(false); });
    c->noticePanel = Group(notice);
    notice->SetActive(false);

    // These come last because they need the finished containers, and the requirements panel is
    // added to content after the notice, which is why ShowNotice moves the notice to the end
    // again.
    c->BuildRequirementsAndHooks(content);
    c->BuildPages();
    c->BuildNavigation();
    return c;
}

// Shows the given strings as they are, so callers pass text already translated. There is one card
// and no queue: a call while a notice is open replaces its title and text.
void Creation::ShowNotice(const std::string& title, const std::string& text) {
    auto* group = noticePanel.Get();
    if (!group) return;
    if (auto* t = noticeTitle.Get()) t->SetText(title);
    if (auto* t = noticeText.Get()) t->SetText(text);
    // Panels may have been added or raised since the last notice; as the last sibling the card
    // lies over them all.
    group->Owner()->SetAsLastSibling();
    group->Owner()->SetActive(true);
}
