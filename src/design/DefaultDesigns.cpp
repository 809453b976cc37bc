/*
 * Builds and redraws the pictures of a phone, a tablet and a processor chip from flat arrays of
 * levels, design values, colours, sizes and positions. The JSON ranges and design tables load
 * first, then the element trees are created hidden, and a draw resizes, recolours, moves and
 * toggles those elements. A device draw runs front, side, back and box in that order, since the
 * front fixes the body size, corner radius and fitted screen, and the side fixes the edge strip
 * that the back then reads from the shared Device record. A draw returns text keys for parts that
 * do not go together and lowers the caller's levels where it had to clamp or shrink. Handle drags
 * run the same correcting methods as a draw, so a hand-placed element is held to the same limits.
 */
#include "design/DefaultDesigns.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/ActivationEventListener.h"
#include "core/Data.h"
#include "ui/DesignFonts.h"
#include "core/DesignString.h"
#include "ui/DeviceParts.h"
#include "design/DragScript2.h"
#include "design/DragSize.h"
#include "design/DraggableObject.h"
#include "design/FloatingHandle.h"
#include "design/SpecialFeaturesAnimator.h"
#include "design/TextureDownscaler.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Glow.h"
#include "engine/Gradient.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/PixelatedView.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/RoundedImage.h"
#include "engine/RoundedMask.h"
#include "engine/Shadow.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "previews/MobileOSPreview.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using RectValue = DefaultDesigns::RectValue;

namespace {

// Alphas of the white discs behind the four controls, about 0.29 when lit and 0.12 when dim. The
// three view buttons and the power button share the pair, and the tweens in SetPreviewType and
// ClickPower run between them.
constexpr float kLit = 75.0f / 255.0f;
constexpr float kDim = 30.0f / 255.0f;
// Camera looks per camera count. It sets how many sprites BuildDevice loads (block-1-0 to
// block-4-9) and the highest style Back accepts, so raising it needs a further sprite for all four
// counts.
constexpr int kCameraStyles = 10;

// These readers accept arrays shorter than the drawing expects: a missing level or value reads as
// 0, a missing colour as white, a missing vector as the origin. The drawing code can therefore use
// fixed indexes without checking lengths.
int Level(const std::vector<int>& levels, std::size_t k) { return k < levels.size() ? levels[k] : 0; }
int Value(const std::vector<int>& values, std::size_t k) { return k < values.size() ? values[k] : 0; }
Color ColorAt(const std::vector<Color>& colors, std::size_t k) { return k < colors.size() ? colors[k] : Color::White(); }
Vector2 At(const std::vector<Vector2>& v, std::size_t k) { return k < v.size() ? v[k] : Vector2{}; }
// Clamps the index into the list, so a design number past the end shows the last entry and a
// negative one the first. Null comes back for an empty list alone, and callers dereference the
// result unchecked, which is why LoadScene and ReadRanges put at least one entry into the lists
// they fill.
template <class T>
const T* Pick(const std::vector<T>& list, int index) {
    if (list.empty()) return nullptr;
    // Points into the list itself, so the result holds until that list is changed.
    return &list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// Levels from a design string are read into their characteristics' ranges before anything is drawn: a
// border level of 30154 made a negative mask, a screen level of two billion a fit loop of two billion
// passes. Levels past the line's characteristics are switches (stylus, keyboard) and only read as > 0.
void ClampLevels(int office, std::vector<int>& levels) {
    // The office number selects the line whose characteristics give the limits. The caller's
    // vector is changed in place, so the caller afterwards holds the levels that were drawn.
    const auto& line = Data::DatabaseLine(office);
    std::string changed;
    for (std::size_t k = 0; k < levels.size() && k < line.size(); ++k) {
        // std::clamp needs its lower bound not to exceed the upper one, so a negative highest
        // level is raised to 0 first. With a highest level of 4, a stored 9 becomes 4 and a stored
        // -2 becomes 0.
        const int clamped = std::clamp(levels[k], 0, std::max(0, line[k].maxLevel));
        if (clamped == levels[k]) continue;
        // Stops collecting after about 200 characters, so a design with many bad levels still logs
        // one short line. The clamping itself goes on for the remaining levels.
        if (changed.size() < 200) changed += " " + std::to_string(k) + ":" + std::to_string(levels[k]);
        levels[k] = clamped;
    }
    if (!changed.empty()) engine::Log::Warning("Design levels outside their ranges drawn clamped:" + changed);
}

// Sizes and positions from a design string stay inside the drawing's own space (a few device lengths
// around it): a stored size of 10^38 made a picture larger than any screen and crashed the renderer.
std::vector<Vector2> Bounded(const std::vector<Vector2>& values, float reach, bool sizes, const char* what) {
    // Works on a copy, unlike ClampLevels: the caller's stored sizes and positions stay as they
    // were and the draw uses the bounded ones.
    std::vector<Vector2> bounded = values;
    bool changed = false;
    for (auto& v : bounded)
        for (float* c : {&v.x, &v.y}) {
            // A size runs from 0 to reach, a position from -reach to reach, since positions are
            // measured from a centre and may be negative.
            const float lo = sizes ? 0.0f : -reach;
            // Infinity and NaN become 0 before any clamping, as NaN has no order for std::clamp to
            // work with. With a reach of 1400, a position of 5000 becomes 1400, while an infinite
            // one goes to the centre.
            const float clamped = std::isfinite(*c) ? std::clamp(*c, lo, reach) : 0.0f;
            // The comparison also catches NaN, which differs from every number, so a replaced NaN
            // is reported like a clamped value.
            changed = changed || clamped != *c;
            *c = clamped;
        }
    if (changed) engine::Log::Warning(std::string("Design ") + what + " outside the drawing drawn clamped");
    return bounded;
}

// Takes a snapshot of position, size and scale for the geometry helpers, which work on plain
// rectangles. Rotation is left out, so a turned element is measured by its unturned size. A null
// object gives a default RectValue.
RectValue Of(const GameObject* o) {
    if (!o) return {};
    const auto& t = o->Transform();
    return {t.AnchoredPosition(), t.SizeDelta(), t.LocalScale()};
}
// Writes back the position alone. The clamping and overlap helpers change nothing else in a
// RectValue, so size and scale on the object stay authoritative.
void Place(GameObject* o, const RectValue& r) {
    if (!o) return;
    o->Transform().SetAnchoredPosition(r.position);
}
void SetPos(GameObject* o, Vector2 p) {
    if (o) o->Transform().SetAnchoredPosition(p);
}
void SetSize(GameObject* o, Vector2 s) {
    if (o) o->Transform().SetSizeDelta(s);
}

// Gives a neighbouring shade that stays visible against the colour itself: darker by 20/255 when
// the channels add up to more than 0.4, lighter by 15/255 otherwise. A grey of 0.5 sums to 1.5 and
// becomes about 0.42; a near black of 0.08 sums to 0.24 and becomes about 0.14. Alpha is kept.
Color Tone(Color c) {
    const float d = c.r + c.g + c.b > 0.4f ? -20.0f / 255.0f : 15.0f / 255.0f;
    return {c.r + d, c.g + d, c.b + d, c.a};
}

engine::Sprite* Raw(const std::shared_ptr<engine::Sprite>& s) { return s.get(); }

// Hands back a JSON object in every case, so callers can use contains and value without testing
// the type. Absent text, broken JSON and a top-level array or number all end as an empty object,
// and the defaults already in place survive.
nlohmann::json LoadJson(std::string_view path) {
    const auto text = engine::Resources::LoadText(path);
    // With exceptions turned off, a parse failure yields a discarded value, which fails the
    // is_object test below just as the null value for absent text does.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Error(std::string(path) + " is missing or unreadable: the drawing uses its built-in values");
        return nlohmann::json::object();
    }
    return doc;
}

// Accepts an array of exactly two numbers and keeps the fallback for anything else, including the
// null that callers pass when the key is absent.
Vector2 V2(const nlohmann::json& j, Vector2 fallback) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

// Overwrites just the entries the JSON names, so r must hold its defaults before the call.
// LoadScene relies on this for the tablet, whose own defaults go in first and are then overlaid by
// its file.
void ReadRanges(const nlohmann::json& j, DefaultDesigns::Ranges& r) {
    // For these scalars a value of the wrong type counts as absent and leaves the default in
    // place.
    auto i = [&](const char* k, int& v) { if (j.contains(k) && j[k].is_number()) v = j[k].get<int>(); };
    auto f = [&](const char* k, float& v) { if (j.contains(k) && j[k].is_number()) v = j[k].get<float>(); };
    i("minWidth", r.minWidth); i("maxWidth", r.maxWidth); i("minHeight", r.minHeight); i("maxHeight", r.maxHeight);
    i("minThickness", r.minThickness); i("maxThickness", r.maxThickness);
    f("minAnglesMultiplier", r.minAnglesMultiplier); f("maxAnglesMultiplier", r.maxAnglesMultiplier);
    f("maxSideAnglesWidth", r.maxSideAnglesWidth);
    i("minScreenWidth", r.minScreenWidth); i("maxScreenWidth", r.maxScreenWidth);
    i("minScreenHeight", r.minScreenHeight); i("maxScreenHeight", r.maxScreenHeight);
    f("minScreenAnglesMultiplier", r.minScreenAnglesMultiplier); f("maxScreenAnglesMultiplier", r.maxScreenAnglesMultiplier);
    i("minBorder", r.minBorder); i("maxBorder", r.maxBorder);
    f("homeButtonSize", r.homeButtonSize); f("hingeBand", r.hingeBand);
    f("hingeGap", r.hingeGap); f("foldGap", r.foldGap); f("addMaskCornerMultiplier", r.addMaskCornerMultiplier);
    if (j.contains("resolutionWidths")) r.resolutionWidths = j["resolutionWidths"].get<std::vector<int>>();
    // Front dereferences the picked width without a test, so the list must not end up empty; a
    // single width stands in.
    if (r.resolutionWidths.empty()) r.resolutionWidths = {60};
    if (j.contains("buttonSize")) {
        // An absent entry arrives as null, which V2 turns into the current value, so a file may
        // give one of the two sizes and leave the other.
        r.powerSize = V2(j["buttonSize"].value("power", nlohmann::json()), r.powerSize);
        r.volumeSize = V2(j["buttonSize"].value("volume", nlohmann::json()), r.volumeSize);
    }
    if (j.contains("frontCameraSize")) {
        r.frontSingleSize = V2(j["frontCameraSize"].value("single", nlohmann::json()), r.frontSingleSize);
        r.frontDoubleSize = V2(j["frontCameraSize"].value("double", nlohmann::json()), r.frontDoubleSize);
    }
    if (j.contains("backCoverDesignUnlockedDefault")) r.backCoverDesignUnlockedDefault = j["backCoverDesignUnlockedDefault"].get<std::vector<bool>>();
    if (j.contains("boxDesignUnlockedDefault")) r.boxDesignUnlockedDefault = j["boxDesignUnlockedDefault"].get<std::vector<bool>>();
    if (j.contains("backCoverDesignUnlockPrices")) r.backCoverDesignUnlockPrices = j["backCoverDesignUnlockPrices"].get<std::vector<int>>();
    if (j.contains("boxDesignUnlockPrices")) r.boxDesignUnlockPrices = j["boxDesignUnlockPrices"].get<std::vector<int>>();
    if (j.contains("fullScreenButtons")) {
        r.fullScreenButtonsScale = j["fullScreenButtons"].value("scale", r.fullScreenButtonsScale);
        r.fullScreenButtonsPosition = V2(j["fullScreenButtons"].value("position", nlohmann::json()), r.fullScreenButtonsPosition);
    }
    if (j.contains("normalButtons")) {
        r.normalButtonsScale = j["normalButtons"].value("scale", r.normalButtonsScale);
        r.normalButtonsPosition = V2(j["normalButtons"].value("position", nlohmann::json()), r.normalButtonsPosition);
    }
}

// An absent or empty path gives a null sprite on purpose: a design may use fewer layers, and Back
// and Box hide a layer whose sprite is null.
std::shared_ptr<engine::Sprite> LoadSprite(const nlohmann::json& j, const char* key) {
    const std::string path = j.value(key, "");
    return path.empty() ? nullptr : engine::Sprite::Load(path);
}

// Tries the cheapest answers first: the global switch, then the table of designs that start
// unlocked, then the player's saved setting. A number outside the table is not an error, it simply
// depends on the saved setting, which counts as locked when absent.
bool Unlocked(const std::vector<bool>& defaults, int n, const std::string& settingKey) {
    if (DefaultDesigns::freeDesignUnlocked) return true;
    if (n >= 0 && n < static_cast<int>(defaults.size()) && defaults[static_cast<std::size_t>(n)]) return true;
    return Data::GetBoolSetting(settingKey, false);
}

// Ends a position editing of the wizard while its element's handle is shown.
void EndPositionEditing(const GameObject* handle, GameObject* editing) {
    // The handle is asked for its own flag and not for its visibility on screen, because
    // SetPreviewType has already switched the views and the handle may by now sit inside a hidden
    // one. The editing object must be visible through its whole chain of parents, otherwise there
    // is no editing to end.
    if (!handle || !editing || !handle->ActiveSelf() || !editing->ActiveInHierarchy()) return;
    // Raises the listener's disable event by hand, while the editing object itself is not switched
    // off here.
    if (auto* listener = editing->GetComponent<ActivationEventListener>()) listener->InvokeOnDisableEvent();
}

// Several steps of a draw may report problems; a key is listed once, in the order of its first
// report.
void AddKey(DefaultDesigns::Keys& keys, const std::string& key) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

}  // namespace

// ---- Element trees -----------------------------------------------------------------------------------



struct DefaultDesigns::Cpu {
    // The chip's element tree, filled once in Build and reused by each SetCpuDesign call, which
    // may move the chip under another parent.
    Ref<GameObject> chip;
    Ref<engine::Image> chipImage, logo;
    Ref<engine::Text> text;
    // Parent of both handle groups, marking and logo, so one switch shows or hides the chip's
    // editing controls together.
    Ref<GameObject> handles;
    // Set by SetCpuDesign and read by HasDrawn, so sizes and positions need not be taken from a
    // chip that still has its built-in layout.
    bool drawn = false;
};

namespace {

// A side button is built standing upright: x is how far it sticks out, y its length along the
// edge. CorrectButton keeps that size and turns the element by its rotation for the other edges.
Ref<engine::RoundedImage> Button(GameObject* parent, const char* name, Vector2 size) {
    return DeviceParts::Rounded(parent, name, {}, size, 3.0f);
}

}  // namespace

namespace {

// Creates a round drag handle, 46 across with a radius of 23, and attaches the wanted handle
// component H to it. The target may be null here: camera and back-screen handles get theirs in
// Back, once it is known which picture is showing.
template <class H>
H* Handle(GameObject* parent, const char* name, GameObject* target, Vector2 offset, const char* icon) {
    auto* disc = DeviceParts::Rounded(parent, name, {}, {46, 46}, 23, Color{0.36f, 0.42f, 1.0f, 0.95f});
    disc->SetRaycastTarget(true);
    DeviceParts::Picture(disc->Owner(), "Icon", icon, {}, {28, 28});
    // Handles start hidden. The box handles are switched on individually later, because their
    // shared parent controls whether they show.
    disc->Owner()->SetActive(false);
    auto* h = disc->Owner()->template AddComponent<H>();
    // considerSizeDelta starts as true; BuildDevice turns it off for the power, volume, camera and
    // back-screen handles, whose offsets are worked out in CorrectButton and Back.
    h->target = target;
    h->defaultAddPosition = offset;
    h->considerSizeDelta = true;
    return h;
}

}  // namespace

// Creates one device's elements a single time; draws afterwards just change them. d.r must point
// at loaded ranges before the call, since button, camera and hinge sizes are read from it.
// Creation order matters because later siblings draw over earlier ones. Phone-only parts stay null
// on a tablet, and the drawing code tests those references before using them.
static void BuildDevice(DefaultDesigns::Device& d, GameObject* root, bool isTablet, DefaultDesigns* owner) {
    d.isTablet = isTablet;
    d.office = isTablet ? 1 : 0;
    const std::string k = isTablet ? "tablet" : "smartphone";
    d.parent = DeviceParts::Child(root, k + "Parent", {}, {10, 10});
    d.views = DeviceParts::Child(d.parent.Get(), "Views", {}, {10, 10});
    auto* views = d.views.Get();

    // Front: body, colour layer, bezel, screen (masked picture, quality, brightness, curved edges), buttons.
    d.front = DeviceParts::Child(views, "Front");
    auto* f = d.front.Get();
    // Created before the body and so drawn beneath it. CorrectButton places both just outside the
    // body's outline.
    d.powerFront = Button(f, "PowerButtonFront", d.r->powerSize);
    d.volumeFront = Button(f, "VolumeButtonFront", d.r->volumeSize);
    d.body = DeviceParts::Rounded(f, "Body", {}, {100, 100}, 30, Color{0.08f, 0.08f, 0.09f, 1});
    d.texture = DeviceParts::Rounded(f, "Texture", {}, {100, 100}, 30);
    d.border = DeviceParts::Rounded(f, "ScreenBorder", {}, {100, 100}, 24, Color{0.03f, 0.03f, 0.04f, 1});
    // A flip or fold phone is drawn as two halves in place of the one-piece texture and bezel.
    // Within a half, masks are nested: the outer one rounds the corners away from the hinge, the
    // add mask those beside it, and the colour shows where both overlap. The bezel repeats the
    // same pair one level further in.
    if (!isTablet) {
        d.halves = DeviceParts::Child(f, "Halves");
        for (std::size_t i = 0; i < 2; ++i) {
            auto& h = d.half[i];
            h.mask = DeviceParts::Child(d.halves.Get(), i == 0 ? "HalfA" : "HalfB");
            h.mask->AddComponent<engine::RoundedMask>();
            h.addMask = DeviceParts::Child(h.mask.Get(), "AddMask");
            h.addMask->AddComponent<engine::RoundedMask>();
            h.texture = DeviceParts::Stretched(h.addMask.Get(), "Texture")->AddComponent<engine::Image>();
            h.texture->SetRaycastTarget(false);
            h.borderMask = DeviceParts::Child(h.addMask.Get(), "BorderMask");
            h.borderMask->AddComponent<engine::RoundedMask>();
            h.borderAddMask = DeviceParts::Child(h.borderMask.Get(), "BorderAddMask");
            h.borderAddMask->AddComponent<engine::RoundedMask>();
            auto* frame = DeviceParts::Stretched(h.borderAddMask.Get(), "Border")->AddComponent<engine::Image>();
            frame->SetColor(Color{0.03f, 0.03f, 0.04f, 1});
            frame->SetRaycastTarget(false);
        }
        d.halves->SetActive(false);
    }
    // Clips its children to the screen's rounded outline: the picture, the overlays, the running
    // system and the component preview. Their order here is their drawing order.
    d.screen = DeviceParts::Child(f, "ScreenMask");
    d.screen->AddComponent<engine::RoundedMask>();
    d.picture = DeviceParts::Stretched(d.screen.Get(), "ScreenPicture");
    auto* pixels = d.picture->AddComponent<engine::PixelatedView>();
    auto* picture = DeviceParts::Stretched(d.picture.Get(), "Picture")->AddComponent<engine::Image>();
    picture->SetSprite(engine::Sprite::Load(isTablet ? "sprites/devices/screen-landscape" : "sprites/devices/screen-portrait"));
    picture->SetRaycastTarget(false);
    // The downscaler is handed both the pixelated view and the picture inside it. Front passes it
    // a pixel width, and FitScreenPicture reads the sprite back through its image reference.
    d.downscaler = d.picture->AddComponent<TextureDownscaler>();
    d.downscaler->renderTexture = pixels;
    d.downscaler->image = picture;
    // Two flat overlays dim the picture without touching it: a grey one for the screen technology
    // and a black one for brightness. Both begin transparent, and Front sets their alpha from the
    // levels.
    d.quality = DeviceParts::Stretched(d.screen.Get(), "Quality")->AddComponent<engine::Image>();
    d.quality->SetColor(Color{0.5f, 0.5f, 0.55f, 0});
    d.quality->SetRaycastTarget(false);
    d.brightness = DeviceParts::Stretched(d.screen.Get(), "Brightness")->AddComponent<engine::Image>();
    d.brightness->SetColor(Color{0, 0, 0, 0});
    d.brightness->SetRaycastTarget(false);
    // The system preview runs inside this area when the device is switched on. Front keeps its
    // size equal to the final screen.
    d.osArea = DeviceParts::Child(d.screen.Get(), "OsArea");
    // A black cover that ClickPower fades in and out, so that the change between picture and
    // running system happens while nothing can be seen.
    auto* hider = DeviceParts::Stretched(d.screen.Get(), "OsLoadingHider");
    hider->AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0});
    hider->AddComponent<engine::CanvasGroup>();
    hider->SetActive(false);
    d.osHider = hider;
    auto* components = DeviceParts::Stretched(d.screen.Get(), "ComponentsPreview");
    components->AddComponent<engine::Image>()->SetColor(Color{0.05f, 0.06f, 0.08f, 0.92f});
    components->AddComponent<engine::CanvasGroup>();
    d.componentsText = DeviceParts::Label(components, "Text", "", 26, {0, -120}, {260, 40});
    DeviceParts::Rounded(components, "Track", {0, -160}, {200, 10}, 5, Color{1, 1, 1, 0.18f});
    d.componentsProgressBar = DeviceParts::Child(components, "ProgressBar", {0, -160}, {200, 10})->AddComponent<engine::Image>();
    d.componentsProgressBar->SetType(engine::Image::Type::Filled);
    d.componentsProgressBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    d.componentsProgressBar->SetColor(Color{0.36f, 0.42f, 1.0f, 1});
    // Laid out at 420 by 420 and scaled by 0.45, so it takes up 189 units of the screen.
    d.componentsArea = DeviceParts::Child(components, "Design", {0, 60}, {420, 420});
    d.componentsArea->Transform().SetLocalScale({0.45f, 0.45f});
    components->SetActive(false);
    d.componentsPreview = components;
    if (!isTablet) {
        d.curved = DeviceParts::Rounded(f, "CurvedScreen", {}, {100, 100}, 30, Color{1, 1, 1, 0.10f});
        // A ring thickness leaves an outline along the edge and keeps the middle of the screen
        // free.
        d.curved->SetRingThickness(5.0f);
        // The screen's seam over the hinge: a soft shade with a faint highlight along it.
        d.hinge = DeviceParts::Child(f, "FlipScreen", {}, {100, 10});
        DeviceParts::Stretched(d.hinge.Get(), "Shade")->AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0.22f});
        DeviceParts::Child(d.hinge.Get(), "Light", {0, -2}, {0, 1})->AddComponent<engine::Image>()->SetColor(Color{1, 1, 1, 0.10f});
        // Child 1 is the highlight, as the shade was created first. Its anchors span the full
        // width, so its size of {0, 1} means as wide as the seam and one unit high. Adding a child
        // before it would break this index; the crease below works the same way, upright.
        d.hinge->Child(1)->Transform().SetAnchors({0, 0.5f}, {1, 0.5f});
        d.crease = DeviceParts::Child(f, "FoldScreen", {}, {10, 100});
        DeviceParts::Stretched(d.crease.Get(), "Shade")->AddComponent<engine::Image>()->SetColor(Color{0, 0, 0, 0.18f});
        DeviceParts::Child(d.crease.Get(), "Light", {2, 0}, {1, 0})->AddComponent<engine::Image>()->SetColor(Color{1, 1, 1, 0.10f});
        d.crease->Child(1)->Transform().SetAnchors({0.5f, 0}, {0.5f, 1});
    }
    // Three looks for the physical button and three for the sensor; design value 1 picks the look
    // and the home level picks the kind. They hang on the bottom edge of a phone and on the right
    // edge of a tablet, so Front can place them by their distance from that edge.
    for (int i = 0; i < 3; ++i) {
        auto* p = DeviceParts::Picture(f, "Physical" + std::to_string(i), "sprites/devices/front/home-physical-" + std::to_string(i), {}, {d.r->homeButtonSize, d.r->homeButtonSize});
        auto* s = DeviceParts::Picture(f, "Sensor" + std::to_string(i), "sprites/devices/front/home-sensor-" + std::to_string(i), {}, {d.r->homeButtonSize, d.r->homeButtonSize});
        const Vector2 anchor = isTablet ? Vector2{1, 0.5f} : Vector2{0.5f, 0};
        p->Owner()->Transform().SetAnchors(anchor, anchor);
        s->Owner()->Transform().SetAnchors(anchor, anchor);
        d.physical.push_back(p);
        d.sensor.push_back(s);
    }
    // Anchors a front camera to an edge of the body and hides it. Front later shows the one that
    // matches count and style.
    auto frontCamera = [&](const std::string& name, const std::string& sprite, Vector2 size, Vector2 anchor) {
        auto* c = DeviceParts::Picture(f, name, sprite, {}, size);
        c->Owner()->Transform().SetAnchors(anchor, anchor);
        c->Owner()->SetActive(false);
        return Ref<engine::Image>(c);
    };
    for (int s = 0; s < 4; ++s) {
        const std::string n = std::to_string(s);
        // Style 1 is a notch and its picture is 40 units wider than the others, for single and
        // double cameras alike.
        const float notch = s == 1 ? 40.0f : 0.0f;
        d.frontSingle.push_back(frontCamera("FrontSingle" + n, "sprites/devices/front/camera-single-" + n,
                                            {d.r->frontSingleSize.x + notch, 14}, {0.5f, 1}));
        d.frontDouble.push_back(frontCamera("FrontDouble" + n, "sprites/devices/front/camera-double-" + n,
                                            {38 + notch, 14}, {0.5f, 1}));
        // A tablet gets a second set on its left edge, turned by -90 degrees, for designs whose
        // camera is not at the top. The set that is not in use is hidden again on each draw.
        if (isTablet) {
            auto single = frontCamera("FrontSingleLeft" + n, "sprites/devices/front/camera-single-" + n, {14 + notch, 14}, {0, 0.5f});
            single->Owner()->Transform().SetRotation(-90);
            auto twin = frontCamera("FrontDoubleLeft" + n, "sprites/devices/front/camera-double-" + n, {38 + notch, 14}, {0, 0.5f});
            twin->Owner()->Transform().SetRotation(-90);
            d.frontSingleLeft.push_back(single);
            d.frontDoubleLeft.push_back(twin);
        }
    }
    d.emptyRt = DeviceParts::Child(f, "Empty", {}, {0, 0});
    d.animator = SpecialFeaturesAnimator::Build(f, isTablet ? Vector2{600, 420} : Vector2{300, 560});

    // Side: the body seen from the right (a phone) or from below (a tablet).
    d.side = DeviceParts::Child(views, "Side");
    d.powerSide = Button(d.side.Get(), "PowerButtonSide", d.r->powerSize);
    d.volumeSide = Button(d.side.Get(), "VolumeButtonSide", d.r->volumeSize);
    d.sideBody = DeviceParts::Rounded(d.side.Get(), "SideBody", {}, {20, 100}, 8);
    d.sideStrip = DeviceParts::Rounded(d.side.Get(), "SideAngles", {}, {4, 100}, 2, Color{1, 1, 1, 0.5f});
    if (!isTablet) {
        d.sideFlip = DeviceParts::Child(d.side.Get(), "SideFlip", {}, {20, 100});
        for (std::size_t i = 0; i < 2; ++i) {
            auto& h = d.sideHalf[i];
            h.mask = DeviceParts::Child(d.sideFlip.Get(), i == 0 ? "TopMask" : "BottomMask", {}, {20, 50});
            h.mask->AddComponent<engine::RoundedMask>();
            h.texture = DeviceParts::Stretched(h.mask.Get(), "Texture")->AddComponent<engine::Image>();
            h.texture->SetRaycastTarget(false);
            h.strip = DeviceParts::Rounded(h.mask.Get(), "SideAngles", {}, {4, 50}, 2, Color{1, 1, 1, 0.5f});
            // Anchored to the left side over the full height, so SideHalves sets the strip's width
            // through its offsets and the height follows the half.
            h.strip->Owner()->Transform().SetAnchors({0, 0}, {0, 1});
        }
        d.sideHinge = DeviceParts::Rounded(d.sideFlip.Get(), "Fastening", {}, {20, d.r->hingeBand}, 6, Color{0.75f, 0.76f, 0.78f, 1});
        d.sideFlip->SetActive(false);
    }
    // The buttons lie on the side face, so they draw over it.
    d.powerSide->Owner()->SetAsLastSibling();
    d.volumeSide->Owner()->SetAsLastSibling();

    // Back: body, three layers clipped to the body, cameras, back-cover screens, title and logo.
    d.back = DeviceParts::Child(views, "Back");
    auto* b = d.back.Get();
    d.powerBack = Button(b, "PowerButtonBack", d.r->powerSize);
    d.volumeBack = Button(b, "VolumeButtonBack", d.r->volumeSize);
    d.backBody = DeviceParts::Rounded(b, "BackBody", {}, {100, 100}, 30);
    d.backBody->Owner()->AddComponent<engine::Shadow>()->SetColor(Color{0, 0, 0, 0.5f});
    d.backMask = DeviceParts::Child(b, "BackMask");
    d.backMask->AddComponent<engine::RoundedMask>();
    // The layer has square corners of its own, because the mask around it does the rounding. Its
    // gradient stays off until a design asks for one.
    d.backLayer1 = DeviceParts::Rounded(d.backMask.Get(), "Layer1", {}, {100, 100}, 0);
    d.backLayer1->Owner()->Transform().Stretch();
    d.backLayer1->Owner()->AddComponent<engine::Gradient>()->SetEnabled(false);
    d.backLayer2 = DeviceParts::Stretched(d.backMask.Get(), "Layer2")->AddComponent<engine::Image>();
    d.backLayer3 = DeviceParts::Stretched(d.backMask.Get(), "Layer3")->AddComponent<engine::Image>();
    d.backLayer2->SetRaycastTarget(false);
    d.backLayer3->SetRaycastTarget(false);
    if (!isTablet) d.backHinge = DeviceParts::Rounded(b, "BackFastening", {}, {100, d.r->hingeBand}, 4, Color{0, 0, 0, 0.25f});
    // Creates a hidden picture for each pair of count and style, 4 times 10 for a device. The
    // first index is the number of cameras minus one, which is also how Back uses the camera
    // level.
    for (int count = 0; count < 4; ++count)
        for (int s = 0; s < kCameraStyles; ++s) {
            const auto sprite = engine::Sprite::Load("sprites/devices/camera/block-" + std::to_string(count + 1) + "-" + std::to_string(s));
            // The picture takes the sprite's own size, or 120 by 120 when the sprite could not be
            // loaded.
            auto* c = DeviceParts::Picture(b, "Camera" + std::to_string(count + 1) + "_" + std::to_string(s), "", {},
                                           sprite ? Vector2{sprite->Width(), sprite->Height()} : Vector2{120, 120});
            c->SetSprite(sprite);
            c->Owner()->SetActive(false);
            d.cameras[static_cast<std::size_t>(count)].push_back(c);
        }
    // The empty first entry makes the list index equal the level, so loops over real screens start
    // at 1.
    d.backScreens.push_back(nullptr);  // level 0: none
    for (Vector2 size : {Vector2{90, 36}, Vector2{120, 90}, Vector2{170, 150}}) {
        auto* s = DeviceParts::Rounded(b, "BackScreen" + std::to_string(d.backScreens.size()), {}, size, 12, Color{0.02f, 0.02f, 0.03f, 1});
        // The clock's font is 45 percent of the screen's height, rounded down: heights of 36, 90
        // and 150 give 16, 40 and 67.
        DeviceParts::Label(s->Owner(), "Time", "09:41", static_cast<int>(size.y * 0.45f), {}, size, Color{1, 1, 1, 0.85f});
        s->Owner()->SetActive(false);
        d.backScreens.push_back(s->Owner());
    }
    // The glow is a twin label created before the title so that it lies behind it. With its own
    // graphics off it adds the halo and no second copy of the text. LateUpdate keeps it at the
    // title's place and size.
    d.titleGlow = DeviceParts::Label(b, "TitleGlow", "", 40, {}, {270, 100});
    d.titleGlow->SetBestFit(true, 8, 80);
    d.titleGlow->Owner()->AddComponent<engine::Glow>()->SetDrawGraphics(false);
    d.titleGlow->Owner()->SetActive(false);
    d.title = DeviceParts::Label(b, "Title", "", 40, {}, {270, 100});
    d.title->SetBestFit(true, 8, 80);
    d.title->Owner()->AddComponent<engine::Gradient>();
    d.logoGlow = DeviceParts::Picture(b, "LogoGlow", "", {}, {100, 100});
    d.logoGlow->SetPreserveAspect(true);
    d.logoGlow->Owner()->AddComponent<engine::Glow>()->SetDrawGraphics(false);
    d.logoGlow->Owner()->SetActive(false);
    d.logo = DeviceParts::Picture(b, "Logo", "", {}, {100, 100});
    d.logo->SetPreserveAspect(true);
    d.logo->Owner()->AddComponent<engine::Gradient>();
    auto* unavailable = DeviceParts::Child(b, "DesignUnavailable", {}, {96, 96});
    DeviceParts::Rounded(unavailable, "Disc", {}, {96, 96}, 48, Color{0, 0, 0, 0.55f});
    DeviceParts::Picture(unavailable, "Lock", "sprites/devices/os/view-1", {}, {56, 56});
    unavailable->SetActive(false);
    d.backUnavailable = unavailable;

    // Box: three layers, the name and logo, and what comes in it.
    d.box = DeviceParts::Child(views, "Box");
    // Text, logo, lock and handles are children of this group, so they move along when Box shifts
    // it. Stylus, charger and keyboard hang on the outer box and stay where they are.
    d.boxGroup = DeviceParts::Child(d.box.Get(), "BoxLayer1", {}, {isTablet ? 760.0f : 360.0f, isTablet ? 540.0f : 620.0f});
    d.boxLayer1 = d.boxGroup->AddComponent<engine::RoundedImage>();
    d.boxLayer1->SetRadius(14);
    d.boxGroup->AddComponent<engine::Gradient>()->SetEnabled(false);
    d.boxLayer2 = DeviceParts::Stretched(d.boxGroup.Get(), "Layer2")->AddComponent<engine::Image>();
    d.boxLayer3 = DeviceParts::Stretched(d.boxGroup.Get(), "Layer3")->AddComponent<engine::Image>();
    d.boxText = DeviceParts::Label(d.boxGroup.Get(), "BoxText", "", 40, {}, {200, 100});
    d.boxText->SetBestFit(true, 8, 80);
    d.boxLogo = DeviceParts::Picture(d.boxGroup.Get(), "BoxLogo", "", {}, {100, 100});
    d.boxLogo->SetPreserveAspect(true);
    // Stands to the right of the box: a phone's box reaches 180 from its centre and the stylus is
    // at 250, a tablet's reaches 380 with the stylus at 470.
    d.stylus = DeviceParts::Picture(d.box.Get(), "Stylus", "sprites/devices/box/stylus", {isTablet ? 470.0f : 250.0f, 40}, {24, 300}, Color{0.92f, 0.92f, 0.94f, 1});
    if (isTablet)
        d.keyboard = DeviceParts::Picture(d.box.Get(), "Keyboard", "sprites/devices/box/keyboard", {-125, -390}, {480, 170}, Color{0.25f, 0.26f, 0.3f, 1});
    else
        d.charger = DeviceParts::Picture(d.box.Get(), "Charger", "sprites/devices/box/charger", {150, -170}, {120, 160}, Color{0.95f, 0.95f, 0.96f, 1});
    auto* boxLock = DeviceParts::Child(d.boxGroup.Get(), "BoxDesignUnavailable", {}, {96, 96});
    DeviceParts::Rounded(boxLock, "Disc", {}, {96, 96}, 48, Color{0, 0, 0, 0.55f});
    DeviceParts::Picture(boxLock, "Lock", "sprites/devices/os/view-1", {}, {56, 56});
    boxLock->SetActive(false);
    d.boxUnavailable = boxLock;
    d.boxHandles = DeviceParts::Stretched(d.boxGroup.Get(), "BoxHandles");
    d.boxHandles->SetActive(false);

    // Handles: they float beside their element, keep it inside the body while dragged and glide back.
    d.powerHandle = Handle<FloatingHandle>(f, "PowerButtonHandle", d.powerFront->Owner(), {70, 0}, "sprites/devices/controls/move");
    d.volumeHandle = Handle<FloatingHandle>(f, "VolumeButtonHandle", d.volumeFront->Owner(), {70, 0}, "sprites/devices/controls/move");
    // The offset CorrectButton sets for the current edge is the full distance from the button, so
    // the button's own size is left out.
    d.powerHandle->considerSizeDelta = d.volumeHandle->considerSizeDelta = false;
    // These listeners hold a plain pointer to the owner, so it has to outlive the device's
    // elements, which DrawDevice may hang under a parent elsewhere. They correct the element
    // during the drag, not just at its end.
    d.powerHandle->onDragEvent.AddListener([owner, isTablet] {
        if (isTablet) owner->CorrectTabletButtonPosition(false);
        else owner->CorrectSmartphoneButtonPosition(false);
    });
    d.volumeHandle->onDragEvent.AddListener([owner, isTablet] {
        if (isTablet) owner->CorrectTabletButtonPosition(true);
        else owner->CorrectSmartphoneButtonPosition(true);
    });
    // The target is null until Back has chosen the visible camera. The back-screen handle below
    // works the same way.
    d.cameraHandle = Handle<FloatingHandle>(b, "CameraHandle", nullptr, {0, -100}, "sprites/devices/controls/move");
    d.cameraHandle->considerSizeDelta = false;
    d.cameraHandle->onDragEvent.AddListener([owner, isTablet] {
        if (isTablet) owner->CorrectTabletCameraPosition();
        else owner->CorrectSmartphoneCameraPosition();
    });
    d.backScreenHandle = Handle<FloatingHandle>(b, "BackCoverScreenHandle", nullptr, {0, -100}, "sprites/devices/controls/move");
    d.backScreenHandle->considerSizeDelta = false;
    d.backScreenHandle->onDragEvent.AddListener([owner, isTablet] {
        if (isTablet) owner->CorrectTabletBackScreenPosition();
        else owner->CorrectSmartphoneBackScreenPosition();
    });
    d.titleHandle = Handle<FloatingHandle>(b, "TitleHandle", d.title->Owner(), {-40, -40}, "sprites/devices/controls/move");
    d.titleSizeHandle = Handle<FloatingHandleSize>(b, "TitleSizeHandle", d.title->Owner(), {30, -30}, "sprites/devices/controls/resize");
    d.logoHandle = Handle<FloatingHandle>(b, "LogoHandle", d.logo->Owner(), {-40, -40}, "sprites/devices/controls/move");
    d.logoSizeHandle = Handle<FloatingHandleSize>(b, "LogoSizeHandle", d.logo->Owner(), {30, -30}, "sprites/devices/controls/resize");
    for (auto* h : {d.titleHandle.Get(), d.logoHandle.Get()}) h->align = 10;
    d.titleHandle->onDragEvent.AddListener([owner, isTablet] {
        if (isTablet) owner->CorrectTabletTitlePosition();
        else owner->CorrectSmartphoneTitlePosition();
    });
    d.logoHandle->onDragEvent.AddListener([owner, isTablet] {
        if (isTablet) owner->CorrectTabletLogoPosition();
        else owner->CorrectSmartphoneLogoPosition();
    });
    d.boxTextHandle = Handle<FloatingHandle>(d.boxHandles.Get(), "BoxTextHandle", d.boxText->Owner(), {-40, -40}, "sprites/devices/controls/move");
    d.boxTextSizeHandle = Handle<FloatingHandleSize>(d.boxHandles.Get(), "BoxTextSizeHandle", d.boxText->Owner(), {30, -30}, "sprites/devices/controls/resize");
    d.boxLogoHandle = Handle<FloatingHandle>(d.boxHandles.Get(), "BoxLogoHandle", d.boxLogo->Owner(), {-40, -40}, "sprites/devices/controls/move");
    d.boxLogoSizeHandle = Handle<FloatingHandleSize>(d.boxHandles.Get(), "BoxLogoSizeHandle", d.boxLogo->Owner(), {30, -30}, "sprites/devices/controls/resize");
    for (auto* h : {d.boxTextHandle.Get(), d.boxLogoHandle.Get()}) {
        h->align = 10;
        h->Owner()->SetActive(true);  // shown with their group
    }
    d.boxTextSizeHandle->Owner()->SetActive(true);
    d.boxLogoSizeHandle->Owner()->SetActive(true);

    // The view and power controls.
    for (FloatingHandle* h : {d.powerHandle.Get(), d.volumeHandle.Get(), d.cameraHandle.Get(), d.backScreenHandle.Get(),
                              d.titleHandle.Get(), d.logoHandle.Get(), d.boxTextHandle.Get(), d.boxLogoHandle.Get()})
        h->onDragEnd.AddListener([] {
            // The hook is looked up when the handle is dropped, so it may be set, replaced or
            // cleared long after the device was built.
            if (DefaultDesigns::onHandleDropped) DefaultDesigns::onHandleDropped();
        });
    for (FloatingHandleSize* h : {d.titleSizeHandle.Get(), d.logoSizeHandle.Get(), d.boxTextSizeHandle.Get(), d.boxLogoSizeHandle.Get()})
        h->onDragEnd.AddListener([] {
            if (DefaultDesigns::onHandleDropped) DefaultDesigns::onHandleDropped();
        });

    d.buttonsParent = DeviceParts::Child(d.parent.Get(), "PreviewButtons", {0, -100}, {550, 100});
    const char* icons[4] = {"sprites/devices/controls/front", "sprites/devices/controls/back", "sprites/devices/controls/box",
                            "sprites/devices/controls/power"};
    for (int i = 0; i < 4; ++i) {
        // Centres the row: the four discs lie at -165, -55, 55 and 165. The first one starts lit
        // because the front view is the one shown at the start.
        auto* disc = DeviceParts::Rounded(d.buttonsParent.Get(), "PreviewButton" + std::to_string(i), {(i - 1.5f) * 110.0f, 0}, {84, 84},
                                          42, Color{1, 1, 1, i == 0 ? kLit : kDim});
        disc->SetRaycastTarget(true);
        DeviceParts::Picture(disc->Owner(), "Icon", icons[i], {}, {44, 44})->SetPreserveAspect(true);
        auto* button = disc->Owner()->AddComponent<engine::Button>();
        // Indexes 0 to 2 are the view numbers that SetPreviewType takes; index 3 is the power
        // button. The values are captured by copy, as i changes with the loop.
        button->onClick.AddListener([owner, isTablet, i] {
            if (i == 3) {
                if (isTablet) owner->ClickTabletPowerButton();
                else owner->ClickSmartphonePowerButton();
            } else if (isTablet) {
                owner->SetTabletPreviewType(i);
            } else {
                owner->SetSmartphonePreviewType(i);
            }
        });
        d.buttons[static_cast<std::size_t>(i)] = disc;
    }
    // The starting state is the same set that SetPreviewType shows for view 0: front and side on,
    // back and box off.
    d.side->SetActive(true);
    d.back->SetActive(false);
    d.box->SetActive(false);
    // Nothing is visible until the first DrawDevice call switches the parent on.
    d.parent->SetActive(false);
}

// ---- Life and scene ----------------------------------------------------------------------------------

DefaultDesigns::~DefaultDesigns() = default;

// One drawing engine per game screen: the copy that woke last draws.
void DefaultDesigns::Awake() { ClaimScreenInstance(); }

// The glows follow their title and logo wherever a drawing or a handle puts them.
void DefaultDesigns::LateUpdate() {
    // Runs each frame and also directly at the end of DrawDevice, so a fresh drawing does not show
    // a glow in its old place. A device that has not been built yet is skipped.
    for (Device* d : {_phone.get(), _tablet.get()}) {
        if (!d) continue;
        const std::pair<GameObject*, GameObject*> pairs[2] = {{d->titleGlow->Owner(), d->title->Owner()}, {d->logoGlow->Owner(), d->logo->Owner()}};
        for (auto [glow, element] : pairs) {
            // A hidden glow is left alone; it catches up with its element on the first pass after
            // Back shows it.
            if (!glow->ActiveSelf()) continue;
            glow->Transform().SetAnchoredPosition(element->Transform().AnchoredPosition());
            glow->Transform().SetSizeDelta(element->Transform().SizeDelta());
        }
    }
}


// Fills the ranges and design tables that BuildDevice and the draws read, so it has to run before
// any device is built. Absent files leave the defaults in force.
void DefaultDesigns::LoadScene() {
    const auto phoneJson = LoadJson("Devices/smartphone");
    const auto tabletJson = LoadJson("Devices/tablet");
    ReadRanges(phoneJson, phone);
    // A tablet's own ranges where its file leaves one out.
    tablet.minWidth = 520, tablet.maxWidth = 700, tablet.minHeight = 360, tablet.maxHeight = 480;
    tablet.minThickness = 12, tablet.maxThickness = 30;
    tablet.minAnglesMultiplier = 1.6f, tablet.maxAnglesMultiplier = 6.0f, tablet.maxSideAnglesWidth = 7.0f;
    tablet.minScreenWidth = 400, tablet.maxScreenWidth = 700, tablet.minScreenHeight = 280, tablet.maxScreenHeight = 480;
    tablet.minScreenAnglesMultiplier = 2.0f, tablet.maxScreenAnglesMultiplier = 14.0f;
    tablet.frontDoubleSize = {14, 38};
    // Read after the assignments above, so the tablet's file wins over them and they win over the
    // defaults of the Ranges type.
    ReadRanges(tabletJson, tablet);
    maxScreenBrightnessAlpha = phoneJson.value("maxScreenBrightnessAlpha", 0.3f);
    foldSizeMultiplier = V2(phoneJson.value("foldSizeMultiplier", nlohmann::json()), foldSizeMultiplier);
    const auto tables = LoadJson("Devices/design-tables");
    for (const auto& j : tables.value("backCoverDesigns", nlohmann::json::array())) {
        BackCoverDesign d{LoadSprite(j, "color1"), LoadSprite(j, "color2"), LoadSprite(j, "color3"), j.value("hasBacklight", false),
                          LoadSprite(j, "backlight2"), LoadSprite(j, "backlight3"), j.value("backgroundGradient", false),
                          j.value("backgroundGradientAngle", 0.0f)};
        smartphoneBackCoverDesigns.push_back(d);
    }
    // Tablets use the same design table, yet keep a copy of their own, so the two lists can be
    // indexed without asking which device the table came from.
    tabletBackCoverDesigns = smartphoneBackCoverDesigns;
    for (const auto& j : tables.value("boxDesigns", nlohmann::json::array()))
        smartphoneBoxDesigns.push_back({LoadSprite(j, "color2"), LoadSprite(j, "color3"), j.value("backgroundGradient", false),
                                        j.value("backgroundGradientAngle", 0.0f)});
    tabletBoxDesigns = smartphoneBoxDesigns;
    // Back and Box dereference the picked design directly, so an empty table gets one blank
    // design: no sprites and no gradient, just the plain coloured layer.
    if (smartphoneBackCoverDesigns.empty()) smartphoneBackCoverDesigns.push_back({}), tabletBackCoverDesigns.push_back({});
    if (smartphoneBoxDesigns.empty()) smartphoneBoxDesigns.push_back({}), tabletBoxDesigns.push_back({});
    const auto cpuJson = LoadJson("Devices/processor");
    if (cpuJson.contains("cpuDesignUnlockedDefault")) cpuDesignUnlockedDefault = cpuJson["cpuDesignUnlockedDefault"].get<std::vector<bool>>();
    if (cpuJson.contains("cpuDesignUnlockPrices")) cpuDesignUnlockPrices = cpuJson["cpuDesignUnlockPrices"].get<std::vector<int>>();
    // The list of default unlocks also decides how many chip pictures exist. Without such a list
    // one picture is still requested, so design 0 has an entry.
    for (std::size_t i = 0; i < std::max<std::size_t>(cpuDesignUnlockedDefault.size(), 1); ++i)
        cpuDesignSprites.push_back(engine::Sprite::Load("sprites/devices/chip/chip-" + std::to_string(i)));
}

// Creates the component and its three drawings. The order is fixed: tables first, then each device
// gets its ranges pointer before BuildDevice reads sizes through it. Everything stays hidden until
// a draw asks for it.
DefaultDesigns* DefaultDesigns::Build(GameObject* parent) {
    auto* root = DeviceParts::Child(parent, "DefaultDesigns", {}, {10, 10});
    auto* dd = root->AddComponent<DefaultDesigns>();
    dd->LoadScene();
    dd->_phone = std::make_unique<Device>();
    dd->_phone->r = &dd->phone;
    BuildDevice(*dd->_phone, root, false, dd);
    dd->_tablet = std::make_unique<Device>();
    dd->_tablet->r = &dd->tablet;
    BuildDevice(*dd->_tablet, root, true, dd);
    dd->_cpu = std::make_unique<Cpu>();
    auto* chip = DeviceParts::Child(root, "CpuImage", {}, {420, 420});
    dd->_cpu->chip = chip;
    dd->_cpu->chipImage = chip->AddComponent<engine::Image>();
    dd->_cpu->text = DeviceParts::Label(chip, "CpuText", "", 60, {0, -83.64f}, {279.51f, 125.72f});
    dd->_cpu->text->SetBestFit(true, 8, 90);
    dd->_cpu->logo = DeviceParts::Picture(chip, "CpuLogo", "", {0, 85.89f}, {120.75f, 120.75f});
    dd->_cpu->logo->SetPreserveAspect(true);
    dd->_cpu->handles = DeviceParts::Stretched(chip, "CpuHandles");
    // The marking and the logo each carry a move handle at their left edge and a size handle at their
    // right edge.
    for (GameObject* element : {dd->_cpu->text->Owner(), dd->_cpu->logo->Owner()}) {
        // Each element has its own group of two handles inside the shared chip group, and its
        // draggable component receives that group to manage.
        auto* group = DeviceParts::Stretched(dd->_cpu->handles.Get(), element->Name() + "Handles");
        auto* draggable = element->AddComponent<DraggableObject>();
        draggable->handlesObject = group;
        // Creates a handle disc and appends it to the draggable's handles. The positions list runs
        // parallel to that list, so a position has to be pushed once per handle and in the same
        // order: move with -24 first, size with +24 second.
        auto make = [&](const char* name, const char* icon) {
            auto* disc = DeviceParts::Rounded(group, name, {}, {40, 40}, 20, Color{0.36f, 0.42f, 1.0f, 0.95f});
            disc->SetRaycastTarget(true);
            DeviceParts::Picture(disc->Owner(), "Icon", icon, {}, {24, 24});
            draggable->handles.push_back(disc->Owner());
            return disc->Owner();
        };
        auto* move = make("Move", "sprites/devices/controls/move")->AddComponent<DragScript2>();
        move->moveObject = element;
        move->dObg = draggable;
        move->allign = 10;
        draggable->positions.push_back({-24, 0});
        auto* size = make("Size", "sprites/devices/controls/resize")->AddComponent<DragSize>();
        size->moveObject = element;
        size->dObg = draggable;
        size->x = 2;
        size->y = -2;
        draggable->positions.push_back({24, 0});
        // Called once both handles and both positions are in place, so the lists are complete when
        // the draggable lays them out.
        draggable->UpdateSize();
    }
    dd->_cpu->handles->SetActive(false);
    chip->SetActive(false);
    return dd;
}

// ---- Geometry ----------------------------------------------------------------------------------------

float DefaultDesigns::GetAnglesMultiplier(int level, int maxLevel, float minMultiplier, float maxMultiplier) {
    // A level past the line's highest (a design stored against another table) keeps the range's corner.
    const float t = maxLevel > 0 ? std::clamp(static_cast<float>(level) / static_cast<float>(maxLevel), 0.0f, 1.0f) : 0.0f;
    // The corner radius is 74 divided by the multiplier, and it is that radius which grows evenly
    // with the level, not the multiplier. With the tablet's built-in 1.6 and 6.0, level 0 gives a
    // radius of 12.3 and the highest level 46.25. Halfway the radius is 29.3, so the result is a
    // multiplier of about 2.53. Neither limit may be zero.
    return 74.0f / (74.0f / maxMultiplier + t * (74.0f / minMultiplier - 74.0f / maxMultiplier));
}

// Compares a size with the largest one, per axis, and takes the larger or smaller of the two
// ratios. An axis whose maximum is zero counts as 0 and causes no division. Callers take the
// square root, so cameras shrink more slowly than the device: a ratio of 0.81 gives a scale of
// 0.9.
float DefaultDesigns::GetSizeRatio(Vector2 size, Vector2 maxSize, bool useMax) {
    const float x = maxSize.x != 0.0f ? size.x / maxSize.x : 0.0f;
    const float y = maxSize.y != 0.0f ? size.y / maxSize.y : 0.0f;
    return useMax ? std::max(x, y) : std::min(x, y);
}

// Keeps a single coordinate at least border away from both ends of a side centred on zero. On a
// side of 480 with a border of 40 the value stays within -200 and 200.
float DefaultDesigns::ClampInsideRT(float value, const RectValue& rt, bool vertical, float border) {
    const float a = (vertical ? rt.size.y : rt.size.x) * 0.5f;
    if (value < border - a) return border - a;
    if (value > a - border) return a - border;
    return value;
}

// Moves a rectangle back inside an area centred on zero, using its scaled size; the area's own
// position plays no part. With an area 300 wide and a border of 5, the usable width is 290: a
// target 100 wide at x = 120 would end at 170, beyond 145, so it goes to x = 95.
void DefaultDesigns::ClampInsideRT(RectValue& target, const RectValue& safeArea, float border) {
    const float tw = target.size.x * target.scale.x, aw = safeArea.size.x - 2.0f * border;
    const float th = target.size.y * target.scale.y, ah = safeArea.size.y - 2.0f * border;
    float& x = target.position.x;
    float& y = target.position.y;
    if (x + tw / 2 > aw / 2) x = (aw - tw) / 2;
    else if (x - tw / 2 < -aw / 2) x = (tw - aw) / 2;
    if (y + th / 2 > ah / 2) y = (ah - th) / 2;
    else if (y - th / 2 < -ah / 2) y = (th - ah) / 2;
    // A target as wide or as high as the area has no valid place off centre, so this overrides the
    // result above and centres it on that axis.
    if (tw >= aw) x = 0;
    if (th >= ah) y = 0;
}

// Compares scaled extents with strict signs, so two elements that just touch do not overlap.
// RemoveOverlapping depends on that, since it puts elements edge to edge.
bool DefaultDesigns::CheckHorizontalOverlap(const RectValue& a, const RectValue& b) {
    return a.position.x - a.scale.x * a.size.x / 2 < b.position.x + b.scale.x * b.size.x / 2 &&
           b.position.x - b.scale.x * b.size.x / 2 < a.position.x + a.scale.x * a.size.x / 2;
}

bool DefaultDesigns::CheckVerticalOverlap(const RectValue& a, const RectValue& b) {
    return a.position.y - a.scale.y * a.size.y / 2 < b.position.y + b.scale.y * b.size.y / 2 &&
           b.position.y - b.scale.y * b.size.y / 2 < a.position.y + a.scale.y * a.size.y / 2;
}

// Edges that coincide still count as inside. Unlike the overlap tests, this one uses plain sizes
// and takes no notice of scale.
bool DefaultDesigns::CheckIfInsideArea(const RectValue& t, const RectValue& area) {
    return t.position.x - t.size.x / 2 >= area.position.x - area.size.x / 2 &&
           t.position.y - t.size.y / 2 >= area.position.y - area.size.y / 2 &&
           t.position.x + t.size.x / 2 <= area.position.x + area.size.x / 2 &&
           t.position.y + t.size.y / 2 <= area.position.y + area.size.y / 2;
}

// Puts moving edge to edge beside fixed. On the horizontal way it stays on the left if it was
// there and fits, else tries the right, and if neither side has room it drops through to the
// vertical way. Example: half the area is 150, fixed is 80 wide at x = 40, moving is 100 wide at x
// = 20. The left has 150 of room, so moving goes to 40 - 50 - 40 = -50 and ends exactly where
// fixed begins.
void DefaultDesigns::RemoveOverlapping(RectValue& moving, const RectValue& fixed, const RectValue& safeArea, float border, bool vertical) {
    if (!vertical) {
        const float a = moving.size.x * moving.scale.x, b = (safeArea.size.x - 2 * border) / 2, c = fixed.size.x * fixed.scale.x / 2;
        if (moving.position.x < fixed.position.x && a <= b + fixed.position.x - c) {
            moving.position.x = fixed.position.x - a / 2 - c;
            return;
        }
        if (a <= b - fixed.position.x - c) {
            moving.position.x = fixed.position.x + c + a / 2;
            return;
        }
    }
    // The vertical way has to give an answer, being the last resort. Moving goes below if it was
    // below and fits there, and also when there is too little room above, even if below is tight
    // too. Otherwise it goes above.
    const float a = moving.size.y * moving.scale.y, c = fixed.size.y * fixed.scale.y / 2, b = (safeArea.size.y - 2 * border) / 2;
    if ((moving.position.y < fixed.position.y && a <= b + fixed.position.y - c) || a > b - fixed.position.y - c)
        moving.position.y = fixed.position.y - a / 2 - c;
    else
        moving.position.y = fixed.position.y + c + a / 2;
}

// How far a corner arc of radius r stands in from the square corner at its 45 degree point,
// measured along either axis: about 0.293 r, so 8.8 for a radius of 30. A rectangle inset by this
// much on all sides has its corners exactly on the arcs.
float DefaultDesigns::CornerInset(float r) { return r - std::sqrt(r * r * 0.5f); }

// Turns a level into 0 to 1 of its characteristic's range. A characteristic without levels gives
// 0, which the size formulas read as the minimum, and avoids a division by zero.
float DefaultDesigns::LevelFraction(int office, int k, int level) {
    const int max = Data::ComponentMaxLevel(office, k);
    if (max <= 0) return 0.0f;
    return std::clamp(static_cast<float>(level) / static_cast<float>(max), 0.0f, 1.0f);
}

// ---- Drawing a phone or tablet -----------------------------------------------------------------------

namespace {

// Characteristic indexes that differ between the two lines.
struct Indexes {
    // The phone's indexes are one higher throughout, because a phone has the curved-screen level
    // at index 9, where a tablet already has its screen technology.
    std::size_t technology, resolution, brightness, home, backScreen, camera, cameraStyle, frontCamera, frontStyle;
};
Indexes IndexesOf(bool tablet) {
    return tablet ? Indexes{9, 10, 12, 16, 17, 18, 19, 30, 31} : Indexes{10, 11, 13, 17, 18, 19, 20, 31, 32};
}

}  // namespace

// Works out the screen from levels 5 and 6 and applies it at the current screenPos. Front calls it
// again after each level it takes away, so it must depend on nothing but the levels and the
// device's type, and d.type has to be set before. On a tablet with the built-in widths 400 to 700,
// half the levels give 550.
void DefaultDesigns::ScreenSize(Device& d, const std::vector<int>& levels) {
    const Ranges& r = *d.r;
    d.w = r.minScreenWidth + LevelFraction(d.office, 5, Level(levels, 5)) * static_cast<float>(r.maxScreenWidth - r.minScreenWidth);
    d.h = r.minScreenHeight + LevelFraction(d.office, 6, Level(levels, 6)) * static_cast<float>(r.maxScreenHeight - r.minScreenHeight);
    if (!d.isTablet && d.type == 2) {
        d.w *= foldSizeMultiplier.x;
        d.h *= foldSizeMultiplier.y;
    }
    SetSize(d.screen.Get(), {d.w, d.h});
    SetPos(d.screen.Get(), d.screenPos);
}

// The screen fits if one of three tests holds. First, its rectangle inset to its own corner arcs
// lies inside the body's rectangle inset the same way, which suits two rounded shapes. Otherwise
// the full screen must lie in the body without a strip of 0.9 R at top and bottom, or without such
// strips left and right, as there it stays clear of the corners. The current screenPos counts, so
// a shifted screen can fail where a centred one passed.
bool DefaultDesigns::CheckScreen(Device& d) {
    const float cr = CornerInset(d.R), cs = CornerInset(d.Rs);
    const RectValue safe{{}, {d.W - 2 * cr, d.H - 2 * cr}};
    const RectValue screenArea{d.screenPos, {d.w - 2 * cs, d.h - 2 * cs}};
    const RectValue screen{d.screenPos, {d.w, d.h}};
    const RectValue horizontal{{}, {d.W, d.H - 1.8f * d.R}};
    const RectValue vertical{{}, {d.W - 1.8f * d.R, d.H}};
    return CheckIfInsideArea(screenArea, safe) || CheckIfInsideArea(screen, horizontal) || CheckIfInsideArea(screen, vertical);
}

// Judges the sizes left by the latest draw, so a draw has to come first.
bool DefaultDesigns::CheckScreenCompatibility() { return CheckScreen(*_phone); }
bool DefaultDesigns::CheckTabletScreenCompatibility() { return CheckScreen(*_tablet); }

// Draws the front and works out the measurements the other views share: W, H and R of the body, w,
// h and position of the screen. The steps depend on each other. The screen is fitted first, then
// widened if curved, then perhaps shifted for a home button, and the front camera has to make do
// with what is left. The caller's levels are lowered when the screen was too large.
void DefaultDesigns::Front(Device& d, Keys& keys, int type, bool frontCameraTop, const std::vector<int>& designValues,
                           const std::vector<Color>& colors, const std::vector<Vector2>& positions, bool changePositions,
                           std::vector<int>& levels) {
    const Ranges& r = *d.r;
    const int o = d.office;
    const Indexes ix = IndexesOf(d.isTablet);
    auto max = [&](std::size_t k) { return Data::ComponentMaxLevel(o, static_cast<int>(k)); };
    // Body.
    const float oldW = d.W, oldH = d.H;
    // The old size and this flag are taken before anything is overwritten; the side-button step
    // near the end needs them. On a first draw there is no old size, so the buttons are not
    // carried over.
    const bool redrawn = d.drawn;
    // Level 0 gives the minimum and the highest level the maximum, evenly in between. On a tablet
    // with widths 520 to 700, a third of the levels gives 580.
    d.W = r.minWidth + LevelFraction(o, 0, Level(levels, 0)) * static_cast<float>(r.maxWidth - r.minWidth);
    d.H = r.minHeight + LevelFraction(o, 1, Level(levels, 1)) * static_cast<float>(r.maxHeight - r.minHeight);
    if (!d.isTablet && type == 2) {
        d.W *= foldSizeMultiplier.x;
        d.H *= foldSizeMultiplier.y;
    }
    d.mb = GetAnglesMultiplier(Level(levels, 3), max(3), r.minAnglesMultiplier, r.maxAnglesMultiplier);
    d.R = 74.0f / d.mb;
    SetSize(d.front.Get(), {d.W, d.H});
    for (auto* part : {d.body.Get(), d.texture.Get()}) {
        SetSize(part->Owner(), {d.W, d.H});
        part->SetRadius(d.R);
    }
    // Screen.
    d.screenPos = {};
    // The screen starts centred on every draw. A shift made for a home button or camera in an
    // earlier draw must not leak into this fit.
    ScreenSize(d, levels);
    // Corner level 0 means a square screen: a multiplier of 1000 leaves a radius of 0.074, too
    // small to see. From level 1 up the usual corner range applies.
    const float screenMultiplier = Level(levels, 7) >= 1
                                       ? GetAnglesMultiplier(Level(levels, 7), max(7), r.minScreenAnglesMultiplier, r.maxScreenAnglesMultiplier)
                                       : 1000.0f;
    d.Rs = 74.0f / screenMultiplier;
    d.screen->GetComponent<engine::RoundedMask>()->SetRadius(d.Rs);
    // Form factor and the bezel frame; at a highest border level of 1 the frame is the thickest.
    const int borderLevel = Level(levels, 8);
    const int m8 = max(8);
    // The bezel gets thinner as its level rises, and level 0 means no bezel at all. With a range
    // of 5 to 20 and a highest level of 4, level 1 gives 20, level 2 gives 15 and level 4 gives 5.
    const float g = m8 > 1 ? r.maxBorder - static_cast<float>(borderLevel - 1) / static_cast<float>(m8 - 1) * static_cast<float>(r.maxBorder - r.minBorder)
                           : static_cast<float>(r.maxBorder);
    // A flip (type 1) and a fold (type 2) show the two halves; the one-piece texture and bezel
    // must be hidden then, or they would fill the gap at the hinge.
    const bool split = !d.isTablet && (type == 1 || type == 2);
    d.texture->Owner()->SetActive(!split);
    d.border->Owner()->SetActive(!split && borderLevel != 0);
    if (!split && borderLevel != 0) {
        SetSize(d.border->Owner(), {d.W - 2 * g, d.H - 2 * g});
        // Taking the bezel off the body's radius keeps the two curves parallel. When the bezel is
        // thicker than the radius the corner becomes square.
        d.border->SetRadius(std::max(0.0f, d.R - g));
    }
    if (d.halves) {
        d.halves->SetActive(split);
        if (split) Halves(d, type, borderLevel > 0, g, ColorAt(colors, 0));
    }
    // Screen fit: shrink the copy's screen levels until it fits; level 0 always fits.
    if (!CheckScreen(d)) {
        // The key is reported even though the loop below may make the screen fit: the drawing
        // shows a smaller screen than the design asked for.
        AddKey(keys, "incompatibility.screen_size");
        // One level a pass: at most every level of the two screen characteristics.
        for (int passes = std::max(0, max(5)) + std::max(0, max(6)); passes > 0 && !CheckScreen(d); --passes) {
            // Takes a level from the axis with less room left. With 6 units spare in width and 20
            // in height the width level drops first; once it reaches 0 the height level is used
            // instead, and the other way round. When both are 0 nothing more can be taken.
            if (d.W - d.w < d.H - d.h && Level(levels, 5) > 0) --levels[5];
            else if (Level(levels, 6) > 0) --levels[6];
            else if (Level(levels, 5) > 0) --levels[5];
            else break;
            // The next test needs the new size, and the screen element has to follow it.
            ScreenSize(d, levels);
        }
    }
    // Curved edges (phones).
    if (d.curved) {
        // A curved screen runs to the body's sides, which is allowed when no more than 10 units
        // are spare in width, 5 on each side.
        const bool curved = Level(levels, 9) >= 1;
        if (curved && d.W - d.w <= 10.0f) {
            // Widening comes after the fit loop, because ScreenSize would set the width back from
            // the levels. The later fit tests and the picture size work with this widened screen.
            d.w = d.W;
            SetSize(d.screen.Get(), {d.w, d.h});
            d.curved->Owner()->SetActive(true);
            SetSize(d.curved->Owner(), {d.w, d.h});
            d.curved->SetRadius(d.Rs);
        } else {
            if (curved) AddKey(keys, "incompatibility.cannot_use_curved_screen");
            d.curved->Owner()->SetActive(false);
        }
    }
    // Screen look.
    const int mt = max(ix.technology), mbright = max(ix.brightness);
    // The grey overlay is opaque at technology level 0 and gone at the highest level: with a
    // highest level of 4, level 3 leaves an alpha of 0.25.
    d.quality->SetAlpha(mt > 0 ? static_cast<float>(mt - Level(levels, ix.technology)) / static_cast<float>(mt) : 0.0f);
    // The resolution level picks a pixel width for the picture; a level past the list takes the
    // last width. The width is kept at 1 or more before it goes to the downscaler.
    const int resolution = *Pick(r.resolutionWidths, Level(levels, ix.resolution));
    d.downscaler->Downscale(nullptr, static_cast<float>(std::max(resolution, 1)));
    // From here on the screen may move but no longer changes size, so the picture can be fitted
    // now.
    FitScreenPicture(d);
    // The darkest setting covers the screen with maxScreenBrightnessAlpha, 0.3 unless the phone's
    // file says otherwise, so even level 0 leaves the picture readable.
    d.brightness->SetAlpha(mbright > 0 ? static_cast<float>(mbright - Level(levels, ix.brightness)) / static_cast<float>(mbright) * maxScreenBrightnessAlpha
                                       : 0.0f);
    // Home button.
    for (auto& b : d.physical) b->Owner()->SetActive(false);
    for (auto& b : d.sensor) b->Owner()->SetActive(false);
    const int home = Level(levels, ix.home);
    // Home level 0 is a physical button and 1 a sensor; higher levels have no button on the front.
    // Whichever look is picked, it needs its own size plus 10 in the margin beside the screen.
    if (home == 0 || home == 1) {
        engine::Image* B = (home == 0 ? Pick(d.physical, Value(designValues, 1)) : Pick(d.sensor, Value(designValues, 1)))->Get();
        // The size across the margin: the width on a tablet, where the button sits at the right,
        // and the height on a phone, where it sits at the bottom.
        const float b = d.isTablet ? B->Owner()->Transform().SizeDelta().x : B->Owner()->Transform().SizeDelta().y;
        // Phones: the bottom margin; tablets: the right margin.
        const float v = d.isTablet ? (d.W - d.w) / 2 : (d.H - d.h) / 2;
        // The margin on the other axis, used below to judge whether moving the screen would leave
        // it looking lopsided.
        const float e = d.isTablet ? (d.H - d.h) / 2 : (d.W - d.w) / 2;
        // Turns a distance from the anchored edge into a position towards the middle of the body:
        // left on a tablet, up on a phone.
        auto at = [&](float along) { return d.isTablet ? Vector2{-along, 0} : Vector2{0, along}; };
        if (v >= b + 10) {
            B->Owner()->SetActive(true);
            // The margin is wide enough, so the button goes to its middle and the screen stays
            // where it is.
            SetPos(B->Owner(), at(v / 2));
        } else if (v - b - 10 > e - v) {
            // The condition above means the margin opposite would still be wider than the side
            // margins after the shift. With a button of 30, margins of 35 and side margins of 5,
            // the shift is 5: 40 units for the button and 30 on the far side.
            const float shift = b + 10 - v;
            d.screenPos = d.isTablet ? Vector2{-shift, 0} : Vector2{0, shift};
            SetPos(d.screen.Get(), d.screenPos);
            if (CheckScreen(d)) {
                B->Owner()->SetActive(true);
                // The margin is now exactly b + 10, so b / 2 + 5 is its middle.
                SetPos(B->Owner(), at(b / 2 + 5));
            } else {
                // The shifted screen would run into the body's corners, so the shift is undone
                // before the camera step reads screenPos; the button stays hidden.
                d.screenPos = {};
                SetPos(d.screen.Get(), d.screenPos);
                AddKey(keys, "incompatibility.home_button");
            }
        } else {
            AddKey(keys, "incompatibility.home_button");
        }
    }
    // Front camera.
    const int c = Level(levels, ix.frontCamera);
    // Count and style together pick the camera: count 1 is a single, 2 a double, and another count
    // shows none. The style is clamped because it indexes the four pictures of each kind.
    const int style = std::clamp(Level(levels, ix.frontStyle), 0, 3);
    // Only a tablet can have its front camera on the left edge; for a phone this is false in any
    // case.
    const bool left = d.isTablet && !frontCameraTop;
    GameObject* U = nullptr;
    for (int j = 0; j < 4; ++j) {
        // Goes through all styles so that the picture shown by the previous draw is switched off
        // in the same pass. U ends as the one visible camera or stays null.
        auto* single = (left ? d.frontSingleLeft : d.frontSingle)[static_cast<std::size_t>(j)]->Owner();
        auto* twin = (left ? d.frontDoubleLeft : d.frontDouble)[static_cast<std::size_t>(j)]->Owner();
        single->SetActive(c == 1 && j == style);
        twin->SetActive(c == 2 && j == style);
        if (c == 1 && j == style) U = single;
        if (c == 2 && j == style) U = twin;
    }
    // Switches off the set on the other edge, which would otherwise keep its camera from before
    // the design changed edges.
    if (d.isTablet)
        for (int j = 0; j < 4; ++j) {
            (left ? d.frontSingle : d.frontSingleLeft)[static_cast<std::size_t>(j)]->Owner()->SetActive(false);
            (left ? d.frontDouble : d.frontDoubleLeft)[static_cast<std::size_t>(j)]->Owner()->SetActive(false);
        }
    if (U && style == 0) {
        // In the bezel: the middle of the top (or left) margin, which must be at least 25.
        const float A = left ? (d.W - d.w) / 4 + d.screenPos.x / 2 : d.screenPos.y / 2 - (d.H - d.h) / 4;
        // A is half the margin, measured from the edge, and is negative at the top because it
        // points down. A top margin of 20 gives A = -10, which is above -12.5 and therefore tight.
        const bool tight = left ? A < 12.5f : A > -12.5f;
        if (tight) {
            // The screen may be moved for the camera only if the home button has not moved it
            // already; undoing that shift would take the button's room away again.
            if (d.screenPos == Vector2{}) {
                // Moves the screen by just what is lacking: with A = -10 the shift is 2 * (-12.5 +
                // 10) = -5, so the screen goes down 5 and the margin grows from 20 to 25.
                d.screenPos = left ? Vector2{2 * (12.5f - A), 0} : Vector2{0, 2 * (-12.5f - A)};
                SetPos(d.screen.Get(), d.screenPos);
                if (!CheckScreen(d)) {
                    // The shift made the screen collide with the body's corners, so it goes back
                    // to the centre and the camera is dropped from the drawing.
                    d.screenPos = {};
                    SetPos(d.screen.Get(), d.screenPos);
                    AddKey(keys, "incompatibility.camera_type");
                    U->SetActive(false);
                }
            } else {
                AddKey(keys, "incompatibility.camera_type");
                U->SetActive(false);
            }
            SetPos(U, left ? Vector2{12.5f, 0} : Vector2{0, -12.5f});
        } else {
            SetPos(U, left ? Vector2{A, 0} : Vector2{0, A});
        }
        U->Transform().SetLocalScale({1, 1});
    } else if (U) {
        // The camera is scaled with the screen, but more gently through the square root: a screen
        // at 0.81 of the largest size gets a camera at 0.9.
        const float k = std::sqrt(GetSizeRatio({d.w, d.h}, {static_cast<float>(r.maxScreenWidth), static_cast<float>(r.maxScreenHeight)}, true));
        U->Transform().SetLocalScale({k, k});
        const float uh = U->Transform().SizeDelta().y;
        // Styles 2 and 3 sit just inside the screen's top edge.
        const float inset = style == 1 ? k * uh / 2 : (d.H - d.h) / 2 - (left ? 0.0f : d.screenPos.y) + k * (uh / 2 + 10);
        // Distances count from the body's edge, where the cameras are anchored. The notch of style
        // 1 starts at that edge, so half its scaled height is enough. The other two first cross
        // the margin and then leave 10 scaled units: with a margin of 20, a scale of 0.9 and a
        // height of 14 that is 20 + 0.9 * 17 = 35.3. On the left edge the turned picture's height
        // is what lies across the margin.
        const float insetLeft = style == 1 ? k * uh / 2 : (d.W - d.w) / 2 + d.screenPos.x + k * (uh / 2 + 10);
        SetPos(U, left ? Vector2{insetLeft, 0} : Vector2{0, -inset});
    }
    // Colours.
    const Color body = ColorAt(colors, 0);
    // The texture carries the body colour itself, while the buttons use a neighbouring shade so
    // that they stand out from it.
    d.texture->SetColor(body);
    d.powerFront->SetColor(Tone(body));
    d.volumeFront->SetColor(Tone(body));
    // Side buttons.
    if (changePositions) {
        SetPos(d.powerFront->Owner(), At(positions, 0));
        SetPos(d.volumeFront->Owner(), At(positions, 1));
    } else if (redrawn) {
        // A redraw that keeps the buttons where they are keeps them on their edge when the body grows or
        // shrinks; read against the new body, a side button would fall onto the top edge.
        for (auto* button : {d.powerFront.Get(), d.volumeFront.Get()}) {
            auto& t = button->Owner()->Transform();
            // A button centre lies outside the body, so comparing with the old half size tells its
            // edge. If the body grows from 300 to 320 wide, a button at x = 153 moves to 163 and
            // keeps its distance.
            Vector2 q = t.AnchoredPosition();
            if (q.x > oldW / 2) q.x += (d.W - oldW) / 2;
            else if (q.x < -oldW / 2) q.x -= (d.W - oldW) / 2;
            else if (q.y > oldH / 2) q.y += (d.H - oldH) / 2;
            else if (q.y < -oldH / 2) q.y -= (d.H - oldH) / 2;
            t.SetAnchoredPosition(q);
        }
    }
    // Each call moves one button and makes way for the other as it stands at that time. The volume
    // button goes second, so it yields to the place the power button has just been given.
    CorrectButton(d, false);
    CorrectButton(d, true);
    if (!d.isTablet && type == 1) {
        // On a flip phone the band around the middle belongs to the hinge. A button that reaches
        // into it is reported, but it is left where the design put it.
        const RectValue band{{}, {d.W, r.hingeBand}};
        if (CheckVerticalOverlap(Of(d.powerFront->Owner()), band)) AddKey(keys, "incompatibility.power_button_position");
        if (CheckVerticalOverlap(Of(d.volumeFront->Owner()), band)) AddKey(keys, "incompatibility.volume_button_position");
    }
    // Set after fitting and widening, so the running system covers the screen that is really
    // drawn.
    SetSize(d.osArea.Get(), {d.w, d.h});
    // The screen's seam over the hinge, across the screen wherever it ended up.
    if (d.hinge) {
        // The hinge is at the body's middle height, so y stays 0 even if the screen was moved,
        // while x and width follow the screen. The fold's crease does the same with the axes
        // swapped.
        d.hinge->SetActive(type == 1);
        SetPos(d.hinge.Get(), {d.screenPos.x, 0});
        SetSize(d.hinge.Get(), {d.w, d.hinge->Transform().SizeDelta().y});
    }
    if (d.crease) {
        d.crease->SetActive(type == 2);
        SetPos(d.crease.Get(), {0, d.screenPos.y});
        SetSize(d.crease.Get(), {d.crease->Transform().SizeDelta().x, d.h});
    }
}

// The smallest size that covers the screen at the picture's own aspect. A 100 by 200 picture on a
// 300 by 500 screen becomes 300 by 600, with 100 cropped in height; on a 200 by 500 screen it
// becomes 250 by 500.
engine::Vector2 DefaultDesigns::ScreenPictureSize(engine::Vector2 screen, engine::Vector2 picture) {
    // Without usable sizes there is no aspect to keep, so the picture takes the screen's size.
    // This covers an absent sprite, which arrives as 0 by 0.
    if (picture.x <= 0 || picture.y <= 0 || screen.x <= 0 || screen.y <= 0) return screen;
    const float aspect = picture.x / picture.y;
    return screen.x / screen.y > aspect ? Vector2{screen.x, screen.x / aspect} : Vector2{screen.y * aspect, screen.y};
}

void DefaultDesigns::FitScreenPicture(Device& d) {
    // The picture covers the screen at its own aspect, centred; the screen's mask crops what is left over.
    // Stretched to the screen it would squeeze on a fold's narrow, tall screen.
    engine::Image* image = d.downscaler->image.Get();
    const auto sprite = image ? image->GetSprite() : nullptr;
    const Vector2 size = ScreenPictureSize({d.w, d.h}, sprite ? Vector2{sprite->Width(), sprite->Height()} : Vector2{});
    auto& t = d.picture->Transform();
    // The element was built stretched to its parent. Anchored to the centre, its size delta is its
    // actual size and no longer a difference from the screen's.
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetAnchoredPosition({0, 0});
    t.SetSizeDelta(size);
}

// Lays out both halves of a flip or fold with one set of formulas: lengths are worked out along
// the axis that is cut and turned into x and y by rect. Front calls it after W, H and R are set.
void DefaultDesigns::Halves(Device& d, int type, bool border, float g, Color colour) {
    const Ranges& r = *d.r;
    const bool flip = type == 1;  // top and bottom; a fold has left and right halves
    const float gap = flip ? r.hingeGap : r.foldGap;
    const float R = d.R;
    // The radius of the corners beside the hinge, which comes from the ranges and is kept from
    // exceeding the body's own. The lower limit on the multiplier avoids dividing by zero.
    const float Ra = std::min(74.0f / std::max(r.addMaskCornerMultiplier, 1e-3f), R);
    const float along = flip ? d.H : d.W, across = flip ? d.W : d.H;
    const float length = std::max(0.0f, (along - gap) / 2);
    // Sizes and places along the cut axis, turned into the half's axis.
    auto rect = [flip](float centre, float len, float wide) {
        return flip ? std::pair<Vector2, Vector2>{{0, centre}, {wide, len}} : std::pair<Vector2, Vector2>{{centre, 0}, {len, wide}};
    };
    auto place = [](GameObject* o, std::pair<Vector2, Vector2> pr) {
        SetPos(o, pr.first);
        SetSize(o, pr.second);
    };
    for (std::size_t i = 0; i < 2; ++i) {
        Device::Half& h = d.half[i];
        // Flip: the first half on top; fold: the first half on the left.
        const float sign = (i == 0) == flip ? 1.0f : -1.0f;
        // The centre of the visible half. With a gap of 10 and a length of 300 it is at 155, and
        // the half covers 5 to 305.
        const float centre = sign * (gap / 2 + length / 2);
        // The outer mask reaches R past the hinge, so only the add mask's corners show there.
        place(h.mask.Get(), rect(centre - sign * R / 2, length + R, across));
        h.mask->GetComponent<engine::RoundedMask>()->SetRadius(R);
        // The add mask is a child of the outer mask, so this offset takes back the outer mask's
        // shift. With R = 30, the outer mask covers -25 to 305 around 140, and the add mask 15
        // further on covers 5 to 305 again.
        place(h.addMask.Get(), rect(sign * R / 2, length, across));
        h.addMask->GetComponent<engine::RoundedMask>()->SetRadius(Ra);
        h.texture->SetColor(colour);
        h.borderMask->SetActive(border);
        if (!border) continue;
        // The bezel uses the same overhang with its own smaller radius. For g = 10 and the half
        // from 5 to 305, the frame ends up from 15 to 295, which is g inside the half on every
        // side, including the one at the hinge.
        const float Rb = std::max(0.0f, R - g);
        place(h.borderMask.Get(), rect(-sign * Rb / 2, std::max(0.0f, length - 2 * g) + Rb, std::max(0.0f, across - 2 * g)));
        h.borderMask->GetComponent<engine::RoundedMask>()->SetRadius(Rb);
        place(h.borderAddMask.Get(), rect(sign * Rb / 2, std::max(0.0f, length - 2 * g), std::max(0.0f, across - 2 * g)));
        h.borderAddMask->GetComponent<engine::RoundedMask>()->SetRadius(std::max(0.0f, Ra - g));
    }
}

// Puts a side button properly on an edge, whether a draw, a drag or a resized body left it
// elsewhere. Its position picks the edge, it is moved flush against the body and away from the
// corners, pushed off the other button if they collide, and then its handle and its twins in the
// side and back views follow.
void DefaultDesigns::CorrectButton(Device& d, bool volumeButton) {
    GameObject* B = (volumeButton ? d.volumeFront : d.powerFront)->Owner();
    GameObject* O = (volumeButton ? d.powerFront : d.volumeFront)->Owner();
    const float W = d.W, H = d.H, R = d.R;
    const RectValue bodyRect{{}, {W, H}};
    const Vector2 p = B->Transform().AnchoredPosition();
    const float l = B->Transform().SizeDelta().y, depth = B->Transform().SizeDelta().x;
    ButtonPosition edge;
    if (d.isTablet) {
        // A tablet takes buttons on all four edges. A point past none of the right, left or bottom
        // edges counts as top, including one inside the body.
        edge = p.x > W / 2 ? ButtonPosition::Right : p.x < -W / 2 ? ButtonPosition::Left : p.y < -H / 2 ? ButtonPosition::Bottom : ButtonPosition::Top;
    } else {
        // A phone has no bottom position, and its side zones begin inside the body: with W = 300
        // and R = 40 anything beyond x = 130 snaps to the right. What is left goes to the top.
        edge = p.x > (W - R) / 2 ? ButtonPosition::Right : p.x < -(W - R) / 2 ? ButtonPosition::Left : ButtonPosition::Top;
    }
    Vector2 q;
    float rotation = 0;
    switch (edge) {
        // Half the depth beyond the edge puts the button's inner side against the body. Along the
        // edge it keeps clear of the rounded corner: with H = 600, R = 40 and a length of 60, y
        // stays within -230 and 230.
        case ButtonPosition::Right: q = {W / 2 + depth / 2, ClampInsideRT(p.y, bodyRect, true, R + l / 2)}; rotation = 180; break;
        case ButtonPosition::Left: q = {-W / 2 - depth / 2, ClampInsideRT(p.y, bodyRect, true, R + l / 2)}; rotation = 0; break;
        case ButtonPosition::Bottom: q = {ClampInsideRT(p.x, bodyRect, false, R + l / 2), -H / 2 - depth / 2}; rotation = 90; break;
        case ButtonPosition::Top: q = {ClampInsideRT(p.x, bodyRect, false, R + l / 2), H / 2 + depth / 2}; rotation = -90; break;
    }
    // The other button is taken where it stands and is not moved. It sits outside the body
    // already, so comparing with the plain half width is enough to find its edge.
    const Vector2 op = O->Transform().AnchoredPosition();
    const float lo = O->Transform().SizeDelta().y;
    const ButtonPosition otherEdge = op.x > W / 2 ? ButtonPosition::Right : op.x < -W / 2 ? ButtonPosition::Left
                                     : (d.isTablet && op.y < -H / 2) ? ButtonPosition::Bottom : ButtonPosition::Top;
    if (edge == otherEdge) {
        const bool alongX = edge == ButtonPosition::Top || edge == ButtonPosition::Bottom;
        float& b = alongX ? q.x : q.y;
        const float oc = alongX ? op.x : op.y;
        // The distance between the centres at which the two buttons just touch; anything less is a
        // collision.
        const float u = (l + lo) / 2;
        if (std::abs(b - oc) < u) {
            // Half of the straight part of the edge. The button goes to the higher side if the
            // lower has too little room, or if it was higher and there is room there; otherwise to
            // the lower side. Example: L = 200, both buttons 60 long, the other at 100 and this
            // one at 120. Above there is 200 - 100 - 60 = 40, too little, so it goes to 100 - 60 =
            // 40.
            const float L = alongX ? W / 2 - R : H / 2 - R;
            if (oc - lo + L < l || (b > oc && L - oc - lo >= l)) b = oc + u;
            else b = oc - u;
        }
    }
    B->Transform().SetAnchoredPosition(q);
    B->Transform().SetRotation(rotation);
    if (FloatingHandle* handle = (volumeButton ? d.volumeHandle : d.powerHandle).Get()) {
        switch (edge) {
            case ButtonPosition::Right: handle->defaultAddPosition = {70, 0}; break;
            case ButtonPosition::Left: handle->defaultAddPosition = {-70, 0}; break;
            case ButtonPosition::Bottom: handle->defaultAddPosition = {0, -350}; break;
            case ButtonPosition::Top: handle->defaultAddPosition = {0, -70}; break;
        }
        // During a drag the handle is under the pointer, and resetting it would pull it away; the
        // new offset is used once the drag is over.
        if (!handle->InDrag()) handle->ResetPosition();
    }
    // The twins in the side and back views.
    GameObject* sideTwin = (volumeButton ? d.volumeSide : d.powerSide)->Owner();
    GameObject* backTwin = (volumeButton ? d.volumeBack : d.powerBack)->Owner();
    // The side view looks at a phone's right edge and a tablet's bottom edge, so a button on
    // another edge has no twin there.
    const bool onSide = d.isTablet ? edge == ButtonPosition::Bottom : edge == ButtonPosition::Right;
    sideTwin->SetActive(onSide);
    if (onSide) {
        const Vector2 own = sideTwin->Transform().AnchoredPosition();
        // The place along the edge is copied, while the twin's other coordinate belongs to Side.
        // The tablet's side view is turned by 90 degrees, so its local y runs against the front's
        // x, hence the minus sign.
        sideTwin->Transform().SetAnchoredPosition(d.isTablet ? Vector2{own.x, -q.x} : Vector2{own.x, q.y});
    }
    // The back is the front seen from behind, so x changes sign and the rotations for left and
    // right swap below.
    backTwin->Transform().SetAnchoredPosition({-q.x, q.y});
    float backRotation = 0;
    switch (edge) {
        case ButtonPosition::Right: backRotation = 0; break;
        case ButtonPosition::Left: backRotation = 180; break;
        case ButtonPosition::Bottom: backRotation = 90; break;
        case ButtonPosition::Top: backRotation = -90; break;
    }
    backTwin->Transform().SetRotation(backRotation);
}

void DefaultDesigns::CorrectSmartphoneButtonPosition(bool volumeButton) { CorrectButton(*_phone, volumeButton); }
void DefaultDesigns::CorrectTabletButtonPosition(bool volumeButton) { CorrectButton(*_tablet, volumeButton); }

// Draws the body from the side. Front must have run, since W, H and R are read here, and Back must
// follow, because it uses the edge strip d.a as the margin for what it places.
void DefaultDesigns::Side(Device& d, int type, const std::vector<Color>& colors, const std::vector<int>& levels) {
    const Ranges& r = *d.r;
    // A higher level makes a thinner device. On a tablet with 12 to 30, level 0 gives 30, half the
    // levels 21 and the highest 12.
    d.T = r.maxThickness - LevelFraction(d.office, 2, Level(levels, 2)) * static_cast<float>(r.maxThickness - r.minThickness);
    const float length = d.isTablet ? d.W : d.H;
    // The strip too gets narrower with its level, and it may take no more than a fifth of the
    // thickness. A tablet 30 thick would have a strip of 7 at level 0, which is cut to 6.
    d.a = std::min(r.maxSideAnglesWidth * (1.0f - LevelFraction(d.office, 4, Level(levels, 4))), d.T / 5);
    SetSize(d.side.Get(), {d.T, length});
    SetSize(d.sideBody->Owner(), {d.T, length});
    d.sideBody->SetRadius(std::min(d.R, d.T / 2));
    d.sideBody->SetColor(ColorAt(colors, 0));
    SetSize(d.sideStrip->Owner(), {d.a, length});
    // Lies against the left side of the side view, the same place where SideHalves puts its
    // strips.
    SetPos(d.sideStrip->Owner(), {-d.T / 2 + d.a / 2, 0});
    d.sideStrip->SetRadius(d.a / 2);
    d.sideStrip->SetColor(Tone(ColorAt(colors, 0)));
    // A flip's side is its two halves with the hinge between them, where the front's halves meet.
    const bool flip = !d.isTablet && type == 1;
    d.sideBody->Owner()->SetActive(!flip);
    d.sideStrip->Owner()->SetActive(!flip);
    if (d.sideFlip) {
        d.sideFlip->SetActive(flip);
        // Uses the thickness and strip width worked out above, so it cannot be called earlier.
        if (flip) SideHalves(d, ColorAt(colors, 0));
    }
    // The twins fill the face beside the strip but for 2 units, and are kept between 2 and 20
    // wide. A thickness of 21 with a strip of 3 gives 16.
    const float width = std::max(2.0f, std::min(d.T - d.a - 2, 20.0f));
    for (auto* twin : {d.powerSide.Get(), d.volumeSide.Get()}) {
        auto& t = twin->Owner()->Transform();
        // The face left free by the strip is centred at a / 2. The y set by CorrectButton is kept,
        // as is the length below.
        t.SetAnchoredPosition({d.a / 2, t.AnchoredPosition().y});
        t.SetSizeDelta({width, t.SizeDelta().y});
        twin->SetColor(Tone(ColorAt(colors, 0)));
    }
    // The side view stands beside the front (a phone) or below it (a tablet, turned to show its long edge).
    auto& st = d.side->Transform();
    if (d.isTablet) {
        st.SetRotation(90);
        st.SetAnchoredPosition({0, -d.H / 2 - 60 - d.T / 2});
    } else {
        // Leaves 70 units between the phone's right edge and the side view, measured to its near
        // side and not its centre.
        st.SetAnchoredPosition({d.W / 2 + 70 + d.T / 2, 0});
    }
}

void DefaultDesigns::SideHalves(Device& d, Color colour) {
    const Ranges& r = *d.r;
    const float T = d.T, a = d.a;
    // The same length as in Halves, so the side's two parts line up with the front's.
    const float length = std::max(0.0f, (d.H - r.hingeGap) / 2);
    SetSize(d.sideFlip.Get(), {T, d.H});
    for (std::size_t i = 0; i < 2; ++i) {
        Device::SideHalf& h = d.sideHalf[i];
        const float sign = i == 0 ? 1.0f : -1.0f;
        SetPos(h.mask.Get(), {0, sign * (r.hingeGap / 2 + length / 2)});
        SetSize(h.mask.Get(), {T, length});
        // A very thin or very short half limits the corner to half its smaller side, so that
        // opposite corners do not run into each other.
        h.mask->GetComponent<engine::RoundedMask>()->SetRadius(std::min({d.R, T / 2, length / 2}));
        // The colour layer starts after the edge strip, which lies along the half's left side.
        h.texture->Owner()->Transform().SetOffsetMin({a, 0});
        h.texture->Owner()->Transform().SetOffsetMax({0, 0});
        h.texture->SetColor(colour);
        auto& st = h.strip->Owner()->Transform();
        // The strip is anchored to the left edge, so offsets of 0 and a make it exactly a wide,
        // and it meets the colour layer without a gap.
        st.SetOffsetMin({0, 0});
        st.SetOffsetMax({a, 0});
        h.strip->SetRadius(a / 2);
        h.strip->SetColor(Tone(colour));
    }
    // The hinge covers the seam from just past the edge strip and stands out a little on the far side.
    SetPos(d.sideHinge->Owner(), {(a + 6) / 2, 0});
    // Example: with a thickness of 20 and a strip of 4, the hinge is 16 wide around x = 5 and
    // covers -3 to 13. The half ends at 10, so 3 units stand out, and the hinge starts 3 past the
    // strip.
    SetSize(d.sideHinge->Owner(), {std::max(0.0f, T - a), r.hingeBand});
    d.sideHinge->SetRadius(std::min(6.0f, r.hingeBand / 2));
}

// ---- Back and box ------------------------------------------------------------------------------------

namespace {
// The largest centred rectangle that leaves an equal inset on all sides and has its corners on the
// body's rounded corners. A body 300 wide with a radius of 30 has 282.4 of it usable. Elements on
// the back are clamped to this, less the edge strip.
RectValue SafeArea(const DefaultDesigns::Device& d) {
    const float c = DefaultDesigns::CornerInset(d.R);
    return {{}, {d.W - 2 * c, d.H - 2 * c}};
}
}  // namespace

// Holds the camera or the back-cover screen inside the back and off the other one. Just the one
// named by cameraMoves is moved, so a drag does not push its neighbour around.
void DefaultDesigns::CorrectBackElement(Device& d, bool cameraMoves) {
    GameObject* moving = cameraMoves ? d.activeCamera.Get() : d.activeBackScreen.Get();
    GameObject* other = cameraMoves ? d.activeBackScreen.Get() : d.activeCamera.Get();
    // Nothing to do when that element is not there, which is the case for a design without a
    // back-cover screen.
    if (!moving) return;
    const RectValue safe = SafeArea(d);
    RectValue m = Of(moving);
    ClampInsideRT(m, safe, d.a);
    if (other) {
        const RectValue s = Of(other);
        const bool h = CheckHorizontalOverlap(m, s), v = CheckVerticalOverlap(m, s);
        if (h && v) {
            // The direction comes from the last time the two were apart. If they shared some
            // height then, they were side by side, so the element is pushed sideways; otherwise it
            // goes above or below. During a drag this keeps the element on the side it came from.
            RemoveOverlapping(m, s, safe, d.a, !_cameraVerticalOverlap);
        } else {
            // Remembered while the two do not collide, since at the moment of a collision both
            // overlaps are true and say nothing about the direction. Phone and tablet share these
            // flags.
            _cameraHorizontalOverlap = h;
            _cameraVerticalOverlap = v;
        }
    }
    Place(moving, m);
}

void DefaultDesigns::CorrectLogo(Device& d) {
    GameObject* logo = d.logo->Owner();
    const RectValue safe = SafeArea(d);
    // A logo wider than the safe area becomes a square of the safe width. This has to precede the
    // clamping, which would otherwise work with the old size.
    if (safe.size.x < logo->Transform().SizeDelta().x) logo->Transform().SetSizeDelta({safe.size.x, safe.size.x});
    RectValue l = Of(logo);
    ClampInsideRT(l, safe, d.a);
    Place(logo, l);
}

void DefaultDesigns::CorrectTitle(Device& d) {
    GameObject* title = d.title->Owner();
    const RectValue safe = SafeArea(d);
    const Vector2 s = title->Transform().SizeDelta();
    // Width and height are limited separately, since the text fits itself into whatever box it
    // gets. The position is clamped afterwards with the reduced size.
    title->Transform().SetSizeDelta({std::min(s.x, safe.size.x), std::min(s.y, safe.size.y)});
    RectValue t = Of(title);
    ClampInsideRT(t, safe, d.a);
    Place(title, t);
}

void DefaultDesigns::CorrectSmartphoneCameraPosition() { CorrectBackElement(*_phone, true); }
void DefaultDesigns::CorrectSmartphoneBackScreenPosition() { CorrectBackElement(*_phone, false); }
void DefaultDesigns::CorrectSmartphoneLogoPosition() { CorrectLogo(*_phone); }
void DefaultDesigns::CorrectSmartphoneTitlePosition() { CorrectTitle(*_phone); }
void DefaultDesigns::CorrectTabletCameraPosition() { CorrectBackElement(*_tablet, true); }
void DefaultDesigns::CorrectTabletBackScreenPosition() { CorrectBackElement(*_tablet, false); }
void DefaultDesigns::CorrectTabletLogoPosition() { CorrectLogo(*_tablet); }
void DefaultDesigns::CorrectTabletTitlePosition() { CorrectTitle(*_tablet); }

// Draws the back from the sizes left by Front and the strip left by Side. It chooses the visible
// camera and back-cover screen, points their handles at them, and keeps both as the active
// elements that later drags and ElementPositions refer to.
void DefaultDesigns::Back(Device& d, Keys& keys, int type, const std::string& name, const std::vector<int>& designValues,
                          const std::vector<Color>& colors, const std::vector<Vector2>& sizes, const std::vector<Vector2>& positions,
                          bool changePositions, const std::vector<int>& levels, const Sprite& logo, bool canBeUnavailable) {
    const Indexes ix = IndexesOf(d.isTablet);
    const bool flip = !d.isTablet && type == 1;
    if (d.backHinge) {
        d.backHinge->Owner()->SetActive(flip);
        SetSize(d.backHinge->Owner(), {d.W, d.r->hingeBand});
    }
    SetSize(d.back.Get(), {d.W, d.H});
    SetSize(d.backBody->Owner(), {d.W, d.H});
    d.backBody->SetRadius(d.R);
    d.backBody->SetColor(Tone(ColorAt(colors, 0)));
    SetSize(d.backMask.Get(), {d.W, d.H});
    d.backMask->GetComponent<engine::RoundedMask>()->SetRadius(d.R);
    // A soft shadow under the back, as wide as twice the edge strip, within 2..20.
    {
        // For a strip of 3 the shadow has a softness of 6, a spread of 1.5 and an offset of 3
        // downwards.
        const float size = std::clamp(2 * d.a, 2.0f, 20.0f);
        auto* shadow = d.backBody->Owner()->GetComponent<engine::Shadow>();
        shadow->SetRadius(d.R);
        shadow->SetSoftness(size);
        shadow->SetSpread(size / 4);
        shadow->SetOffset({0, -size / 2});
    }
    d.backLayer1->SetColor(ColorAt(colors, 0));
    d.backLayer2->SetColor(ColorAt(colors, 1));
    d.backLayer3->SetColor(ColorAt(colors, 2));
    const int design = Value(designValues, 0);
    const auto& table = d.isTablet ? tabletBackCoverDesigns : smartphoneBackCoverDesigns;
    // Binding the reference relies on the table not being empty, which LoadScene sees to.
    const BackCoverDesign& D = *Pick(table, design);
    d.backLayer1->SetSprite(D.color1);
    // The backlight needs both a design that has one and the switch in design value 2. It
    // exchanges the sprites of layers 2 and 3 and leaves their colours.
    const bool backlight = D.hasBacklight && Value(designValues, 2) > 0;
    d.backLayer2->SetSprite(backlight ? D.backlight2 : D.color2);
    d.backLayer3->SetSprite(backlight ? D.backlight3 : D.color3);
    // An image without a sprite draws as a flat rectangle, as the overlays on the screen do, so an
    // unused layer has to be hidden or it would cover the layers below.
    d.backLayer2->Owner()->SetActive(Raw(d.backLayer2->GetSprite()) != nullptr);
    d.backLayer3->Owner()->SetActive(Raw(d.backLayer3->GetSprite()) != nullptr);
    auto* gradient = d.backLayer1->Owner()->GetComponent<engine::Gradient>();
    // Switched off first, because the previous drawing may have used a design with a gradient.
    // When this design has one, the layer itself turns white and the two colours go to the
    // gradient.
    gradient->SetEnabled(false);
    if (D.backgroundGradient) {
        d.backLayer1->SetColor(Color::White());
        gradient->SetColors(ColorAt(colors, 0), ColorAt(colors, 1));
        gradient->SetAngle(D.backgroundGradientAngle);
        gradient->SetEnabled(true);
    }
    // The design number completes the setting's name, for example SmartphoneDesignUnlocked3. The
    // lock matters only where the caller lets a design be unavailable; other drawings show a
    // locked design as it is.
    const std::string lockKey = std::string(d.isTablet ? "TabletDesignUnlocked" : "SmartphoneDesignUnlocked") + std::to_string(design);
    const bool locked = canBeUnavailable && !Unlocked(d.r->backCoverDesignUnlockedDefault, design, lockKey);
    d.backUnavailable->SetActive(locked);
    if (locked) AddKey(keys, "incompatibility.back_cover_design_unavailable");

    // Cameras.
    for (auto& list : d.cameras)
        for (auto& c : list) c->Owner()->SetActive(false);
    // Level 0 is one camera and level 3 is four, so one camera block is visible on every back.
    const int count = std::clamp(Level(levels, ix.camera), 0, 3);
    const int style = std::clamp(Level(levels, ix.cameraStyle), 0, kCameraStyles - 1);
    engine::Image* camera = d.cameras[static_cast<std::size_t>(count)][static_cast<std::size_t>(style)].Get();
    camera->Owner()->SetActive(true);
    d.activeCamera = camera->Owner();
    // The block is scaled by the square root of the body's size against the largest body, so it
    // shrinks less than the device does.
    const float k = std::sqrt(GetSizeRatio({d.W, d.H}, {static_cast<float>(d.r->maxWidth), static_cast<float>(d.r->maxHeight)}, true));
    auto& ct = camera->Owner()->Transform();
    ct.SetLocalScale({k, k});
    if (camera->GetSprite()) ct.SetSizeDelta({camera->GetSprite()->Width(), camera->GetSprite()->Height()});
    // Style 6 on a phone runs across the whole back. The width is divided by the scale that is
    // applied afterwards, so the result is W + 3 whatever the scale: for W = 300 and 0.9, 336.7 *
    // 0.9 = 303.
    if (!d.isTablet && style == 6 && k > 0) ct.SetSizeDelta({(d.W + 3) / k, ct.SizeDelta().y});
    if (changePositions) ct.SetAnchoredPosition(At(positions, 2));
    d.cameraHandle->target = camera->Owner();
    // The handle hangs 100 units below the block's lower edge. A block 120 high at a scale of 0.9
    // gives -54 - 100 = -154.
    d.cameraHandle->defaultAddPosition = {0, -(ct.SizeDelta().y * k) / 2 - 100};
    d.cameraHandle->ResetPosition();
    CorrectBackElement(d, true);

    // Back-cover screen.
    const int screenLevel = std::clamp(Level(levels, ix.backScreen), 0, static_cast<int>(d.backScreens.size()) - 1);
    for (std::size_t i = 1; i < d.backScreens.size(); ++i) d.backScreens[i]->SetActive(static_cast<int>(i) == screenLevel);
    // An empty reference stands for no screen; CorrectBackElement and ElementPositions both test
    // for it.
    d.activeBackScreen = screenLevel > 0 ? d.backScreens[static_cast<std::size_t>(screenLevel)] : Ref<GameObject>();
    if (changePositions && d.activeBackScreen) SetPos(d.activeBackScreen.Get(), At(positions, 3));
    if (screenLevel <= 0) {
        // Without a screen the handle has nothing to hold, and it may still be showing from an
        // earlier design.
        d.backScreenHandle->Owner()->SetActive(false);
    } else {
        auto& st = d.activeBackScreen->Transform();
        d.backScreenHandle->target = d.activeBackScreen;
        d.backScreenHandle->defaultAddPosition = {0, -(st.SizeDelta().y * st.LocalScale().y) / 2 - 100};
        d.backScreenHandle->ResetPosition();
    }
    // The screen is corrected after the camera, so it is the screen that finally makes way if the
    // two collide.
    CorrectBackElement(d, false);
    CorrectLogo(d);
    CorrectTitle(d);

    d.powerBack->SetColor(Tone(ColorAt(colors, 0)));
    d.volumeBack->SetColor(Tone(ColorAt(colors, 0)));

    // Title and logo.
    auto& random = engine::Random::Instance();
    // The title uses design values 3 to 6: shown, font, gradient angle and glow. The logo uses 7
    // to 9 in the same manner, without a font.
    const bool titleShown = Value(designValues, 3) > 0;
    d.title->Owner()->SetActive(titleShown);
    d.titleGlow->Owner()->SetActive(false);
    if (titleShown) {
        d.title->SetText(name);
        d.title->SetFont(DesignFonts::Font(Value(designValues, 4)));
        // White lets the gradient's two colours appear as they are.
        d.title->SetColor(Color::White());
        auto* g = d.title->Owner()->GetComponent<engine::Gradient>();
        g->SetColors(ColorAt(colors, 3), ColorAt(colors, 4));
        g->SetAngle(static_cast<float>(Value(designValues, 5)));
        d.titleGlow->Owner()->SetActive(Value(designValues, 6) > 0);
        // The glow follows the shape of its own label, so text and font must match the title's;
        // LateUpdate supplies place and size.
        d.titleGlow->SetText(name);
        d.titleGlow->SetFont(d.title->FontName());
        if (Value(designValues, 6) > 0) {
            // A glow of about 25 units, a little different on every drawing, in the gradient's first colour.
            auto* glow = d.titleGlow->Owner()->GetComponent<engine::Glow>();
            glow->SetRadius(random.RangeFloat(24.0f, 26.0f));
            // The halo is slightly weaker than the colour itself and keeps the colour's own
            // transparency in proportion.
            glow->SetColor(ColorAt(colors, 3).WithAlpha(0.85f * ColorAt(colors, 3).a));
        }
        if (changePositions) {
            SetPos(d.title->Owner(), At(positions, 4));
            SetSize(d.title->Owner(), At(sizes, 0));
        }
    }
    const bool logoShown = Value(designValues, 7) > 0;
    d.logo->Owner()->SetActive(logoShown);
    d.logoGlow->Owner()->SetActive(false);
    if (logoShown) {
        d.logo->SetSprite(logo);
        d.logo->SetColor(Color::White());
        auto* g = d.logo->Owner()->GetComponent<engine::Gradient>();
        g->SetColors(ColorAt(colors, 5), ColorAt(colors, 6));
        g->SetAngle(static_cast<float>(Value(designValues, 8)));
        d.logoGlow->Owner()->SetActive(Value(designValues, 9) > 0);
        d.logoGlow->SetSprite(logo);
        if (Value(designValues, 9) > 0) {
            auto* glow = d.logoGlow->Owner()->GetComponent<engine::Glow>();
            glow->SetRadius(random.RangeFloat(24.0f, 26.0f));
            glow->SetColor(ColorAt(colors, 5).WithAlpha(0.85f * ColorAt(colors, 5).a));
        }
        if (changePositions) {
            SetPos(d.logo->Owner(), At(positions, 5));
            SetSize(d.logo->Owner(), At(sizes, 1));
        }
    }
    if (flip) {
        // As with the side buttons, a camera or screen lying over the flip's hinge band is
        // reported and not moved.
        const RectValue band{{}, {d.W, d.r->hingeBand}};
        if (CheckVerticalOverlap(Of(d.activeCamera.Get()), band)) AddKey(keys, "incompatibility.camera_position");
        if (screenLevel > 0 && CheckVerticalOverlap(Of(d.activeBackScreen.Get()), band)) AddKey(keys, "incompatibility.back_screen_position");
    }
}

// Draws the box and what lies beside it. It needs nothing from the other views, since the box has
// a fixed size and the accessories depend on levels alone.
void DefaultDesigns::Box(Device& d, Keys& keys, const std::string& name, const std::vector<int>& designValues,
                         const std::vector<Color>& colors, const std::vector<Vector2>& sizes, const std::vector<Vector2>& positions,
                         bool changePositions, const std::vector<int>& levels, const Sprite& logo, bool canBeUnavailable) {
    d.stylus->Owner()->SetActive(Level(levels, 61) > 0);
    // Moving the box 125 to the left makes room for a phone's charger: the box then ends at 180 -
    // 125 = 55, and the charger begins at 150 - 60 = 90.
    bool shiftBox = Level(levels, 57) > 0;
    if (d.charger) d.charger->Owner()->SetActive(shiftBox);
    if (d.keyboard) d.keyboard->Owner()->SetActive(Level(levels, 62) > 0);
    SetPos(d.boxGroup.Get(), shiftBox ? Vector2{-125, 0} : Vector2{});
    d.boxLayer1->SetColor(ColorAt(colors, 7));
    d.boxLayer2->SetColor(ColorAt(colors, 8));
    d.boxLayer3->SetColor(ColorAt(colors, 9));
    d.boxText->SetColor(ColorAt(colors, 10));
    d.boxLogo->SetColor(ColorAt(colors, 11));
    d.boxLogo->SetSprite(logo);
    const int design = Value(designValues, 10);
    const BoxDesign& B = *Pick(d.isTablet ? tabletBoxDesigns : smartphoneBoxDesigns, design);
    auto* gradient = d.boxGroup->GetComponent<engine::Gradient>();
    // Cleared before each drawing, as on the back, so a gradient from the previous design does not
    // remain.
    gradient->SetEnabled(false);
    if (B.backgroundGradient) {
        d.boxLayer1->SetColor(Color::White());
        gradient->SetColors(ColorAt(colors, 7), ColorAt(colors, 8));
        gradient->SetAngle(B.backgroundGradientAngle);
        gradient->SetEnabled(true);
    }
    d.boxLayer2->SetSprite(B.color2);
    d.boxLayer3->SetSprite(B.color3);
    d.boxLayer2->Owner()->SetActive(Raw(B.color2) != nullptr);
    d.boxLayer3->Owner()->SetActive(Raw(B.color3) != nullptr);
    d.boxText->SetText(name);
    d.boxText->SetFont(DesignFonts::Font(Value(designValues, 11)));
    // Text and logo take entries 6 and 7 of the positions and entries 2 and 3 of the sizes, the
    // same order in which ElementPositions and ElementSizes give them back.
    if (changePositions) {
        SetPos(d.boxText->Owner(), At(positions, 6));
        SetSize(d.boxText->Owner(), At(sizes, 2));
        SetPos(d.boxLogo->Owner(), At(positions, 7));
        SetSize(d.boxLogo->Owner(), At(sizes, 3));
    }
    const std::string lockKey = std::string(d.isTablet ? "TabletBoxUnlocked" : "SmartphoneBoxUnlocked") + std::to_string(design);
    const bool locked = canBeUnavailable && !Unlocked(d.r->boxDesignUnlockedDefault, design, lockKey);
    d.boxUnavailable->SetActive(locked);
    if (locked) AddKey(keys, "incompatibility.box_design_unavailable");
    // The box's handles appear only in drawings where designs can be locked.
    d.boxHandles->SetActive(canBeUnavailable);
}

DefaultDesigns::Keys DefaultDesigns::DrawDevice(Device& d, const std::string& name, int type, bool frontCameraTop,
                                                const std::vector<int>& designValues, const std::vector<Color>& colors,
                                                const std::vector<Vector2>& givenSizes, const std::vector<Vector2>& givenPositions,
                                                bool changePositions, std::vector<int>& levels, Sprite logo, GameObject* area,
                                                const std::optional<OsData>& osData, bool canBeUnavailable, bool hideButtons) {
    (d.isTablet ? _tabletOsData : _osData) = osData;
    // Without an area the device stays under its current parent. With one, anchors, position and
    // scale are set anew so the drawing sits unscaled in the middle of its new parent.
    if (area) {
        d.parent->SetParent(area, false);
        d.parent->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        d.parent->Transform().SetAnchoredPosition({0, 0});
        d.parent->Transform().SetLocalScale({1, 1});
    }
    d.parent->SetActive(true);
    // The buttons hang directly on the area and not on the device, so they do not follow changes
    // to the device's own transform. They get the normal layout only when the area changes, which
    // lets a full-screen layout survive a redraw.
    if (area && d.buttonsParent->Parent() != area) {
        d.buttonsParent->SetParent(area, false);
        SetButtonsPosition(d, false);
    }
    d.buttonsParent->SetActive(!hideButtons);
    // Set before Front runs, because ScreenSize takes the type from the device and not from a
    // parameter. A tablet has no folding forms.
    d.type = d.isTablet ? 0 : std::clamp(type, 0, 2);
    ClampLevels(d.office, levels);
    // Twice the longest side the ranges allow, so a tablet with widths up to 700 has a reach of
    // 1400.
    const float reach = 2.0f * static_cast<float>(std::max(d.r->maxWidth, d.r->maxHeight));
    const auto sizes = Bounded(givenSizes, reach, true, "sizes");
    const auto positions = Bounded(givenPositions, reach, false, "positions");
    Keys keys;
    // Front, Side and Back must keep this order: Back uses the body size and radius from Front and
    // the strip width from Side.
    Front(d, keys, d.type, frontCameraTop, designValues, colors, positions, changePositions, levels);
    Side(d, d.type, colors, levels);
    Back(d, keys, d.type, name, designValues, colors, sizes, positions, changePositions, levels, logo, canBeUnavailable);
    Box(d, keys, name, designValues, colors, sizes, positions, changePositions, levels, logo, canBeUnavailable);
    // Set after Front has run, so that the first drawing does not try to carry buttons over from a
    // body that had no size.
    d.drawn = true;
    // Puts the glows in place at once, without waiting for the next frame.
    LateUpdate();
    return keys;
}

DefaultDesigns::Keys DefaultDesigns::SetSmartphoneDesign(const std::string& smartphoneName, int smartphoneType,
                                                         const std::vector<int>& designValues, const std::vector<Color>& colors,
                                                         const std::vector<Vector2>& sizes, const std::vector<Vector2>& positions,
                                                         bool changePositions, std::vector<int>& addValues, Sprite logo,
                                                         GameObject* smartphoneArea, const std::optional<OsData>& osData,
                                                         bool canBeUnavailable, bool hideButtons) {
    // The phone's front camera is always on the top edge, so the flag is fixed here. addValues is
    // changed by the call: it comes back clamped and with reduced screen levels if the screen did
    // not fit.
    return DrawDevice(*_phone, smartphoneName, smartphoneType, true, designValues, colors, sizes, positions, changePositions,
                      addValues, std::move(logo), smartphoneArea, osData, canBeUnavailable, hideButtons);
}

DefaultDesigns::Keys DefaultDesigns::SetTabletDesign(const std::string& tabletName, bool frontCameraTop,
                                                     const std::vector<int>& designValues, const std::vector<Color>& colors,
                                                     const std::vector<Vector2>& sizes, const std::vector<Vector2>& positions,
                                                     bool changePositions, std::vector<int>& addValues, Sprite logo,
                                                     GameObject* tabletArea, const std::optional<OsData>& osData,
                                                     bool canBeUnavailable, bool hideButtons) {
    // Passes type 0, as a tablet has no form to choose. addValues comes back changed in the same
    // way as for a phone.
    return DrawDevice(*_tablet, tabletName, 0, frontCameraTop, designValues, colors, sizes, positions, changePositions, addValues,
                      std::move(logo), tabletArea, osData, canBeUnavailable, hideButtons);
}

// ---- Processor ---------------------------------------------------------------------------------------

bool DefaultDesigns::SetCpuDesign(const std::string& name, const std::vector<int>& designValues, const std::vector<Color>& colors,
                                  const std::vector<Vector2>& givenSizes, const std::vector<Vector2>& givenPositions,
                                  bool changePositions, const std::vector<int>&, Sprite logo, GameObject* cpuArea,
                                  bool isCreation, GameObject* designUnavailable) {
    // Draws the chip in full in every case. The result is false only while a design is being
    // created and the chosen look is still locked.
    Cpu& c = *_cpu;
    GameObject* chip = c.chip.Get();
    const Vector2 chipSize = chip->Transform().SizeDelta();
    // The chip is built at 420 by 420, so stored values reach 840 at most. The 1 keeps the range
    // from collapsing if the chip had no size.
    const float reach = 2.0f * std::max({chipSize.x, chipSize.y, 1.0f});
    const auto sizes = Bounded(givenSizes, reach, true, "sizes");
    const auto positions = Bounded(givenPositions, reach, false, "positions");
    if (cpuArea) {
        chip->SetParent(cpuArea, false);
        chip->Transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        chip->Transform().SetAnchoredPosition({0, 0});
        chip->Transform().SetLocalScale({1, 1});
        // Draws the chip behind whatever else the area contains.
        chip->SetAsFirstSibling();
    }
    chip->SetActive(true);
    if (c.logo) c.logo->SetSprite(logo);
    if (changePositions) {
        SetPos(c.text->Owner(), At(positions, 0));
        SetSize(c.text->Owner(), At(sizes, 0));
        // The handles are laid out around the element, so they have to be placed again once it has
        // its new size. The logo below needs the same.
        if (auto* d = c.text->Owner()->GetComponent<DraggableObject>()) d->UpdateSize();
        SetPos(c.logo->Owner(), At(positions, 1));
        SetSize(c.logo->Owner(), At(sizes, 1));
        if (auto* d = c.logo->Owner()->GetComponent<DraggableObject>()) d->UpdateSize();
    }
    const int design = Value(designValues, 0);
    // A design number past the list shows the last chip, while the lock test below uses the number
    // as given.
    c.chipImage->SetSprite(cpuDesignSprites.empty() ? nullptr : *Pick(cpuDesignSprites, design));
    c.text->SetText(name);
    c.text->SetFont(DesignFonts::Font(Value(designValues, 1)));
    c.text->SetColor(ColorAt(colors, 0));
    c.logo->SetColor(ColorAt(colors, 1));
    c.drawn = true;
    if (isCreation) {
        const bool unlocked = Unlocked(cpuDesignUnlockedDefault, design, "CpuDesignUnlocked" + std::to_string(design));
        if (designUnavailable) designUnavailable->SetActive(!unlocked);
        if (!unlocked) {
            // The handles depend on whether the caller gave a lock overlay, not on the lock
            // itself, so marking and logo can be moved on a locked look too.
            c.handles->SetActive(designUnavailable != nullptr);
            return false;
        }
    }
    c.handles->SetActive(designUnavailable != nullptr);
    return true;
}

// ---- What the writer reads ---------------------------------------------------------------------------

bool DefaultDesigns::HasDrawn(int officeID) const {
    // The office numbers are 0 for the phone, 1 for the tablet and 2 for the chip. Another number,
    // or a drawing that was not built, counts as not drawn.
    if (officeID == 0) return _phone && _phone->drawn;
    if (officeID == 1) return _tablet && _tablet->drawn;
    if (officeID == 2) return _cpu && _cpu->drawn;
    return false;
}

std::vector<Vector2> DefaultDesigns::ElementSizes(int officeID) const {
    // The order is the one the drawing methods read: marking and logo for the chip, otherwise
    // title, logo, box text and box logo. Changing it would mix up elements when the values are
    // passed back into a draw.
    if (officeID == 2) return {_cpu->text->Owner()->Transform().SizeDelta(), _cpu->logo->Owner()->Transform().SizeDelta()};
    const Device& d = officeID == 1 ? *_tablet : *_phone;
    // Reads the live elements, so sizes changed by a handle or limited by the drawing are what the
    // caller gets.
    return {d.title->Owner()->Transform().SizeDelta(), d.logo->Owner()->Transform().SizeDelta(),
            d.boxText->Owner()->Transform().SizeDelta(), d.boxLogo->Owner()->Transform().SizeDelta()};
}

std::vector<Vector2> DefaultDesigns::ElementPositions(int officeID) const {
    if (officeID == 2) return {_cpu->text->Owner()->Transform().AnchoredPosition(), _cpu->logo->Owner()->Transform().AnchoredPosition()};
    const Device& d = officeID == 1 ? *_tablet : *_phone;
    // Camera and back-cover screen may not be there; they then count as the origin, which keeps
    // the later entries at their indexes.
    auto pos = [](const GameObject* o) { return o ? o->Transform().AnchoredPosition() : Vector2{}; };
    // Entries 0 to 7 match what the draw reads: 0 and 1 in Front, 2 to 5 in Back, 6 and 7 in Box.
    return {pos(d.powerFront->Owner()), pos(d.volumeFront->Owner()), pos(d.activeCamera.Get()), pos(d.activeBackScreen.Get()),
            pos(d.title->Owner()), pos(d.logo->Owner()), pos(d.boxText->Owner()), pos(d.boxLogo->Owner())};
}

std::vector<GameObject*> DefaultDesigns::Handles(int officeID) const {
    // The chip's handles are reached through their common group.
    if (officeID == 2) return {_cpu->handles.Get()};
    const Device& d = officeID == 1 ? *_tablet : *_phone;
    // The box handles are not in this list, because their own group shows and hides them together.
    std::vector<GameObject*> all;
    for (auto* h : {d.powerHandle.Get(), d.volumeHandle.Get(), d.cameraHandle.Get(), d.backScreenHandle.Get(), d.titleHandle.Get(),
                    d.logoHandle.Get()})
        all.push_back(h->Owner());
    for (auto* h : {d.titleSizeHandle.Get(), d.logoSizeHandle.Get()}) all.push_back(h->Owner());
    return all;
}

// ---- Views, controls and power -----------------------------------------------------------------------

void DefaultDesigns::SetPreviewType(Device& d, int id) {
    int& current = d.isTablet ? _tabletPreviewType : _previewType;
    // Choosing the current view again does nothing, so its button does not fade down and up.
    // Numbers outside 0 to 2 are refused before they can index a button.
    if (id == current || id < 0 || id > 2) return;
    // Dims the button of the view being left, and therefore has to run before current is
    // overwritten.
    engine::Tweens::GraphicAlpha(d.buttons[static_cast<std::size_t>(current)].Get(), kDim, 0.25f).SetEase(engine::Ease::InOutSine);
    current = id;
    d.front->SetActive(id == 0);
    d.back->SetActive(id == 1);
    // The side view accompanies both front and back; it disappears only for the box.
    d.side->SetActive(id == 0 || id == 1);
    d.box->SetActive(id == 2);
    engine::Tweens::GraphicAlpha(d.buttons[static_cast<std::size_t>(id)].Get(), kLit, 0.25f).SetEase(engine::Ease::InOutSine);
    // A view change ends open position editing: first through this hook, if one is set, then for
    // camera and back-cover screen, whose handles live in the back view.
    if (confirmPositionRows) confirmPositionRows();
    EndPositionEditing(d.cameraHandle->Owner(), cameraPositionObject.Get());
    EndPositionEditing(d.backScreenHandle->Owner(), backCoverScreenPositionObject.Get());
}

void DefaultDesigns::SetSmartphonePreviewType(int id) { SetPreviewType(*_phone, id); }
void DefaultDesigns::SetTabletPreviewType(int id) { SetPreviewType(*_tablet, id); }

void DefaultDesigns::ShowComponentsPreview(bool tabletDevice, bool shown) {
    Device& d = tabletDevice ? *_tablet : *_phone;
    d.componentsPreview->SetActive(shown);
}

void DefaultDesigns::ClickPower(Device& d) {
    // A reference to the device's own flag, so that flipping it below changes the stored state at
    // once. The picture follows during the fade.
    bool& on = d.isTablet ? _tabletOn : _smartphoneOn;
    const auto& os = d.isTablet ? _tabletOsData : _osData;
    const bool componentsShown = d.componentsPreview && d.componentsPreview->ActiveSelf();
    // Switching on needs system data and a screen not taken up by the component preview. Switching
    // off passes in every case, so a device cannot get stuck in the on state.
    if (!on && (componentsShown || !os)) return;
    on = !on;
    engine::Tweens::GraphicAlpha(d.buttons[3].Get(), on ? kLit : kDim, 0.25f);
    GameObject* hider = d.osHider.Get();
    auto* hiderImage = hider->GetComponent<engine::Image>();
    // Starts the cover transparent again, whatever an earlier fade left behind, and places it over
    // the system preview, which may have been added to the screen after it.
    hiderImage->SetColor(Color{0, 0, 0, 0});
    hider->SetActive(true);
    hider->SetAsLastSibling();
    // The swap runs a quarter of a second later, when the device's flag or data may have changed,
    // so it works on copies taken now.
    const bool switchingOn = on;
    const bool tabletDevice = d.isTablet;
    const std::optional<OsData> data = os;
    Ref<GameObject> area = d.osArea;
    auto action = [switchingOn, tabletDevice, data, area] {
        // Looked up when the cover is closed, not at the click. With no preview for this device
        // the fade still runs and nothing is swapped.
        MobileOSPreview* preview = tabletDevice ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS;
        if (!preview) return;
        if (switchingOn && data) {
            // An empty level list is passed as no list at all, so the reader can tell absent
            // levels from given ones.
            const DesignArrays design = DesignString::Read(3, data->designString, data->addValues.empty() ? std::nullopt
                                                                                                         : std::optional<std::vector<int>>(data->addValues));
            preview->UpdateDesign(data->seriesName, data->versionName, design.addValues, design.designValues, design.colors, nullptr,
                                  nullptr, nullptr);
            preview->RunOnDevice(area.Get());
        } else if (!switchingOn) {
            preview->DisableOnDevice();
        }
    };
    auto seq = engine::Tweens::NewSequence();
    // A quarter of a second to black, the swap while nothing is visible, and a quarter of a second
    // back. The callback must stay between the two fades, or the change would be seen.
    seq.Append(engine::Tweens::GraphicAlpha(hiderImage, 1.0f, 0.25f));
    seq.AppendCallback(action);
    seq.Append(engine::Tweens::GraphicAlpha(hiderImage, 0.0f, 0.25f));
    // The cover is switched off once it is transparent. The reference is tested because the
    // element may have been destroyed during the fade.
    seq.AppendCallback([ref = Ref<GameObject>(hider)] {
        if (ref) ref->SetActive(false);
    });
}

void DefaultDesigns::ClickSmartphonePowerButton() { ClickPower(*_phone); }
void DefaultDesigns::ClickTabletPowerButton() { ClickPower(*_tablet); }
void DefaultDesigns::SwitchSmartphoneOff() {
    // ClickPower toggles, so without this test switching off a device that is already off would
    // try to turn it on.
    if (_smartphoneOn) ClickPower(*_phone);
}
void DefaultDesigns::SwitchTabletOff() {
    if (_tabletOn) ClickPower(*_tablet);
}

// Arranges the controls as a column at the right edge in full screen, or as a row at the bottom
// otherwise. Size, scale and position come with the anchors, since their meaning depends on the
// edge.
void DefaultDesigns::SetButtonsPosition(Device& d, bool fullScreen) {
    auto& t = d.buttonsParent->Transform();
    const Ranges& r = *d.r;
    const Vector2 anchor = fullScreen ? Vector2{1, 0.5f} : Vector2{0.5f, 0};
    t.SetAnchors(anchor, anchor);
    const float scale = fullScreen ? r.fullScreenButtonsScale : r.normalButtonsScale;
    t.SetLocalScale({scale, scale});
    t.SetSizeDelta(fullScreen ? Vector2{100, 550} : Vector2{550, 100});
    t.SetAnchoredPosition(fullScreen ? r.fullScreenButtonsPosition : r.normalButtonsPosition);
    // The column runs from 165 at the top down to -165, the row from -165 at the left to 165, so
    // the first button is at the top or at the left and the spacing of 110 is the same as in
    // BuildDevice.
    for (int i = 0; i < 4; ++i)
        SetPos(d.buttons[static_cast<std::size_t>(i)]->Owner(), fullScreen ? Vector2{0, (1.5f - i) * 110.0f} : Vector2{(i - 1.5f) * 110.0f, 0});
}

void DefaultDesigns::SetSmartphoneButtonsPosition(bool fullScreen) { SetButtonsPosition(*_phone, fullScreen); }
void DefaultDesigns::SetTabletButtonsPosition(bool fullScreen) { SetButtonsPosition(*_tablet, fullScreen); }
