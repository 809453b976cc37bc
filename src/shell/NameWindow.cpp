#include "engine/InputField.h"
#include "shell/Initialization.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuWindows.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

namespace shell {

void BuildNameWindow(const MenuParts& p) {
    auto* wizard = p.wizard;
    auto* panels = p.panels;
    auto panel = ui::BuildPanel(p.root, {.name = "NewGamePanel", .titleKey = "new_company", .size = {900, 460},
                                         .onClose = [panels, wizard] { panels->Close(wizard->newGamePanel); }});
    wizard->newGamePanel = panel.group;
    p.menu->companyNamePanel = panel.group;  // menu button 1 is the wizard's name step
    ui::Label(panel.content, {.name = "Hint", .key = "enter_company_name", .anchor = {0.5f, 1}, .position = {0, -120}, .size = {760, 40},
                              .color = ui::palette::TextDim});
    // Return in the field confirms the step as Next does; a refused (empty) name leaves the field in edit,
    // so what is typed next goes into it and not to the arrows.
    wizard->nameField = ui::Field(panel.content, {.name = "NameField", .placeholderKey = "company_name", .position = {0, 10},
                                                  .size = {640, 72}, .onSubmit = [wizard](const std::string&) {
                                                      wizard->ApplyCompanyName();
                                                      engine::InputField* field = wizard->nameField;
                                                      if (field && field->GetText().empty() && field->Owner()->ActiveInHierarchy())
                                                          field->ActivateInputField();
                                                  }});
    ui::Button(panel.content, {.name = "Next", .key = "next", .anchor = {0.5f, 0}, .position = {0, 80}, .size = {260, 66},
                               .onClick = [wizard] { wizard->ApplyCompanyName(); }});
}

}  // namespace shell
