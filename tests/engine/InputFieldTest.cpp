/*
 * Exercises the text field the way a user does: keys, text and mouse events are injected into
 * Input, a frame lets the controls handle them, and the tests read back the text, the selection
 * and what the listeners heard. Text set from code passes the same character filter and reaches
 * the same change listeners as typed text, so some tests use SetText to skip the events. Clicks at
 * (200, 430) land inside the field, and gaining focus selects its whole text, which many of the
 * expected results depend on.
 */
#include "engine/InputField.h"

#include "ControlsFixture.h"
#include "engine/Button.h"
#include "engine/EventSystem.h"
#include "engine/Navigation.h"
#include "engine/Text.h"

using namespace engine;

namespace {

class InputFieldTest : public ControlsFixture {
protected:
    // A 400 x 60 field at (100, 400) with a label and a grey placeholder.
    InputField* MakeField() {
        GameObject* root = Box("Field", 100, 400, 400, 60);
        GameObject* label = GameObject::Create("Text", root);
        label->Transform().Stretch();
        label->AddComponent<Text>()->SetFontSize(28);
        GameObject* hint = GameObject::Create("Placeholder", root);
        hint->Transform().Stretch();
        auto* placeholder = hint->AddComponent<Text>();
        placeholder->SetText("Company name");
        placeholder->SetColor({0.5f, 0.5f, 0.5f, 1});
        auto* field = root->AddComponent<InputField>();
        field->SetTextComponent(label->GetComponent<Text>());
        field->SetPlaceholder(placeholder);
        // Both listeners append to the fixture's vectors, so a test with two fields gets their
        // records mixed.
        field->onValueChanged.AddListener([this](const std::string& t) { changes.push_back(t); });
        field->onEndEdit.AddListener([this](const std::string& t) { ends.push_back(t); });
        return field;
    }
    void Type(const char* utf8) {
        Input::InjectText(utf8);
        Frame();
    }
    // The modifier goes down first and comes up last, with one frame while both are held, so the
    // key is handled with the modifier in force. The second frame lets the releases pass before
    // the next input.
    void Chord(Key modifier, Key key) {
        Input::InjectKey(modifier, true);
        Input::InjectKey(key, true);
        Frame();
        Input::InjectKey(key, false);
        Input::InjectKey(modifier, false);
        Frame();
    }
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingEditingAndEndingAnEdit) {
    InputField* field = MakeField();
    Frame();
    EXPECT_TRUE(field->Placeholder()->Enabled());
    ClickAt(200, 430);
    ASSERT_TRUE(field->IsFocused());
    EXPECT_TRUE(Input::TextInputActive());
    Type("Nova");
    Type(" Labs");
    EXPECT_EQ(field->GetText(), "Nova Labs");
    EXPECT_FALSE(field->Placeholder()->Enabled()) << "the placeholder hides once there is text";
    EXPECT_EQ(field->TextComponent()->GetText(), "Nova Labs");
    // The caret is at the end of "Nova Labs": Backspace drops the s, Left steps in front of the b,
    // and Delete removes it. Left changes no text and so adds no entry to changes.
    Tap(Key::Backspace);
    Tap(Key::Left);
    Tap(Key::Delete);
    EXPECT_EQ(field->GetText(), "Nova La");
    EXPECT_EQ(changes, (std::vector<std::string>{"Nova", "Nova Labs", "Nova Lab", "Nova La"}));
    Tap(Key::Return);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, std::vector<std::string>{"Nova La"});

    ClickAt(200, 430);
    Type("<color=#FF0000FF>x");  // replaces the selected text, shown as typed
    // With rich text on, the typed colour tag would be read as markup instead of being shown.
    EXPECT_FALSE(field->TextComponent()->RichText());
    Tap(Key::Escape);
    EXPECT_EQ(field->GetText(), "Nova La") << "Escape restores the text from before the edit";
    ClickAt(200, 430);
    ClickAt(900, 100);  // elsewhere
    EXPECT_FALSE(field->IsFocused());
    // Return, Escape and the click elsewhere each ended one edit, so a cancelled edit and one
    // without changes are reported as well.
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(InputFieldTest, ContentTypesLimitAndValidatorFilterEveryCharacter) {
    InputField* field = MakeField();
    struct Case {
        InputField::ContentType type;
        int limit;
        const char* typed;
        const char* expect;
    };
    // Characters that do not fit are dropped one by one and the rest are kept. In "-12a3-4" the
    // letter goes, and so does the second minus, which is not at the start; in "3.1.4x" the second
    // point and the letter go, leaving 3.14. A limit of 0 means no limit.
    const Case cases[] = {
        {InputField::ContentType::Standard, 0, "Hello, world", "Hello, world"},
        {InputField::ContentType::Standard, 5, "Foundry", "Found"},
        {InputField::ContentType::Standard, 3, "Ёжик", "Ёжи"},  // characters, not bytes
        {InputField::ContentType::IntegerNumber, 0, "-12a3-4", "-1234"},
        {InputField::ContentType::DecimalNumber, 0, "3.1.4x", "3.14"},
        {InputField::ContentType::Alphanumeric, 0, "ab c!9_Z", "abc9Z"},
        {InputField::ContentType::Standard, 0, "line\nbreak\ttab", "linebreaktab"},
    };
    for (const Case& c : cases) {
        // Limit and type are set before the text, because the filter is applied while the text is
        // being set.
        field->SetCharacterLimit(c.limit);
        field->SetContentType(c.type);
        field->SetText("");
        field->SetText(c.typed);
        EXPECT_EQ(field->GetText(), c.expect) << c.typed;
    }
    // The hook the game uses to keep names ASCII.
    field->SetContentType(InputField::ContentType::Standard);
    field->SetCharacterLimit(0);
    // Returning 0 drops the character; any other return value is what gets inserted. Here é and Ü
    // are dropped and the space between them stays.
    field->SetValidator([](const std::u32string&, int, char32_t c) -> char32_t { return c < 0x80 ? c : 0; });
    field->SetText("Café Ünited");
    EXPECT_EQ(field->GetText(), "Caf nited");
    // Typed text passes the same way.
    Frame();
    ClickAt(200, 430);
    // The click selected "Caf nited", so the accepted 1 replaces all of it, while the validator
    // drops the ñ.
    Type("ñ1");
    EXPECT_EQ(field->GetText(), "1");
    // Switched on while the field is in use: from here neither typing nor Backspace may alter the
    // text.
    field->SetReadOnly(true);
    Type("23");
    Tap(Key::Backspace);
    EXPECT_EQ(field->GetText(), "1");
}

TEST_F(InputFieldTest, SettingTheTextFromItsOwnListenerIsSafe) {
    InputField* field = MakeField();
    // A listener that rewrites the text it hears (as a filter would): upper case, no digits.
    field->onValueChanged.AddListener([field](const std::string& t) {
        std::string cleaned;
        // toupper is undefined for negative values, which a plain char can hold for non-ASCII
        // bytes, hence the cast to unsigned char.
        for (char c : t)
            if (c < '0' || c > '9') cleaned.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        // Called from within the field's own notification. "abc12" becomes "ABC", which this
        // listener then hears and cleans to "ABC" again; nothing changes any more, so the chain
        // ends.
        field->SetText(cleaned);
    });
    field->SetText("abc12");
    EXPECT_EQ(field->GetText(), "ABC");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc12", "ABC"})) << "each listener hears each text once, in order";

    // Two listeners that never agree are stopped instead of looping for ever.
    InputField* other = MakeField();
    // Answers "a" with "b" and anything else with "a", so no text ever settles and the field has
    // to cut the chain itself. Which of the two is left is not fixed, so both are accepted.
    other->onValueChanged.AddListener([other](const std::string& t) { other->SetText(t == "a" ? "b" : "a"); });
    other->SetText("a");
    EXPECT_TRUE(other->GetText() == "a" || other->GetText() == "b");
}

TEST_F(InputFieldTest, CaretSelectionAndClipboardWithKeysAndMouse) {
    InputField* field = MakeField();
    field->SetText("foundry");
    Frame();
    ClickAt(200, 430);
    EXPECT_EQ(field->SelectedText(), "foundry") << "focusing selects everything";
    // Home drops the selection and puts the caret at 0; each Right with Shift held then extends a
    // new selection by one letter.
    Tap(Key::Home);
    Input::InjectKey(Key::LeftShift, true);
    Tap(Key::Right);
    Tap(Key::Right);
    Tap(Key::Right);
    Input::InjectKey(Key::LeftShift, false);
    EXPECT_EQ(field->SelectedText(), "fou");
    Chord(Key::LeftCtrl, Key::C);
    EXPECT_EQ(Input::Clipboard(), "fou");
    // End drops the selection first; with "fou" still selected, the paste would replace it instead
    // of adding to the text.
    Tap(Key::End);
    Chord(Key::LeftCtrl, Key::V);
    EXPECT_EQ(field->GetText(), "foundryfou");
    Chord(Key::LeftCtrl, Key::A);
    Chord(Key::LeftCtrl, Key::X);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_EQ(Input::Clipboard(), "foundryfou");

    // The mouse: a press on the focused field puts the caret there, a drag selects.
    field->SetText("abcdefgh");
    // The label's left edge. One unit to the right of it is still nearest to the gap before the
    // first letter, so the caret lands at 0.
    const float start = field->TextComponent()->Transform().WorldRect().x;
    ClickAt(start + 1, 430);
    EXPECT_EQ(field->CaretPosition(), 0);
    Drag({start + 1, 430}, {start + 250, 430});
    // The anchor stays where the button went down, while the caret follows the pointer.
    EXPECT_EQ(field->SelectionAnchor(), 0);
    EXPECT_EQ(field->SelectedText(), "abcdefgh") << "dragging past the end selects to the end";
}

}  // namespace

// The field spans y from 400 to 460, with Above starting at 600 and Below ending at 260. Since y
// points up, they are its neighbours for Up and Down.
TEST_F(InputFieldTest, UpAndDownWhileTypingLeadOnToTheControlsAboveAndBelow) {
    GameObject* above = Box("Above", 100, 600, 400, 60);
    above->AddComponent<Button>();
    InputField* field = MakeField();
    GameObject* below = Box("Below", 100, 200, 400, 60);
    below->AddComponent<Button>();
    auto& events = EventSystem::Instance();
    Frame();

    struct Case {
        Key key;
        GameObject* lands;
    };
    for (const Case& c : {Case{Key::Down, below}, Case{Key::Up, above}}) {
        // Selecting the field through the event system gives it focus on the next frame, without a
        // click.
        events.SetSelectedGameObject(field->Owner());
        Frame();
        ASSERT_TRUE(field->IsFocused());
        // In the second round the field already holds "ab"; it was selected on focus, so typing
        // replaces it instead of producing "abab".
        Type("ab");
        Tap(c.key);
        EXPECT_EQ(events.CurrentSelectedGameObject(), c.lands);
        EXPECT_FALSE(field->IsFocused()) << "the edit ends";
        EXPECT_EQ(field->GetText(), "ab") << "keeping what was typed";
    }

    // With the keys' navigation off they stay in the field.
    Navigation::SetEnabled(false);
    events.SetSelectedGameObject(field->Owner());
    Frame();
    Tap(Key::Down);
    EXPECT_EQ(events.CurrentSelectedGameObject(), field->Owner());
    EXPECT_TRUE(field->IsFocused());
    // The switch is global, so it is put back for the tests that run afterwards.
    Navigation::SetEnabled(true);
}
