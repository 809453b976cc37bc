/*
 * Builds one office picture with twelve desks and steps it frame by frame to check what it shows
 * about the staff. A desk and an employee are matched by index: UpdateProgressBars reads the staff
 * list and switches each desk's row to holiday, study, low energy or nothing. GeneratePoints puts
 * short-lived markers on the picture, which rise from a desk's start position and then go away.
 * Bars and markers move with time, so the tests let frames pass before they read a fill, a
 * position or a count.
 */
#include <gmock/gmock.h>

#include "StaffFixture.h"
#include "core/TimeController.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "shell/EmployeeProgressBars.h"
#include "shell/MenuPoint.h"
#include "shell/Office.h"
#include "shell/UIController.h"
#include "support/StepFrames.h"

namespace {

class OfficeView : public StaffFixture {
protected:
    void SetUp() override {
        StaffFixture::SetUp();
        // The speed is static and decides how long markers last, so it is set before each test and
        // put back to 0 afterwards.
        TimeController::TactSpeed = 1;
        picture_ = engine::GameObject::Create("Office3");
        office_ = shell::Office::Build(picture_, 3, shell::Office::Desks(3));
        StepFrames(1);
    }
    void TearDown() override {
        TimeController::TactSpeed = 0;
        StaffFixture::TearDown();
    }
    shell::EmployeeProgressBars& Row(int desk) { return *office_->progressBars[static_cast<size_t>(desk)].Get(); }
    // Which of the row's groups shows: "energy", "study", "holiday" or "".
    std::string Shown(int desk) {
        // The groups are asked in a fixed order, so "study" also says that the energy group is
        // hidden, and "holiday" that both others are.
        auto& row = Row(desk);
        if (row.energyObject->Owner()->ActiveSelf()) return "energy";
        if (row.studyObject->Owner()->ActiveSelf()) return "study";
        if (row.holidayObject->Owner()->ActiveSelf()) return "holiday";
        return "";
    }
    // Markers are direct children of the picture, listed in child order. One already being
    // destroyed can still be among the children, so it is left out of the count.
    std::vector<shell::MenuPoint*> Markers() {
        std::vector<shell::MenuPoint*> found;
        for (auto& child : picture_->Children())
            if (auto* point = child->GetComponent<shell::MenuPoint>(); point && !child->IsDestroying()) found.push_back(point);
        return found;
    }
    engine::GameObject* picture_ = nullptr;
    shell::Office* office_ = nullptr;
};

TEST_F(OfficeView, EveryDeskHasARowAndAStartOverIt) {
    EXPECT_EQ(office_->desks.size(), 12u);
    ASSERT_EQ(office_->progressBars.size(), 12u);
    ASSERT_EQ(office_->pointsStartPositions.size(), 12u);
    for (size_t d = 0; d < 12; ++d) {
        EXPECT_EQ(Row(static_cast<int>(d)).id, static_cast<int>(d));
        EXPECT_FLOAT_EQ(office_->pointsStartPositions[d].y,
                        Row(static_cast<int>(d)).Transform().AnchoredPosition().y - 50.0f * office_->sizeMultiplier);
    }
    EXPECT_EQ(shell::Office::Desks(9).size(), 42u);
}

TEST_F(OfficeView, RowsShowHolidayStudyOrLowEnergy) {
    // 29 and 30 stand on either side of the limit: low energy shows below 30 only. The third
    // member has just 5 but is away, and the holiday takes precedence.
    Hire(Member()).energy = 29;
    Hire(Member()).energy = 30;
    Employee& away = Hire(Member());
    away.energy = 5;
    away.holiday_total = 4;
    away.holiday_spent = 1;
    Employee& student = Hire(Member());
    student.study = 0;
    student.study_needed = 0;  // a damaged save: an empty bar, not NaN
    office_->UpdateProgressBars();
    EXPECT_EQ(Shown(0), "energy");
    EXPECT_EQ(Row(0).energyBar->GetColor(), engine::Color::FromBytes(255, 150, 0, 255));
    // The colour is right at once, but the fill needs a moment to reach its value.
    StepSeconds(0.2f);
    EXPECT_EQ(Row(0).energyBar->GetColor(), engine::Color::FromBytes(255, 150, 0, 255));
    EXPECT_FLOAT_EQ(Row(0).energyBar->FillAmount(), 0.29f);
    EXPECT_EQ(Shown(1), "");
    EXPECT_EQ(Shown(2), "holiday");
    // One day spent out of four.
    EXPECT_FLOAT_EQ(Row(2).holidayBar->FillAmount(), 0.25f);
    EXPECT_EQ(Shown(3), "study");
    EXPECT_FLOAT_EQ(Row(3).studyBar->FillAmount(), 0.0f);
    EXPECT_EQ(Shown(4), "");  // an empty desk
    Data::MyEmployees[0].energy = 8;
    office_->UpdateProgressBars();
    StepSeconds(0.2f);
    EXPECT_EQ(Row(0).energyBar->GetColor(), engine::Color::FromBytes(200, 0, 0, 255));
    EXPECT_FLOAT_EQ(Row(0).energyBar->FillAmount(), 0.08f);
}

TEST_F(OfficeView, TheHolidayButtonOffersAHolidayForFiveSeconds) {
    Hire(Member(70, 70, 40)).energy = 15;
    office_->UpdateProgressBars();
    auto& row = Row(0);
    row.ClickLowEnergy();
    EXPECT_TRUE(row.HolidayButtonActive());
    StepSeconds(4.9f);
    EXPECT_TRUE(row.holidayButton->Owner()->ActiveSelf());
    // 4.9 + 0.4 = 5.3 s, just past the five seconds.
    StepSeconds(0.4f);
    EXPECT_FALSE(row.HolidayButtonActive());
    EXPECT_FALSE(row.holidayButton->Owner()->ActiveSelf());

    row.ClickLowEnergy();
    StepSeconds(3.0f);
    row.ClickLowEnergy();  // a second click hides it at once
    EXPECT_FALSE(row.HolidayButtonActive());
    row.ClickLowEnergy();  // opened again: the first opening's five seconds do not close it early
    StepSeconds(2.5f);
    // 5.5 s after the first opening but only 2.5 s after the latest.
    EXPECT_TRUE(row.HolidayButtonActive());

    row.HolidayClick();
    EXPECT_FALSE(row.HolidayButtonActive());
    // Whole-number division: 4250 / 350 gives 12 days. The energy is full as soon as the holiday
    // is granted, not when it ends.
    EXPECT_EQ(Data::MyEmployees[0].holiday_total, 85 * 50 / 350);
    EXPECT_FLOAT_EQ(Data::MyEmployees[0].energy, 100.0f);
    EXPECT_EQ(Shown(0), "holiday");
    Row(5).HolidayClick();  // an empty desk: nothing
}

TEST_F(OfficeView, MarkersRiseFromTheDeskAndGoAway) {
    // A kind with zero points gets no marker, so 0 and 3 make one.
    office_->GeneratePoints(2, 0, 3);
    auto markers = Markers();
    ASSERT_EQ(markers.size(), 1u);
    const engine::Vector2 start = office_->pointsStartPositions[2];
    const float t = markers[0]->Duration();
    EXPECT_GE(t, 0.8f);
    EXPECT_LE(t, 1.2f);
    StepSeconds(t + 0.05f);
    ASSERT_EQ(Markers().size(), 1u);
    // The marker has finished rising but still exists: it stays for another three quarters of its
    // duration before it is removed.
    const engine::Vector2 at = markers[0]->Transform().AnchoredPosition();
    EXPECT_NEAR(at.x, start.x, 0.01f);  // alone: no sideways shift
    EXPECT_GE(at.y - start.y, 60.0f * office_->sizeMultiplier - 0.01f);
    EXPECT_LE(at.y - start.y, 89.0f * office_->sizeMultiplier + 0.01f);
    StepSeconds(0.75f * t + 0.1f);
    EXPECT_TRUE(Markers().empty());

    office_->GeneratePoints(1, 4, 2);  // both: drift apart
    markers = Markers();
    ASSERT_EQ(markers.size(), 2u);
    // Longer than the slowest rise, 1.2 s, and shorter than the earliest removal, 0.8 x 1.75 = 1.4
    // s, so both markers are at their end positions and still there.
    StepSeconds(1.25f);
    EXPECT_LT(markers[0]->Transform().AnchoredPosition().x, office_->pointsStartPositions[1].x);
    EXPECT_GT(markers[1]->Transform().AnchoredPosition().x, office_->pointsStartPositions[1].x);
    office_->GeneratePoints(0, 0, 0);
    office_->GeneratePoints(12, 5, 5);  // past the last desk: nothing shown
    EXPECT_EQ(Markers().size(), 2u);
}

TEST_F(OfficeView, FastSpeedMarkersAreQuicker) {
    TimeController::TactSpeed = 2;
    float longest = 0.0f;
    for (int i = 0; i < 50; ++i) {
        office_->GeneratePoints(0, 1, 0);
        // Durations vary from marker to marker, so the longest of fifty is measured. The newest
        // marker is the last child.
        longest = std::max(longest, Markers().back()->Duration());
        StepFrames(1);
    }
    EXPECT_LE(longest, 0.9f);
    EXPECT_GE(longest, 0.5f);
}

TEST_F(OfficeView, AMemberPastTheLastDeskStillEarns) {
    shell::UIController desktop;
    desktop.Awake();
    // The daily update reaches the picture through the desktop, so the office is attached before
    // the staff start work.
    desktop.office = office_;
    Employees staff;
    staff.Awake();
    staff.Start();
    for (int i = 0; i < 13; ++i) Hire(Member(70, 70));
    OpenSlot(0, 100000);
    staff.DailyUpdate();
    // Each member gives 70^0.75 / 5.5, about 4.4. Thirteen give 57.2, and the divisor for team
    // size, 13^0.15 or about 1.47, brings that to 38.9. The member without a desk counts in both
    // places.
    EXPECT_NEAR(staff.LastDay().development, 13 * (std::pow(70.0f, 0.75f) / 5.5f) / std::pow(13.0f, 0.15f), 0.01f);
    EXPECT_EQ(Markers().size(), 12u);  // twelve desks, thirteen at work
    staff.OnDestroy();
    desktop.OnDestroy();
}

}  // namespace
