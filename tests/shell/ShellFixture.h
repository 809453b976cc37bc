#pragma once
// The store on a temporary folder, a fresh world, and the local game service installed for the test.
#include "core/Data.h"
#include "engine/World.h"
#include "platform/GameService.h"
#include "shell/CloudConnection.h"
#include "shell/SceneController.h"
#include "shell/SocialPlatformsController.h"
#include "support/StepFrames.h"
#include "support/StoreFixture.h"

class ShellFixture : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        service = std::make_unique<platform::LocalGameService>(DataFolder() / "game-service");
        platform::GameService::SetInstance(service.get());
        shell::CloudConnection::Reset();
        shell::SocialPlatformsController::Authentificated = false;
        shell::SceneController::CurrentScene = 0;
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        platform::GameService::SetInstance(nullptr);
        service.reset();
        StoreFixture::TearDown();
    }
    // Frames as the game's loop steps them: input, event system, world, then the frame's input ends.
    static void Frames(int n, float dt = 1.0f / 60) { StepFrames(n, dt); }
    std::unique_ptr<platform::LocalGameService> service;
};
