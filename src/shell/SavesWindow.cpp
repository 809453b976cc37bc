/*
 * Builds the saves panel and, on request, the rows inside it. BuildSavesWindow makes an empty
 * scrolling list and gives the settings screen that list, its scroll helper and a function that
 * makes a row. BuildSaveRow creates the controls, stores them in the row's SavePrefab and points
 * their clicks at its methods. No rows are made while the window itself is built; that is left to
 * the settings screen.
 */
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "shell/Initialization.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuWindows.h"
#include "shell/SavePrefab.h"
#include "ui/ScrollViewNavigation.h"
#include "shell/SettingsScript.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <array>

namespace shell {

using engine::Color;
using namespace ui::palette;

// Makes one row and returns it unfilled: the title, date and balance have no text yet, and the
// slot number goes into the object's name but not into row->id. The caller has to set these.
SavePrefab* BuildSaveRow(engine::GameObject* parent, int slot) {
    // All rows start at the same place at the top of the parent, so they overlap until they are
    // positioned.
    auto* rowObject = ui::Placed(parent, "Save" + std::to_string(slot), {0.5f, 1}, {0, 0}, {900, 84});
    auto* row = rowObject->AddComponent<SavePrefab>();
    // The button is as large as the row, so a click beside the smaller controls selects the slot.
    // It is also what takes the keyboard focus for the row.
    auto* select = ui::Button(rowObject, {.name = "Select", .size = {900, 84}, .onClick = [row] { row->OnClick(); }, .color = Ghost});
    ui::ButtonLabel(select)->Owner()->SetActive(false);
    row->selectable = select;

    auto* mark = ui::Placed(rowObject, "Selected", {0, 0.5f}, {6, 0}, {8, 60});
    ui::RoundedImage(mark->AddComponent<engine::Image>(), AccentCyan);
    row->selectedImage = mark;

    // The row has two views in the same place, Default and Edit, each with a canvas group of its
    // own so that SavePrefab can fade one out and the other in.
    auto* normal = ui::Child(rowObject, "Default");
    row->defaultCg = normal->AddComponent<engine::CanvasGroup>();
    row->titleText = ui::Label(normal, {.name = "Title", .anchor = {0, 0.5f}, .position = {210, 14}, .size = {240, 36}, .fontSize = 24,
                                        .bold = true, .align = engine::TextAnchor::MiddleLeft});
    row->dateText = ui::Label(normal, {.name = "Date", .anchor = {0, 0.5f}, .position = {210, -18}, .size = {240, 28},
                                       .fontSize = ui::type::Small, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    row->balanceText = ui::Label(normal, {.name = "Balance", .anchor = {0, 0.5f}, .position = {390, 0}, .size = {220, 36},
                                          .color = AccentCyan, .bold = true, .fit = true});
    // The order is that of the game mode number, which SetDifficulty uses as the index: 0 normal,
    // 1 easier, 2 hard.
    const std::array<const char*, 3> modeIcons{"sprites/icons/mode-normal", "sprites/icons/mode-easier", "sprites/icons/mode-hard"};
    // The three icons lie on top of each other; SetDifficulty leaves one of them active.
    for (size_t m = 0; m < 3; ++m)
        row->gameModeIcons[m] = ui::Picture(normal, {.name = "Mode" + std::to_string(m), .sprite = modeIcons[m], .anchor = {0, 0.5f},
                                                     .position = {52, 0}, .size = {44, 44}})->Owner();

    auto* edit = ui::Child(rowObject, "Edit");
    row->editCg = edit->AddComponent<engine::CanvasGroup>();
    auto* iconBack = ui::Placed(edit, "IconBack", {0, 0.5f}, {56, 0}, {64, 64});
    ui::RoundedImage(iconBack->AddComponent<engine::Image>(), Ghost);
    // This logo is a placeholder until EditClick shows the current one.
    row->companyIcon = ui::Picture(iconBack, {.name = "CompanyIcon", .sprite = "sprites/logos/logo-0", .size = {52, 52}});
    // The company name as the player typed it: the field shows plain text, never markup.
    row->companyNameInputField = ui::Field(edit, {.name = "CompanyName", .placeholderKey = "company_name", .anchor = {0, 0.5f},
                                                  .position = {340, 0}, .size = {460, 60},
                                                  .onSubmit = [row](const std::string&) { row->ConfirmEditClick(); }});
    ui::Button(edit, {.name = "Confirm", .key = "ok", .anchor = {0, 0.5f}, .position = {630, 0}, .size = {90, 56},
                      .onClick = [row] { row->ConfirmEditClick(); }, .fontSize = 20});
    // A new row starts in its normal view, matching inEdit, which starts false.
    edit->SetActive(false);

    // The x values are measured from the row's right edge. Buttons 110 wide at steps of 118 leave
    // gaps of 8, and Copy ends at -104 + 55 = -49, just short of Delete, which begins at -26 - 20
    // = -46.
    const struct { const char* name; const char* key; float x; std::function<void()> click; } actions[] = {
        {"Rename", "rename", -340, [row] { row->EditClick(); }},
        {"Logo", "logo", -222, [row] { row->EditLogoClick(); }},
        {"Copy", "copy", -104, [row] { row->CopyClick(); }},
    };
    for (const auto& a : actions)
        ui::Button(normal, {.name = a.name, .key = a.key, .anchor = {1, 0.5f}, .position = {a.x, 0}, .size = {110, 50}, .onClick = a.click,
                            .color = Ghost, .fontSize = ui::type::Small});
    // Delete hangs on the row itself and not on the Default view, so it stays in place while the
    // name is being edited.
    ui::Button(rowObject, {.name = "Delete", .text = "×", .anchor = {1, 0.5f}, .position = {-26, 0}, .size = {40, 40},
                           .onClick = [row] { row->DeleteClick(); }, .color = Color{1, 0.39f, 0.39f, 0.85f}});
    return row;
}

void BuildSavesWindow(const MenuParts& p) {
    auto* menu = p.menu;
    auto* settings = p.settings;
    // The handler looks up menu->savesPanel when the panel closes, by which time the line below
    // has set it.
    auto panel = ui::BuildPanel(p.root, {.name = "SavesPanel", .titleKey = "saves", .size = {1000, 720},
                                         .onClose = [menu] { menu->panels->Close(menu->savesPanel); }});
    menu->savesPanel = panel.group;
    // The rows scroll, however many slots there are; the keys keep the focused row in sight.
    auto* view = ui::Placed(panel.content, "Slots", {0.5f, 1}, {0, -110}, {900, 580});
    // With the pivot at the top edge, the view hangs down from its anchor; the list inside it is
    // set up the same way, so it can grow downwards.
    view->Transform().SetPivot({0.5f, 1});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* follow = view->AddComponent<ui::ScrollViewNavigation>();
    follow->topBorder = follow->bottomBorder = 6;
    // The list has no height yet, because the number of slots is not known here. It needs one that
    // covers its rows before there is anything to scroll.
    auto* list = ui::Placed(view, "List", {0.5f, 1}, {0, 0}, {900, 0});
    list->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&list->Transform());
    settings->savesParent = list;
    settings->savesScroll = follow;
    // The settings screen calls this for a new row and so needs to know nothing of how one is
    // built.
    settings->savePrefab = [](engine::GameObject* parent, int slot) { return BuildSaveRow(parent, slot); };
    settings->noSavesText = ui::Label(panel.content, {.name = "NoSaves", .key = "no_saved_games", .position = {0, 20}, .size = {800, 44},
                                                      .color = TextDim});
    // The logo is edited in the wizard but shown in this list, so the wizard tells the settings
    // screen when it has changed.
    p.wizard->onLogoEdited = [settings] { settings->UpdateSaveLogo(); };
}

}  // namespace shell
