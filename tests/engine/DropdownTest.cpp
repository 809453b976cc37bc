/*
 * Drives the dropdown by pointer, by keys and from code, checking its value, caption, change
 * events and the placement of its list. Headless tests work in layout units with y pointing up, so
 * rows are found by subtracting from the control's lower edge. A final drawn test shows an open
 * list beside a text field and a slider. After a choice or a cancel, the tests step further frames
 * before checking that the list has closed.
 */
#include "engine/Dropdown.h"

#include "ControlsFixture.h"
#include "engine/RectTransform.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"

using namespace engine;

namespace {

class DropdownTest : public ControlsFixture {
protected:
    // A 300 x 50 control at (100, 600) with a caption.
    Dropdown* MakeDropdown(int options) {
        GameObject* root = Box("Language", 100, 600, 300, 50);
        auto* dropdown = root->AddComponent<Dropdown>();
        GameObject* caption = GameObject::Create("Caption", root);
        caption->Transform().Stretch();
        // The dropdown writes the chosen option's text into this component, which is how the tests
        // read the caption.
        dropdown->SetCaptionText(caption->AddComponent<Text>());
        std::vector<std::string> texts;
        for (int i = 0; i < options; ++i) texts.push_back("Option " + std::to_string(i));
        dropdown->AddOptions(texts);
        dropdown->SetItemHeight(40);
        // Records each notified value, so a test can tell a silent change from an announced one.
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
        return dropdown;
    }
    std::vector<int> changes;
};

TEST_F(DropdownTest, ChoosingFromTheListSetsTheValueAndCaption) {
    Dropdown* dropdown = MakeDropdown(4);
    Frame();
    // Nothing has been chosen yet: the value starts at the first option and the caption already
    // follows it.
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "Option 0");
    ClickAt(200, 625);
    ASSERT_TRUE(dropdown->IsExpanded());
    const Rect list = dropdown->List()->Transform().WorldRect();
    EXPECT_FLOAT_EQ(list.height, 160) << "four rows of 40";
    EXPECT_FLOAT_EQ(list.y + list.height, 600) << "hangs below the control";
    // The list's top is at 600, so the third row spans 480 to 520 and the click lands in its
    // middle at 500.
    ClickAt(200, 600 - 40 * 2 - 20);  // the third row
    Frames(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(dropdown->CaptionText()->GetText(), "Option 2");
    EXPECT_EQ(changes, std::vector<int>{2});

    ClickAt(200, 625);
    // Closes the list without choosing, so the value stays 2 and no second event is recorded.
    ClickAt(1200, 200);  // outside the list
    Frames(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(DropdownTest, ValuesClampSilentSetsAndLongListsScroll) {
    Dropdown* dropdown = MakeDropdown(20);
    dropdown->SetValueWithoutNotify(15);
    EXPECT_TRUE(changes.empty());
    // With 20 options the valid range is 0 to 19, so 99 becomes 19 and -4 becomes 0. The events
    // carry the clamped values, not the requested ones.
    dropdown->SetValue(99);
    EXPECT_EQ(dropdown->Value(), 19);
    dropdown->SetValue(-4);
    EXPECT_EQ(dropdown->Value(), 0);
    EXPECT_EQ(changes, (std::vector<int>{19, 0}));

    // Set before Show, because the list is expected to open already scrolled to the chosen row.
    dropdown->SetValueWithoutNotify(15);
    Frame();
    dropdown->Show();
    Frame();
    GameObject* list = dropdown->List();
    // Stops here if there is no list, since the lines below dereference it.
    ASSERT_TRUE(list);
    EXPECT_FLOAT_EQ(list->Transform().WorldRect().height, dropdown->MaxListHeight());
    auto* scroll = list->GetComponent<ScrollRect>();
    // The content keeps its full 20 * 40 = 800 while the visible list is capped at MaxListHeight;
    // the difference is what scrolls.
    EXPECT_FLOAT_EQ(scroll->Content()->GetRect().height, 800);
    // Row 15 starts 600 units down the 800 of content, well into the lower half. The position
    // falls towards 0 as the list scrolls down.
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0.5f) << "scrolled down to show the chosen row";
    dropdown->Owner()->SetActive(false);
    Frames(2);
    EXPECT_FALSE(dropdown->IsExpanded()) << "the list goes with its control";
}

TEST_F(DropdownTest, KeysOpenMoveAmongRowsChooseAndCancel) {
    Dropdown* dropdown = MakeDropdown(5);
    Frame();
    // Key presses act on the selected object, so the control has to be selected before Return can
    // open it.
    dropdown->Select();
    Tap(Key::Return);
    ASSERT_TRUE(dropdown->IsExpanded());
    // Opening moves the selection from the control to the row of the current value. Rows are found
    // by object name, which ends in their index from 0.
    EXPECT_EQ(EventSystem::Instance().CurrentSelectedGameObject()->Name(), "Item 0");
    Tap(Key::Down);
    Tap(Key::Down);
    EXPECT_EQ(EventSystem::Instance().CurrentSelectedGameObject()->Name(), "Item 2");
    Tap(Key::Return);
    Frames(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_TRUE(dropdown->IsSelected()) << "the keys come back to the control";
    // Opens the list again and moves to another row, so that Escape has a pending move to discard.
    Tap(Key::Return);
    Tap(Key::Down);
    Tap(Key::Escape);
    Frames(2);
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2) << "cancel changes nothing";
    EXPECT_EQ(Navigation::Scope(), nullptr) << "the scope is given back";
}

TEST_F(DropdownTest, ListOpensAboveWhenThereIsNoRoomBelow) {
    // The control spans 40 to 90, and three rows of 40 need 120 units where only 40 are free
    // below. The list therefore starts at the control's top edge, 90. No caption is set here, so
    // the dropdown also has to work without one.
    GameObject* root = Box("Low", 100, 40, 300, 50);
    auto* dropdown = root->AddComponent<Dropdown>();
    dropdown->AddOptions({"Easy", "Normal", "Hard"});
    dropdown->SetItemHeight(40);
    Frame();
    dropdown->Show();
    // Read straight after Show with no frame between, so the list must already be in place.
    EXPECT_FLOAT_EQ(dropdown->List()->Transform().WorldRect().y, 90);
}

}  // namespace

#include "EffectsFixture.h"
#include "engine/InputField.h"
#include "engine/RoundedImage.h"
#include "engine/Slider.h"

namespace {

// Separate from DropdownTest, whose fixture is headless and has no picture to read back.
class ControlsLook : public EffectsFixture {};

// An open dropdown over a settings-like panel with a text field and a slider, saved as
// control-dropdown.png for a person to look at.
TEST_F(ControlsLook, OpenDropdownFieldAndSlider) {
    Place<Image>(nullptr, 0, 0, 1600, 900, Color::FromBytes(30, 34, 48));
    auto* panel = Place<RoundedImage>(nullptr, 300, 150, 1000, 600, Color::FromBytes(44, 48, 64));
    panel->SetRadius(24);

    auto* box = Place<RoundedImage>(nullptr, 360, 620, 420, 60, Color::FromBytes(60, 66, 88));
    box->SetRadius(12);
    auto* dropdown = box->Owner()->AddComponent<Dropdown>();
    auto* caption = Place<Text>(box->Owner(), 380, 620, 380, 60, Color::FromBytes(235, 235, 240));
    caption->SetFontSize(28);
    caption->SetAlignment(TextAnchor::MiddleLeft);
    dropdown->SetCaptionText(caption);
    dropdown->AddOptions({"English", "Русский", "Deutsch", "Français", "Español", "Português", "Italiano", "हिन्दी"});
    // Index 1 is the second language, and this row is the one the pixel check below looks for.
    dropdown->SetValueWithoutNotify(1);
    dropdown->SetItemHeight(52);
    dropdown->SetFontSize(26);

    auto* fieldBox = Place<RoundedImage>(nullptr, 840, 620, 400, 60, Color::FromBytes(235, 236, 242));
    fieldBox->SetRadius(12);
    auto* field = fieldBox->Owner()->AddComponent<InputField>();
    auto* label = Place<Text>(fieldBox->Owner(), 860, 620, 360, 60, Color::FromBytes(25, 28, 40));
    label->SetFontSize(28);
    label->SetAlignment(TextAnchor::MiddleLeft);
    field->SetTextComponent(label);

    auto* track = Place<RoundedImage>(nullptr, 840, 300, 400, 16, Color::FromBytes(70, 76, 100));
    track->SetRadius(8);
    auto* slider = track->Owner()->AddComponent<Slider>();
    auto* fill = Place<RoundedImage>(track->Owner(), 840, 300, 400, 16, Color::FromBytes(90, 160, 255));
    fill->SetRadius(8);
    // Full-stretch anchors with zero offsets make the fill's edges coincide with its anchors,
    // replacing the fixed box from Place.
    fill->Owner()->Transform().SetAnchors({0, 0}, {1, 1});
    fill->Owner()->Transform().SetOffsetMin({0, 0});
    fill->Owner()->Transform().SetOffsetMax({0, 0});
    auto* knob = Place<RoundedImage>(track->Owner(), 840, 288, 40, 40, Color::White());
    knob->SetRadius(20);
    // With the pivot in the middle, a zero anchored position puts the knob's centre on its anchor
    // instead of its lower-left corner.
    knob->Owner()->Transform().SetPivot({0.5f, 0.5f});
    knob->Owner()->Transform().SetAnchoredPosition({0, 0});
    slider->SetFillRect(&fill->Owner()->Transform());
    slider->SetHandleRect(&knob->Owner()->Transform());
    slider->SetValue(0.65f);

    Frame();
    field->ActivateInputField();
    field->SetText("Nova Labs");
    // Covers the second word: the text has nine characters and the word begins at index 5.
    field->SetSelection(5, 9);
    dropdown->Show();
    Frame();
    Frame();
    ASSERT_TRUE(dropdown->IsExpanded());
    // The list hangs from 620 in rows of 52, so the second row spans 516 to 568 and its middle is
    // 542.
    EXPECT_GT(Blue(PixelAt(500, 620 - 52 - 26)), 150) << "the chosen row stands out";
    EXPECT_TRUE(renderer->SaveScreenshot("control-dropdown.png"));
}

}  // namespace
