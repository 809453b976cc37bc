#include "shell/MenuScreen.h"

#include "core/Animations.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/TextLanguage.h"
#include "core/Variables.h"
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
#include "shell/MusicController.h"
#include "shell/SaveSlots.h"
#include "shell/SavePrefab.h"
#include "shell/Setting.h"
#include "shell/ShowFPS.h"
#include "shell/SettingsScript.h"
#include "shell/TextField.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <array>

namespace shell {

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace {

const Vector2 kCentre{0.5f, 0.5f};
const Vector2 kTop{0.5f, 1};
const Color kGhost = ui::palette::Ghost;

namespace style {
using namespace ui::palette;
using ui::Child;
using ui::Placed;
using ui::RoundedImage;
engine::Text* AddLabel(GameObject* parent, std::string_view name, std::string_view text, int size, Vector2 anchor, Vector2 position,
                       Vector2 box, Color color = ui::palette::Text, bool bold = false) {
    return ui::Label(parent, {.name = name, .text = std::string(text), .anchor = anchor, .position = position, .size = box,
                              .fontSize = size, .color = color, .bold = bold});
}
engine::Image* AddPicture(GameObject* parent, std::string_view name, std::string_view sprite, Vector2 anchor, Vector2 position,
                          Vector2 size, Color color = Color{1, 1, 1, 1}) {
    return ui::Picture(parent, {.name = name, .sprite = std::string(sprite), .anchor = anchor, .position = position, .size = size,
                                .color = color});
}
}  // namespace style

std::string T(std::string_view key) { return LanguageController::GetCapString(key); }
engine::Text* ButtonLabel(engine::Button* button) { return ui::ButtonLabel(button); }

engine::Button* AddButton(GameObject* parent, std::string_view name, std::string_view label, Vector2 anchor, Vector2 position,
                          Vector2 size, std::function<void()> onClick, Color color = ui::palette::Accent, int fontSize = 24) {
    return ui::Button(parent, {.name = name, .text = std::string(label), .anchor = anchor, .position = position, .size = size,
                               .onClick = std::move(onClick), .color = color, .fontSize = fontSize});
}

engine::CanvasGroup* AddPanel(GameObject* parent, std::string_view name, std::string_view title, Vector2 size,
                              std::function<void()> onClose) {
    return ui::BuildPanel(parent, {.name = name, .title = std::string(title), .size = size, .onClose = std::move(onClose)}).group;
}

// A label that follows the language.
engine::Text* Localized(GameObject* parent, std::string_view name, std::string_view key, int size, Vector2 anchor,
                        Vector2 position, Vector2 box, Color color = style::Text, bool bold = false) {
    auto* text = style::AddLabel(parent, name, T(key), size, anchor, position, box, color, bold);
    auto* lang = text->Owner()->AddComponent<TextLanguage>();
    lang->key = std::string(key);
    lang->isCap = true;
    lang->bestFit = false;
    return text;
}

TextField* AddField(GameObject* parent, std::string_view name, std::string_view placeholderKey, Vector2 anchor,
                    Vector2 position, Vector2 size) {
    auto* box = style::Placed(parent, name, anchor, position, size);
    auto* back = box->AddComponent<engine::Image>();
    style::RoundedImage(back, Color{1, 1, 1, 0.08f});
    auto* field = box->AddComponent<TextField>();
    field->SetTargetGraphic(back);
    field->textLabel = style::AddLabel(box, "Text", "", 26, {0, 0.5f}, {size.x / 2, 0}, {size.x - 40, size.y});
    field->textLabel->SetAlignment(engine::TextAnchor::MiddleLeft);
    field->placeholder = style::AddLabel(box, "Placeholder", T(placeholderKey), 26, {0, 0.5f}, {size.x / 2, 0},
                                         {size.x - 40, size.y}, Color{1, 1, 1, 0.35f});
    field->placeholder->SetAlignment(engine::TextAnchor::MiddleLeft);
    return field;
}

// One option row: its label, the value between two arrows.
Setting* AddOption(GameObject* list, int row, std::string_view labelKey, Setting::Type type, std::string key,
                   std::vector<float> values, std::vector<std::string> labels, bool useKeys, float defaultValue,
                   std::vector<std::string> strings = {}, std::string defaultString = {}) {
    const int column = row % 2, line = row / 2;
    auto* box = style::Placed(list, labelKey, {0, 1}, {30 + 440.0f * column + 210, -30 - 62.0f * line}, {420, 54});
    auto* back = box->AddComponent<engine::Image>();
    style::RoundedImage(back, kGhost);  // also catches the hover that focuses the option
    auto* label = Localized(box, "Label", labelKey, 19, {0, 0.5f}, {120, 0}, {220, 50}, style::TextDim);
    label->SetAlignment(engine::TextAnchor::MiddleLeft);
    auto* setting = box->AddComponent<Setting>();
    setting->type = type;
    setting->key = std::move(key);
    setting->values = std::move(values);
    setting->valueStrings = std::move(labels);
    setting->stringValues = std::move(strings);
    setting->defaultStringValue = std::move(defaultString);
    setting->useKeys = useKeys;
    setting->defaultValue = defaultValue;
    setting->valueText = style::AddLabel(box, "Value", "", 20, {1, 0.5f}, {-95, 0}, {110, 50}, style::Text, true);
    setting->changeColor = true;
    setting->onSelectColor = Color{0.36f, 0.42f, 1.0f, 0.30f};
    setting->changeLocalScale = true;
    setting->onSelectLocalScale = {1.03f, 1.03f};
    auto* left = AddButton(box, "Left", "<", {1, 0.5f}, {-170, 0}, {36, 36}, [setting] { setting->ChangeSetting(-1); }, kGhost, 20);
    auto* right = AddButton(box, "Right", ">", {1, 0.5f}, {-22, 0}, {36, 36}, [setting] { setting->ChangeSetting(1); }, kGhost, 20);
    for (auto* button : {left, right}) button->Owner()->AddComponent<SettingChangeButton>()->setting = setting;
    return setting;
}

// A soft coloured glow behind an element, off until a theme turns it on.
engine::Shadow* Glow(GameObject* object, Color color) {
    auto* glow = object->AddComponent<engine::Shadow>();
    glow->SetMode(engine::Shadow::Mode::Soft);
    glow->SetColor(color.WithAlpha(0.55f));
    glow->SetSoftness(18);
    glow->SetSpread(2);
    glow->SetOffset({0, 0});
    glow->SetEnabled(false);
    return glow;
}

SavePrefab* BuildSaveRow(GameObject* parent, int slot, Initialization* wizard) {
    (void)wizard;
    auto* rowObject = style::Placed(parent, "Save" + std::to_string(slot), kTop, {0, 0}, {900, 84});
    auto* back = rowObject->AddComponent<engine::Image>();
    style::RoundedImage(back, kGhost);
    auto* row = rowObject->AddComponent<SavePrefab>();
    auto* select = rowObject->AddComponent<engine::Button>();
    select->SetTargetGraphic(back);
    select->onClick.AddListener([row] { row->OnClick(); });

    auto* mark = style::Placed(rowObject, "Selected", {0, 0.5f}, {6, 0}, {8, 60});
    style::RoundedImage(mark->AddComponent<engine::Image>(), style::AccentCyan);
    row->selectedImage = mark;

    auto* normal = style::Child(rowObject, "Default");
    row->defaultCg = normal->AddComponent<engine::CanvasGroup>();
    row->titleText = style::AddLabel(normal, "Title", "", 24, {0, 0.5f}, {210, 14}, {240, 36}, style::Text, true);
    row->titleText->SetAlignment(engine::TextAnchor::MiddleLeft);
    row->dateText = style::AddLabel(normal, "Date", "", 18, {0, 0.5f}, {210, -18}, {240, 28}, style::TextDim);
    row->dateText->SetAlignment(engine::TextAnchor::MiddleLeft);
    row->balanceText = style::AddLabel(normal, "Balance", "", 22, {0, 0.5f}, {390, 0}, {220, 36}, style::AccentCyan, true);
    const std::array<const char*, 3> modeIcons{"sprites/icons/mode-normal", "sprites/icons/mode-easier", "sprites/icons/mode-hard"};
    for (size_t m = 0; m < 3; ++m)
        row->gameModeIcons[m] = style::AddPicture(normal, "Mode" + std::to_string(m), modeIcons[m], {0, 0.5f}, {52, 0}, {44, 44})->Owner();

    auto* edit = style::Child(rowObject, "Edit");
    row->editCg = edit->AddComponent<engine::CanvasGroup>();
    auto* iconBack = style::Placed(edit, "IconBack", {0, 0.5f}, {56, 0}, {64, 64});
    style::RoundedImage(iconBack->AddComponent<engine::Image>(), kGhost);
    row->companyIcon = style::AddPicture(iconBack, "CompanyIcon", "sprites/logos/logo-0", kCentre, {0, 0}, {52, 52});
    row->companyNameInputField = AddField(edit, "CompanyName", "company_name", {0, 0.5f}, {340, 0}, {460, 60});
    AddButton(edit, "Confirm", "OK", {0, 0.5f}, {630, 0}, {90, 56}, [row] { row->ConfirmEditClick(); }, style::Accent, 20);
    edit->SetActive(false);

    AddButton(normal, "Rename", T("rename"), {1, 0.5f}, {-340, 0}, {110, 50}, [row] { row->EditClick(); }, kGhost, 18);
    AddButton(normal, "Logo", T("logo"), {1, 0.5f}, {-222, 0}, {110, 50}, [row] { row->EditLogoClick(); }, kGhost, 18);
    AddButton(normal, "Copy", T("copy"), {1, 0.5f}, {-104, 0}, {110, 50}, [row] { row->CopyClick(); }, kGhost, 18);
    AddButton(rowObject, "Delete", "×", {1, 0.5f}, {-26, 0}, {40, 40}, [row] { row->DeleteClick(); },
                          Color{1, 0.39f, 0.39f, 0.85f}, 24);
    return row;
}

}  // namespace

void MenuScreen::Build() {
    auto* root = GameObject::Create("Canvas");
    root->Transform().Stretch();
    root->AddComponent<engine::Canvas>();
    auto* background = root->AddComponent<engine::Image>();
    background->SetSprite(engine::Sprite::Load("sprites/screens/menu"));

    auto* controller = GameObject::Create("MenuController", root);
    controller->Transform().Stretch();
    auto* panels = controller->AddComponent<ui::PanelStack>();
    auto* menu = controller->AddComponent<MainMenuUI>();
    menu->panels = panels;
    auto* wizard = controller->AddComponent<Initialization>();
    auto* settings = controller->AddComponent<SettingsScript>();
    wizard->menu = menu;
    settings->menu = menu;
    auto* theme = controller->AddComponent<HalloweenMenuAnimator>();

    // The Halloween look: a night backdrop over the usual one and smoke drifting across.
    auto* backdrop = style::Child(root, "HalloweenBackdrop");
    auto* backdropImage = backdrop->AddComponent<engine::Image>();
    backdropImage->SetSprite(engine::Sprite::Load("sprites/screens/menu-halloween"));
    backdropImage->SetRaycastTarget(false);
    backdrop->SetActive(false);
    theme->haloweenObjects.push_back(backdrop);
    auto* smoke = style::AddPicture(root, "Smoke", "sprites/ui/smoke", kCentre, HalloweenMenuAnimator::SmokeFrom, {3200, 1800});
    smoke->SetColor(Color{0.78f, 0.70f, 0.95f, 0.30f});
    smoke->SetRaycastTarget(false);
    smoke->Owner()->SetActive(false);
    theme->smoke = &smoke->Owner()->Transform();

    auto* groups = style::Child(root, "MenuGroup");
    menu->menuGroups.push_back(groups->AddComponent<engine::CanvasGroup>());

    // Title and menu buttons.
    theme->defaultObjects.push_back(style::AddPicture(groups, "GameIcon", "sprites/ui/game-icon", {0, 1}, {190, -150}, {120, 120})->Owner());
    auto* pumpkin = style::AddPicture(groups, "PumpkinIcon", "sprites/icons/pumpkin", {0, 1}, {190, -150}, {120, 120});
    pumpkin->SetColor(theme->haloweenColor);
    pumpkin->Owner()->SetActive(false);
    theme->haloweenObjects.push_back(pumpkin->Owner());
    style::AddLabel(groups, "Title", "POCKET FOUNDRY", 46, {0, 1}, {530, -130}, {520, 60}, style::Text, true)
        ->SetAlignment(engine::TextAnchor::MiddleLeft);
    style::AddLabel(groups, "Subtitle", "Build the next great device", 20, {0, 1}, {530, -178}, {520, 30}, style::TextDim)
        ->SetAlignment(engine::TextAnchor::MiddleLeft);

    const bool hasGame = Data::GetIntSetting("SavesAmount", 0) > 0 && Data::GetInt("GameFinished", 0) != 1;
    struct Entry { const char* name; const char* key; std::function<void()> click; Color color; };
    const Entry entries[] = {
        {"Play", hasGame ? "continue" : "new_game", [wizard] { wizard->OnPlayClick(); }, style::Accent},
        {"Saves", "saves", [menu] { menu->MenuButtonClick(3); }, kGhost},
        {"Rivals", "rival_names", [menu] { menu->MenuButtonClick(2); }, kGhost},
        {"Settings", "settings", [menu] { menu->MenuButtonClick(4); }, kGhost},
        {"Quit", "quit", [menu] { menu->QuitButtonClick(); }, kGhost},
    };
    float y = 560;
    for (const auto& e : entries) {
        auto* button = AddButton(groups, e.name, T(e.key), {0, 0}, {330, y}, {380, 70}, e.click, e.color, 26);
        if (y == 560) {  // the play button glows orange in the Halloween look
            theme->graphics.push_back(button->TargetGraphic());
            theme->defaultColor = e.color;
            theme->haloweenShadows.push_back(Glow(button->Owner(), theme->haloweenColor));
        }
        auto* lang = ButtonLabel(button)->Owner()->AddComponent<TextLanguage>();
        lang->key = e.key;
        lang->isCap = true;
        lang->bestFit = false;
        y -= 86;
    }
    if (hasGame) {
        auto* newGame = AddButton(groups, "NewGame", "+", {0, 0}, {560, 560}, {70, 70}, [wizard, menu] {
            menu->panels->Open(wizard->newGamePanel);
            if (wizard->nameField) wizard->nameField->Focus();
        }, kGhost, 34);
        (void)newGame;
    }
    // The theme switch, once the Halloween look is unlocked: the pumpkin in the usual look, the star in Halloween.
    for (int t = 0; t < 2; ++t) {
        auto* button = AddButton(groups, t == 0 ? "HalloweenTheme" : "DefaultTheme", "", {1, 1}, {-150, -60}, {56, 56},
                                 [theme, t] { theme->ClickThemeButton(t == 0); }, kGhost);
        auto* icon = style::AddPicture(button->Owner(), "Icon", t == 0 ? "sprites/icons/pumpkin" : "sprites/icons/theme-default", kCentre,
                                       {0, 0}, {34, 34});
        icon->SetColor(t == 0 ? theme->haloweenColor : Color{1, 0.93f, 0.7f, 1});
        icon->SetRaycastTarget(false);
        button->Owner()->SetActive(false);
        theme->haloweenThemeButtons[static_cast<size_t>(t)] = button->Owner();
    }
    // Cloud saves: phones only (the desktop edition keeps its saves on this machine).
    auto* cloudButtons = style::Placed(groups, "CloudSaveButtons", {1, 0}, {-230, 60}, {420, 60});
    AddButton(cloudButtons, "Load", T("cloud_load"), {0, 0.5f}, {65, 0}, {130, 52}, [menu] { menu->LoadFromCloudClick(); }, kGhost, 18);
    AddButton(cloudButtons, "Upload", T("cloud_upload"), {0, 0.5f}, {210, 0}, {130, 52}, [menu] { menu->SaveToCloudClick(); }, kGhost, 18);
    AddButton(cloudButtons, "Pick", T("cloud_pick"), {0, 0.5f}, {355, 0}, {130, 52}, [menu] { menu->ShowSaveSelectionUI(); }, kGhost, 18);
    cloudButtons->SetActive(false);
    menu->cloudSaveButtons = cloudButtons;
    auto* signIn = AddButton(groups, "SignIn", T("sign_in"), {1, 0}, {-130, 60}, {200, 52}, [menu] { menu->ManuallySignInClick(); }, kGhost, 18);
    signIn->Owner()->SetActive(false);
    menu->signInButton = signIn->Owner();

    settings->versionText = style::AddLabel(root, "Version", "", 18, {0, 0}, {140, 36}, {200, 30}, style::TextDim);
    settings->versionText->SetAlignment(engine::TextAnchor::MiddleLeft);
    menu->cloudSaveIcon = style::AddPicture(root, "CloudIcon", "sprites/icons/cloud", {1, 1}, {-70, -60}, {56, 56});
    menu->cloudSaveIcon->Owner()->SetActive(false);
    menu->logoNotLoadedText = style::AddLabel(root, "LogoNotLoaded", "", 20, {0, 0}, {760, 560}, {420, 40});
    menu->logoNotLoadedText->Owner()->SetActive(false);
    settings->deleteNotice = style::AddLabel(root, "DeleteNotice", "", 22, {0.5f, 0}, {0, 40}, {900, 40}, style::Danger);
    settings->deleteNotice->Owner()->SetActive(false);

    // New game: name.
    wizard->newGamePanel = AddPanel(root, "NewGamePanel", T("new_company"), {900, 460}, [menu, wizard] { menu->panels->Close(wizard->newGamePanel); });
    menu->companyNamePanel = wizard->newGamePanel;  // menu button 1 is the wizard's name step
    auto* namePanel = wizard->newGamePanel->Owner()->Find("Panel");
    Localized(namePanel, "Hint", "enter_company_name", 22, kTop, {0, -120}, {760, 40}, style::TextDim);
    wizard->nameField = AddField(namePanel, "NameField", "company_name", kCentre, {0, 10}, {640, 72});
    wizard->nameField->onSubmit.AddListener([wizard](const std::string&) { wizard->ApplyCompanyName(); });
    AddButton(namePanel, "Next", T("next"), {0.5f, 0}, {0, 80}, {260, 66}, [wizard] { wizard->ApplyCompanyName(); });

    // New game: logo.
    wizard->logoPanel = AddPanel(root, "LogoPanel", T("choose_logo"), {1200, 700}, [menu, wizard] { menu->panels->Close(wizard->logoPanel); });
    auto* logoPanel = wizard->logoPanel->Owner()->Find("Panel");
    auto* previewBack = style::Placed(logoPanel, "PreviewBack", {0, 0.5f}, {230, 20}, {300, 300});
    style::RoundedImage(previewBack->AddComponent<engine::Image>(), kGhost);
    wizard->logoPreview = style::AddPicture(previewBack, "Preview", "sprites/logos/logo-0", kCentre, {0, 0}, {240, 240});
    for (int i = 0; i < 10; ++i) {
        const int column = i % 5, line = i / 5;
        auto* button = AddButton(logoPanel, "Logo" + std::to_string(i), "", {0, 1}, {520.0f + column * 140, -200.0f - line * 150}, {124, 124},
                                 [wizard, i] { wizard->SelectLogo(i); }, Color{1, 1, 1, 0.08f});
        style::AddPicture(button->Owner(), "Picture", "sprites/logos/logo-" + std::to_string(i), kCentre, {0, 0}, {96, 96});
        // The frame takes the chosen colour; white on the others.
        auto* frame = style::Placed(button->Owner(), "Frame", kCentre, {0, 0}, {124, 124});
        auto* frameImage = frame->AddComponent<engine::Image>();
        frameImage->SetSprite(engine::Sprite::Load("sprites/ui/logo-frame"));
        frameImage->SetType(engine::Image::Type::Sliced);
        frameImage->SetRaycastTarget(false);
        frameImage->SetColor(Color{1, 1, 1, 1});
        wizard->logoButtons.push_back(frameImage);
    }
    auto* galleryButton = AddButton(logoPanel, "Gallery", T("from_gallery"), {0, 0}, {230, 90}, {300, 64}, [wizard] { wizard->GetImageFromGallery(); }, kGhost, 22);
    auto* stroke = style::Placed(galleryButton->Owner(), "Stroke", kCentre, {0, 0}, {312, 76});
    auto* strokeImage = stroke->AddComponent<engine::Image>();
    strokeImage->SetSprite(engine::Sprite::Load("sprites/ui/button-outline"));
    strokeImage->SetType(engine::Image::Type::Sliced);
    strokeImage->SetColor(style::AccentCyan);
    strokeImage->SetRaycastTarget(false);
    wizard->galleryStroke = stroke;
    AddButton(logoPanel, "Confirm", T("next"), {1, 0}, {-200, 90}, {260, 64}, [wizard] { wizard->ConfirmLogo(); });

    wizard->galleryPanel = AddPanel(root, "GalleryPanel", T("from_gallery"), {800, 640}, [menu, wizard] { menu->panels->Close(wizard->galleryPanel); });
    auto* galleryList = wizard->galleryPanel->Owner()->Find("Panel");
    for (int i = 0; i < 7; ++i) {
        auto* entry = AddButton(galleryList, "Picture" + std::to_string(i), "", kTop, {0, -150.0f - 64 * i}, {640, 54},
                                [wizard, i] { wizard->PickGalleryPicture(i); }, kGhost, 20);
        wizard->galleryEntries.push_back(ButtonLabel(entry));
    }

    // New game: mode.
    wizard->modePanel = AddPanel(root, "ModePanel", T("choose_mode"), {1200, 640}, [menu, wizard] { menu->panels->Close(wizard->modePanel); });
    auto* modePanel = wizard->modePanel->Owner()->Find("Panel");
    const std::array<const char*, 3> modeKeys{"mode_normal", "mode_easier", "mode_hard"};
    const std::array<const char*, 3> modeIcons{"sprites/icons/mode-normal", "sprites/icons/mode-easier", "sprites/icons/mode-hard"};
    for (int m = 0; m < 3; ++m) {
        auto* card = AddButton(modePanel, modeKeys[static_cast<size_t>(m)], "", kCentre, {-360.0f + 360 * m, -20}, {320, 400},
                               [wizard, m] { wizard->ClickMode(m); }, Color{1, 1, 1, 1});
        auto* cardImage = card->Owner()->GetComponent<engine::Image>();
        card->SetUseColorTint(false);
        cardImage->SetColor(Color{1, 1, 1, 15.0f / 255.0f});
        wizard->modeImages[static_cast<size_t>(m)] = cardImage;
        style::AddPicture(card->Owner(), "Icon", modeIcons[static_cast<size_t>(m)], kTop, {0, -110}, {110, 110});
        Localized(card->Owner(), "Name", modeKeys[static_cast<size_t>(m)], 28, kTop, {0, -210}, {280, 44}, style::Text, true);
        auto* about = Localized(card->Owner(), "About", std::string(modeKeys[static_cast<size_t>(m)]) + "_description", 18, kTop,
                                {0, -300}, {270, 120}, style::TextDim);
        about->SetWrap(true);
        if (m == 2) {
            auto* lock = style::Child(card->Owner(), "Lock");
            auto* shade = lock->AddComponent<engine::Image>();
            style::RoundedImage(shade, Color{0.07f, 0.08f, 0.16f, 1.0f});  // opaque: the locked card shows only why
            shade->SetRaycastTarget(false);
            style::AddPicture(lock, "LockIcon", "sprites/icons/lock", kTop, {0, -110}, {90, 90});
            Localized(lock, "LockName", "mode_hard", 28, kTop, {0, -210}, {280, 44}, style::TextDim, true);
            Localized(lock, "LockText", "hard_mode_locked", 18, kTop, {0, -300}, {260, 70}, style::TextDim)->SetWrap(true);
            wizard->hardLock = lock;
        }
    }
    Localized(modePanel, "Hint", "mode_hint", 20, {0.5f, 0}, {0, 50}, {900, 36}, style::TextDim);

    // New game: first product line.
    wizard->productPanel = AddPanel(root, "ProductPanel", T("first_product_line"), {1200, 640}, [menu, wizard] { menu->panels->Close(wizard->productPanel); });
    auto* productPanel = wizard->productPanel->Owner()->Find("Panel");
    const std::array<const char*, 4> lineIcons{"sprites/icons/line-smartphone", "sprites/icons/line-tablet", "sprites/icons/line-cpu", "sprites/icons/line-os"};
    for (int l = 0; l < 4; ++l) {
        auto* card = AddButton(productPanel, "Line" + std::to_string(l), "", kCentre, {-405.0f + 270 * l, 20}, {240, 300},
                               [wizard, l] { wizard->SelectComponent(l); }, Color{1, 1, 1, 1});
        card->SetUseColorTint(false);
        auto* image = card->Owner()->GetComponent<engine::Image>();
        image->SetColor(Color{1, 1, 1, 30.0f / 255.0f});
        wizard->productButtons[static_cast<size_t>(l)] = image;
        wizard->productIcons[static_cast<size_t>(l)] = style::AddPicture(card->Owner(), "Icon", lineIcons[static_cast<size_t>(l)], kCentre, {0, 20}, {120, 120});
        style::AddLabel(card->Owner(), "Name", Variables::OfficeTitle(l, true), 22, {0.5f, 0}, {0, 40}, {220, 36}, style::TextDim, true);
    }
    wizard->productTitle = style::AddLabel(productPanel, "LineTitle", "", 28, {0.5f, 0}, {0, 150}, {600, 44}, style::Text, true);
    auto* found = AddButton(productPanel, "Found", "", {0.5f, 0}, {0, 80}, {300, 64}, [wizard] { wizard->SelectComponentClick(); });
    wizard->priceLabel = ButtonLabel(found);

    // Save slots.
    menu->savesPanel = AddPanel(root, "SavesPanel", T("saves"), {1000, 720}, [menu] { menu->panels->Close(menu->savesPanel); });
    auto* savesList = style::Placed(menu->savesPanel->Owner()->Find("Panel"), "List", kTop, {0, -110}, {900, 580});
    savesList->Transform().SetPivot({0.5f, 1});
    settings->savesParent = savesList;
    settings->savePrefab = [wizard](GameObject* parent, int slot) { return BuildSaveRow(parent, slot, wizard); };
    wizard->onLogoEdited = [settings] { settings->UpdateSaveLogo(); };

    // Settings.
    menu->settingsPanel = AddPanel(root, "SettingsPanel", T("settings"), {960, 800}, [menu] { menu->panels->Close(menu->settingsPanel); });
    auto* optionsPanel = menu->settingsPanel->Owner()->Find("Panel");
    auto* list = style::Placed(optionsPanel, "Options", kTop, {0, -90}, {900, 560});
    list->Transform().SetPivot({0.5f, 1});
    const std::vector<float> onOff{1, 0};
    const std::vector<std::string> onOffKeys{"on", "off"};
    const std::vector<float> volumes{0, 0.25f, 0.5f, 0.75f, 1};
    const std::vector<std::string> volumeLabels{"0%", "25%", "50%", "75%", "100%"};
    int row = 0;
    AddOption(list, row++, "music", Setting::Type::Int, "Music", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "music_volume", Setting::Type::Float, "MusicVolume", volumes, volumeLabels, false, 1)->changedEvent = [] {
        if (auto* music = MusicController::Instance()) music->UpdateVolume();
    };
    AddOption(list, row++, "sounds", Setting::Type::Float, "SoundsVolume", volumes, volumeLabels, false, 1);
    AddOption(list, row++, "notifications", Setting::Type::Bool, "Notifications", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "auto_resuming", Setting::Type::Bool, "AutoResuming", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "cloud_saves", Setting::Type::Int, "cloud_saves", {0, 1, 2}, {"cloud_never", "cloud_on_leaving", "cloud_every_save"}, true, 1);
    AddOption(list, row++, "load_cloud_save_on_startup", Setting::Type::Bool, "load_cloud_save_on_startup", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "number_separator", Setting::Type::String, "number_separator", {}, {"1,000", "1.000", "1 000"}, false, 0,
              {",", ".", " "}, ",");
    AddOption(list, row++, "disable_blur", Setting::Type::Bool, "disable_blur", {0, 1}, {"off", "on"}, true, 0)->changedEvent = [settings] {
        settings->BlurChanged();
    };
    AddOption(list, row++, "disable_app_open_animation", Setting::Type::Bool, "disable_app_open_animation", {0, 1}, {"off", "on"}, true, 0);
    AddOption(list, row++, "use_new_graphs", Setting::Type::Bool, "use_new_graphs", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "max_frame_rate", Setting::Type::Int, "Fps", {30, 60, 120}, {"30", "60", "120"}, false, 60);
    AddOption(list, row++, "show_fps", Setting::Type::Bool, "ShowFps", {0, 1}, {"off", "on"}, true, 0);
    AddOption(list, row++, "keypad_navigation", Setting::Type::Bool, "keypad_navigation", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "hide_cursor", Setting::Type::Bool, "hide_cursor", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "select_on_hover", Setting::Type::Bool, "select_on_hover", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "selection_sound", Setting::Type::Bool, "selection_sound", onOff, onOffKeys, true, 1);
    AddOption(list, row++, "full_screen", Setting::Type::Bool, "FullScreen", onOff, onOffKeys, true, 1)->changedEvent = [settings] {
        settings->UpdateFullScreenMode();
    };
    if (Data::GetBoolSetting("HaloweenMenuUnlocked", false)) {
        AddOption(list, row++, "halloween_menu", Setting::Type::Bool, "HaloweenMenuSelected", {0, 1}, {"off", "on"}, true, 0)->changedEvent = [theme] {
            theme->ClickThemeButton(Data::GetBoolSetting("HaloweenMenuSelected", false));
        };
    }
    if (row > 18) {  // a tenth line of options: tighter lines keep them clear of the links
        list->Transform().SetAnchoredPosition({0, -84});
        for (int i = 0; i < row; ++i) {
            auto& rect = list->Child(static_cast<std::size_t>(i))->Transform();
            rect.SetAnchoredPosition({rect.AnchoredPosition().x, -25 - 55.0f * static_cast<float>(i / 2)});
            rect.SetSizeDelta({420, 50});
        }
    }
    AddButton(optionsPanel, "Language", T("language"), {0, 0}, {210, 130}, {250, 56}, [menu] { menu->ShowLanguagePanel(); }, kGhost, 20);
    AddButton(optionsPanel, "Privacy", T("privacy_policy"), {0, 0}, {480, 130}, {250, 56}, [settings] { settings->OpenLink("privacy"); }, kGhost, 20);
    AddButton(optionsPanel, "Contact", T("contact_us"), {0, 0}, {750, 130}, {250, 56}, [settings] { settings->OpenLink("mail"); }, kGhost, 20);
    AddButton(optionsPanel, "Videos", "YouTube", {0, 0}, {210, 60}, {250, 56}, [settings] { settings->OpenLink("video_channel"); }, kGhost, 20);
    AddButton(optionsPanel, "Chat", "Discord", {0, 0}, {480, 60}, {250, 56}, [settings] { settings->OpenLink("chat"); }, kGhost, 20);
    AddButton(optionsPanel, "DeleteAll", T("delete_all_data"), {0, 0}, {750, 60}, {250, 56}, [menu, settings] { menu->panels->Open(settings->deleteConfirm); },
              Color{1, 0.39f, 0.39f, 0.85f}, 20);

    // Rival names.
    menu->editorPanel = AddPanel(root, "EditorPanel", T("rival_names"), {1000, 720}, [menu] { menu->panels->Close(menu->editorPanel); });
    auto* editor = menu->editorPanel->Owner()->Find("Panel");
    for (int c = 0; c < 12; ++c) {
        auto* field = AddField(editor, "Rival" + std::to_string(c), "company_name", kTop,
                               {-230.0f + 460 * (c % 2), -150.0f - 84 * (c / 2)}, {420, 64});
        field->SetText(Data::COMPANY_NAMES[static_cast<size_t>(c)]);
        style::AddPicture(field->Owner(), "Logo", "sprites/rivals/rival-" + std::to_string(c), {0, 0.5f}, {-30, 0}, {48, 48});
        auto confirm = [field, c] {
            if (SaveSlots::Blank(field->GetText())) field->SetText(Data::COMPANY_NAMES[static_cast<size_t>(c)]);
            else Data::SetCompanyName(c, field->GetText());
        };
        field->onSubmit.AddListener([confirm](const std::string&) { confirm(); });
        field->onDeselect.AddListener(confirm);
    }

    // Deleting all data asks first: it cannot be undone.
    settings->deleteConfirm = AddPanel(root, "DeleteConfirmPanel", T("delete_all_data"), {760, 380},
                                       [menu, settings] { menu->panels->Close(settings->deleteConfirm); });
    auto* confirmPanel = settings->deleteConfirm->Owner()->Find("Panel");
    Localized(confirmPanel, "Text", "delete_all_data_question", 22, kCentre, {0, 10}, {640, 120}, style::TextDim)->SetWrap(true);
    AddButton(confirmPanel, "Cancel", T("cancel"), {0.5f, 0}, {-150, 70}, {260, 64}, [menu, settings] { menu->panels->Close(settings->deleteConfirm); }, kGhost);
    AddButton(confirmPanel, "Delete", T("delete_all_data"), {0.5f, 0}, {150, 70}, {260, 64}, [settings] { settings->DeleteAllData(); },
              Color{1, 0.39f, 0.39f, 0.9f}, 22);

    // Languages.
    menu->languagePanel = AddPanel(root, "LanguagePanel", "Language", {1000, 640}, [menu] { menu->CloseLanguagePanel(); });
    auto* languages = menu->languagePanel->Owner()->Find("Panel");
    const std::array<const char*, 13> names{"English", "Русский", "Deutsch", "Français", "Español", "Português", "Italiano",
                                            "हिन्दी", "Polski", "Українська", "中文", "Türkçe", "Bahasa Indonesia"};
    for (int i = 0; i < 13; ++i) {
        AddButton(languages, "Lang" + std::to_string(i), names[static_cast<size_t>(i)], kTop,
                  {-300.0f + 300 * (i % 3), -150.0f - 80 * (i / 3)}, {280, 64}, [settings, i] { settings->SelectLanguage(i); }, kGhost, 22);
    }

    // New version and save-too-big notices.
    settings->newVersionAvailable = AddPanel(root, "NewVersionPanel", T("new_version"), {760, 360},
                                             [settings, menu] { menu->panels->Close(settings->newVersionAvailable); });
    settings->newVersionText = style::AddLabel(settings->newVersionAvailable->Owner()->Find("Panel"), "Text", "", 24, kCentre, {0, -10}, {640, 120});
    settings->newVersionText->SetWrap(true);
    menu->saveFileTooBigPanel = AddPanel(root, "SaveTooBigPanel", T("save_too_big_title"), {760, 360},
                                         [menu] { menu->panels->Close(menu->saveFileTooBigPanel); });
    Localized(menu->saveFileTooBigPanel->Owner()->Find("Panel"), "Text", "save_too_big", 22, kCentre, {0, -10}, {640, 140})->SetWrap(true);
    // The poll of the menu's reveal: which devices players want next.
    menu->pollPanel = AddPanel(root, "PollPanel", T("poll_title"), {860, 380}, [menu] { menu->panels->Close(menu->pollPanel); });
    auto* poll = menu->pollPanel->Owner()->Find("Panel");
    Localized(poll, "Question", "poll_question", 24, kTop, {0, -130}, {720, 70}, style::TextDim)->SetWrap(true);
    const std::array<const char*, 3> answers{"poll_watches", "poll_laptops", "poll_consoles"};
    for (int a = 0; a < 3; ++a)
        AddButton(poll, answers[static_cast<size_t>(a)], T(answers[static_cast<size_t>(a)]), {0.5f, 0}, {-260.0f + 260 * a, 90}, {240, 70},
                  [menu, a] { menu->AnswerPoll(a); }, kGhost, 22);
    menu->infoPanel = AddPanel(root, "InfoPanel", "Pocket Foundry", {760, 420}, [menu] { menu->panels->Close(menu->infoPanel); });

    // Frame counter, top right.
    auto* counter = controller->AddComponent<ShowFPS>();
    counter->fpsText = style::AddLabel(root, "Fps", "", 18, {1, 1}, {-170, -40}, {120, 50}, style::TextDim);
    counter->fpsObject = counter->fpsText->Owner();
    for (const char* key : {"max_frame_rate", "show_fps"})
        if (auto* option = list->Find(key)) option->GetComponent<Setting>()->changedEvent = [counter] { counter->UpdateFPS(); };

    // The black cover of the menu's start.
    auto* hider = style::Child(root, "BlackHider");
    menu->blackHider = hider->AddComponent<engine::Image>();

    // The black cover the menu's panels open behind; it also takes the clicks while it runs.
    auto* panelCover = style::Child(root, "PanelCover");
    auto* panelCoverImage = panelCover->AddComponent<engine::Image>();
    panelCoverImage->SetColor(Color{0, 0, 0, 0});
    panelCover->SetActive(false);
    controller->AddComponent<Animations>()->blackHider = engine::Ref<engine::Graphic>(panelCoverImage);
}

}  // namespace shell
