/*
 * Turns one development slot into a clickable row and keeps its look in step with the presentation
 * screen's selection. Build creates the widgets and hands their references to the row; Initialize
 * then fills them from saved data, so it must run after Build. From then on the slot number is the
 * row's identity: each click passes it to the one Presentation instance. That screen may refuse a
 * row, and the outline follows its answer.
 */
#include "release/PresentationComponent.h"

#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RoundedImage.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "release/Presentation.h"
#include "shell/TrainingController.h"
#include "ui/Builders.h"

namespace {
// Builds a per-slot save key: field "Office" and slot 2 give "DevelopmentOffice2".
std::string Dev(const char* field, int slot) { return std::string("Development") + field + std::to_string(slot); }

// An office number outside the key table falls back to entry 0, so a damaged or absent save value
// still yields a usable key prefix.
std::string OfficeKey(int office) {
    if (office < 0 || office >= static_cast<int>(Variables::OfficeKeys.size())) office = 0;
    return std::string(Variables::OfficeKeys[static_cast<size_t>(office)]);
}

std::shared_ptr<engine::Sprite> LineIcon(int office) {
    static const char* const names[] = {"smartphone", "tablet", "cpu", "os"};
    // The same fallback as in OfficeKey, against the four icon names here, so the index cannot
    // leave the array.
    if (office < 0 || office > 3) office = 0;
    return engine::Sprite::Load(std::string("sprites/icons/line-") + names[office]);
}
}  // namespace

void PresentationComponent::Initialize(int slot) {
    _devID = slot;
    // The slot holds just two numbers, the product line and the product's id within that line. The
    // name, price and rate live under keys made from both, such as the line's key + "Price" + id.
    _officeID = Data::GetInt(Dev("Office", slot));
    _id = Data::GetInt(Dev("Component", slot));
    _key = OfficeKey(_officeID);
    const std::string id = std::to_string(_id);
    // Each widget is checked on its own, so a row that lacks one still fills the others.
    if (auto* image = icon.Get()) image->SetSprite(LineIcon(_officeID));
    if (auto* text = title.Get()) text->SetText(Data::GetString(_key + "Name" + id));
    if (auto* text = price.Get()) text->SetText(std::to_string(Data::GetInt(_key + "Price" + id)) + "$");
    if (auto* text = technologyRate.Get())
        text->SetText(LanguageController::GetCapString("technology_rate") + ": " + std::to_string(Data::GetInt(_key + "TechnologyRate" + id)));
    // Without animation, so a row that is filled again starts with no outline and no fade in
    // progress.
    Deselect(false);
    // The whole button object is switched off during training, so a development cannot be
    // cancelled from here then.
    if (auto* button = deleteButton.Get()) button->SetActive(!shell::TrainingController::IsTraining);
}

void PresentationComponent::Deselect(bool animate) {
    _selected = false;
    auto* frame = outline.Get();
    if (!frame) return;
    if (animate) {
        engine::Tweens::GraphicColor(frame, engine::Color{1, 1, 1, 0}, 0.15f);
    } else {
        // A fade begun by an earlier click would go on writing its own colour over the one set
        // here, so it is stopped first.
        engine::Tweens::Kill(frame);
        frame->SetColor(engine::Color{1, 1, 1, 0});
    }
}

void PresentationComponent::Click() {
    auto* screen = Presentation::Instance;
    if (!screen) return;
    if (_selected) {
        // The row clears its own state before it tells the screen.
        Deselect(true);
        screen->RemovePresentationComponent(_devID);
        return;
    }
    // The screen decides whether the product may join. On a refusal the row stays unselected and
    // without outline, so _selected matches what the screen accepted.
    if (!screen->AddPresentationComponent(_devID)) return;
    _selected = true;
    if (auto* frame = outline.Get()) engine::Tweens::GraphicColor(frame, engine::Color{1, 1, 1, 1}, 0.15f);
}

void PresentationComponent::DeleteClick() {
    if (auto* screen = Presentation::Instance) screen->DeletePresentationComponent(_devID);
}

PresentationComponent* PresentationComponent::Build(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("Row", parent);
    root->Transform().SetSizeDelta({1040, 112});
    auto* row = root->AddComponent<PresentationComponent>();
    auto* back = ui::Rounded(root, engine::Color{1, 1, 1, 0.07f}, 22);
    auto* button = root->AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    button->onClick.AddListener([row] { row->Click(); });

    // The selection outline: a white ring over the row's edge.
    auto* frameObject = ui::Child(root, "Outline");
    auto* frame = frameObject->AddComponent<engine::Image>();
    // The ring is cut from the loaded texture again with borders of 30 on each side, which sliced
    // drawing needs to keep the corners unstretched at the row's wide shape.
    if (auto ring = engine::Sprite::Load("sprites/ui/button-outline"))
        frame->SetSprite(engine::Sprite::Create(ring->SharedTexture(), engine::Sprite::Border{30, 30, 30, 30}));
    frame->SetType(engine::Image::Type::Sliced);
    frame->SetPixelsPerUnitMultiplier(2.0f);
    // The frame covers the whole row, so it must let clicks through to the button below it.
    frame->SetRaycastTarget(false);
    frame->SetColor(engine::Color{1, 1, 1, 0});
    row->outline = frame;

    auto* iconBack = ui::Placed(root, "IconBack", {0, 0.5f}, {66, 0}, {76, 76});
    ui::Rounded(iconBack, engine::Color{1, 1, 1, 0.08f}, 20);
    row->icon = ui::Picture(iconBack, {.name = "Icon", .sprite = "sprites/icons/line-smartphone", .size = {50, 50}});
    row->title = ui::Label(root, {.name = "Title", .anchor = {0, 0.5f}, .position = {420, 16}, .size = {560, 40},
                                  .fontSize = ui::type::Heading, .bold = true, .align = engine::TextAnchor::MiddleLeft, .fit = true});
    row->technologyRate = ui::Label(root, {.name = "TechnologyRate", .anchor = {0, 0.5f}, .position = {420, -22}, .size = {560, 30},
                                           .fontSize = ui::type::Small, .color = ui::palette::TextDim,
                                           .align = engine::TextAnchor::MiddleLeft});
    row->price = ui::Label(root, {.name = "Price", .anchor = {1, 0.5f}, .position = {-250, 0}, .size = {220, 40},
                                  .fontSize = ui::type::Heading, .color = ui::palette::AccentCyan, .align = engine::TextAnchor::MiddleRight});
    auto* remove = ui::Button(root, {.name = "Cancel", .key = "cancel_development", .anchor = {1, 0.5f}, .position = {-70, 0},
                                     .size = {100, 56}, .onClick = [row] { row->DeleteClick(); }, .color = ui::palette::Danger,
                                     .fontSize = ui::type::Small});
    // The button's object is kept rather than the button, because Initialize shows or hides all of
    // it.
    row->deleteButton = remove->Owner();
    return row;
}
