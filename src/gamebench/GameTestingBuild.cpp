// The game benchmark's screen, laid out in the 1600 x 900 reference space.
#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/GridLayoutGroup.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/ModalBackdrop.h"
#include "engine/RawImage.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "gamebench/GameTesting.h"
#include "gamebench/GameTestingResultsPanel.h"
#include "ui/Builders.h"
#include "ui/ScrollViewNavigation.h"
#include "ui/Style.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
namespace palette = ui::palette;

namespace {

constexpr int SortOrder = 26;  // over the app windows, under the gem and advert notices
// The list and its grid are both 3 * 320 + 4 * 24 = 1056 units wide: three cells, two gaps between
// them and a margin at each side. Centred 225 units left of the middle, the list reaches from x =
// 47 to x = 1103 of 1600, and the results panel starts at 1140, so there is little room for wider
// cells.
constexpr float CellWidth = 320, CellHeight = 270, Spacing = 24;
constexpr int Columns = 3;

engine::CanvasGroup* Group(GameObject* object) { return object->AddComponent<engine::CanvasGroup>(); }

// Shorthand for a label with wrapping switched on. Text that has to stay on its own lines must
// turn it off afterwards, as resultsText does, and labels that need bold or fitted text call
// ui::Label directly.
engine::Text* Text(GameObject* parent, std::string_view name, const std::string& text, Vector2 anchor, Vector2 position, Vector2 size,
                   int fontSize, Color color = palette::Text, engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    return ui::Label(parent, {.name = name, .text = text, .anchor = anchor, .position = position, .size = size, .fontSize = fontSize,
                              .color = color, .align = align, .wrap = true});
}

std::string Cap(std::string_view key) { return LanguageController::GetCapString(key); }

// Turns a member call into a button handler. The handler owns a copy of f, so captured values such
// as a row's index outlive the function that made the button.
template <class F>
std::function<void()> Call(GameTesting* screen, F f) {
    // The screen is held by Ref and looked up at each press; when Get() returns null, the press
    // does nothing.
    return [ref = Ref<GameTesting>(screen), f] {
        if (auto* s = ref.Get()) f(*s);
    };
}

// A stepper: the previous-entry arrow, the label, the next-entry arrow. The keys step from the label.
engine::Text* Stepper(GameObject* parent, std::string_view name, const std::string& titleKey, float y, GameTesting* screen,
                      std::array<Ref<engine::CanvasGroup>, 2>& arrows, void (GameTesting::*step)(int)) {
    // The box hangs just below y: its centre is 65 units lower and it is 110 tall. Called with -20
    // it covers -30 to -140, and with -150 it covers -160 to -270, which leaves 20 units between
    // the two steppers.
    auto* box = ui::Placed(parent, name, {0.5f, 1}, {0, y - 65}, {560, 110});
    Text(box, "Title", Cap(titleKey), {0.5f, 1}, {0, -16}, {560, 30}, ui::type::Small, palette::TextDim);
    auto* value = ui::Placed(box, "Value", {0.5f, 0}, {0, 36}, {360, 60});
    ui::Rounded(value, palette::Ghost, 18)->SetRaycastTarget(false);
    auto* text = Text(value, "Label", "", {0.5f, 0.5f}, {0, 0}, {350, 56}, ui::type::Body);
    // Side 0 is the left arrow with delta -1 and side 1 the right arrow with delta 1. Both go
    // through the same member pointer, so one builder serves the graphics level and the
    // resolution. The value box reaches 180 units from the centre and a 70-wide arrow at 230
    // begins at 195, so they stay 15 apart.
    for (int side = 0; side < 2; ++side) {
        const int delta = side == 0 ? -1 : 1;
        auto* arrow = ui::Button(box, {.name = side == 0 ? "Previous" : "Next", .text = side == 0 ? "<" : ">", .anchor = {0.5f, 0},
                                       .position = {side == 0 ? -230.0f : 230.0f, 36}, .size = {70, 60},
                                       .onClick = Call(screen, [step, delta](GameTesting& s) { (s.*step)(delta); }),
                                       .color = palette::PanelLight, .fontSize = ui::type::Heading});
        // The array keeps the order of the sides: index 0 is the previous arrow, index 1 the next.
        // Each has a group of its own, so one can be dimmed without the other.
        arrows[static_cast<size_t>(side)] = Group(arrow->Owner());
    }
    return text;
}

}  // namespace

// Builds the screen's objects in code and hands the screen back hidden. The component is created
// before the panel, because the button handlers need a screen to point to; the sections then go
// under the panel and leave handles in the screen's fields, through which they can be filled and
// shown later. The grid of games stays empty here and gets its cells from BuildRows.
GameTesting* GameTesting::Build(GameObject* root) {
    (void)root;  // a layer of its own: the desktop's canvas is off behind an open app
    auto* layer = GameObject::Create("GameManager");
    layer->Transform().Stretch();
    layer->AddComponent<engine::Canvas>()->SetSortOrder(SortOrder);
    auto* screen = layer->AddComponent<GameTesting>();

    // The visible parts hang under this panel, while the GameTesting component sits on the layer
    // above it. Switching the panel off therefore leaves the component's own object active.
    auto* panel = ui::Child(layer, "gameManagerPanel");
    screen->gameManagerPanel = Group(panel);
    panel->AddComponent<engine::ModalBackdrop>();
    panel->AddComponent<engine::Image>()->SetColor(Color{0.04f, 0.05f, 0.11f, 1});
    ui::Picture(panel, {.name = "Backdrop", .sprite = "sprites/gamebench/backdrop", .size = {1600, 900}})->SetRaycastTarget(false);

    // The header: back or close, the game's icon and the title.
    auto* back = ui::Button(panel, {.name = "Back", .text = "<", .anchor = {0, 1}, .position = {70, -55}, .size = {76, 64},
                                    .onClick = Call(screen, [](GameTesting& s) { s.CloseGameManager(); }), .color = palette::PanelLight,
                                    .fontSize = ui::type::Title});
    (void)back;
    screen->titleIcon = ui::Picture(panel, {.name = "TitleIcon", .anchor = {0, 1}, .position = {170, -55}, .size = {88, 56}});
    screen->titleIcon->SetPreserveAspect(true);
    screen->titleIcon->SetRaycastTarget(false);
    screen->titleText = ui::Label(panel, {.name = "Title", .text = Cap("game_manager"), .anchor = {0.5f, 1}, .position = {0, -55},
                                          .size = {900, 60}, .fontSize = ui::type::Title, .bold = true, .fit = true});

    // The list of games.
    auto* listView = ui::Child(panel, "List");
    // This group covers the grid of games and also the device results panel, which is built under
    // the same object further down, so the two appear and fade together.
    screen->list = Group(listView);
    auto* listObject = ui::Placed(listView, "Games", {0.5f, 0.5f}, {-225, -30}, {Columns * CellWidth + (Columns + 1) * Spacing, 700});
    listObject->AddComponent<engine::RectMask2D>();
    auto* scroll = listObject->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(80);
    auto* follow = listObject->AddComponent<ui::ScrollViewNavigation>();
    follow->topBorder = follow->bottomBorder = Spacing;
    // The height covers one row and its two margins: 270 + 2 * 24 = 318. In general n rows take n
    // * 270 + (n + 1) * 24, so two need 612 and fit the 700-unit view, while three need 906 and
    // have to scroll.
    auto* grid = ui::Placed(listObject, "Grid", {0.5f, 1}, {0, 0}, {Columns * CellWidth + (Columns + 1) * Spacing, CellHeight + 2 * Spacing});
    // With the pivot on the top edge, a change of height grows the grid downwards and the first
    // row stays put.
    grid->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&grid->Transform());
    scroll->SetViewport(&listObject->Transform());
    auto* layout = grid->AddComponent<engine::GridLayoutGroup>();
    layout->SetCellSize({CellWidth, CellHeight});
    layout->SetSpacing({Spacing, Spacing});
    layout->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount, Columns);
    layout->SetPadding({static_cast<int>(Spacing), static_cast<int>(Spacing), static_cast<int>(Spacing), static_cast<int>(Spacing)});
    layout->SetChildAlignment(engine::TextAnchorLayout::UpperCenter);
    screen->listContent = grid;
    screen->resultsPanel = GameTestingResultsPanel::Build(listView);

    auto* loading = ui::Picture(panel, {.name = "LoadingMark", .sprite = "sprites/gamebench/loading", .size = {110, 110}});
    loading->SetRaycastTarget(false);
    screen->loadingMark = Group(loading->Owner());

    // The no-internet notice with its retry.
    auto* offline = ui::Placed(panel, "NoInternet", {0.5f, 0.5f}, {0, -20}, {760, 360});
    screen->noInternet = Group(offline);
    ui::Rounded(offline, palette::PanelOpaque, 30);
    ui::Picture(offline, {.name = "Icon", .sprite = "sprites/progression/no-internet", .anchor = {0.5f, 1}, .position = {0, -80},
                          .size = {84, 84}, .color = palette::Danger});
    Text(offline, "Text", Cap("game_benchmark_no_internet"), {0.5f, 0.5f}, {0, -20}, {680, 90}, ui::type::Body, palette::TextDim);
    ui::Button(offline, {.name = "Retry", .key = "game_benchmark_retry", .anchor = {0.5f, 0}, .position = {0, 64}, .size = {300, 66},
                         .onClick = Call(screen, [](GameTesting& s) { s.RefreshButtonClick(); })});

    // A game's page.
    auto* page = ui::Child(panel, "GamePage");
    screen->gamePage = Group(page);
    auto* cover = ui::Placed(page, "Cover", {0.5f, 0.5f}, {-370, -10}, {700, 560});
    ui::Rounded(cover, Color{1, 1, 1, 0.05f}, 34)->SetRaycastTarget(false);
    screen->pageIcon = ui::Picture(cover, {.name = "Logo", .size = {600, 460}});
    screen->pageIcon->SetPreserveAspect(true);
    screen->pageIcon->SetRaycastTarget(false);
    auto* side = ui::Placed(page, "Options", {0.5f, 0.5f}, {390, -10}, {620, 560});
    ui::Rounded(side, Color{1, 1, 1, 0.05f}, 34)->SetRaycastTarget(false);
    screen->graphicsLabel = Stepper(side, "GraphicsLevel", "game_benchmark_graphics", -20, screen, screen->graphicsArrows,
                                    &GameTesting::ClickGraphicsLevelButton);
    screen->resolutionLabel = Stepper(side, "Resolution", "game_benchmark_resolution", -150, screen, screen->resolutionArrows,
                                      &GameTesting::ClickResolutionButton);

    // Purchase, Download, Progress, ErrorMark and RunControls are all laid over this one area. Buy
    // and Run, for instance, both sit 45 units below its top, so two of these groups shown at once
    // would overlap. A new state of the page needs its own group here and an entry in the hiding
    // loop at the end.
    auto* actions = ui::Placed(side, "Actions", {0.5f, 0}, {0, 150}, {560, 240});
    auto* purchase = ui::Child(actions, "Purchase");
    screen->purchaseControls = Group(purchase);
    auto* buy = ui::Button(purchase, {.name = "Buy", .anchor = {0.5f, 1}, .position = {0, -45}, .size = {420, 76},
                                      .onClick = Call(screen, [](GameTesting& s) { s.ClickBuyGame(); }), .color = palette::Accent,
                                      .fontSize = ui::type::Heading});
    // The button is made without a text; its label is kept as priceText so that the price can be
    // written on it.
    screen->priceText = ui::ButtonLabel(buy);
    ui::Button(purchase, {.name = "FreeRun", .key = "game_benchmark_free_run", .anchor = {0.5f, 1}, .position = {0, -140}, .size = {420, 70},
                          .onClick = Call(screen, [](GameTesting& s) { s.ClickFreeRun(); }), .color = Color{0.55f, 0.22f, 0.5f, 1}});

    auto* download = ui::Child(actions, "Download");
    screen->downloadButton = Group(download);
    ui::Button(download, {.name = "DownloadButton", .key = "game_benchmark_download", .anchor = {0.5f, 1}, .position = {0, -80},
                          .size = {420, 80}, .onClick = Call(screen, [](GameTesting& s) { s.DownloadButtonClick(); }),
                          .color = palette::Accent, .fontSize = ui::type::Heading});

    auto* progressObject = ui::Child(actions, "Progress");
    screen->progress = Group(progressObject);
    screen->progressBar = ui::Bar(progressObject, {.name = "Bar", .x = 40, .y = 70, .width = 480, .height = 18});
    screen->progressText = Text(progressObject, "Percent", "0%", {0.5f, 1}, {0, -120}, {300, 40}, ui::type::Heading);

    auto* error = ui::Child(actions, "ErrorMark");
    screen->errorMark = Group(error);
    ui::Picture(error, {.name = "Icon", .sprite = "sprites/gamebench/error", .anchor = {0.5f, 1}, .position = {0, -70}, .size = {80, 80}})
        ->SetRaycastTarget(false);
    Text(error, "Text", Cap("game_benchmark_download_failed"), {0.5f, 1}, {0, -150}, {540, 40}, ui::type::Body, palette::Danger);

    auto* run = ui::Child(actions, "RunControls");
    screen->runControls = Group(run);
    ui::Button(run, {.name = "Run", .key = "game_benchmark_run", .anchor = {0.5f, 1}, .position = {0, -45}, .size = {420, 80},
                     .onClick = Call(screen, [](GameTesting& s) { s.ClickRunButton(); }), .color = palette::Success,
                     .fontSize = ui::type::Heading});
    ui::Button(run, {.name = "Delete", .key = "game_benchmark_delete", .anchor = {0.5f, 1}, .position = {0, -140}, .size = {420, 66},
                     .onClick = Call(screen, [](GameTesting& s) { s.DeleteButtonClick(); }), .color = palette::PanelLight});

    // The mode notes.
    screen->videoNote = Text(panel, "VideoNote", Cap("game_benchmark_video_note"), {0.5f, 0}, {0, 34}, {1400, 40}, ui::type::Small,
                             palette::TextDim);
    // It takes exactly the place of the video note, so the two are alternatives and have to be
    // shown one at a time.
    screen->stillNote = Text(panel, "StillNote", Cap("game_benchmark_still_note"), {0.5f, 0}, {0, 34}, {1400, 40}, ui::type::Small,
                             palette::TextDim);

    // A refused run's message.
    auto* errorTextObject = ui::Placed(panel, "ErrorText", {0.5f, 0}, {0, 120}, {900, 80});
    screen->errorText = Group(errorTextObject);
    ui::Rounded(errorTextObject, Color{0.35f, 0.08f, 0.1f, 0.95f}, 24)->SetRaycastTarget(false);
    screen->errorTextLabel = Text(errorTextObject, "Text", "", {0.5f, 0.5f}, {0, 0}, {860, 70}, ui::type::Body);

    // The run: the game's picture, its figures, quit and finish.
    auto* runObject = ui::Child(panel, "RunPanel");
    screen->runPanel = Group(runObject);
    runObject->AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 1});
    auto* pictureObject = ui::Child(runObject, "Picture");
    screen->runPicture = pictureObject->AddComponent<engine::RawImage>();
    screen->runPicture->SetRaycastTarget(false);
    auto* hud = ui::PlacedTopLeft(runObject, "Hud", 30, 30, 360, 250);
    ui::Picture(hud, {.name = "Panel", .sprite = "sprites/gamebench/hud", .size = {360, 250}})->SetRaycastTarget(false);
    screen->runLogo = ui::Picture(hud, {.name = "Logo", .anchor = {0.5f, 1}, .position = {0, -36}, .size = {130, 48}});
    screen->runLogo->SetPreserveAspect(true);
    screen->runLogo->SetRaycastTarget(false);
    screen->statisticsText = Text(hud, "Statistics", "", {0.5f, 0}, {14, 122}, {290, 118}, ui::type::Body, palette::Text,
                                  engine::TextAnchor::MiddleLeft);
    screen->runProgressBar = ui::Bar(hud, {.name = "Bar", .x = 30, .y = 222, .width = 230, .height = 12, .fill = palette::AccentCyan});
    screen->runProgressText = Text(hud, "Percent", "0%", {1, 0}, {-50, 22}, {80, 30}, ui::type::Small, palette::TextDim);
    auto* quit = ui::Button(runObject, {.name = "Quit", .key = "game_benchmark_quit", .anchor = {1, 1}, .position = {-130, -60},
                                        .size = {200, 64}, .onClick = Call(screen, [](GameTesting& s) { s.QuitGameTesting(); }),
                                        .color = Color{0.1f, 0.12f, 0.2f, 0.9f}});
    // Quit is left out of the hiding loop at the end, so it is there as soon as the run panel is,
    // while Finish begins switched off and has to be activated separately.
    screen->quitButton = Group(quit->Owner());
    auto* finish = ui::Button(runObject, {.name = "Finish", .key = "game_benchmark_finish", .anchor = {0.5f, 0}, .position = {0, 90},
                                          .size = {380, 80}, .onClick = Call(screen, [](GameTesting& s) { s.FinishGameTesting(); }),
                                          .color = palette::Success, .fontSize = ui::type::Heading});
    screen->finishButton = Group(finish->Owner());

    // The loading cover between the press and the run.
    auto* loadingObject = ui::Child(panel, "LoadingBackground");
    screen->loadingBackground = Group(loadingObject);
    loadingObject->AddComponent<engine::Image>()->SetColor(Color{0.01f, 0.01f, 0.03f, 1});
    auto* logo = ui::Picture(loadingObject, {.name = "Logo", .size = {520, 360}});
    logo->SetPreserveAspect(true);
    // Two handles to one object: the image is for setting the game's logo, the group for fading
    // the logo apart from the cover around it.
    screen->loadingLogoImage = logo;
    screen->loadingLogo = Group(logo->Owner());

    // The results card.
    auto* cardObject = ui::Child(panel, "ResultsCard");
    screen->resultsCard = Group(cardObject);
    cardObject->AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0.6f});
    auto* card = ui::Picture(cardObject, {.name = "Card", .sprite = "sprites/gamebench/card", .size = {1040, 460}});
    screen->resultsLogo = ui::Picture(card->Owner(), {.name = "Logo", .anchor = {0, 0.5f}, .position = {170, 30}, .size = {240, 170}});
    screen->resultsLogo->SetPreserveAspect(true);
    screen->resultsLogo->SetRaycastTarget(false);
    Text(card->Owner(), "Heading", Cap("game_benchmark_results"), {0.5f, 1}, {120, -50}, {700, 44}, ui::type::Heading);
    screen->resultsText = Text(card->Owner(), "Text", "", {0.5f, 0.5f}, {130, 20}, {680, 180}, ui::type::Body, palette::Text,
                               engine::TextAnchor::MiddleLeft);
    // Text() switched wrapping on. With it off again, a long result line stays whole and breaks
    // come only from the text itself.
    screen->resultsText->SetWrap(false);
    ui::Button(card->Owner(), {.name = "Close", .key = "close", .anchor = {0.5f, 0}, .position = {0, 60}, .size = {300, 66},
                               .onClick = Call(screen, [](GameTesting& s) { s.CloseResults(); })});

    // These sections start both inactive and fully transparent, so showing one takes two steps:
    // activating its object and raising its alpha. The zero alpha gives a fade-in its starting
    // point. Groups left out, such as the list and the arrows, come up with their parent. Get() is
    // used without a null check, so a group has to be assigned above before it is added here.
    for (auto* group : {screen->loadingMark.Get(), screen->noInternet.Get(), screen->gamePage.Get(), screen->errorText.Get(),
                        screen->runPanel.Get(), screen->loadingBackground.Get(), screen->resultsCard.Get(), screen->progress.Get(),
                        screen->errorMark.Get(), screen->purchaseControls.Get(), screen->downloadButton.Get(), screen->runControls.Get(),
                        screen->finishButton.Get()}) {
        group->Owner()->SetActive(false);
        group->SetAlpha(0);
    }
    panel->SetActive(false);
    screen->gameManagerPanel->SetAlpha(0);
    return screen;
}

// Fills the grid with one button for each entry of Games, in that order, so that rows[i] belongs
// to game i. It needs the grid made by Build; without one it returns with rows empty, and
// _rowsBuilt is set even then.
void GameTesting::BuildRows() {
    _rowsBuilt = true;
    rows.clear();
    auto* grid = listContent.Get();
    if (!grid) return;
    for (size_t i = 0; i < Games.size(); ++i) {
        // The handler captures this copy by value, so each button keeps its own number: the third
        // is named Game2 and calls ClickGame(2). No position is given, since the grid's layout
        // group places the cells.
        const int index = static_cast<int>(i);
        auto* button = ui::Button(grid, {.name = "Game" + std::to_string(i), .size = {CellWidth, CellHeight},
                                         .onClick = Call(this, [index](GameTesting& s) { s.ClickGame(index); }),
                                         .color = Color{1, 1, 1, 0.07f}});
        auto* picture = ui::Picture(button->Owner(), {.name = "Logo", .anchor = {0.5f, 1}, .position = {0, -100}, .size = {290, 170}});
        picture->SetPreserveAspect(true);
        // The logo and the title are not pointer targets, so a press on them goes to the button
        // they lie on.
        picture->SetRaycastTarget(false);
        // The check covers a GameLogos list shorter than Games; a game past its end keeps a
        // picture without a sprite.
        if (i < GameLogos.size()) picture->SetSprite(GameLogos[i]);
        auto* title = ui::Label(button->Owner(), {.name = "Title", .text = Games[i].title, .anchor = {0.5f, 0}, .position = {0, 40},
                                                  .size = {300, 50}, .fontSize = ui::type::Body, .fit = true});
        title->SetRaycastTarget(false);
        rows.emplace_back(button->Owner());
    }
}
