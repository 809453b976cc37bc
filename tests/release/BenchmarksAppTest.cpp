/*
 * Drives the benchmark ranking window as a player would, with clicks and keys on the loaded
 * desktop. Tests store product records in Data and scores in BenchmarksController, open the app
 * from the menu, and read back the texts, tints and active flags of the rows in BenchmarksApp. The
 * desktop has to be loaded before the app or the controller is reached, because both come from
 * static pointers. Company -1 stands for the player, whose names come from Data's own keys, while
 * a rival's name comes from its stored record. The last part registers the window for the shared
 * sweep over its controls.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Data.h"
#include "core/NewsComponent.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Navigation.h"
#include "engine/Text.h"
#include "release/BenchmarksApp.h"
#include "release/BenchmarksController.h"
#include "shell/AppsManager.h"
#include "shell/DesktopFixture.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

const std::string Rows = "App12/Body/Benchmarks/Ranking/List/Viewport/Content/";

// Needs a loaded desktop, since the buttons are found by path. The waits give the menu and then
// the window time to open before the next input.
void OpenFromMenu(RealInput& input) {
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp12"));
    input.Seconds(1.0f);
}

// Stores the record that gives a rival product its name. It adds nothing to the ranking: a
// matching AddBenchmarkProduct call with the same office, company and number must supply the
// score.
void Rival(int office, int company, int number, const std::string& name) {
    NewsComponent record;
    record.name = name;
    Data::SetNewComponent(office, company, number, record);
}

}  // namespace

class BenchmarksAppTest : public DesktopFixture {
protected:
    // StartRelease is set before any test calls Load(), so the desktop starts with it. Navigation
    // is reset here and in TearDown so that a selected control does not carry over between tests.
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
        Data::SetBool("StartRelease", true);
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    // Valid only after Load(). The cast is static, so the pointer must really hold a
    // BenchmarksApp.
    static BenchmarksApp& Bench() { return *static_cast<BenchmarksApp*>(shell::AppsManager::Benchmarks); }
    static BenchmarksController& Lists() { return *BenchmarksController::Instance(); }
    // Reads what the player would see in one column. The row counts from 0 in the pool, not by
    // place, and at() throws if the pool has no such row; the column must name a child carrying a
    // Text.
    static std::string Cell(size_t row, const char* column) {
        auto* text = Bench().rows.at(row).object->Find(column)->GetComponent<engine::Text>();
        return text->GetText();
    }
};

TEST_F(BenchmarksAppTest, AnEmptyRankingThenRowsBestFirst) {
    auto& desktop = Load();
    RealInput input;
    ASSERT_TRUE(shell::AppsManager::Benchmarks);
    // The first opening selects the phones; nothing was selected before it, so no fill fades out.
    OpenFromMenu(input);
    EXPECT_TRUE(Shown(desktop, BenchmarksApp::Slot));
    EXPECT_EQ(Bench().SelectedOffice(), 0);
    EXPECT_EQ(Bench().ShownRows(), 0);
    EXPECT_TRUE(Bench().officeButtonFills[0]->Owner()->ActiveSelf());
    input.Key(engine::Key::Escape);
    input.Seconds(1.0f);
    EXPECT_FALSE(Shown(desktop, BenchmarksApp::Slot));

    // The player's row takes its company and product name from these two keys. The number 0 in
    // SmartphoneName0 matches the id passed with company -1 below.
    Data::SetString("CompanyName", "Foundry");
    Data::SetString("SmartphoneName0", "Flare 1");
    Rival(0, 3, 0, "Vista 7");
    Lists().AddBenchmarkProduct(0, 3, 0, 1'234'567);
    Lists().AddBenchmarkProduct(0, -1, 0, 900);
    // Products released since the last opening appear.
    OpenFromMenu(input);
    ASSERT_EQ(Bench().ShownRows(), 2);
    EXPECT_EQ(Cell(0, "Place"), "#1");
    EXPECT_EQ(Cell(0, "Name"), "Vista 7");
    EXPECT_EQ(Cell(0, "Company"), Data::COMPANY_NAMES[3]);
    EXPECT_EQ(Cell(0, "Score"), "1,234,567");
    // The marker object is active only on the player's own row, which the second row confirms.
    EXPECT_FALSE(Bench().rows[0].playerCompanyObject->ActiveSelf());
    EXPECT_EQ(Cell(1, "Place"), "#2");
    EXPECT_EQ(Cell(1, "Name"), "Flare 1");
    EXPECT_EQ(Cell(1, "Company"), "Foundry");
    EXPECT_TRUE(Bench().rows[1].playerCompanyObject->ActiveSelf());
    // Rows 0, 2, ... carry the faint tint.
    EXPECT_FLOAT_EQ(Bench().rows[0].background->GetColor().a, 15.0f / 255.0f);
    EXPECT_FLOAT_EQ(Bench().rows[1].background->GetColor().a, 0.0f);

    // A renamed rival shows its new name.
    Data::SetCompanyName(3, "Northwind");
    // Selecting the line already shown changes nothing, so the test goes to another line and back
    // to have the rows filled again.
    input.Click(RealInput::Find("App12/Body/Benchmarks/Offices/Office1"));
    input.Click(RealInput::Find("App12/Body/Benchmarks/Offices/Office0"));
    input.Frames(2);
    EXPECT_EQ(Cell(0, "Company"), "Northwind");
}

TEST_F(BenchmarksAppTest, RowsAreReusedAndTheSameLineChangesNothing) {
    Load();
    RealInput input;
    for (int i = 0; i < 10; ++i) {
        Rival(2, 1, i, "Core " + std::to_string(i));
        // Scores rise with i from 100 to 109, so the product added last, Core 9, must come first.
        Lists().AddBenchmarkProduct(2, 1, i, 100 + i);
    }
    for (int i = 0; i < 3; ++i) {
        Rival(3, 2, i, "Sky " + std::to_string(i));
        Lists().AddBenchmarkProduct(3, 2, i, 50 + i);
    }
    // A damaged save's entry that names no record keeps its place and score, without a name.
    Lists().AddBenchmarkProduct(3, 2, 7, 10);
    OpenFromMenu(input);
    input.Click(RealInput::Find("App12/Body/Benchmarks/Offices/Office2"));
    input.Frames(2);
    EXPECT_EQ(Bench().ShownRows(), 10);
    EXPECT_EQ(Cell(0, "Name"), "Core 9");
    // Kept to prove later that switching lines refills the same row object instead of building a
    // new one.
    const auto* firstRow = Bench().rows[0].object.Get();

    // The same line again: nothing changes (the fill stays, no new rows).
    Bench().SelectOffice(2);
    EXPECT_TRUE(Bench().officeButtonFills[2]->Owner()->ActiveSelf());
    EXPECT_EQ(Bench().rows.size(), 10u);

    input.Click(RealInput::Find("App12/Body/Benchmarks/Offices/Office3"));
    input.Seconds(0.5f);
    // The pool does not shrink for a shorter list. Ten rows stay, four of them show the three Sky
    // products and the nameless entry, and the other six are switched off.
    EXPECT_EQ(Bench().rows.size(), 10u);
    EXPECT_EQ(Bench().rows[0].object.Get(), firstRow);
    EXPECT_EQ(Bench().ShownRows(), 4);
    EXPECT_EQ(Cell(0, "Name"), "Sky 2");
    EXPECT_EQ(Cell(3, "Name"), "");
    EXPECT_EQ(Cell(3, "Score"), "10");
    for (size_t i = 4; i < 10; ++i) EXPECT_FALSE(Bench().rows[i].object->ActiveSelf());
    // The fills follow the selection.
    EXPECT_FALSE(Bench().officeButtonFills[2]->Owner()->ActiveSelf());
    EXPECT_TRUE(Bench().officeButtonFills[3]->Owner()->ActiveSelf());
}

// A long ranking builds only the rows in sight; the keys walk it to the end and the pool's rows move on
// to the places coming into sight, each showing its own place.
TEST_F(BenchmarksAppTest, ALongRankingIsWalkedWithAPoolOfRows) {
    Load();
    RealInput input;
    constexpr int places = 40;
    for (int i = 0; i < places; ++i) {
        // Each i gives its own pair of company and number: 11 gives company 11, number 0, and 12
        // gives company 0, number 1. Scores fall as i grows, so place i holds "Tab i".
        Rival(1, i % 12, i / 12, "Tab " + std::to_string(i));
        Lists().AddBenchmarkProduct(1, i % 12, i / 12, 10'000 - i);
    }
    OpenFromMenu(input);
    input.Click(RealInput::Find("App12/Body/Benchmarks/Offices/Office1"));
    input.Frames(2);
    ASSERT_EQ(Bench().Places(), places);
    const size_t pool = Bench().rows.size();
    EXPECT_EQ(pool, static_cast<size_t>(Bench().PoolSize()));
    // Far fewer rows than the 40 places, otherwise the walk below would not test reuse.
    EXPECT_LT(pool, 16u);
    ASSERT_TRUE(Bench().RowOf(0));
    // The click puts the selection on the first row, which gives the Down key a starting point.
    input.Click(Bench().RowOf(0)->object.Get());
    input.Frames(2);
    for (int place = 1; place < places; ++place) {
        input.Key(engine::Key::Down);
        // A few frames let the selection move, the list scroll and the pool's rows take their new
        // places before the row is looked up.
        input.Frames(3);
        // Looked up again at each step, because a row object serves different places as the list
        // moves.
        const BenchmarkProductRow* row = Bench().RowOf(place);
        ASSERT_TRUE(row) << place;
        ASSERT_EQ(RealInput::Selected(), row->object.Get()) << place;
        EXPECT_EQ(row->idText->GetText(), "#" + std::to_string(place + 1));
        EXPECT_EQ(row->titleText->GetText(), "Tab " + std::to_string(place));
        // The tint goes by place and not by position in the pool, so a reused row has to change it
        // when its place turns from even to odd.
        EXPECT_FLOAT_EQ(row->background->GetColor().a, place % 2 == 0 ? 15.0f / 255.0f : 0.0f);
    }
    EXPECT_EQ(Bench().rows.size(), pool);
    // The last place is in sight, under the pointer as well.
    input.Seconds(0.5f);
    const engine::GameObject* last = Bench().RowOf(places - 1)->object.Get();
    // The hit may land on a child of the row, such as a text, so the loop climbs the parents until
    // it meets the row or runs out.
    const engine::GameObject* hit = RealInput::HitAt(RealInput::CentreOf(last));
    while (hit && hit != last) hit = hit->Parent();
    EXPECT_EQ(hit, last);
    // Back up the list with the keys.
    for (int place = places - 2; place >= 20; --place) {
        // Going up makes rows take earlier places again, the opposite direction of reuse. Stopping
        // at place 20 is enough to bring back places that had scrolled away.
        input.Key(engine::Key::Up);
        input.Frames(3);
        ASSERT_TRUE(Bench().RowOf(place)) << place;
        ASSERT_EQ(RealInput::Selected(), Bench().RowOf(place)->object.Get()) << place;
    }
}

TEST_F(BenchmarksAppTest, TheCatalogueOpensItAndClosingReturnsThere) {
    // Gives the player one processor before the desktop loads, so the catalogue in app 2 has a
    // product to show.
    Data::SetInt("CpuAmount", 1);
    Data::SetString("CpuName0", "Ember 1");
    auto& desktop = Load();
    RealInput input;
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp2"));
    input.Seconds(1.0f);
    ASSERT_TRUE(Shown(desktop, 2));
    input.Click(RealInput::Find("App2/Body/Catalogue/SafeArea/Side/Benchmarks"));
    input.Seconds(1.0f);
    EXPECT_TRUE(Shown(desktop, BenchmarksApp::Slot));
    // The benchmarks become the opened app on top of the catalogue. Escape must then hand
    // openedApp back to 2, not merely hide the window.
    EXPECT_EQ(desktop.openedApp, BenchmarksApp::Slot);
    input.Key(engine::Key::Escape);
    input.Seconds(1.0f);
    EXPECT_FALSE(Shown(desktop, BenchmarksApp::Slot));
    EXPECT_TRUE(Shown(desktop, 2));
    EXPECT_EQ(desktop.openedApp, 2);
    // It has no taskbar button and no market row.
    EXPECT_EQ(desktop.TaskbarButton(BenchmarksApp::Slot), nullptr);
    EXPECT_EQ(desktop.AddApps().size(), 12u);
}

namespace {

// Registers the window under the group "benchmarks", the name the suite at the end asks
// sweep::Names for. The function captures nothing and runs outside any fixture method, so it loads
// the scene itself, and it returns the root object of the window to be swept.
const sweep::Add windows[] = {
    {"benchmarks", "benchmarks with rows", [](RealInput& input) {
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         for (int i = 0; i < 14; ++i) {
             // Fourteen entries pass the twelve companies: 12 and 13 fall back to companies 0 and
             // 1 with number 1, so no record is overwritten.
             Rival(0, i % 12, i / 12, "Vista " + std::to_string(i));
             BenchmarksController::Instance()->AddBenchmarkProduct(0, i % 12, i / 12, 1000 * i);
         }
         OpenFromMenu(input);
         return RealInput::Find("App12");
     }},
};

// Inherits the set-up and tear-down of BenchmarksAppTest, and takes the name of a registered
// window as its parameter.
class BenchmarksSweep : public BenchmarksAppTest, public ::testing::WithParamInterface<std::string> {};

}  // namespace

TEST_P(BenchmarksSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

// GoogleTest calls this generator when it registers the parameterised tests, after static objects
// such as windows have been constructed.
INSTANTIATE_TEST_SUITE_P(Windows, BenchmarksSweep, ::testing::ValuesIn(sweep::Names("benchmarks")), sweep::TestName);
