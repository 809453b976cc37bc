/*
 * Keeps a colour as hue, saturation, value and alpha, and builds the controls that edit it. Awake
 * creates the square and the two bars; after that a press on the square or a slider change writes
 * its fields and calls Apply. Apply pushes the state back into the controls without notifying,
 * then tells listeners if the resulting colour differs from the last one reported. The square and
 * bars paint their gradients as vertex colours.
 */
#include "engine/ColorPicker.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/RoundedImage.h"
#include "engine/Slider.h"

namespace engine {

namespace {
constexpr int kGrid = 12;  // cells a side: vertex colours only blend linearly inside a triangle

// Wraps by whole turns: 1.25 gives 0.25, and exactly 1 gives 0. fmod keeps the sign of its input,
// so -0.25 needs the added 1 to become 0.75.
float Wrap01(float v) {
    if (!std::isfinite(v)) return 0.0f;
    v = std::fmod(v, 1.0f);
    return v < 0.0f ? v + 1.0f : v;
}

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

GameObject* Part(GameObject* parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin, Vector2 offsetMax) {
    GameObject* o = GameObject::Create(name, parent);
    auto& t = o->Transform();
    t.SetAnchors(anchorMin, anchorMax);
    t.SetOffsetMin(offsetMin);
    t.SetOffsetMax(offsetMax);
    return o;
}

GameObject* Handle(GameObject* parent, float size) {
    GameObject* o = GameObject::Create("Handle", parent);
    auto& t = o->Transform();
    t.SetAnchors({0, 0.5f}, {0, 0.5f});
    t.SetSizeDelta({size, size});
    auto* ring = o->AddComponent<RoundedImage>();
    ring->SetRadius(size);
    ring->SetRingThickness(3);
    ring->SetColor(Color::White());
    // Keeps the ring from taking presses meant for what lies beneath it.
    ring->SetRaycastTarget(false);
    return o;
}
}  // namespace

Color ColorPicker::HsvToRgb(float h, float s, float v, float a) {
    h = Wrap01(h) * 6.0f;
    s = Clamp01(s);
    v = Clamp01(v);
    // A tiny negative hue can round up to exactly 1 in Wrap01, which makes 6 here; the modulo
    // turns that into sector 0, red.
    const int sector = static_cast<int>(std::floor(h)) % 6;
    const float f = h - std::floor(h);
    // Across a sector p is the lowest channel, q falls and t rises. Hue 0.25 at full saturation
    // and value gives sector 1 with f = 0.5, so q = 0.5 and the colour is (0.5, 1, 0).
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (sector) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

void ColorPicker::RgbToHsv(Color c, float& h, float& s, float& v) {
    const float r = Clamp01(c.r), g = Clamp01(c.g), b = Clamp01(c.b);
    const float high = std::max({r, g, b}), low = std::min({r, g, b}), range = high - low;
    v = high;
    s = high > 0.0f ? range / high : 0.0f;
    if (range <= 0.0f) {
        h = 0.0f;
        return;
    }
    // The strongest channel sets the base of 0, 2 or 4 sixths and the other two shift it by at
    // most one. Below red the result is negative: (1, 0, 0.5) gives -0.5, which the wrap turns
    // into about 0.917.
    if (high == r) h = (g - b) / range;
    else if (high == g) h = 2.0f + (b - r) / range;
    else h = 4.0f + (r - g) / range;
    h = Wrap01(h / 6.0f);
}

Color ColorPicker::GetColor() const { return HsvToRgb(hue_, saturation_, value_, alpha_); }

void ColorPicker::SetColor(Color color) {
    float h = hue_, s, v;
    RgbToHsv(color, h, s, v);
    if (s > 0.0f && v > 0.0f) hue_ = h;  // a grey has no hue: keep the one we had
    saturation_ = s;
    value_ = v;
    alpha_ = Clamp01(color.a);
    Apply(true);
}

// Also records the colour as reported, so a later SetColor with the same colour stays silent.
void ColorPicker::SetColorWithoutNotify(Color color) {
    float h = hue_, s, v;
    RgbToHsv(color, h, s, v);
    if (s > 0.0f && v > 0.0f) hue_ = h;
    saturation_ = s;
    value_ = v;
    alpha_ = Clamp01(color.a);
    Apply(false);
}

void ColorPicker::SetHsv(float hue, float saturation, float value) {
    hue_ = Wrap01(hue);
    saturation_ = Clamp01(saturation);
    value_ = Clamp01(value);
    Apply(true);
}

void ColorPicker::PickArea(float saturation, float value) {
    saturation_ = Clamp01(saturation);
    value_ = Clamp01(value);
    Apply(true);
}

void ColorPicker::Apply(bool notify) {
    // While this is set the slider listeners made in Build return at once, so a value pushed into
    // a slider cannot come back as an edit.
    applying_ = true;
    if (Slider* hue = hueSlider_.Get()) hue->SetValueWithoutNotify(hue_);
    if (Slider* alpha = alphaSlider_.Get()) alpha->SetValueWithoutNotify(alpha_);
    if (ColorPickerArea* area = area_.Get()) area->SetHue(hue_);
    // Passed at full alpha, so the bar's gradient ends opaque whatever alpha is chosen.
    if (ColorPickerBar* bar = alphaBar_.Get()) bar->SetShownColor(HsvToRgb(hue_, saturation_, value_, 1.0f));
    if (GameObject* handle = areaHandle_.Get()) handle->Transform().SetAnchors({saturation_, value_}, {saturation_, value_});
    applying_ = false;
    const Color now = GetColor();
    // The comparison is in RGBA, so moving the hue of a grey updates the controls but fires
    // nothing.
    if (notify && !(now == reported_)) {
        // Stored before the call, so a listener that sets the same colour again does not recurse.
        reported_ = now;
        onColorChanged.Invoke(now);
    } else if (!notify) {
        reported_ = now;
    }
}

// Colours set earlier show up now, because Apply skips controls that do not exist yet. Listeners
// are not told of the starting colour.
void ColorPicker::Awake() {
    if (!area_.Get()) Build();
    Apply(false);
}

void ColorPicker::Build() {
    GameObject* root = Owner();
    // Bars stack up from the bottom: a height of 28 gives a gap of 16.8, alpha at 0 to 28, hue at
    // 44.8 to 72.8 and the square from 89.6 up. The height is read only here, so changing it after
    // the build moves nothing.
    const float bar = barHeight_, gap = barHeight_ * 0.6f;
    GameObject* areaObject = Part(root, "Saturation and value", {0, 0}, {1, 1}, {0, 2 * (bar + gap)}, {0, 0});
    auto* area = areaObject->AddComponent<ColorPickerArea>();
    area->picker_ = this;
    area_ = area;
    GameObject* areaHandle = Handle(areaObject, 22);
    areaHandle->Transform().SetAnchoredPosition({0, 0});
    areaHandle_ = areaHandle;

    Ref<ColorPicker> self(this);
    auto makeBar = [&](const char* name, float bottom, ColorPickerBar::Kind kind) {
        GameObject* object = Part(root, name, {0, 0}, {1, 0}, {0, bottom}, {0, bottom + bar});
        auto* graphic = object->AddComponent<ColorPickerBar>();
        graphic->SetKind(kind);
        auto* slider = object->AddComponent<Slider>();
        slider->SetTargetGraphic(nullptr);
        slider->SetUseColorTint(false);
        slider->SetMinValue(0);
        slider->SetMaxValue(1);
        GameObject* handle = Handle(object, bar + 6);
        slider->SetHandleRect(&handle->Transform());
        return std::make_pair(slider, graphic);
    };
    auto [hue, hueBar] = makeBar("Hue", bar + gap, ColorPickerBar::Kind::Hue);
    (void)hueBar;
    hue->onValueChanged.AddListener([self](float v) {
        if (!self || self->applying_) return;
        // A hue of 1 would wrap to 0 and Apply would throw the handle from the right end to the
        // left, so the end is held just short of it.
        self->hue_ = Wrap01(v >= 1.0f ? 0.9999f : v);
        self->Apply(true);
    });
    hueSlider_ = hue;
    auto [alpha, alphaBar] = makeBar("Alpha", 0, ColorPickerBar::Kind::Alpha);
    alpha->onValueChanged.AddListener([self](float v) {
        if (!self || self->applying_) return;
        self->alpha_ = Clamp01(v);
        self->Apply(true);
    });
    alphaSlider_ = alpha;
    alphaBar_ = alphaBar;
}

void ColorPickerArea::SetHue(float hue) {
    if (hue == hue_) return;
    hue_ = hue;
    SetVerticesDirty();
}

void ColorPickerArea::PopulateMesh(Mesh& mesh, float) {
    const Rect r = Transform().GetRect();
    for (int y = 0; y < kGrid; ++y)
        for (int x = 0; x < kGrid; ++x) {
            // Each cell adds its own four corners, so the square takes 576 vertices and 288
            // triangles.
            const float s0 = static_cast<float>(x) / kGrid, s1 = static_cast<float>(x + 1) / kGrid;
            const float v0 = static_cast<float>(y) / kGrid, v1 = static_cast<float>(y + 1) / kGrid;
            const Vector2 p0{r.x + r.width * s0, r.y + r.height * v0}, p1{r.x + r.width * s1, r.y + r.height * v1};
            const int a = mesh.AddVertex(p0, ColorPicker::HsvToRgb(hue_, s0, v0) * color_);
            const int b = mesh.AddVertex({p0.x, p1.y}, ColorPicker::HsvToRgb(hue_, s0, v1) * color_);
            const int c = mesh.AddVertex(p1, ColorPicker::HsvToRgb(hue_, s1, v1) * color_);
            const int d = mesh.AddVertex({p1.x, p0.y}, ColorPicker::HsvToRgb(hue_, s1, v0) * color_);
            mesh.AddTriangle(a, b, c);
            mesh.AddTriangle(a, c, d);
        }
}

void ColorPickerArea::Pick(const PointerEventData& e) {
    ColorPicker* picker = picker_.Get();
    if (!picker) return;
    const Rect r = Transform().GetRect();
    // Negated comparisons also refuse a NaN size, besides the zero that would be divided by below.
    if (!(r.width > 0.0f) || !(r.height > 0.0f)) return;
    const Vector2 local = Transform().ScreenToLocal(e.position);
    // A drag beyond the rect gives fractions outside 0..1; PickArea clamps them, so the pick stays
    // on the edge.
    picker->PickArea((local.x - r.x) / r.width, (local.y - r.y) / r.height);
}

void ColorPickerArea::OnPointerDown(PointerEventData& e) {
    if (e.button == 0) Pick(e);
}

void ColorPickerArea::OnDrag(PointerEventData& e) {
    if (e.button == 0) Pick(e);
}

void ColorPickerBar::SetKind(Kind kind) {
    kind_ = kind;
    SetVerticesDirty();
}

void ColorPickerBar::SetShownColor(Color color) {
    if (color == shown_) return;
    shown_ = color;
    SetVerticesDirty();
}

void ColorPickerBar::PopulateMesh(Mesh& mesh, float) {
    const Rect r = Transform().GetRect();
    // Between neighbouring pure hues only one RGB channel changes, and linearly, so six segments
    // show the spectrum exactly. The alpha ramp needs just one.
    const int steps = kind_ == Kind::Hue ? 6 : 1;
    for (int i = 0; i < steps; ++i) {
        const float t0 = static_cast<float>(i) / steps, t1 = static_cast<float>(i + 1) / steps;
        const Color c0 = kind_ == Kind::Hue ? ColorPicker::HsvToRgb(t0, 1, 1) : shown_.WithAlpha(0.0f);
        const Color c1 = kind_ == Kind::Hue ? ColorPicker::HsvToRgb(t1 >= 1.0f ? 0.0f : t1, 1, 1) : shown_;
        const float x0 = r.x + r.width * t0, x1 = r.x + r.width * t1;
        const int a = mesh.AddVertex({x0, r.y}, c0 * color_);
        const int b = mesh.AddVertex({x0, r.y + r.height}, c0 * color_);
        const int c = mesh.AddVertex({x1, r.y + r.height}, c1 * color_);
        const int d = mesh.AddVertex({x1, r.y}, c1 * color_);
        mesh.AddTriangle(a, b, c);
        mesh.AddTriangle(a, c, d);
    }
}

}  // namespace engine
