/*
 * Boots the engine, loads the database and the English texts and starts the application before
 * each test, then takes the global state down again. A test gets a design from Sample, passes it
 * to Open or Desktop, and reaches single windows through Window and AppOf, which go through
 * OSPreview::Instance and so need an opened preview. Frames and Seconds step the application,
 * while the wall clock is a separate number that moves through SetClock and AdvanceClock.
 */
#pragma once
// The mock desktop built headless on a temporary store, opened with a chosen design; the wall clock is
// injected and time runs on the virtual clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopDesign.h"
#include "previews/OSDesktopHooks.h"
#include "previews/OSDesktopScreen.h"
#include "previews/OSPreview.h"
#include "support/StoreFixture.h"

class OSDesktopFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::LoadDatabaseFrom(engine::Resources::Root() / "Database");
        engine::World::Instance().Reset();
        engine::Input::Reset();
        engine::EventSystem::Instance().Reset();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        const auto english = engine::Resources::LoadText("Languages/lang-0");
        // A failed ASSERT leaves SetUp at once; gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(english && LanguageController::LoadFromText(*english));
        engine::Application::Options o;
        o.headless = true;
        app = std::make_unique<engine::Application>(o);
        ASSERT_TRUE(app->Start());
        engine::Random::Instance().Seed(11);
        SetClock(2026, 6, 29, 7, 29, 0);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::EventSystem::Instance().Reset();
        // The installed clock captures this fixture, so it has to go before the fixture object
        // does.
        engine::Device::SetWallClock({});
        previews::OSDesktopHooks::openGameManager = nullptr;
        previews::OSDesktopHooks::hideGameManager = nullptr;
        app.reset();
        engine::Audio::Shutdown();
        LanguageController::Reset();
        StoreFixture::TearDown();
    }
    // The device's local time (UTC, no offset), standing still until set again.
    void SetClock(int year, int month, int day, int hour, int minute, double second) {
        clockSeconds = DaysFromCivil(year, month, day) * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
        // The callback reads the member at the time of the call, so AdvanceClock takes effect
        // without installing a new clock.
        engine::Device::SetWallClock([this] { return clockSeconds; }, 0);
    }
    void AdvanceClock(double seconds) { clockSeconds += seconds; }
    static double DaysFromCivil(int y, int m, int d) {
        // Years are counted from March, which puts the leap day at the end: January and February
        // belong to the year before. For 2026-06-29, era is 5, yoe 26, doy 120 and doe 9616, which
        // gives 20633 days since 1970-01-01.
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const unsigned yoe = static_cast<unsigned>(y - era * 400);
        const unsigned doy = (153 * static_cast<unsigned>(m + (m > 2 ? -3 : 9)) + 2) / 5 + static_cast<unsigned>(d) - 1;
        const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097.0 + static_cast<double>(doe) - 719468.0;
    }

    // A design with every app at level 3, the light theme, no animations unless asked.
    static OSPreview::Design Sample(int animations = 0) {
        OSPreview::Design d = OSDesktopDesign::BuiltIn(OSDesktopDesign::Wallpapers());
        d.appLevels = std::vector<int>(OSPreview::AppCount, 3);
        d.animationsLevel = animations;
        d.windowDesignLevel = 3;
        d.taskbarDesignLevel = 2;
        d.widgetsLevel = 5;
        d.wallpapersAvailable = 4;
        return d;
    }
    OSPreview& Open(const OSPreview::Design& d) {
        EXPECT_TRUE(OSDesktopScreen::OpenWith(d));
        Frames(2);
        EXPECT_NE(OSPreview::Instance, nullptr);
        return *OSPreview::Instance;
    }
    // Straight to the desktop.
    OSPreview& Desktop(const OSPreview::Design& d) {
        auto& shell = Open(d);
        shell.OpenDefaultPreview();
        Frames(1);
        return shell;
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so 0.3 s gives 18 steps rather than losing one
        // to float error.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) app->StepFrame(kFrame);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) app->StepFrame(kFrame);
    }
    // The app's id is its index in the preview's list.
    static OSApp& Window(int id) { return *OSPreview::Instance->apps[static_cast<std::size_t>(id)].Get(); }
    template <class T>
    static T& AppOf(int id) {
        return *Window(id).Owner()->GetComponent<T>();
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    std::unique_ptr<engine::Application> app;
    double clockSeconds = 0;
};
