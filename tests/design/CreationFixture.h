#pragma once
// The game screen as the game builds it, headless, on a freshly founded company, with the design app
// reachable; gems and the closed-office notice go to a recording double.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "../shell/DesktopFixture.h"
#include "design/Creation.h"
#include "design/CreationServices.h"
#include "engine/Button.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "fixtures/market-db/MarketDb.h"
#include "shell/FoundingState.h"

class CreationFixture : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        shell::NewGameChoice choice;
        choice.companyName = "Nimbus Labs";
        choice.mode = 0;
        choice.component = 0;
        shell::FoundingState::ApplyNewGame(choice);
        services = std::make_shared<RecordingCreationServices>();
        Creation::SetServices(services);
        // The keys' selection and frame are global: each test starts and ends without them.
        engine::Navigation::Reset();
    }
    void TearDown() override {
        engine::Navigation::Reset();
        Creation::SetServices(nullptr);
        DesktopFixture::TearDown();
    }
    // Builds the game screen and opens the design app on its name page.
    Creation& OpenWizard() {
        auto& d = Load();
        // Every characteristic of every line, as the wizard's drawing and rows read them.
        market_db::Install();
        d.OpenApp(0);
        Seconds(1.5f);
        EXPECT_TRUE(Creation::Instance);
        return *Creation::Instance;
    }
    static void Type(engine::InputField* field, const std::string& text) { field->SetText(text); }
    // The wizard's click delay runs out.
    static void Settle() { Seconds(0.6f); }
    static void Press(const char* path) {
        auto* object = engine::World::Instance().Find(path);
        ASSERT_TRUE(object) << path;
        auto* button = object->GetComponent<engine::Button>();
        ASSERT_TRUE(button) << path;
        button->Press();
    }
    std::shared_ptr<RecordingCreationServices> services;
};
