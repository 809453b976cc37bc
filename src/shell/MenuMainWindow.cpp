/*
 * Builds the bottom layer of the main menu: the Halloween scenery, the title, the button column,
 * the theme switch, the cloud controls and the small notices. Each click handler only forwards to
 * the menu, wizard or theme component, and these also receive pointers to the objects they show,
 * hide or recolour later. Whatever depends on a theme, a sign-in or an event starts inactive.
 * Saved data is read once during the build, so the choice between continuing and starting anew
 * holds until the menu is built again.
 */
#include "core/Data.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Shadow.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "shell/HalloweenMenuAnimator.h"
#include "shell/Initialization.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuWindows.h"
#include "shell/SettingsScript.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <functional>

namespace shell {

using engine::Color;
using namespace ui::palette;

namespace {

// A soft coloured glow behind an element, off until a theme turns it on.
engine::Shadow* Glow(engine::GameObject* object, Color color) {
    auto* glow = object->AddComponent<engine::Shadow>();
    glow->SetMode(engine::Shadow::Mode::Soft);
    // The given colour's own alpha is replaced, so every glow has the same strength.
    glow->SetColor(color.WithAlpha(0.55f));
    glow->SetSoftness(18);
    glow->SetSpread(2);
    // Without an offset the glow spreads evenly to all sides instead of falling like a shadow.
    glow->SetOffset({0, 0});
    glow->SetEnabled(false);
    return glow;
}

}  // namespace

// The components in p must exist before this runs, because their lists and fields are filled
// directly. It is called ahead of the other window builders, so the windows become later children
// of the same root.
void BuildMenuMain(const MenuParts& p) {
    auto* root = p.root;
    auto* menu = p.menu;
    auto* wizard = p.wizard;
    auto* theme = p.theme;

    // The Halloween look: a night backdrop over the usual one and smoke drifting across.
    auto* backdrop = ui::Child(root, "HalloweenBackdrop");
    auto* backdropImage = backdrop->AddComponent<engine::Image>();
    backdropImage->SetSprite(engine::Sprite::Load("sprites/screens/menu-halloween"));
    // The backdrop is only scenery and must not catch clicks.
    backdropImage->SetRaycastTarget(false);
    backdrop->SetActive(false);
    theme->haloweenObjects.push_back(backdrop);
    auto* smoke = ui::Picture(root, {.name = "Smoke", .sprite = "sprites/ui/smoke", .position = HalloweenMenuAnimator::SmokeFrom,
                                     .size = {3200, 1800}, .color = Color{0.78f, 0.70f, 0.95f, 0.30f}});
    smoke->Owner()->SetActive(false);
    // The theme gets the transform rather than the picture, starting from the animator's own
    // SmokeFrom position.
    theme->smoke = &smoke->Owner()->Transform();

    // The name matters: the screen looks up "MenuGroup" to make it the base panel, and the
    // promotion button uses it to find its place among the siblings. What hangs below it fades
    // with the menu's reveal, while objects put directly on the root do not.
    auto* groups = ui::Child(root, "MenuGroup");
    menu->menuGroups.push_back(groups->AddComponent<engine::CanvasGroup>());

    // Title and menu buttons.
    theme->defaultObjects.push_back(
        ui::Picture(groups, {.name = "GameIcon", .sprite = "sprites/ui/game-icon", .anchor = {0, 1}, .position = {190, -150}, .size = {120, 120}})
            ->Owner());
    // Same place and size as the game icon. The two go into opposite lists, so the theme can swap
    // one for the other.
    auto* pumpkin = ui::Picture(groups, {.name = "PumpkinIcon", .sprite = "sprites/icons/pumpkin", .anchor = {0, 1}, .position = {190, -150},
                                         .size = {120, 120}, .color = theme->haloweenColor});
    pumpkin->Owner()->SetActive(false);
    theme->haloweenObjects.push_back(pumpkin->Owner());
    ui::Label(groups, {.name = "Title", .text = "POCKET FOUNDRY", .anchor = {0, 1}, .position = {530, -130}, .size = {520, 60},
                       .fontSize = ui::type::Display, .bold = true, .align = engine::TextAnchor::MiddleLeft});
    ui::Label(groups, {.name = "Subtitle", .text = "Build the next great device", .anchor = {0, 1}, .position = {530, -178},
                       .size = {520, 30}, .fontSize = 20, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});

    // Two saves with GameFinished at 0 give "continue" and the extra new game button. No saves, or
    // GameFinished at 1, give "new_game" alone.
    const bool hasGame = Data::GetIntSetting("SavesAmount", 0) > 0 && Data::GetInt("GameFinished", 0) != 1;
    struct Entry {
        const char* name;
        const char* key;
        std::function<void()> click;
        Color color;
    };
    // The order here is the order on screen, from top to bottom. Play calls the same wizard method
    // under either caption, and the numbers passed to MenuButtonClick must match the cases it
    // handles.
    const Entry entries[] = {
        {"Play", hasGame ? "continue" : "new_game", [wizard] { wizard->OnPlayClick(); }, Accent},
        {"Saves", "saves", [menu] { menu->MenuButtonClick(3); }, Ghost},
        {"Rivals", "rival_names", [menu] { menu->MenuButtonClick(2); }, Ghost},
        {"Settings", "settings", [menu] { menu->MenuButtonClick(4); }, Ghost},
        {"Quit", "quit", [menu] { menu->QuitButtonClick(); }, Ghost},
    };
    // Steps of 86 leave a gap of 16 between buttons 70 high, so the column runs 560, 474, 388,
    // 302, 216.
    float y = 560;
    for (const auto& e : entries) {
        auto* button = ui::Button(groups, {.name = e.name, .key = e.key, .anchor = {0, 0}, .position = {330, y}, .size = {380, 70},
                                           .onClick = e.click, .color = e.color, .fontSize = 26});
        // Only the first entry passes this test, as y has not been lowered yet. Changing the start
        // height means changing this number too, or no button gets the first selection and the
        // glow.
        if (y == 560) {  // the play button glows orange in the Halloween look, and the keys start on it
            p.panels->SetScreenFirstSelected(button->Owner());
            theme->graphics.push_back(button->TargetGraphic());
            // Kept beside the graphic so that the theme can put the usual colour back.
            theme->defaultColor = e.color;
            theme->haloweenShadows.push_back(Glow(button->Owner(), theme->haloweenColor));
        }
        y -= 86;
    }
    if (hasGame) {
        // Stands just right of Play at the same height, so a new game can be started while Play
        // continues the old one. The panel is read from the wizard at the click, because the
        // windows are built after this.
        ui::Button(groups, {.name = "NewGame", .text = "+", .anchor = {0, 0}, .position = {560, 560}, .size = {70, 70},
                            .onClick = [menu, wizard] { menu->panels->Open(wizard->newGamePanel); }, .color = Ghost, .fontSize = 34});
    }
    // The theme switch, once the Halloween look is unlocked: the pumpkin in the usual look, the star in Halloween.
    for (int t = 0; t < 2; ++t) {
        // Both buttons share one spot and start hidden. Index 0 asks for Halloween and index 1 for
        // the usual look, in the click and in the array alike; t is captured by value so each
        // button keeps its own number.
        auto* button = ui::Button(groups, {.name = t == 0 ? "HalloweenTheme" : "DefaultTheme", .anchor = {1, 1}, .position = {-150, -60},
                                           .size = {56, 56}, .onClick = [theme, t] { theme->ClickThemeButton(t == 0); }, .color = Ghost});
        ui::Picture(button->Owner(), {.name = "Icon", .sprite = t == 0 ? "sprites/icons/pumpkin" : "sprites/icons/theme-default",
                                      .size = {34, 34}, .color = t == 0 ? theme->haloweenColor : Color{1, 0.93f, 0.7f, 1}});
        button->Owner()->SetActive(false);
        theme->haloweenThemeButtons[static_cast<size_t>(t)] = button->Owner();
    }
    // Cloud saves: phones only (the desktop edition keeps its saves on this machine).
    auto* cloudButtons = ui::Placed(groups, "CloudSaveButtons", {1, 0}, {-230, 60}, {420, 60});
    // Three buttons of 130 with gaps of 15 fill the holder's 420 exactly: the centres 65, 210 and
    // 355 are 145 apart.
    const struct { const char* name; const char* key; float x; std::function<void()> click; } cloud[] = {
        {"Load", "cloud_load", 65, [menu] { menu->LoadFromCloudClick(); }},
        {"Upload", "cloud_upload", 210, [menu] { menu->SaveToCloudClick(); }},
        {"Pick", "cloud_pick", 355, [menu] { menu->ShowSaveSelectionUI(); }},
    };
    for (const auto& c : cloud)
        ui::Button(cloudButtons, {.name = c.name, .key = c.key, .anchor = {0, 0.5f}, .position = {c.x, 0}, .size = {130, 52},
                                  .onClick = c.click, .color = Ghost, .fontSize = 18});
    cloudButtons->SetActive(false);
    menu->cloudSaveButtons = cloudButtons;
    // Shares the bottom right corner with the cloud row, so the two would overlap if shown
    // together.
    auto* signIn = ui::Button(groups, {.name = "SignIn", .key = "sign_in", .anchor = {1, 0}, .position = {-130, 60}, .size = {200, 52},
                                       .onClick = [menu] { menu->ManuallySignInClick(); }, .color = Ghost, .fontSize = 18});
    signIn->Owner()->SetActive(false);
    menu->signInButton = signIn->Owner();

    // Built without text; the settings component holds the label to fill it.
    p.settings->versionText = ui::Label(root, {.name = "Version", .anchor = {0, 0}, .position = {140, 36}, .size = {200, 30},
                                               .fontSize = ui::type::Small, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    menu->cloudSaveIcon = ui::Picture(root, {.name = "CloudIcon", .sprite = "sprites/icons/cloud", .anchor = {1, 1}, .position = {-70, -60},
                                             .size = {56, 56}});
    menu->cloudSaveIcon->Owner()->SetActive(false);
    // This and the other notices are children of the root, so they can be shown while the menu's
    // group is faded out.
    menu->logoNotLoadedText = ui::Label(root, {.name = "LogoNotLoaded", .anchor = {0, 0}, .position = {760, 560}, .size = {420, 40},
                                               .fontSize = 20});
    menu->logoNotLoadedText->Owner()->SetActive(false);
    p.settings->deleteNotice = ui::Label(root, {.name = "DeleteNotice", .anchor = {0.5f, 0}, .position = {0, 40}, .size = {900, 40},
                                                .color = Danger});
    p.settings->deleteNotice->Owner()->SetActive(false);
}

}  // namespace shell
