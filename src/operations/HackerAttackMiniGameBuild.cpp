// The attack's screen: a terminal over the whole desktop with the transcript, the bar and four word
// buttons, the announcement and the two outcomes. The terminal draws in DejaVu Sans Mono.
#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Font.h"
#include "engine/FontLibrary.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ModalBackdrop.h"
#include "engine/Text.h"
#include "operations/HackerAttackMiniGame.h"
#include "operations/MiniGamesController.h"
#include "ui/Builders.h"

namespace {
constexpr const char* MonoFamily = "Terminal Mono";
constexpr engine::Color Green{0.55f, 1.0f, 0.48f, 1};

// Registers the terminal font under MonoFamily. It tries once per run, whether or not that
// succeeds, so a missing font file is reported a single time and building the screen goes on.
void RegisterMono() {
    auto& library = engine::FontLibrary::Instance();
    static bool tried = false;
    if (tried) return;
    tried = true;
    const auto file = engine::FontLibrary::Locate("DejaVuSansMono.ttf");
    auto face = file ? engine::Font::Open(*file) : nullptr;
    if (!face) {
        engine::Log::Warning("DejaVuSansMono.ttf not found: the terminal draws in Sans (run scripts/install-deps)");
        return;
    }
    engine::FontLibrary::Family family;
    family.latin = std::move(face);
    library.Register(MonoFamily, std::move(family));
}

// Makes a centred group that starts hidden and lets clicks pass. The attack later fades it in and
// out by its CanvasGroup.
engine::CanvasGroup* Group(engine::GameObject* parent, const std::string& name, engine::Vector2 position, engine::Vector2 size) {
    auto* object = ui::Placed(parent, name, {0.5f, 0.5f}, position, size);
    auto* group = object->AddComponent<engine::CanvasGroup>();
    group->SetBlocksRaycasts(false);
    object->SetActive(false);
    return group;
}
}  // namespace

// Creates its own full-size layer and ignores the object passed in. It builds the whole screen
// hidden and fills the references the game uses later, so StartHackersAttack only has to show and
// hide parts.
HackerAttackMiniGame* HackerAttackMiniGame::Build(engine::GameObject*) {
    RegisterMono();
    auto* layer = engine::GameObject::Create("HackerAttack");
    layer->Transform().Stretch();
    layer->AddComponent<engine::Canvas>()->SetSortOrder(33);
    auto* holder = layer->AddComponent<MiniGamesController>();

    auto* screen = ui::Child(layer, "HackerAttackPanel");
    // The component sits on the layer and not on the panel, because the panel is inactive between
    // attacks and the component's Update must still run.
    auto* game = layer->AddComponent<HackerAttackMiniGame>();  // runs while the screen is hidden
    holder->hackerAttack = game;
    game->hackerAttackPanel = screen->AddComponent<engine::CanvasGroup>();
    screen->AddComponent<engine::ModalBackdrop>();
    auto* dim = screen->AddComponent<engine::Image>();
    dim->SetColor(engine::Color{0.01f, 0.02f, 0.03f, 0.94f});  // nothing behind takes a click

    // The terminal window.
    auto* terminal = ui::Picture(screen, {.name = "Terminal", .sprite = "sprites/events/terminal", .size = {1240, 760}});
    terminal->SetRaycastTarget(false);
    auto* window = terminal->Owner();
    ui::Label(window, {.name = "Title", .key = "hacker_attack_title", .anchor = {0.5f, 1}, .position = {0, -27}, .size = {900, 36},
                       .fontSize = ui::type::Small, .color = ui::palette::TextDim});

    auto* area = ui::Child(window, "Play");
    game->defaultHackerAttackCg = area->AddComponent<engine::CanvasGroup>();
    auto* barFrame = ui::Picture(area, {.name = "BarFrame", .sprite = "sprites/events/bar-frame", .anchor = {0.5f, 1},
                                        .position = {0, -88}, .size = {1140, 34}});
    barFrame->SetRaycastTarget(false);
    // The fill is 12 units smaller than its frame in both directions, which leaves an even edge of
    // 6. As a horizontally filled image it shows the share given to SetFillAmount, from 0 to 1.
    auto* fill = ui::Picture(barFrame->Owner(), {.name = "Fill", .sprite = "sprites/events/bar-fill", .size = {1128, 22}});
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    fill->SetRaycastTarget(false);
    game->progressBar = fill;
    ui::Label(area, {.name = "BarLabel", .key = "hacker_attack_bar", .anchor = {0.5f, 1}, .position = {0, -128}, .size = {1140, 30},
                     .fontSize = ui::type::Small, .color = ui::palette::TextDim, .align = engine::TextAnchor::MiddleLeft});

    // Rich text has to be on, because UpdateText marks the finished and the current words with
    // colour tags. The colour set here is the one seen on the words still to come.
    auto* transcript = ui::Label(area, {.name = "Transcript", .anchor = {0.5f, 1}, .position = {0, -330}, .size = {1120, 360},
                                        .fontSize = 26, .color = engine::Color{0.42f, 0.50f, 0.46f, 1},
                                        .align = engine::TextAnchor::UpperLeft, .richText = true});
    transcript->SetFont(MonoFamily);
    transcript->SetLineSpacing(1.15f);
    game->inputText = transcript;

    for (int i = 0; i < ButtonsCount; ++i) {
        // The centres lie at -423, -141, 141 and 423, so the row is symmetrical. With buttons 262
        // wide, the step of 282 leaves gaps of 20.
        const float x = -423.0f + 282.0f * static_cast<float>(i);
        // The click handler keeps its own copy of i, which is the index ClickButton compares with
        // correctButton.
        auto* button = ui::Button(area, {.name = "Word" + std::to_string(i), .anchor = {0.5f, 0}, .position = {x, 86},
                                         .size = {262, 70}, .onClick = [game, i] { game->ClickButton(i); },
                                         .color = game->defaultButtonColor, .fontSize = 24});
        auto* label = ui::ButtonLabel(button);
        label->SetFont(MonoFamily);
        label->SetColor(Green);
        // Words differ much in length, from "rt" to "countermeasures", so the label may shrink
        // from 24 to 14 to stay inside the button.
        label->SetBestFit(true, 14, 24);
        label->Owner()->Transform().SetSizeDelta({246, 60});
        // The image is stored rather than the button. SetButtonColor finds the button through the
        // image's owner, and so does the loop below.
        game->buttons[static_cast<size_t>(i)] = button->Owner()->GetComponent<engine::Image>();
        game->buttonTexts[static_cast<size_t>(i)] = label;
        // Matches the colour the button was built with, so the first gradual change starts from
        // the right place.
        game->_buttonColors[static_cast<size_t>(i)] = game->defaultButtonColor;
    }
    // A second loop, because a link to the right needs a button that does not exist yet while the
    // first loop runs. The row does not wrap: the first button gets no left link and the last no
    // right link.
    for (int i = 0; i < ButtonsCount; ++i) {
        auto& nav = game->buttons[static_cast<size_t>(i)]->Owner()->GetComponent<engine::Button>()->Nav();
        nav.mode = engine::NavigationLinks::Mode::Explicit;
        if (i > 0) nav.left = game->buttons[static_cast<size_t>(i - 1)]->Owner()->GetComponent<engine::Button>();
        if (i + 1 < ButtonsCount) nav.right = game->buttons[static_cast<size_t>(i + 1)]->Owner()->GetComponent<engine::Button>();
    }
    // The play area stays hidden during the announcement and is faded in when the phase becomes
    // Playing.
    area->SetActive(false);

    // The announcement and the two outcomes, each on its own fading group.
    auto message = [&](const std::string& name, const char* icon, engine::Color color, engine::Ref<engine::CanvasGroup>& group,
                       engine::Ref<engine::Text>& text) {
        auto* cg = Group(window, name, {0, 0}, {1000, 520});
        group = cg;
        auto* picture = ui::Picture(cg->Owner(), {.name = "Icon", .sprite = icon, .anchor = {0.5f, 0.5f}, .position = {0, 110}, .size = {180, 180}});
        picture->SetRaycastTarget(false);
        text = ui::Label(cg->Owner(), {.name = "Text", .anchor = {0.5f, 0.5f}, .position = {0, -110}, .size = {960, 170},
                                       .fontSize = ui::type::Heading, .color = color, .bold = true, .wrap = true, .fit = true});
    };
    message("Announcement", "sprites/events/attack-alarm", engine::Color{1.0f, 0.45f, 0.42f, 1}, game->hackerAttackCg, game->hackerAttackText);
    message("Defended", "sprites/events/attack-defended", Green, game->attackDefendedCg, game->attackDefendedText);
    message("NotDefended", "sprites/events/attack-lost", engine::Color{1.0f, 0.45f, 0.42f, 1}, game->attackNotDefendedCg,
            game->attackNotDefendedText);

    // Hidden last, when all its parts are in place. Starting an attack opens it.
    screen->SetActive(false);
    return game;
}
