#include <gtest/gtest.h>

#include <memory>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Application.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "previews/MobileOSPreview.h"
#include "support/StoreFixture.h"

class MobileOSPreviewTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::EventSystem::Instance().Reset();
        const auto english = engine::Resources::LoadText("Languages/lang-0");
        ASSERT_TRUE(english && LanguageController::LoadFromText(*english));
        engine::Application::Options o;
        o.headless = true;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->Start());
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->Transform().Stretch();
        area = engine::GameObject::Create("PhoneOsArea", canvas);
        area->Transform().SetSizeDelta({505, 900});
        preview = MobileOSPreview::Build(area, false);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        app.reset();
        LanguageController::Reset();
        StoreFixture::TearDown();
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) app->StepFrame(1.0f / 60.0f);
    }

    std::unique_ptr<engine::Application> app;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* area = nullptr;
    MobileOSPreview* preview = nullptr;
};

TEST_F(MobileOSPreviewTest, TablesHoldEveryWallpaperAndLogo) {
    EXPECT_EQ(MobileOSPreview::SmartphoneOS, preview);
    ASSERT_EQ(preview->wallpapers.size(), 24u);
    EXPECT_EQ(preview->osLogos.size(), 8u);
    for (const auto& w : preview->wallpapers) {
        ASSERT_NE(w.sprite, nullptr);
        // Text keeps contrast with its elements in both themes.
        EXPECT_GT(w.darkThemeTextAndIconsColor.r + w.darkThemeTextAndIconsColor.g, w.darkThemeBackgroundElementsColor.r + w.darkThemeBackgroundElementsColor.g);
        EXPECT_LT(w.lightThemeTextAndIconsColor.r + w.lightThemeTextAndIconsColor.g, w.lightThemeBackgroundElementsColor.r + w.lightThemeBackgroundElementsColor.g);
    }
    for (const auto& logo : preview->osLogos) EXPECT_NE(logo, nullptr);
}

TEST_F(MobileOSPreviewTest, RunsOnADeviceAtTheAreasShapeAndComesBack) {
    auto* screen = engine::GameObject::Create("Screen", canvas);
    struct Case { engine::Vector2 area, size; float scale; };
    for (Case c : {Case{{300, 600}, {505, 1010}, 300.0f / 505.0f}, Case{{400, 600}, {600, 900}, 400.0f / 600.0f},
                   Case{{800, 500}, {1440, 900}, 800.0f / 1440.0f}}) {
        screen->Transform().SetSizeDelta(c.area);
        preview->RunOnDevice(screen);
        auto& rt = preview->Owner()->Transform();
        EXPECT_EQ(preview->Owner()->Parent(), screen);
        EXPECT_NEAR(rt.SizeDelta().x, c.size.x, 0.01f);
        EXPECT_NEAR(rt.SizeDelta().y, c.size.y, 0.01f);
        EXPECT_NEAR(rt.LocalScale().x, c.scale, 1e-5f);
        EXPECT_EQ(preview->PreviewType(), 1);  // the lock screen
        EXPECT_FALSE(preview->buttonsGroup->ActiveSelf());
    }
    preview->DisableOnDevice();
    EXPECT_EQ(preview->Owner()->Parent(), area);
    EXPECT_EQ(preview->Owner()->Transform().LocalScale(), engine::Vector2::One());
    EXPECT_EQ(preview->AreaSize(), (engine::Vector2{505, 900}));
}

TEST_F(MobileOSPreviewTest, DesignShowsTheAppsNamesAndTextStyle) {
    std::vector<int> levels(36, 0);
    levels[16] = levels[18] = 1;  // two apps
    std::vector<int> values{0, 3, 8, 0, 2, 0, 1, 8};
    std::vector<engine::Color> colours(8, engine::Color::White());
    preview->UpdateDesign("Nova", "Ten", levels, values, colours, nullptr, nullptr, nullptr);
    int apps = 0;
    for (auto& child : preview->Owner()->Find("HomeScreen/Apps")->Children()) apps += child->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(apps, 2);
    EXPECT_EQ(preview->logoImage->GetSprite(), preview->osLogos[2]);
    // Style 1: series and version, no full name.
    EXPECT_FALSE(preview->osNameText->Owner()->ActiveSelf());
    EXPECT_EQ(preview->osSeriesText->GetText(), "Nova");
    EXPECT_TRUE(preview->osVersionText->Owner()->ActiveSelf());
    values[6] = 0;
    values[4] = 99;  // a stored logo past the table draws the last one
    preview->UpdateDesign("Nova", "Ten", levels, values, colours, nullptr, nullptr, nullptr);
    EXPECT_EQ(preview->osNameText->GetText(), "Nova Ten");
    EXPECT_FALSE(preview->osVersionText->Owner()->ActiveSelf());
    EXPECT_EQ(preview->logoImage->GetSprite(), preview->osLogos.back());
}

TEST_F(MobileOSPreviewTest, ViewSwitchesAndTheVoiceAssistantOnTheVirtualClock) {
    preview->ChangePreviewTypeInstantly(3);
    EXPECT_TRUE(preview->View(3)->ActiveSelf());
    EXPECT_FALSE(preview->View(0)->ActiveSelf());
    preview->ClickPreviewTypeButton(3);  // the current view: nothing
    EXPECT_EQ(preview->PreviewType(), 3);

    preview->ShowVoiceAssistant(0);
    auto* panel = preview->Owner()->Find("VoiceAssistant2");
    EXPECT_FALSE(panel->ActiveSelf());
    preview->ShowVoiceAssistant(2);
    Seconds(0.5f);
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->GetComponent<engine::CanvasGroup>()->Alpha(), 1.0f);
    Seconds(1.6f);  // 1.5 s shown after its fade-in, then it fades out
    Seconds(0.3f);
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(MobileOSPreviewTest, OsDataOfThePlayerAndOfARival) {
    EXPECT_FALSE(MobileOSPreview::GetOsData(-2, 0).has_value());
    Data::SetStringArray("OSNames", {"Aurora", "Nova"});
    Data::SetInt("OSSeries4", 1);
    Data::SetString("OSVersionName4", "Ten");
    Data::SetString("OSDesign4", "0;0|x");
    Data::SetIntArray("OSValues4", std::vector<int>(36, 2));
    auto mine = MobileOSPreview::GetOsData(-1, 4);
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->seriesName, "Nova");
    EXPECT_EQ(mine->versionName, "Ten");
    EXPECT_EQ(mine->designString, "0;0|x");
    EXPECT_EQ(mine->addValues, std::vector<int>(36, 2));

    NewsComponent os;
    os.name = "Blue Sky OS 7";
    os.valuesArr.value = std::vector<int>(36, 1);
    Data::SetNewComponent(3, 5, 0, os);
    MobileOSPreview::companyDesigns = [](int office, int company) { return office == 3 && company == 5 ? "house" : ""; };
    auto rival = MobileOSPreview::GetOsData(5, 0);
    MobileOSPreview::companyDesigns = nullptr;
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->seriesName, "Blue Sky OS");
    EXPECT_EQ(rival->versionName, "7");
    EXPECT_EQ(rival->designString, "house");
    EXPECT_EQ(rival->addValues, std::vector<int>(36, 1));
    EXPECT_FALSE(MobileOSPreview::GetOsData(5, 3).has_value());  // no such release
}
