// The views of the production run, the rating reveal and the benchmark reveal.
#include <string>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RoundedImage.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "release/CopiesPanel.h"
#include "release/Rating.h"
#include "release/RatingAnalysisPanel.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"
#include "ui/Style.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

// At 0.82 alpha the veil darkens the screen behind an open panel without hiding it completely.
const Color kDim{0.02f, 0.03f, 0.05f, 0.82f};
const Color kMuted{0.70f, 0.74f, 0.82f, 1};
// Fourth segment of the budget strip, the money left. It is a faint white so that it reads as
// empty track beside the three product colours.
const Color kRemaining{1, 1, 1, 0.16f};
// One colour per product row of the budget strip.
const Color kRowColors[3] = {{0.31f, 0.66f, 1.0f, 1}, {0.55f, 0.45f, 1.0f, 1}, {0.25f, 0.85f, 0.70f, 1}};

std::string Cap(const char* key) { return LanguageController::GetCapString(key); }

// A full-screen layer with a dark veil and a centred card; hidden until opened.
engine::CanvasGroup* Layer(GameObject* parent, const char* name, Vector2 size, GameObject*& card,
                           std::function<void()> onBackdrop = nullptr) {
    // The returned CanvasGroup sits on the full-screen root, so fading it fades the veil and the
    // card together. The card itself comes back through the reference parameter, and callers hang
    // their content on it.
    auto* root = GameObject::Create(name, parent);
    root->Transform().Stretch();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    auto* veil = root->AddComponent<engine::Image>();
    veil->SetColor(kDim);
    card = ui::Placed(root, "Card", {0.5f, 0.5f}, {0, 0}, size);
    auto* back = card->AddComponent<engine::Image>();
    back->SetSprite(engine::Sprite::Load("sprites/release/panel"));
    back->SetType(engine::Image::Type::Sliced);
    if (onBackdrop) {
        // A click on the card (outside its buttons) hurries the reveal.
        auto* cardPress = card->AddComponent<engine::Button>();
        // The press uses the card's own background as its graphic. The tint is off so the card
        // does not change colour under the pointer, and navigation is off so the keys move between
        // the real buttons and never land on the card.
        cardPress->SetTargetGraphic(back);
        cardPress->SetUseColorTint(false);
        cardPress->Nav().mode = engine::NavigationLinks::Mode::None;
        cardPress->onClick.AddListener(onBackdrop);
    }
    // Only this layer's root is switched off. The CopiesPanel component sits on the parent object,
    // so it stays active while its three panels are hidden.
    root->SetActive(false);
    return group;
}

engine::Text* Text(GameObject* parent, const char* name, std::string text, Vector2 anchor, Vector2 position, Vector2 size,
                   int fontSize, Color color = ui::palette::Text, bool bold = false,
                   engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    return ui::Label(parent, {.name = name, .text = std::move(text), .anchor = anchor, .position = position, .size = size,
                              .fontSize = fontSize, .color = color, .bold = bold, .align = align});
}

// No sprite is given here, because the product of a row is not known at build time. The picture is
// anchored to the left middle of its row.
engine::Image* Icon(GameObject* parent, Vector2 position) {
    return ui::Picture(parent, {.name = "Icon", .anchor = {0, 0.5f}, .position = position, .size = {52, 52}});
}

// Sizes follow the track height: at 14 units the track gets a corner radius of 7, and the handle
// is 33.6 units wide with a radius of 16.8, which makes it a circle. The handle area is created
// after the fill area so that the handle lies over the fill.
engine::Slider* BudgetSlider(GameObject* parent, Vector2 position, Vector2 size, Color color) {
    auto* object = ui::Placed(parent, "Slider", {0, 0.5f}, position, size);
    ui::Rounded(object, ui::palette::Track, size.y / 2);
    auto* fillArea = ui::Child(object, "FillArea");
    auto* fill = ui::Child(fillArea, "Fill");
    ui::Rounded(fill, color, size.y / 2);
    auto* handleArea = ui::Child(object, "HandleArea");
    auto* handle = ui::Placed(handleArea, "Handle", {0, 0.5f}, {0, 0}, {size.y * 2.4f, size.y * 2.4f});
    auto* handleImage = ui::Rounded(handle, ui::palette::Text, size.y * 1.2f);
    auto* slider = object->AddComponent<engine::Slider>();
    slider->SetFillRect(&fill->Transform());
    slider->SetHandleRect(&handle->Transform());
    slider->SetTargetGraphic(handleImage);
    // The range is 0 to 100 in whole steps, as SetSliderValue expects. It is set before the caller
    // adds its listener, so this setup is not reported to the panel as a player's move.
    slider->SetMinValue(0);
    slider->SetMaxValue(100);
    slider->SetWholeNumbers(true);
    return slider;
}

// Slider mode and typed mode are two views over the same rows, and the budget strip above them
// serves both. The builder stores the parts in panel->rows, which is how the panel's layout code
// reaches them later.
void BuildProduction(GameObject* parent, CopiesPanel* panel) {
    GameObject* card = nullptr;
    panel->copiesPanel = Layer(parent, "ProductionRun", {1360, 780}, card);
    Text(card, "Title", Cap("production_run"), {0.5f, 1}, {0, -52}, {1200, 52}, ui::type::Title, ui::palette::Text, true);
    Text(card, "Info", Cap("production_run_info"), {0.5f, 1}, {0, -100}, {1200, 34}, ui::type::Body, kMuted);

    // The budget strip: one segment per product and the money left, side by side over 1200 units.
    auto* strip = ui::Placed(card, "Budget", {0.5f, 1}, {0, -190}, {CopiesPanel::BarUnits, 64});
    // Index 3 is the remaining money. That row gets a bar and its labels but no slider or field,
    // so those references stay empty in rows[3] and loops over the controls must stop at 3.
    for (int i = 0; i < 4; ++i) {
        auto& row = panel->rows[static_cast<size_t>(i)];
        auto* segment = GameObject::Create(i < 3 ? "Bar" + std::to_string(i) : std::string("Remaining"), strip);
        // The anchors stretch the segment over the strip's height and pin it to the left edge,
        // with its pivot on its own left side. A segment is then laid out by an x offset and a
        // width alone: with 1200 units for the whole strip, a quarter share is 300 units wide. The
        // width is zero until a layout sets it.
        segment->Transform().SetAnchors({0, 0}, {0, 1});
        segment->Transform().SetPivot({0, 0.5f});
        segment->Transform().SetSizeDelta({0, 0});
        auto* bar = segment->AddComponent<engine::Image>();
        bar->SetSprite(engine::Sprite::Load("sprites/release/bar"));
        bar->SetType(engine::Image::Type::Sliced);
        // kRowColors has three entries, so the test also keeps the fourth segment from reading
        // past the array.
        bar->SetColor(i < 3 ? kRowColors[i] : kRemaining);
        row.bar = bar;
        row.barObject = segment;
        // Both labels are children of the segment and move with it, but they have a fixed size, so
        // on a narrow segment they extend beyond its edges. The percentage hangs below the bar.
        row.money = Text(segment, "Money", "", {0.5f, 0.5f}, {0, 0}, {220, 40}, ui::type::Body, ui::palette::Text, true);
        row.percent = Text(segment, "Percent", "", {0.5f, 0}, {0, -22}, {120, 30}, ui::type::Small, kMuted);
        if (i == 3) Text(segment, "Title", Cap("money_left"), {0.5f, 0}, {0, -50}, {300, 28}, ui::type::Small, kMuted);
    }

    // Slider mode.
    auto* sliders = ui::Placed(card, "Sliders", {0.5f, 0.5f}, {0, -70}, {1240, 420});
    panel->slidersView = sliders->AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
        auto& row = panel->rows[static_cast<size_t>(i)];
        // Rows are 110 units apart and 100 high, with centres at -60, -170 and -280, which leaves
        // a gap of 10 between them.
        auto* line = ui::Placed(sliders, "Row" + std::to_string(i), {0.5f, 1}, {0, -60.0f - 110.0f * i}, {1240, 100});
        row.sliderObject = line;
        row.sliderIcon = Icon(line, {30, 0});
        row.sliderTitle = Text(line, "Title", "", {0, 0.5f}, {680, 24}, {1200, 40}, ui::type::Heading, ui::palette::Text, true,
                               engine::TextAnchor::MiddleLeft);
        // The title is placed again from its right edge: the pivot moves to the right, the
        // position to 1240 and the width becomes 1150. Its left edge is then at 1240 - 1150 = 90,
        // level with the start of the slider below. These values replace the position and size
        // passed to Text.
        row.sliderTitle->Owner()->Transform().SetPivot({1, 0.5f});
        row.sliderTitle->Owner()->Transform().SetAnchoredPosition({1240, 24});
        row.sliderTitle->Owner()->Transform().SetSizeDelta({1150, 40});
        row.slider = BudgetSlider(line, {90, -20}, {1130, 14}, kRowColors[i]);
        // With the pivot on the left, x = 90 is where the track begins, and it runs to 1220. With
        // a centred pivot, half of its 1130 units would lie to the left of 90.
        row.slider->Owner()->Transform().SetPivot({0, 0.5f});
        // The row index is captured by value, since a reference to the loop variable would dangle
        // once the loop ends. The panel is a plain pointer; it lives on an ancestor of the slider.
        row.slider->onValueChanged.AddListener([panel, i](float value) { panel->SetSliderValue(i, value); });
    }
    panel->inputFieldsButton = ui::Button(sliders, {.name = "TypedNumbers", .key = "enter_numbers", .anchor = {0, 0},
                                                    .position = {150, 30}, .size = {300, 60}, .color = ui::palette::Ghost})
                                   ->Owner();
    panel->inputFieldsButton->GetComponent<engine::Button>()->onClick.AddListener([panel] { panel->ClickInputFieldsButton(); });

    // Typed mode.
    auto* fields = ui::Placed(card, "Fields", {0.5f, 0.5f}, {0, -70}, {1240, 420});
    // Same position and size as the slider view, so switching modes swaps one for the other in
    // place.
    panel->fieldsView = fields->AddComponent<engine::CanvasGroup>();
    for (int i = 0; i < 3; ++i) {
        auto& row = panel->rows[static_cast<size_t>(i)];
        auto* line = ui::Placed(fields, "Row" + std::to_string(i), {0.5f, 1}, {0, -60.0f - 110.0f * i}, {1240, 100});
        row.fieldObject = line;
        row.fieldIcon = Icon(line, {30, 0});
        row.fieldTitle = Text(line, "Title", "", {0, 0.5f}, {390, 0}, {560, 44}, ui::type::Heading, ui::palette::Text, true,
                              engine::TextAnchor::MiddleLeft);
        // The limit of 30 characters leaves room for separators around the 19 digits of the
        // largest 64-bit value. A longer run of digits can still be typed, and ReadTyped turns it
        // into the cap instead of overflowing.
        auto* field = ui::Field(line, {.name = "Copies", .placeholderKey = "copies", .anchor = {1, 0.5f}, .position = {-300, 0},
                                       .size = {520, 64}, .characterLimit = 30});
        row.field = field;
        // The handler may write a corrected text back into the field that called it. The panel's
        // _changed flag marks such a rewrite, so keep it in mind when changing this path.
        field->onValueChanged.AddListener([panel, i](const std::string& text) { panel->SetFieldText(i, text); });
        Text(line, "Unit", LanguageController::GetString("copies"), {1, 0.5f}, {-10, 0}, {0, 40}, ui::type::Body, kMuted);
    }
    ui::Button(fields, {.name = "Sliders", .key = "use_sliders", .anchor = {0, 0}, .position = {150, 30}, .size = {300, 60},
                        .onClick = [panel] { panel->ClickSlidersButton(); }, .color = ui::palette::Ghost});
    // The panel opens in slider mode; ClickInputFieldsButton is the way to the typed view.
    fields->SetActive(false);

    auto* confirm = ui::Button(card, {.name = "Confirm", .key = "start_production", .anchor = {1, 0}, .position = {-200, 70}, .size = {320, 72},
                      .onClick = [panel] { panel->ConfirmCopies(); }, .color = ui::palette::Accent, .fontSize = 26});
    // The mode button and the confirm control sit on different lines: the keys go across between them.
    auto* typed = panel->inputFieldsButton->GetComponent<engine::Button>();
    // Links are set on both buttons because each one describes a single direction: right from the
    // mode button, left from the confirm control.
    typed->Nav().right = confirm;
    confirm->Nav().left = typed;
}

void BuildRating(GameObject* parent, CopiesPanel* panel) {
    GameObject* card = nullptr;
    panel->ratingPanel = Layer(parent, "RatingReveal", {1480, 820}, card, [panel] { panel->SkipRating(); });
    panel->ratingTitle = Text(card, "Title", "", {0.5f, 1}, {0, -56}, {1300, 60}, ui::type::Title + 6, ui::palette::Text, true);
    Text(card, "Reviews", Cap("reviews"), {0.5f, 1}, {0, -104}, {600, 30}, ui::type::Small, kMuted);

    // Four blocks of 330 units are centred at -525, -175, 175 and 525. That leaves gaps of 20, and
    // the group spans 1380 of the card's 1480 units.
    for (int i = 0; i < 4; ++i) {
        auto& reviewer = panel->reviewers[static_cast<size_t>(i)];
        auto* block = ui::Placed(card, "Reviewer" + std::to_string(i), {0.5f, 1}, {-525.0f + 350.0f * i, -310}, {330, 360});
        auto* back = block->AddComponent<engine::Image>();
        back->SetSprite(engine::Sprite::Load("sprites/release/reviewer-card"));
        back->SetType(engine::Image::Type::Sliced);
        // The background lets the pointer through, so a click on a reviewer still reaches the card
        // and hurries the reveal.
        back->SetRaycastTarget(false);
        reviewer.background = back;
        reviewer.nickname = Text(block, "Nickname", "", {0.5f, 1}, {0, -36}, {290, 36}, ui::type::Body, {0.55f, 0.82f, 1, 1}, true);
        reviewer.review = Text(block, "Review", "", {0.5f, 0.5f}, {0, 4}, {290, 220}, ui::type::Small, ui::palette::Text);
        reviewer.review->SetWrap(true);
        reviewer.review->SetAlignment(engine::TextAnchor::UpperLeft);
        reviewer.score = Text(block, "Score", "", {0.5f, 0}, {0, 40}, {290, 50}, ui::type::Heading, ui::palette::Text, true);
    }

    auto* total = ui::Placed(card, "TotalRating", {0.5f, 0}, {0, 200}, {1100, 110});
    panel->totalRatingGroup = total->AddComponent<engine::CanvasGroup>();
    // Star centres run from -405 to 189 in steps of 66, so the last star ends at 219, just before
    // the total label, which starts at 220.
    for (int star = 0; star < 10; ++star) {
        auto* empty = ui::Picture(total, {.name = "Star" + std::to_string(star), .sprite = "sprites/release/star-empty",
                                          .anchor = {0.5f, 1}, .position = {-405.0f + 66.0f * star, -34}, .size = {60, 60}});
        empty->SetRaycastTarget(false);
        auto* full = ui::Picture(empty->Owner(), {.name = "Fill", .sprite = "sprites/release/star", .size = {60, 60}});
        // The full star lies over the empty one and is uncovered from one side by its fill amount.
        // A rating of 7.4 needs seven fills at 1, the eighth at 0.4 and the last two at 0.
        full->SetType(engine::Image::Type::Filled);
        full->SetFillMethod(engine::Image::FillMethod::Horizontal);
        full->SetFillAmount(0);
        full->SetRaycastTarget(false);
        // Only the fill image is kept, since the empty star behind it never changes.
        panel->stars[static_cast<size_t>(star)] = full;
    }
    panel->totalRatingText = Text(total, "Total", "", {0.5f, 1}, {330, -34}, {220, 60}, ui::type::Title, ui::palette::Text, true);
    Text(total, "Caption", Cap("total_rating"), {0.5f, 0}, {0, 12}, {600, 28}, ui::type::Small, kMuted);

    auto* close = ui::Button(card, {.name = "Close", .key = "continue", .anchor = {1, 0}, .position = {-190, 80}, .size = {300, 68},
                                    .onClick = [panel] { panel->CloseRating(); }, .color = ui::palette::Accent, .fontSize = 26});
    panel->closeRating = close->Owner();
    auto* analysis = ui::Button(card, {.name = "Analysis", .key = "rating_analysis", .anchor = {0, 0}, .position = {190, 80},
                                       .size = {300, 68}, .onClick = [] {
                                           // The rating is looked up at the moment of the click,
                                           // not captured here, because its instance may not exist
                                           // yet while the screen is being built. Without one the
                                           // click does nothing.
                                           if (auto* rating = Rating::Instance()) rating->ClickRatingAnalysis();
                                       },
                                       .color = ui::palette::Ghost});
    panel->ratingAnalysis = analysis->Owner();
    auto* debug = ui::Placed(card, "Debug", {0.5f, 0}, {0, 80}, {360, 60});
    ui::Rounded(debug, {1, 1, 1, 0.06f}, 12);
    panel->debugText = Text(debug, "Text", "", {0.5f, 0.5f}, {0, 0}, {340, 56}, ui::type::Small, kMuted);
    // Long debug texts shrink to fit the box, down to size 10 and never above the small type size.
    panel->debugText->SetBestFit(true, 10, ui::type::Small);
    panel->debugButton = debug;
    // These three start inactive and have to be switched on explicitly. Until then the card click
    // and Cancel are the ways to move the reveal along.
    close->Owner()->SetActive(false);
    analysis->Owner()->SetActive(false);
    debug->SetActive(false);
}

void BuildBenchmarks(GameObject* parent, CopiesPanel* panel) {
    GameObject* card = nullptr;
    // Built for three rows, 260 + 3 * 120 = 620 units high. Rows hang from the top edge and the
    // close control from the bottom, so the card can take the height for fewer products without
    // moving either: below the last row there are 160 units whether one, two or three are shown.
    panel->benchmarksPanel = Layer(parent, "BenchmarkReveal", {1200, CopiesPanel::BenchmarksCardHeight(3)}, card, [panel] { panel->SkipBenchmarks(); });
    Text(card, "Title", Cap("benchmarks"), {0.5f, 1}, {0, -56}, {1000, 56}, ui::type::Title, ui::palette::Text, true);
    for (int i = 0; i < 3; ++i) {
        auto& row = panel->benchmarkRows[static_cast<size_t>(i)];
        auto* line = ui::Placed(card, "Row" + std::to_string(i), {0.5f, 1}, {0, -170.0f - 120.0f * i}, {1040, 100});
        row.object = line;
        row.title = Text(line, "Title", "", {0, 1}, {300, -18}, {600, 36}, ui::type::Heading, ui::palette::Text, true,
                         engine::TextAnchor::MiddleLeft);
        row.score = Text(line, "Score", "", {1, 1}, {-230, -18}, {300, 36}, ui::type::Heading, kMuted, false,
                         engine::TextAnchor::MiddleRight);
        row.rank = Text(line, "Rank", "", {1, 0.5f}, {-40, -16}, {80, 48}, ui::type::Title, ui::palette::Text, true);
        // The track is centred at 470 and 940 wide, so it starts at the row's left edge and ends
        // 20 units before the rank column, which takes the last 80 of the 1040 units.
        auto* track = ui::Placed(line, "Track", {0, 0}, {470, 30}, {940, 26});
        auto* trackImage = track->AddComponent<engine::Image>();
        trackImage->SetSprite(engine::Sprite::Load("sprites/release/bar"));
        trackImage->SetType(engine::Image::Type::Sliced);
        trackImage->SetColor({1, 1, 1, 0.12f});
        auto* fill = ui::Picture(track, {.name = "Fill", .sprite = "sprites/release/benchmark-bar", .size = {940, 26}});
        fill->SetType(engine::Image::Type::Filled);
        fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
        fill->SetFillAmount(0);
        fill->SetRaycastTarget(false);
        // The stored bar is the fill, not the track. Its fill amount is what the reveal animates,
        // up to the end given by BenchmarkTarget.
        row.bar = fill;
    }
    ui::Button(card, {.name = "Close", .key = "continue", .anchor = {0.5f, 0}, .position = {0, 70}, .size = {300, 68},
                      .onClick = [panel] { panel->CloseBenchmarks(); }, .color = ui::palette::Accent, .fontSize = 26});
}

}  // namespace

CopiesPanel* CopiesPanel::Build(GameObject* root) {
    auto* layer = GameObject::Create("Release", root);
    layer->Transform().Stretch();
    // Under the desktop's not-enough-money notice, which a refused payment of the run opens.
    if (auto* money = root->Find("NotEnoughMoney")) layer->SetSiblingIndex(money->SiblingIndex());
    // The component has to exist before the three builders run: they write their views into it,
    // and their listeners capture its pointer.
    auto* panel = layer->AddComponent<CopiesPanel>();
    BuildProduction(layer, panel);
    BuildRating(layer, panel);
    BuildBenchmarks(layer, panel);
    // Cancel handling is registered only when the screen has a panel stack. The handlers are keyed
    // by the panels' canvas groups, so this must come after the builders have set them.
    if (auto* stack = root->GetComponent<ui::PanelStack>()) {
        // Nothing goes back from a paid run; Cancel hurries a reveal, then moves on.
        stack->SetOnCancel(panel->copiesPanel.Get(), [] {});
        // The state is read at each press, so the first Cancel during a running reveal completes
        // it and a later one closes it.
        stack->SetOnCancel(panel->ratingPanel.Get(), [panel] {
            if (panel->RevealDone()) panel->CloseRating();
            else panel->SkipRating();
        });
        stack->SetOnCancel(panel->benchmarksPanel.Get(), [panel] { panel->CloseBenchmarks(); });
    }
    // The reveal's analysis control opens the analysis panel over the reveal. The screen's rating is
    // built already but wakes only once the whole screen is built: found by its object, not its instance.
    Rating* rating = Rating::Instance();
    if (!rating)
        if (auto* object = root->Find("Rating")) rating = object->GetComponent<Rating>();
    // A rating that already has its analysis panel keeps it. A new one goes on this layer after
    // the three panels, which puts it above the reveal. With no rating on the screen this step is
    // skipped.
    if (rating && !rating->ratingAnalysisPanel) RatingAnalysisPanel::Build(layer, rating);
    return panel;
}

// The sample writes ordinary saved data and then goes through the same Initialize and
// ConfirmCopies as a real release. It changes the stored balance and developments. The balance of
// 64,500,000 lies above TypedModeBalance, so typed mode applies.
void CopiesPanel::StageSample(const std::string& step) {
    // Two finished products of a company that can afford a big run.
    Data::SetLong("Balance", 64'500'000);
    struct Sample {
        int office, id, price, cost, level;
        const char* name;
    };
    // Both samples use ID 20 without colliding, because the stored names begin with the key of
    // their office.
    static const Sample samples[] = {{0, 20, 899, 310, 4, "Aurora 4 Pro"}, {1, 20, 649, 260, 3, "Slate 11"}};
    std::vector<int> slots;
    for (const Sample& s : samples) {
        // The current count is the next free slot, and the count is raised right after. With 5
        // developments stored, the samples take slots 5 and 6, in the ascending order that
        // Components keeps.
        const int slot = Data::GetInt("Developments");
        const std::string k(Variables::OfficeKeys[static_cast<size_t>(s.office)]), id = std::to_string(s.id);
        Data::SetInt("Developments", slot + 1);
        Data::SetInt("DevelopmentOffice" + std::to_string(slot), s.office);
        Data::SetInt("DevelopmentComponent" + std::to_string(slot), s.id);
        Data::SetBool("DevelopmentFinished" + std::to_string(slot), true);
        Data::SetString(k + "Name" + id, s.name);
        Data::SetInt(k + "Price" + id, s.price);
        Data::SetInt(k + "ProductionCost" + id, s.cost);
        // Level 4 gives a rate of 680 and level 3 gives 640.
        Data::SetInt(k + "TechnologyRate" + id, 520 + 40 * s.level);
        // The parentheses matter: they build 62 or 63 elements that all hold the level. Braces
        // would build a list of just two numbers.
        Data::SetIntArray(k + "Values" + id, std::vector<int>(s.office == 0 ? 62 : 63, s.level));
        slots.push_back(slot);
    }
    // Initialize receives slot numbers only, so the products behind them must be stored before
    // this call.
    Initialize(slots, 0);
    if (step == "production-typed") ClickInputFieldsButton();
    // Both later steps need a confirmed run first, since ConfirmCopies starts the rating reveal.
    // Any other step name leaves the production panel open.
    if (step == "review" || step == "benchmarks") {
        ConfirmCopies();
        if (step == "benchmarks") StartRoutine(SampleToBenchmarks());
    }
}

// Plays the rating reveals through as a player would, one pass per product, so two for the sample.
// It changes neither _rateID nor _revealDone itself: it relies on CloseRating to move to the next
// product, and on the flag being cleared for the next reveal, or that reveal would be closed after
// 0.3 seconds.
engine::Routine CopiesPanel::SampleToBenchmarks() {
    while (_rateID < static_cast<int>(Components.size())) {
        co_await engine::WaitUntil([this] { return _revealDone; });
        co_await engine::WaitSeconds(0.3);
        CloseRating();
    }
}
