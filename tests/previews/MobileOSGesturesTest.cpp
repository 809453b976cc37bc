#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Selectable.h"
#include "engine/World.h"
#include "previews/MobileOSPreview.h"
#include "previews/OSInstallPanel.h"
#include "support/RealInput.h"
#include "support/StoreFixture.h"

using engine::GameObject;
using engine::Vector2;

// The preview as a player drives it: real mouse drags and clicks through SDL on the dummy driver.
class MobileOSGestures : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        engine::World::Instance().Reset();
        const auto english = engine::Resources::LoadText("Languages/lang-0");
        ASSERT_TRUE(english && LanguageController::LoadFromText(*english));
        input = std::make_unique<RealInput>();
        ASSERT_TRUE(input->Started());
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
        area = GameObject::Create("PhoneOsArea", canvas);
        area->Transform().SetSizeDelta({505, 900});
        buttons = GameObject::Create("PhoneOsButtons", canvas);
        buttons->Transform().SetAnchoredPosition({500, -380});
        buttons->Transform().SetSizeDelta({475, 100});
        screen = GameObject::Create("DeviceScreen", canvas);
        screen->Transform().SetAnchoredPosition({-450, 0});
        screen->Transform().SetSizeDelta({300, 600});
        preview = MobileOSPreview::Build(area, false);
        input->Frames(2);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        input.reset();
        LanguageController::Reset();
        StoreFixture::TearDown();
    }
    void ShowLock(int design) {
        std::vector<int> levels(36, 0);
        levels[2] = design;
        preview->UpdateDesign("North Cedar", "Wave 7", levels, std::vector<int>(8, 0), std::vector<engine::Color>(8, engine::Color::White()),
                              area, buttons, nullptr);
        preview->ChangePreviewTypeInstantly(0);
        preview->ChangePreviewTypeInstantly(1);
        input->Frames(2);
    }
    // Drags `object` by `by` units of `space` (its own parent's space): the press, a step past the drag
    // threshold that starts the drag, then the move itself and the release.
    void Drag(GameObject* object, const GameObject* space, Vector2 by) {
        const Vector2 from = RealInput::CentreOf(object);
        const Vector2 local = space->Transform().ScreenToLocal(from);
        auto pixel = [&](Vector2 l) {
            const Vector2 p = space->Transform().LocalToScreen(l);
            return Vector2{std::round(p.x), std::round(p.y)};
        };
        const Vector2 start = pixel(local + Vector2{0, 40});
        input->Press(from);
        input->MoveTo(start);
        const Vector2 startLocal = space->Transform().ScreenToLocal(start);
        input->MoveTo(pixel(startLocal + by));
        input->Release(pixel(startLocal + by));
    }

    std::unique_ptr<RealInput> input;
    GameObject* area = nullptr;
    GameObject* buttons = nullptr;
    GameObject* screen = nullptr;
    MobileOSPreview* preview = nullptr;
};

TEST_F(MobileOSGestures, SwipeUpUnlocksPastAQuarter) {
    ShowLock(1);
    GameObject* content = preview->LockContent();
    GameObject* line = content->Find("UnlockLine");
    ASSERT_TRUE(line);
    // One unit of the area is one pixel of the 1600 x 900 window.
    ASSERT_NEAR(content->Parent()->Transform().LocalToScreen({0, 100}).y - content->Parent()->Transform().LocalToScreen({0, 0}).y, -100.0f, 0.01f);
    Drag(line, content->Parent(), {0, 225});  // exactly a quarter of 900
    input->Seconds(0.3f);
    EXPECT_EQ(preview->GetPreviewType(), 1);
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition().y, 0.0f);
    Drag(line, content->Parent(), {0, 226});
    EXPECT_EQ(preview->GetPreviewType(), 0);
    input->Seconds(0.3f);
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition().y, 900.0f);
    // Back on the lock screen the content is in place again.
    preview->ClickPreviewTypeButton(1);
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition().y, 0.0f);
    // A pull downwards never moves it below its start.
    input->Seconds(0.5f);
    Drag(line, content->Parent(), {0, -120});
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition().y, 0.0f);
}

TEST_F(MobileOSGestures, CircleUnlocksWithinTwentyFiveOfItsRing) {
    ShowLock(2);
    GameObject* content = preview->LockContent();
    GameObject* circle = content->Find("UnlockCircle");
    GameObject* ring = content->Find("UnlockTarget");
    ASSERT_TRUE(circle && ring);
    const float gap = ring->Transform().AnchoredPosition().y - circle->Transform().AnchoredPosition().y;
    // The circle follows the pointer from where the drag starts.
    Drag(circle, content, {0, gap - 25});  // 25 below the ring
    input->Seconds(0.3f);
    EXPECT_EQ(preview->GetPreviewType(), 1);
    EXPECT_FLOAT_EQ(ring->Transform().AnchoredPosition().y - circle->Transform().AnchoredPosition().y, gap);  // slid back
    Drag(circle, content, {60, gap - 24});  // 24 below, off to the side: only the height counts
    EXPECT_EQ(preview->GetPreviewType(), 0);
    input->Seconds(0.4f);
    EXPECT_FLOAT_EQ(ring->Transform().AnchoredPosition().y - circle->Transform().AnchoredPosition().y, gap);  // back at its start
}

TEST_F(MobileOSGestures, OnAPhonesScreenTheGesturesHold) {
    ShowLock(1);
    ASSERT_TRUE(preview->RunOnDevice(screen));
    input->Frames(2);
    GameObject* content = preview->LockContent();
    GameObject* line = content->Find("UnlockLine");
    // The threshold is a quarter of the device screen's height, measured in the preview's own units.
    Drag(line, content->Parent(), {0, 600 / 4.0f - 20});
    input->Seconds(0.3f);
    EXPECT_EQ(preview->GetPreviewType(), 1);
    Drag(line, content->Parent(), {0, 600 / 4.0f + 20});
    EXPECT_EQ(preview->GetPreviewType(), 0);

    preview->DisableOnDevice();
    ShowLock(2);
    ASSERT_TRUE(preview->RunOnDevice(screen));
    input->Frames(2);
    content = preview->LockContent();
    GameObject* circle = content->Find("UnlockCircle");
    GameObject* ring = content->Find("UnlockTarget");
    const float gap = ring->Transform().AnchoredPosition().y - circle->Transform().AnchoredPosition().y;
    Drag(circle, content, {0, gap - 35});
    input->Seconds(0.3f);
    EXPECT_EQ(preview->GetPreviewType(), 1);
    Drag(circle, content, {0, gap - 10});
    EXPECT_EQ(preview->GetPreviewType(), 0);
}

TEST_F(MobileOSGestures, ButtonsSwitchViewsOpenFullScreenAndInstall) {
    ShowLock(0);
    preview->ChangePreviewTypeInstantly(0);
    input->Click(buttons->Find("ViewButtons/View3"));
    EXPECT_EQ(preview->GetPreviewType(), 3);
    input->Click(buttons->Find("ViewButtons/View2"));
    EXPECT_EQ(preview->GetPreviewType(), 2);
    input->Frames(2);
    OSInstallPanel* installer = preview->CurrentInstaller();
    input->Click(installer->installButton.Get());
    EXPECT_TRUE(installer->InstallClicked());
    input->Seconds(4.2f);
    EXPECT_EQ(preview->GetPreviewType(), 1);

    input->Click(buttons->Find("ViewButtons/FullScreen"));
    input->Seconds(2.0f);
    ASSERT_TRUE(preview->FullScreen());
    EXPECT_EQ(preview->Owner()->Parent(), preview->fullScreenPreviewArea.Get());
    // In full screen the buttons stand in a column beside it and still switch views.
    input->Click(preview->fullScreenButtonsArea->Find("ViewButtons/View0"));
    EXPECT_EQ(preview->GetPreviewType(), 0);
    input->Tap(engine::Key::Escape);  // Cancel closes it
    input->Seconds(0.8f);
    EXPECT_FALSE(preview->FullScreen());
    EXPECT_EQ(preview->Owner()->Parent(), area);

    input->Click(buttons->Find("ViewButtons/FullScreen"));
    input->Seconds(2.0f);
    input->Click(preview->fullScreenButtonsArea->Find("ViewButtons/FullScreen"));  // the same button closes it
    input->Seconds(0.8f);
    EXPECT_FALSE(preview->FullScreen());
    EXPECT_EQ(buttons->Find("ViewButtons")->Parent(), buttons);
}

// The same controls from a game controller: the d-pad walks the view buttons, A presses them and the
// installer's button, B closes full screen, and A on a focused unlock control makes the whole gesture.
TEST_F(MobileOSGestures, ThePadDrivesTheButtonsTheInstallerAndTheUnlocks) {
    using engine::PadButton;
    ShowLock(1);  // the swipe design
    preview->ChangePreviewTypeInstantly(0);
    auto button = [&](const char* name) { return buttons->Find((std::string("ViewButtons/") + name).c_str()); };
    button("View0")->GetComponent<engine::Selectable>()->Select();
    input->Frames(1);
    for (const char* next : {"View1", "View2", "View3", "FullScreen"}) {
        input->Pad(PadButton::DpadRight);
        ASSERT_EQ(RealInput::Selected(), button(next)) << next;
    }
    input->Pad(PadButton::DpadLeft);
    input->Pad(PadButton::A);
    EXPECT_EQ(preview->GetPreviewType(), 3);
    input->Pad(PadButton::DpadLeft);
    input->Pad(PadButton::A);
    EXPECT_EQ(preview->GetPreviewType(), 2);
    input->Seconds(0.5f);

    OSInstallPanel* installer = preview->CurrentInstaller();
    installer->installButton->GetComponent<engine::Selectable>()->Select();
    input->Pad(PadButton::A);
    EXPECT_TRUE(installer->InstallClicked());
    input->Seconds(4.2f);
    ASSERT_EQ(preview->GetPreviewType(), 1);

    // The swipe: A on the focused line opens the home screen and the content goes up the screen.
    GameObject* content = preview->LockContent();
    content->Find("UnlockLine")->GetComponent<engine::Selectable>()->Select();
    input->Pad(PadButton::A);
    EXPECT_EQ(preview->GetPreviewType(), 0);
    input->Seconds(0.3f);
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition().y, 900.0f);

    // The circle: A brings it to its ring and it comes back to its start.
    ShowLock(2);
    content = preview->LockContent();
    GameObject* circle = content->Find("UnlockCircle");
    const Vector2 start = circle->Transform().AnchoredPosition();
    circle->GetComponent<engine::Selectable>()->Select();
    input->Pad(PadButton::A);
    EXPECT_EQ(preview->GetPreviewType(), 0);
    input->Seconds(0.5f);
    EXPECT_EQ(circle->Transform().AnchoredPosition(), start);

    // Full screen by A, the column's buttons by the d-pad, B closes it.
    button("FullScreen")->GetComponent<engine::Selectable>()->Select();
    input->Pad(PadButton::A);
    input->Seconds(2.0f);
    ASSERT_TRUE(preview->FullScreen());
    preview->fullScreenButtonsArea->Find("ViewButtons/View2")->GetComponent<engine::Selectable>()->Select();
    input->Pad(PadButton::DpadUp);
    input->Pad(PadButton::A);
    EXPECT_EQ(preview->GetPreviewType(), 1);
    input->Pad(PadButton::B);
    input->Seconds(0.8f);
    EXPECT_FALSE(preview->FullScreen());
    EXPECT_EQ(preview->Owner()->Parent(), area);
}

// Pictures to look at: set PF_PREVIEW_SHOTS to a folder. Each view light and dark, every dock, lock
// screen and installer, the system on a phone's and a tablet's screen, and full screen.
TEST_F(MobileOSGestures, Screenshots) {
    const char* folder = std::getenv("PF_PREVIEW_SHOTS");
    if (!folder) GTEST_SKIP() << "set PF_PREVIEW_SHOTS to keep the pictures";
    auto shot = [&](const std::string& name) {
        input->Seconds(0.6f);
        input->App().SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    };
    const auto& wp = preview->wallpapers;
    auto apply = [&](int dock, int lock, int installer, bool dark, int wallpaper, int icons) {
        std::vector<int> levels(36, 1);
        levels[0] = icons;
        levels[1] = dock;
        levels[2] = lock;
        levels[3] = installer;
        levels[4] = 1;
        levels[6] = 0;
        const auto& w = wp[static_cast<std::size_t>(wallpaper)];
        std::vector<engine::Color> colors(8, engine::Color::White());
        colors[0] = dark ? w.darkThemeColor : w.lightThemeColor;
        colors[1] = dark ? w.darkThemeBackgroundElementsColor : w.lightThemeBackgroundElementsColor;
        colors[2] = dark ? w.darkThemeTextAndIconsColor : w.lightThemeTextAndIconsColor;
        colors[3] = {0.10f, 0.20f, 0.55f, 1};
        colors[4] = {0.55f, 0.20f, 0.60f, 1};
        colors[5] = {1, 0.85f, 0.4f, 1};
        colors[6] = {1, 0.45f, 0.35f, 1};
        preview->UpdateDesign("North Cedar", "Wave 7", levels, {dark ? 1 : 0, wallpaper, 1, 45, 5, 90, 4, 2}, colors, area, buttons, nullptr);
    };
    for (int dark = 0; dark < 2; ++dark)
        for (int view = 0; view < 4; ++view) {
            apply(2, 4, 1, dark == 1, 3 + dark * 7, 1 + dark);
            preview->ChangePreviewTypeInstantly(view);
            shot("view" + std::to_string(view) + (dark ? "-dark" : "-light"));
        }
    for (int d = 0; d < 6; ++d) {
        apply(d, 0, 0, d % 2 == 1, d * 4, d);
        preview->ChangePreviewTypeInstantly(0);
        shot("dock" + std::to_string(d));
    }
    for (int l = 0; l < 5; ++l) {
        apply(1, l, 0, l % 2 == 0, 20 - l * 3, 3);
        preview->ChangePreviewTypeInstantly(1);
        shot("lock" + std::to_string(l));
    }
    for (int i = 0; i < 4; ++i) {
        apply(1, 0, i, i % 2 == 1, 6 + i, 0);
        preview->ChangePreviewTypeInstantly(2);
        shot("installer" + std::to_string(i));
    }
    apply(4, 4, 2, true, 11, 4);
    preview->RunOnDevice(screen);
    shot("on-phone");
    preview->DisableOnDevice();
    apply(3, 3, 2, false, 2, 0);
    preview->OpenFullScreenPreview();
    input->Seconds(2.0f);
    shot("full-screen");
    preview->CloseFullScreenPreview();
    input->Seconds(1.0f);
    auto* tabletArea = GameObject::Create("TabletOsArea", area->Parent());
    tabletArea->Transform().SetSizeDelta({900, 675});
    auto* tablet = MobileOSPreview::Build(tabletArea, true);
    area->SetActive(false);
    std::vector<int> levels(36, 1);
    levels[1] = 4;
    levels[2] = 3;
    levels[4] = 1;
    const auto& w = tablet->wallpapers[5];
    tablet->UpdateDesign("Slate", "One", levels, {1, 5, 2, 0, 3, 0, 1, 0},
                         {w.darkThemeColor, w.darkThemeBackgroundElementsColor, w.darkThemeTextAndIconsColor, engine::Color::White(),
                          engine::Color::White(), engine::Color::White(), engine::Color::White(), engine::Color::White()},
                         tabletArea, nullptr, nullptr);
    auto* tabletScreen = GameObject::Create("TabletScreen", area->Parent());
    tabletScreen->Transform().SetSizeDelta({800, 600});
    tablet->RunOnDevice(tabletScreen);
    shot("on-tablet");
}
