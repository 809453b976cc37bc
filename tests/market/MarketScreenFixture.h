#pragma once
// The real game screen with the market's panels, for tests through real input: the store booted, no
// tutorial or blur, the first release marked done (the tests place the records they need), a
// processor of the player that a rival can ask for, the rivals' default names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "core/NewsComponent.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Screens.h"
#include "engine/World.h"
#include "shell/ShellFixture.h"
#include "game/ShellGame.h"

class MarketScreenFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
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

// One rival chip on sale, "Dim 1" of company 9, and no other processor; gives its id. An unknown supplier
// (rating 1, no buzz) facing a company with these fans asks little: its threshold is 0.61 give or
// take 0.1, so three quarters of the price is always accepted.
inline int OneRivalChipOnSale() {
    NewsComponent chip;
    chip.name = "Dim 1";
    chip.price = 200;
    chip.productionCost = 100;
    chip.technologyRate = 30;
    chip.rating = 1;
    chip.popularity = 0;
    chip.valuesArr.value = std::vector<int>(23, 1);
    for (int company = 0; company < 12; ++company) Data::SetIntArray("Company" + std::to_string(company) + "CpuOnSale", {});
    const int id = Data::GetComponentsNumber(2, 9);
    Data::SetNewComponent(2, 9, id, chip);
    Data::SetIntArray("Company9CpuOnSale", {id});
    Data::SetLong("Fans", 390'625);
    return id;
}
