// Research: the queue on the store (prices, prerequisites, the hard mode's multipliers, applying and
// cancelling) and the app on the game screen through real input (tap, hold, keys, sections, links).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../shell/DesktopFixture.h"
#include "core/Data.h"
#include "core/ProgressionHooks.h"
#include "core/Variables.h"
#include "engine/Button.h"
#include "engine/Navigation.h"
#include "market/FinanceController.h"
#include "operations/Learning.h"
#include "operations/LearningQueue.h"
#include "shell/FoundingState.h"
#include "shell/TrainingController.h"
#include "support/RealInput.h"
#include "support/StoreFixture.h"
#include "support/Sweep.h"
#include "ui/InputController.h"

namespace {

// Every characteristic: 30 levels, level L costs L research points and L x 7,000 $ (phones and tablets).
// RAM size (35 on phones) has values 0, 2, 4, ... GB.
void InstallResearchDatabase() {
    // One list per office, 0 to 3, in the order of ComponentKeys, so a characteristic's position
    // in its list is the index that the tests pass to the queue.
    std::array<std::vector<Data::Characteristic>, 4> lines;
    for (int office = 0; office < 4; ++office)
        for (const auto& key : Variables::ComponentKeys(office)) {
            Data::Characteristic c;
            c.key = key;
            c.maxLevel = 30;
            // Runs from 0 to 30 inclusive, which gives each list 31 entries and lets a level be
            // used directly as an index. Level 0 is the state before any research and costs
            // nothing.
            for (int level = 0; level <= 30; ++level) {
                c.stringValues.push_back(level == 0 ? "X" : level == 1 ? "V" : "L" + std::to_string(level));
                c.values.push_back(2 * level);
                c.prices.push_back(level);
                c.researchPrices.push_back(level);
                c.technologyRate.push_back(level);
                // The stored amount is 10,000 per level, yet the tests expect 7,000 on phones: the
                // queue charges 70 % of it there. Level 2 is stored as 20,000 and costs 14,000.
                c.researchMoney.push_back(static_cast<std::int64_t>(level) * 10'000);
            }
            lines[static_cast<size_t>(office)].push_back(c);
        }
    Data::SetDatabase(lines);
}

// Looks a row up by key, so the prerequisite tests do not depend on where a characteristic stands
// in its list.
int K(int office, const char* key) { return Variables::CharIndex(office, key); }

class ResearchQueue : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Boot();
        Data::StartNewSlot(0);
        InstallResearchDatabase();
        // Clearing comes before the two subscriptions below; done after them, it would drop the
        // recorders as well.
        ProgressionHooks::Clear();
        FinanceController::Difficulty = 0;
        Data::SetBool("SmartphoneUnlocked", true);
        Data::SetInt("ResearchPoints", 10'000);
        Data::SetLong("Balance", 1'000'000'000);
        // Both hooks write into the same list of strings, so a test can compare the order between
        // experience and quest calls and not just their contents.
        xp_ = ProgressionHooks::Instance().SubscribeAddXp([this](int xp) { calls.push_back("xp " + std::to_string(xp)); });
        quest_ = ProgressionHooks::Instance().SubscribeDailyQuest([this](int kind, int amount, int office) {
            calls.push_back("quest " + std::to_string(kind) + "," + std::to_string(amount) + "," + std::to_string(office));
        });
    }
    void TearDown() override {
        // The recorders capture this fixture, so their tokens are released while it is still
        // whole, before the hooks are cleared and the store is taken down.
        xp_.Reset();
        quest_.Reset();
        ProgressionHooks::Clear();
        StoreFixture::TearDown();
    }
    // ASSERT_TRUE returns from this helper alone. After a refused level the calling test goes on
    // with a shorter queue, and its later expectations then fail too.
    static void Queue(LearningQueue& q, int k, int levels) {
        for (int i = 0; i < levels; ++i) ASSERT_TRUE(q.Upgrade(k)) << "level " << i;
    }
    std::vector<std::string> calls;

private:
    HookToken xp_, quest_;
};

TEST_F(ResearchQueue, HardModeMultipliersWalkAndOneLineNeverChanges) {
    // One open line: nothing ever changes, in any mode.
    Data::SetInt("GameMode", 2);
    // Ten levels would add 20 to the multiplier with two lines open. Here the key is not even
    // created, and the price stays at 100 %.
    LearningQueue q;
    q.Select(0);
    Queue(q, 0, 10);
    EXPECT_EQ(q.Apply(), LearningQueue::Applied::Done);
    EXPECT_FALSE(Data::HasInt("SmartphoneResearchesMultiplier"));
    EXPECT_EQ(LearningQueue::AddPrice(0), 100);

    // Two lines, hard mode: 50 -> 70 -> 100 -> 102 while tablets stay at their floor of 50.
    Data::SetBool("TabletUnlocked", true);
    Data::SetInt("OfficesUnlocked", 2);
    // Tablets start above their floor on purpose: the first apply on phones has to pull them from
    // 60 down to 50, and the later ones must not take them lower.
    Data::SetInt("TabletResearchesMultiplier", 60);
    struct Step {
        int levels, smartphones, tablets, price;
    };
    // Each level applied adds 2 to the phones' multiplier: 10 levels give 50 + 20 = 70, 15 more
    // give 100, one more gives 102. The price stays at 100 % until the multiplier passes 100. Row
    // 1 takes 26 levels in all, within its 30.
    for (const Step& s : {Step{10, 70, 50, 100}, Step{15, 100, 50, 100}, Step{1, 102, 50, 102}}) {
        q.Select(0);
        Queue(q, 1, s.levels);
        EXPECT_EQ(q.Apply(), LearningQueue::Applied::Done);
        EXPECT_EQ(LearningQueue::Multiplier(0), s.smartphones) << s.levels;
        EXPECT_EQ(LearningQueue::Multiplier(1), s.tablets) << s.levels;
        EXPECT_EQ(LearningQueue::AddPrice(0), s.price) << s.levels;
    }
    // Passing 100 makes the one-time hint due. AddResPrice is the stored mark for it, and the app
    // tests set it beforehand when they do not want the hint.
    EXPECT_TRUE(q.SurchargeHintDue());
    EXPECT_TRUE(Data::GetBoolSetting("AddResPrice"));
    // Level 2 of a fresh row at a 2 % surcharge: 2 x 102 / 100 points.
    EXPECT_EQ(LearningQueue::ResearchPrice(0, 2, 1), 2);
    // Integer division hides a small surcharge on cheap levels: 204 / 100 is 2 points again, as
    // without it. The money is large enough to show it, 14,280 instead of 14,000.
    EXPECT_EQ(LearningQueue::ResearchMoney(0, 2, 1), 14'000 * 102 / 100);

    // The normal mode puts the line back to 50 with two lines open.
    Data::SetInt("GameMode", 0);
    // A single level is enough: the reset from 102 to 50 happens in the apply, not when the mode
    // changes.
    q.Select(0);
    Queue(q, 3, 1);
    q.Apply();
    EXPECT_EQ(LearningQueue::Multiplier(0), 50);
}

TEST_F(ResearchQueue, TheQueueStopsAtTheFirstLevelThatDoesNotFitAndPrerequisitesFollowIt) {
    Data::SetInt("ResearchPoints", 12);  // 1 + 2 + 3 + 4 = 10; level 5 costs 5
    LearningQueue q;
    q.Select(0);
    // Six calls for four levels: the last two are refused, and a refusal leaves the levels already
    // queued untouched. Results are ignored here because the count below is what matters.
    for (int i = 0; i < 6; ++i) q.Upgrade(0);
    EXPECT_EQ(q.At(0)->upgrades, 4);
    EXPECT_EQ(q.NeededResearchPoints(), 10);
    EXPECT_EQ(q.ResearchPointsLeft(), 2);
    EXPECT_EQ(q.NeededMoney(), 70'000);
    // Asks about the next level: the 2 points left do not cover the 5 that level 5 costs.
    EXPECT_FALSE(q.ResearchPointsCover(0));
    q.Cancel();
    Data::SetInt("ResearchPoints", 10'000);
    // The first two levels use up the balance exactly, so a cost equal to what is left is
    // accepted. The third and fourth calls find nothing left.
    Data::SetLong("Balance", 21'000);  // money runs out first: 7,000 + 14,000
    for (int i = 0; i < 4; ++i) q.Upgrade(0);
    EXPECT_EQ(q.At(0)->upgrades, 2);
    q.Cancel();
    Data::SetLong("Balance", 1'000'000'000);

    // face_id waits for touch_id, stored or queued; cancelling touch_id takes it away again.
    const int touch = K(0, "touch_id"), face = K(0, "face_id"), optic = K(0, "optic_id");
    EXPECT_FALSE(q.Available(face));
    EXPECT_FALSE(q.Upgrade(face));
    // Queued, not applied: the stored level of touch_id stays 0 throughout, so what opens face_id
    // is the queue alone.
    ASSERT_TRUE(q.Upgrade(touch));
    EXPECT_TRUE(q.Available(face));
    EXPECT_TRUE(q.Upgrade(face));
    EXPECT_TRUE(q.Available(optic));
    // Cancel empties the whole queue, face_id's own level included, so no dependent level can
    // remain without the one it needs.
    q.Cancel();
    EXPECT_FALSE(q.Available(face));
    EXPECT_EQ(q.NeededResearchPoints(), 0);
    // The table: tablets' keyboard, processors' ray tracing, none on operating systems.
    EXPECT_EQ(LearningQueue::Prerequisite(1, K(1, "keyboard")), K(1, "keyboard_support"));
    EXPECT_EQ(LearningQueue::Prerequisite(0, K(0, "stylus")), K(0, "stylus_support"));
    EXPECT_EQ(LearningQueue::Prerequisite(2, K(2, "ray_tracing_units")), K(2, "ray_tracing_support"));
    // -1 stands for no prerequisite; 0 could not, as it is the index of a real row.
    for (int k = 0; k < static_cast<int>(Variables::ComponentKeys(3).size()); ++k) EXPECT_EQ(LearningQueue::Prerequisite(3, k), -1);
}

TEST_F(ResearchQueue, ApplyCommitsInOrderAndARefusedApplyCommitsNothing) {
    Data::SetIntArray("MonthlyRPSpent", std::vector<int>(10, 0));
    Data::SetInt("MaxRamSize", 100);
    Data::SetInt("MaxRamType", 0);
    LearningQueue q;
    q.Select(0);
    Queue(q, 0, 2);   // 1 + 2 points, 21,000 $
    Queue(q, 34, 3);  // RAM type: 1 + 2 + 3, 42,000 $
    Queue(q, 35, 1);  // RAM size: value 2, below the market's 100
    EXPECT_EQ(q.Apply(), LearningQueue::Applied::Done);
    // Experience comes first, row by row in index order, at 5 per level: 2, 3 and 1 levels give
    // 10, 15 and 5. The quests follow once for the whole apply: kind 4 carries the 10 points
    // spent, kind 5 the 6 levels.
    EXPECT_EQ(calls, (std::vector<std::string>{"xp 10", "xp 15", "xp 5", "quest 4,10,-1", "quest 5,6,-1"}));
    EXPECT_EQ(Data::GetInt("SmartphoneCharLevel0"), 2);
    EXPECT_EQ(Data::GetInt("SmartphoneCharLevel34"), 3);
    // The market's maximum takes the value of the level, not its number: level 3 has the value 6.
    // It is only ever raised here, so a RAM size of 2 leaves the 100 below in place.
    EXPECT_EQ(Data::GetInt("MaxRamType"), 6);
    EXPECT_EQ(Data::GetInt("MaxRamSize"), 100);
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 10'000 - 10);
    EXPECT_EQ(Data::GetLong("Balance"), 1'000'000'000 - 70'000);
    // The points spent are also added to entry 0 of the monthly list, which the test filled with
    // ten zeros beforehand.
    EXPECT_EQ(Data::GetIntArray("MonthlyRPSpent")[0], 10);
    EXPECT_EQ(q.NeededResearchPoints(), 0);
    EXPECT_FALSE(q.HasQueue());

    // The balance fell after the levels were queued: the error, and nothing is committed.
    calls.clear();
    q.Select(0);
    Queue(q, 5, 2);
    // Upgrade checked the money when the two levels were queued, at a cost of 21,000. Apply has to
    // check again, since the balance can change in between, and it must do so before the first
    // write or hook call.
    Data::SetLong("Balance", 1000);
    EXPECT_EQ(q.Apply(), LearningQueue::Applied::Refused);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(Data::GetInt("SmartphoneCharLevel5"), 0);
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 10'000 - 10);
    EXPECT_EQ(Data::GetLong("Balance"), 1000);

    // A level that costs money and no research points is applied.
    Data::SetLong("Balance", 1'000'000);
    // SetDatabase takes all four lines at once, so the present ones are copied and a single row is
    // changed. The new price list again needs 31 entries, for levels 0 to 30.
    auto lines = std::array<std::vector<Data::Characteristic>, 4>{Data::DatabaseLine(0), Data::DatabaseLine(1), Data::DatabaseLine(2),
                                                                 Data::DatabaseLine(3)};
    lines[0][7].researchPrices = std::vector<int>(31, 0);
    Data::SetDatabase(lines);
    q.Select(0);
    Queue(q, 7, 1);
    // Also shows that the refused levels of row 5 are gone by now; they would still ask for 1 + 2
    // = 3 points.
    EXPECT_EQ(q.NeededResearchPoints(), 0);
    EXPECT_EQ(q.Apply(), LearningQueue::Applied::Done);
    EXPECT_EQ(Data::GetInt("SmartphoneCharLevel7"), 1);

    // Stored levels beyond the database are brought into range and stored so.
    Data::SetInt("SmartphoneCharLevel8", 99);
    Data::SetInt("SmartphoneCharLevel9", -4);
    // Select is where stored levels are read, clamped to 0 and the row's maximum, and written
    // back. The store is therefore corrected before anything is queued or applied.
    q.Select(0);
    EXPECT_EQ(q.At(8)->level, 30);
    EXPECT_EQ(Data::GetInt("SmartphoneCharLevel8"), 30);
    EXPECT_EQ(Data::GetInt("SmartphoneCharLevel9"), 0);
}

// ---- the app ------------------------------------------------------------------------------------------------

class ResearchApp : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        shell::NewGameChoice choice;
        choice.companyName = "Nimbus Labs";
        // The new game is applied first, and the research database, points and balance are set on
        // top of it, so the values the tests count on are the last ones written.
        shell::FoundingState::ApplyNewGame(choice);
        InstallResearchDatabase();
        Data::SetBool("SmartphoneUnlocked", true);
        Data::SetInt("ResearchPoints", 10'000);
        Data::SetLong("Balance", 1'000'000'000);
        // Marks the surcharge hint as already given, so the tutorial does not come up in tests
        // about other things. The surcharge test turns it off again.
        Data::SetBoolSetting("AddResPrice", true);
        // IsMobile is static and outlives the test, so the old value is kept and put back in
        // TearDown. Navigation is reset on both sides for the same reason.
        savedMobile_ = ui::InputController::IsMobile;
        ui::InputController::IsMobile = false;
        engine::Navigation::Reset();
    }
    void TearDown() override {
        ui::InputController::IsMobile = savedMobile_;
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }

public:
    // Goes through the menu as a player would, with waits for the scene, the menu and the app to
    // settle between clicks. It is public and static because the sweep's openers, which are not
    // members of the fixture, call it as well.
    static Learning& OpenResearch(RealInput& input) {
        engine::Screens::Load("MainScene");
        input.Seconds(1.0f);
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        input.Seconds(0.6f);
        input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp1"));
        input.Seconds(1.0f);
        EXPECT_TRUE(Learning::Instance);
        return *Learning::Instance;
    }
    // The number in a row's name is the characteristic's index, the same one the queue and the
    // stored level keys use.
    static engine::GameObject* Row(int k) { return RealInput::Find("App1/Body/Research/List/Viewport/Rows/Row" + std::to_string(k)); }

private:
    bool savedMobile_ = true;
};

TEST_F(ResearchApp, TapHoldApplyAndReopen) {
    RealInput input;
    Learning& app = OpenResearch(input);
    EXPECT_EQ(app.SelectedOffice(), 0);
    EXPECT_EQ(app.ShownRows().size(), 19u);  // body and screen

    // A tap queues one level.
    input.Click(Row(0));
    input.Seconds(0.2f);
    EXPECT_EQ(app.Queue().At(0)->upgrades, 1);

    // A held row: repeats at 0.5, 0.9, 1.2, 1.4 s, then ten a second.
    const engine::Vector2 at = RealInput::CentreOf(Row(1));
    input.MoveTo(at);
    input.Press(at);
    std::vector<int> queued;
    // The steps add up to 0.45, 0.55, 0.95, 1.25, 1.45 and 1.95 seconds. Each sum lies 0.05 away
    // from the nearest repeat, so a small shift in frame timing does not change a count.
    for (float t : {0.45f, 0.1f, 0.4f, 0.3f, 0.2f, 0.5f}) {
        input.Seconds(t);
        queued.push_back(app.Queue().At(1)->upgrades);
    }
    input.Release(at);
    input.Seconds(0.1f);
    // 0.45: none; 0.55: one; 0.95: two; 1.25: three; 1.45: four; 1.95: four plus five more.
    EXPECT_EQ(queued, (std::vector<int>{0, 1, 2, 3, 4, 9}));
    EXPECT_EQ(app.Queue().At(1)->upgrades, 9);  // the release after a hold queues nothing more

    // Cancel, queue again, close and reopen: no queue, balances unchanged.
    input.Click(RealInput::Find("App1/Body/Research/Queue/Cancel"));
    input.Seconds(0.3f);
    EXPECT_FALSE(app.Queue().HasQueue());
    input.Click(Row(2));
    input.Seconds(0.2f);
    input.Click(RealInput::Find("App1/Body/TitleBar/Close"));
    input.Seconds(1.0f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp1"));
    input.Seconds(1.0f);
    // The click above opens the app if the menu is still showing after the close. If it is not,
    // the menu has to be opened first; both ways lead to the same reopened app.
    if (!shell::UIController::Instance->appOpened) {
        input.Click(RealInput::Find("Canvas/Header/MenuButton"));
        input.Seconds(0.6f);
        input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp1"));
        input.Seconds(1.0f);
    }
    // The level of row 2 was queued but never applied. Closing drops it, and as points and money
    // are taken by Apply alone, there is nothing to give back.
    EXPECT_FALSE(app.Queue().HasQueue());
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 10'000);
    EXPECT_EQ(Data::GetLong("Balance"), 1'000'000'000);

    // Queue two and apply: the levels are stored, the design wizard offers them.
    input.Click(Row(3));
    // The pause and the second tap count as two separate levels, costing 1 + 2 = 3 points.
    input.Seconds(0.2f);
    input.Click(Row(3));
    input.Seconds(0.2f);
    input.Click(RealInput::Find("App1/Body/Research/Queue/Apply"));
    input.Seconds(0.3f);
    EXPECT_EQ(Data::GetInt("SmartphoneCharLevel3"), 2);
    EXPECT_EQ(Data::GetInt("ResearchPoints"), 10'000 - 3);
}

// Hard mode with two lines: the apply that lifts the phones over 100 shows the badge, and the tutorial's
// one-time hint rings it.
TEST_F(ResearchApp, TheFirstSurchargeRingsItsBadge) {
    Data::SetBoolSetting("AddResPrice", false);
    Data::SetInt("GameMode", 2);
    Data::SetBool("TabletUnlocked", true);
    Data::SetInt("OfficesUnlocked", 2);
    // 100 is the highest multiplier without a surcharge, so the badge starts hidden and one level,
    // worth 2, is enough to cross the line. It is stored before the app opens, so the first
    // drawing already uses it.
    Data::SetInt("SmartphoneResearchesMultiplier", 100);
    RealInput input;
    Learning& app = OpenResearch(input);
    engine::GameObject* badge = app.officeButtons[0].badge.Get();
    EXPECT_FALSE(badge->ActiveSelf());
    input.Click(Row(0));
    input.Seconds(0.2f);
    input.Click(RealInput::Find("App1/Body/Research/Queue/Apply"));
    input.Seconds(1.0f);
    EXPECT_EQ(LearningQueue::Multiplier(0), 102);
    ASSERT_TRUE(badge->ActiveInHierarchy());
    // The badge shows the part above 100: 102 - 100.
    EXPECT_EQ(app.officeButtons[0].badgeText->GetText(), "+2%");
    auto* training = shell::TrainingController::Instance;
    ASSERT_TRUE(training && training->addResearchPrice.panel->Owner()->ActiveInHierarchy());
    engine::GameObject* ring = training->addResearchMask.Get();
    ASSERT_TRUE(ring);
    ASSERT_TRUE(ring->ActiveInHierarchy()) << ring->ActiveSelf() << training->addResearchOriginal.Alive();
    // The centres are compared exactly: the ring has to follow the badge's real place on screen,
    // not a fixed position near it.
    EXPECT_EQ(RealInput::CentreOf(ring), RealInput::CentreOf(badge));
    EXPECT_TRUE(Data::GetBoolSetting("AddResPrice"));
}

TEST_F(ResearchApp, APressThatDragsTheListQueuesNothing) {
    RealInput input;
    Learning& app = OpenResearch(input);
    input.Click(RealInput::Find("App1/Body/Research/Sections/Section2"));  // 23 rows: the list scrolls
    input.Seconds(0.4f);
    auto* row = app.ShownRows()[4]->Owner();
    const engine::Vector2 from = RealInput::CentreOf(row);
    input.Press(from);
    // Fifteen moves of 30 carry the pointer 450 to the left, with the button held all the way.
    for (int step = 1; step <= 15; ++step) input.MoveTo({from.x - 30.0f * static_cast<float>(step), from.y});
    // A full second passes with the button still down, twice the 0.5 seconds after which a held
    // row starts to repeat. The drag must therefore cancel the hold as well as the tap on release.
    input.Seconds(1.0f);
    input.Release({from.x - 450, from.y});
    input.Seconds(0.2f);
    EXPECT_FALSE(app.Queue().HasQueue());
}

TEST_F(ResearchApp, LinksRunInColumnsOfThreeOverTheRowsShown) {
    RealInput input;
    Learning& app = OpenResearch(input);
    // Every line's whole list (a section of phones shows its own rows only).
    struct Case {
        int office;
        int section;  // -1: the whole list
        size_t rows;
    };
    Data::SetBool("TabletUnlocked", true);
    Data::SetBool("CpuUnlocked", true);
    Data::SetBool("OSUnlocked", true);
    // Offices 2 and 3 have no sections, hence the -1. Sections do apply to office 1, in spite of
    // the method's name. The row counts include uneven ones, such as 23, which leaves the last
    // column with two rows.
    for (const Case& c : {Case{0, 2, 23}, Case{1, 3, 6}, Case{2, -1, 23}, Case{3, -1, 36}}) {
        app.SelectOffice(c.office);
        if (c.section >= 0) app.SelectSmartphoneSection(c.section);
        input.Seconds(0.4f);
        const auto rows = app.ShownRows();
        ASSERT_EQ(rows.size(), c.rows) << c.office;
        const int n = static_cast<int>(rows.size());
        auto button = [&](int k) { return rows[static_cast<size_t>(k)]->button.Get(); };
        const auto& first = button(0)->Nav();
        EXPECT_EQ(first.up.Get(), app.applyButton.Get());
        EXPECT_EQ(button(1)->Nav().up.Get(), button(0));
        EXPECT_EQ(first.down.Get(), button(1));
        // Rows fill columns from top to bottom, three to a column, so down is the next index and
        // right is three further.
        EXPECT_EQ(first.right.Get(), button(3));
        const int last = n - 1;
        // Down from the last row goes back to the top of its own column: with 23 rows the last
        // index is 22, and 22 / 3 * 3 is 21. With 36 rows it goes from 35 to 33.
        EXPECT_EQ(button(last)->Nav().down.Get(), button(last / 3 * 3));
        // Every link stays on a row shown.
        for (int k = 0; k < n; ++k)
            for (auto* link : {button(k)->Nav().down.Get(), button(k)->Nav().left.Get(), button(k)->Nav().right.Get()})
                EXPECT_TRUE(link && link->Owner()->ActiveInHierarchy()) << c.office << " row " << k;
    }
    // Phones' whole list by sections: 62 rows in all, tablets 63.
    int phones = 0, tablets = 0;
    // The office is chosen before the section each time. A row left out of every section would
    // lower the sum, and one listed in two would raise it.
    for (int s = 0; s < 4; ++s) {
        app.SelectOffice(0);
        app.SelectSmartphoneSection(s);
        phones += static_cast<int>(app.ShownRows().size());
        app.SelectOffice(1);
        app.SelectSmartphoneSection(s);
        tablets += static_cast<int>(app.ShownRows().size());
    }
    EXPECT_EQ(phones, 62);
    EXPECT_EQ(tablets, 63);
}

TEST_F(ResearchApp, TheTechnologyPanelByKeys) {
    RealInput input;
    Learning& app = OpenResearch(input);
    Data::SetInt("SmartphoneCharLevel0", 15);
    // The level was stored after the app had opened, so the rows have to be refreshed to show it.
    app.UpdateChars();
    engine::Navigation::Select(app.ShownRows()[0]->button.Get());
    input.Tap(engine::Key::Right);
    input.Seconds(0.2f);
    EXPECT_EQ(engine::Navigation::Selected(), app.ShownRows()[3]->button.Get());
    // Back to row 0 before Submit, as the key acts on whatever is selected; from row 3 the level
    // would be queued there.
    input.Tap(engine::Key::Left);
    input.Seconds(0.2f);
    input.Tap(engine::Key::Return);  // Submit queues a level
    input.Seconds(0.2f);
    EXPECT_EQ(app.Queue().At(0)->upgrades, 1);
    input.Tap(engine::Key::I);
    input.Seconds(0.5f);
    if (app.ShownRows()[0]->infoButton->Owner()->ActiveSelf()) {
        EXPECT_TRUE(app.technologyPanel->Owner()->ActiveInHierarchy());
        // The share counts the stored level only, 15 of 30. With the level just queued it would be
        // 16 of 30, about 53 %.
        EXPECT_EQ(app.panelPercent->GetText(), "50%");
    }
}

// Each entry has a group, a window name and an opener. The group and name are what the parameters
// below and the picture test look it up by, and the opener returns the object whose controls are
// swept.
const sweep::Add windows[] = {
    {"research", "research with a queue", [](RealInput& input) {
         Data::SetBool("SmartphoneUnlocked", true);
         ResearchApp::OpenResearch(input);
         input.Click(ResearchApp::Row(0));
         input.Seconds(0.4f);
         return RealInput::Find("App1");
     }},
    {"research", "research cameras", [](RealInput& input) {
         ResearchApp::OpenResearch(input);
         input.Click(RealInput::Find("App1/Body/Research/Sections/Section1"));
         input.Seconds(0.6f);
         return RealInput::Find("App1");
     }},
};

// Built on the app's fixture, so the openers find the company, the database and a balance large
// enough for the levels they queue.
class ResearchSweep : public ResearchApp, public ::testing::WithParamInterface<std::string> {};
TEST_P(ResearchSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}
INSTANTIATE_TEST_SUITE_P(Windows, ResearchSweep, ::testing::ValuesIn(sweep::Names("research")), sweep::TestName);

// Pictures at 1600 x 900 of the windows above, written only when PF_PICTURES names a folder.
TEST_F(ResearchApp, PicturesOfTheWindows) {
    const char* folder = std::getenv("PF_PICTURES");
    if (!folder) GTEST_SKIP() << "set PF_PICTURES to a folder to write the pictures";
    Data::SetInt("SmartphoneCharLevel2", 30);  // a maxed row beside the queued one
    for (const std::string& name : sweep::Names("research")) {
        // One test opens several windows in turn, so the world is emptied before each new
        // RealInput; otherwise objects of the previous window could be found or drawn.
        engine::World::Instance().Reset();
        RealInput input;
        sweep::Find(name)->open(input);
        input.Seconds(1.0f);
        std::string file = name;
        // The window's name becomes the file name, with hyphens for spaces: "research cameras" is
        // written as research-cameras.png.
        std::replace(file.begin(), file.end(), ' ', '-');
        EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / (file + ".png"))) << name;
        // Has to match the name in the table above letter by letter. If the entry is renamed there
        // alone, the panel's picture is no longer written and no test fails.
        if (name == "research with a queue") {
            // The technology panel of the first row.
            input.Click(Learning::Instance->ShownRows()[0]->infoButton->Owner());
            input.Seconds(0.6f);
            EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / "research-technology-panel.png"));
        }
    }
}

}  // namespace
