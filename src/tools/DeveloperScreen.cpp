/*
 * Builds the developer scene in code and gives its data card, its random-events strip and the F12
 * key their behaviour. Build creates the widgets and stores them in the components, which the
 * component buttons reach through engine::Ref handles that are checked at the click. The data card
 * copies its widgets into a DatabaseInitializer before a tool runs and polls the translation job
 * each frame. The events strip leaves a request on DeveloperKey and loads MainScene; the key
 * outlives that switch and passes the request on once the game's objects exist. Without
 * PF_DEVELOPER_BUILD nothing here is compiled.
 */
#include "tools/DeveloperScreen.h"

#ifdef PF_DEVELOPER_BUILD
#include "core/CustomDebug.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RoundedImage.h"
#include "engine/VerticalLayoutGroup.h"
#include "operations/HackerAttackMiniGame.h"
#include "operations/MiniGamesController.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "shell/SceneController.h"
#include "tools/DevellopingUtile.h"
#include "tools/GoogleTranslator.h"
#include "ui/Builders.h"
#include "ui/Style.h"

namespace Utils {

using engine::Color;
using engine::GameObject;
using namespace ui::palette;

namespace {

// A labelled one-line field of the data screen, from the card's top-left corner.
engine::InputField* DataField(GameObject* card, const char* name, const char* label, const std::string& value, float x, float y,
                              float width, const char* placeholder = "") {
    // x is the left edge, while the position is the middle of the box, hence the added half width:
    // x 30 with width 270 gives 165.
    ui::Label(card, {.name = std::string(name) + "Label", .text = label, .anchor = {0, 1}, .position = {x + width / 2, y}, .size = {width, 26},
                     .fontSize = 16, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    // The box is centred 36 below its label. With y -80 the centre lies at -116, and the 44 high
    // box runs from -94 to -138.
    auto* field = ui::Field(card, {.name = name, .placeholderKey = "", .anchor = {0, 1}, .position = {x + width / 2, y - 36},
                                   .size = {width, 44}, .fontSize = 18, .characterLimit = 400});
    field->Owner()->AddComponent<engine::RectMask2D>();  // a long path stays inside its box
    // The hint is literal text rather than a language key, so it is written straight into the
    // child named "Placeholder".
    if (auto* hint = field->Owner()->Find("Placeholder")) hint->GetComponent<engine::Text>()->SetText(placeholder);
    // A default put in by code is not an edit by the user, so no change callback is raised.
    field->SetTextWithoutNotify(value);
    return field;
}

// A small switch: a rounded box that lights up while on, with its label.
engine::Toggle* Switch(GameObject* card, const std::string& name, const std::string& label, float x, float y, bool on) {
    // x is the left edge and 29 is half of the 58 width; y is already the vertical centre.
    auto* box = ui::Placed(card, name, {0, 1}, {x + 29, y}, {58, 34});
    auto* back = ui::Rounded(box, Color{1, 1, 1, 0.10f}, 8);
    auto* toggle = box->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(back);
    // This child is as large as the box and becomes the check graphic, so the box looks filled
    // while the switch is on.
    auto* check = ui::Placed(box, "On", {0.5f, 0.5f}, {0, 0}, {58, 34});
    auto* fill = ui::Rounded(check, Accent, 8);
    // The fill covers the whole box, so it leaves the clicks to the background graphic, which is
    // the toggle's target.
    fill->SetRaycastTarget(false);
    toggle->SetCheckGraphic(fill);
    ui::Label(box, {.name = "Label", .text = label, .size = {58, 34}, .fontSize = 15, .bold = true});
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

// A picture for looks only: it takes no raycasts, so it cannot catch clicks meant for a control
// beneath it.
engine::Image* Decoration(GameObject* parent, const char* name, const char* sprite, engine::Vector2 anchor, engine::Vector2 position,
                          engine::Vector2 size) {
    auto* image = ui::Picture(parent, {.name = name, .sprite = sprite, .anchor = anchor, .position = position, .size = size});
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

// This text only describes the commands and parses nothing, so it has to be kept in step with the
// console by hand. Build uses it twice: as the first text of the output and as the list handed to
// the console component.
std::string DeveloperScreen::CommandsList() {
    return "> Commands (key and value as typed; parts are split at every \".\")\n"
           "getint.KEY  getlong.KEY  getfloat.KEY  getbool.KEY  getstring.KEY\n"
           "getintsetting.KEY  getlongsetting.KEY  getboolsetting.KEY  getstringsetting.KEY\n"
           "getintarray.KEY  getlongarray.KEY  getstringarray.KEY  hasint.KEY\n"
           "setint.KEY.VALUE  setlong.KEY.VALUE  setfloat.KEY.VALUE (\",\" as decimal mark)  setbool.KEY.true\n"
           "setstring.KEY.TEXT  setintsetting  setlongsetting  setboolsetting  setstringsetting\n"
           "setintarray.KEY.1|2|3  setlongarray.KEY.1|2|3\n"
           "setcolor.white|red|blue|green|cyan|yellow|purple|orange\n"
           "debug  debug.true  debug.false  log  clear  commands  fps.60\n"
           "home  start  persistentdatapath  totaldays.DAY.MONTH.YEAR";
}

void DataScreen::Awake() { _instance = this; }

void DataScreen::OnDestroy() {
    // Cleared only by its current holder: if a newer screen has already taken the pointer in
    // Awake, destroying the older one leaves it alone.
    if (_instance == this) _instance = nullptr;
}

// Copies the widgets into the initializer. The three button handlers call it first, so a tool
// works with what is on the screen at the moment of the click. Nothing is written back: a default
// chosen here shows up in the initializer but not in the input box.
void DataScreen::ReadFields() {
    // A field that is not set reads as an empty string, so it is treated like a box left blank.
    auto text = [](const engine::Ref<engine::InputField>& field) { return field ? field->GetText() : std::string(); };
    initializer.resourcesFolderInput = text(resourcesFolderInput);
    initializer.pathInput = text(pathInput);
    initializer.preferenceNameInput = text(preferenceNameInput);
    initializer.preferenceFileInput = text(preferenceFileInput);
    initializer.folderInput = text(folderInput);
    initializer.sourceLangInput = text(sourceLangInput);
    initializer.langSaveInput = text(langSaveInput);
    // Empty output folders are the resources' own: the game loads what the tools write.
    if (initializer.pathInput.empty()) initializer.pathInput = (engine::Resources::Root() / "Database").string();
    // Depends on folderInput having been read above: with "Languages" there, a blank output box
    // becomes the Languages folder under the resource root.
    if (initializer.langSaveInput.empty()) initializer.langSaveInput = (engine::Resources::Root() / initializer.folderInput).string();
    // A switch that is not set counts as off; the same holds for the switches below.
    initializer.rewrite = rewriteToggle && rewriteToggle->IsOn();
    // One index serves all four arrays: entry i of both toggle arrays and of both initializer
    // arrays is the same language, in the order in which Build created the switches.
    for (std::size_t i = 0; i < translateToggles.size(); ++i) {
        initializer.languagesForTranslation[i] = translateToggles[i] && translateToggles[i]->IsOn();
        initializer.markNewStrings[i] = markToggles[i] && markToggles[i]->IsOn();
    }
    // Copied only on a button click, so flipping the switch while a job runs has no effect until
    // one of the three tools is started again.
    if (auto* translator = GoogleTranslator::Instance) translator->isDebug = debugToggle && debugToggle->IsOn();
}

// The builder returns its error count and zero means success. The status line is written
// afterwards and shows the folder actually used, including the default from ReadFields.
void DataScreen::InitializeDatabase() {
    ReadFields();
    const int errors = initializer.InitializeDatabase();
    if (auto* status = statusText.Get())
        status->SetText(errors == 0 ? "Database written to " + initializer.pathInput
                                    : "Database not written: " + std::to_string(errors) + " errors (see the log)");
}

// Success names the entry that was imported into; a refusal only points to the log, because the
// call returns no more than true or false.
void DataScreen::ImportPreferenceFromFile() {
    ReadFields();
    const bool ok = initializer.ImportPreferenceFromFile();
    if (auto* status = statusText.Get())
        status->SetText(ok ? "Imported into \"" + initializer.preferenceNameInput + "\"" : "Import refused (see the log)");
}

// No result is read here. The progress, the message and the failed ids reach the screen through
// Update, which looks at the same initializer.
void DataScreen::Translate() {
    ReadFields();
    initializer.Translate(*this);
}

// Polls the translation job each frame instead of being told of changes, so the job needs no
// knowledge of the widgets. Either widget may be missing.
void DataScreen::Update() {
    const auto& job = initializer.Translation();
    if (auto* bar = progressBar.Get()) bar->SetFillAmount(job.Fraction());
    if (auto* text = progressText.Get()) {
        std::string line = job.message;
        // Only the first failed id is shown to keep the line short: the message "Done" with the
        // failures "a" and "b" reads "Done (first failed: a)".
        if (!job.failedIds.empty()) line += " (first failed: " + job.failedIds.front() + ")";
        // The line is rebuilt each frame but set only when it differs, which spares the text
        // component needless updates.
        if (text->GetText() != line) text->SetText(line);
    }
}

// The position in this list is the event number that Force sends to the game: 0 is "Fire", 2 is
// "Hacker attack". Keep the order equal to the numbering in RandomEvents and give each number a
// name, since a missing entry would be a null pointer that Show adds to a string.
const std::array<const char*, RandomEvents::EventsCount> EventForcing::Names = {
    "Fire",          "Ecological catastrophe", "Hacker attack",       "Demand change",      "Downtime",
    "Defect",        "Microwave rebel",        "Tax deduction",       "Economic crisis",    "System bug",
    "Employee quits", "Charity",               "Data leak",           "Exhibition",         "Big investor",
    "Labour market", "Financial scandal",      "Eco certification",   "Staff strike",       "Conference",
    "Start-up",      "Social media",           "Government order",    "Team building",      "Employee mistake"};

// Build assigns nameText and statusText after adding the component, so the first texts are set in
// Start and not in Awake. The status tells at once whether the two request buttons can work.
void EventForcing::Start() {
    Show();
    if (auto* status = statusText.Get())
        status->SetText(FromGame() ? "An event among the last five, or one whose conditions fail, does not happen."
                                   : "Open this screen with F12 from a game to force an event.");
}

// True only if the key object exists and F12 was last pressed in MainScene. Opening from the menu
// gives false, and so does an openedFrom of -1 as long as it matches no scene.
bool EventForcing::FromGame() {
    auto* key = DeveloperKey::Instance();
    return key && key->openedFrom == shell::SceneController::SceneIndex("MainScene");
}

void EventForcing::Step(int delta) {
    // The remainder keeps the sign of the left side in C++, so the count is added before a second
    // remainder. With 25 events, going back from 0 gives -1, then 24, then 24; going on from 24
    // gives 0.
    selected = ((selected + delta) % RandomEvents::EventsCount + RandomEvents::EventsCount) % RandomEvents::EventsCount;
    Show();
}

void EventForcing::Show() {
    // The number is shown before the name, for example "3  Demand change", so it can be matched
    // with the value sent to the game.
    if (auto* text = nameText.Get())
        text->SetText(std::to_string(selected) + "  " + Names[static_cast<std::size_t>(selected)]);
}

// Capturing this is fine here because GoBack runs the request before it asks for the scene switch
// and does not keep it.
void EventForcing::Force() {
    GoBack([this](DeveloperKey& key) { key.requestedEvent = selected; });
}

// Sets only the attack flag and leaves requestedEvent as it is; the two requests are independent
// of each other.
void EventForcing::Attack() {
    GoBack([](DeveloperKey& key) { key.requestedAttack = true; });
}

// Shared path of both buttons: refuse with a message unless the screen was opened from the game,
// otherwise store the request on the key and then load the game.
void EventForcing::GoBack(const std::function<void(DeveloperKey&)>& request) {
    if (!FromGame()) {
        if (auto* status = statusText.Get()) status->SetText("No game to go back to: open this screen with F12 from a game.");
        return;
    }
    // FromGame returned true, so the key instance is known to exist. The request must be stored
    // before the load, because this strip goes away with its scene while the key stays.
    request(*DeveloperKey::Instance());
    shell::SceneController::LoadScene("MainScene");
}

// Can be called repeatedly: an existing key is returned, so its openedFrom and any pending request
// are kept.
DeveloperKey* DeveloperKey::Create() {
    if (Instance()) return Instance();
    return GameObject::Create("DeveloperKey")->AddComponent<DeveloperKey>();
}

void DeveloperKey::Awake() { ClaimInstance(); }

void DeveloperKey::Update() {
    // Runs before the key check, so a waiting request is looked at each frame and not only when
    // F12 is pressed.
    ApplyRequest();
    if (!engine::Input::GetKeyDown(engine::Key::F12)) return;
    const int scene = shell::SceneController::CurrentScene;
    // F12 works only in the scenes with index 1 and 2. Elsewhere it is ignored and openedFrom
    // keeps its earlier value.
    if (scene != 1 && scene != 2) return;
    // Remembered before the load, because the events strip reads it when the developer scene
    // starts.
    openedFrom = scene;
    shell::SceneController::LoadScene(DeveloperScreen::SceneName);
}

// Hands the stored request to the game. It is called each frame and simply returns while the game
// is not ready, leaving the request in place for the next try.
void DeveloperKey::ApplyRequest() {
    // Event 0 is a valid choice, so "none" is a negative number and the test is below zero, not
    // equal to zero.
    if (requestedEvent < 0 && !requestedAttack) return;
    const int scene = shell::SceneController::CurrentScene;
    if (scene == shell::SceneController::SceneIndex("SampleScene")) {
        requestedEvent = -1;  // that game was left for the menu
        requestedAttack = false;
        return;
    }
    auto* switcher = shell::SceneController::Instance();
    // Still in another scene, or the switch is still running: the request waits and is not
    // dropped.
    if (scene != shell::SceneController::SceneIndex("MainScene") || (switcher && switcher->Switching())) return;
    auto* events = RandomEvents::Instance;
    auto* games = MiniGamesController::Instance;
    // Both targets are required even if only one request is set, so an event and an attack asked
    // for together are handed over in the same frame.
    if (!events || !games || !games->hackerAttack) return;
    if (requestedEvent >= 0) events->testEvent = requestedEvent;
    if (requestedAttack) games->hackerAttack->startAttack = true;
    // Cleared after the hand-over, so the request is applied once and not again on the following
    // frames.
    requestedEvent = -1;
    requestedAttack = false;
}

// Lays the scene out in two columns: the console from x 30 to 930 and the data card from 960 to
// 1570, both from y 30 to 870. PlacedTopLeft takes a top-left corner with y counted downwards,
// while the anchored positions name a widget's centre and have y growing upwards.
void DeveloperScreen::Build() {
    auto* root = GameObject::Create("Canvas");
    root->Transform().Stretch();
    root->AddComponent<engine::Canvas>();
    auto* wallpaper = root->AddComponent<engine::Image>();
    wallpaper->SetColor(Color{0.04f, 0.05f, 0.09f, 1});

    // ---- The console, left -------------------------------------------------------------------------
    auto* console = ui::PlacedTopLeft(root, "Console", 30, 30, 900, 840);
    ui::Rounded(console, Color{0.07f, 0.09f, 0.16f, 0.96f}, 18);
    // Added before the decorations, because they are put into its tinted list as they are made.
    auto* utile = console->AddComponent<DevellopingUtile>();
    auto* title = ui::Label(console, {.name = "Title", .text = "Developer console", .anchor = {0, 1}, .position = {250, -40}, .size = {420, 44},
                                      .fontSize = 28, .bold = true, .align = engine::TextAnchor::MiddleLeft});
    utile->tinted.emplace_back(title);
    utile->tinted.emplace_back(Decoration(console, "CornerTopLeft", "sprites/tools/console-corner", {0, 1}, {24, -24}, {40, 40}));
    auto* corner = Decoration(console, "CornerBottomRight", "sprites/tools/console-corner", {1, 0}, {-24, 24}, {40, 40});
    // The same corner sprite as at the top left, turned half round to fit the opposite corner.
    corner->Owner()->Transform().SetRotation(180);
    utile->tinted.emplace_back(corner);
    utile->tinted.emplace_back(Decoration(console, "Prompt", "sprites/tools/console-prompt", {0, 0}, {52, 60}, {36, 36}));
    utile->tinted.emplace_back(Decoration(console, "Rule", "sprites/tools/console-rule", {0.5f, 1}, {0, -74}, {840, 8}));

    auto* view = ui::PlacedTopLeft(console, "Output", 30, 90, 840, 500);
    ui::Rounded(view, Color{0, 0, 0, 0.35f}, 10);
    // Clips the text to the view; without it, output taller than 500 would be drawn over the strip
    // and the input line.
    view->AddComponent<engine::RectMask2D>();
    auto* content = GameObject::Create("Content", view);
    auto& rect = content->Transform();
    // Stretched across the view and fixed to its top edge. Together with the pivot at the top, the
    // content grows downwards as lines are added.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    // With stretched anchors this is a difference from the parent: 840 - 24 leaves 816 for the
    // text. The height of 0 is only a start value, which the size fitter replaces.
    rect.SetSizeDelta({-24, 0});
    rect.SetAnchoredPosition({0, -8});
    auto* output = content->AddComponent<engine::Text>();
    ui::TextStyle(output, 18, Color{1, 1, 1, 1});
    output->SetRichText(false);  // a typed key is shown as typed, never as markup
    // The width is fixed, so long lines wrap and become extra height, which the fitter below
    // measures.
    output->SetWrap(true);
    output->SetAlignment(engine::TextAnchor::UpperLeft);
    output->SetText(CommandsList());
    // Makes the content as high as its text. The scroll range comes from this height, so without
    // the fitter there would be nothing to scroll.
    content->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->SetViewport(&view->Transform());
    scroll->SetContent(&rect);
    scroll->SetHorizontal(false);
    // Clamped stops the text at its ends and does not let it be pulled past them.
    scroll->SetMovementType(engine::ScrollRect::MovementType::Clamped);
    scroll->SetScrollSensitivity(60);
    utile->output = output;
    utile->outputScroll = scroll;
    utile->tinted.emplace_back(output);
    utile->commandsList = CommandsList();

    // 90 is the left edge and 310 half the width, so the field ends at 710 and leaves a gap of 20
    // before the Launch button at 730.
    auto* input = ui::Field(console, {.name = "Input", .placeholderKey = "", .anchor = {0, 0}, .position = {90 + 310, 60}, .size = {620, 56},
                                      .fontSize = 22, .characterLimit = 2000});
    utile->input = input;
    // The callback keeps an engine::Ref instead of the raw pointer and does nothing if the
    // component is gone; the component buttons below follow the same pattern.
    ui::Button(console, {.name = "Launch", .text = "Launch", .anchor = {0, 0}, .position = {730 + 70, 60}, .size = {140, 56},
                         .onClick = [utile = engine::Ref<DevellopingUtile>(utile)] { if (auto* u = utile.Get()) u->Launch(); },
                         .fontSize = 20});

    // ---- The events strip, under the output ---------------------------------------------------------
    auto* strip = ui::PlacedTopLeft(console, "Events", 30, 604, 840, 116);
    auto* forcing = strip->AddComponent<EventForcing>();
    engine::Ref<EventForcing> events(forcing);
    ui::Label(strip, {.name = "Title", .text = "Random events", .anchor = {0, 1}, .position = {150, -14}, .size = {300, 28},
                      .fontSize = 18, .color = TextDim, .bold = true, .align = engine::TextAnchor::MiddleLeft});
    ui::Button(strip, {.name = "Previous", .text = "<", .anchor = {0, 1}, .position = {22, -54}, .size = {44, 44},
                       .onClick = [events] { if (auto* e = events.Get()) e->Step(-1); }, .color = Ghost, .fontSize = 22});
    // Placed by its corner, unlike the buttons beside it: top 32 plus half of the height 44 gives
    // 54, the same centre line as their -54.
    auto* nameBox = ui::PlacedTopLeft(strip, "Chosen", 52, 32, 300, 44);
    ui::Rounded(nameBox, Color{0, 0, 0, 0.35f}, 10)->SetRaycastTarget(false);
    // Created without text; EventForcing fills it in Start and after each step.
    forcing->nameText = ui::Label(nameBox, {.name = "Name", .size = {280, 44}, .fontSize = 18, .align = engine::TextAnchor::MiddleLeft});
    ui::Button(strip, {.name = "Next", .text = ">", .anchor = {0, 1}, .position = {382, -54}, .size = {44, 44},
                       .onClick = [events] { if (auto* e = events.Get()) e->Step(1); }, .color = Ghost, .fontSize = 22});
    ui::Button(strip, {.name = "Force", .text = "Force on the next day", .anchor = {0, 1}, .position = {528, -54}, .size = {220, 44},
                       .onClick = [events] { if (auto* e = events.Get()) e->Force(); }, .fontSize = 17});
    ui::Button(strip, {.name = "Attack", .text = "Hacker attack now", .anchor = {0, 1}, .position = {750, -54}, .size = {180, 44},
                       .onClick = [events] { if (auto* e = events.Get()) e->Attack(); }, .color = Color{1, 0.39f, 0.39f, 0.85f},
                       .fontSize = 17});
    forcing->statusText = ui::Label(strip, {.name = "Status", .anchor = {0, 1}, .position = {420, -98}, .size = {840, 26}, .fontSize = 14,
                                            .color = TextDim, .align = engine::TextAnchor::MiddleLeft});

    // ---- The log panel, shown by "log" ---------------------------------------------------------------
    auto* logPanel = ui::PlacedTopLeft(root, "LogPanel", 960, 560, 610, 310);
    ui::Rounded(logPanel, Color{0.07f, 0.09f, 0.16f, 0.96f}, 18);
    ui::Label(logPanel, {.name = "Title", .text = "Log (debug on)", .anchor = {0, 1}, .position = {170, -26}, .size = {300, 30},
                         .fontSize = 18, .bold = true, .align = engine::TextAnchor::MiddleLeft});
    ui::Button(logPanel, {.name = "Hide", .text = "Hide", .anchor = {1, 1}, .position = {-70, -26}, .size = {100, 36},
                          .onClick = [panel = engine::Ref<GameObject>(logPanel)] { if (auto* p = panel.Get()) p->SetActive(false); },
                          .color = Ghost, .fontSize = 16});
    auto* lines = ui::PlacedTopLeft(logPanel, "Lines", 20, 50, 570, 244);
    lines->AddComponent<engine::RectMask2D>();
    auto* layout = lines->AddComponent<engine::VerticalLayoutGroup>();
    // The lines take the panel's width but keep their own height, so they stack from the top and
    // are not stretched to fill the panel.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandHeight(false);
    // A pattern for the log lines, not a line itself. It hangs under the root and is inactive, so
    // it is not shown and takes no row in the layout group.
    auto* lineLook = ui::Label(root, {.name = "LogLineLook", .size = {570, 22}, .fontSize = 14, .color = TextDim,
                                      .align = engine::TextAnchor::MiddleLeft});
    lineLook->Owner()->SetActive(false);
    auto* debug = logPanel->AddComponent<CustomDebug>();
    debug->messagesParent = engine::Ref<GameObject>(lines);
    debug->firstMessage = engine::Ref<engine::Text>(lineLook);
    utile->logPanel = engine::Ref<GameObject>(logPanel);
    // Hidden last, once its parts are connected; the Log button can show it as well as the
    // console.
    logPanel->SetActive(false);

    // ---- The data screen, right --------------------------------------------------------------------
    auto* card = ui::PlacedTopLeft(root, "Data", 960, 30, 610, 840);
    ui::Rounded(card, Color{0.07f, 0.09f, 0.16f, 0.96f}, 18);
    auto* data = card->AddComponent<DataScreen>();
    // ReadFields reaches the translator through GoogleTranslator::Instance, so it has to exist in
    // this scene for the debug switch to have an effect.
    card->AddComponent<GoogleTranslator>();
    engine::Ref<DataScreen> screen(data);
    ui::Label(card, {.name = "Title", .text = "Data", .anchor = {0, 1}, .position = {130, -36}, .size = {200, 40}, .fontSize = 26,
                     .bold = true, .align = engine::TextAnchor::MiddleLeft});
    data->resourcesFolderInput = DataField(card, "TablesFolder", "Tables (resource folder)", "Database/src", 30, -80, 270);
    // Left blank on purpose: the hint names the folder that ReadFields puts in for an empty box.
    data->pathInput = DataField(card, "DatabaseFolder", "Database output folder", "", 310, -80, 270, "resources/Database");
    ui::Button(card, {.name = "BuildDatabase", .text = "Build database", .anchor = {0, 1}, .position = {30 + 135, -180}, .size = {270, 48},
                      .onClick = [screen] { if (auto* s = screen.Get()) s->InitializeDatabase(); }, .fontSize = 18});
    data->preferenceNameInput = DataField(card, "PreferenceName", "Preference entry", "settings", 30, -220, 170);
    data->preferenceFileInput = DataField(card, "PreferenceFile", "File to import", "", 210, -220, 370);
    ui::Button(card, {.name = "ImportPreference", .text = "Import preference", .anchor = {0, 1}, .position = {30 + 135, -320},
                      .size = {270, 48}, .onClick = [screen] { if (auto* s = screen.Get()) s->ImportPreferenceFromFile(); }, .fontSize = 18});
    // Shared by the database and import buttons, so it shows the result of whichever ran last. It
    // wraps because it may hold a whole path.
    data->statusText = ui::Label(card, {.name = "Status", .anchor = {0, 1}, .position = {310 + 135, -320}, .size = {270, 48},
                                        .fontSize = 14, .color = TextDim, .align = engine::TextAnchor::MiddleLeft, .wrap = true});

    data->folderInput = DataField(card, "LanguagesFolder", "Languages folder", "Languages", 30, -370, 200);
    data->sourceLangInput = DataField(card, "SourceLanguage", "Source", "0", 240, -370, 110);
    // A blank box follows the languages folder typed to its left, so by default the translations
    // are written beside their sources.
    data->langSaveInput = DataField(card, "LanguagesOutput", "Output folder", "", 360, -370, 220, "the languages folder");
    // The box is only 58 wide, so it gets no text of its own and the description stands next to
    // it, from x 100 to 280.
    data->rewriteToggle = Switch(card, "Rewrite", "", 30, -470, false);
    ui::Label(card, {.name = "RewriteLabel", .text = "Rewrite every string", .anchor = {0, 1}, .position = {100 + 90, -470}, .size = {180, 34},
                     .fontSize = 15, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    data->debugToggle = Switch(card, "Debug", "", 300, -470, false);
    ui::Label(card, {.name = "DebugLabel", .text = "Log each result", .anchor = {0, 1}, .position = {370 + 90, -470}, .size = {180, 34},
                     .fontSize = 15, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    ui::Label(card, {.name = "TranslateLabel", .text = "Translate into", .anchor = {0, 1}, .position = {30 + 150, -512}, .size = {300, 26},
                     .fontSize = 15, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    ui::Label(card, {.name = "MarkLabel", .text = "Mark new strings with \"+\"", .anchor = {0, 1}, .position = {30 + 150, -622},
                     .size = {300, 26}, .fontSize = 15, .color = TextDim, .align = engine::TextAnchor::MiddleLeft});
    // Two grids of seven switches a row, 80 apart, with rows 44 apart. Language 8 is in column 1
    // of the second row: x 110, y -592 for translating and -702 for marking. There is room for two
    // rows, that is 14 languages; a third would start at -636 and run into the heading of the mark
    // grid.
    for (int i = 0; i < LanguageController::LanguageCount; ++i) {
        const float x = 30 + 80.0f * static_cast<float>(i % 7);
        const float row = static_cast<float>(i / 7) * 44;
        const std::string code(LanguageController::LanguageCodes[static_cast<std::size_t>(i)]);
        data->translateToggles[static_cast<std::size_t>(i)] = Switch(card, "Translate" + std::to_string(i), code, x, -548 - row, false);
        data->markToggles[static_cast<std::size_t>(i)] = Switch(card, "Mark" + std::to_string(i), code, x, -658 - row, false);
    }
    ui::Button(card, {.name = "Translate", .text = "Translate", .anchor = {0, 0}, .position = {30 + 100, 52}, .size = {200, 52},
                      .onClick = [screen] { if (auto* s = screen.Get()) s->Translate(); }, .fontSize = 20});
    // The bar and the text below it are only created here; DataScreen::Update sets them from the
    // job.
    data->progressBar = ui::Bar(card, {.name = "Progress", .x = 250, .y = 772, .width = 330, .height = 14});
    data->progressText = ui::Label(card, {.name = "ProgressText", .anchor = {0, 0}, .position = {250 + 165, 34}, .size = {330, 40},
                                          .fontSize = 13, .color = TextDim, .align = engine::TextAnchor::UpperLeft, .wrap = true});

    // ---- The screen's own buttons ----------------------------------------------------------------
    ui::Button(console, {.name = "ShowLog", .text = "Log", .anchor = {1, 1}, .position = {-320, -40}, .size = {110, 44},
                         .onClick = [panel = engine::Ref<GameObject>(logPanel)] { if (auto* p = panel.Get()) p->SetActive(true); },
                         .color = Ghost, .fontSize = 18});
    // Going to the menu also ends a waiting request, since DeveloperKey drops it as soon as
    // SampleScene is current.
    ui::Button(console, {.name = "Home", .text = "Menu", .anchor = {1, 1}, .position = {-200, -40}, .size = {110, 44},
                         .onClick = [] { shell::SceneController::LoadScene("SampleScene"); }, .color = Ghost, .fontSize = 18});
    ui::Button(console, {.name = "Quit", .text = "Quit", .anchor = {1, 1}, .position = {-80, -40}, .size = {100, 44},
                         .onClick = [utile = engine::Ref<DevellopingUtile>(utile)] { if (auto* u = utile.Get()) u->CloseApp(); },
                         .color = Color{1, 0.39f, 0.39f, 0.85f}, .fontSize = 18});
}

}  // namespace Utils
#endif
