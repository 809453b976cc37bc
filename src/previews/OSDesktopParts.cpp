/*
 * Builds the pieces the mock desktop is put together from. The builders stack: Child places an
 * object, Sliced, Picture and Label put a graphic on it, and MakeButton, MakeSwitch and Field add
 * a control. Graphics start with raycasts off, and the control builders turn them on for the
 * graphic that takes the clicks. Later colour changes should go through Paint, which keeps a
 * control in step with its graphic.
 */
#include "previews/OSDesktopParts.h"

#include <charconv>
#include <climits>

#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Selectable.h"
#include "engine/InputField.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "previews/OSColorElement.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

std::shared_ptr<engine::Sprite> OSDesktopParts::RoundedSprite() {
    // The weak pointer lets users share one sprite without keeping it alive; once the last of them
    // lets go, the next call builds it again. A failed load is not remembered, so it is tried
    // again.
    static std::weak_ptr<engine::Sprite> cached;
    if (auto sprite = cached.lock()) return sprite;
    auto loaded = engine::Sprite::Load("sprites/osdesktop/rounded");
    if (!loaded) return nullptr;
    // A second sprite over the same texture carries the 30-pixel borders that keep the corners
    // unstretched when sliced.
    auto sprite = engine::Sprite::Create(loaded->SharedTexture(), engine::Sprite::Border{30, 30, 30, 30}, 100.0f);
    cached = sprite;
    return sprite;
}

std::shared_ptr<engine::Sprite> OSDesktopParts::Sprite(std::string_view name) {
    return engine::Sprite::Load("sprites/osdesktop/" + std::string(name));
}

engine::Image* OSDesktopParts::Shadow(GameObject* parent, std::string name, float reach, float drop, float alpha) {
    static std::weak_ptr<engine::Sprite> cached;
    auto sprite = cached.lock();
    if (!sprite)
        if (auto loaded = engine::Sprite::Load("sprites/osdesktop/shadow")) {
            sprite = engine::Sprite::Create(loaded->SharedTexture(), engine::Sprite::Border{64, 64, 64, 64}, 100.0f);
            cached = sprite;
        }
    auto* image = GameObject::Create(std::move(name), parent)->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetType(engine::Image::Type::Sliced);
    // Scales the 64-pixel border to the shadow's reach: a reach of 16 gives 4, and 64 / 4 is 16
    // again. The reach must be above zero.
    image->SetPixelsPerUnitMultiplier(64.0f / reach);
    image->SetColor(Color{1, 1, 1, alpha});
    image->SetRaycastTarget(false);
    auto& rt = image->Owner()->Transform();
    rt.SetAnchors({0, 0}, {1, 1});
    // The rectangle spreads past the parent by the reach and sinks by the drop: with 16 and 4 it
    // extends 20 below the parent but 12 above it.
    rt.SetOffsetMin({-reach, -reach - drop});
    rt.SetOffsetMax({reach, reach - drop});
    return image;
}

GameObject* OSDesktopParts::Child(GameObject* parent, std::string name, Vector2 position, Vector2 size, Vector2 anchor) {
    auto* o = GameObject::Create(std::move(name), parent);
    auto& rt = o->Transform();
    // Both anchors sit on one point, so the size delta is the object's own size and does not
    // follow the parent's.
    rt.SetAnchors(anchor, anchor);
    rt.SetAnchoredPosition(position);
    rt.SetSizeDelta(size);
    return o;
}

GameObject* OSDesktopParts::Stretched(GameObject* parent, std::string name) {
    auto* o = GameObject::Create(std::move(name), parent);
    o->Transform().Stretch();
    return o;
}

engine::Image* OSDesktopParts::Sliced(GameObject* parent, std::string name, Vector2 position, Vector2 size, float cornerScale, Color color,
                                      Vector2 anchor) {
    auto* image = Child(parent, std::move(name), position, size, anchor)->AddComponent<engine::Image>();
    image->SetSprite(RoundedSprite());
    image->SetType(engine::Image::Type::Sliced);
    image->SetPixelsPerUnitMultiplier(cornerScale);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Image* OSDesktopParts::Picture(GameObject* parent, std::string name, std::shared_ptr<engine::Sprite> sprite, Vector2 position,
                                       Vector2 size, Color color, Vector2 anchor) {
    auto* image = Child(parent, std::move(name), position, size, anchor)->AddComponent<engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* OSDesktopParts::Label(GameObject* parent, std::string name, std::string_view text, int size, Vector2 position, Vector2 box,
                                    Color color, engine::TextAnchor align, Vector2 anchor) {
    auto* label = Child(parent, std::move(name), position, box, anchor)->AddComponent<engine::Text>();
    label->SetText(std::string(text));
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(align);
    label->SetRaycastTarget(false);
    return label;
}

void OSDesktopParts::Paint(engine::Graphic* graphic, Color color) {
    // A null graphic is allowed, so callers can pass a component lookup straight in.
    if (!graphic) return;
    graphic->SetColor(color);
    // A control that tints this graphic holds a base colour of its own, which must change with it.
    // Controls on the same object that target another graphic are left as they are.
    for (auto* control : graphic->Owner()->GetComponents<engine::Selectable>())
        if (control->TargetGraphic() == graphic) control->SetTargetBaseColor(color);
}

OSColorElement* OSDesktopParts::Themed(GameObject* object, bool textOrIcon, float alpha) {
    // The element reads these fields in its Start, so they have to be set straight after it is
    // added.
    auto* e = object->AddComponent<OSColorElement>();
    e->isTextOrIcon = textOrIcon;
    e->alphaMultiplier = alpha;
    return e;
}

OSColorElement* OSDesktopParts::ThemeColors(GameObject* object, Color light, Color dark) {
    auto* e = object->AddComponent<OSColorElement>();
    e->customColor = true;
    e->lightThemeColor = light;
    e->darkThemeColor = dark;
    return e;
}

engine::Button* OSDesktopParts::MakeButton(engine::Image* target, std::function<void()> onClick, bool keys) {
    // Needed because Sliced and Picture switch raycasts off, and without them the button would get
    // no clicks.
    target->SetRaycastTarget(true);
    auto* button = target->Owner()->AddComponent<engine::Button>();
    button->SetTargetGraphic(target);
    if (!keys) {
        auto nav = button->Nav();
        // Takes the button out of key navigation; it still answers the pointer.
        nav.mode = engine::NavigationLinks::Mode::None;
        button->SetNavigation(nav);
    }
    button->onClick.AddListener(std::move(onClick));
    return button;
}

OSDesktopParts::Switch OSDesktopParts::MakeSwitch(GameObject* parent, std::string name, Vector2 position, Vector2 anchor) {
    Switch s;
    s.track = Sliced(parent, std::move(name), position, {52, 28}, 1.0f, Color{0.6f, 0.6f, 0.6f, 1}, anchor);
    s.track->SetRaycastTarget(true);
    // The knob moves between -12 and 12. In a track 52 wide, a knob 22 wide then stops 26 - 12 -
    // 11 = 3 short of either end, the same gap as above and below it.
    s.knob = Sliced(s.track->Owner(), "Knob", {-12, 0}, {22, 22}, 1.5f, Color::White());
    s.toggle = s.track->Owner()->AddComponent<engine::Toggle>();
    s.toggle->SetTargetGraphic(s.track);
    // The listener holds a Ref and not the bare pointer, so a change after the knob is destroyed
    // does nothing.
    engine::Ref<engine::Image> knob(s.knob);
    s.toggle->onValueChanged.AddListener([knob](bool on) {
        if (knob) knob->Owner()->Transform().SetAnchoredPosition({on ? 12.0f : -12.0f, 0});
    });
    return s;
}

void OSDesktopParts::PaintSwitch(const Switch& s, Color on, Color off) {
    // A Switch that was never built has no toggle and is passed over.
    if (!s.toggle) return;
    const bool isOn = s.toggle->IsOn();
    Paint(s.track, isOn ? on : off);
    // The knob is placed here too, so the picture is right even if the toggle's value changed
    // without raising its event.
    s.knob->Owner()->Transform().SetAnchoredPosition({isOn ? 12.0f : -12.0f, 0});
}

engine::InputField* OSDesktopParts::Field(GameObject* parent, std::string name, Vector2 position, Vector2 size, int fontSize, bool numbers,
                                          Vector2 anchor) {
    auto* bg = Sliced(parent, std::move(name), position, size, 3.0f, Color{0, 0, 0, 20.0f / 255.0f}, anchor);
    bg->SetRaycastTarget(true);
    // The text box is 12 narrower than the field, which keeps the text off the rounded ends.
    auto* text = Label(bg->Owner(), "Text", "", fontSize, {0, 0}, {size.x - 12, size.y}, Color::Black(),
                       numbers ? engine::TextAnchor::MiddleCenter : engine::TextAnchor::MiddleLeft);
    auto* field = bg->Owner()->AddComponent<engine::InputField>();
    field->SetTargetGraphic(bg);
    field->SetTextComponent(text);
    if (numbers) {
        field->SetContentType(engine::InputField::ContentType::IntegerNumber);
        // Four characters hold at most 9999, far inside the range of an int.
        field->SetCharacterLimit(4);
    } else {
        field->SetCharacterLimit(40);
    }
    return field;
}

// The whole text must be a number: 12 reads as 12, while empty text, 12a, a leading space or a
// plus sign gives 0.
int OSDesktopParts::ReadNumber(std::string_view text) {
    long long value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, value);
    // Digits too long even for long long leave the value unset, so the sign is taken from the
    // text.
    if (error == std::errc::result_out_of_range) return text.starts_with('-') ? INT_MIN : INT_MAX;
    if (error != std::errc() || end != last) return 0;
    // Catches numbers that fit long long but not int: 3000000000 becomes INT_MAX instead of
    // wrapping to a negative.
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}
