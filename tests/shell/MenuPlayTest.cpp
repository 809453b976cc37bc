// The menu as a player meets it, through real mouse and keys.
#include <cmath>

#include "engine/RectTransform.h"

#include "RealMenuFixture.h"
#include "core/BlurDisabler.h"
#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Text.h"
#include "shell/Initialization.h"
#include "shell/MainMenuUI.h"
#include "shell/SavePrefab.h"
#include "shell/SceneController.h"
#include "shell/SettingsScript.h"
#include "shell/Setting.h"

using namespace shell;

namespace {

class MenuPlay : public RealMenuFixture {
protected:
    static engine::Button* Language(int i) {
        return RealInput::Find("Canvas/LanguagePanel/Panel/Lang" + std::to_string(i))->GetComponent<engine::Button>();
    }
    static bool Checked(int i) { return Language(i)->Owner()->Find("Check")->ActiveSelf(); }
    static float Alpha(engine::Button* b) { return b->TargetGraphic()->GetColor().a; }
    // How much the brightness varies over a block of the window: text and edges vary a lot, a
    // blurred or covered screen hardly.
    // The block is given in layout units from the top-left corner of the 1600 x 900 layout.
    static float Contrast(RealInput& input, float left, float top, float right, float bottom) {
        input.App().SaveScreenshot("/dev/null");  // draws the frame again
        auto pixels = input.App().GetRenderer().ReadPixels();
        if (!pixels) return -1;
        const engine::Vector2 a = engine::LayoutSpace::WorldToScreen({left, 900 - top});
        const engine::Vector2 b = engine::LayoutSpace::WorldToScreen({right, 900 - bottom});
        const int x0 = static_cast<int>(a.x), y0 = static_cast<int>(a.y), x1 = static_cast<int>(b.x), y1 = static_cast<int>(b.y);
        double sum = 0, sum2 = 0;
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto* p = pixels->rgba.data() + (static_cast<size_t>(y) * pixels->width + x) * 4;
                const double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
                sum += l;
                sum2 += l * l;
                ++n;
            }
        const double mean = sum / n;
        return static_cast<float>(std::sqrt(std::max(0.0, sum2 / n - mean * mean)));
    }
};

}  // namespace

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
    input.Key(engine::Key::Down);
    input.Pad(engine::PadButton::A);  // a controller chooses the same way
    EXPECT_EQ(Data::GetIntSetting("Language"), 4);

    input.Key(engine::Key::Escape);  // the language panel closes; the settings stay
    input.Seconds(0.4f);
    EXPECT_FALSE(RealInput::Find("Canvas/LanguagePanel")->ActiveSelf());
    EXPECT_TRUE(RealInput::Find("Canvas/SettingsPanel")->ActiveSelf());
}

TEST_F(MenuPlay, EveryNameFieldTakesWhatIsTypedAndReturnSubmitsIt) {
    TwoSlots();
    RealInput input;
    Menu(input);

    // The slot rename: the field shows the name as typed, markup and all, and keeps what is typed.
    Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
    Open(input, "Canvas/SavesPanel/Panel/Slots/List/Save1/Default/Rename", "Canvas/SavesPanel", 0.5f);
    auto* rename = RealInput::Find("Canvas/SavesPanel/Panel/Slots/List/Save1/Edit/CompanyName")->GetComponent<engine::InputField>();
    EXPECT_TRUE(rename->IsFocused());
    EXPECT_EQ(rename->GetText(), "<color=red>Red</color>");
    EXPECT_FALSE(rename->TextComponent()->RichText());
    input.Type("Dash Works");  // the whole name was selected: typing replaces it
    input.Key(engine::Key::Return);
    EXPECT_EQ(Data::GetString("CompanyName"), "Dash Works");
    EXPECT_FALSE(SettingsScript::Instance()->Rows()[1]->inEdit);
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);

    // A rival's name.
    Open(input, "Canvas/MenuGroup/Rivals", "Canvas/EditorPanel");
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
        BlurDisabler::DisableBlur = blurOff;
        RealInput input;
        Menu(input);
        const float open = Contrast(input, 140, 300, 300, 720);
        Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
        const float covered = Contrast(input, 140, 300, 300, 720);
        EXPECT_GT(open, 20);
        EXPECT_LT(covered, open / 5) << "menu " << open << ", behind the panel " << covered;
        engine::World::Instance().Reset();
    }
}

TEST_F(MenuPlay, AnEmptySaveListSaysSoAndOptionValuesFitTheirBox) {
    RealInput input;
    Menu(input);
    Open(input, "Canvas/MenuGroup/Saves", "Canvas/SavesPanel");
    auto* none = RealInput::Find("Canvas/SavesPanel/Panel/NoSaves");
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->ActiveInHierarchy());
    EXPECT_EQ(none->GetComponent<engine::Text>()->CurrentLayout().lineCount, 1);
    input.Key(engine::Key::Escape);
    input.Seconds(0.5f);

    Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    for (auto* option : RealInput::Find("Canvas/SettingsPanel/Panel/Options")->GetComponentsInChildren<Setting>()) {
        const int choices = static_cast<int>(std::max(option->values.size(), option->stringValues.size()));
        for (int i = 0; i < choices; ++i) {
            option->ChangeSetting(1);
            input.Frames(1);
            const auto& layout = option->valueText->CurrentLayout();
            EXPECT_TRUE(layout.fits) << option->key << " " << option->valueText->GetText();
            EXPECT_LE(layout.width, option->valueText->Transform().GetRect().width) << option->key << " " << option->valueText->GetText();
        }
        const auto* label = option->Owner()->Find("Label")->GetComponent<engine::Text>();
        EXPECT_LE(label->CurrentLayout().width, label->Transform().GetRect().width) << option->key;
    }

    TwoSlots();
    SettingsScript::Instance()->InitializeSaveButtons();
    EXPECT_FALSE(none->ActiveSelf());
}

TEST_F(MenuPlay, TheMenuShowsEveryStoreNoticeOnceWhenItStarts) {
    // Settings that do not read, and a save that does not read: the store sets both aside.
    TwoSlots();
    Prefs().SetString("settings", "{\"IntSettings\": [unreadable");
    Prefs().SetString("save-0", "not a save");
    Prefs().Save();
    Restart();
    const auto pending = Data::PendingNotices();
    ASSERT_GE(pending.size(), 2u);
    Data::SetIntSetting("Language", 0);
    RealInput input;
    Menu(input);
    auto* menu = MainMenuUI::Instance();
    ASSERT_EQ(menu->StoreNoticesShown().size(), pending.size());
    for (size_t i = 0; i < pending.size(); ++i) {
        std::string expected = LanguageController::GetCapString(pending[i].TextKey());
        expected = expected.substr(0, expected.find("{0}"));
        EXPECT_EQ(menu->StoreNoticesShown()[i].substr(0, expected.size()), expected);
        EXPECT_EQ(menu->StoreNoticesShown()[i].find("{0}"), std::string::npos);
    }
    EXPECT_TRUE(RealInput::Find("Canvas/StoreNoticesPanel")->ActiveSelf());
    input.Click(RealInput::Find("Canvas/StoreNoticesPanel/Panel/Ok"));
    input.Seconds(0.4f);
    EXPECT_FALSE(RealInput::Find("Canvas/StoreNoticesPanel")->ActiveSelf());
    EXPECT_TRUE(Data::PendingNotices().empty());

    Menu(input);  // a later menu has nothing more to tell
    EXPECT_TRUE(MainMenuUI::Instance()->StoreNoticesShown().empty());
    EXPECT_FALSE(RealInput::Find("Canvas/StoreNoticesPanel")->ActiveSelf());
}

TEST_F(MenuPlay, NamesWithMarkupAreDrawnAsTheyAre) {
    RealInput input;
    Menu(input);
    input.Click(RealInput::Find("Canvas/MenuGroup/Play"));
    input.Seconds(0.6f);
    input.Type("x");
    input.Key(engine::Key::Return);
    input.Seconds(0.6f);
    Open(input, "Canvas/LogoPanel/Panel/Gallery", "Canvas/GalleryPanel", 0.6f);
    auto* entry = RealInput::Find("Canvas/GalleryPanel/Panel/Picture0/Label")->GetComponent<engine::Text>();
    EXPECT_EQ(entry->GetText(), "<b>holiday</b>.png");
    EXPECT_FALSE(entry->RichText());

    Data::SetString("CompanyName", "<color=#ff0000>Red Corp</color>");
    engine::Screens::Load("MainScene");
    input.Frames(2);
    auto* header = RealInput::Find("Canvas/Header/CompanyName")->GetComponent<engine::Text>();
    EXPECT_EQ(header->GetText(), "<color=#ff0000>Red Corp</color>");
    EXPECT_FALSE(header->RichText());
}
