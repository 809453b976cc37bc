// The window as the window system gives it: the size it really has is the size laid out, drawn and
// clicked, full screen switches while the game runs, and a minimised window leaves the layout alone.
#include <optional>
#include <utility>

#include "RealMenuFixture.h"
#include "core/Data.h"
#include "engine/RectTransform.h"
#include "engine/SdlRenderer.h"
#include "engine/SystemEvents.h"

namespace {

class WindowSize : public RealMenuFixture {
protected:
    void SetUp() override {
        RealMenuFixture::SetUp();
        saved_ = engine::SdlRenderer::WindowSystemSize;
    }
    void TearDown() override {
        engine::SdlRenderer::WindowSystemSize = saved_;
        engine::LayoutSpace::Reset();
        RealMenuFixture::TearDown();
    }
    // A window system that never lets the window be larger than `width` x `height`.
    static void KeepsAtMost(int width, int height) {
        engine::SdlRenderer::WindowSystemSize = [width, height](SDL_Window*) -> std::optional<std::pair<int, int>> {
            return std::pair{width, height};
        };
    }
    // The layout's root rect on screen lies inside the window.
    static void ExpectInside(float width, float height) {
        const engine::Rect root = engine::LayoutSpace::RootRect();
        const engine::Vector2 a = engine::LayoutSpace::WorldToScreen({root.x, root.y});
        const engine::Vector2 b = engine::LayoutSpace::WorldToScreen({root.x + root.width, root.y + root.height});
        EXPECT_GE(std::min(a.x, b.x), -0.5f);
        EXPECT_LE(std::max(a.x, b.x), width + 0.5f);
        EXPECT_GE(std::min(a.y, b.y), -0.5f);
        EXPECT_LE(std::max(a.y, b.y), height + 0.5f);
    }

private:
    decltype(engine::SdlRenderer::WindowSystemSize) saved_;
};

}  // namespace

TEST_F(WindowSize, AFullScreenTheWindowSystemRefusesIsLaidOutAndClickedAtTheWindowsRealSize) {
    KeepsAtMost(900, 600);  // as a window manager that keeps the window inside its own frame
    RealInput input;
    input.App().SetFullScreen(true);
    EXPECT_TRUE(input.App().FullScreen());
    EXPECT_EQ(input.App().ScreenWidth(), 900);
    EXPECT_EQ(input.App().ScreenHeight(), 600);
    EXPECT_FLOAT_EQ(engine::LayoutSpace::WindowSize().x, 900);
    EXPECT_FLOAT_EQ(engine::LayoutSpace::WindowSize().y, 600);
    Menu(input);
    ExpectInside(900, 600);
    // The menu's buttons answer at their drawn centres: the first opens the new game.
    auto* play = RealInput::Find("Canvas/MenuGroup/Play");
    const engine::Vector2 centre = RealInput::CentreOf(play);
    EXPECT_LT(centre.x, 900);
    EXPECT_LT(centre.y, 600);
    EXPECT_EQ(RealInput::HitAt(centre), play);
    EXPECT_TRUE(Open(input, "Canvas/MenuGroup/Play", "Canvas/NewGamePanel", 0.6f)->ActiveSelf());
}

TEST_F(WindowSize, TheFullScreenOptionSwitchesAtOnceBothWays) {
    RealInput input;
    Menu(input);
    Open(input, "Canvas/MenuGroup/Settings", "Canvas/SettingsPanel");
    auto* option = RealInput::Find("Canvas/SettingsPanel/Panel/Options/List/full_screen");
    ASSERT_TRUE(option);
    // The last option is scrolled into sight by the keys, then its arrows are clicked.
    while (RealInput::Selected() != option) input.Key(engine::Key::Down);
    input.Seconds(0.3f);
    EXPECT_TRUE(input.App().FullScreen()) << "the menu starts in full screen, the option's default";
    input.Click(option->Find("Right"));  // on -> off
    input.Seconds(0.3f);
    EXPECT_FALSE(Data::GetBoolSetting("FullScreen", true));
    EXPECT_FALSE(input.App().FullScreen());
    const engine::Vector2 windowed = engine::LayoutSpace::WindowSize();
    EXPECT_FLOAT_EQ(windowed.x, 1600) << "the window it opened as";
    input.Click(option->Find("Right"));  // off -> on, at once
    input.Seconds(0.3f);
    EXPECT_TRUE(Data::GetBoolSetting("FullScreen", false));
    EXPECT_TRUE(input.App().FullScreen());
    EXPECT_EQ(engine::PreferenceStore::Instance().GetInt("FullScreen", -1), 1);
    const engine::Vector2 full = engine::LayoutSpace::WindowSize();
    EXPECT_FALSE(full.x == windowed.x && full.y == windowed.y) << "the layout took the display's size";
    ExpectInside(full.x, full.y);
    input.Click(option->Find("Right"));
    input.Seconds(0.3f);
    EXPECT_FALSE(input.App().FullScreen());
    EXPECT_FLOAT_EQ(engine::LayoutSpace::WindowSize().x, windowed.x);
    EXPECT_FLOAT_EQ(engine::LayoutSpace::WindowSize().y, windowed.y);
}

TEST_F(WindowSize, AMinimisedWindowKeepsTheLayoutAndComesBackFittedOnce) {
    RealInput input;
    Menu(input);
    const engine::Rect before = engine::LayoutSpace::RootRect();
    const engine::Vector2 size = engine::LayoutSpace::WindowSize();
    engine::SystemEvents::WindowMinimised();
    input.Frames(2);
    EXPECT_FLOAT_EQ(engine::LayoutSpace::WindowSize().x, 0);
    const engine::Rect minimised = engine::LayoutSpace::RootRect();
    EXPECT_FLOAT_EQ(minimised.width, before.width);
    EXPECT_FLOAT_EQ(minimised.height, before.height);
    engine::SystemEvents::WindowRestored();
    input.Frames(2);
    EXPECT_FLOAT_EQ(engine::LayoutSpace::WindowSize().x, size.x);
    EXPECT_FLOAT_EQ(engine::LayoutSpace::RootRect().width, before.width);
    EXPECT_TRUE(Open(input, "Canvas/MenuGroup/Play", "Canvas/NewGamePanel", 0.6f)->ActiveSelf());
}
