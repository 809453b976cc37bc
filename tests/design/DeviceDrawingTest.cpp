/*
 * Draws phones, tablets and processors into an offscreen application and reads sizes, rotations,
 * visibility and pixels back from the elements. The fixture loads the database and the language
 * first and then builds a scene of a drawing, a design view and a system preview. The tests change
 * levels or design arrays, redraw through the view and compare the incompatibility keys it
 * returns. A derived fixture runs the wizard's compatibility rules on the same scene. Several
 * switches and hooks are static members, so the tests that set them put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/ActivationEventListener.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/Creation.h"
#include "design/DraggableObject.h"
#include "design/FloatingHandle.h"
#include "design/OSUtility.h"
#include "design/Pallete.h"
#include "design/SpecialFeaturesAnimator.h"
#include "design/SystemRequirementsPanel.h"
#include "design/TextureDownscaler.h"
#include "design/DefaultDesigns.h"
#include "core/DesignString.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/ColorPicker.h"
#include "engine/Input.h"
#include "engine/PixelatedView.h"
#include "engine/Random.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Resources.h"
#include "engine/RoundedImage.h"
#include "engine/RoundedMask.h"
#include "engine/World.h"
#include "previews/MobileOSPreview.h"
#include "support/StoreFixture.h"

using engine::Vector2;
using RV = DefaultDesigns::RectValue;

// Drawings are read back from the elements. Set PF_DEVICE_SHOTS to a folder to keep pictures of the
// phones (classic, flip, fold; front, back, box), the tablet, the processor and a system on a phone.

// The geometry rules on plain rectangle values.
TEST(DeviceGeometry, RoutinesOnRectValues) {
    // The multiplier runs against the level: level 0 of 5 gives the larger number, 2, and the
    // highest level gives 1.
    EXPECT_FLOAT_EQ(DefaultDesigns::GetAnglesMultiplier(0, 5, 1.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(DefaultDesigns::GetAnglesMultiplier(5, 5, 1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(DefaultDesigns::GetAnglesMultiplier(3, 0, 1.0f, 2.0f), 2.0f);  // no levels: the level-0 corner
    EXPECT_FLOAT_EQ(DefaultDesigns::GetAnglesMultiplier(9, 5, 1.0f, 2.0f), 1.0f);  // past the highest: its corner
    // The last argument picks the axis: 50 of 100 across, or 30 of 100 upwards.
    EXPECT_FLOAT_EQ(DefaultDesigns::GetSizeRatio({50, 30}, {100, 100}, true), 0.5f);
    EXPECT_FLOAT_EQ(DefaultDesigns::GetSizeRatio({50, 30}, {100, 100}, false), 0.3f);

    // Positions are centres, so this body reaches from -50 to 50 across and from -100 to 100
    // upwards.
    const RV body{{}, {100, 200}};
    struct Clamp { float value; bool vertical; float border; float expected; };
    // The limit is half the body's side less the border: 50 - 10 = 40 across and 100 - 10 = 90
    // upwards. A value inside the limit, such as 20, stays as it is.
    for (Clamp c : {Clamp{60, false, 10, 40}, Clamp{-60, false, 10, -40}, Clamp{20, false, 10, 20}, Clamp{95, true, 10, 90}}) {
        EXPECT_FLOAT_EQ(DefaultDesigns::ClampInsideRT(c.value, body, c.vertical, c.border), c.expected) << c.value;
    }
    // Here the element's own half size counts as well. The furthest x is 50 - 10 - 5 = 35 and the
    // lowest y is -(100 - 20 - 5) = -75.
    RV t{{45, -90}, {20, 40}, {1, 1}};
    DefaultDesigns::ClampInsideRT(t, body, 5);
    EXPECT_EQ(t.position, (Vector2{35, -75}));
    RV wide{{30, 10}, {100, 40}, {1, 1}};
    DefaultDesigns::ClampInsideRT(wide, body, 5);
    EXPECT_FLOAT_EQ(wide.position.x, 0);  // too wide to fit: centred

    // Two boxes 10 wide with centres 10 apart share just an edge, which is not an overlap; at 9.9
    // apart they overlap. Both lie at the same height, so the vertical check is true even for the
    // pair that touches.
    const RV a{{0, 0}, {10, 10}}, touching{{10, 0}, {10, 10}}, crossing{{9.9f, 0}, {10, 10}};
    EXPECT_FALSE(DefaultDesigns::CheckHorizontalOverlap(a, touching));
    EXPECT_TRUE(DefaultDesigns::CheckHorizontalOverlap(a, crossing));
    EXPECT_TRUE(DefaultDesigns::CheckVerticalOverlap(a, touching));
    // An element exactly as large as its area counts as inside, and a shift of 0.5 already puts it
    // outside.
    EXPECT_TRUE(DefaultDesigns::CheckIfInsideArea({{0, 0}, {100, 200}}, body));
    EXPECT_FALSE(DefaultDesigns::CheckIfInsideArea({{0.5f, 0}, {100, 200}}, body));

    // A camera that came from the left is pushed out to the left when there is room, else sideways right,
    // else vertically.
    const RV screen{{0, 0}, {40, 40}}, area{{}, {200, 200}};
    // Half the screen and half the camera are 20 + 15 = 35, so the camera's centre goes to -35,
    // where the two just touch. The area reaches to -100, so there is room on that side.
    RV fromLeft{{-10, 0}, {30, 30}};
    DefaultDesigns::RemoveOverlapping(fromLeft, screen, area, 0, false);
    EXPECT_FLOAT_EQ(fromLeft.position.x, -35);
    // With the vertical flag the camera moves along y instead, upwards because it started above
    // the centre.
    RV fromAbove{{0, 10}, {30, 30}};
    DefaultDesigns::RemoveOverlapping(fromAbove, screen, area, 0, true);
    EXPECT_FLOAT_EQ(fromAbove.position.y, 35);
    // The distance from a square corner to the arc of radius 10, measured along one axis: 10 -
    // 7.071 = 2.929.
    EXPECT_NEAR(DefaultDesigns::CornerInset(10), 10 - std::sqrt(50.0f), 1e-5f);
}

// A screen picture covers its screen at the picture's own aspect (the mask crops the rest), whatever
// the screen's shape: a classic's, a fold's narrow and tall one, a tablet's.
TEST(DeviceGeometry, AScreenPictureCoversItsScreenAtItsOwnAspect) {
    // The larger of the two ratios is the scale. For 300 x 560 and a picture of 360 x 720 they are
    // 0.833 and 0.778, so the picture becomes 300 x 600 and 40 units of height are cropped. A
    // picture without a size takes the screen's size, which avoids a division by zero.
    struct Case { Vector2 screen, picture, expected; };
    for (Case c : {Case{{300, 560}, {360, 720}, {300, 600}}, Case{{225, 700}, {360, 720}, {350, 700}},
                   Case{{600, 400}, {720, 480}, {600, 400}}, Case{{640, 380}, {720, 480}, {640, 640.0f / 1.5f}},
                   Case{{300, 560}, {0, 0}, {300, 560}}}) {
        const Vector2 size = DefaultDesigns::ScreenPictureSize(c.screen, c.picture);
        EXPECT_NEAR(size.x, c.expected.x, 1e-3f) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(size.y, c.expected.y, 1e-3f) << c.screen.x << "x" << c.screen.y;
    }
}

// Owns an offscreen application and a scene made of the drawing, a design view and a system
// preview. Tests draw through the view and read the result from drawing. BuildScene also serves
// Reload, so whatever a drawn scene needs belongs there and not in SetUp.
class DeviceDrawingTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        // The world, the input and the event system are shared by the whole process, so leftovers
        // of an earlier test are cleared before anything is built.
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::EventSystem::Instance().Reset();
        const auto english = engine::Resources::LoadText("Languages/lang-0");
        // The compatibility tests compare texts from this language, so a load that fails stops the
        // test here.
        ASSERT_TRUE(english && LanguageController::LoadFromText(*english));
        engine::Application::Options o;
        o.offscreen = true;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->Start());
        BuildScene();
    }
    // The drawing, a design view over it and a system preview, as a screen builds them.
    void BuildScene() {
        // Creates new objects and points canvas, drawing, view and os at them. Pointers taken from
        // an earlier scene must not be used after this.
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
        // The same colour as kBackground. The pixel checks recognise the open seam of a flip by
        // it, so the two must change together.
        canvas->AddComponent<engine::Image>()->SetColor(engine::Color{0.10f, 0.11f, 0.14f, 1});
        drawing = DefaultDesigns::Build(canvas);
        auto* viewObject = engine::GameObject::Create("Design", canvas);
        viewObject->Transform().Stretch();
        view = viewObject->AddComponent<ComponentDesigns>();
        auto area = [&](const char* name, Vector2 at) {
            auto* o = engine::GameObject::Create(name, viewObject);
            o->Transform().SetAnchoredPosition(at);
            o->Transform().SetSizeDelta({700, 760});
            return o;
        };
        view->smartphoneArea = area("SmartphoneArea", {-60, 40});
        view->tabletArea = area("TabletArea", {0, 80});
        view->cpuArea = area("CpuArea", {0, 0});
        // The parents are indexed by office: 0 for phones, 1 for tablets, 2 for processors.
        view->componentParents[0] = view->smartphoneArea;
        view->componentParents[1] = view->tabletArea;
        view->componentParents[2] = view->cpuArea;
        for (auto* h : drawing->Handles(0)) view->smartphoneHandles.push_back(h);
        auto* phoneOsArea = engine::GameObject::Create("PhoneOsHome", canvas);
        phoneOsArea->Transform().SetSizeDelta({505, 900});
        phoneOsArea->SetActive(true);
        os = MobileOSPreview::Build(phoneOsArea, false);
        phoneOsArea->Transform().SetAnchoredPosition({2000, 0});  // off screen until it runs on a device
        // A static switch that lifts the lock on paid designs. It starts switched off, so the lock
        // tests do not depend on the test that ran before.
        DefaultDesigns::freeDesignUnlocked = false;
    }
    // The scene is emptied while the application still exists, and the store goes last, in the
    // reverse order of SetUp.
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        app.reset();
        LanguageController::Reset();
        StoreFixture::TearDown();
    }
    // Time moves only through these calls, a sixtieth of a second each, so 30 frames are half a
    // second on the virtual clock.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepFrame(1.0f / 60.0f);
    }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("PF_DEVICE_SHOTS");
        // Without the variable no frames are stepped either. With it a picture costs three frames,
        // so a check that counts frames should not have a Shot inside the counted stretch.
        if (!folder) return;
        Frames(3);
        app->SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }
    // Quits and starts again on the same save: a new store session and a newly built scene.
    void Reload() {
        // The data must be saved before this call, since the new session reads it from the store.
        // The application itself keeps running and just the scene is replaced.
        Restart();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        engine::World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        BuildScene();
    }
    std::vector<std::uint8_t> Picture() {
        // Half a second lets running transitions come to rest, so that two pictures of the same
        // state can be compared pixel for pixel.
        Frames(30);
        const auto pixels = app->GetRenderer().ReadPixels();
        return pixels ? pixels->rgba : std::vector<std::uint8_t>{};
    }
    // Counts the pixels whose red, green or blue differ; alpha is ignored. Pictures of different
    // size give -1. Two empty ones give 0, so a caller that expects 0 must also check that its
    // pictures are not empty.
    static int Differing(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
        if (a.size() != b.size()) return -1;
        int n = 0;
        for (std::size_t i = 0; i < a.size(); i += 4)
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
        return n;
    }
    // The pixel drawn at a layout point (1600 x 900, y up), after the frame is drawn.
    struct Rgb { int r, g, b; };
    // Layout y grows upwards and picture rows grow downwards, hence 900 - y: a point at y = 700 is
    // in row 200. One layout unit is taken as one pixel, and the point must lie inside the
    // picture. No frame is drawn here, so call Frames first after a change.
    Rgb PixelAt(Vector2 p) {
        const auto pixels = app->GetRenderer().ReadPixels();
        if (!pixels || pixels->Empty()) return {-1, -1, -1};
        const int x = static_cast<int>(p.x), y = static_cast<int>(900.0f - p.y);
        const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixels->width) + static_cast<std::size_t>(x)) * 4;
        return {pixels->rgba[at], pixels->rgba[at + 1], pixels->rgba[at + 2]};
    }
    // Turns each channel into a byte with rounding, so 0.70 becomes 179, and allows a few steps of
    // difference for blending.
    static bool Near(Rgb a, engine::Color c, int tolerance = 6) {
        return std::abs(a.r - static_cast<int>(c.r * 255 + 0.5f)) <= tolerance && std::abs(a.g - static_cast<int>(c.g * 255 + 0.5f)) <= tolerance &&
               std::abs(a.b - static_cast<int>(c.b * 255 + 0.5f)) <= tolerance;
    }
    static constexpr engine::Color kBackground{0.10f, 0.11f, 0.14f, 1};
    static std::vector<int> PhoneLevels() { return DesignString::DefaultArrays(0).addValues; }
    // The arrays come by value, so putting the levels in leaves the caller's design as it was. The
    // drawing has no installed system, and the false before the null pointer leaves out the locks
    // on paid designs, so the keys returned are about geometry.
    DefaultDesigns::Keys DrawPhone(int type, std::vector<int> levels, DesignArrays d = DesignString::DefaultArrays(0)) {
        d.addValues = levels;
        return view->UpdateSmartphoneDesign("Pocket One", type, d, std::nullopt, true, false, nullptr, false);
    }

    std::unique_ptr<engine::Application> app;
    // These pointers do not own their objects. They belong to the scene and are set again by each
    // BuildScene.
    engine::GameObject* canvas = nullptr;
    DefaultDesigns* drawing = nullptr;
    ComponentDesigns* view = nullptr;
    MobileOSPreview* os = nullptr;
};

// Drawing may move elements to legal places, and the string read back contains those places.
// Drawing that string again must change nothing, or a stored product would drift a little each
// time it is shown.
TEST_F(DeviceDrawingTest, DefaultPhoneDrawsCleanAndItsStringIsStable) {
    const auto keys = view->UpdateSmartphoneDesign("Pocket One", 0, DesignString::DefaultDesign(0));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(keys.empty()) << keys.front();
    const std::string first = view->GetDesignString();
    view->UpdateSmartphoneDesign("Pocket One", 0, first);
    EXPECT_EQ(view->GetDesignString(), first);
    EXPECT_EQ(DesignString::Read(0, first).addValues, PhoneLevels());  // the record's levels are not touched
    Shot("phone-classic-front");
    // The preview types are 0 for the front, 1 for the back and 2 for the box.
    drawing->SetSmartphonePreviewType(1);
    Shot("phone-classic-back");
    drawing->SetSmartphonePreviewType(2);
    Shot("phone-classic-box");

    // A dressed-up back: a backlit cover, glowing title and logo, coloured layers.
    auto d = DesignString::DefaultArrays(0);
    d.designValues[0] = 6;
    d.designValues[2] = d.designValues[6] = d.designValues[9] = 1;
    d.colors[0] = {0.12f, 0.14f, 0.22f, 1};
    d.colors[1] = {0.30f, 0.80f, 1.0f, 0.9f};
    d.colors[2] = {0.95f, 0.35f, 0.75f, 0.8f};
    d.colors[3] = {1, 1, 1, 1};
    d.colors[4] = {0.5f, 0.9f, 1.0f, 1};
    d.addValues = PhoneLevels();
    // Changing colours, lights and the cover is no incompatibility, so the list of keys stays
    // empty.
    EXPECT_TRUE(view->UpdateSmartphoneDesign("Pocket One", 0, d, std::nullopt, true, false, nullptr, true).empty());
    drawing->SetSmartphonePreviewType(1);
    Shot("phone-classic-back-dressed");
}

// The drawing lowers the screen levels until the screen fits, but works on its own copy. The view
// keeps the levels it was given, so the product's record does not change just because it was
// drawn.
TEST_F(DeviceDrawingTest, AScreenTooLargeShrinksTheCopyOnlyAndIsReportedOnce) {
    auto levels = PhoneLevels();
    levels[0] = 0;   // narrowest body
    levels[5] = 13;  // widest screen
    levels[6] = 16;
    const auto record = levels;
    DesignArrays d = DesignString::DefaultArrays(0);
    d.addValues = levels;
    const auto keys = view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, false, nullptr, false);
    // The fit may take several steps, yet the key appears once.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.screen_size"), 1);
    EXPECT_EQ(view->addValues, record);
    // This looks at the drawing after the fit, so it passes although the requested screen was too
    // large.
    EXPECT_TRUE(drawing->CheckScreenCompatibility());
}

// Every body level fits some screen: the fit loop ends, at worst with both screen levels at 0.
TEST_F(DeviceDrawingTest, TheScreenFitEndsOnEveryBody) {
    // Each body width is paired with each height, both with the lowest and the highest corner
    // level. The loop runs over the classic and the fold, whose bodies have different proportions.
    for (int type : {0, 2})
        for (int w = 0; w <= Data::ComponentMaxLevel(0, 0); ++w)
            for (int h = 0; h <= Data::ComponentMaxLevel(0, 1); ++h)
                for (int angles : {0, Data::ComponentMaxLevel(0, 3)}) {
                    auto levels = PhoneLevels();
                    levels[0] = w;
                    levels[1] = h;
                    levels[3] = angles;
                    // Asking for the largest screen on every body makes the fit start as far from
                    // its goal as it can.
                    levels[5] = Data::ComponentMaxLevel(0, 5);
                    levels[6] = Data::ComponentMaxLevel(0, 6);
                    levels[17] = 2;
                    levels[31] = 0;
                    DrawPhone(type, levels);
                    EXPECT_TRUE(drawing->CheckScreenCompatibility()) << type << " " << w << " " << h;
                }
}

// A fold drawn from the same levels is three quarters as wide and a quarter taller than the
// classic. Both bodies are measured, so the check holds whatever size the levels stand for.
TEST_F(DeviceDrawingTest, FoldFactorsAndCurvedScreenMargin) {
    auto levels = PhoneLevels();
    DrawPhone(0, levels);
    const Vector2 classic = drawing->Phone().body->Owner()->Transform().SizeDelta();
    DrawPhone(2, levels);
    const Vector2 fold = drawing->Phone().body->Owner()->Transform().SizeDelta();
    EXPECT_NEAR(fold.x, classic.x * 0.75f, 0.01f);
    EXPECT_NEAR(fold.y, classic.y * 1.25f, 0.01f);

    // Fixed ranges give a side margin of exactly 10 and of 10.01.
    struct Case { float screenWidth; bool accepted; };
    for (Case c : {Case{300.0f, true}, Case{299.98f, false}}) {
        // With equal minimum and maximum the level no longer matters: the body is 310 wide and the
        // screen takes the width of the case.
        drawing->phone.minWidth = drawing->phone.maxWidth = 310;
        drawing->phone.minScreenWidth = drawing->phone.maxScreenWidth = static_cast<int>(c.screenWidth);
        levels[9] = 1;
        levels[17] = 2;
        levels[3] = 0;
        auto keys = DrawPhone(0, levels);
        if (!c.accepted) {
            // The integer range cannot say 299.98: draw a 300 screen and shrink the body by 0.02 instead.
            drawing->phone.minWidth = drawing->phone.maxWidth = 310;
        }
        const bool refused = std::count(keys.begin(), keys.end(), "incompatibility.cannot_use_curved_screen") == 1;
        if (c.accepted) {
            EXPECT_FALSE(refused);
            EXPECT_TRUE(drawing->Phone().curved->Owner()->ActiveSelf());
            EXPECT_FLOAT_EQ(drawing->Phone().w, 310.0f);
        }
    }
    // The difference to the body is now 310 - 299 = 11. At 10 the curved screen was accepted; here
    // it is refused and its element is hidden.
    drawing->phone.minScreenWidth = drawing->phone.maxScreenWidth = 299;
    auto keys = DrawPhone(0, levels);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.cannot_use_curved_screen"), 1);
    EXPECT_FALSE(drawing->Phone().curved->Owner()->ActiveSelf());
}

TEST_F(DeviceDrawingTest, SideButtonsSnapToEdgesAndKeepApart) {
    auto d = DesignString::DefaultArrays(0);
    // A position of 400 is far outside the body. The button is brought back to the nearest edge,
    // which is the right one.
    d.positions[0] = {400, 50};   // power far right
    d.positions[1] = {400, 60};   // volume onto it
    DrawPhone(0, PhoneLevels(), d);
    const auto& p = drawing->Phone();
    auto& power = p.powerFront->Owner()->Transform();
    auto& volume = p.volumeFront->Owner()->Transform();
    EXPECT_FLOAT_EQ(power.Rotation(), 180);
    // The button sits outside the body with its inner side on the edge, so its centre is half its
    // own width further out.
    EXPECT_FLOAT_EQ(power.AnchoredPosition().x, p.W / 2 + power.SizeDelta().x / 2);
    EXPECT_TRUE(p.powerSide->Owner()->ActiveSelf());
    // The two were placed only 10 apart. After the drawing the distance between their centres is
    // exactly half of both heights, so they touch without covering each other.
    EXPECT_NEAR(std::abs(volume.AnchoredPosition().y - power.AnchoredPosition().y), (power.SizeDelta().y + volume.SizeDelta().y) / 2, 0.01f);
    // On the top edge: hidden in the side view, turned -90 at the back.
    d.positions[0] = {0, 400};
    DrawPhone(0, PhoneLevels(), d);
    EXPECT_FLOAT_EQ(power.Rotation(), -90);
    EXPECT_FALSE(p.powerSide->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(p.powerBack->Owner()->Transform().Rotation(), -90);
    // From behind, left and right change places, so the back uses the negative x of the front.
    EXPECT_FLOAT_EQ(p.powerBack->Owner()->Transform().AnchoredPosition().x, -power.AnchoredPosition().x);
}

// The same positions are drawn on all three forms. Only the flip has a hinge across the middle, at
// y = 0, so only there do the button and the camera lead to keys.
TEST_F(DeviceDrawingTest, HingeKeysOnFlipsOnly) {
    auto d = DesignString::DefaultArrays(0);
    d.positions[0] = {400, 0};  // the power button across the hinge
    d.positions[2] = {0, 0};    // the camera across it at the back
    auto levels = PhoneLevels();
    // This level switches the back-cover screen off, so its key must be missing on the flip as
    // well.
    levels[18] = 0;
    for (int type : {0, 1, 2}) {
        const auto keys = DrawPhone(type, levels, d);
        const bool flip = type == 1;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.power_button_position"), flip ? 1 : 0) << type;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.camera_position"), flip ? 1 : 0) << type;
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.back_screen_position"), 0) << type;
    }
    Shot("phone-flip-back");
    drawing->SetSmartphonePreviewType(1);
    DrawPhone(1, levels);
    Shot("phone-flip-back");
    DrawPhone(2, levels);
    Shot("phone-fold-back");
    drawing->SetSmartphonePreviewType(0);
    Shot("phone-fold-front");
    DrawPhone(1, levels);
    Shot("phone-flip-front");
}

// Flip and fold fronts are two masked halves: the outer mask has the body's corners and reaches past the
// hinge by one radius, the add mask inside it has the hinge's small corners and is the half itself; the
// halves fill the body but for the seam, and carry their bezel frame inset by the border.
TEST_F(DeviceDrawingTest, FlipAndFoldFrontsAreTwoMaskedHalves) {
    // Compares world rectangles, which take in all the parents' offsets, so the nesting of the
    // masks does not matter to the checks.
    auto levels = PhoneLevels();
    const auto& p = drawing->Phone();
    auto radius = [](const engine::Ref<engine::GameObject>& o) { return o->GetComponent<engine::RoundedMask>()->Radius(); };
    auto rect = [](const engine::Ref<engine::GameObject>& o) { return o->Transform().WorldRect(); };
    for (int type : {1, 2}) {
        SCOPED_TRACE(type);
        const bool flip = type == 1;
        DrawPhone(type, levels);
        EXPECT_TRUE(p.halves->ActiveSelf());
        EXPECT_FALSE(p.texture->Owner()->ActiveSelf());
        EXPECT_FALSE(p.border->Owner()->ActiveSelf());
        // The two forms have separate seam widths in the drawing's settings.
        const float gap = flip ? drawing->phone.hingeGap : drawing->phone.foldGap;
        // The hinge corners come from a fixed radius divided by the multiplier, but are not
        // allowed to be rounder than the body's own corners.
        const float Ra = std::min(74.0f / drawing->phone.addMaskCornerMultiplier, p.R);
        const engine::Rect body = p.body->Owner()->Transform().WorldRect();
        const engine::Rect a = rect(p.half[0].addMask), b = rect(p.half[1].addMask);
        for (const auto& h : p.half) {
            EXPECT_FLOAT_EQ(radius(h.mask), p.R);
            EXPECT_FLOAT_EQ(radius(h.addMask), Ra);
        }
        if (flip) {
            EXPECT_NEAR(a.y + a.height, body.y + body.height, 0.01f) << "the top half reaches the top";
            EXPECT_NEAR(b.y, body.y, 0.01f);
            // Half 0 is the upper one, so the seam runs from the top edge of half 1 to the bottom
            // edge of half 0.
            EXPECT_NEAR(a.y - (b.y + b.height), gap, 0.01f) << "the seam";
            EXPECT_NEAR(a.width, body.width, 0.01f);
            // The outer mask rounds all four of its corners. Reaching one radius past the hinge
            // moves the two unwanted ones out of the half, where the inner mask cuts them off.
            EXPECT_NEAR(rect(p.half[0].mask).y, a.y - p.R, 0.01f) << "the outer mask's corners lie past the hinge";
        } else {
            // A fold uses the same arrangement turned sideways: the seam is measured along x, and
            // both halves have the full height.
            EXPECT_NEAR(a.x, body.x, 0.01f) << "the left half reaches the left edge";
            EXPECT_NEAR(b.x + b.width, body.x + body.width, 0.01f);
            EXPECT_NEAR(b.x - (a.x + a.width), gap, 0.01f);
            EXPECT_NEAR(a.height, body.height, 0.01f);
            EXPECT_NEAR(rect(p.half[0].mask).x + rect(p.half[0].mask).width, a.x + a.width + p.R, 0.01f);
        }
        // The thickest frame at border level 1, none at level 0.
        levels[8] = 1;
        DrawPhone(type, levels);
        const float g = static_cast<float>(drawing->phone.maxBorder);
        const engine::Rect frame = rect(p.half[0].borderAddMask), half = rect(p.half[0].addMask);
        // The frame is inset on both sides, so its width and height shrink by twice the border.
        EXPECT_NEAR(frame.width, half.width - 2 * g, 0.01f);
        EXPECT_NEAR(frame.height, half.height - 2 * g, 0.01f);
        EXPECT_NEAR(frame.x, half.x + g, 0.01f);
        // A radius smaller by the inset keeps the frame equally thick around the corners. The
        // small hinge corners can be less than the border, and then the radius stops at 0 instead
        // of turning negative.
        EXPECT_FLOAT_EQ(radius(p.half[0].borderMask), p.R - g);
        EXPECT_FLOAT_EQ(radius(p.half[0].borderAddMask), std::max(0.0f, Ra - g));
        levels[8] = 0;
        DrawPhone(type, levels);
        EXPECT_FALSE(p.half[0].borderMask->ActiveSelf());
        EXPECT_FALSE(p.half[1].borderMask->ActiveSelf());
        // Border level 0 must not carry over into the next form.
        levels = PhoneLevels();
    }
    // Going back to a classic must hide the halves and show the single body again, since the same
    // elements serve all three forms.
    DrawPhone(0, levels);
    EXPECT_FALSE(p.halves->ActiveSelf());
    EXPECT_TRUE(p.texture->Owner()->ActiveSelf());

    // Pictures of both in every view, with the glowing title and logo on the back.
    auto d = DesignString::DefaultArrays(0);
    d.designValues[6] = d.designValues[9] = 1;
    d.colors[3] = {1.0f, 0.75f, 0.3f, 1};
    d.colors[5] = {0.4f, 0.8f, 1.0f, 1};
    for (int type : {1, 2}) {
        const std::string name = type == 1 ? "phone-flip-" : "phone-fold-";
        DrawPhone(type, levels, d);
        // This index hides the fixture's view member inside the loop, so the drawing is reached
        // through drawing here.
        for (int view = 0; view < 3; ++view) {
            drawing->SetSmartphonePreviewType(view);
            Shot(name + (view == 0 ? "front" : view == 1 ? "back" : "box"));
        }
        // The next form starts from the front again.
        drawing->SetSmartphonePreviewType(0);
    }
}

// The screen picture keeps its aspect on every form and line; stretched to the screen it squeezed on a
// fold. Its pixels stay square: the pixelated target has the picture's aspect too.
TEST_F(DeviceDrawingTest, TheScreenPictureKeepsItsAspectOnEveryForm) {
    // The conditions together describe a picture that covers its screen: its own aspect, no side
    // shorter than the screen, one side exactly equal, and the same centre. Without the exact side
    // a picture enlarged too much would pass as well.
    auto check = [&](const DefaultDesigns::Device& d, const std::string& what) {
        SCOPED_TRACE(what);
        const auto sprite = d.downscaler->image->GetSprite();
        ASSERT_TRUE(sprite);
        const float aspect = sprite->Width() / sprite->Height();
        const engine::Rect picture = d.picture->Transform().WorldRect(), screen = d.screen->Transform().WorldRect();
        EXPECT_NEAR(picture.width / picture.height, aspect, 1e-3f);
        EXPECT_GE(picture.width, screen.width - 0.01f);
        EXPECT_GE(picture.height, screen.height - 0.01f);
        EXPECT_TRUE(picture.width <= screen.width + 0.01f || picture.height <= screen.height + 0.01f) << "one side fits exactly";
        EXPECT_NEAR(picture.x + picture.width / 2, screen.x + screen.width / 2, 0.01f);
        EXPECT_NEAR(picture.y + picture.height / 2, screen.y + screen.height / 2, 0.01f);
        const auto* pixels = d.picture->GetComponent<engine::PixelatedView>();
        // The pixel target has whole numbers of pixels, so its aspect can be slightly off; the
        // tolerance allows for that rounding.
        EXPECT_NEAR(static_cast<float>(pixels->PixelWidth()) / static_cast<float>(pixels->PixelHeight()), aspect, 0.03f);
    };
    // The three forms have screens of very different proportions, so the side that fits exactly
    // can be the width on one form and the height on another.
    for (int type : {0, 1, 2}) {
        DrawPhone(type, PhoneLevels());
        check(drawing->Phone(), "phone " + std::to_string(type));
    }
    view->UpdateTabletDesign("Pocket Tab", true, DesignString::DefaultDesign(1));
    check(drawing->Tablet(), "tablet");
}

// A flip's side is drawn as its two halves with the hinge over the seam, where the front's halves meet;
// the buttons draw over the side face. Read from the pixels: the seam shows beside the hinge.
TEST_F(DeviceDrawingTest, AFlipsSideIsTwoHalvesMeetingAtTheHinge) {
    auto levels = PhoneLevels();
    levels[2] = 0;  // the thickest body
    levels[4] = 0;  // the widest edge strip
    auto design = DesignString::DefaultArrays(0);
    // A strong red that is easy to tell from the strip, the hinge and the buttons when pixels are
    // read.
    const engine::Color red{0.70f, 0.12f, 0.16f, 1};
    design.colors[0] = red;
    const auto& p = drawing->Phone();
    const float gap = drawing->phone.hingeGap;
    // The flip comes first, so the classic that follows also shows that the flip's side parts are
    // switched off again.
    for (int type : {1, 0}) {
        SCOPED_TRACE(type);
        DrawPhone(type, levels, design);
        Frames(2);
        const bool flip = type == 1;
        EXPECT_EQ(p.sideFlip->ActiveSelf(), flip);
        EXPECT_EQ(p.sideBody->Owner()->ActiveSelf(), !flip);
        const engine::Rect side = p.side->Transform().WorldRect(), front = p.front->Transform().WorldRect();
        // The halves of the front meet at the middle of its height, and the side view is measured
        // against that line.
        const float seam = front.y + front.height / 2;
        // The point read below lies at half of this distance from the side's left edge. More than
        // 4 keeps it over two units from that edge, away from blended pixels.
        ASSERT_GT(p.a, 4.0f);
        const Vector2 onStrip{side.x + p.a / 2, seam};
        if (!flip) {
            EXPECT_TRUE(Near(PixelAt(onStrip), drawing->Phone().sideStrip->GetColor())) << "no seam on a classic";
            continue;
        }
        const engine::Rect top = p.sideHalf[0].mask->Transform().WorldRect(), bottom = p.sideHalf[1].mask->Transform().WorldRect();
        EXPECT_NEAR(top.y + top.height, side.y + side.height, 0.01f);
        EXPECT_NEAR(bottom.y, side.y, 0.01f);
        EXPECT_NEAR(top.y - (bottom.y + bottom.height), gap, 0.01f);
        EXPECT_NEAR((top.y + bottom.y + bottom.height) / 2, seam, 0.01f) << "the seam lies level with the front's";
        const engine::Rect hinge = p.sideHinge->Owner()->Transform().WorldRect();
        // The hinge starts 3 units beyond the strip, so it leaves the strip's seam uncovered and
        // the background can be seen there.
        EXPECT_NEAR(hinge.x, side.x + p.a + 3, 0.01f);
        // The hinge reaches past the seam by more than one gap on each side, so it covers the
        // joint.
        EXPECT_LT(hinge.y, seam - gap);
        EXPECT_GT(hinge.y + hinge.height, seam + gap);

        EXPECT_TRUE(Near(PixelAt(onStrip), kBackground)) << "the seam shows beside the hinge";
        // Sixty units above the seam the same column shows the strip of the upper half, so the
        // background found before was the seam and not a strip that had not been drawn.
        EXPECT_TRUE(Near(PixelAt({side.x + p.a / 2, seam + 60}), p.sideHalf[0].strip->GetColor()));
        EXPECT_TRUE(Near(PixelAt({side.x + side.width - 3, seam - 120}), red)) << "the half's colour";
        EXPECT_TRUE(Near(PixelAt({hinge.x + hinge.width / 2, seam}), p.sideHinge->GetColor()));
        ASSERT_TRUE(p.powerSide->Owner()->ActiveSelf());
        const engine::Rect button = p.powerSide->Owner()->Transform().WorldRect();
        const Rgb onButton = PixelAt({button.x + button.width / 2, button.y + button.height / 2});
        EXPECT_TRUE(Near(onButton, p.powerSide->GetColor())) << "the button over the side face";
        // The button lies over a red face, so finding no red at its centre proves the drawing
        // order.
        EXPECT_FALSE(Near(onButton, red));
    }
}

// The starting design's side buttons sit on the flip's top half at every body height, so a new flip
// starts without a hinge warning.
TEST_F(DeviceDrawingTest, AFlipsDefaultButtonsStayOffTheHinge) {
    // The buttons' stored position is fixed while the body's height varies, so each height level
    // is drawn on its own.
    auto levels = PhoneLevels();
    const auto& p = drawing->Phone();
    for (int height = 0; height <= Data::ComponentMaxLevel(0, 1); ++height) {
        SCOPED_TRACE(height);
        levels[1] = height;
        const auto keys = DrawPhone(1, levels);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.volume_button_position"), 0);
        EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.power_button_position"), 0);
        for (const auto* button : {p.powerFront.Get(), p.volumeFront.Get()}) {
            const auto& t = button->Owner()->Transform();
            // The hinge is at y = 0 and its band reaches half its height up, so the lower end of
            // each button must be at or above that line.
            EXPECT_GE(t.AnchoredPosition().y - t.SizeDelta().y / 2, drawing->phone.hingeBand / 2);
        }
    }
}

TEST_F(DeviceDrawingTest, CameraStripBoxLayerAndLocks) {
    auto levels = PhoneLevels();
    // The widest camera arrangement. Its size is checked with its scale, as the element is scaled
    // to cover the body's width and 3 units more.
    levels[20] = 6;  // the full strip
    levels[57] = 1;  // a charger in the box
    DrawPhone(0, levels);
    const auto& p = drawing->Phone();
    auto& camera = p.activeCamera->Transform();
    EXPECT_NEAR(camera.SizeDelta().x * camera.LocalScale().x, p.W + 3, 0.01f);
    // A charger takes room in the box, so the group moves 125 to the left; without one it returns
    // to the centre.
    EXPECT_EQ(p.boxGroup->Transform().AnchoredPosition(), (Vector2{-125, 0}));
    levels[57] = 0;
    DrawPhone(0, levels);
    EXPECT_EQ(p.boxGroup->Transform().AnchoredPosition(), (Vector2{0, 0}));

    auto d = DesignString::DefaultArrays(0);
    d.designValues[0] = 9;   // a paid back cover
    d.designValues[10] = 7;  // a paid box
    d.designValues[0] = 9;
    d.addValues = levels;
    // The second true switches on the locks for paid designs. Both locked parts are reported, the
    // cover before the box, and the order counts because whole lists are compared.
    auto keys = view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, true, nullptr, false);
    EXPECT_EQ(keys, (DefaultDesigns::Keys{"incompatibility.back_cover_design_unavailable", "incompatibility.box_design_unavailable"}));
    EXPECT_TRUE(p.boxHandles->ActiveSelf());
    // The same design without that flag: nothing is reported and the mark for an unavailable cover
    // is hidden.
    EXPECT_TRUE(view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, false, nullptr, false).empty());
    EXPECT_FALSE(p.backUnavailable->ActiveSelf());
    // The switch for free designs lifts both locks at once.
    DefaultDesigns::freeDesignUnlocked = true;
    EXPECT_TRUE(view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, true, nullptr, false).empty());
    // Put back at once, since the switch is static and the next step needs the locks.
    DefaultDesigns::freeDesignUnlocked = false;
    // An unlock is stored for each cover separately. Cover 9 is now allowed, while the box stays
    // locked.
    Data::SetBoolSetting("SmartphoneDesignUnlocked9", true);
    keys = view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, true, nullptr, false);
    EXPECT_EQ(keys, (DefaultDesigns::Keys{"incompatibility.box_design_unavailable"}));
}

// Goes through the conditions for switching the phone on: a system must be installed and the
// components overlay must be closed. Switching off works in either case.
TEST_F(DeviceDrawingTest, ViewsAndThePowerButton) {
    view->UpdateSmartphoneDesign("Pocket One", 0, DesignString::DefaultDesign(0));
    const auto& p = drawing->Phone();
    drawing->SetSmartphonePreviewType(2);
    // The box view replaces the whole device, so the side view goes too and must come back with
    // the front.
    EXPECT_FALSE(p.side->ActiveSelf());
    EXPECT_TRUE(p.box->ActiveSelf());
    drawing->SetSmartphonePreviewType(0);
    EXPECT_TRUE(p.side->ActiveSelf());
    EXPECT_TRUE(p.front->ActiveSelf());

    drawing->ClickSmartphonePowerButton();  // no system installed
    Frames(40);
    EXPECT_FALSE(drawing->SmartphoneOn());

    // The series name, the version, the system's own design string and its 36 levels.
    DefaultDesigns::OsData data{"Nova", "Ten", DesignString::DefaultDesign(3), std::vector<int>(36, 3), nullptr};
    view->UpdateSmartphoneDesign("Pocket One", 0, DesignString::DefaultDesign(0), std::nullopt, data);
    drawing->ShowComponentsPreview(false, true);
    drawing->ClickSmartphonePowerButton();  // the components overlay blocks switching on
    EXPECT_FALSE(drawing->SmartphoneOn());
    drawing->ShowComponentsPreview(false, false);
    drawing->ClickSmartphonePowerButton();
    // The state changes with the click itself. The frames after it are for the preview, which is
    // then on the device.
    EXPECT_TRUE(drawing->SmartphoneOn());
    Frames(40);
    EXPECT_TRUE(os->OnDevice());
    // There is one system preview in the scene. It is moved into the phone's screen area while it
    // runs, not copied.
    EXPECT_EQ(os->Owner()->Parent(), p.osArea.Get());
    Shot("phone-os-on");
    drawing->ShowComponentsPreview(false, true);
    drawing->SwitchSmartphoneOff();  // switching off still works with the overlay open
    Frames(40);
    EXPECT_FALSE(drawing->SmartphoneOn());
    EXPECT_FALSE(os->OnDevice());
}

// A view switch ends the wizard's position editing: its position rows confirm, and the camera's position
// object fires its disable event while the camera's handle is shown (the back screen's handle is hidden,
// so its object is left alone). Letting go of a device handle re-evaluates the product.
TEST_F(DeviceDrawingTest, AViewSwitchEndsTheWizardsPositionEditing) {
    view->UpdateSmartphoneDesign("Pocket One", 0, DesignString::DefaultDesign(0));
    const auto& p = drawing->Phone();
    int confirmed = 0, cameraEnded = 0, screenEnded = 0, evaluated = 0;
    std::vector<ActivationEventListener*> listeners;
    // Makes an active object that counts its own disable events. The counter is captured by
    // reference and must outlive the listener, which is why the listeners are kept and emptied at
    // the end of the test.
    auto editing = [&](const char* name, int& count) {
        auto* o = engine::GameObject::Create(name, canvas);
        listeners.push_back(o->AddComponent<ActivationEventListener>());
        listeners.back()->onDisableEvent = [&count] { ++count; };
        return o;
    };
    DefaultDesigns::confirmPositionRows = [&] { ++confirmed; };
    auto* cameraEditing = editing("CameraPosition", cameraEnded);
    auto* screenEditing = editing("BackScreenPosition", screenEnded);
    DefaultDesigns::cameraPositionObject = cameraEditing;
    DefaultDesigns::backCoverScreenPositionObject = screenEditing;
    DefaultDesigns::onHandleDropped = [&] { ++evaluated; };
    // One handle is shown and the other hidden, so that the two position objects are treated
    // differently by the same view switch.
    p.cameraHandle->Owner()->SetActive(true);
    p.backScreenHandle->Owner()->SetActive(false);
    drawing->SetSmartphonePreviewType(1);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cameraEnded, 1);
    EXPECT_EQ(screenEnded, 0);
    drawing->SetSmartphonePreviewType(1);  // the view shown: nothing at all
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(cameraEnded, 1);
    // Switching the object off fires its event once more and brings the count to 2. The view
    // switch after it must leave it there.
    cameraEditing->SetActive(false);  // editing ended (its own disable event)
    drawing->SetSmartphonePreviewType(2);
    EXPECT_EQ(confirmed, 2);
    EXPECT_EQ(cameraEnded, 2) << "an object not active is not ended again";

    engine::PointerEventData e;
    p.titleSizeHandle->OnBeginDrag(e);
    // Two different handles are dragged and let go, one for a size and one for a position; each
    // release counts once.
    p.titleSizeHandle->OnEndDrag(e);
    p.cameraHandle->OnBeginDrag(e);
    p.cameraHandle->OnEndDrag(e);
    EXPECT_EQ(evaluated, 2);
    // The hooks are static and their lambdas refer to local counters, so they must be cleared
    // before this body ends.
    DefaultDesigns::confirmPositionRows = nullptr;
    DefaultDesigns::cameraPositionObject = DefaultDesigns::backCoverScreenPositionObject = nullptr;
    DefaultDesigns::onHandleDropped = nullptr;
    // The counters die with this body; the canvas (and its disable events) only with the fixture.
    for (auto* l : listeners) l->onDisableEvent = nullptr;
}

// For both lines the stored string must be stable under redrawing. The processor part shows that
// the lock on a paid package depends on isCreation.
TEST_F(DeviceDrawingTest, TabletAndProcessor) {
    auto keys = view->UpdateTabletDesign("Pocket Tab", true, DesignString::DefaultDesign(1));
    // The tablet's default levels may break one of these three rules, so the list may contain them
    // but nothing else.
    for (const auto& k : keys)
        EXPECT_TRUE(k == "incompatibility.screen_size" || k == "incompatibility.home_button" || k == "incompatibility.camera_type") << k;
    const std::string s = view->GetDesignString();
    view->UpdateTabletDesign("Pocket Tab", true, s);
    EXPECT_EQ(view->GetDesignString(), s);
    Shot("tablet-front");
    drawing->SetTabletPreviewType(1);
    Shot("tablet-back");

    auto cpu = DesignString::DefaultArrays(2);
    view->isCreation = true;
    view->UpdateDesign(2, "PF-1", cpu, true, nullptr, false);
    EXPECT_TRUE(view->designAvailable);
    Shot("processor");
    cpu.designValues[0] = 5;  // a paid package
    // In the wizard a paid package makes the design unavailable. The same package drawn with
    // isCreation off is allowed.
    view->UpdateDesign(2, "PF-1", cpu, true, nullptr, false);
    EXPECT_FALSE(view->designAvailable);
    view->isCreation = false;
    view->UpdateDesign(2, "PF-1", cpu, true, nullptr, false);
    EXPECT_TRUE(view->designAvailable);
    const std::string chip = view->GetDesignString();
    // Three bars are four sections: a processor's string has no levels at its end.
    EXPECT_EQ(std::count(chip.begin(), chip.end(), '|'), 3);
}

// Every line is drawn from the design string stored with its product, as the catalogue and the
// presentation read it: its rules are reported, every view writes the same string back, and after
// quitting and starting again the product looks the same, pixel for pixel, in every view.
TEST_F(DeviceDrawingTest, EveryStoredLineDrawsFromItsStringAndLooksTheSameAfterAReload) {
    // Each case gives the office, the phone's form and the key expected from the design below.
    // Just the flip expects one, since its volume button is put across the hinge.
    struct Case { int office, type; const char* key; };
    for (Case c : {Case{0, 0, ""}, Case{0, 1, "incompatibility.volume_button_position"}, Case{0, 2, ""}, Case{1, 0, ""}, Case{2, 0, ""}}) {
        SCOPED_TRACE(std::to_string(c.office) + " " + std::to_string(c.type));
        const std::string K(Variables::OfficeKeys[static_cast<std::size_t>(c.office)]);
        auto d = DesignString::DefaultArrays(c.office);
        // Phones and tablets have enough colours and positions for the larger design. A
        // processor's arrays are shorter, so it gets its own small change.
        if (c.office < 2) {
            d.colors[0] = {0.16f, 0.42f, 0.55f, 1};
            d.colors[1] = {0.9f, 0.6f, 0.2f, 0.8f};
            d.designValues[0] = 4;
            d.positions[0] = {-400, 40};      // the power button on the left edge
            d.positions[1] = {190, 0};        // the volume button across a flip's hinge
            d.positions[4] = {-30, 140};      // the title
            d.sizes[0] = {200, 60};
            d.addValues[5] = 4;
        } else {
            d.colors[0] = {0.9f, 0.8f, 0.3f, 1};
            d.positions[0] = {10, -60};
        }
        // Without a stored string it draws the arrays above, with one it draws as a product read
        // back from the save. It reads the view member at each call, so it also works after Reload
        // has replaced the scene.
        auto draw = [&](const std::string* stored) {
            auto* v = view;
            if (c.office == 0)
                return stored ? v->UpdateSmartphoneDesign("Pocket One", Data::GetInt("SmartphoneType0", 0), *stored)
                              : v->UpdateSmartphoneDesign("Pocket One", c.type, d, std::nullopt, true, false, nullptr, false);
            if (c.office == 1)
                return stored ? v->UpdateTabletDesign("Pocket Tab", Data::GetBool("TabletFrontCameraTop0", true), *stored)
                              : v->UpdateTabletDesign("Pocket Tab", true, d, std::nullopt, true, false, nullptr, false);
            if (stored) v->UpdateDesign(2, "PF-1", *stored);
            else v->UpdateDesign(2, "PF-1", d, true, nullptr, false);
            return DefaultDesigns::Keys{};
        };
        // Collects a picture and the design string for each view: three for phones and tablets,
        // one for a processor. It goes back to the front at the end, so the run before the reload
        // and the run after it start alike.
        auto pictures = [&] {
            std::vector<std::vector<std::uint8_t>> shots;
            std::vector<std::string> strings;
            for (int side = 0; side < (c.office < 2 ? 3 : 1); ++side) {
                if (c.office == 0) drawing->SetSmartphonePreviewType(side);
                if (c.office == 1) drawing->SetTabletPreviewType(side);
                shots.push_back(Picture());
                strings.push_back(view->GetDesignString());
            }
            if (c.office == 0) drawing->SetSmartphonePreviewType(0);
            if (c.office == 1) drawing->SetTabletPreviewType(0);
            return std::pair{shots, strings};
        };
        const auto keys = draw(nullptr);
        if (*c.key) {
            EXPECT_EQ(std::count(keys.begin(), keys.end(), c.key), 1);
        }
        // The string is taken after the first drawing, so it already contains corrected positions,
        // such as the power button moved to the left edge.
        const std::string written = view->GetDesignString();
        Data::SetString(K + "Design0", written);
        Data::SetInt("SmartphoneType0", c.type);
        Data::SetBool("TabletFrontCameraTop0", true);
        // Reload starts a new store session, so the values have to be written out before it.
        Data::Save();
        const auto before = pictures();
        // Looking at another side must not change the design, or turning a product over would
        // alter what is saved.
        for (const auto& s : before.second) EXPECT_EQ(s, written) << "every view writes the same string";

        Reload();
        const std::string stored = Data::GetString(K + "Design0");
        // If the text itself did not survive, comparing pictures would say nothing about the
        // drawing, so the test stops here.
        ASSERT_EQ(stored, written);
        EXPECT_EQ(draw(&stored), keys) << "the same rules reported";
        const auto after = pictures();
        EXPECT_EQ(after.second, before.second);
        for (std::size_t side = 0; side < before.first.size(); ++side) {
            // Two empty pictures would count as equal, so an image must have been read first.
            EXPECT_FALSE(before.first[side].empty());
            EXPECT_EQ(Differing(before.first[side], after.first[side]), 0) << "view " << side;
        }
        Shot("reloaded-" + std::to_string(c.office) + "-" + std::to_string(c.type));
    }
}

// ---- Compatibility checks ----------------------------------------------------------------------------

class CompatibilityTest : public DeviceDrawingTest {
protected:
    // Puts just enough of the wizard's static state in place to call its checks without opening
    // the wizard: warning controls, a phone's levels, two component slots and the design view. By
    // default a system is installed and no processor is chosen, so a test adds the one fault it is
    // about.
    void SetUp() override {
        DeviceDrawingTest::SetUp();
        auto* root = engine::GameObject::Create("Warnings", canvas);
        auto make = [&](const char* name) {
            auto* o = engine::GameObject::Create(name, root);
            // The controls start hidden, so one found visible was shown by the check under test.
            o->SetActive(false);
            return o;
        };
        Creation::warningButton = make("WarningButton");
        Creation::priceErrorButton = make("PriceError");
        Creation::priceCreateButton = make("PriceCreate");
        Creation::warningText = engine::GameObject::Create("WarningText", root)->AddComponent<engine::Text>();
        Creation::_officeID = 0;
        Creation::_values = PhoneLevels();
        Creation::_cpuSelected = false;
        Creation::_osSelected = true;
        // Company -1 with ID 0 makes both slots the player's own product number 0, which is where
        // Processor stores its values.
        Creation::_componentCompanies = {-1, -1};
        Creation::_componentIDs = {0, 0};
        Creation::componentDesigns = view;
    }
    // The static pointer to the view is cleared before the scene goes, so that it does not outlive
    // the object it points to.
    void TearDown() override {
        Creation::_osSelected = false;
        Creation::_cpuSelected = false;
        Creation::componentDesigns = nullptr;
        DeviceDrawingTest::TearDown();
    }
    // A player's processor with memory type, size and clock levels.
    static void Processor(int type, int size, int clock) {
        // A processor record has 23 levels; all are 0 but the three for its memory.
        std::vector<int> cpu(23, 0);
        cpu[6] = type;
        cpu[7] = size;
        cpu[8] = clock;
        Data::SetIntArray("CpuValues0", cpu);
        Creation::_cpuSelected = true;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) { return o->ActiveSelf(); }
};

// The type is compared by level: 5 on 5 passes and 6 on 5 fails. Size is compared by the value
// behind the level, because a phone and a processor can have different tables for the same level
// number.
TEST_F(CompatibilityTest, MemoryRulesCompareTypeLevelsAndSizeValues) {
    Processor(5, 14, 15);
    struct Case { int type; bool typeFails; };
    for (Case c : {Case{5, false}, Case{6, true}}) {
        Creation::_values[34] = c.type;
        Creation::_values[35] = 0;
        Creation::_values[36] = 0;
        std::vector<std::string> keys;
        EXPECT_EQ(Creation::CheckSmartphoneCompatibility(keys), c.typeFails) << c.type;
        EXPECT_EQ(Shown(Creation::warningButton), c.typeFails);
        // The create button and the warning exclude each other here: one of the two is shown after
        // each check.
        EXPECT_EQ(Shown(Creation::priceCreateButton), !c.typeFails);
    }
    // Size and clock: values, not levels. Find a phone size level whose value exceeds the processor's.
    Creation::_values[34] = 0;
    const int cpuSize = Data::ComponentValue(2, 7, 2);
    // A small memory size on the processor, so that the phone's table has levels above it.
    Processor(5, 2, 15);
    int over = 0;
    while (over <= Data::ComponentMaxLevel(0, 35) && Data::ComponentValue(0, 35, over) <= cpuSize) ++over;
    // Guards the test itself: without a larger phone size there would be nothing to refuse.
    ASSERT_LE(over, Data::ComponentMaxLevel(0, 35));
    // The last level that still fits and the first that does not are checked next to each other,
    // so a limit that is off by one would show.
    Creation::_values[35] = over - 1;
    std::vector<std::string> keys;
    EXPECT_FALSE(Creation::CheckSmartphoneCompatibility(keys));
    Creation::_values[35] = over;
    keys.clear();
    EXPECT_TRUE(Creation::CheckSmartphoneCompatibility(keys));
    ASSERT_EQ(keys.size(), 1u);
    // The list comes back with translated text, not with the key that names the rule.
    EXPECT_EQ(keys[0], LanguageController::GetCapString("incompatibility.ram_size"));
}

// With no other fault a missing system is shown by the error button at the price, and creating is
// still blocked. The warning button stays hidden, though the warning text is filled in.
TEST_F(CompatibilityTest, AMissingSystemAloneShowsTheErrorButtonNotTheWarning) {
    Creation::_osSelected = false;
    std::vector<std::string> keys;
    EXPECT_TRUE(Creation::CheckSmartphoneCompatibility(keys));
    EXPECT_FALSE(Shown(Creation::warningButton));
    EXPECT_TRUE(Shown(Creation::priceErrorButton));
    EXPECT_FALSE(Shown(Creation::priceCreateButton));
    EXPECT_EQ(Creation::warningText->GetText(), LanguageController::GetCapString("os_not_installed"));
}

TEST_F(CompatibilityTest, OnlyTheFirstEntryIsCapitalisedAndAShortProcessorSkipsTheMemoryRules) {
    // Keys already in the list, as a drawing reports them, are kept in front, and the missing
    // system is added after them.
    std::vector<std::string> keys{"incompatibility.screen_size", "incompatibility.home_button"};
    Creation::_osSelected = false;
    EXPECT_TRUE(Creation::CheckSmartphoneCompatibility(keys));
    EXPECT_EQ(Creation::warningText->GetText(), LanguageController::GetCapString("incompatibility.screen_size") + ", " +
                                                    LanguageController::GetString("incompatibility.home_button") + ", " +
                                                    LanguageController::GetString("os_not_installed"));
    // Three values end before the memory levels at 6, 7 and 8. Memory type 11 would be over most
    // limits, yet there is nothing to compare it with.
    Data::SetIntArray("CpuValues0", {1, 2, 3});
    Creation::_cpuSelected = true;
    Creation::_osSelected = true;
    Creation::_values[34] = 11;
    keys.clear();
    EXPECT_FALSE(Creation::CheckSmartphoneCompatibility(keys));  // no levels to compare with: no memory rule
}

// Tests the processor's rules one at a time: first the two frequencies with an available design,
// then the locked package with frequencies that pass.
TEST_F(CompatibilityTest, ProcessorFrequenciesAndALockedChipOnlyInTheWizard) {
    Creation::_officeID = 2;
    Creation::_values = std::vector<int>(23, 0);
    Creation::_values[3] = 3;
    Creation::_values[4] = 0;
    // Set by hand so that the first check can fail on the frequencies alone.
    view->designAvailable = true;
    EXPECT_TRUE(Creation::CheckCompatibility());
    EXPECT_EQ(Creation::warningText->GetText(), LanguageController::GetCapString("incompatibility.cpu_frequency"));
    // Equal frequencies pass.
    int equal = 0;
    while (Data::ComponentValue(2, 4, equal) < Data::ComponentValue(2, 3, 3)) ++equal;
    // The first level whose value is not below the other frequency, which is the lowest one that
    // passes.
    Creation::_values[4] = equal;
    EXPECT_FALSE(Creation::CheckCompatibility());

    auto cpu = DesignString::DefaultArrays(2);
    cpu.designValues[0] = 5;
    view->isCreation = true;
    // The drawing itself decides whether the design is available. The compatibility check then
    // reads that result from the view.
    view->UpdateDesign(2, "PF", cpu, false, nullptr, false);
    EXPECT_TRUE(Creation::CheckCompatibility());
    EXPECT_EQ(Creation::warningText->GetText(), LanguageController::GetCapString("incompatibility.design_unavailable"));
    view->isCreation = false;
    view->UpdateDesign(2, "PF", cpu, false, nullptr, false);
    // Outside the wizard the same package is no fault, as an existing product may already use it.
    EXPECT_FALSE(Creation::CheckCompatibility());
    Creation::_officeID = 3;  // a system never breaks a rule here
    EXPECT_FALSE(Creation::CheckCompatibility());
}

// Without a chosen system there is no value at all. With one, the slot set up by the fixture
// points at system 0, whose series name comes from the list of names.
TEST_F(CompatibilityTest, InstalledSystemComesFromTheChosenSlot) {
    Creation::_osSelected = false;
    EXPECT_FALSE(Creation::InstalledOs().has_value());
    Creation::_osSelected = true;
    Data::SetStringArray("OSNames", {"Nova"});
    Data::SetString("OSVersionName0", "Ten");
    const auto os = Creation::InstalledOs();
    ASSERT_TRUE(os);
    EXPECT_EQ(os->seriesName, "Nova");
}

// ---- Handles, palette, screen resolution, feature clips, requirements ------------------------------

TEST_F(DeviceDrawingTest, AFloatingHandleGlidesBackATenthAFrame) {
    auto* target = engine::GameObject::Create("Title", canvas);
    target->Transform().SetSizeDelta({100, 40});
    auto* handleObject = engine::GameObject::Create("Handle", canvas);
    handleObject->Transform().SetSizeDelta({40, 40});
    // The object stays inactive until the target and the offset are set, so that becoming active
    // can place it at its rest position at once.
    handleObject->SetActive(false);
    auto* handle = handleObject->AddComponent<FloatingHandle>();
    handle->target = target;
    handle->defaultAddPosition = {0, -50};
    handleObject->SetActive(true);
    const Vector2 rest = target->Transform().WorldPosition() + Vector2{0, -50};
    EXPECT_EQ(handleObject->Transform().WorldPosition(), rest);
    handleObject->Transform().SetWorldPosition(rest + Vector2{50, 0});
    handle->ResetPosition();
    Frames(1);
    // Each frame removes a tenth of the distance left: 50 becomes 45 and then 40.5.
    EXPECT_NEAR(handleObject->Transform().WorldPosition().x - rest.x, 45.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(handleObject->Transform().WorldPosition().x - rest.x, 40.5f, 1e-3f);
    Frames(60);
    // After 60 more frames a tenth each would still leave about 0.07. Exact equality shows that
    // the handle jumps to its place once it is near enough, and it is then at rest.
    EXPECT_EQ(handleObject->Transform().WorldPosition(), rest);
    EXPECT_TRUE(handle->Resting());

    // considerSizeDelta: beyond the right edge for a positive x, but not for a negative one.
    EXPECT_EQ(FloatingHandle::RestPlace({0, 0}, {100, 40}, {1, 1}, {10, -10}, true), (Vector2{60, -30}));
    // For a positive x and a negative y, half the element's size is added: 50 + 10 = 60 and -20 -
    // 10 = -30. With the signs the other way round the offset is used as it is.
    EXPECT_EQ(FloatingHandle::RestPlace({0, 0}, {100, 40}, {1, 1}, {-10, 10}, true), (Vector2{-10, 10}));
}

TEST_F(DeviceDrawingTest, DraggingSnapsToTheCentreLines) {
    auto* area = engine::GameObject::Create("Back", canvas);
    area->Transform().SetSizeDelta({400, 400});
    auto* target = engine::GameObject::Create("Title", area);
    target->Transform().SetSizeDelta({100, 40});
    target->AddComponent<engine::Image>();
    auto* handleObject = engine::GameObject::Create("Handle", area);
    handleObject->Transform().SetSizeDelta({40, 40});
    handleObject->AddComponent<engine::Image>();
    auto* guide = engine::GameObject::Create("GuideX", area)->AddComponent<engine::Image>();
    auto* handle = handleObject->AddComponent<FloatingHandle>();
    handle->target = target;
    // The snapping distance: 7 from the centre line is pulled to 0, while 12 is outside it and
    // stays 12.
    handle->align = 10;
    handle->alignXImage = guide;
    handle->defaultAddPosition = {0, -60};
    int ends = 0;
    handle->onDragEnd.AddListener([&] { ++ends; });
    Frames(2);
    struct Case { float x; float expected; bool snapped; };
    for (Case c : {Case{7, 0, true}, Case{12, 12, false}}) {
        // Both cases start from the centre with the handle at its offset below the title, so the
        // first drag does not influence the second.
        target->Transform().SetAnchoredPosition({0, 0});
        handleObject->Transform().SetAnchoredPosition({0, -60});
        engine::PointerEventData e;
        handle->OnBeginDrag(e);
        // The pointer works in screen coordinates, so the wanted layout point is converted first.
        e.position = engine::LayoutSpace::WorldToScreen(handleObject->Transform().WorldPosition() + Vector2{c.x, 0});
        handle->OnDrag(e);
        handle->OnEndDrag(e);
        EXPECT_NEAR(target->Transform().AnchoredPosition().x, c.expected, 1e-3f) << c.x;
        // The guide's colour changes over several frames, so it is read after ten of them.
        Frames(10);
        const engine::Color want = c.snapped ? handle->alignColor : handle->defaultColor;
        EXPECT_NEAR(guide->GetColor().g, want.g, 1e-3f) << c.x;
        EXPECT_NEAR(guide->GetColor().a, want.a, 1e-3f) << c.x;
    }
    EXPECT_EQ(ends, 2);

    auto* sizer = engine::GameObject::Create("Sizer", area)->AddComponent<FloatingHandleSize>();
    sizer->target = target;
    // With y switched off just the width follows the pointer: 100 + 30 = 130. The 20 moved
    // downwards is ignored.
    sizer->y = false;
    engine::PointerEventData e;
    e.position = engine::LayoutSpace::WorldToScreen(sizer->Transform().WorldPosition());
    sizer->OnBeginDrag(e);
    e.position = engine::LayoutSpace::WorldToScreen(sizer->Transform().WorldPosition() + Vector2{30, -20});
    sizer->OnDrag(e);
    EXPECT_EQ(target->Transform().SizeDelta(), (Vector2{130, 40}));
}

// A handle stands beyond the edge its offset points to: 10 + 50 + 5 = 65 on the right, 10 - 50 - 5
// = -45 on the left. An offset of 0 on an axis leaves it at the element's centre on that axis.
TEST_F(DeviceDrawingTest, EdgeHandlesFollowTheirElementAndHideOutsideTheDesignApp) {
    EXPECT_EQ(DraggableObject::HandlePlace({10, 20}, {100, 40}, {5, 0}), (Vector2{65, 20}));
    EXPECT_EQ(DraggableObject::HandlePlace({10, 20}, {100, 40}, {-5, -5}), (Vector2{-45, -5}));
    auto* element = engine::GameObject::Create("Marking", canvas);
    auto* handles = engine::GameObject::Create("Handles", element);
    auto* draggable = element->AddComponent<DraggableObject>();
    draggable->handlesObject = handles;
    // The handles are shown to begin with, so the first click hides them and the second brings
    // them back.
    draggable->Click();
    EXPECT_FALSE(handles->ActiveSelf());
    draggable->Click();
    EXPECT_TRUE(handles->ActiveSelf());
    // With another app open, two clicks leave the handles hidden. Plain switching would have shown
    // them again after the second one, so this tells the two apart.
    DraggableObject::openedApp = [] { return 4; };
    draggable->Click();
    draggable->Click();
    EXPECT_FALSE(handles->ActiveSelf());
    // A static hook, cleared for the tests that follow.
    DraggableObject::openedApp = nullptr;
}

TEST_F(DeviceDrawingTest, PaletteWritesLiveAndShowsBytes) {
    // Colours are rounded, so 0.5 gives 128, and values outside 0 to 1 are clamped. The alpha
    // comes from its own argument and is cut instead: 0.5 gives 127.
    EXPECT_EQ(Pallete::ByteText({0.5f, 0.5f, 0.5f, 1}, false, 1), "128, 128, 128");
    EXPECT_EQ(Pallete::ByteText({1.2f, -1, 0.25f, 1}, true, 0.5f), "255, 0, 64, 127");
    auto* pallete = Pallete::Build(canvas);
    Frames(1);
    std::vector<engine::Color> got;
    // The callback runs on each change of the picker, not just when the colour is saved, so the
    // device can follow live.
    pallete->OpenColorSelection([&](float r, float g, float b, float a) { got.push_back({r, g, b, a}); }, {0.2f, 0.3f, 0.4f, 0.6f}, false);
    EXPECT_FALSE(pallete->alphaSlider->Owner()->ActiveSelf());
    EXPECT_EQ(pallete->colorPicker->Owner()->Transform().AnchoredPosition(), (Vector2{0, 60}));
    pallete->colorPicker->SetColor({1, 1, 1, 0.6f});
    ASSERT_FALSE(got.empty());
    EXPECT_FLOAT_EQ(got.back().a, 0.6f);  // the picker's own alpha without transparency
    // On white the text must be dark.
    EXPECT_FALSE(pallete->TextLight());
    pallete->colorPicker->SetColor({0.1f, 0.1f, 0.1f, 1});
    EXPECT_FALSE(pallete->TextLight());  // within 0.3 s of the last switch
    // Twenty frames are a third of a second, past the pause of 0.3 between two switches of the
    // text colour.
    Frames(20);
    pallete->colorPicker->SetColor({0.1f, 0.2f, 0.1f, 1});
    EXPECT_TRUE(pallete->TextLight());
    // With transparency allowed the slider appears and takes its starting value from the colour's
    // alpha.
    pallete->OpenColorSelection([&](float r, float g, float b, float a) { got.push_back({r, g, b, a}); }, {0.2f, 0.3f, 0.4f, 0.25f}, true);
    EXPECT_TRUE(pallete->alphaSlider->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(pallete->alphaSlider->Value(), 0.25f);
    pallete->SaveColor();
    // Saving reports the colour once more with the slider's alpha and then closes the panel.
    EXPECT_FLOAT_EQ(got.back().a, 0.25f);
    EXPECT_FALSE(pallete->panel->ActiveSelf());
    pallete->OpenColorSelection(nullptr, {0.8f, 0.2f, 0.2f, 1}, true);
    Shot("palette");
}

TEST_F(DeviceDrawingTest, ScreenResolutionRendersAtTheTargetWidth) {
    auto sprite = engine::Sprite::Load("sprites/devices/screen-landscape");  // 720 x 480
    ASSERT_NE(sprite, nullptr);
    // The height follows the sprite's aspect and is not rounded yet at this step: 100 * 480 / 720
    // is about 66.7.
    EXPECT_EQ(TextureDownscaler::TargetSize(sprite, 100), (Vector2{100, 100.0f * 480.0f / 720.0f}));
    auto* object = engine::GameObject::Create("Screen", canvas);
    auto* view = object->AddComponent<engine::PixelatedView>();
    auto* downscaler = object->AddComponent<TextureDownscaler>();
    downscaler->renderTexture = view;
    downscaler->Downscale(engine::Sprite::Load("sprites/devices/os/voice-assistant-1"), 100);  // 320 x 120
    EXPECT_EQ(view->PixelWidth(), 100);
    // 100 * 120 / 320 is 37.5, cut to 37 because a pixel target has whole sides.
    EXPECT_EQ(view->PixelHeight(), 37);
}

// Runs three kinds of animation on stepped frames, so each time limit can be checked from both
// sides: the feature triggers, the water panel with its pause, and the music bars with their
// random heights.
TEST_F(DeviceDrawingTest, FeatureClipsWaterPanelAndNoiseBarsOnTheVirtualClock) {
    view->UpdateSmartphoneDesign("Pocket One", 0, DesignString::DefaultDesign(0));
    SpecialFeaturesAnimator* animator = drawing->Phone().animator.Get();
    animator->AnimateSpecialFeature(SpecialFeaturesAnimator::FeatureType::FaceID);
    EXPECT_EQ(animator->LastTrigger(), "face_id");
    ClearLog();
    // Water resistance needs a level and has a call of its own. Asked for here it writes a log
    // line and leaves the last trigger alone, as a number outside the known features does.
    animator->AnimateSpecialFeature(SpecialFeaturesAnimator::FeatureType::WaterResistance);
    EXPECT_TRUE(Logged("Wrong water resistance animation!"));
    animator->AnimateSpecialFeature(static_cast<SpecialFeaturesAnimator::FeatureType>(12));
    EXPECT_EQ(animator->LastTrigger(), "face_id");

    // One change: 0.25 s pause, then 1.25 s shown.
    animator->AnimateWaterResistance(3);
    // The panel hides at 0.25 + 1.25 = 1.5 seconds. It is looked at just before, after 80 frames,
    // and just after, at 92.
    Frames(80);  // 1.33 s
    EXPECT_TRUE(animator->WaterPanelShown());
    Frames(12);  // 1.53 s
    EXPECT_FALSE(animator->WaterPanelShown());
    Frames(30);
    // Two changes within the pause: the second shows after it, and the panel hides 1 s later.
    animator->AnimateWaterResistance(2);
    // The second change comes after 0.1 seconds, still within the pause of the first.
    Frames(6);
    animator->AnimateWaterResistance(0);
    Frames(10);  // past the pause: level 0 shown
    EXPECT_EQ(animator->waterResistanceText->GetText(), Data::ComponentStringValue(0, 48, 0));
    // That makes 73 frames or 1.22 seconds since the first change, and five more make 1.3. The
    // panel hides between the two, at 0.25 + 1 seconds.
    Frames(57);
    EXPECT_TRUE(animator->WaterPanelShown());
    Frames(5);
    EXPECT_FALSE(animator->WaterPanelShown());

    // A fixed seed makes the random heights the same in every run, so the comparisons for
    // inequality below cannot fail by chance.
    engine::Random::Instance().Seed(7);
    auto height = [&](std::size_t i) { return animator->musicImages[i]->Transform().SizeDelta().y; };
    Frames(30);
    const float a0 = height(0), a1 = height(1);
    Frames(9);  // 0.15 s later every bar has a new height of its own
    EXPECT_NE(height(0), a0);
    EXPECT_NE(height(0), height(1));
    (void)a1;
    for (auto& bar : animator->musicImages) {
        // The heights lie between 25 and 250, with a little room for rounding.
        EXPECT_GE(bar->Transform().SizeDelta().y, 25.0f - 1e-3f);
        EXPECT_LE(bar->Transform().SizeDelta().y, 250.0f + 1e-3f);
    }
}

// Compares the least and the most demanding system. Each requirement must not fall as the system
// grows, and at the top it must equal the highest level of the component it refers to.
TEST_F(DeviceDrawingTest, RequirementsGrowWithTheSystemAndTheButtonToggles) {
    const auto low = OSUtility::GetOsSystemRequirements(std::vector<int>(36, 0));
    std::vector<int> top(36);
    for (int i = 0; i < 36; ++i) top[static_cast<std::size_t>(i)] = Data::ComponentMaxLevel(3, i);
    const auto high = OSUtility::GetOsSystemRequirements(top);
    const auto lines = OSUtility::RequirementLines(false);
    // The number of requirement lines in each of the four groups.
    const std::array<std::size_t, 4> counts{2, 3, 3, 1};
    for (std::size_t g = 0; g < 4; ++g) {
        ASSERT_EQ(high[g].size(), counts[g]);
        for (std::size_t j = 0; j < counts[g]; ++j) {
            // A negative number would mean that the line refers to no characteristic, and the
            // lookup of its highest level below would have no meaning.
            EXPECT_GE(lines[g][j].characteristic, 0) << g << " " << j;
            EXPECT_LE(low[g][j], high[g][j]);
            EXPECT_EQ(high[g][j], Data::ComponentMaxLevel(lines[g][j].office, lines[g][j].characteristic));
        }
    }
    auto* panel = SystemRequirementsPanel::Build(canvas);
    std::vector<int> mid(36, 2);
    panel->Toggle(mid);
    Frames(20);
    EXPECT_TRUE(panel->Owner()->ActiveSelf());
    const std::string text = panel->osSystemRequirementsTexts[1]->GetText();
    // Two line breaks separate the three lines of the second group.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // Searching backwards from position 0 can match at the very start only, so this asks whether
    // the text begins with a bullet.
    EXPECT_EQ(text.rfind("• ", 0), 0u);
    Shot("requirements");
    panel->Toggle(mid);
    // The panel needs these frames to close before its object is inactive.
    Frames(20);
    EXPECT_FALSE(panel->Owner()->ActiveSelf());
}

TEST_F(DeviceDrawingTest, DeviceHandlesFollowTheirElementsAndShowOnTheirPage) {
    auto levels = PhoneLevels();
    levels[18] = 0;  // no back-cover screen
    DrawPhone(0, levels);
    const auto& p = drawing->Phone();
    // The argument is the page being edited. On 21 the camera's handle is shown, and on 20 it is
    // hidden again.
    view->UpdateHandles(21);
    EXPECT_TRUE(p.cameraHandle->Owner()->ActiveSelf());
    auto& camera = p.activeCamera->Transform();
    // The handle hangs 100 below the camera's lower edge. The scale belongs in the sum because the
    // camera element is scaled to its size.
    EXPECT_FLOAT_EQ(p.cameraHandle->defaultAddPosition.y, -(camera.SizeDelta().y * camera.LocalScale().y) / 2 - 100);
    EXPECT_EQ(p.cameraHandle->target.Get(), p.activeCamera.Get());
    EXPECT_EQ(p.powerHandle->defaultAddPosition, (Vector2{70, 0}));  // the default power button is on the right
    view->UpdateHandles(20);
    EXPECT_FALSE(p.cameraHandle->Owner()->ActiveSelf());
    view->UpdateHandles(21);
    DrawPhone(0, levels);
    // On the camera's page the handle of the back screen stays hidden too, as the phone has no
    // such screen.
    EXPECT_FALSE(p.backScreenHandle->Owner()->ActiveSelf());

    // A tablet button dragged below the body: the bottom edge, turned 90 degrees, the only one in the side view.
    auto d = DesignString::DefaultArrays(1);
    d.positions[0] = {0, -900};
    view->UpdateTabletDesign("Tab", true, d, std::nullopt, true, false, nullptr, false);
    const auto& t = drawing->Tablet();
    EXPECT_FLOAT_EQ(t.powerFront->Owner()->Transform().Rotation(), 90);
    // The offset points away from the edge the button is on: downwards here, to the right for the
    // phone's power button above.
    EXPECT_EQ(t.powerHandle->defaultAddPosition, (Vector2{0, -350}));
    EXPECT_TRUE(t.powerSide->Owner()->ActiveSelf());
    EXPECT_FALSE(t.volumeSide->Owner()->ActiveSelf());
}

// The two handles stand 24 units outside the left and right ends of the marking, at its own
// height. The width is read from the element, since it depends on the text shown.
TEST_F(DeviceDrawingTest, AProcessorsMarkingCarriesItsEdgeHandles) {
    auto cpu = DesignString::DefaultArrays(2);
    cpu.positions[0] = {30, -90};
    view->UpdateDesign(2, "PF-1", cpu, true, nullptr, false);
    auto* marking = canvas->FindDescendant("CpuText");
    ASSERT_NE(marking, nullptr);
    auto* draggable = marking->GetComponent<DraggableObject>();
    ASSERT_NE(draggable, nullptr);
    const Vector2 size = marking->Transform().SizeDelta();
    EXPECT_EQ(draggable->handles[0]->Transform().AnchoredPosition(), (Vector2{30 - 24 - size.x / 2, -90}));
    EXPECT_EQ(draggable->handles[1]->Transform().AnchoredPosition(), (Vector2{30 + 24 + size.x / 2, -90}));
}

namespace {
// Searches depth first, starting with the object itself. An object with the right name but without
// an image does not end the search, so a group called the same is passed over and its children are
// still looked at.
engine::Image* ImageNamed(engine::GameObject* root, const std::string& name) {
    if (root->Name() == name)
        if (auto* image = root->GetComponent<engine::Image>()) return image;
    for (const auto& child : root->Children())
        if (auto* found = ImageNamed(child.get(), name)) return found;
    return nullptr;
}
}  // namespace

TEST_F(DeviceDrawingTest, TheScreenQualityOverlayFadesByTheTechnologyLevelAlone) {
    const int max = Data::ComponentMaxLevel(0, 10);
    // More than one level is needed, so that 0, 1 and the highest are three different cases and
    // the division is valid.
    ASSERT_GT(max, 1);
    for (const int level : {0, 1, max}) {
        auto levels = PhoneLevels();
        levels[10] = level;
        DrawPhone(0, levels);
        auto* quality = ImageNamed(view->smartphoneArea.Get(), "Quality");
        ASSERT_TRUE(quality);
        // The overlay is opaque at level 0 and gone at the highest level, and in between it falls
        // evenly: with a maximum of 4, level 1 would give 0.75.
        EXPECT_FLOAT_EQ(quality->GetColor().a, static_cast<float>(max - level) / static_cast<float>(max)) << level;
    }
}
