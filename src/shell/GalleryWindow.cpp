#include "engine/Button.h"
#include "shell/Initialization.h"
#include "shell/MenuWindows.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

namespace shell {

void BuildGalleryWindow(const MenuParts& p) {
    auto* wizard = p.wizard;
    auto* panels = p.panels;
    auto panel = ui::BuildPanel(p.root, {.name = "GalleryPanel", .titleKey = "from_gallery", .size = {800, 640},
                                         .onClose = [panels, wizard] { panels->Close(wizard->galleryPanel); }});
    wizard->galleryPanel = panel.group;
    for (int i = 0; i < 7; ++i) {
        // File names are shown as they are: a name with markup in it is not drawn as markup.
        auto* entry = ui::Button(panel.content, {.name = "Picture" + std::to_string(i), .anchor = {0.5f, 1}, .position = {0, -150.0f - 64 * i},
                                                 .size = {640, 54}, .onClick = [wizard, i] { wizard->PickGalleryPicture(i); },
                                                 .color = ui::palette::Ghost, .fontSize = 20});
        wizard->galleryEntries.push_back(ui::ButtonLabel(entry));
    }
}

}  // namespace shell
