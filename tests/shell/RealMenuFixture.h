#pragma once
// The menu driven through real input: the store on a temporary folder, the game's screens, silent
// audio, a gallery with one picture, and helpers that open the menu's windows as a player does.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "core/Data.h"
#include "engine/Audio.h"
#include "engine/AudioNullBackend.h"
#include "engine/Canvas.h"
#include "engine/Navigation.h"
#include "engine/Screens.h"
#include "platform/Gallery.h"
#include "game/ShellGame.h"
#include "support/RealInput.h"

class RealMenuFixture : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        engine::Audio::SetBackend(std::make_unique<engine::AudioNullBackend>());
        engine::Screens::ClearRegistered();
        game::ShellGame::RegisterScreens();
        engine::Navigation::Reset();
        Boot();
        Data::SetIntSetting("Language", 0);  // not a first launch
        // The other game's offer opens over the menu until taken; it has a sweep entry of its own.
        Data::SetBoolSetting("orlimast_pre_registered", true);
        platform::GalleryPicture picture;
        picture.name = "<b>holiday</b>.png";
        picture.width = picture.height = 2;
        gallery_.pictures = {picture};
        platform::Gallery::SetInstance(&gallery_);
    }
    void TearDown() override {
        engine::World::Instance().Reset();
        engine::Screens::ClearRegistered();
        engine::Navigation::Reset();
        platform::Gallery::SetInstance(nullptr);
        engine::Audio::Shutdown();
        ShellFixture::TearDown();
    }

public:
    static engine::GameObject* Menu(RealInput& input) {
        engine::Screens::Load("SampleScene");
        input.Seconds(1.5f);  // the black cover fades away
        return RealInput::Find("Canvas/MenuGroup");
    }
    static engine::GameObject* Open(RealInput& input, const char* button, const char* panel, float seconds = 1.0f) {
        input.Click(RealInput::Find(button));
        input.Seconds(seconds);
        return RealInput::Find(panel);
    }
    // Two saved games, the second with markup in its company name.
    static void TwoSlots() {
        for (int slot = 0; slot < 2; ++slot) {
            Data::StartNewSlot(slot);
            Data::SetString("CompanyName", slot == 0 ? "Nimbus Labs" : "<color=red>Red</color>");
            Data::SetIntSetting("SavesAmount", slot + 1);
            Data::Save();
        }
    }

protected:
    platform::GalleryRecorder gallery_;
};
