/*
 * Builds the settings panel, the question before deleting all data and the frame counter, and
 * wires them to the menu and the settings script. A table of options becomes a scrolling list of
 * controls, two to a line, each bound to its own settings key; a control gets a changedEvent where
 * its change has to reach another part of the program at once. The links stand below the list as a
 * fixed grid. Explicit navigation joins the two, so the keys run from the last option into the
 * links and back. Each option's box is named by its label key, and later steps find it by that
 * name.
 */
#include "core/Data.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/PreferenceStore.h"
#include "engine/RectMask2D.h"
#include "engine/ScrollRect.h"
#include "engine/Selectable.h"
#include "engine/Text.h"
#include "shell/FeedbackForm.h"
#include "shell/HalloweenMenuAnimator.h"
#include "shell/MainMenuUI.h"
#include "shell/MenuWindows.h"
#include "ui/InputController.h"
#include "shell/MusicController.h"
#include "ui/ScrollViewNavigation.h"
#include "shell/Setting.h"
#include "shell/SettingsScript.h"
#include "shell/ShowFPS.h"
#include "ui/Builders.h"
#include "ui/PanelStack.h"

#include <array>
#include <string>
#include <vector>

namespace shell {

using engine::Color;
using namespace ui::palette;

namespace {

constexpr int kLabelMinSize = 15;

// One entry of the options table. A choice's value and label share an index: in {30, 60, 120},
// index 1 is 60 and its label is "60". The table sets useKeys where labels are text keys such as
// "on", and leaves it false where they are shown as written, such as "25%". A String option fills
// strings and defaultString instead of values; other entries leave these two out.
struct OptionSpec {
    const char* labelKey;
    Setting::Type type;
    std::string key;
    std::vector<float> values;
    std::vector<std::string> labels;
    bool useKeys;
    float defaultValue;
    std::vector<std::string> strings = {};
    std::string defaultString = {};
};

// One option: its label, the value between two arrows. The row itself takes the keyboard focus
// (up and down move between options, left and right change the value); the arrows are for the
// pointer and hand the focus back to the row.
Setting* AddOption(engine::GameObject* list, int row, const OptionSpec& o) {
    const int column = row % 2, line = row / 2;
    // The centres lie at x 240 and 680, so boxes 420 wide leave 20 between the columns; lines are
    // 62 apart for a height of 54. The box takes the label key as its name, which
    // BuildSettingsWindow relies on to find it.
    auto* box = ui::Placed(list, o.labelKey, {0, 1}, {30 + 440.0f * column + 210, -30 - 62.0f * line}, {420, 54});
    auto* back = box->AddComponent<engine::Image>();
    ui::RoundedImage(back, Ghost);  // also catches the hover that focuses the option
    auto* focus = box->AddComponent<engine::Selectable>();
    focus->SetUseColorTint(false);  // the option eases its own tint
    // LinkOptions fills in up and down. Left and right stay without a neighbour, because on a
    // focused option they change the value.
    focus->Nav().mode = engine::NavigationLinks::Mode::Explicit;
    // A long name (most languages' are) goes onto a second line before it gets smaller, and never
    // smaller than a size that reads.
    auto* label = ui::Label(box, {.name = "Label", .key = o.labelKey, .anchor = {0, 0.5f}, .position = {116, 0}, .size = {216, 50},
                                  .fontSize = 19, .color = TextDim, .align = engine::TextAnchor::MiddleLeft, .wrap = true});
    label->SetLineSpacing(0.9f);
    label->SetBestFit(true, kLabelMinSize, 19);
    auto* setting = box->AddComponent<Setting>();
    setting->type = o.type;
    setting->key = o.key;
    setting->values = o.values;
    setting->valueStrings = o.labels;
    setting->stringValues = o.strings;
    setting->defaultStringValue = o.defaultString;
    setting->useKeys = o.useKeys;
    setting->defaultValue = o.defaultValue;
    // Values fit their box: a long one ("On leaving") shrinks instead of running over the arrows.
    setting->valueText = ui::Label(box, {.name = "Value", .anchor = {1, 0.5f}, .position = {-96, 0}, .size = {108, 50}, .fontSize = 20,
                                         .bold = true, .fit = true});
    // The focused row grows by 3 percent, from 420 to about 433 wide, which still fits the gap of
    // 20 between the columns.
    setting->changeColor = true;
    setting->onSelectColor = Color{0.36f, 0.42f, 1.0f, 0.30f};
    setting->changeLocalScale = true;
    setting->onSelectLocalScale = {1.03f, 1.03f};
    struct Arrow {
        const char* name;
        const char* text;
        float x;
        int step;
    };
    // Measured from the box's right edge, the arrows cover -188 to -152 and -40 to -4. The value's
    // box, -150 to -42, just fits between them, so widening one means moving the others.
    for (const Arrow& a : {Arrow{"Left", "<", -170.0f, -1}, Arrow{"Right", ">", -22.0f, 1}}) {
        // The step is copied for the click handler, which outlives the list this loop runs over.
        const int step = a.step;
        auto* arrow = ui::Button(box, {.name = a.name, .text = a.text, .anchor = {1, 0.5f}, .position = {a.x, 0}, .size = {36, 36},
                                       .onClick = [setting, step] { setting->ChangeSetting(step); }, .color = Ghost, .fontSize = 20});
        arrow->Nav().mode = engine::NavigationLinks::Mode::None;  // the keys change the value from the row
        arrow->Owner()->AddComponent<SettingChangeButton>()->setting = setting;
    }
    return setting;
}

// Up and down run through the options in reading order (left, right, next line) and on to the links.
void LinkOptions(const std::vector<engine::Selectable*>& rows, engine::Selectable* below) {
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& nav = rows[i]->Nav();
        nav.up = i > 0 ? rows[i - 1] : nullptr;
        // The ends do not wrap: the first option has nothing above it, and the last one leads on
        // to the links.
        nav.down = i + 1 < rows.size() ? rows[i + 1] : below;
    }
    if (below && !rows.empty()) below->Nav().up = rows.back();
}

}  // namespace

void BuildSettingsWindow(const MenuParts& p) {
    auto* menu = p.menu;
    auto* settings = p.settings;
    auto* theme = p.theme;
    // The close handler reads menu->settingsPanel when it is clicked, so the panel can be stored
    // there after it has been built.
    auto panel = ui::BuildPanel(p.root, {.name = "SettingsPanel", .titleKey = "settings", .size = {960, 800},
                                         .onClose = [menu] { menu->panels->Close(menu->settingsPanel); }});
    menu->settingsPanel = panel.group;
    auto* card = panel.content;
    // The options scroll; the keys keep the focused one in sight.
    // The list ends above the links, so its last row shows whole at the end of the scroll.
    auto* view = ui::Placed(card, "Options", {0.5f, 1}, {0, -90}, {900, 466});
    // With the pivot on the top edge, -90 places the top, and the view runs from there down to
    // 556. A longer view would reach the upper line of links, whose top edge is 228 above the
    // card's bottom.
    view->Transform().SetPivot({0.5f, 1});
    view->AddComponent<engine::RectMask2D>();
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    auto* follow = view->AddComponent<ui::ScrollViewNavigation>();
    follow->topBorder = follow->bottomBorder = 8;
    auto* list = ui::Placed(view, "List", {0.5f, 1}, {0, 0}, {900, 560});
    // Anchor and pivot are both at the top, so the list grows downwards when its real height is
    // set below; 560 is only a starting value.
    list->Transform().SetPivot({0.5f, 1});
    scroll->SetContent(&list->Transform());

    // The on/off options list their default first: this pair serves those that start on, while
    // those that start off write {0, 1} with "off" before "on". The labels have to follow the same
    // order.
    const std::vector<float> onOff{1, 0};
    const std::vector<std::string> onOffKeys{"on", "off"};
    const std::vector<float> volumes{0, 0.25f, 0.5f, 0.75f, 1};
    const std::vector<std::string> volumeLabels{"0%", "25%", "50%", "75%", "100%"};
    // The order here is the order on screen, read line by line, and also the order of the up and
    // down keys. The label key and the settings key may differ: "sounds" is stored under
    // "SoundsVolume". Changing a settings key drops the choice a player has stored under the old
    // one, while changing a label key means changing the lookups further down.
    std::vector<OptionSpec> options = {
        {"music", Setting::Type::Int, "Music", onOff, onOffKeys, true, 1},
        {"music_volume", Setting::Type::Float, "MusicVolume", volumes, volumeLabels, false, 1},
        {"sounds", Setting::Type::Float, "SoundsVolume", volumes, volumeLabels, false, 1},
        {"notifications", Setting::Type::Bool, "Notifications", onOff, onOffKeys, true, 1},
        {"auto_resuming", Setting::Type::Bool, "AutoResuming", onOff, onOffKeys, true, 1},
        {"cloud_saves", Setting::Type::Int, "cloud_saves", {0, 1, 2}, {"cloud_never", "cloud_on_leaving", "cloud_every_save"}, true, 1},
        {"load_cloud_save_on_startup", Setting::Type::Bool, "load_cloud_save_on_startup", onOff, onOffKeys, true, 1},
        {"number_separator", Setting::Type::String, "number_separator", {}, {"1,000", "1.000", "1 000"}, false, 0, {",", ".", " "}, ","},
        {"disable_blur", Setting::Type::Bool, "disable_blur", {0, 1}, {"off", "on"}, true, 0},
        {"disable_app_open_animation", Setting::Type::Bool, "disable_app_open_animation", {0, 1}, {"off", "on"}, true, 0},
        {"use_new_graphs", Setting::Type::Bool, "use_new_graphs", onOff, onOffKeys, true, 1},
        {"dynamic_blur_refresh_rate", Setting::Type::Bool, "dynamic_blur_refresh_rate", onOff, onOffKeys, true, 1},
        {"optimized_graph_animations", Setting::Type::Bool, "OptimizedGraphAnimations", onOff, onOffKeys, true, 1},
        {"max_frame_rate", Setting::Type::Int, "Fps", {30, 60, 120}, {"30", "60", "120"}, false, 60},
        {"show_fps", Setting::Type::Bool, "ShowFps", {0, 1}, {"off", "on"}, true, 0},
        {"use_gameplay_videos", Setting::Type::Bool, "use_gameplay_videos", {0, 1}, {"off", "on"}, true, 0},
        {"keypad_navigation", Setting::Type::Bool, "keypad_navigation", onOff, onOffKeys, true, 1},
        {"hide_cursor", Setting::Type::Bool, "hide_cursor", onOff, onOffKeys, true, 1},
        {"select_on_hover", Setting::Type::Bool, "select_on_hover", onOff, onOffKeys, true, 1},
        {"selection_sound", Setting::Type::Bool, "selection_sound", onOff, onOffKeys, true, 1},
        {"full_screen", Setting::Type::Bool, "FullScreen", onOff, onOffKeys, true, 1},
    };
    if (Data::GetBoolSetting("HaloweenMenuUnlocked", false))
        options.push_back({"halloween_menu", Setting::Type::Bool, "HaloweenMenuSelected", {0, 1}, {"off", "on"}, true, 0});
    std::vector<engine::Selectable*> rows;
    for (size_t i = 0; i < options.size(); ++i) {
        auto* setting = AddOption(list, static_cast<int>(i), options[i]);
        // The option holds a Ref and asks it on each call, since the scroller can be gone while
        // the option is still there.
        setting->scrollView = [follow = engine::Ref<ui::ScrollViewNavigation>(follow)](engine::GameObject* box) {
            if (auto* f = follow.Get()) f->ShowObject(&box->Transform());  // none on phones and tablets
        };
        rows.push_back(setting->Owner()->GetComponent<engine::Selectable>());
    }
    // Adding 1 before halving gives an odd last option its own line: 21 options need (21 + 1) / 2
    // = 11.
    const int lines = static_cast<int>(options.size() + 1) / 2;
    // The first line ends 57 below the top and 30 stay free under the last one, which makes 87.
    // Ten more lines of 62 bring 11 lines to 707.
    list->Transform().SetSizeDelta({900, 87 + 62.0f * static_cast<float>(lines - 1)});
    // For options that are in the table in every case, as the result of Find is used without a
    // test. "halloween_menu" can be absent and is looked up on its own below.
    auto option = [list](const char* key) { return list->Find(key)->GetComponent<Setting>(); };
    // The event fires after the new value has been written, so the handlers are passed no value.
    // UpdateFullScreenMode, for one, reads its option from Data again.
    option("music_volume")->changedEvent = [] {
        if (auto* music = MusicController::Instance()) music->UpdateVolume();
    };
    option("disable_blur")->changedEvent = [settings] { settings->BlurChanged(); };
    option("full_screen")->changedEvent = [settings] { settings->UpdateFullScreenMode(); };
    for (const char* key : {"keypad_navigation", "hide_cursor"}) option(key)->changedEvent = [] { ui::InputController::Refresh(); };
    if (auto* halloween = list->Find("halloween_menu"))
        halloween->GetComponent<Setting>()->changedEvent = [theme] { theme->ClickThemeButton(Data::GetBoolSetting("HaloweenMenuSelected", false)); };
    // Places a link from the card's lower left corner. At x 210, 480 and 750 a width of 250 leaves
    // 20 between links. A link gives either a text key or, for a name that is not translated, the
    // text itself, and leaves the other empty.
    auto link = [card](const char* name, std::string key, std::string text, float x, float y, std::function<void()> click, Color color) {
        return ui::Button(card, {.name = name, .text = std::move(text), .key = std::move(key), .anchor = {0, 0}, .position = {x, y},
                                 .size = {250, 56}, .onClick = std::move(click), .color = color, .fontSize = 20});
    };
    auto* language = link("Language", "language", "", 210, 130, [menu] { menu->ShowLanguagePanel(); }, Ghost);
    auto* privacy = link("Privacy", "privacy_policy", "", 480, 130, [settings] { settings->OpenLink("privacy"); }, Ghost);
    auto* contact = link("Contact", "contact_us", "", 750, 130, [settings] { settings->OpenLink("mail"); }, Ghost);
    auto* videos = link("Videos", "", "YouTube", 210, 60, [settings] { settings->OpenLink("video_channel"); }, Ghost);
    auto* chat = link("Chat", "", "Discord", 480, 60, [settings] { settings->OpenLink("chat"); }, Ghost);
    // This only opens the question; the deletion starts from that panel's own button. The panel is
    // built further down, which works because deleteConfirm is read at the click.
    auto* deleteAll = link("DeleteAll", "delete_all_data", "", 750, 60, [menu, settings] { menu->panels->Open(settings->deleteConfirm); },
                           Color{1, 0.39f, 0.39f, 0.85f});
    // A third line above them: the feedback form and, in tester builds, the tester's messenger handle
    // (the preference entry "telegram" the yearly report carries).
    std::vector<engine::Selectable*> top;
    if (FeedbackForm::builder) {
        // The form exists only once the builder returns, so its close handler reads feedbackPanel
        // from the menu when it runs. Without a builder there is neither a panel nor a link to it.
        auto* form = FeedbackForm::builder(p.root, [menu] {
            if (auto* f = menu->feedbackPanel) menu->panels->Close(f);
        });
        menu->feedbackPanel = form;
        top.push_back(link("Feedback", "feedback", "", 210, 200, [menu] {
            if (auto* f = menu->feedbackPanel) menu->panels->Open(f);
        }, Ghost));
    }
    if (FeedbackForm::testerBuild) {
        // The field takes the place of the second and third link: centred at 615 and 520 wide, it
        // covers 355 to 875, the outer edges of those two columns.
        auto* handle = ui::Field(card, {.name = "TesterHandle", .placeholderKey = "tester_handle", .anchor = {0, 0}, .position = {615, 200},
                                        .size = {520, 56}, .fontSize = 20, .characterLimit = 64});
        auto& store = engine::PreferenceStore::Instance();
        if (store.HasKey("telegram")) handle->SetTextWithoutNotify(store.GetString("telegram"));
        handle->onEndEdit.AddListener([](const std::string& text) {
            auto& prefs = engine::PreferenceStore::Instance();
            // Clearing the field removes the entry instead of storing an empty text, so HasKey
            // tells whether a handle was given.
            if (text.empty()) prefs.DeleteKey("telegram");
            else prefs.SetString("telegram", text);
            prefs.Save();
        });
        top.push_back(handle);
    }
    std::vector<std::vector<engine::Selectable*>> linkLines;
    // An empty top line is left out. Every line in the grid then has at least one entry, which
    // front(), the remainders and the size() - 1 below depend on.
    if (!top.empty()) linkLines.push_back(top);
    linkLines.push_back({language, privacy, contact});
    linkLines.push_back({videos, chat, deleteAll});
    LinkOptions(rows, linkLines.front().front());
    // The links are a grid under the options (options scrolled out of sight would draw the search for a
    // neighbour off them); left and right wrap within a line, up and down keep the column where it has one.
    for (size_t line = 0; line < linkLines.size(); ++line)
        for (size_t column = 0; column < linkLines[line].size(); ++column) {
            auto& row = linkLines[line];
            auto& nav = row[column]->Nav();
            nav.mode = engine::NavigationLinks::Mode::Explicit;
            // In a line of three, column 0 goes left to (0 + 3 - 1) % 3 = 2 and column 2 goes
            // right to 0. A line with a single entry leads to itself.
            nav.left = row[(column + row.size() - 1) % row.size()];
            nav.right = row[(column + 1) % row.size()];
            // From the first line, every column goes up to the last option. Between lines of
            // different length the column is cut to the last one there is: with two entries on
            // top, column 2 below them goes up to column 1.
            if (line == 0) nav.up = rows.empty() ? nullptr : rows.back();
            else nav.up = linkLines[line - 1][std::min(column, linkLines[line - 1].size() - 1)];
            nav.down = line + 1 < linkLines.size() ? linkLines[line + 1][std::min(column, linkLines[line + 1].size() - 1)] : nullptr;
        }

    // Deleting all data asks first: it cannot be undone.
    auto confirm = ui::BuildPanel(p.root, {.name = "DeleteConfirmPanel", .titleKey = "delete_all_data", .size = {760, 380},
                                           .onClose = [menu, settings] { menu->panels->Close(settings->deleteConfirm); }});
    settings->deleteConfirm = confirm.group;
    ui::Label(confirm.content, {.name = "Text", .key = "delete_all_data_question", .position = {0, 10}, .size = {640, 120},
                                .color = TextDim, .wrap = true});
    ui::Button(confirm.content, {.name = "Cancel", .key = "cancel", .anchor = {0.5f, 0}, .position = {-150, 70},
                                 .onClick = [menu, settings] { menu->panels->Close(settings->deleteConfirm); }, .color = Ghost});
    // The panel is left open here, since DeleteAllData ends by quitting the application.
    ui::Button(confirm.content, {.name = "Delete", .key = "delete_all_data", .anchor = {0.5f, 0}, .position = {150, 70},
                                 .onClick = [settings] { settings->DeleteAllData(); }, .color = Color{1, 0.39f, 0.39f, 0.9f}, .fontSize = 22});

    // Frame counter, top right.
    auto* counter = p.controller->AddComponent<ShowFPS>();
    // The label hangs under the root and not in the settings panel, so closing the panel does not
    // hide it.
    counter->fpsText = ui::Label(p.root, {.name = "Fps", .anchor = {1, 1}, .position = {-170, -40}, .size = {120, 50},
                                          .fontSize = ui::type::Small, .color = TextDim});
    counter->fpsObject = counter->fpsText->Owner();
    // Set only here because the handler needs the counter. Both options lead to the same update,
    // which covers the frame rate and the display.
    for (const char* key : {"max_frame_rate", "show_fps"}) option(key)->changedEvent = [counter] { counter->UpdateFPS(); };
}

}  // namespace shell
