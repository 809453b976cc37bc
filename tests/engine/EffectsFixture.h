/*
 * Gives each effect test a fresh world, an offscreen renderer and a stretched root canvas, and
 * tears them down through the same resets. A test calls Place to build objects on the canvas,
 * Frame to step the world and draw it into the renderer, and then PixelAt, which reads what the
 * last draw left there. The colour helpers split the packed value that PixelAt returns.
 */
#pragma once
// An 800 x 450 software-rendered screen (half the layout space) for the effects' screenshots.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Canvas.h"
#include "engine/CanvasRenderer.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/SdlRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"

class EffectsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::World::Instance().Reset();
        engine::LayoutSpace::Reset();
        renderer = engine::SdlRenderer::CreateOffscreen(800, 450);
        ASSERT_TRUE(renderer);
        engine::LayoutSpace::SetWindowSize(800, 450);
        engine::CanvasRenderer::Instance().Invalidate();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::LayoutSpace::Reset();
    }

    // An object at (x, y) lower-left, size (w, h) in layout units, with a component T.
    template <class T>
    T* Place(engine::GameObject* parent, float x, float y, float w, float h, engine::Color colour = engine::Color::White()) {
        engine::GameObject* o = engine::GameObject::Create("Item", parent ? parent : canvas);
        o->Transform().SetAnchors({0, 0}, {0, 0});
        o->Transform().SetPivot({0, 0});
        // Corner 0 is the parent's lower-left one, so callers give canvas positions for nested
        // objects too: under a parent at (100, 50), x = 130 becomes an anchored x of 30.
        const engine::Vector2 origin = parent ? parent->Transform().WorldCorners()[0] : engine::Vector2{};
        o->Transform().SetAnchoredPosition({x - origin.x, y - origin.y});
        o->Transform().SetSizeDelta({w, h});
        auto* component = o->template AddComponent<T>();
        // A component that is not a Graphic has no colour to set, so the argument is ignored for
        // it.
        if constexpr (std::is_base_of_v<engine::Graphic, T>) component->SetColor(colour);
        return component;
    }
    // One frame: world step then a full draw.
    void Frame(float dt = 1.0f / 60.0f) {
        engine::World::Instance().Step(dt);
        engine::CanvasRenderer::Instance().Invalidate();
        engine::CanvasRenderer::Instance().Draw(*renderer);
    }
    // The pixel at a layout point, 0xRRGGBBAA.
    std::uint32_t PixelAt(float x, float y) {
        auto pixels = renderer->ReadPixels();
        // Layout y runs up and pixel rows run down, at two units a pixel: (800, 400) reads column
        // 400, row 250. Keep y above 0, since y = 0 gives row 450, one past the last.
        return pixels->At(static_cast<int>(x * 0.5f), static_cast<int>((900.0f - y) * 0.5f));
    }
    static int Red(std::uint32_t p) { return static_cast<int>(p >> 24); }
    static int Green(std::uint32_t p) { return static_cast<int>((p >> 16) & 255); }
    static int Blue(std::uint32_t p) { return static_cast<int>((p >> 8) & 255); }

    std::unique_ptr<engine::SdlRenderer> renderer;
    engine::GameObject* canvas = nullptr;
};
