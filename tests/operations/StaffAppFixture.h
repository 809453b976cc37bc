#pragma once
// The game screen of a freshly founded company, headless, with the staff app on the taskbar; the app is
// opened and played through real input (mouse, keys, pad) as a player does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../shell/DesktopFixture.h"
#include "core/ProgressionHooks.h"
#include "engine/Button.h"
#include "engine/Navigation.h"
#include "operations/Employees.h"
#include "shell/FoundingState.h"
#include "support/RealInput.h"

class StaffAppFixture : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        shell::NewGameChoice choice;
        choice.companyName = "Nimbus Labs";
        shell::FoundingState::ApplyNewGame(choice);
        Data::SetBoolSetting("AppAdded5", true);
        gems_ = Employees::RemoveGems;
        engine::Navigation::Reset();
    }
    // Progression's entries lead to recorders from now on (the screen's own ladder and quests subscribe
    // when it starts, so a test calls this after opening the app).
    void RecordProgression() {
        xp_ = ProgressionHooks::Instance().SubscribeAddXp([this](int xp) { progression.push_back("xp " + std::to_string(xp)); });
        quest_ = ProgressionHooks::Instance().SubscribeDailyQuest([this](int kind, int amount, int office) {
            progression.push_back("quest " + std::to_string(kind) + "," + std::to_string(amount) + "," + std::to_string(office));
        });
    }
    void TearDown() override {
        Employees::RemoveGems = gems_;
        engine::Navigation::Reset();
        xp_.Reset();
        quest_.Reset();
        DesktopFixture::TearDown();
    }

    // The game screen, then the staff app from the desktop's menu.
public:
    static Employees& OpenStaff(RealInput& input) {
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        input.Seconds(0.6f);
        input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp5"));
        input.Seconds(1.0f);
        EXPECT_TRUE(Employees::Instance);
        return *Employees::Instance;
    }
    static engine::GameObject* Control(const std::string& path) {
        auto* object = RealInput::Find("App5/Body/Staff/" + path);
        EXPECT_TRUE(object) << path;
        return object;
    }
    static bool Visible(const std::string& path) {
        auto* object = RealInput::Find("App5/Body/Staff/" + path);
        return object && object->ActiveInHierarchy();
    }
    static std::string Text(const std::string& path) {
        auto* object = RealInput::Find("App5/Body/Staff/" + path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->GetText() : "<missing " + path + ">";
    }
    // A click, then the app's half-second input lock runs out.
    static void ClickOn(RealInput& input, const std::string& path) {
        input.Click(Control(path));
        input.Seconds(0.6f);
    }
    static Employee Member(float development = 50, float researching = 50, int age = 30) {
        Employee e;
        e.name = "Tomasz Varga";
        e.development = development;
        e.researching = researching;
        e.development_potential = e.researching_potential = 90;
        e.age = age;
        e.salary = 120'000;
        e.research_cooldown = 3;
        return e;
    }

    std::vector<std::string> progression;

private:
    HookToken xp_, quest_;
    std::function<bool(int, bool)> gems_;
};
