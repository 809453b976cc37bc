/*
 * Builds the desktop screen in code: the offices, header, card lists, taskbar, notices and
 * dialogs, then one window per app and the tutorial layer. The builders create objects and hand
 * references to the UIController, TimeController or TrainingController, which work with them
 * afterwards. Build runs BuildDesktop first, because BuildApps and BuildTutorial use the icons,
 * buttons and canvas it leaves in the UIController. The openers and app builders are kept in
 * static slots and must be set before Build, which reads them while building. FillSample
 * separately writes a sample save to show on the screen.
 */
#include "shell/DesktopScreen.h"
#include "shell/FeedbackForm.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <string>

#include "core/AnimatedLayoutVertical.h"
#include "core/Animations.h"
#include "ui/Fade.h"
#include "core/BlurDisabler.h"
#include "core/CompanyLogoImage.h"
#include "core/Data.h"
#include "core/StoredNames.h"
#include "core/LanguageController.h"
#include "core/TimeController.h"
#include "core/Variables.h"
#include "engine/BackgroundBlur.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Gradient.h"
#include "engine/HorizontalLayoutGroup.h"
#include "engine/LayoutElement.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Image.h"
#include "engine/RectMask2D.h"
#include "engine/RoundedImage.h"
#include "engine/RoundedMask.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/TextLayout.h"
#include "engine/Utf8.h"
#include "engine/VerticalLayoutGroup.h"
#include "shell/MenuDevelopment.h"
#include "shell/SellingComponent.h"
#include "engine/Random.h"
#include "shell/App.h"
#include "shell/FoundingState.h"
#include "shell/AppItem.h"
#include "shell/AppsManager.h"
#include "shell/MenuScreen.h"
#include "shell/Office.h"
#include "ui/RectTransformExtensions.h"
#include "shell/DesktopStyle.h"
#include "ui/ButtonClickOnKey.h"
#include "ui/InputListSelector.h"
#include "ui/InputPanel.h"
#include "ui/ScrollViewNavigation.h"
#include "shell/TaskbarDrag.h"
#include "shell/TimeTextsController.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"

namespace shell {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {
// The opener lives in a function-local static, so it exists from the first call on, whatever the
// order in which the program's globals are set up. It stays empty until SetSandboxOpener fills it,
// and while it is empty BuildPanels leaves the sandbox button out.
std::function<void()>& SandboxOpener() {
    static std::function<void()> open;
    return open;
}
std::function<void()>& MockDesktopOpener() {
    static std::function<void()> open;
    return open;
}
}  // namespace

namespace {

std::string T(std::string_view key) { return LanguageController::GetCapString(key); }

// The app of each desktop slot: title key and icon.
constexpr std::array<const char*, UIController::AppSlots> kAppKeys = {
    "app_creation", "app_learning", "app_created_list", "app_path_to_glory", "app_upgrades",       "app_employees",
    "app_news",     "app_rating",   "app_marketing",    "app_achievements",  "app_shop",           "app_statistic",
    "app_benchmarks"};

// Colours of the lists' cards per office level: with blur, without blur, and the expense pop-up text.
Color LevelColor(int level, float alpha) {
    static const std::array<Color, 10> tints = {
        Color{0.10f, 0.12f, 0.20f, 1}, Color{0.09f, 0.14f, 0.22f, 1}, Color{0.08f, 0.16f, 0.21f, 1}, Color{0.09f, 0.17f, 0.17f, 1},
        Color{0.12f, 0.16f, 0.13f, 1}, Color{0.16f, 0.15f, 0.11f, 1}, Color{0.18f, 0.12f, 0.11f, 1}, Color{0.18f, 0.10f, 0.15f, 1},
        Color{0.14f, 0.10f, 0.19f, 1}, Color{0.11f, 0.10f, 0.21f, 1}};
    // A level outside 0 to 9 takes the nearest tint, so level 12 gets the tenth; without the clamp
    // it would read past the table.
    const Color c = tints[static_cast<size_t>(std::clamp(level, 0, 9))];
    return {c.r, c.g, c.b, alpha};
}

GameObject* Blurred(GameObject* parent, std::string_view name, float radius, Color tint, bool dynamic = false) {
    auto* object = style::Child(parent, name);
    auto* blur = object->AddComponent<engine::BackgroundBlur>();
    blur->SetRadius(radius);
    blur->SetColor(tint);
    auto* disabler = object->AddComponent<BlurDisabler>();
    disabler->isDynamic = dynamic;
    disabler->imageColor = Color{tint.r, tint.g, tint.b, 0.96f};
    return object;
}

engine::Text* Label(GameObject* parent, std::string_view name, std::string_view text, int size, Vector2 anchor, Vector2 position,
                    Vector2 box, engine::TextAnchor align = engine::TextAnchor::MiddleLeft, Color color = style::Text,
                    bool bold = false) {
    auto* label = style::AddLabel(parent, name, text, size, anchor, position, box, color, bold);
    label->SetAlignment(align);
    return label;
}

// A taskbar button's press and release, with its slot; Submit opens the app as a tap does.
class TaskbarButton : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::ISubmitHandler {
public:
    int slot = 0;
    void OnPointerDown(engine::PointerEventData&) override {
        if (auto* d = UIController::Instance) d->AppPointerDown(slot);
    }
    void OnPointerUp(engine::PointerEventData& e) override {
        // A press dragged off the button and let go elsewhere is no tap.
        const bool over = Transform().WorldRect().Contains(e.WorldPosition());
        // The release is passed on even when it ended outside, with over false, so the desktop
        // gets an end for the press it was told of and can decide whether it counts as a tap.
        if (auto* d = UIController::Instance) d->AppPointerUp(slot, over);
    }
    void OnSubmit() override {
        if (auto* d = UIController::Instance) d->OpenApp(slot);
    }
};

// A list's own selectable: a point with no picture that the neighbours' links lead to and that hands
// the keys on to one of the list's elements.
ui::InputListSelector* ListKeys(GameObject* parent, std::string_view name, bool vertical) {
    auto* object = style::Placed(parent, name, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The point is a child of the taskbar's row as well; without this the layout group would give
    // it a place and a gap among the buttons.
    object->AddComponent<engine::LayoutElement>()->SetIgnoreLayout(true);
    object->AddComponent<engine::Selectable>()->Nav().mode = engine::NavigationLinks::Mode::None;  // reached by links only
    auto* list = object->AddComponent<ui::InputListSelector>();
    list->vertical = vertical;
    list->selectLastSelected = true;
    return list;
}

// The element's selection tells its list (at its place now: cards are sorted), so the list hands the
// keys back to it next time.
void Remembered(ui::InputListSelector* list, engine::Selectable* element) {
    // References that can turn null are captured in place of raw pointers, because the list may be
    // gone by the time the element is selected.
    engine::Ref<ui::InputListSelector> ref = list;
    engine::Ref<engine::Selectable> self = element;
    element->onSelect.AddListener([ref, self] {
        auto* l = ref.Get();
        if (!l) return;
        // The index is looked up at the moment of selection, because a number fixed when the card
        // was built would be wrong after the next sort. An element that is not in the list at that
        // moment reports nothing.
        for (std::size_t i = 0; i < l->selectables.size(); ++i)
            if (l->selectables[i].Get() == self.Get()) l->OnChildSelected(static_cast<int>(i));
    });
}

// A panel built with the UI kit takes the keys while shown; Cancel presses its close button.
void Keys(engine::CanvasGroup* panel) {
    if (!panel) return;
    auto* close = panel->Owner()->Find("Panel/Close");
    ui::InputPanel::Attach(panel->Owner(), close ? close->GetComponent<engine::Button>() : nullptr);
}

// A notice answers a click anywhere on it.
void Clickable(GameObject* notice, std::function<void()> action) {
    notice->AddComponent<engine::Button>()->onClick.AddListener(std::move(action));
}

engine::CanvasGroup* Modal(GameObject* parent, std::string_view name, std::string_view title, Vector2 size, std::function<void()> onClose) {
    return ui::BuildPanel(parent, {.name = name, .title = std::string(title), .size = size, .onClose = std::move(onClose)}).group;
}

// A header label keeps to its box, whatever the save holds: it shrinks to fit, and a name still too wide
// at the smallest size ends in an ellipsis.
engine::Text* Fitted(engine::Text* label, int size) {
    label->SetWrap(false);
    // The smallest size is half the wanted one but at least 10: size 24 may shrink to 12, size 16
    // only to 10.
    label->SetBestFit(true, std::max(10, size / 2), size);
    return label;
}

// Cuts a name so that it fits the label's box at the smallest font size. The label must have been
// through Fitted first, because the smallest size is read from its settings, and the width comes
// from SizeDelta, which is the box width for a label anchored to one point.
std::string FittedName(std::string name, engine::Text* label) {
    engine::TextSettings smallest = label->Settings();
    // Best fit is switched off in this copy, so the measurement uses exactly the smallest size;
    // the label keeps its own settings.
    smallest.bestFit = false;
    smallest.fontSize = smallest.minSize;
    const float width = label->Owner()->Transform().SizeDelta().x;
    if (engine::TextLayout::PreferredWidth(name, smallest) <= width) return name;
    std::u32string points;
    // The bytes are split into code points, since dropping single bytes could leave half of a
    // multi-byte character at the end.
    for (std::size_t i = 0; i < name.size();) points.push_back(engine::NextCodepoint(name, i));
    // One code point is dropped before each try, and the ellipsis, three bytes in UTF-8, is added
    // before measuring, so its width counts too. For a name of five letters the tries are four
    // letters, three and so on, and last the ellipsis alone. If even that is too wide, the result
    // is empty.
    while (!points.empty()) {
        points.pop_back();
        std::string cut;
        for (char32_t c : points) engine::AppendUtf8(cut, c);
        cut += "\xE2\x80\xA6";
        if (engine::TextLayout::PreferredWidth(cut, smallest) <= width) return cut;
    }
    return {};
}

// Fills the header strip and the parts that sit in the same band but hang on the root: speed
// buttons, date and week marks. The clock may be null; the controls are then still built, but
// nothing is registered with it and the rating dialog is left out.
void BuildHeader(GameObject* root, UIController* desktop, TimeController* clock) {
    auto* header = Blurred(root, "Header", 0, Color{0.05f, 0.06f, 0.11f, 0.55f});
    header->Transform().SetAnchors({0, 1}, {1, 1});
    header->Transform().SetPivot({0.5f, 1});
    // With both anchors on the top edge, these offsets make a strip 84 high over the full width;
    // the side panels begin at 104, 20 below it.
    header->Transform().SetOffsetMin({0, -84});
    header->Transform().SetOffsetMax({0, 0});
    desktop->backgroundElements.emplace_back(header->GetComponent<BlurDisabler>());

    // Left: the company, its money, fans and research points.
    auto* logo = style::Placed(header, "Logo", {0, 0.5f}, {48, 0}, {56, 56});
    auto* logoImage = logo->AddComponent<engine::RoundedImage>();
    logoImage->SetRadius(16);
    logoImage->SetSprite(CompanyLogoImage::SpriteOf(Data::LogoSprite));  // the slot's logo: built-in or from the gallery
    auto* name = Fitted(Label(header, "CompanyName", "", 22, {0, 0.5f}, {200, 14}, {210, 30}, engine::TextAnchor::MiddleLeft,
                              style::Text, true),
                        22);
    // The company name is written once, here, because FittedName needs the finished label; the
    // balance, fans and research texts are handed to the desktop to be filled later.
    name->SetText(FittedName(StoredNames::CompanyName(), name));
    auto* money = Fitted(Label(header, "Balance", "0", 24, {0, 0.5f}, {230, -16}, {220, 32}, engine::TextAnchor::MiddleLeft, style::Text, true), 24);
    desktop->balanceText = money;
    style::AddPicture(header, "BalanceIcon", "sprites/desktop/header-money", {0, 0.5f}, {106, -16}, {26, 26});
    style::AddPicture(header, "FansIcon", "sprites/desktop/header-fans", {0, 0.5f}, {340, 0}, {30, 30});
    desktop->fansText = Fitted(Label(header, "Fans", "0", 24, {0, 0.5f}, {450, 0}, {190, 34}, engine::TextAnchor::MiddleLeft, style::Text, true), 24);
    style::AddPicture(header, "ResearchIcon", "sprites/desktop/header-research", {0, 0.5f}, {555, 0}, {30, 30});
    desktop->researchPointsText =
        Fitted(Label(header, "ResearchPoints", "0", 24, {0, 0.5f}, {650, 0}, {150, 34}, engine::TextAnchor::MiddleLeft, style::Text, true), 24);

    // Centre: the calendar and the week.
    auto* calendar = style::Placed(header, "Calendar", {0.5f, 0.5f}, {0, 0}, {260, 80});
    calendar->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    (void)calendar;

    // Right: the speed buttons, the device clock and the desktop menu.
    auto* clockTexts = header->AddComponent<TimeTextsController>();
    clockTexts->minutesTexts.emplace_back(
        Label(header, "DeviceTime", "00:00", 24, {1, 0.5f}, {-120, 12}, {120, 30}, engine::TextAnchor::MiddleRight, style::Text, true));
    clockTexts->dateTexts.emplace_back(
        Label(header, "DeviceDate", "", 15, {1, 0.5f}, {-160, -16}, {200, 24}, engine::TextAnchor::MiddleRight, style::TextDim));
    // Kept in a variable and registered at the end of this function, so that headerSelectables
    // runs from left to right: the three speed buttons, the music button, the menu.
    auto* menuButton = style::AddButton(header, "MenuButton", "≡", {1, 0.5f}, {-30, 0}, {48, 48}, [desktop] { desktop->ClickMenuButton(); },
                                        Color{1, 1, 1, 0.12f}, 28);

    // Speed buttons and the date sit on the canvas itself (the clock's own names).
    static const char* const speeds[] = {"II", ">", ">>"};
    for (int speed = 0; speed < 3; ++speed) {
        // The buttons stand 62 apart and are 54 wide, starting 190 right of the middle, so speed 2
        // is placed at 314. The click asks for the clock's instance anew, since the clock passed
        // in may be null.
        auto* button = style::AddButton(root, "TimeSpeed" + std::to_string(speed), speeds[speed], {0.5f, 1},
                                             {190.0f + 62.0f * static_cast<float>(speed), -42}, {54, 46},
                                             [speed] { if (TimeController::Instance()) TimeController::Instance()->TimeScaleButton(speed); },
                                             Color{1, 1, 1, 1}, 20);
        if (clock) clock->tactSpeedButtons.push_back(button->Owner()->GetComponent<engine::Image>());
        auto* key = button->Owner()->AddComponent<ui::ButtonClickOnKey>();  // "1", "2", "3"
        key->type = ui::ButtonClickOnKey::Type::Key;
        key->button = std::to_string(speed + 1);
        desktop->headerSelectables.emplace_back(button);
    }
    auto* underline = style::Placed(root, "SpeedUnderline", {0.5f, 1}, {190, -70}, {40, 4});
    style::RoundedImage(underline->AddComponent<engine::Image>(), style::AccentCyan);
    if (clock) {
        clock->timeUnderline = underline;
        clock->buttonActiveColor = style::Accent;
        clock->buttonInactiveColor = Color{1, 1, 1, 0.12f};
    }
    desktop->dateText = Label(root, "Date", TimeController::GetDateString(), 26, {0.5f, 1}, {20, -32}, {200, 36},
                              engine::TextAnchor::MiddleCenter, style::Text, true);
    auto* week = style::Placed(root, "Week", {0.5f, 1}, {20, -62}, {150, 12});
    for (int d = 0; d < 7; ++d) {
        // Seven marks of 14 at steps of 22, from 9 to 141: they fill the 150-wide box with an
        // equal margin at both ends.
        auto* mark = style::Placed(week, "Day" + std::to_string(d), {0, 0.5f}, {9.0f + 22.0f * static_cast<float>(d), 0}, {14, 8});
        auto* image = mark->AddComponent<engine::Image>();
        style::RoundedImage(image, Color{1, 1, 1, 100.0f / 255.0f});
        image->SetPixelsPerUnitMultiplier(8.0f);
        desktop->weekdayImage.emplace_back(image);
    }

    // Expense pop-ups under the balance.
    auto* expenses = style::Placed(root, "Expenses", {0.5f, 1}, {-190, -150}, {360, 130});
    auto* stack = expenses->AddComponent<engine::VerticalLayoutGroup>();
    // The lines keep their own height of 40, so three of them take 120 of the 130 available.
    stack->SetChildControlHeight(false);
    stack->SetChildForceExpandHeight(false);
    stack->SetChildAlignment(engine::TextAnchorLayout::UpperLeft);
    for (int i = 0; i < 3; ++i) {
        auto* line = Label(expenses, "Expense" + std::to_string(i), "", 20, {0, 1}, {0, 0}, {360, 40}, engine::TextAnchor::MiddleLeft,
                           style::Danger, true);
        line->Owner()->SetActive(false);
        desktop->expensesTexts[static_cast<size_t>(i)] = line;
    }

    // The music-paused button beside the clock.
    auto* paused = style::AddButton(header, "MusicPaused", "♪", {1, 0.5f}, {-300, 0}, {46, 46}, [desktop] { desktop->UnpauseMusic(); },
                                         Color{1, 1, 1, 0.12f}, 22);
    desktop->musicPausedButton = paused->Owner();
    paused->Owner()->SetActive(false);
    desktop->headerSelectables.emplace_back(paused);
    desktop->headerSelectables.emplace_back(menuButton);

    // The store-rating prompt of the clock.
    if (clock) {
        // The dialog's handlers belong to the clock, hence the whole block depends on it. They
        // look up TimeController::Instance at the click and do nothing when there is none.
        auto* rate = Modal(root, "RatePanel", T("rate_title"), {640, 360}, [] { if (TimeController::Instance()) TimeController::Instance()->CloseRatePanel(); });
        auto* panel = rate->Owner()->Find("Panel");
        auto* text = Label(panel, "Text", LanguageController::GetCapString("rate_text"), 22, {0.5f, 0.5f}, {0, 20}, {540, 120},
                           engine::TextAnchor::MiddleCenter, style::TextDim);
        text->SetWrap(true);
        style::AddButton(panel, "Rate", T("rate_button"), {0.5f, 0}, {0, 60}, {260, 60},
                              [] { if (TimeController::Instance()) TimeController::Instance()->OpenAppPage(); }, style::Accent, 22);
        clock->ratePanel = rate->Owner();
        Keys(rate);
    }
}

// Builds one side column with its title and speed badge and returns it; CardList puts the
// scrolling list in it. The badge and its text come back through the two reference parameters.
GameObject* SidePanel(GameObject* root, std::string_view name, bool left, std::string_view title, UIController* desktop,
                      engine::Ref<GameObject>& speedObject, engine::Ref<engine::Text>& speedText, Color badge) {
    auto* panel = engine::GameObject::Create(std::string(name), root);
    auto& rect = panel->Transform();
    // Both columns are 400 wide and keep 20 from their screen edge: the left one spans 20 to 420
    // from the left, the right one the same measured back from the right, which is why its offsets
    // are negative.
    rect.SetAnchors(left ? Vector2{0, 0} : Vector2{1, 0}, left ? Vector2{0, 1} : Vector2{1, 1});
    rect.SetPivot({left ? 0.0f : 1.0f, 0.5f});
    rect.SetOffsetMin({left ? 20.0f : -420.0f, 25});
    rect.SetOffsetMax({left ? 420.0f : -20.0f, -104});
    auto* titleLabel = Label(panel, "Title", title, 22, {0, 1}, {0, -18}, {0, 32}, engine::TextAnchor::MiddleLeft, style::Text, true);
    titleLabel->Transform().SetAnchors({0, 1}, {1, 1});
    titleLabel->Transform().SetOffsetMin({8, -36});
    titleLabel->Transform().SetOffsetMax({-90, 0});
    auto* speed = style::Placed(panel, "Speed", {1, 1}, {-40, -18}, {76, 30});
    auto* back = speed->AddComponent<engine::RoundedImage>();
    back->SetRadius(15);
    back->SetColor(badge);
    speedText = Label(speed, "Text", "", 18, {0.5f, 0.5f}, {0, 0}, {76, 30}, engine::TextAnchor::MiddleCenter, style::Text, true);
    speedObject = speed;
    speed->SetActive(false);
    (void)desktop;
    return panel;
}

// Blurred card backgrounds keep the picture taken where the card stood. A card that has moved (the list
// scrolled or re-ordered, a card came or went) takes its picture again once it has come to rest.
class CardListBlur : public engine::Component {
public:
    engine::Ref<GameObject> content;
    // Compares each shown card with where it stood in the frame before. A difference only marks it
    // as moving; the picture is retaken in the first later frame in which nothing changed and the
    // card is in view, so a long scroll costs one retake per card at its end. Running in
    // LateUpdate, it sees the positions after the frame's Update calls.
    void LateUpdate() override {
        auto* list = content.Get();
        if (!list) return;
        // The cards' own positions are relative to the list, so scrolling does not change them;
        // the list's height has to be watched separately.
        const float listY = list->Transform().AnchoredPosition().y;
        const bool listMoved = listY != listY_;
        listY_ = listY;
        // Counts up before the loop, so a track seen in this frame never carries 0, which is kept
        // for one just inserted by the lookup below.
        ++generation_;
        for (const auto& child : list->Children()) {
            // A hidden card is passed over, so its track goes stale and is erased below; when
            // shown again it counts as new and takes a fresh picture.
            if (!child->ActiveSelf()) continue;
            // The vertical position and vertical scale are packed into one vector, so that a card
            // growing or shrinking in place counts as moving as well.
            const engine::Vector2 at{child->Transform().AnchoredPosition().y, child->Transform().LocalScale().y};
            auto& track = tracks_[child.get()];
            // For a card in view at y -60 in one frame, -50 in the next and -50 after that, the
            // second frame marks it as moving and the third retakes the picture.
            const bool moved = listMoved || track.generation == 0 || !(track.at == at);
            track.at = at;
            track.generation = generation_;
            if (moved) {
                track.moving = true;
            } else if (track.moving && ui::RectTransformExtensions::Overlaps(child->Transform(), Transform())) {
                // Cards out of sight keep their picture: they move again on their way into view.
                track.moving = false;
                for (auto* blur : child->GetComponentsInChildren<engine::BackgroundBlur>()) blur->Retake();
            }
        }
        // Tracks not touched in this frame belong to cards that were removed or hidden. Erasing
        // them keeps the map from growing and from holding addresses of destroyed objects.
        std::erase_if(tracks_, [this](const auto& entry) { return entry.second.generation != generation_; });
    }

private:
    struct Track {
        engine::Vector2 at;
        std::uint64_t generation = 0;
        bool moving = false;
    };
    std::unordered_map<const GameObject*, Track> tracks_;
    std::uint64_t generation_ = 0;
    float listY_ = 0;
};

// A list of cards that scrolls when they outgrow it. Its clip reaches `foldOut` units past the cards on
// one side (negative: the left), where a card folds out its buttons.
GameObject* CardList(GameObject* panel, std::string_view name, AnimatedLayoutVertical*& layout, float foldOut) {
    // The mask is widened by the fold-out and the list inside narrowed by as much, so the cards
    // keep the panel's width. With foldOut 140 the mask reaches 140 past the panel's right edge
    // and the list ends 140 before the mask does; with -190 the same happens on the left.
    auto* mask = style::Child(panel, std::string(name) + "Mask");
    mask->Transform().SetOffsetMin({std::min(foldOut, 0.0f), 0});
    mask->Transform().SetOffsetMax({std::max(foldOut, 0.0f), -44});
    mask->AddComponent<engine::RectMask2D>();
    auto* list = engine::GameObject::Create(std::string(name), mask);
    auto& rect = list->Transform();
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetOffsetMin({std::max(-foldOut, 0.0f), 0});
    rect.SetOffsetMax({std::min(-foldOut, 0.0f), 0});
    layout = list->AddComponent<AnimatedLayoutVertical>();
    layout->spacing = 12;
    layout->paddingDown = 12;
    layout->autoUpdate = false;
    layout->countOnlyActive = true;
    layout->fitContentSize = true;
    auto* scroll = mask->AddComponent<engine::ScrollRect>();
    // The content must be the list and not the mask: its height follows the cards, and the scroll
    // range comes from the difference between the two.
    scroll->SetContent(&rect);
    scroll->SetHorizontal(false);
    scroll->SetVertical(true);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(60);
    auto* follow = mask->AddComponent<ui::ScrollViewNavigation>();  // a card the keys reach scrolls into sight
    follow->topBorder = 8;
    follow->bottomBorder = 8;
    mask->AddComponent<CardListBlur>()->content = list;
    // Child 0 stays in place when the cards are ordered: a thin top spacer.
    auto* spacer = style::Placed(list, "Top", {0, 1}, {0, 0}, {0, 2});
    spacer->Transform().SetAnchors({0, 1}, {1, 1});
    spacer->Transform().SetPivot({0.5f, 0.5f});
    return list;
}

// Builds a hidden card with a title, a percentage and a bar, and returns the panel, bar and text
// through the reference parameters. Both cards made with it stand at the same place, at the top of
// the left column, 20 from the edge and 104 down.
void ProgressPanel(GameObject* root, std::string_view name, std::string_view title, engine::Ref<GameObject>& panelRef,
                   engine::Ref<engine::Image>& barRef, engine::Ref<engine::Text>& textRef, Color accent) {
    auto* panel = engine::GameObject::Create(std::string(name), root);
    auto& rect = panel->Transform();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({400, 170});
    rect.SetAnchoredPosition({20, -104});
    auto* back = panel->AddComponent<engine::BackgroundBlur>();
    back->SetRadius(20);
    back->SetColor(Color{0.1f, 0.12f, 0.2f, 0.8f});
    panel->AddComponent<BlurDisabler>();
    Label(panel, "Title", title, 24, {0.5f, 1}, {0, -34}, {360, 36}, engine::TextAnchor::MiddleLeft, style::Text, true);
    textRef = Label(panel, "Percent", "0%", 40, {0.5f, 0.5f}, {0, -8}, {360, 50}, engine::TextAnchor::MiddleLeft, accent, true);
    auto* track = style::Placed(panel, "Bar", {0.5f, 0}, {0, 30}, {360, 12});
    style::RoundedImage(track->AddComponent<engine::Image>(), Color{1, 1, 1, 0.12f});
    auto* fill = style::Child(track, "Fill")->AddComponent<engine::Image>();
    style::RoundedImage(fill, accent);
    fill->SetSlicedFill(true);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    barRef = fill;
    panelRef = panel;
    panel->SetActive(false);
}

// All ten offices are built at once and hidden, with each list filled in level order, so the
// office level is the index for the pictures and for all three colour lists.
void BuildOffices(GameObject* root, UIController* desktop) {
    auto* area = style::Placed(root, "Office", {0.5f, 0.5f}, {0, 10}, {760, 475});
    for (int level = 0; level < 10; ++level) {
        auto* picture = style::Child(area, "Office" + std::to_string(level));
        // Drawn sliced, its rounded corners in the picture: the renderer puts the slices together
        // once and then copies them whole, where a rounded textured mesh is drawn anew every frame.
        auto* image = picture->AddComponent<engine::Image>();
        // The loaded picture is wrapped in a new sprite with a 56-pixel border on each side, which
        // sliced drawing needs to keep the corners unstretched. If the picture cannot be loaded,
        // the image stays without a sprite and the office is still built.
        if (auto art = engine::Sprite::Load("sprites/desktop/office-" + std::to_string(level)); art && art->GetTexture())
            image->SetSprite(engine::Sprite::Create(art->SharedTexture(), {56, 56, 56, 56}));
        image->SetType(engine::Image::Type::Sliced);
        image->SetPixelsPerUnitMultiplier(2.0f);  // the picture has twice the layout's pixels
        image->SetRaycastTarget(false);
        desktop->offices.emplace_back(Office::Build(picture, level, Office::Desks(level)));
        picture->SetActive(false);
    }
    for (int level = 0; level < 10; ++level) {
        desktop->officeBackgroundElementColors.push_back(LevelColor(level, 0.72f));
        desktop->officeBackgroundElementColorsNoBlur.push_back(LevelColor(level, 0.96f));
        const Color e = LevelColor(level, 1);
        // Brightens the level's tint into a red: level 0 gives 0.95, 0.48 and 0.52. The cap
        // matters where the tint's own red is above 0.15: level 6 would otherwise reach 1.03.
        desktop->officeExpensesColors.push_back(Color{std::min(1.0f, 0.85f + e.r), 0.42f + e.g * 0.5f, 0.42f + e.b * 0.5f, 1});
    }
}

// Builds the row of app buttons, the grip that stands in for it when hidden, and the market panel.
// appIcons must be filled already, since a button takes its icon by slot.
void BuildTaskbar(GameObject* root, UIController* desktop) {
    auto* bar = engine::GameObject::Create("Taskbar", root);
    auto& rect = bar->Transform();
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetSizeDelta({600, 110});
    rect.SetAnchoredPosition({0, TaskbarDrag::ShownY});
    auto* back = bar->AddComponent<engine::BackgroundBlur>();
    back->SetRadius(30);
    back->SetColor(Color{0.06f, 0.07f, 0.13f, 0.62f});
    bar->AddComponent<BlurDisabler>();
    auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
    row->SetPadding({18, 18, 10, 10});
    row->SetSpacing(12);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    row->SetChildAlignment(engine::TextAnchorLayout::MiddleCenter);
    auto* fit = bar->AddComponent<engine::ContentSizeFitter>();
    // The width follows the shown buttons: five apps and the market button need 36 of padding, 450
    // and 70 for the buttons and 60 for the five gaps, 616 in all.
    fit->SetHorizontalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    desktop->taskbarParent = bar;
    desktop->taskbarAppsLayout = bar;
    auto* drag = bar->AddComponent<TaskbarDrag>();
    desktop->taskbarDrag = drag;

    // All taskbar buttons are created here and hidden, in slot order, so the slot is the index
    // into taskbarButtons and taskbarPings whether or not an app is added.
    for (int slot = 0; slot < UIController::TaskbarSlots; ++slot) {
        auto* button = engine::GameObject::Create("App" + std::to_string(slot), bar);
        button->Transform().SetSizeDelta({90, 90});
        auto* image = button->AddComponent<engine::Image>();
        image->SetSprite(desktop->appIcons[static_cast<size_t>(slot)]);
        button->AddComponent<TaskbarButton>()->slot = slot;
        // A plain Selectable and no Button: TaskbarButton handles the press, release and submit
        // itself, and this part only makes the icon reachable by keys.
        button->AddComponent<engine::Selectable>()->SetTargetGraphic(image);
        auto* ping = style::Placed(button, "Ping", {1, 1}, {-10, -10}, {22, 22});
        auto* pingImage = ping->AddComponent<engine::Image>();
        pingImage->SetSprite(engine::Sprite::Load("sprites/desktop/ping"));
        // Fully transparent until something gives it an alpha, and without raycasts, so a press on
        // this corner still reaches the button.
        pingImage->SetColor(Color{1, 1, 1, 0});
        pingImage->SetRaycastTarget(false);
        desktop->taskbarButtons.emplace_back(image);
        desktop->taskbarPings.emplace_back(pingImage);
        button->SetActive(false);
    }
    auto* market = style::AddButton(bar, "AddApps", "+", {0, 0.5f}, {0, 0}, {70, 70}, [desktop] { desktop->ClickAddApps(); },
                                         Color{1, 1, 1, 0.14f}, 36);
    desktop->addAppsButton = market->Owner();
    // The taskbar is the desktop's default control: the keys come back to the button they left.
    auto* keys = ListKeys(bar, "Keys", false);
    desktop->taskbarList = keys;
    desktop->defaultSelectable = keys->Owner()->GetComponent<engine::Selectable>();
    for (auto& icon : desktop->taskbarButtons) Remembered(keys, icon->Owner()->GetComponent<engine::Selectable>());
    Remembered(keys, market);

    // The grip shown while the taskbar is hidden.
    auto* handle = style::Placed(root, "TaskbarHandle", {0.5f, 0}, {0, 12}, {160, 16});
    auto* grip = handle->AddComponent<engine::Image>();
    style::RoundedImage(grip, Color{1, 1, 1, 0.35f});
    grip->SetPixelsPerUnitMultiplier(6.0f);
    auto* gripButton = handle->AddComponent<engine::Button>();
    gripButton->SetTargetGraphic(grip);
    // A click on the grip runs a whole drag in one go, from 0 to the shown height, so the taskbar
    // comes up by the same code as when it is pulled.
    gripButton->onClick.AddListener([drag] {
        drag->BeginDragAt(0);
        drag->DragTo(TaskbarDrag::ShownY);
        drag->EndDrag();
    });
    handle->SetActive(false);
    drag->handle = handle;
    desktop->taskbarHandleSelectable = gripButton;
    auto* arrow = style::AddPicture(root, "TaskbarArrow", "sprites/desktop/arrow-up", {0.5f, 0}, {0, 34}, {34, 20}, Color{1, 1, 1, 0});
    drag->arrow = arrow;

    // The app market above the taskbar.
    auto* panel = style::Placed(root, "AddAppsPanel", {0.5f, 0}, {0, 25}, {720, 780});
    panel->Transform().SetPivot({0.5f, 0});
    auto* group = panel->AddComponent<engine::CanvasGroup>();
    auto* pb = panel->AddComponent<engine::BackgroundBlur>();
    pb->SetRadius(28);
    pb->SetColor(Color{0.08f, 0.1f, 0.18f, 0.9f});
    panel->AddComponent<BlurDisabler>()->isDynamic = true;  // it flies in: its blur follows
    Label(panel, "Title", T("market_title"), 28, {0.5f, 1}, {0, -36}, {640, 44}, engine::TextAnchor::MiddleLeft, style::Text, true);
    auto* marketClose =
        style::AddButton(panel, "Close", "×", {1, 1}, {-38, -36}, {48, 48}, [desktop] { desktop->ClickAddApps(); }, Color{1, 1, 1, 0.1f}, 28);
    ui::InputPanel::Attach(panel, marketClose);
    auto* rows = style::Child(panel, "Rows");
    // Between the 72 for the title and the 18 at the bottom, 690 of the 780 remain: twelve rows of
    // 54 with gaps of 2 take 670.
    rows->Transform().SetOffsetMin({18, 18});
    rows->Transform().SetOffsetMax({-18, -72});
    auto* list = rows->AddComponent<engine::VerticalLayoutGroup>();
    list->SetSpacing(2);
    list->SetChildControlHeight(false);
    list->SetChildForceExpandHeight(false);
    list->SetChildControlWidth(true);
    desktop->addAppsPanel = panel;
    desktop->addAppsCg = group;
    desktop->addAppsParent = rows;
    desktop->appItemTemplate = [](GameObject* parent) {
        auto* item = AppItem::Build(parent);
        item->Owner()->Transform().SetSizeDelta({0, 54});
        return item;
    };
    panel->SetActive(false);
}

// Creates four notices, each hidden and with a CanvasGroup through which it can be faded. The
// desktop gets references to the parts that change: texts, icons and the bar.
void BuildNotices(GameObject* root, UIController* desktop) {
    // General notice: top centre, under the header.
    auto* notice = style::Placed(root, "Notification", {0.5f, 1}, {0, -160}, {620, 110});
    desktop->notificationCg = notice->AddComponent<engine::CanvasGroup>();
    auto* nb = notice->AddComponent<engine::BackgroundBlur>();
    nb->SetRadius(24);
    nb->SetColor(Color{0.08f, 0.1f, 0.2f, 0.9f});
    notice->AddComponent<BlurDisabler>();
    Clickable(notice, [desktop] { desktop->ClickNotification(); });
    desktop->notificationIcon = style::AddPicture(notice, "Icon", "sprites/desktop/notice", {0, 0.5f}, {58, 0}, {64, 64});
    desktop->notificationTitle = Label(notice, "Title", "", 22, {0, 1}, {330, -30}, {480, 32}, engine::TextAnchor::MiddleLeft, style::Text, true);
    auto* description = Label(notice, "Text", "", 18, {0, 0}, {330, 38}, {480, 54}, engine::TextAnchor::UpperLeft, style::TextDim);
    description->SetWrap(true);
    desktop->notificationDescription = description;
    notice->SetActive(false);

    // App notice: a bubble over the taskbar button.
    auto* bubble = style::Placed(root, "AppNotification", {0.5f, 0}, {0, 200}, {420, 64});
    desktop->appNotificationCanvasGroup = bubble->AddComponent<engine::CanvasGroup>();
    auto* bubbleBack = bubble->AddComponent<engine::RoundedImage>();
    bubbleBack->SetRadius(20);
    bubbleBack->SetColor(Color{0.96f, 0.97f, 1, 0.96f});
    Clickable(bubble, [desktop] { desktop->ClickAppNotification(); });
    // Handed over as a rectangle too, because the bubble is built at the middle and has to be
    // moved over the button of the app it speaks for.
    desktop->appNotificationRT = bubble;
    auto* bubbleText = Label(bubble, "Text", "", 19, {0.5f, 0.5f}, {0, 0}, {390, 56}, engine::TextAnchor::MiddleCenter,
                             Color{0.08f, 0.1f, 0.2f, 1}, true);
    bubbleText->SetWrap(true);
    desktop->appNotificationText = bubbleText;
    bubble->SetActive(false);

    // Progress notice: a gradient card with a filling bar.
    auto* progress = style::Placed(root, "ProgressNotification", {0.5f, 1}, {0, -160}, {560, 96});
    desktop->progressNotificationCg = progress->AddComponent<engine::CanvasGroup>();
    Clickable(progress, [desktop] { desktop->ClickProgressNotification(); });
    auto* face = style::Child(progress, "Face");
    auto* faceImage = face->AddComponent<engine::RoundedImage>();
    faceImage->SetRadius(24);
    faceImage->SetColor(Color{1, 1, 1, 1});
    auto* gradient = face->AddComponent<engine::Gradient>();
    gradient->SetColors(style::Accent, style::AccentCyan);
    desktop->progressNotificationGradient = gradient;
    desktop->progressNotificationIcon = style::AddPicture(progress, "Icon", "sprites/desktop/notice", {0, 0.5f}, {52, 6}, {56, 56});
    desktop->progressNotificationText =
        Label(progress, "Text", "", 21, {0, 0.5f}, {320, 10}, {430, 50}, engine::TextAnchor::MiddleLeft, style::Text, true);
    auto* track = style::Placed(progress, "Bar", {0.5f, 0}, {30, 18}, {420, 8});
    style::RoundedImage(track->AddComponent<engine::Image>(), Color{1, 1, 1, 0.25f});
    auto* fill = style::Child(track, "Fill")->AddComponent<engine::Image>();
    style::RoundedImage(fill, Color{1, 1, 1, 1});
    fill->SetSlicedFill(true);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    desktop->progressNotificationProgressBar = fill;
    progress->SetActive(false);

    // The title of a new track, bottom left.
    auto* music = style::Placed(root, "Music", {0, 0}, {250, 60}, {440, 56});
    desktop->musicCanvasGroup = music->AddComponent<engine::CanvasGroup>();
    auto* mb = music->AddComponent<engine::RoundedImage>();
    mb->SetRadius(18);
    mb->SetColor(Color{0.05f, 0.06f, 0.12f, 0.8f});
    style::AddPicture(music, "Icon", "sprites/icons/music", {0, 0.5f}, {32, 0}, {30, 30});
    desktop->musicText = Label(music, "Text", "", 19, {0, 0.5f}, {240, 0}, {370, 40}, engine::TextAnchor::MiddleLeft, style::Text);
    music->SetActive(false);
}

// Builds the dialogs that lie over the desktop. The menu's optional entries are decided while
// building, so the openers and the feedback builder have to be set beforehand; setting one later
// adds no button.
void BuildPanels(GameObject* root, UIController* desktop) {
    // Discount: five choices, or closing without one.
    auto* sale = Modal(root, "SalePanel", T("sale_title"), {720, 330}, [desktop] { desktop->CloseSalePanel(); });
    auto* salePanel = sale->Owner()->Find("Panel");
    Label(salePanel, "Text", LanguageController::GetCapString("sale_text"), 20, {0.5f, 1}, {0, -110}, {620, 50},
          engine::TextAnchor::MiddleCenter, style::TextDim)
        ->SetWrap(true);
    for (int i = 0; i < 5; ++i) {
        // The choices run from 10 to 50 percent and stand 128 apart around the middle one, 30
        // percent at x 0. The handler gets the discount itself, not the price that remains.
        const int percent = 10 * (i + 1);
        style::AddButton(salePanel, "Sale" + std::to_string(percent), "-" + std::to_string(percent) + "%", {0.5f, 0},
                              {-256.0f + 128.0f * static_cast<float>(i), 80}, {112, 70},
                              [desktop, percent] { desktop->SelectSalePercent(percent); }, style::Accent, 24);
    }
    desktop->salePanel = sale;
    Keys(sale);

    // The desktop menu: every app, the main menu and quitting.
    auto* menu = Modal(root, "MenuPanel", T("desktop_menu"), {1020, 560}, [desktop] { desktop->CloseMenuPanel(); });
    auto* menuPanel = menu->Owner()->Find("Panel");
    for (int slot = 0; slot < UIController::AppSlots; ++slot) {
        // Seven tiles to a row, 132 apart and centred: slots 0 and 6 stand at -396 and 396, and
        // slot 7 begins the second row at y -60.
        const float x = -396.0f + 132.0f * static_cast<float>(slot % 7);
        const float y = 90.0f - 150.0f * static_cast<float>(slot / 7);
        auto* button = style::Placed(menuPanel, "MenuApp" + std::to_string(slot), {0.5f, 0.5f}, {x, y}, {112, 130});
        auto* icon = button->AddComponent<engine::Image>();
        // The transparent picture spans the whole 112 by 130 tile, so the name and the space
        // around the icon take the click as well as the icon.
        icon->SetColor(Color{1, 1, 1, 0});
        auto* press = button->AddComponent<engine::Button>();
        press->SetTargetGraphic(icon);
        press->onClick.AddListener([desktop, slot] {
            desktop->CloseMenuPanel();
            desktop->OpenAppFromMenu(slot);
        });
        style::AddPicture(button, "Icon", "", {0.5f, 1}, {0, -42}, {76, 76})->SetSprite(desktop->appIcons[static_cast<size_t>(slot)]);
        Label(button, "Name", T(kAppKeys[static_cast<size_t>(slot)]), 15, {0.5f, 0}, {0, 18}, {124, 34}, engine::TextAnchor::MiddleCenter,
              style::Text);
    }
    // The mock desktop computer, in the grid's free place after the apps; hidden during the tutorial.
    if (MockDesktopOpener()) {
        const int place = UIController::AppSlots;
        const float x = -396.0f + 132.0f * static_cast<float>(place % 7);
        const float y = 90.0f - 150.0f * static_cast<float>(place / 7);
        auto* button = style::Placed(menuPanel, "MockDesktop", {0.5f, 0.5f}, {x, y}, {112, 130});
        auto* icon = button->AddComponent<engine::Image>();
        icon->SetColor(Color{1, 1, 1, 0});
        auto* press = button->AddComponent<engine::Button>();
        press->SetTargetGraphic(icon);
        press->onClick.AddListener([desktop] {
            desktop->CloseMenuPanel();
            // The opener is read again at the click, so one replaced after the build is used and
            // one that has been emptied does nothing.
            if (auto& open = MockDesktopOpener()) open();
        });
        style::AddPicture(button, "Icon", "sprites/osdesktop/computer", {0.5f, 1}, {0, -42}, {76, 76});
        Label(button, "Name", T("os_desk_open"), 15, {0.5f, 0}, {0, 18}, {124, 34}, engine::TextAnchor::MiddleCenter, style::Text);
        desktop->mockDesktopEntry = button;
    }
    const bool feedback = static_cast<bool>(FeedbackForm::builder);
    const bool sandbox = static_cast<bool>(SandboxOpener());
    // The bottom row, left to right: the sandbox, the main menu, the feedback form, quitting.
    const int buttons = 2 + (feedback ? 1 : 0) + (sandbox ? 1 : 0);
    // Four buttons have to be narrower to fit: 4 times 230 and three gaps of 20 make 980 of the
    // panel's 1020. Three at 260 take 820.
    const float width = buttons > 3 ? 230.0f : 260.0f;
    int placed = 0;
    // Each call hands out the next place from the left, so the order of the calls is the order of
    // the row. Two buttons get -140 and 140; four get -375, -125, 125 and 375.
    auto nextX = [&] { return (static_cast<float>(placed++) - static_cast<float>(buttons - 1) / 2.0f) * (width + 20.0f); };
    if (sandbox)
        style::AddButton(menuPanel, "Sandbox", T("sandbox"), {0.5f, 0}, {nextX(), 60}, {width, 60}, [desktop] {
            desktop->CloseMenuPanel();
            if (auto& open = SandboxOpener()) open();
        }, style::PanelLight, 22);
    style::AddButton(menuPanel, "MainMenu", T("main_menu"), {0.5f, 0}, {nextX(), 60}, {width, 60}, [desktop] { desktop->MainMenu(); },
                     style::PanelLight, 22);
    // The feedback button is created further down, after its form, but its place is taken now, or
    // it would land right of Quit.
    const float feedbackX = feedback ? nextX() : 0.0f;
    style::AddButton(menuPanel, "Quit", T("quit"), {0.5f, 0}, {nextX(), 60}, {width, 60}, [desktop] { desktop->QuitApp(); }, style::Danger, 22);
    desktop->menuPanel = menu;
    Keys(menu);
    // The feedback form opens over the menu, which keeps the calendar paused meanwhile.
    if (feedback) {
        // The close handler is passed to the builder before the form exists, so it shares this
        // holder, which is filled when the builder returns. Both handlers go through it and do
        // nothing if the form is gone.
        auto held = std::make_shared<engine::Ref<engine::CanvasGroup>>();
        auto* form = FeedbackForm::builder(root, [held] {
            if (auto* f = held->Get(); f && f->Owner()->ActiveSelf()) ui::Fade::Out(f);
        });
        *held = engine::Ref<engine::CanvasGroup>(form);
        style::AddButton(menuPanel, "Feedback", T("feedback"), {0.5f, 0}, {feedbackX, 60}, {width, 60}, [held] {
            if (auto* f = held->Get()) {
                // The form is made active and set to alpha 0 before the fade starts, so it does
                // not flash at full strength for a frame.
                f->Owner()->SetActive(true);
                f->SetAlpha(0.0f);
                ui::Fade::In(f);
            }
        }, style::PanelLight, 22);
        Keys(form);
    }

    // Not enough money.
    auto* money = Modal(root, "NotEnoughMoney", T("not_enough_money"), {600, 300}, [desktop] { desktop->CloseNotEnoughMoneyPanel(); });
    Label(money->Owner()->Find("Panel"), "Text", LanguageController::GetCapString("not_enough_money_text"), 21, {0.5f, 0.5f}, {0, -20},
          {500, 100}, engine::TextAnchor::MiddleCenter, style::TextDim)
        ->SetWrap(true);
    // Refused payments happen over the release screen too: the notice lies above it.
    money->Owner()->AddComponent<engine::Canvas>()->SetSortOrder(35);
    // The canvas order of 35 stands above the app windows at 20 and the zoom icon at 25, and below
    // the tutorial at 40.
    desktop->notEnoughMoneyPanel = money;
    Keys(money);
}

}  // namespace

// Adds the UIController to the controllers object and fills it part by part. The TimeController is
// only looked up there, not created, so it must have been added before for the header to register
// its controls with it.
UIController* DesktopScreen::BuildDesktop(GameObject* root, GameObject* controllers) {
    auto* desktop = controllers->AddComponent<UIController>();
    auto* clock = controllers->GetComponent<TimeController>();
    // The root's canvas comes first in this list, and BuildTutorial later takes entry 0 as the
    // desktop's own layer.
    desktop->menuCanvases.emplace_back(root->GetComponent<engine::Canvas>());
    // Icons and names are filled before the builders run, since the taskbar, the menu and the app
    // windows read appIcons by slot.
    for (int slot = 0; slot < UIController::AppSlots; ++slot) {
        desktop->appIcons.push_back(engine::Sprite::Load("sprites/apps/app-" + std::to_string(slot)));
        desktop->appNames.emplace_back(kAppKeys[static_cast<size_t>(slot)]);
    }
    desktop->errorIcon = engine::Sprite::Load("sprites/desktop/notice-error");

    BuildOffices(root, desktop);
    BuildHeader(root, desktop, clock);

    auto* left = SidePanel(root, "Developments", true, T("developments"), desktop, desktop->developmentsSpeedObject,
                           desktop->developmentsSpeedText, Color{0.28f, 0.85f, 0.52f, 0.9f});
    AnimatedLayoutVertical* devLayout = nullptr;
    desktop->developmentsParent = CardList(left, "List", devLayout, 140);  // pause and cancel fold out right
    desktop->developmentsLayout = devLayout;
    desktop->leftPanel = left;
    auto* devKeys = ListKeys(left, "Keys", true);
    desktop->developmentsList = devKeys;
    desktop->developmentsListSelectable = devKeys->Owner()->GetComponent<engine::Selectable>();
    engine::Ref<ui::ScrollViewNavigation> devFollow = left->Find("ListMask")->GetComponent<ui::ScrollViewNavigation>();
    // Builds a card and wires it to this list: scrolling into view, remembering the last
    // selection, and the key links of its two fold-out buttons.
    desktop->developmentTemplate = [devKeys, devFollow](GameObject* parent) {
        auto* card = MenuDevelopment::Build(parent);
        auto* self = card->selectable.Get();
        card->Owner()->AddComponent<ui::ScrollViewNavigationItem>()->scrollViewNavigation = devFollow;
        Remembered(devKeys, self);
        // Pause and cancel fold out right of the card: a column beside it.
        auto* pause = card->pauseButtonSelectable.Get();
        auto* cancel = card->Owner()->Find("Buttons/Cancel");
        if (auto* stop = cancel ? cancel->GetComponent<engine::Selectable>() : nullptr; pause && stop) {
            // Runs once in each direction, so up and down both lead from pause to cancel and back;
            // with only two buttons, one step either way reaches the other. Left returns to the
            // card.
            for (auto [from, to] : {std::pair{pause, stop}, std::pair{stop, pause}}) {
                auto& nav = from->Nav();
                nav.mode = engine::NavigationLinks::Mode::Explicit;
                nav.up = to;
                nav.down = to;
                nav.left = self;
                // Asked while the card is built, not at the key press; with no function installed
                // the right key leads nowhere.
                nav.right = MenuDevelopment::DefaultSelectable ? MenuDevelopment::DefaultSelectable() : nullptr;
            }
        }
        return card;
    };
    auto* right = SidePanel(root, "Sellings", false, T("sellings"), desktop, desktop->sellingsSpeedObject, desktop->sellingsSpeedText,
                            Color{1.0f, 0.39f, 0.39f, 0.9f});
    AnimatedLayoutVertical* sellLayout = nullptr;
    desktop->sellingsParent = CardList(right, "List", sellLayout, -190);  // the side panel folds out left
    desktop->sellingsLayout = sellLayout;
    desktop->sellingsMaskRectTransform = right->Find("ListMask");
    auto* sellKeys = ListKeys(right, "Keys", true);
    desktop->sellingsList = sellKeys;
    desktop->sellingsListSelectable = sellKeys->Owner()->GetComponent<engine::Selectable>();
    engine::Ref<ui::ScrollViewNavigation> sellFollow = right->Find("ListMask")->GetComponent<ui::ScrollViewNavigation>();
    desktop->sellingTemplate = [sellKeys, sellFollow](GameObject* parent) {
        auto* card = SellingComponent::Build(parent);
        if (auto* body = card->selectable.Get()) {
            auto* item = body->Owner()->AddComponent<ui::ScrollViewNavigationItem>();
            item->scrollViewNavigation = sellFollow;
            // The keys select the card's body, but the whole card is to come into view, so its
            // rectangle is the one scrolled to.
            item->positionRectTransform = card;
            Remembered(sellKeys, body);
        }
        return card;
    };
    ProgressPanel(root, "OSPatch", T("os_patch"), desktop->osPatchPanel, desktop->osPatchProgressBar, desktop->osPatchProgressText,
                  style::AccentCyan);
    ProgressPanel(root, "GovernmentalOrder", T("governmental_order"), desktop->governmentalOrderPanel,
                  desktop->governmentalOrderProgressBar, desktop->governmentalOrderProgressText, style::Success);

    BuildTaskbar(root, desktop);
    if (auto* drag = desktop->taskbarDrag.Get()) {
        drag->leftPanel = left;
        drag->rightPanel = right;
    }
    BuildNotices(root, desktop);
    BuildPanels(root, desktop);
    return desktop;
}

namespace {
// An empty entry means that no builder is installed for the slot; BuildApps then gives the window
// a TitleApp.
std::array<DesktopScreen::AppBuilder, AppsManager::Slots>& AppBuilders() {
    static std::array<DesktopScreen::AppBuilder, AppsManager::Slots> builders;
    return builders;
}
}  // namespace

void DesktopScreen::SetSandboxOpener(std::function<void()> open) { SandboxOpener() = std::move(open); }
void DesktopScreen::SetMockDesktopOpener(std::function<void()> open) { MockDesktopOpener() = std::move(open); }

// Stores the builder for a later BuildApps, which reads the table once; a builder set after that
// has no effect on windows already built. A slot outside 0 to 12 is ignored.
void DesktopScreen::SetAppBuilder(int slot, AppBuilder builder) {
    if (slot < 0 || slot >= AppsManager::Slots) return;
    AppBuilders()[static_cast<size_t>(slot)] = std::move(builder);
}

// Creates one window per slot and an app for each; the holder object is where the app components
// are gathered. The windows are objects of their own, outside the desktop root, and
// BuildTutorial's paths such as App0/Body rely on their names.
void DesktopScreen::BuildApps(UIController* desktop) {
    auto* holder = engine::GameObject::Create("Apps");
    for (int slot = 0; slot < UIController::AppSlots; ++slot) {
        auto* window = engine::GameObject::Create("App" + std::to_string(slot));
        window->Transform().Stretch();
        window->AddComponent<engine::Canvas>()->SetSortOrder(20);
        auto* group = window->AddComponent<engine::CanvasGroup>();
        auto* mask = window->AddComponent<engine::RoundedMask>();
        mask->SetEnabled(false);
        auto* clip = window->AddComponent<engine::RectMask2D>();
        clip->SetEnabled(false);
        auto* body = style::Child(window, "Body");
        auto* back = body->AddComponent<engine::Image>();
        back->SetColor(Color{0.07f, 0.08f, 0.14f, 1});
        auto* bar = style::Placed(body, "TitleBar", {0, 1}, {0, 0}, {0, 90});
        bar->Transform().SetAnchors({0, 1}, {1, 1});
        bar->Transform().SetPivot({0.5f, 1});
        bar->AddComponent<engine::Image>()->SetColor(Color{1, 1, 1, 0.05f});
        style::AddPicture(bar, "Icon", "", {0, 0.5f}, {56, 0}, {56, 56})->SetSprite(desktop->appIcons[static_cast<size_t>(slot)]);
        Label(bar, "Title", T(kAppKeys[static_cast<size_t>(slot)]), 32, {0, 0.5f}, {330, 0}, {480, 50}, engine::TextAnchor::MiddleLeft,
              style::Text, true);
        auto* close = style::AddButton(bar, "Close", "×", {1, 0.5f}, {-50, 0}, {60, 60}, [] { if (UIController::Instance) UIController::Instance->CloseApp(); },
                              Color{1, 1, 1, 0.1f}, 34);
        // The text key is the title key with _info added, such as app_news_info. The label is
        // added before the builder runs, so a builder finds it in the body under the name Coming.
        auto* soon = Label(body, "Coming", LanguageController::GetCapString(std::string(kAppKeys[static_cast<size_t>(slot)]) + "_info"), 24,
                           {0.5f, 0.5f}, {0, 0}, {900, 120}, engine::TextAnchor::MiddleCenter, style::TextDim);
        soon->SetWrap(true);
        ui::InputPanel::Attach(window, close);  // Cancel closes the app as its close button does
        window->SetActive(false);

        // An app the assembly installed builds itself in the window; the others keep their titled window.
        const AppBuilder& build = AppBuilders()[static_cast<size_t>(slot)];
        // The builder gets the holder for its component and the body for its contents. It may
        // return null, which falls back to TitleApp just as a missing builder does.
        App* app = build ? build(holder, body) : nullptr;
        if (!app) app = holder->AddComponent<TitleApp>();
        // AppsManager files the app under this number, so it has to be set before the manager is
        // added below.
        app->appID = slot;
        app->appKey = kAppKeys[static_cast<size_t>(slot)];
        app->appIcon = desktop->appIcons[static_cast<size_t>(slot)];
        app->canvas = window;
        app->canvasGroup = group;
        app->softMask = mask;
        app->rectMask2D = clip;

        // The info panel above the taskbar button, shown while the button is held.
        if (auto* button = desktop->TaskbarButton(slot)) {
            // Being a child of the taskbar button, the panel moves with it. A slot for which
            // TaskbarButton gives null gets no info panel.
            auto* info = style::Placed(button->Owner(), "Info", {0.5f, 1}, {0, 70}, {280, 70});
            auto* infoCg = info->AddComponent<engine::CanvasGroup>();
            // The panel must not catch the pointer, or it could take the release of the very press
            // that shows it.
            infoCg->SetBlocksRaycasts(false);
            auto* infoBack = info->AddComponent<engine::RoundedImage>();
            infoBack->SetRadius(18);
            infoBack->SetColor(Color{0.05f, 0.06f, 0.12f, 0.92f});
            app->infoTitle = Label(info, "Title", "", 20, {0.5f, 0.5f}, {0, 0}, {260, 56}, engine::TextAnchor::MiddleCenter, style::Text, true);
            app->infoPanel = infoCg;
            info->SetActive(false);
        }
    }
    // Comes after all the apps, because its Awake collects the App components already on the
    // holder; one placed on another object would not be found.
    holder->AddComponent<AppsManager>();

    // The icon that covers a zooming window.
    auto* zoom = engine::GameObject::Create("OpenAppAnim");
    zoom->Transform().Stretch();
    zoom->AddComponent<engine::Canvas>()->SetSortOrder(25);
    auto* icon = style::Placed(zoom, "Icon", {0.5f, 0.5f}, {0, 0}, {90, 90});
    auto* image = icon->AddComponent<engine::Image>();
    image->SetRaycastTarget(false);
    desktop->openAppAnimImage = image;
    icon->SetActive(false);
}

// Creates one panel per tutorial step, the hint panels, and the lists that TrainingController
// works from. panels, texts, keys and stepTargets all share the step number as their index, so
// their order must stay the same.
TrainingController* DesktopScreen::BuildTutorial(GameObject* controllers, UIController* desktop) {
    auto* training = controllers->AddComponent<TrainingController>();
    auto* layer = engine::GameObject::Create("Training");
    layer->Transform().Stretch();
    layer->AddComponent<engine::Canvas>()->SetSortOrder(40);
    training->canvas = layer;
    training->addAppsButton = desktop->addAppsButton;
    for (int step = 0; step < TrainingController::Steps; ++step) {
        auto* panel = style::Placed(layer, "Step" + std::to_string(step), {0.5f, 0}, {0, 330}, {760, 220});
        auto* group = panel->AddComponent<engine::CanvasGroup>();
        auto* back = panel->AddComponent<engine::BackgroundBlur>();
        back->SetRadius(26);
        // Opaque: the blurred screen shows darkened, but no sharp text or device through the step's own words.
        back->SetColor(Color{0.07f, 0.09f, 0.18f, 1.0f});
        panel->AddComponent<BlurDisabler>();
        style::AddPicture(panel, "Guide", "sprites/desktop/guide", {0, 1}, {64, -64}, {84, 84});
        Label(panel, "Step", std::to_string(step + 1) + " / " + std::to_string(TrainingController::Steps), 16, {1, 1}, {-70, -26},
              {120, 24}, engine::TextAnchor::MiddleRight, style::TextDim);
        auto* text = Label(panel, "Text", "", 21, {0, 1}, {0, 0}, {0, 0}, engine::TextAnchor::UpperLeft, style::Text);
        text->Transform().SetAnchors({0, 0}, {1, 1});
        // The text fills the panel except for 124 at the left for the guide picture, 70 at the
        // bottom for the buttons and 44 at the top for the counter.
        text->Transform().SetOffsetMin({124, 70});
        text->Transform().SetOffsetMax({-30, -44});
        text->SetWrap(true);
        auto* next = style::AddButton(panel, "Continue", T("training_continue"), {1, 0}, {-110, 40}, {180, 52},
                                      [training] { training->NextPage(); }, style::Accent, 20);
        auto* skip = style::AddButton(panel, "Skip", T("training_skip"), {0, 0}, {100, 40}, {160, 46},
                                      [training] { training->SkipTutorialClick(); }, Color{1, 1, 1, 0.1f}, 18);
        desktop->tutorialKeys.push_back({panel, next, skip});
        training->panels.emplace_back(group);
        training->texts.emplace_back(text);
        training->keys.push_back("step_" + std::to_string(step));
        panel->SetActive(false);
    }
    // Where the step panels may stand, best first: wide under the middle, wide at the top, narrow at either
    // side, narrow in a lower corner, slim at either edge (beside the wizard's preview), wide at the bottom.
    training->spots = {{{0.5f, 0}, {0, 330}, {760, 220}},  {{0.5f, 1}, {0, -230}, {760, 220}}, {{0, 0.5f}, {250, -45}, {440, 330}},
                       {{1, 0.5f}, {-250, -45}, {440, 330}}, {{0, 0}, {250, 190}, {440, 330}},    {{1, 0}, {-250, 190}, {440, 330}},
                       {{0, 0.5f}, {190, -40}, {340, 430}},  {{1, 0.5f}, {-190, -40}, {340, 430}}, {{0.5f, 0}, {0, 125}, {760, 220}}};
    // What each step points at: its panel stands clear of it.
    const std::string wizard = "App0/Body/Creation/";
    // Used for any step beyond the sixteen listed below: the loop after the list repeats it until
    // there is an entry for each step.
    const std::vector<std::string> apps = {"Canvas/Taskbar", "Canvas/Header", "App1/Body/TitleBar", "App3/Body/TitleBar",
                                           "App4/Body/TitleBar", "App5/Body/TitleBar"};
    // The place in this list is the step number, counted from 0: entry 7 names the price panel and
    // entry 11 the presentation's selection. Inserting a line shifts the targets of all the steps
    // after it.
    training->stepTargets = {
        {"Canvas/Taskbar"},
        {"Canvas/Taskbar"},
        {wizard + "NamePanel/NameBlock", wizard + "NamePanel/SmartphoneTypes"},
        {wizard + "NamePanel/NameBlock", wizard + "CharacteristicsPanel/Characteristics", wizard + "ComponentsSelection", wizard + "BottomPanel",
         wizard + "DesignPage"},
        {wizard + "ComponentsSelection", wizard + "BottomPanel", wizard + "PageSelection"},
        {wizard + "CharacteristicsPanel/Characteristics", wizard + "BottomPanel", wizard + "DesignPage", wizard + "PageSelection"},
        {wizard + "BottomPanel", wizard + "PageSelection"},
        {wizard + "PricePanel", wizard + "BottomPanel"},
        {"Canvas/Developments"},
        {"Canvas/Developments", "Canvas/Header"},
        {"Canvas/Developments"},
        {"Canvas/Presentation/Selection"},
        {"Canvas/Release/ProductionRun/Card/Title", "Canvas/Release/ProductionRun/Card/Budget",
         "Canvas/Release/ProductionRun/Card/Sliders/Row0", "Canvas/Release/ProductionRun/Card/Sliders/Row1",
         "Canvas/Release/ProductionRun/Card/Sliders/Row2", "Canvas/Release/ProductionRun/Card/Confirm"},
        {"Canvas/Release/RatingReveal/Card/Reviewer0", "Canvas/Release/RatingReveal/Card/Reviewer1",
         "Canvas/Release/RatingReveal/Card/Reviewer2", "Canvas/Release/RatingReveal/Card/Reviewer3",
         "Canvas/Release/RatingReveal/Card/TotalRating", "Canvas/Release/RatingReveal/Card/Close"},
        {"Canvas/Sellings"},
        {"Canvas/Header", "Canvas/Sellings"},
    };
    while (training->stepTargets.size() < static_cast<size_t>(TrainingController::Steps)) training->stepTargets.push_back(apps);

    // Builds one hidden hint panel and writes its parts into the given Hint. With two set, the
    // panel is 380 high in place of 300 and holds a second text below the first. Without a close
    // action of its own it gets one that calls CloseHint.
    auto hint = [&](const char* name, TrainingController::Hint& hint, bool two = false, std::function<void()> onClose = nullptr) {
        auto* panel = style::Placed(layer, name, {0.5f, 0.5f}, {0, 0}, {700, two ? 380.0f : 300.0f});
        hint.panel = panel->AddComponent<engine::CanvasGroup>();
        auto* back = panel->AddComponent<engine::BackgroundBlur>();
        back->SetRadius(26);
        back->SetColor(Color{0.07f, 0.09f, 0.18f, 0.92f});
        panel->AddComponent<BlurDisabler>();
        auto* text = Label(panel, "Text", "", 21, {0, 0}, {0, 0}, {0, 0}, engine::TextAnchor::UpperLeft, style::Text);
        // A single text takes the full height less 90 at the bottom for the button; with two, this
        // one takes the upper half and the second keeps the 90.
        text->Transform().SetAnchors({0, two ? 0.5f : 0.0f}, {1, 1});
        text->Transform().SetOffsetMin({40, two ? 0.0f : 90.0f});
        text->Transform().SetOffsetMax({-40, -40});
        text->SetWrap(true);
        hint.text = text;
        if (two) {
            auto* second = Label(panel, "Text2", "", 21, {0, 0}, {0, 0}, {0, 0}, engine::TextAnchor::UpperLeft, style::TextDim);
            second->Transform().SetAnchors({0, 0}, {1, 0.5f});
            second->Transform().SetOffsetMin({40, 90});
            second->Transform().SetOffsetMax({-40, -10});
            second->SetWrap(true);
            hint.text2 = second;
        }
        // Copied into a reference of its own, since the close action outlives this call and the
        // Hint passed in may be a local one, as for the price pages.
        engine::Ref<engine::CanvasGroup> group = hint.panel;
        if (!onClose) onClose = [training, group] { training->CloseHint(group.Get()); };
        auto* close = style::AddButton(panel, "Close", T("training_got_it"), {0.5f, 0}, {0, 48}, {220, 54},
                                       std::move(onClose), style::Accent, 20);
        ui::InputPanel::Attach(panel, close);
        panel->SetActive(false);
    };
    hint("PresentationInfo", training->presentationInfo);
    hint("MarketingInfo", training->marketingInfo, true);
    hint("CompaniesInfo", training->companiesInfo);
    hint("OSInfo", training->osInfo);
    hint("NewOfficeInfo", training->newOffice);
    hint("FactoryInfo", training->factoryInfo);
    hint("HeatReleaseInfo", training->heatReleaseInfo);
    hint("AddResearchPriceInfo", training->addResearchPrice);
    {
        // A ring over the research app's surcharge badge while its hint shows (drawn with the hint).
        auto* ring = style::Placed(training->addResearchPrice.panel->Owner(), "AddResearchMask", {0.5f, 0.5f}, {0, 0}, {104, 52});
        auto* shape = ring->AddComponent<engine::RoundedImage>();
        shape->SetRadius(26);
        shape->SetRingThickness(4);
        shape->SetColor(style::Accent);
        shape->SetRaycastTarget(false);
        training->addResearchMask = ring;
        ring->SetActive(false);
    }
    {
        // Price categories: two pages on one panel.
        TrainingController::Hint page1, page2;
        // The button of page one leads on to page two through SwitchPriceCategoryPage; page two
        // has the usual action and closes.
        hint("PriceCategoryPage1", page1, false, [training] { training->SwitchPriceCategoryPage(); });
        hint("PriceCategoryPage2", page2);
        training->priceCategoryPage1Cg = page1.panel;
        training->priceCategoryPage2Cg = page2.panel;
        training->priceCategoryPage1Text = page1.text;
        training->priceCategoryPage2Text = page2.text;
        training->priceCategoryInfoPanel = layer;
    }
    // The end-of-sale hint shows without the tutorial canvas: it lives on the desktop's own layer.
    auto* desktopRoot = desktop->menuCanvases.empty() || !desktop->menuCanvases[0] ? layer : desktop->menuCanvases[0]->Owner();
    {
        // Made by hand and not with hint, which would put it on the tutorial layer, hidden at the
        // end of this function. Without a desktop canvas it falls back to that layer after all.
        auto* panel = style::Placed(desktopRoot, "SellingEndingInfo", {0.5f, 0.5f}, {0, 0}, {700, 300});
        training->sellingEndingInfo.panel = panel->AddComponent<engine::CanvasGroup>();
        auto* back = panel->AddComponent<engine::BackgroundBlur>();
        back->SetRadius(26);
        back->SetColor(Color{0.07f, 0.09f, 0.18f, 0.92f});
        panel->AddComponent<BlurDisabler>();
        auto* text = Label(panel, "Text", "", 21, {0, 0}, {0, 0}, {0, 0}, engine::TextAnchor::UpperLeft, style::Text);
        text->Transform().SetAnchors({0, 0}, {1, 1});
        text->Transform().SetOffsetMin({40, 90});
        text->Transform().SetOffsetMax({-40, -40});
        text->SetWrap(true);
        training->sellingEndingInfo.text = text;
        engine::Ref<engine::CanvasGroup> group = training->sellingEndingInfo.panel;
        auto* close = style::AddButton(panel, "Close", T("training_got_it"), {0.5f, 0}, {0, 48}, {220, 54},
                                       [group] { if (auto* g = group.Get()) ui::Fade::Out(g); }, style::Accent, 20);
        ui::InputPanel::Attach(panel, close);
        panel->SetActive(false);
    }
    // Hidden last: all step and hint panels below it stay out of sight until the layer is shown,
    // whatever their own state.
    layer->SetActive(false);
    return training;
}

void DesktopScreen::Build(GameObject* root, GameObject* controllers) {
    auto* desktop = BuildDesktop(root, controllers);
    BuildApps(desktop);
    BuildTutorial(controllers, desktop);
}

}  // namespace shell

namespace shell {

// Writes a ready-made save straight into Data, so that the lists of the screen have something to
// show. It overwrites the current values, so it must not run over a game in progress; patch adds a
// half-finished system patch.
void DesktopScreen::FillSample(bool patch) {
    StoreWriter writer;
    NewGameChoice choice;
    choice.companyName = "Northwind Mobile";
    choice.mode = 0;
    // The reset lays the ground and the lines below change single values on top of it, so the
    // order must stay.
    FoundingState::ResetAll(choice, engine::Random::Instance(), writer);
    Data::SetString("CompanyName", choice.companyName);
    Data::SetLong("Balance", 18'426'300);
    Data::SetLong("Fans", 1'284'000);
    Data::SetInt("ResearchPoints", 4'210);
    Data::SetInt("OfficeLevel", 3);
    for (int i = 0; i < 4; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
    // Slots 0 to 7 are unlocked and 8 to 11 locked, so the market has rows of both kinds to show.
    for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppUnlocked" + std::to_string(i), i < 8);
    Data::SetBoolSetting("AppAdded6", true);
    Data::SetBoolSetting("AppAdded8", true);

    // Developments: running, running with its buttons' neighbour, paused, finished.
    const std::array<std::array<int, 4>, 4> developments = {{{0, 0, 5000, 1234}, {1, 1, 8000, 7100}, {2, 0, 3600, 900}, {3, 2, 2400, 2400}}};
    // Each row holds the office, the component, the amount needed and the amount generated: the
    // first stands at 1234 of 5000, about a quarter done, the last at 2400 of 2400.
    Data::SetInt("Developments", static_cast<int>(developments.size()));
    for (int n = 0; n < static_cast<int>(developments.size()); ++n) {
        const auto& d = developments[static_cast<size_t>(n)];
        Data::SetInt("DevelopmentOffice" + std::to_string(n), d[0]);
        Data::SetInt("DevelopmentComponent" + std::to_string(n), d[1]);
        Data::SetInt("DevelopmentNeeded" + std::to_string(n), d[2]);
        Data::SetInt("DevelopmentGenerated" + std::to_string(n), d[3]);
        // The state depends on the row number, not on the table: row 2 is paused and row 3, whose
        // amounts are equal, is finished.
        Data::SetBool("DevelopmentPaused" + std::to_string(n), n == 2);
        Data::SetBool("DevelopmentFinished" + std::to_string(n), n == 3);
    }

    // Eight products on sale, one discounted, one free operating system.
    struct Sale {
        int office;
        const char* name;
        std::int64_t weekly, total, sold, made;
        // A salePercent of 100 means the full price; the one discounted product has 80.
        int popularity, salePercent;
    };
    const std::array<Sale, 8> sales = {{{0, "Aurora 3", 4'200'000, 38'000'000, 61'000, 100'000, 64, 100},
                                        {0, "Aurora 2 Mini", 1'900'000, 52'000'000, 88'000, 95'000, 41, 80},
                                        {1, "Slate 10", 2'600'000, 14'000'000, 12'000, 40'000, 55, 100},
                                        {2, "Quanta X1", 820'000, 6'400'000, 230'000, 600'000, 72, 100},
                                        {3, "Nimbus 2", 310'000, 2'100'000, 0, 0, 48, 100},
                                        {0, "Aurora Flip", 650'000, 9'800'000, 40'000, 60'000, 33, 100},
                                        {1, "Slate 8 Lite", 240'000, 3'100'000, 26'000, 30'000, 22, 100},
                                        {0, "Aurora 1", 90'000, 44'000'000, 99'000, 100'000, 12, 100}}};
    Data::SetInt("Sellings", static_cast<int>(sales.size()));
    // One counter per office, since products are numbered separately in each. The array has four
    // entries, so office must be 0 to 3.
    std::array<int, 4> ids{};
    for (int n = 0; n < static_cast<int>(sales.size()); ++n) {
        const auto& s = sales[static_cast<size_t>(n)];
        const std::string key(Variables::OfficeKeys[static_cast<size_t>(s.office)]);
        // Ids start at 10 in each office and grow by one with each of its products: the four of
        // office 0 get 10 to 13, while office 1 again begins at 10.
        const std::string id = std::to_string(10 + ids[static_cast<size_t>(s.office)]++);
        Data::SetInt("SellingOffice" + std::to_string(n), s.office);
        Data::SetInt("SellingId" + std::to_string(n), std::stoi(id));
        Data::SetString(key + "Name" + id, s.name);
        Data::SetLong(key + "WeeklyRevenue" + id, s.weekly);
        Data::SetLong(key + "Revenue" + id, s.total);
        Data::SetLong(key + "CopiesSold" + id, s.sold);
        Data::SetLong(key + "CopiesMade" + id, s.made);
        Data::SetInt(key + "Popularity" + id, s.popularity);
        Data::SetInt(key + "SalePercent" + id, s.salePercent);
        std::vector<std::int64_t> history;
        // Ten weeks of made-up revenue: the remainder varies the factor between 0.6 and 1.4, and
        // the second part adds a twentieth per week. For the first product week 0 gives 2,520,000
        // and week 1 gives 5,460,000 plus 210,000. The products are 64-bit integers, multiplied
        // before they are divided, so little is lost to rounding.
        for (int w = 0; w < 10; ++w)
            history.push_back(s.weekly * (6 + ((w * 7 + n * 3) % 9)) / 10 + s.weekly * w / 20);
        Data::SetLongArray(key + "WeeklyRevenue" + id, history);
        if (s.office == 3) {
            Data::SetInt("OSLicenseType" + id, 1);
            Data::SetLong("OSWeeklyCopiesSold" + id, 125'000);
            Data::SetLong("OSCopiesSold" + id, 3'400'000);
            std::vector<std::int64_t> copies;
            for (int w = 0; w < 10; ++w) copies.push_back(80'000 + 9'000 * w);
            Data::SetLongArray("OSWeeklyCopiesSold" + id, copies);
        }
    }
    if (patch) {
        Data::SetInt("OSPatchNeeded", 3000);
        Data::SetInt("OSPatchGenerated", 1900);
    }
}

}  // namespace shell
