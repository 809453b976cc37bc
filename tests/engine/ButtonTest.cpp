/*
 * Sends simulated pointer and key input to buttons and toggles laid out on a canvas, then checks
 * what their listeners and images show. The cases cover the routes that lead to a click, the tint
 * that fades over an image's own colour, a button destroyed by its own listener, and toggles that
 * share a group. Input takes effect as frames run, so the tests step frames between an action and
 * its check.
 */
#include "engine/Button.h"

#include "ControlsFixture.h"
#include "engine/Toggle.h"

using namespace engine;

namespace {

class ButtonTest : public ControlsFixture {};

TEST_F(ButtonTest, ClicksFromThePointerSubmitAndCodeReachListeners) {
    GameObject* object = Box("Ok", 100, 100, 200, 60);
    auto* button = object->AddComponent<Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Frame();
    ClickAt(150, 120);
    EXPECT_EQ(clicks, 1);
    button->Press();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(button->IsSelected()) << "a press selects it";
    Tap(Key::Return);
    EXPECT_EQ(clicks, 3) << "submit on the selected button";

    button->SetInteractable(false);
    ClickAt(150, 120);
    // Neither the pointer nor a direct call gets through a disabled button, so the count stays at
    // 3.
    button->Press();
    EXPECT_EQ(clicks, 3);
}

TEST_F(ButtonTest, TintFollowsHoverPressAndDisabledOverTheBaseColour) {
    GameObject* object = Box("Tinted", 100, 100, 200, 60);
    // The tint multiplies this colour channel by channel. Highlighted gives red 0.5 x 1 = 0.5 and
    // green 1 x 0.5 = 0.5.
    object->GetComponent<Image>()->SetColor({0.5f, 1.0f, 1.0f, 1.0f});
    auto* button = object->AddComponent<Button>();
    ColorBlock colors;
    colors.highlighted = {1, 0.5f, 1, 1};
    colors.pressed = {1, 1, 0.5f, 1};
    colors.fadeDuration = 0.1f;
    button->SetColors(colors);
    button->Nav().mode = NavigationLinks::Mode::None;  // not selected by the press
    auto colour = [&] { return object->GetComponent<Image>()->GetColor(); };
    Frame();
    MoveTo(150, 120);
    Frames(10);
    EXPECT_NEAR(colour().g, 0.5f, 1e-4f) << "highlighted, faded in within 0.1 s";
    EXPECT_NEAR(colour().r, 0.5f, 1e-4f) << "times the base colour";
    Input::InjectMouseButton(0, true);
    Frames(10);
    // The pressed tint replaces the highlighted one instead of adding to it: blue falls to 0.5 and
    // green returns to 1.
    EXPECT_NEAR(colour().b, 0.5f, 1e-4f);
    EXPECT_NEAR(colour().g, 1.0f, 1e-4f);
    Release();
    MoveTo(500, 500);
    Frames(10);
    EXPECT_EQ(colour(), Color(0.5f, 1, 1, 1));
    button->SetInteractable(false);
    Frames(10);
    // The test sets no disabled colour, so the half alpha comes from the default in ColorBlock.
    EXPECT_NEAR(colour().a, 0.5f, 1e-4f);

    // The game recolours the image itself: the tint now works over that colour.
    button->SetInteractable(true);
    Frames(10);
    // The button must tell this outside change from its own tinting. The hover below then gives
    // 0.2 x 1, 1 x 0.5 and 0.4 x 1.
    object->GetComponent<Image>()->SetColor({0.2f, 1, 0.4f, 1});
    Frame();
    MoveTo(150, 120);
    Frames(10);
    EXPECT_NEAR(colour().r, 0.2f, 1e-4f) << "the game's colour, highlighted";
    EXPECT_NEAR(colour().g, 0.5f, 1e-4f);
    EXPECT_NEAR(colour().b, 0.4f, 1e-4f);
}

TEST_F(ButtonTest, AListenerMayDestroyItsButton) {
    GameObject* object = Box("Close", 100, 100, 100, 40);
    auto* button = object->AddComponent<Button>();
    int later = 0;
    // Destroying the object must not cut the round of listeners short: the second one still runs,
    // and the object has left the canvas two frames later.
    button->onClick.AddListener([&] { GameObject::Destroy(object); });
    button->onClick.AddListener([&] { ++later; });
    Frame();
    ClickAt(120, 120);
    Frames(2);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(canvas->ChildCount(), 0u);
}

TEST_F(ButtonTest, TogglesFlipKeepTheirGroupAndSetSilently) {
    GameObject* group = GameObject::Create("Modes", canvas);
    auto* modes = group->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        GameObject* o = Box(("Mode" + std::to_string(i)).c_str(), 100 + 120.0f * i, 100, 100, 40);
        GameObject* check = Box("Check", 100 + 120.0f * i, 100, 20, 20, o);
        auto* toggle = o->AddComponent<Toggle>();
        toggle->SetCheckGraphic(check->GetComponent<Image>());
        // Set before the toggle joins the group and gets its listener, so the group starts with
        // the first toggle on and the log empty.
        toggle->SetIsOnWithoutNotify(i == 0);
        toggle->SetGroup(modes);
        toggle->onValueChanged.AddListener([&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    Frame();
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(log.empty());
    // The boxes start at x = 100, 220 and 340, so 350 falls in the third.
    ClickAt(350, 120);
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_FALSE(toggles[0]->CheckGraphic()->Enabled());
    EXPECT_TRUE(toggles[2]->CheckGraphic()->Enabled());
    // The toggle switched off reports before the one switched on.
    EXPECT_EQ(log, (std::vector<std::string>{"0-", "2+"}));
    ClickAt(350, 120);
    EXPECT_TRUE(toggles[2]->IsOn()) << "the one that is on stays on without switch-off";
    modes->SetAllowSwitchOff(true);
    ClickAt(350, 120);
    // Once switch-off is allowed, clicking the active toggle leaves the group with none on.
    EXPECT_EQ(modes->ActiveToggle(), nullptr);
}

}  // namespace
