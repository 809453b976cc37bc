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
    // Where the game looks (folder names are shown as they are), and a word when it found nothing.
    wizard->galleryWhereText = ui::Label(panel.content, {.name = "Where", .anchor = {0.5f, 1}, .position = {0, -110}, .size = {680, 60},
                                                          .fontSize = ui::type::Small, .color = ui::palette::TextDim, .wrap = true});
    wizard->galleryNothingText = ui::Label(panel.content, {.name = "Nothing", .key = "gallery_nothing_found", .anchor = {0.5f, 1},
                                                            .position = {0, -200}, .size = {640, 80}, .wrap = true});
    for (int i = 0; i < 7; ++i) {
        // File names are shown as they are: a name with markup in it is not drawn as markup.
        auto* entry = ui::Button(panel.content, {.name = "Picture" + std::to_string(i), .anchor = {0.5f, 1}, .position = {0, -180.0f - 64 * i},
                                                 .size = {640, 54}, .onClick = [wizard, i] { wizard->PickGalleryPicture(i); },
                                                 .color = ui::palette::Ghost, .fontSize = 20});
        wizard->galleryEntries.push_back(ui::ButtonLabel(entry));
    }
}

}  // namespace shell
