// More windows of the game screen for its sweep (tests/shell/DesktopSweepTest.cpp runs the group): an
// app's notice above the taskbar, and the tutorial's hints, each shown as the game shows it.
#include "DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

using namespace shell;

namespace {

engine::GameObject* Desktop(RealInput& input) {
    DesktopScreen::FillSample();
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    return RealInput::Find("Canvas");
}

// The notices and hints stand above the taskbar: up from where the keys start.
void Up(RealInput& input) {
    input.Frames(3);
    input.Key(engine::Key::Up);
    input.Frames(3);
}

const sweep::Add windows[] = {
    {"desktop", "app notice", [](RealInput& input) {
         Desktop(input);
         input.Seconds(2.5f);  // no app notice shows in a game screen's first 3 s
         UIController::Instance->ShowAppNotification({2, "Three new reviews of your phone", nullptr, "notification"});
         input.Seconds(0.5f);
         return RealInput::Find("Canvas/AppNotification");
     }, true, {Up}},
    {"desktop", "hint", [](RealInput& input) {
         Desktop(input);
         TrainingController::Instance->ShowCompaniesInfo();
         input.Seconds(0.8f);
         return RealInput::Find("Training/CompaniesInfo");
     }},
    {"desktop", "end of sale hint", [](RealInput& input) {
         Desktop(input);
         TrainingController::Instance->ShowSellingEndingInfo();
         input.Seconds(0.8f);
         return RealInput::Find("Canvas/SellingEndingInfo");
     }},
};

}  // namespace
