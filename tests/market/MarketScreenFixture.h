#pragma once
// The real game screen with the market's panels, for tests through real input: the store booted, no
// tutorial or blur, the first release marked done (the tests place the records they need), a
// processor of the player that a rival can ask for, the rivals' default names.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "engine/World.h"
#include "shell/ShellFixture.h"
#include "shell/ShellGame.h"

class MarketScreenFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        shell::ShellGame::RegisterScreens();
        Boot();
        Data::SetIntSetting("Language", 0);
        Data::SetBoolSetting("Rated", true);
        Data::SetBoolSetting("TrainingFinished", true);  // no tutorial panel over the market's panels
        Data::SetBoolSetting("disable_blur", true);  // the plain cover: quicker frames, same panels
        Data::SetBool("StartRelease", true);
        Data::SetInt("CpuPrice0", 1000);
        Data::SetInt("CpuProductionCost0", 400);
        Data::SetString("CpuName0", "Foundry F1");
        for (size_t c = 0; c < 12; ++c) Data::COMPANY_NAMES[c] = std::string(Data::DEFAULT_COMPANY_NAMES[c]);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }
    static bool Shown(engine::CanvasGroup* group) { return group->Owner()->ActiveInHierarchy() && group->Alpha() > 0.99f; }
};
