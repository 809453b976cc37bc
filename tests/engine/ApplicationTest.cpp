/*
 * Drives a windowed application by hand through two frames, a screenshot and a quit request, while
 * a component in the scene counts the updates and the quit notice that reach it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/World.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

class QuitListener : public Component {
public:
    int quits = 0;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationQuit() override { ++quits; }
};

// The windowed path on SDL's dummy video driver: a real window object, no display needed.
TEST(ApplicationTest, AWindowRunsFramesUntilQuitAndTellsComponents) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    // World and the quit request are process-wide state, so the test clears them around itself
    // rather than rely on test order.
    World::Instance().Reset();
    Application::Options o;
    o.width = 320;
    o.height = 180;
    o.softwareRenderer = true;
    o.targetFrameRate = 0;
    Application app(o);
    std::string error;
    ASSERT_TRUE(app.Start(&error)) << error;
    EXPECT_EQ(Application::Current(), &app);
    EXPECT_EQ(app.ScreenWidth(), 320);

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->Transform().Stretch();
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->Transform().Stretch();
    panel->AddComponent<Image>()->SetColor({0.2f, 0.6f, 1.0f, 1.0f});
    auto* listener = panel->AddComponent<QuitListener>();

    app.StepFrame(1.0f / 60.0f);
    app.StepFrame(1.0f / 60.0f);
    EXPECT_EQ(app.FramesDrawn(), 1) << "the second frame had nothing new to draw";
    EXPECT_EQ(app.FramesUnchanged(), 1);

    TempFolder tmp;
    EXPECT_TRUE(app.SaveScreenshot(tmp.path() / "window.png"));

    // The quit is requested before Run, so the loop ends by itself instead of blocking the test.
    Device::Quit();
    EXPECT_EQ(app.Run(), 0);
    Device::ClearQuitRequest();
    EXPECT_EQ(listener->quits, 1);
    // Two updates come from the StepFrame calls and at least one from Run. The listener lives in
    // the scene, so its counters are read before the reset.
    EXPECT_GE(listener->updates, 3);
    World::Instance().Reset();
}

}  // namespace
