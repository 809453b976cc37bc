// The menu as a player meets it, through real mouse and keys.
#include <cmath>
#include <map>

#include "engine/RectTransform.h"

#include "RealMenuFixture.h"
#include "core/BlurDisabler.h"
#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "shell/Initialization.h"
#include "shell/MainMenuUI.h"
#include "shell/SavePrefab.h"
#include "shell/SceneController.h"
#include "shell/SettingsScript.h"
#include "shell/Setting.h"
#include "support/Sweep.h"

using namespace shell;

namespace {

// Helpers shared by the menu tests. The lookups search by scene path on each call instead of
// keeping pointers, so they still work after a test resets the world and loads the menu again.
class MenuPlay : public RealMenuFixture {
protected:
    // The index is the number stored in the "Language" setting, so a button can be compared
    // directly with the saved choice.
    static engine::Button* Language(int i) {
        return RealInput::Find("Canvas/LanguagePanel/Panel/Lang" + std::to_string(i))->GetComponent<engine::Button>();
    }
    // ActiveSelf reads the mark's own flag, so the answer does not depend on whether the panel
    // around it is open.
    static bool Checked(int i) { return Language(i)->Owner()->Find("Check")->ActiveSelf(); }
    static float Alpha(engine::Button* b) { return b->TargetGraphic()->GetColor().a; }
    // A new company named by the keys: on to the logo step, then past it to the mode step.
    static void ToLogoStep(RealInput& input) {
        // Play must lead to the new-game steps here, so a test that founds several games sets
        // SavesAmount back to 0 before each call. The name is typed without a click because the
        // open panel already has its field in focus.
        Menu(input);
        Open(input, "Canvas/MenuGroup/Play", "Canvas/NewGamePanel", 0.6f);
        input.Type("Nimbus Labs");
        input.Key(engine::Key::Return);
        input.Seconds(0.6f);
    }
    static void ToModeStep(RealInput& input) {
        // Keeps the logo the step starts on. The first Return moves the focus to the confirm
        // button and the second presses it, so both are needed to reach the mode cards.
        ToLogoStep(input);
        input.Key(engine::Key::Return);  // logo 0 again: on to confirm
        input.Key(engine::Key::Return);
        input.Seconds(0.6f);
    }
    // How much the brightness varies over a block of the window: text and edges vary a lot, a
    // blurred or covered screen hardly.
    // The block is given in layout units from the top-left corner of the 1600 x 900 layout.
    static float Contrast(RealInput& input, float left, float top, float right, float bottom) {
        // The picture file itself is thrown away; the call is made for the drawing, so that
        // ReadPixels finds the current state of the screen.
        input.App().SaveScreenshot("/dev/null");  // draws the frame again
        auto pixels = input.App().GetRenderer().ReadPixels();
        // A negative result cannot come from a real block, whose deviation is at least 0. The blur
        // test's lower bound on the open menu therefore also catches a failed read.
        if (!pixels) return -1;
        // Layout y grows upwards while the block's top and bottom are measured downwards, hence
        // the subtraction: a top of 300 becomes y 600. The converted points run downwards again,
        // which gives y0 < y1 for the loop.
        const engine::Vector2 a = engine::LayoutSpace::WorldToScreen({left, 900 - top});
        const engine::Vector2 b = engine::LayoutSpace::WorldToScreen({right, 900 - bottom});
        const int x0 = static_cast<int>(a.x), y0 = static_cast<int>(a.y), x1 = static_cast<int>(b.x), y1 = static_cast<int>(b.y);
        double sum = 0, sum2 = 0;
        int n = 0;
        // The block has to lie inside the window and cover at least one pixel, as the rows are
        // read without clamping and n divides the sums.
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // Rows follow one another with four bytes to a pixel. The cast comes before the
                // multiplication so that the offset is worked out in size_t.
                const auto* p = pixels->rgba.data() + (static_cast<size_t>(y) * pixels->width + x) * 4;
                // The weights add up to 1, so the brightness stays between 0 and 255 like the
                // channels it is made from.
                const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
                sum += l;
                sum2 += l * l;
                ++n;
            }
        // Standard deviation from running sums: the mean of the squares less the square of the
        // mean. With half the pixels at 0 and half at 100 the mean is 50, the mean square 5000,
        // and the result sqrt(5000 - 2500) = 50. On a flat block rounding can push the difference
        // just below zero, so it is held at 0 before the root.
        const double mean = sum / n;
        return static_cast<float>(std::sqrt(std::max(0.0, sum2 / n - mean * mean)));
    }
};

}  // namespace

// Goes through one panel with pointer, keys and controller in turn. Each choice is checked in the
// stored setting, and the first also in the marks on the buttons, so the two cannot drift apart
// unnoticed.
TEST_F(MenuPlay, TheLanguagePanelShowsTheChosenLanguageAndTheKeysChooseAnother) {
    RealInput input;
    Menu(input);
    Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    Open(input, "Canvas/SettingsPanel/Panel/Language", "Canvas/LanguagePanel", 0.6f);
    EXPECT_TRUE(Checked(0));
    EXPECT_FALSE(Checked(1));
    EXPECT_GT(Alpha(Language(0)), 0.9f);  // the chosen one wears the accent fill, the others a faint one
    EXPECT_LT(Alpha(Language(1)), 0.3f);

    // The pointer's hover is plain to see.
    const float rest = Alpha(Language(4));
    // The resting alpha is taken before the pointer arrives, so the check measures the change and
    // not a fixed colour. Button 4 is not the chosen one, so it starts from the faint fill.
    input.MoveTo(Language(4)->Owner());
    input.Seconds(0.2f);
    EXPECT_GT(Alpha(Language(4)), rest * 2);

    // The keys start on the chosen language; right and Return choose the next one.
    EXPECT_EQ(RealInput::Selected(), Language(0)->Owner());
    input.Key(engine::Key::Right);
    EXPECT_EQ(RealInput::Selected(), Language(1)->Owner());
    input.Key(engine::Key::Return);
    EXPECT_EQ(Data::GetIntSetting("Language"), 1);
    EXPECT_TRUE(Checked(1));
    EXPECT_FALSE(Checked(0));
    // Three buttons make a row, so down from 1 lands on 4.
    input.Key(engine::Key::Down);
    input.Pad(engine::PadButton::A);  // a controller chooses the same way
    EXPECT_EQ(Data::GetIntSetting("Language"), 4);

    input.Key(engine::Key::Escape);  // the language panel closes; the settings stay
    // Gives the closing panel time to finish, as it is switched off only after its transition.
    input.Seconds(0.4f);
    EXPECT_FALSE(RealInput::Find("Canvas/LanguagePanel")->ActiveSelf());
    EXPECT_TRUE(RealInput::Find("Canvas/SettingsPanel")->ActiveSelf());
}

// Picking a language rewrites every open panel at once, and each language's button is drawn in its own script.
TEST_F(MenuPlay, ChoosingALanguageChangesEveryOpenTextAtOnce) {
    RealInput input;
    Menu(input);
    Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    Open(input, "Canvas/SettingsPanel/Panel/Language", "Canvas/LanguagePanel", 0.6f);
    // Each button must carry its language's own name whatever language is in use, so these labels
    // are compared with a fixed table and not with translated strings.
    for (int i = 0; i < LanguageController::LanguageCount; ++i)
        EXPECT_EQ(Language(i)->Owner()->GetComponentInChildren<engine::Text>()->GetText(),
                  LanguageController::NativeNames[static_cast<size_t>(i)]);
    // Reports the script of the first piece the text was laid out in. An empty layout gives
    // Common, which matches none of the scripts expected below, so a label without text fails
    // instead of reading past the end.
    auto faceOf = [](int i) {
        const auto& layout = Language(i)->Owner()->GetComponentInChildren<engine::Text>()->CurrentLayout();
        return layout.pieces.empty() ? engine::Script::Common : layout.pieces[0].script;
    };
    EXPECT_EQ(faceOf(7), engine::Script::Devanagari);
    EXPECT_EQ(faceOf(10), engine::Script::Han);
    EXPECT_EQ(faceOf(1), engine::Script::Cyrillic);

    // English texts on screen that German writes differently.
    auto englishShown = [] {
        std::map<std::string, std::string> english;  // capitalised and plain English text -> key
        // Loads the English table on purpose and copies it before the click switches the
        // controller over. Afterwards the controller answers in German, so the English words have
        // to be kept here.
        LanguageController::Reset();
        Data::Language = 0;
        LanguageController::UpdateLanguage();
        // Keyed by the text, so when two keys share one English wording the later one replaces the
        // earlier.
        for (const auto& e : LanguageController::CurrentLanguage().values) english[e.value] = e.id;
        return english;
    }();
    input.Click(Language(2)->Owner());
    input.Frames(2);
    ASSERT_EQ(Data::Language, 2);
    std::vector<std::string> left;
    // The texts are gathered from every root first and judged afterwards, so the search covers all
    // open panels and not just the one clicked in.
    std::vector<engine::Text*> texts;
    for (const auto& root : engine::World::Instance().Roots())
        for (auto* text : root->GetComponentsInChildren<engine::Text>()) texts.push_back(text);
    for (auto* text : texts) {
        // Text in closed panels is not on screen and is left out of the check.
        if (!text->Owner()->ActiveInHierarchy()) continue;
        std::string shown = text->GetText();
        if (shown.empty()) continue;
        for (const auto& [value, key] : englishShown) {
            // Skips what proves nothing: values shorter than three bytes, keys the German table
            // lacks, words spelt alike in both languages, and labels that already show the right
            // German text even though it equals some other English entry.
            if (value.size() < 3 || !LanguageController::HasKey(key) || LanguageController::GetString(key) == value ||
                shown == LanguageController::GetCapString(key))
                continue;
            // A label may show a string as stored or capitalised, so both forms count as left
            // over. The object's path goes into the message to tell where the text stands.
            if (shown == value || shown == LanguageController::Capitalise(value, 0)) left.push_back(sweep::PathOf(text->Owner()) + " \"" + shown + "\"");
        }
    }
    std::string list;
    for (const auto& l : left) list += "\n  " + l;
    // Reports every leftover in one failure, instead of stopping at the first.
    EXPECT_TRUE(left.empty()) << "still in English after choosing Deutsch:" << list;
    EXPECT_EQ(RealInput::Find("Canvas/MenuGroup/Settings")->GetComponentInChildren<engine::Text>()->GetText(), "Einstellungen");
}

TEST_F(MenuPlay, EveryNameFieldTakesWhatIsTypedAndReturnSubmitsIt) {
    // Supplies the two saves; the name of the second contains colour tags, which the rename below
    // must show as plain characters.
    TwoSlots();
    RealInput input;
    Menu(input);

    // The slot rename: the field shows the name as typed, markup and all, and keeps what is typed.
    Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
    Open(input, "Canvas/SavesPanel/Panel/Slots/List/Save1/Default/Rename", "Canvas/SavesPanel", 0.5f);
    auto* rename = RealInput::Find("Canvas/SavesPanel/Panel/Slots/List/Save1/Edit/CompanyName")->GetComponent<engine::InputField>();
    EXPECT_TRUE(rename->IsFocused());
    EXPECT_EQ(rename->GetText(), "<color=red>Red</color>");
    // With rich text on, the tags would turn into colour and the player could not see or edit
    // them.
    EXPECT_FALSE(rename->TextComponent()->RichText());
    input.Type("Dash Works");  // the whole name was selected: typing replaces it
    input.Key(engine::Key::Return);
    EXPECT_EQ(Data::GetString("CompanyName"), "Dash Works");
    // Submitting must also end the row's edit state, not only store the name.
    EXPECT_FALSE(SettingsScript::Instance()->Rows()[1]->inEdit);
    EXPECT_EQ(RealInput::Selected(), RealInput::Find("Canvas/SavesPanel/Panel/Slots/List/Save1/Select")) << "the keys go back to the row";
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);

    // A rival's name.
    Open(input, "Canvas/MenuGroup/Rivals", "Canvas/EditorPanel");
    // Row 3 edits entry 3 of COMPANY_NAMES, which is read back below.
    input.Click(RealInput::Find("Canvas/EditorPanel/Panel/Names/List/Row3/Rival3"));
    input.Type("Wasd Devices");
    input.Key(engine::Key::Return);
    EXPECT_EQ(Data::COMPANY_NAMES[3], "Wasd Devices");
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);

    // The new company: typed with W, A, S, D and Space in it, confirmed with Return.
    Open(input, "Canvas/MenuGroup/NewGame", "Canvas/NewGamePanel", 0.6f);
    input.Type("Nimbus Labs");
    EXPECT_EQ(Initialization::Instance()->nameField->GetText(), "Nimbus Labs");
    // The letters that otherwise steer the focus, and Space, must go into the field as text; the
    // panel still being open shows that none of them submitted it.
    EXPECT_TRUE(RealInput::Find("Canvas/NewGamePanel")->ActiveSelf());
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    EXPECT_EQ(Initialization::Instance()->CompanyName(), "Nimbus Labs");
    EXPECT_TRUE(RealInput::Find("Canvas/LogoPanel")->ActiveSelf());
}

TEST_F(MenuPlay, APanelHidesTheMenuBehindItWithBlurOnAndOff) {
    // The left edge of the menu buttons, beside the settings card: sharp text and edges on the menu.
    for (const bool blurOff : {false, true}) {
        SCOPED_TRACE(blurOff ? "blur off" : "blur on");
        Data::SetBoolSetting("disable_blur", blurOff);
        // The stored setting and the live flag are set to the same value before the menu loads, so
        // that both agree for the whole pass.
        BlurDisabler::DisableBlur = blurOff;
        RealInput input;
        Menu(input);
        // The same block is measured before and after the panel opens, so only the covering can
        // change the figure.
        const float open = Contrast(input, 140, 300, 300, 720);
        Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
        const float covered = Contrast(input, 140, 300, 300, 720);
        // Shows that the block holds real detail. On a flat block the ratio below would say
        // nothing.
        EXPECT_GT(open, 20);
        // Compared as a ratio, so the limit follows the menu's own look: an open contrast of 50
        // allows less than 10 behind the panel.
        EXPECT_LT(covered, open / 5) << "menu " << open << ", behind the panel " << covered;
        // The second pass has to build its menu afresh under the other blur setting.
        engine::World::Instance().Reset();
    }
}

TEST_F(MenuPlay, AnEmptySaveListSaysSoAndOptionValuesFitTheirBox) {
    RealInput input;
    Menu(input);
    Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
    // The pointer is kept for the end of the test, where the same notice must disappear once there
    // are saves.
    auto* none = RealInput::Find("Canvas/SavesPanel/Panel/NoSaves");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->ActiveInHierarchy());
    EXPECT_EQ(none->GetComponent<engine::Text>()->CurrentLayout().lineCount, 1);
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);

    Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    for (auto* option : RealInput::Find("Canvas/SettingsPanel/Panel/Options")->GetComponentsInChildren<Setting>()) {
        // An option may hold its choices in either list, so the longer of the two gives the number
        // of steps to try.
        const int choices = static_cast<int>(std::max(option->values.size(), option->stringValues.size()));
        for (int i = 0; i < choices; ++i) {
            option->ChangeSetting(1);
            // A frame passes before measuring, so that the layout belongs to the new value.
            input.Frames(1);
            const auto& layout = option->valueText->CurrentLayout();
            EXPECT_TRUE(layout.fits) << option->key << " " << option->valueText->GetText();
            // Checked beside the fits flag, so the drawn width is also held against the box
            // itself.
            EXPECT_LE(layout.width, option->valueText->Transform().GetRect().width) << option->key << " " << option->valueText->GetText();
        }
        const auto* label = option->Owner()->Find("Label")->GetComponent<engine::Text>();
        EXPECT_LE(label->CurrentLayout().width, label->Transform().GetRect().width) << option->key;
    }

    TwoSlots();
    // The slots were added while the menu was already running, so the list has to be built again
    // before it can notice them.
    SettingsScript::Instance()->InitializeSaveButtons();
    EXPECT_FALSE(none->ActiveSelf());
}

TEST_F(MenuPlay, TheMenuShowsEveryStoreNoticeOnceWhenItStarts) {
    // Settings that do not read, and a save that does not read: the store sets both aside.
    TwoSlots();
    // Written through Prefs and not through Data, so the broken text reaches the store as it
    // stands. The restart below makes Data read it.
    Prefs().SetString("settings", "{\"IntSettings\": [unreadable");
    Prefs().SetString("save-0", "not a save");
    Prefs().Save();
    Restart();
    const auto pending = Data::PendingNotices();
    // One notice for each damaged entry is the least to expect. The list is copied here, because
    // closing the panel empties the one in Data.
    ASSERT_GE(pending.size(), 2u);
    // The stored settings could not be read, so the language is set again before the menu is
    // loaded.
    Data::SetIntSetting("Language", 0);
    RealInput input;
    Menu(input);
    auto* menu = MainMenuUI::Instance();
    // An assertion, because the loop below uses the same index in both lists.
    ASSERT_EQ(menu->StoreNoticesShown().size(), pending.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        std::string expected = LanguageController::GetCapString(pending[i].TextKey());
        // The part after the placeholder depends on the inserted detail, so only the text before
        // it is compared. A text without a placeholder stays whole, as find then returns npos and
        // substr takes everything.
        expected = expected.substr(0, expected.find("{0}"));
        EXPECT_EQ(menu->StoreNoticesShown()[i].substr(0, expected.size()), expected);
        // The placeholder must have been filled in, which the comparison of the beginnings alone
        // would not show.
        EXPECT_EQ(menu->StoreNoticesShown()[i].find("{0}"), std::string::npos);
    }
    EXPECT_TRUE(RealInput::Find("Canvas/StoreNoticesPanel")->ActiveSelf());
    input.Click(RealInput::Find("Canvas/StoreNoticesPanel/Panel/Ok"));
    input.Seconds(0.4f);
    EXPECT_FALSE(RealInput::Find("Canvas/StoreNoticesPanel")->ActiveSelf());
    // Pressing Ok has to clear the notices in the store as well as hide the panel, or the next
    // menu would show them again.
    EXPECT_TRUE(Data::PendingNotices().empty());

    Menu(input);  // a later menu has nothing more to tell
    EXPECT_TRUE(MainMenuUI::Instance()->StoreNoticesShown().empty());
    EXPECT_FALSE(RealInput::Find("Canvas/StoreNoticesPanel")->ActiveSelf());
}

TEST_F(MenuPlay, NamesWithMarkupAreDrawnAsTheyAre) {
    RealInput input;
    Menu(input);
    // The gallery opens from the logo step, so a throwaway name gets the test past the name step
    // first.
    input.Click(RealInput::Find("Canvas/MenuGroup/Play"));
    input.Seconds(0.6f);
    input.Type("x");
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    Open(input, "Canvas/LogoPanel/Panel/Gallery", "Canvas/GalleryPanel", 0.6f);
    auto* entry = RealInput::Find("Canvas/GalleryPanel/Panel/Picture0/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(entry->GetText(), "<b>holiday</b>.png");
    // The text alone would be the same either way; this flag decides whether the tags are drawn as
    // characters or taken as formatting.
    EXPECT_FALSE(entry->RichText());

    Data::SetString("CompanyName", "<color=#ff0000>Red</color>");
    // Loads the game screen directly, without founding a game, since only the header's handling of
    // the stored name matters here.
    engine::Screens::Load("MainScene");
    input.Frames(2);
    auto* header = RealInput::Find("Canvas/Header/CompanyName")->GetComponent<engine::Text>();
    EXPECT_EQ(header->GetText(), "<color=#ff0000>Red</color>");
    EXPECT_FALSE(header->RichText());
}

TEST_F(MenuPlay, TheLogoGridWrapsAtEveryEdgeAndTheChosenLogoLeadsOnToConfirm) {
    RealInput input;
    ToLogoStep(input);
    // Finds the button by its number in the grid, which is also the number stored as LogoID.
    auto logo = [](int i) { return RealInput::Find("Canvas/LogoPanel/Panel/Logos/Grid/Logo" + std::to_string(i)); };
    auto* gallery = RealInput::Find("Canvas/LogoPanel/Panel/Gallery");
    auto* confirm = RealInput::Find("Canvas/LogoPanel/Panel/Confirm");
    ASSERT_EQ(RealInput::Selected(), logo(0));
    struct Step {
        engine::GameObject* from;
        engine::Key key;
        engine::GameObject* to;
    };
    // Rows of five: 0..4 on top, 5..9 below.
    for (const Step& s : {Step{logo(0), engine::Key::Left, logo(4)}, Step{logo(4), engine::Key::Right, logo(0)},
                          Step{logo(0), engine::Key::Up, logo(5)}, Step{logo(5), engine::Key::Down, logo(0)},
                          Step{logo(9), engine::Key::Right, logo(5)}, Step{logo(7), engine::Key::Down, logo(2)},
                          Step{logo(2), engine::Key::Up, logo(7)}, Step{gallery, engine::Key::Up, logo(5)},
                          Step{gallery, engine::Key::Down, logo(0)}, Step{gallery, engine::Key::Right, confirm},
                          Step{confirm, engine::Key::Up, logo(6)}, Step{confirm, engine::Key::Down, logo(1)},
                          Step{confirm, engine::Key::Left, gallery}}) {
        // The focus is set afresh for each step, so one wrong link fails its own case and does not
        // shift the ones after it.
        engine::EventSystem::Instance().SetSelectedGameObject(s.from);
        input.Key(s.key);
        EXPECT_EQ(RealInput::Selected(), s.to) << sweep::PathOf(s.from) << " -> " << sweep::PathOf(RealInput::Selected());
    }
    // The grid scrolls to the logo the keys are on: a view one row high shows the second row on the way down.
    auto* view = RealInput::Find("Canvas/LogoPanel/Panel/Logos");
    // Only the vertical edges matter, as the view scrolls up and down. The half unit on each side
    // allows for rounding.
    auto inView = [view](engine::GameObject* o) {
        const engine::Rect v = view->Transform().WorldRect();
        const engine::Rect r = o->Transform().WorldRect();
        return r.y >= v.y - 0.5f && r.y + r.height <= v.y + v.height + 0.5f;
    };
    const engine::Vector2 full = view->Transform().SizeDelta();
    // Half the height leaves room for one of the two rows, which forces the scrolling that the
    // full view would not need.
    view->Transform().SetSizeDelta({full.x, full.y / 2});
    engine::EventSystem::Instance().SetSelectedGameObject(logo(0));
    input.Frames(2);
    // The next two lines confirm the starting point: without the second row out of sight, the
    // scroll check would pass with no scrolling at all.
    ASSERT_TRUE(inView(logo(0)));
    ASSERT_FALSE(inView(logo(5)));
    input.Key(engine::Key::Down);
    input.Seconds(0.2f);
    EXPECT_TRUE(inView(logo(5)));
    input.Key(engine::Key::Down);  // wraps to the top row, which scrolls back
    input.Seconds(0.2f);
    EXPECT_EQ(RealInput::Selected(), logo(0));
    EXPECT_TRUE(inView(logo(0)));
    // The full size is put back so that the checks below run on the grid as the player sees it.
    view->Transform().SetSizeDelta(full);

    // The keys' own colour on the logo they are on.
    engine::EventSystem::Instance().SetSelectedGameObject(logo(3));
    // Waits for the button's colour to settle before it is read.
    input.Seconds(0.3f);
    const engine::Color tint = logo(3)->GetComponent<engine::Button>()->TargetGraphic()->GetColor();
    // 175 of 255 is about 0.686, so green is clearly lowered while red stays full. An untinted
    // logo, with green at 1, would fail.
    EXPECT_NEAR(tint.g, 175.0f / 255.0f, 0.01f);
    EXPECT_NEAR(tint.r, 1.0f, 0.01f);

    // Choosing a logo keeps the keys on it; choosing it again moves them on to confirm.
    input.Key(engine::Key::Return);
    EXPECT_EQ(RealInput::Selected(), logo(3));
    // The first choice came from the keyboard and the second comes from the pad, so both count as
    // choosing the same logo.
    input.Pad(engine::PadButton::A);
    EXPECT_EQ(RealInput::Selected(), confirm);
}

TEST_F(MenuPlay, TheModeCardsSkipALockedHardMode) {
    // The same two moves are made with the card locked and open, so only the lock can account for
    // a different target.
    for (const bool unlocked : {false, true}) {
        SCOPED_TRACE(unlocked ? "hard mode open" : "hard mode locked");
        Data::SetBoolSetting("HardModeUnlocked", unlocked);
        RealInput input;
        ToModeStep(input);
        auto mode = [](const char* name) { return RealInput::Find(std::string("Canvas/ModePanel/Panel/") + name); };
        ASSERT_TRUE(mode("mode_normal")->ActiveInHierarchy());
        // Sets the starting card directly, so the result does not depend on where the focus lands
        // when the step opens.
        engine::EventSystem::Instance().SetSelectedGameObject(mode("mode_normal"));
        input.Key(engine::Key::Right);
        // Hard lies between normal and easier. While it is locked, the step has to pass over it
        // and not stop on a card that cannot be chosen.
        EXPECT_EQ(RealInput::Selected(), unlocked ? mode("mode_hard") : mode("mode_easier"));
        engine::EventSystem::Instance().SetSelectedGameObject(mode("mode_easier"));
        // The way back is checked on its own, as each direction has its own link.
        input.Key(engine::Key::Left);
        EXPECT_EQ(RealInput::Selected(), unlocked ? mode("mode_hard") : mode("mode_normal"));
        engine::World::Instance().Reset();
    }
}

TEST_F(MenuPlay, AModeCardClickedTwiceFoundsTheGameInThatModeAndTheCardsLieInTheirKeysOrder) {
    struct Case {
        const char* card;
        int mode;
    };
    // The stored numbers do not follow the order on screen: easier is 1 and hard is 2, though hard
    // stands in the middle.
    for (const Case c : {Case{"mode_normal", 0}, Case{"mode_easier", 1}, Case{"mode_hard", 2}}) {
        SCOPED_TRACE(c.card);
        Data::SetBoolSetting("HardModeUnlocked", true);
        Data::SetIntSetting("SavesAmount", 0);  // Play opens the new-game steps again
        RealInput input;
        ToModeStep(input);
        auto mode = [](const char* name) { return RealInput::Find(std::string("Canvas/ModePanel/Panel/") + name); };
        // Left to right as the arrows go: normal, hard, easier.
        auto x = [&](const char* name) {
            // Centres are compared, so the order holds even if the cards differ in width.
            const engine::Rect r = mode(name)->Transform().WorldRect();
            return r.x + r.width / 2;
        };
        EXPECT_LT(x("mode_normal"), x("mode_hard"));
        EXPECT_LT(x("mode_hard"), x("mode_easier"));
        // The first click only picks the card; the second, on the card already picked, founds the
        // game. The pause keeps the two apart.
        input.Click(mode(c.card));
        input.Seconds(0.4f);
        input.Click(mode(c.card));
        input.Seconds(3);
        // An assertion, because the mode below means nothing unless the game was really founded
        // and its scene loaded.
        ASSERT_EQ(SceneController::CurrentScene, 2);
        // Normal mode is stored as 0, so the fallback is -1: a missing key must not look like
        // normal mode.
        EXPECT_EQ(Data::GetInt("GameMode", -1), c.mode);
        engine::World::Instance().Reset();
    }
}

TEST_F(MenuPlay, TheOptionsScrollToTheFocusAndTheNavigationOptionAppliesAtOnce) {
    RealInput input;
    Menu(input);
    Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    auto* view = RealInput::Find("Canvas/SettingsPanel/Panel/Options");
    auto* list = RealInput::Find("Canvas/SettingsPanel/Panel/Options/List");
    // Each line in the list is an object named after its setting's key, so the key is enough to
    // find it.
    auto inView = [view](const char* key) {
        const engine::Rect v = view->Transform().WorldRect();
        const engine::Rect r = view->Find(std::string("List/") + key)->Transform().WorldRect();
        return r.y >= v.y - 0.5f && r.y + r.height <= v.y + v.height + 0.5f;
    };
    EXPECT_FALSE(inView("full_screen")) << "the last line starts out of sight";
    EXPECT_EQ(RealInput::Selected(), list->Find("music"));
    // Walks down one option at a time, without relying on how many there are. The assertion inside
    // ends the test if the focus leaves the list, which would otherwise keep the loop running.
    while (RealInput::Selected() != list->Find("full_screen")) {
        input.Key(engine::Key::Down);
        ASSERT_TRUE(RealInput::Selected() && RealInput::Selected()->IsChildOf(list)) << "the options run in order down to the last";
    }
    input.Seconds(0.2f);
    EXPECT_TRUE(inView("full_screen"));
    // Back up to the first line: the list follows it back.
    for (int i = 0; i < 20; ++i) input.Key(engine::Key::Up);
    EXPECT_EQ(RealInput::Selected(), list->Find("music"));
    input.Seconds(0.2f);
    EXPECT_TRUE(inView("music"));
    // Seeing the first line is not quite enough: the list must be back at its unscrolled place,
    // with no offset left over.
    EXPECT_NEAR(list->Transform().AnchoredPosition().y, 0, 0.5f);

    // Turning the keys' navigation off stops the arrows at once; the option itself still changes.
    engine::EventSystem::Instance().SetSelectedGameObject(list->Find("keypad_navigation"));
    input.Key(engine::Key::Right);
    // The fallback is true, so the check passes only if false was really stored.
    EXPECT_FALSE(Data::GetBoolSetting("keypad_navigation", true));
    EXPECT_FALSE(engine::Navigation::Enabled());
    input.Key(engine::Key::Down);
    // The arrow is ignored now, so the focus stays where it was. Right still works on the option,
    // otherwise the keys could not turn navigation on again.
    EXPECT_EQ(RealInput::Selected(), list->Find("keypad_navigation"));
    input.Seconds(0.3f);  // a held or repeated step waits 0.2 s
    input.Key(engine::Key::Right);
    EXPECT_TRUE(engine::Navigation::Enabled());
    input.Key(engine::Key::Down);
    // This is the next line down, so the same arrow that did nothing before now moves one step.
    EXPECT_EQ(RealInput::Selected(), list->Find("hide_cursor"));
}

TEST_F(MenuPlay, SaveRowsScrollAndRelinkAfterADeleteAndACopy) {
    for (int slot = 0; slot < 7; ++slot) {
        // The new slot becomes the one that the name and the save below go to, so the order of
        // these calls matters.
        Data::StartNewSlot(slot);
        Data::SetString("CompanyName", "Company " + std::to_string(slot));
        // SavesAmount counts the slots, so it is one more than the highest index: slot 6 gives 7.
        Data::SetIntSetting("SavesAmount", slot + 1);
        Data::Save();
    }
    RealInput input;
    Menu(input);
    input.Key(engine::Key::Down);  // a key user from the start
    Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
    auto* view = RealInput::Find("Canvas/SavesPanel/Panel/Slots");
    // The focus sits on the Select button inside a row, not on the row itself.
    auto row = [](int i) { return RealInput::Find("Canvas/SavesPanel/Panel/Slots/List/Save" + std::to_string(i) + "/Select"); };
    auto inView = [view](engine::GameObject* o) {
        const engine::Rect v = view->Transform().WorldRect();
        const engine::Rect r = o->Transform().WorldRect();
        return r.y >= v.y - 0.5f && r.y + r.height <= v.y + v.height + 0.5f;
    };
    ASSERT_EQ(RealInput::Selected(), row(0));
    EXPECT_FALSE(inView(row(6))) << "seven rows do not fit";
    // Wrapping goes through the links between rows, so the steps below also check that the list
    // follows the focus over its whole length in both directions.
    input.Key(engine::Key::Up);  // wraps to the seventh, which scrolls into sight
    EXPECT_EQ(RealInput::Selected(), row(6));
    input.Seconds(0.2f);
    EXPECT_TRUE(inView(row(6)));
    input.Key(engine::Key::Down);
    EXPECT_EQ(RealInput::Selected(), row(0));
    input.Seconds(0.2f);
    EXPECT_TRUE(inView(row(0)));

    // Deleting the last row: the new last one wraps to the first, and the keys start at the top.
    input.Key(engine::Key::Up);
    input.Seconds(0.2f);
    input.Click(RealInput::Find("Canvas/SavesPanel/Panel/Slots/List/Save6/Delete"));
    // Lets the list be rebuilt before the rows are counted and looked up by name.
    input.Frames(2);
    ASSERT_EQ(SettingsScript::Instance()->Rows().size(), 6u);
    EXPECT_EQ(RealInput::Selected(), row(0));
    // Reads the links themselves, so both ends of the wrap are checked without moving the focus.
    auto links = [](engine::GameObject* o) { return o->GetComponent<engine::Selectable>()->Nav(); };
    EXPECT_EQ(links(row(0)).up.Get(), row(5)->GetComponent<engine::Selectable>());
    EXPECT_EQ(links(row(5)).down.Get(), row(0)->GetComponent<engine::Selectable>());

    // Deleting the first: the rows move up and still wrap.
    input.Click(RealInput::Find("Canvas/SavesPanel/Panel/Slots/List/Save0/Delete"));
    input.Frames(2);
    // Taken from the script's own list, so the checks follow the rows in order and do not depend
    // on the objects' names after two deletions.
    auto rows = SettingsScript::Instance()->Rows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows.front()->selectable->Nav().up.Get(), rows.back()->selectable);
    EXPECT_EQ(rows.back()->selectable->Nav().down.Get(), rows.front()->selectable);

    // A copy joins at the end, between the old last row and the first.
    input.Click(rows[1]->Owner()->Find("Default/Copy"));
    input.Frames(2);
    // The variable holds a copy of the list, so it has to be fetched again to include the new row.
    rows = SettingsScript::Instance()->Rows();
    ASSERT_EQ(rows.size(), 6u);
    // Inserting a row touches four links: between the old last row and the copy, and between the
    // copy and the first, each both ways. One left unchanged would skip the copy in one direction.
    EXPECT_EQ(rows[5]->selectable->Nav().up.Get(), rows[4]->selectable);
    EXPECT_EQ(rows[5]->selectable->Nav().down.Get(), rows[0]->selectable);
    EXPECT_EQ(rows[4]->selectable->Nav().down.Get(), rows[5]->selectable);
    EXPECT_EQ(rows[0]->selectable->Nav().up.Get(), rows[5]->selectable);
    // Links can be right while the key press still fails, so the wrap is also made once with a
    // real key.
    rows[0]->selectable->Select();
    input.Key(engine::Key::Up);
    EXPECT_EQ(RealInput::Selected(), rows[5]->selectable->Owner());
    input.Seconds(0.2f);
    EXPECT_TRUE(inView(rows[5]->selectable->Owner()));
}

TEST_F(MenuPlay, TheArrowsRunThroughTheRivalNamesWhileOneIsTypedAndTheColumnWraps) {
    RealInput input;
    Menu(input);
    input.Key(engine::Key::Down);  // a key user from the start
    Open(input, "Canvas/MenuGroup/Rivals", "Canvas/EditorPanel");
    // Both the row and its field carry the company's index, which is also the index into
    // COMPANY_NAMES.
    auto field = [](int c) {
        return RealInput::Find("Canvas/EditorPanel/Panel/Names/List/Row" + std::to_string(c) + "/Rival" + std::to_string(c));
    };
    ASSERT_EQ(RealInput::Selected(), field(0));
    EXPECT_TRUE(field(0)->GetComponent<engine::InputField>()->IsFocused()) << "the keys type into the row they reach";
    input.Type("Wasd Devices");
    input.Key(engine::Key::Down);  // leaves the row, which keeps what was typed
    EXPECT_EQ(RealInput::Selected(), field(1));
    // No Return was pressed: leaving the field with an arrow must store the name just as
    // submitting does.
    EXPECT_EQ(Data::COMPANY_NAMES[0], "Wasd Devices");
    input.Key(engine::Key::Up);
    // The first Up goes from row 1 to row 0 and the second wraps to row 11, the last of twelve.
    input.Key(engine::Key::Up);  // the first row's up is the last
    EXPECT_EQ(RealInput::Selected(), field(11));
    input.Seconds(0.2f);
    const engine::Rect view = RealInput::Find("Canvas/EditorPanel/Panel/Names")->Transform().WorldRect();
    // Only the lower edge is tested, since y grows upwards and the last row could be hidden only
    // below the view.
    EXPECT_GE(field(11)->Transform().WorldRect().y, view.y - 0.5f) << "the last row scrolled into sight";
    input.Key(engine::Key::Down);
    EXPECT_EQ(RealInput::Selected(), field(0));
    input.Key(engine::Key::Escape);  // the edit ends; the next Escape is the panel's
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);
    EXPECT_FALSE(RealInput::Find("Canvas/EditorPanel")->ActiveSelf());
}

TEST_F(MenuPlay, TheKeysTakeTheOfferOfTheOtherGameAndMoveOnToItsCloseButton) {
    // Must be set before the menu loads, as this is what makes the offer open.
    Data::SetBoolSetting("orlimast_pre_registered", false);
    RealInput input;
    Menu(input);
    auto* offer = RealInput::Find("Canvas/Promotion/PreRegisterPanel");
    ASSERT_TRUE(offer && offer->ActiveInHierarchy()) << "the offer opens over the menu";
    // The first key press has to put the focus inside the offer and not on the menu behind it.
    input.Key(engine::Key::Down);
    auto* button = offer->Find("Panel/PreRegister");
    ASSERT_EQ(RealInput::Selected(), button);
    input.Key(engine::Key::Return);
    EXPECT_EQ(RealInput::Selected(), offer->Find("Panel/Close")) << "the button fades away from under the keys";
    // The flag is read only after this wait, which gives the button's action time to finish.
    input.Seconds(4.5f);
    EXPECT_TRUE(Data::GetBoolSetting("orlimast_pre_registered"));
    input.Key(engine::Key::Return);
    input.Seconds(0.5f);
    EXPECT_FALSE(offer->ActiveInHierarchy());
}

TEST_F(MenuPlay, ASlotsLogoButtonOpensTheLogoStepOverTheSaveListAndReturnsToIt) {
    TwoSlots();
    RealInput input;
    Menu(input);
    input.Key(engine::Key::Down);  // a key user from the start
    Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
    // The same object is compared at the end, so the row has to live through the visit to the logo
    // step.
    auto* logoButton = RealInput::Find("Canvas/SavesPanel/Panel/Slots/List/Save1/Default/Logo");
    engine::EventSystem::Instance().SetSelectedGameObject(logoButton);
    input.Key(engine::Key::Return);
    input.Seconds(1.0f);
    auto* logo = RealInput::Find("Canvas/LogoPanel/Panel/Logos/Grid/Logo3");
    ASSERT_TRUE(logo->ActiveInHierarchy());
    // Asks what a click at the logo's centre would hit. Being active is not enough: a panel
    // beneath the save list would be active too, yet could not be reached.
    EXPECT_TRUE(RealInput::HitAt(RealInput::CentreOf(logo))->IsChildOf(logo)) << "drawn over the save list";
    engine::EventSystem::Instance().SetSelectedGameObject(logo);
    input.Key(engine::Key::Return);
    input.Key(engine::Key::Return);  // the chosen logo again: on to confirm
    // Three presses in all: the first picks logo 3, the second moves on to confirm and the third
    // presses it.
    input.Key(engine::Key::Return);
    input.Seconds(1.0f);
    EXPECT_FALSE(RealInput::Find("Canvas/LogoPanel")->ActiveSelf());
    EXPECT_TRUE(RealInput::Find("Canvas/SavesPanel")->ActiveSelf());
    // The logo must be stored for the existing save, without the new-game steps going on to the
    // mode cards.
    EXPECT_EQ(Data::GetInt("LogoID"), 3);
    EXPECT_EQ(RealInput::Selected(), logoButton) << "the keys come back to the row's logo button";
}

TEST_F(MenuPlay, LeftAndRightPageThroughTheOtherGamesPostsWhereverTheKeysAre) {
    RealInput input;
    Menu(input);
    input.Key(engine::Key::Down);  // a key user from the start
    Open(input, "Canvas/OtherGame", "Canvas/Promotion/PromotionPanel", 2.0f);
    // The label object stays the same while the posts change, so one pointer serves the whole
    // test.
    auto* page = RealInput::Find("Canvas/Promotion/PromotionPanel/Panel/Page")->GetComponent<engine::Text>();
    ASSERT_EQ(page->GetText(), "1/5");
    engine::GameObject* focus = RealInput::Selected();
    ASSERT_NE(focus, nullptr);
    input.Key(engine::Key::Right);
    input.Seconds(0.6f);  // the post fades out and the next one in
    EXPECT_EQ(page->GetText(), "2/5");
    // The pad's d-pad must turn pages just as the arrow keys do.
    input.Pad(engine::PadButton::DpadRight);
    input.Seconds(0.6f);
    EXPECT_EQ(page->GetText(), "3/5");
    input.Key(engine::Key::Left);
    input.Seconds(0.6f);
    EXPECT_EQ(page->GetText(), "2/5");
    input.KeyDown(engine::Key::Right);  // held: a page every quarter second, up to the last
    // Three pages are left from 2/5. A second of holding is enough for them, and the result of 5/5
    // shows that paging stops at the last post and does not start over.
    input.Seconds(1.0f);
    input.KeyUp(engine::Key::Right);
    // Lets the last fade finish before the page number is read.
    input.Seconds(0.6f);
    EXPECT_EQ(page->GetText(), "5/5");
}

TEST_F(MenuPlay, TheDesktopHeaderShowsTheLogoFoundedWithBuiltInOrFromTheGallery) {
    struct Case {
        const char* logo;  // the button clicked on the logo step
        bool gallery;
    };
    engine::Bitmap picture;  // a 3 x 2 picture, unlike any built-in logo
    picture.width = 3;
    picture.height = 2;
    // Four bytes to a pixel, so 3 x 2 pixels take 24 bytes. The size is what identifies the
    // picture later; the colour does not matter.
    picture.rgba.assign(3 * 2 * 4, 200);
    // Puts the picture where the gallery panel will offer it, as Picture0.
    gallery_.bitmaps = {picture};
    for (const Case c : {Case{"Canvas/LogoPanel/Panel/Logos/Grid/Logo3", false}, Case{"Canvas/LogoPanel/Panel/Gallery", true}}) {
        SCOPED_TRACE(c.logo);
        Data::SetIntSetting("SavesAmount", 0);  // Play opens the new-game steps again
        RealInput input;
        ToLogoStep(input);
        input.Click(RealInput::Find(c.logo));
        input.Seconds(0.6f);
        // The gallery needs one click more than a built-in logo, as its button only opens the list
        // of pictures.
        if (c.gallery) {
            input.Click(RealInput::Find("Canvas/GalleryPanel/Panel/Picture0"));
            input.Seconds(0.6f);
        }
        input.Click(RealInput::Find("Canvas/LogoPanel/Panel/Confirm"));
        input.Seconds(0.6f);
        auto* mode = RealInput::Find("Canvas/ModePanel/Panel/mode_normal");
        input.Click(mode);
        input.Seconds(0.4f);
        input.Click(mode);
        input.Seconds(3);
        // The header exists only on the game screen, so the test stops here if founding the game
        // did not get there.
        ASSERT_EQ(SceneController::CurrentScene, 2);
        auto* header = RealInput::Find("Canvas/Header/Logo");
        ASSERT_TRUE(header);
        auto* image = header->GetComponent<engine::RoundedImage>();
        ASSERT_TRUE(image);
        const auto& sprite = image->GetSprite();
        ASSERT_TRUE(sprite);
        if (c.gallery) {
            // This flag tells a gallery logo from a built-in one; LogoID is checked only in the
            // other branch.
            EXPECT_EQ(Data::GetInt("LogoFromGallery"), 1);
            // The sprite has to keep the picture's own width of 3, which no built-in logo has.
            EXPECT_FLOAT_EQ(sprite->Width(), 3) << "the gallery picture";
        } else {
            EXPECT_EQ(Data::GetInt("LogoID"), 3);
            // Compares the sprite itself with what the loader gives for logo 3, so a different
            // logo of the same size would not pass.
            EXPECT_EQ(sprite, engine::Sprite::Load("sprites/logos/logo-3"));
        }
        engine::World::Instance().Reset();
    }
}

TEST_F(MenuPlay, SettingsNamesInEveryLanguageReadAtASizeAndTheLastRowShowsWholeAtTheScrollsEnd) {
    for (const int language : {0, 1, 2, 6}) {
        SCOPED_TRACE(language);
        // Set before the menu loads, so its labels are laid out in this language from the start.
        Data::SetIntSetting("Language", language);
        RealInput input;
        Menu(input);
        Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
        auto* view = RealInput::Find("Canvas/SettingsPanel/Panel/Options");
        auto* list = RealInput::Find("Canvas/SettingsPanel/Panel/Options/List");
        for (const auto& row : list->Children()) {
            auto* label = row->Find("Label")->GetComponent<engine::Text>();
            const auto& layout = label->CurrentLayout();
            // A long name may be shrunk to fit its box, but not below 15. Both checks are needed:
            // a text can fit by becoming too small, or keep its size and not fit.
            EXPECT_GE(layout.fontSize, 15) << row->Name() << ": " << label->GetText();
            EXPECT_TRUE(layout.fits) << row->Name() << ": " << label->GetText();
        }
        // The keys go down to the last option: the list ends with it whole in sight, nothing over it.
        auto* last = list->Children().back().get();
        while (RealInput::Selected() != last) {
            input.Key(engine::Key::Down);
            // The focus has to stay inside the list on the way down; if it leaves, the test ends
            // here and the loop cannot run on.
            ASSERT_TRUE(RealInput::Selected() && RealInput::Selected()->IsChildOf(list));
        }
        // Waits for the scrolling to come to rest, as the positions below are read once.
        input.Seconds(0.5f);
        const engine::Rect v = view->Transform().WorldRect(), r = last->Transform().WorldRect();
        EXPECT_GE(r.y, v.y - 0.5f);
        EXPECT_LE(r.y + r.height, v.y + v.height + 0.5f);
        for (const char* link : {"Language", "Privacy", "Contact"}) {
            const engine::Rect l = RealInput::Find(std::string("Canvas/SettingsPanel/Panel/") + link)->Transform().WorldRect();
            // With y growing upwards, a link lies under the list when its top edge is lower than
            // the view's bottom edge.
            EXPECT_LT(l.y + l.height, v.y) << link << " lies under the list";
        }
        for (const float fx : {0.05f, 0.5f, 0.95f})
            for (const float fy : {0.1f, 0.9f}) {
                // Six points are probed, close to the left and right ends and in the middle, near
                // the bottom and near the top. Comparing rectangles alone would miss something
                // else drawn over the row.
                const engine::Vector2 p = engine::LayoutSpace::WorldToScreen({r.x + r.width * fx, r.y + r.height * fy});
                auto* hit = RealInput::HitAt(p);
                EXPECT_TRUE(hit && hit->IsChildOf(last)) << fx << "," << fy << " " << (hit ? hit->Name() : "nothing");
            }
        engine::World::Instance().Reset();
    }
}

TEST_F(MenuPlay, TheGallerySaysWhereItLooksAndWhenItFoundNothing) {
    gallery_.places = {"/home/ada/Pictures", "/home/ada/.local/share/PocketFoundry/gallery"};
    // The case with a picture has to come first, because the clearing below is not undone for a
    // later pass.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "nothing there" : "one picture");
        // Cleared before the panel opens, so that it finds nothing from the start.
        if (empty) gallery_.pictures.clear();
        RealInput input;
        ToLogoStep(input);
        auto* panel = Open(input, "Canvas/LogoPanel/Panel/Gallery", "Canvas/GalleryPanel", 0.6f);
        ASSERT_TRUE(panel && panel->ActiveInHierarchy());
        auto* where = RealInput::Find("Canvas/GalleryPanel/Panel/Where");
        ASSERT_TRUE(where && where->ActiveInHierarchy());
        // Copied, so the text stays at hand for the failure messages below.
        const std::string text = where->GetComponent<engine::Text>()->GetText();
        EXPECT_NE(text.find("/home/ada/Pictures"), std::string::npos) << text;
        EXPECT_NE(text.find("PocketFoundry/gallery"), std::string::npos) << text;
        // The places must have replaced the placeholder in the sentence, not been added beside it.
        EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
        auto* nothing = RealInput::Find("Canvas/GalleryPanel/Panel/Nothing");
        ASSERT_TRUE(nothing);
        // The notice and the first picture are opposites: exactly one of them shows in each pass.
        EXPECT_EQ(nothing->ActiveInHierarchy(), empty);
        EXPECT_EQ(RealInput::Find("Canvas/GalleryPanel/Panel/Picture0")->ActiveInHierarchy(), !empty);
        engine::World::Instance().Reset();
    }
}
