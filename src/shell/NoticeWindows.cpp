/*
 * Builds the menu's small message windows: new version, oversized save, stored-data notices, poll
 * and info. Each panel's group is stored in the menu, or in the settings for the new version, and
 * its close callback looks the panel up there before passing it to the panel stack. Windows whose
 * message is known only at run time also hand over their text label. The others take their words
 * from text keys here and need no further filling.
 */
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuWindows.h"
#include "shell/SettingsScript.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <array>

namespace shell {

using namespace ui::palette;

void BuildNoticeWindows(const MenuParts& p) {
    // Plain pointers are copied out of p because the callbacks below run long after this call and
    // must not refer to the caller's parts.
    auto* menu = p.menu;
    auto* settings = p.settings;
    auto* panels = p.panels;

    auto version = ui::BuildPanel(p.root, {.name = "NewVersionPanel", .titleKey = "new_version", .size = {760, 360},
                                           .onClose = [panels, settings] { panels->Close(settings->newVersionAvailable); }});
    settings->newVersionAvailable = version.group;
    // This label has no text key. It is handed to the settings so that the message can be set
    // later, whereas the oversized-save text below is fixed and its label is not kept.
    settings->newVersionText = ui::Label(version.content, {.name = "Text", .position = {0, -10}, .size = {640, 120}, .fontSize = 24,
                                                           .wrap = true});

    auto tooBig = ui::BuildPanel(p.root, {.name = "SaveTooBigPanel", .titleKey = "save_too_big_title", .size = {760, 360},
                                          .onClose = [panels, menu] { panels->Close(menu->saveFileTooBigPanel); }});
    menu->saveFileTooBigPanel = tooBig.group;
    ui::Label(tooBig.content, {.name = "Text", .key = "save_too_big", .position = {0, -10}, .size = {640, 140}, .wrap = true});

    // What happened to the stored data (an entry set aside, a backup restored, a database recovered).
    auto notices = ui::BuildPanel(p.root, {.name = "StoreNoticesPanel", .titleKey = "store_notices", .size = {900, 520},
                                           .onClose = [panels, menu] { panels->Close(menu->storeNoticesPanel); }});
    menu->storeNoticesPanel = notices.group;
    // Aligned to the upper left and wrapped, so a report of several lines grows downwards from the
    // top of the box.
    menu->storeNoticesText = ui::Label(notices.content, {.name = "Text", .anchor = {0.5f, 1}, .position = {0, -250}, .size = {780, 300},
                                                         .fontSize = 21, .color = TextDim, .align = engine::TextAnchor::UpperLeft,
                                                         .wrap = true});
    // Closes through the same stack call as the panel's own close callback, so both ways out leave
    // the stack in the same state.
    ui::Button(notices.content, {.name = "Ok", .key = "ok", .anchor = {0.5f, 0}, .position = {0, 70}, .size = {220, 60},
                                 .onClick = [panels, menu] { panels->Close(menu->storeNoticesPanel); }});

    // The poll of the menu's reveal: which devices players want next.
    auto poll = ui::BuildPanel(p.root, {.name = "PollPanel", .titleKey = "poll_title", .size = {860, 380},
                                        .onClose = [panels, menu] { panels->Close(menu->pollPanel); }});
    menu->pollPanel = poll.group;
    ui::Label(poll.content, {.name = "Question", .key = "poll_question", .anchor = {0.5f, 1}, .position = {0, -130}, .size = {720, 70},
                             .fontSize = 24, .color = TextDim, .wrap = true});
    // The position in this table is the number given to AnswerPoll: 0 watches, 1 laptops, 2
    // consoles. Reordering the entries changes which answer a number means.
    const std::array<const char*, 3> answers{"poll_watches", "poll_laptops", "poll_consoles"};
    // The centres fall at -260, 0 and 260, and with a width of 240 that leaves 20 units between
    // buttons. Each callback copies its own a, so it keeps its number after the loop moves on.
    for (int a = 0; a < 3; ++a)
        ui::Button(poll.content, {.name = answers[static_cast<size_t>(a)], .key = answers[static_cast<size_t>(a)], .anchor = {0.5f, 0},
                                  .position = {-260.0f + 260 * a, 90}, .size = {240, 70}, .onClick = [menu, a] { menu->AnswerPoll(a); },
                                  .color = Ghost, .fontSize = 22});

    // The title is given as literal text and not as a key, so it does not go through the text
    // table. Only the group is kept.
    menu->infoPanel = ui::BuildPanel(p.root, {.name = "InfoPanel", .title = "Pocket Foundry", .size = {760, 420},
                                              .onClose = [panels, menu] { panels->Close(menu->infoPanel); }})
                          .group;
}

}  // namespace shell
