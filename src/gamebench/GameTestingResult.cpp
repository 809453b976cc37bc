/*
 * Builds and fills one row of the device results. Build lays out the row at a place fixed by its
 * index and leaves the logo and texts empty; Initialize then writes one result into it and can be
 * called again, so a row may be reused for another result.
 */
#include "gamebench/GameTestingResult.h"

#include <string>

#include "core/CustomMath.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Text.h"
#include "gamebench/GameTesting.h"
#include "ui/Builders.h"
#include "ui/Style.h"

GameTestingResult* GameTestingResult::Build(engine::GameObject* parent, int index) {
    // Rows are 96 units apart and 88 tall, which leaves 8 between them: index 0 is at -50, index 2
    // at -242.
    auto* object = ui::Placed(parent, "Result" + std::to_string(index), {0.5f, 1}, {0, -50.0f - 96.0f * static_cast<float>(index)}, {380, 88});
    ui::Rounded(object, engine::Color{1, 1, 1, 0.06f}, 18)->SetRaycastTarget(false);
    auto* row = object->AddComponent<GameTestingResult>();
    row->logo = ui::Picture(object, {.name = "Logo", .anchor = {0, 0.5f}, .position = {62, 0}, .size = {104, 68}});
    row->logo->SetPreserveAspect(true);
    row->logo->SetRaycastTarget(false);
    row->settingsText = ui::Label(object, {.name = "Settings", .anchor = {0, 0.5f}, .position = {200, 0}, .size = {170, 76},
                                           .fontSize = ui::type::Small, .color = ui::palette::TextDim,
                                           .align = engine::TextAnchor::MiddleLeft, .fit = true});
    row->fpsText = ui::Label(object, {.name = "Fps", .anchor = {1, 0.5f}, .position = {-56, 0}, .size = {100, 40},
                                      .fontSize = ui::type::Body, .bold = true, .align = engine::TextAnchor::MiddleRight, .fit = true});
    return row;
}

void GameTestingResult::Initialize(int id, int graphicsSettings, int resolution, float fps) {
    const auto& logos = GameTesting::GameLogos;
    // An id outside the logo list clears the sprite, so a reused row does not keep the previous
    // game's logo.
    if (logo) logo->SetSprite(id >= 0 && static_cast<size_t>(id) < logos.size() ? logos[static_cast<size_t>(id)] : nullptr);
    // A negative value turns into a huge size_t here, so the single comparison below rejects it as
    // well and that part of the text is left blank.
    const auto level = static_cast<size_t>(graphicsSettings);
    const auto res = static_cast<size_t>(resolution);
    const std::string levelText = level < GameTesting::GRAPHICS_LEVELS.size() ? GameTesting::GRAPHICS_LEVELS[level] : "";
    const std::string resText = res < GameTesting::RESOLUTIONS.size() ? GameTesting::RESOLUTIONS[res] : "";
    if (settingsText) settingsText->SetText(levelText + "\n" + resText);
    if (fpsText) fpsText->SetText(CustomMath::RealString(CustomMath::Round(fps, 1)) + " fps");
}
