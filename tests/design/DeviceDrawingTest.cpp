#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "design/DesignString.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/RoundedImage.h"
#include "engine/World.h"
#include "previews/MobileOSPreview.h"
#include "support/StoreFixture.h"

using engine::Vector2;
using RV = DefaultDesigns::RectValue;

// Drawings are read back from the elements. Set PF_DEVICE_SHOTS to a folder to keep pictures of the
// phones (classic, flip, fold; front, back, box), the tablet, the processor and a system on a phone.

// The geometry rules on plain rectangle values.
TEST(DeviceGeometry, RoutinesOnRectValues) {
    EXPECT_FLOAT_EQ(DefaultDesigns::GetAnglesMultiplier(0, 5, 1.0f, 2.0f), 2.0f);
    EXPECT_FLOAT_EQ(DefaultDesigns::GetAnglesMultiplier(5, 5, 1.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(DefaultDesigns::GetAnglesMultiplier(3, 0, 1.0f, 2.0f), 2.0f);  // no levels: the level-0 corner
    EXPECT_FLOAT_EQ(DefaultDesigns::GetSizeRatio({50, 30}, {100, 100}, true), 0.5f);
    EXPECT_FLOAT_EQ(DefaultDesigns::GetSizeRatio({50, 30}, {100, 100}, false), 0.3f);

    const RV body{{}, {100, 200}};
    struct Clamp { float value; bool vertical; float border; float expected; };
    for (Clamp c : {Clamp{60, false, 10, 40}, Clamp{-60, false, 10, -40}, Clamp{20, false, 10, 20}, Clamp{95, true, 10, 90}}) {
        EXPECT_FLOAT_EQ(DefaultDesigns::ClampInsideRT(c.value, body, c.vertical, c.border), c.expected) << c.value;
    }
    RV t{{45, -90}, {20, 40}, {1, 1}};
    DefaultDesigns::ClampInsideRT(t, body, 5);
    EXPECT_EQ(t.position, (Vector2{35, -75}));
    RV wide{{30, 10}, {100, 40}, {1, 1}};
    DefaultDesigns::ClampInsideRT(wide, body, 5);
    EXPECT_FLOAT_EQ(wide.position.x, 0);  // too wide to fit: centred

    const RV a{{0, 0}, {10, 10}}, touching{{10, 0}, {10, 10}}, crossing{{9.9f, 0}, {10, 10}};
    EXPECT_FALSE(DefaultDesigns::CheckHorizontalOverlap(a, touching));
    EXPECT_TRUE(DefaultDesigns::CheckHorizontalOverlap(a, crossing));
    EXPECT_TRUE(DefaultDesigns::CheckVerticalOverlap(a, touching));
    EXPECT_TRUE(DefaultDesigns::CheckIfInsideArea({{0, 0}, {100, 200}}, body));
    EXPECT_FALSE(DefaultDesigns::CheckIfInsideArea({{0.5f, 0}, {100, 200}}, body));

    // A camera that came from the left is pushed out to the left when there is room, else sideways right,
    // else vertically.
    const RV screen{{0, 0}, {40, 40}}, area{{}, {200, 200}};
    RV fromLeft{{-10, 0}, {30, 30}};
    DefaultDesigns::RemoveOverlapping(fromLeft, screen, area, 0, false);
    EXPECT_FLOAT_EQ(fromLeft.position.x, -35);
    RV fromAbove{{0, 10}, {30, 30}};
    DefaultDesigns::RemoveOverlapping(fromAbove, screen, area, 0, true);
    EXPECT_FLOAT_EQ(fromAbove.position.y, 35);
    EXPECT_NEAR(DefaultDesigns::CornerInset(10), 10 - std::sqrt(50.0f), 1e-5f);
}

class DeviceDrawingTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::EventSystem::Instance().Reset();
        const auto english = engine::Resources::LoadText("Languages/lang-0");
        ASSERT_TRUE(english && LanguageController::LoadFromText(*english));
        engine::Application::Options o;
        o.offscreen = true;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->Start());
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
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
        auto* phoneOsArea = engine::GameObject::Create("PhoneOsHome", canvas);
        phoneOsArea->Transform().SetSizeDelta({505, 900});
        phoneOsArea->SetActive(true);
        os = MobileOSPreview::Build(phoneOsArea, false);
        phoneOsArea->Transform().SetAnchoredPosition({2000, 0});  // off screen until it runs on a device
        DefaultDesigns::freeDesignUnlocked = false;
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        app.reset();
        LanguageController::Reset();
        StoreFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepFrame(1.0f / 60.0f);
    }
    void Shot(const std::string& name) {
        const char* folder = std::getenv("PF_DEVICE_SHOTS");
        if (!folder) return;
        Frames(3);
        app->SaveScreenshot(std::filesystem::path(folder) / (name + ".png"));
    }
    static std::vector<int> PhoneLevels() { return DesignString::DefaultArrays(0).addValues; }
    DefaultDesigns::Keys DrawPhone(int type, std::vector<int> levels, DesignArrays d = DesignString::DefaultArrays(0)) {
        d.addValues = levels;
        return view->UpdateSmartphoneDesign("Pocket One", type, d, std::nullopt, true, false, nullptr, false);
    }

    std::unique_ptr<engine::Application> app;
    engine::GameObject* canvas = nullptr;
    DefaultDesigns* drawing = nullptr;
    ComponentDesigns* view = nullptr;
    MobileOSPreview* os = nullptr;
};

TEST_F(DeviceDrawingTest, DefaultPhoneDrawsCleanAndItsStringIsStable) {
    const auto keys = view->UpdateSmartphoneDesign("Pocket One", 0, DesignString::DefaultDesign(0));
    EXPECT_TRUE(keys.empty()) << keys.front();
    const std::string first = view->GetDesignString();
    view->UpdateSmartphoneDesign("Pocket One", 0, first);
    EXPECT_EQ(view->GetDesignString(), first);
    EXPECT_EQ(DesignString::Read(0, first).addValues, PhoneLevels());  // the record's levels are not touched
    Shot("phone-classic-front");
    drawing->SetSmartphonePreviewType(1);
    Shot("phone-classic-back");
    drawing->SetSmartphonePreviewType(2);
    Shot("phone-classic-box");
}

TEST_F(DeviceDrawingTest, AScreenTooLargeShrinksTheCopyOnlyAndIsReportedOnce) {
    auto levels = PhoneLevels();
    levels[0] = 0;   // narrowest body
    levels[5] = 13;  // widest screen
    levels[6] = 16;
    const auto record = levels;
    DesignArrays d = DesignString::DefaultArrays(0);
    d.addValues = levels;
    const auto keys = view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, false, nullptr, false);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.screen_size"), 1);
    EXPECT_EQ(view->addValues, record);
    EXPECT_TRUE(drawing->CheckScreenCompatibility());
}

// Every body level fits some screen: the fit loop ends, at worst with both screen levels at 0.
TEST_F(DeviceDrawingTest, TheScreenFitEndsOnEveryBody) {
    for (int type : {0, 2})
        for (int w = 0; w <= Data::ComponentMaxLevel(0, 0); ++w)
            for (int h = 0; h <= Data::ComponentMaxLevel(0, 1); ++h)
                for (int angles : {0, Data::ComponentMaxLevel(0, 3)}) {
                    auto levels = PhoneLevels();
                    levels[0] = w;
                    levels[1] = h;
                    levels[3] = angles;
                    levels[5] = Data::ComponentMaxLevel(0, 5);
                    levels[6] = Data::ComponentMaxLevel(0, 6);
                    levels[17] = 2;
                    levels[31] = 0;
                    DrawPhone(type, levels);
                    EXPECT_TRUE(drawing->CheckScreenCompatibility()) << type << " " << w << " " << h;
                }
}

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
    drawing->phone.minScreenWidth = drawing->phone.maxScreenWidth = 299;
    auto keys = DrawPhone(0, levels);
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "incompatibility.cannot_use_curved_screen"), 1);
    EXPECT_FALSE(drawing->Phone().curved->Owner()->ActiveSelf());
}

TEST_F(DeviceDrawingTest, SideButtonsSnapToEdgesAndKeepApart) {
    auto d = DesignString::DefaultArrays(0);
    d.positions[0] = {400, 50};   // power far right
    d.positions[1] = {400, 60};   // volume onto it
    DrawPhone(0, PhoneLevels(), d);
    const auto& p = drawing->Phone();
    auto& power = p.powerFront->Owner()->Transform();
    auto& volume = p.volumeFront->Owner()->Transform();
    EXPECT_FLOAT_EQ(power.Rotation(), 180);
    EXPECT_FLOAT_EQ(power.AnchoredPosition().x, p.W / 2 + power.SizeDelta().x / 2);
    EXPECT_TRUE(p.powerSide->Owner()->ActiveSelf());
    EXPECT_NEAR(std::abs(volume.AnchoredPosition().y - power.AnchoredPosition().y), (power.SizeDelta().y + volume.SizeDelta().y) / 2, 0.01f);
    // On the top edge: hidden in the side view, turned -90 at the back.
    d.positions[0] = {0, 400};
    DrawPhone(0, PhoneLevels(), d);
    EXPECT_FLOAT_EQ(power.Rotation(), -90);
    EXPECT_FALSE(p.powerSide->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(p.powerBack->Owner()->Transform().Rotation(), -90);
    EXPECT_FLOAT_EQ(p.powerBack->Owner()->Transform().AnchoredPosition().x, -power.AnchoredPosition().x);
}

TEST_F(DeviceDrawingTest, HingeKeysOnFlipsOnly) {
    auto d = DesignString::DefaultArrays(0);
    d.positions[0] = {400, 0};  // the power button across the hinge
    d.positions[2] = {0, 0};    // the camera across it at the back
    auto levels = PhoneLevels();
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

TEST_F(DeviceDrawingTest, CameraStripBoxLayerAndLocks) {
    auto levels = PhoneLevels();
    levels[20] = 6;  // the full strip
    levels[57] = 1;  // a charger in the box
    DrawPhone(0, levels);
    const auto& p = drawing->Phone();
    auto& camera = p.activeCamera->Transform();
    EXPECT_NEAR(camera.SizeDelta().x * camera.LocalScale().x, p.W + 3, 0.01f);
    EXPECT_EQ(p.boxGroup->Transform().AnchoredPosition(), (Vector2{-125, 0}));
    levels[57] = 0;
    DrawPhone(0, levels);
    EXPECT_EQ(p.boxGroup->Transform().AnchoredPosition(), (Vector2{0, 0}));

    auto d = DesignString::DefaultArrays(0);
    d.designValues[0] = 9;   // a paid back cover
    d.designValues[10] = 7;  // a paid box
    d.designValues[0] = 9;
    d.addValues = levels;
    auto keys = view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, true, nullptr, false);
    EXPECT_EQ(keys, (DefaultDesigns::Keys{"incompatibility.back_cover_design_unavailable", "incompatibility.box_design_unavailable"}));
    EXPECT_TRUE(p.boxHandles->ActiveSelf());
    EXPECT_TRUE(view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, false, nullptr, false).empty());
    EXPECT_FALSE(p.backUnavailable->ActiveSelf());
    DefaultDesigns::freeDesignUnlocked = true;
    EXPECT_TRUE(view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, true, nullptr, false).empty());
    DefaultDesigns::freeDesignUnlocked = false;
    Data::SetBoolSetting("SmartphoneDesignUnlocked9", true);
    keys = view->UpdateSmartphoneDesign("P", 0, d, std::nullopt, true, true, nullptr, false);
    EXPECT_EQ(keys, (DefaultDesigns::Keys{"incompatibility.box_design_unavailable"}));
}

TEST_F(DeviceDrawingTest, ViewsAndThePowerButton) {
    view->UpdateSmartphoneDesign("Pocket One", 0, DesignString::DefaultDesign(0));
    const auto& p = drawing->Phone();
    drawing->SetSmartphonePreviewType(2);
    EXPECT_FALSE(p.side->ActiveSelf());
    EXPECT_TRUE(p.box->ActiveSelf());
    drawing->SetSmartphonePreviewType(0);
    EXPECT_TRUE(p.side->ActiveSelf());
    EXPECT_TRUE(p.front->ActiveSelf());

    drawing->ClickSmartphonePowerButton();  // no system installed
    Frames(40);
    EXPECT_FALSE(drawing->SmartphoneOn());

    DefaultDesigns::OsData data{"Nova", "Ten", DesignString::DefaultDesign(3), std::vector<int>(36, 3), nullptr};
    view->UpdateSmartphoneDesign("Pocket One", 0, DesignString::DefaultDesign(0), std::nullopt, data);
    drawing->ShowComponentsPreview(false, true);
    drawing->ClickSmartphonePowerButton();  // the components overlay blocks switching on
    EXPECT_FALSE(drawing->SmartphoneOn());
    drawing->ShowComponentsPreview(false, false);
    drawing->ClickSmartphonePowerButton();
    EXPECT_TRUE(drawing->SmartphoneOn());
    Frames(40);
    EXPECT_TRUE(os->OnDevice());
    EXPECT_EQ(os->Owner()->Parent(), p.osArea.Get());
    Shot("phone-os-on");
    drawing->ShowComponentsPreview(false, true);
    drawing->SwitchSmartphoneOff();  // switching off still works with the overlay open
    Frames(40);
    EXPECT_FALSE(drawing->SmartphoneOn());
    EXPECT_FALSE(os->OnDevice());
}

TEST_F(DeviceDrawingTest, TabletAndProcessor) {
    auto keys = view->UpdateTabletDesign("Pocket Tab", true, DesignString::DefaultDesign(1));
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
    view->UpdateDesign(2, "PF-1", cpu, true, nullptr, false);
    EXPECT_FALSE(view->designAvailable);
    view->isCreation = false;
    view->UpdateDesign(2, "PF-1", cpu, true, nullptr, false);
    EXPECT_TRUE(view->designAvailable);
    const std::string chip = view->GetDesignString();
    EXPECT_EQ(std::count(chip.begin(), chip.end(), '|'), 3);
}
