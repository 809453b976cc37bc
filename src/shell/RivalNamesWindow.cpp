#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuWindows.h"
#include "shell/SaveSlots.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <vector>

namespace shell {

void BuildRivalNamesWindow(const MenuParts& p) {
    auto* menu = p.menu;
    auto panel = ui::BuildPanel(p.root, {.name = "EditorPanel", .titleKey = "rival_names", .size = {1000, 720},
                                         .onClose = [menu] { menu->panels->Close(menu->editorPanel); }});
    menu->editorPanel = panel.group;
    std::vector<engine::InputField*> fields;
    for (int c = 0; c < 12; ++c) {
        auto* field = ui::Field(panel.content, {.name = "Rival" + std::to_string(c), .placeholderKey = "company_name", .anchor = {0.5f, 1},
                                                .position = {-230.0f + 460 * (c % 2), -150.0f - 84 * (c / 2)}, .size = {420, 64}});
        field->SetText(Data::COMPANY_NAMES[static_cast<size_t>(c)]);
        ui::Picture(field->Owner(), {.name = "Logo", .sprite = "sprites/rivals/rival-" + std::to_string(c), .anchor = {0, 0.5f},
                                     .position = {-30, 0}, .size = {48, 48}});
        // A blank name keeps the stored one; any other text renames the rival at once.
        field->onEndEdit.AddListener([field, c](const std::string& text) {
            if (SaveSlots::Blank(text)) field->SetText(Data::COMPANY_NAMES[static_cast<size_t>(c)]);
            else Data::SetCompanyName(c, text);
        });
        fields.push_back(field);
    }
    // Up and down run through the rows in order and wrap around.
    for (size_t i = 0; i < fields.size(); ++i) {
        auto& nav = fields[i]->Nav();
        nav.up = fields[(i + fields.size() - 1) % fields.size()];
        nav.down = fields[(i + 1) % fields.size()];
    }
}

}  // namespace shell
