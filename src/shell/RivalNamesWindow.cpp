/*
 * Builds the scrolling panel in which the twelve rival companies are renamed. Each row joins a
 * logo, an input field and an EditorCompanyPrefab that gets the row's index, and the end of an
 * edit is passed to that prefab's ConfirmName. The fields are gathered as they are made, because
 * the up and down links need them all to exist.
 */
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "shell/EditorCompanyPrefab.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuWindows.h"
#include "ui/ScrollViewNavigation.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <vector>

namespace shell {

namespace {
// Used for both the row positions and the list height, so the two stay in step.
constexpr float kRowHeight = 84;
}

void BuildRivalNamesWindow(const MenuParts& p) {
    auto* menu = p.menu;
    auto panel = ui::BuildPanel(p.root, {.name = "EditorPanel", .titleKey = "rival_names", .size = {1000, 720},
                                         .onClose = [menu] { menu->panels->Close(menu->editorPanel); }});
    menu->editorPanel = panel.group;
    // One column of twelve rows that scrolls; the keys keep the row they are on in sight.
    auto* view = ui::Placed(panel.content, "Names", {0.5f, 1}, {0, -110}, {900, 560});
    view->Transform().SetPivot({0.5f, 1});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* follow = view->AddComponent<ui::ScrollViewNavigation>();
    follow->topBorder = follow->bottomBorder = 10;
    // The list is 84 * 12 + 10 = 1018 high in a view of 560, which is why it scrolls. The extra 10
    // is split into 5 above the first row and 5 below the last.
    auto* list = ui::Placed(view, "List", {0.5f, 1}, {0, 0}, {900, kRowHeight * 12 + 10});
    list->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&list->Transform());

    std::vector<engine::InputField*> fields;
    for (int c = 0; c < 12; ++c) {
        // The y is the row's centre below the list's top: row 0 is at -42 - 5 = -47 and row 11 at
        // -47 - 924 = -971.
        auto* row = ui::Placed(list, "Row" + std::to_string(c), {0.5f, 1}, {0, -kRowHeight / 2 - 5 - kRowHeight * c}, {900, kRowHeight});
        auto* prefab = row->AddComponent<EditorCompanyPrefab>();
        ui::Picture(row, {.name = "Logo", .sprite = "sprites/rivals/rival-" + std::to_string(c), .anchor = {0, 0.5f}, .position = {150, 0},
                          .size = {52, 52}});
        auto* field = ui::Field(row, {.name = "Rival" + std::to_string(c), .placeholderKey = "company_name", .position = {40, 0},
                                      .size = {560, 64}});
        // The field is handed over before Initialize and before the listener can call ConfirmName.
        prefab->input = field;
        prefab->Initialize(c, follow);
        field->onEndEdit.AddListener([prefab](const std::string&) { prefab->ConfirmName(); });
        fields.push_back(field);
    }
    // Up and down run through the rows in order and wrap around.
    for (size_t i = 0; i < fields.size(); ++i) {
        auto& nav = fields[i]->Nav();
        nav.mode = engine::NavigationLinks::Mode::Explicit;
        // Adding the size first keeps the unsigned index from going below zero: row 0 goes up to
        // (0 + 12 - 1) % 12 = 11, where a wrapped 0 - 1 would give 3.
        nav.up = fields[(i + fields.size() - 1) % fields.size()];
        nav.down = fields[(i + 1) % fields.size()];
    }
}

}  // namespace shell
