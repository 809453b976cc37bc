/*
 * Gives the shell tests a running game screen and short ways to step time and read its state.
 * SetUp puts in a silent audio backend, registers the screens, boots and writes the settings; Load
 * then builds the screen from what is stored, and TearDown clears the state that tests share. Data
 * that a screen should start from is therefore written between SetUp and Load.
 */
#pragma once
// The game screen built as the game builds it, headless, on a temporary store; the tutorial is done
// unless a test wants it.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/Data.h"
#include "core/TimeController.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "shell/App.h"
#include "game/ShellGame.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"

class DesktopFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        // Registered screens outlive a test, so the old ones are dropped before the game's are
        // added.
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        Boot();
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        Data::SetBoolSetting("TrainingFinished", true);
        Data::SetBoolSetting("BaseTrainingPassed", true);
        // Slots 0 to 3 start with their app added, slots 4 to 11 without.
        for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), i < 4);
    }
    void TearDown() override {
        // The world goes first, while audio and the tutorial link are still in place for its
        // components.
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        shell::TrainingController::Link() = {};
        ShellFixture::TearDown();
    }
    // Builds the game screen and lets every component start.
    shell::UIController& Load() {
        engine::Screens::Load("MainScene");
        Frames(2);
        EXPECT_TRUE(shell::UIController::Instance);
        return *shell::UIController::Instance;
    }
    static void Seconds(float s) { StepSeconds(s); }
    static TimeController& Clock() { return *TimeController::Instance(); }
    static int Pauses() { return TimeController::Instance()->PanelCount(); }
    // A slot with no app or no canvas counts as not shown. ActiveSelf reads the canvas's own flag
    // and leaves its parents out.
    static bool Shown(shell::UIController& d, int slot) {
        auto* app = d.GetApp(slot);
        return app && app->canvas && app->canvas->ActiveSelf();
    }
    static bool DesktopDrawn(shell::UIController& d) { return d.menuCanvases[0]->Enabled(); }
    // An unknown path comes back as "<missing path>", so a failed comparison names the object that
    // was not found. An object that is found has to carry a Text.
    static std::string TextOf(const char* path) {
        auto* object = engine::World::Instance().Find(path);
        return object ? object->GetComponent<engine::Text>()->GetText() : std::string("<missing ") + path + ">";
    }
};
