#pragma once
// A headless screen with one stretched canvas, for the controls' tests: boxes placed in layout
// units (lower-left corner, y up), the pointer moved and clicked in layout units, frames stepped
// through the Application at 60 frames a second.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Navigation.h"
#include "engine/World.h"

class ControlsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Instance().Reset();
        engine::LayoutSpace::Reset();
        engine::Input::Reset();
        engine::EventSystem::Instance().Reset();
        engine::Navigation::Reset();
        engine::Application::Options options;
        options.headless = true;
        app = std::make_unique<engine::Application>(options);
        ASSERT_TRUE(app->Start());
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        engine::Navigation::Reset();
        engine::Input::Reset();
    }

    // An object with an Image at (x, y) size (w, h) in the canvas's space.
    engine::GameObject* Box(const char* name, float x, float y, float w, float h, engine::GameObject* parent = nullptr) {
        if (!parent) parent = canvas;
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        auto& t = o->Transform();
        t.SetAnchors({0, 0}, {0, 0});
        t.SetPivot({0, 0});
        const engine::Vector2 origin = parent == canvas ? engine::Vector2{} : parent->Transform().WorldCorners()[0];
        t.SetAnchoredPosition({x - origin.x, y - origin.y});
        t.SetSizeDelta({w, h});
        o->AddComponent<engine::Image>();
        return o;
    }

    void MoveTo(float x, float y) { engine::Input::InjectMouseMove({x, 900.0f - y}); }
    void Frame() { app->StepFrame(1.0f / 60.0f); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    void Press(float x, float y) {
        MoveTo(x, y);
        Frame();
        engine::Input::InjectMouseButton(0, true);
        Frame();
    }
    void Release() {
        engine::Input::InjectMouseButton(0, false);
        Frame();
    }
    void ClickAt(float x, float y) {
        Press(x, y);
        Release();
    }
    // A drag from one layout point to another in `steps` frames.
    void Drag(engine::Vector2 from, engine::Vector2 to, int steps = 6, bool release = true) {
        Press(from.x, from.y);
        for (int i = 1; i <= steps; ++i) {
            const engine::Vector2 p = engine::Vector2::Lerp(from, to, static_cast<float>(i) / steps);
            MoveTo(p.x, p.y);
            Frame();
        }
        if (release) Release();
    }
    void Tap(engine::Key key) {
        engine::Input::InjectKey(key, true);
        Frame();
        engine::Input::InjectKey(key, false);
        Frame();
    }

    std::unique_ptr<engine::Application> app;
    engine::GameObject* canvas = nullptr;
};
