// The staff app's pages in the real-input sweep, each reached as a player does: the staff card, a free
// candidate, the paid search's settings and its candidates, the study panel and an empty staff.
#include "StaffAppFixture.h"
#include "support/Sweep.h"

namespace {

// Registers the staff app's pages for the sweep and runs one parameterised test for each
// registered name. An entry holds a group, a name and a function that brings the game to the page
// and returns the object to be checked. State that the screen reads at its start is written before
// it loads; later edits are followed by RefreshCard.
engine::GameObject* Window() { return RealInput::Find("App5"); }

// The wait outlasts the app's input lock, so a caller can click again at once.
engine::GameObject* Page(RealInput& input, const char* tab) {
    StaffAppFixture::OpenStaff(input);
    input.Click(RealInput::Find(std::string("App5/Body/Staff/Side/") + tab));
    input.Seconds(0.8f);
    return Window();
}

const sweep::Add windows[] = {
    {"staff", "staff card", [](RealInput& input) {
         // Opened first, because starting the screen creates the member that is edited next.
         StaffAppFixture::OpenStaff(input);
         Data::MyEmployees[0].energy = 50;  // the holiday button shows too
         Employees::Instance->RefreshCard();
         input.Seconds(0.6f);
         return Window();
     }},
    {"staff", "free candidate", [](RealInput& input) { return Page(input, "Tab1"); }},
    {"staff", "paid search settings", [](RealInput& input) {
         // Added before the page opens, so that the button to the found candidates can be pressed.
         Employees::AddPayedSearchEmployee(60);
         return Page(input, "Tab2");
     }},
    {"staff", "paid candidates", [](RealInput& input) {
         // Two candidates give the list a second page to turn to.
         Employees::AddPayedSearchEmployee(60);
         Employees::AddPayedSearchEmployee(60);
         Page(input, "Tab2");
         input.Click(RealInput::Find("App5/Body/Staff/Area/PayedSearch/ViewFound"));
         input.Seconds(0.8f);
         return Window();
     }},
    {"staff", "study panel", [](RealInput& input) {
         StaffAppFixture::OpenStaff(input);
         // 40 against 90 leaves room for a study, so its button is on the card.
         Data::MyEmployees[0].development = 40;
         Data::MyEmployees[0].development_potential = 90;
         Employees::Instance->RefreshCard();
         input.Seconds(0.6f);
         input.Click(RealInput::Find("App5/Body/Staff/Area/Card/Study"));
         input.Seconds(0.8f);
         return RealInput::Find("App5/Body/Staff/Area/StudyPanel");
     }},
    {"staff", "office rows", [](RealInput& input) {
         // Four members on the first picture's four desks: tired, exhausted (its holiday offered), away, studying.
         Data::SetInt("OfficeLevel", 1);
         // Marks the staff as already created, so the four below take indices 0 to 3.
         Data::SetBool("EmployeesGenerated", true);
         for (int i = 0; i < 4; ++i) Data::MyEmployees.push_back(StaffAppFixture::Member());
         Data::MyEmployees[0].energy = 25;
         Data::MyEmployees[1].energy = 5;
         Data::MyEmployees[2].holiday_total = 5;
         Data::MyEmployees[3].study = 1;
         Data::MyEmployees[3].study_needed = 7;
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         // Desk1 belongs to index 1, the exhausted member.
         input.Click(RealInput::Find("Canvas/Office/Office1/Desk1/Energy"));
         input.Seconds(0.5f);
         return RealInput::Find("Canvas/Office/Office1");
     }},
    {"staff", "no staff", [](RealInput& input) {
         // Set with an empty list, so the start adds nobody.
         Data::SetBool("EmployeesGenerated", true);
         StaffAppFixture::OpenStaff(input);
         return Window();
     }},
};

class StaffSweep : public StaffAppFixture, public ::testing::WithParamInterface<std::string> {};
TEST_P(StaffSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Windows, StaffSweep, ::testing::ValuesIn(sweep::Names("staff")), sweep::TestName);

}  // namespace
