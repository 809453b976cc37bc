/*
 * Drives the catalogue app with simulated clicks and keys on the loaded desktop and checks the
 * texts, visibility and page numbers that follow. Products are stored in Data under keys made from
 * the office name and the product number, and this has to happen before the app is opened, since
 * the opening picks the page to show. Assertions read scene objects by path, or the CreatedList
 * instance where a number is needed. The last part registers ready-made windows under a group name
 * and runs one shared control check on each of them.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Data.h"
#include "core/Variables.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "release/CreatedList.h"
#include "shell/DesktopFixture.h"
#include "shell/SellingComponent.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

// Ends in a slash so that child paths can be appended. The NoComponents panel lies beside SafeArea
// rather than under it, so its path is written out in full where it is needed.
const std::string App = "App2/Body/Catalogue/SafeArea/";

// A product of the player as the design and the release leave it.
void Product(int office, int id, const std::string& name, int price, bool released, int sellingWeeks = 0) {
    const std::string k(Variables::OfficeKeys[static_cast<size_t>(office)]);
    const std::string n = std::to_string(id);
    // The amount is raised to at least id + 1 and never lowered, so products can be added in any
    // order: id 2 first gives 3, and id 0 added afterwards leaves it at 3.
    Data::SetInt(k + "Amount", std::max(Data::GetInt(k + "Amount", 0), id + 1));
    Data::SetString(k + "Name" + n, name);
    Data::SetInt(k + "Price" + n, price);
    // A rate of 400 against a best of 800 is the 50% that the tests expect in the head and in the
    // technology rate's row.
    Data::SetInt(k + "TechnologyRate" + n, 400);
    Data::SetInt(k + "MaxTechRate", 800);
    Data::SetBool(k + "DevFinished" + n, released);
    Data::SetInt(k + "SellingWeeks" + n, sellingWeeks);
    // One level for each of the office's component keys, all at 1. The length follows the key
    // list, so a new key needs no change here.
    Data::SetIntArray(k + "Values" + n, std::vector<int>(Variables::ComponentKeys(office).size(), 1));
    // An unreleased product gets no release date, rating or popularity keys at all, which is the
    // state of a design still in development.
    if (released) {
        Data::SetString(k + "ReleaseDate" + n, "14.03.2013");
        Data::SetFloat(k + "Rating" + n, 6.5f);
        Data::SetInt(k + "Popularity" + n, 64);
    }
}

// A missing object or text component comes back as a marker holding the path, so a failed
// comparison prints what was not found instead of the test dereferencing null.
std::string Text(const std::string& path) {
    auto* object = RealInput::Find(path);
    if (!object) return "<missing " + path + ">";
    auto* text = object->GetComponent<engine::Text>();
    return text ? text->GetText() : "<no text " + path + ">";
}
// A missing object reads as inactive. An expected false therefore does not show that the path
// exists; an expected true does.
bool Active(const std::string& path) {
    auto* object = RealInput::Find(path);
    return object && object->ActiveInHierarchy();
}

// The catalogue opened as a player opens it: the desktop menu, then its entry.
void OpenCatalogue(RealInput& input) {
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    // Time has to pass between the two clicks, because the entry is clicked at its place in the
    // opened menu panel.
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp2"));
    input.Seconds(1.0f);
}
void CloseApp(RealInput& input) {
    input.Key(engine::Key::Escape);
    input.Seconds(1.0f);
}

}  // namespace

// Fixture for a desktop with every app entry available. A test stores its products, calls Load and
// then creates its RealInput; products added after Load are seen at the next opening of the app.
class Catalogue : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        // Navigation is reset through a static call both here and in TearDown, so focus left by
        // one test does not reach the next.
        engine::Navigation::Reset();
        // Marks apps 0 to 11 as added before a scene is loaded; the tests open 0, 2 and 5 of them.
        for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
        // The rivals' first release would ask for the player's systems: its offers are not the subject here.
        Data::SetBool("StartRelease", true);
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    // Dereferences the instance without a check, so it may be called only once Load has created
    // the scene's CreatedList.
    CreatedList& List() { return *CreatedList::Instance; }
};

// Opens the app twice on the same scene, first with no data and then with one design, so the
// second opening has to read the products afresh rather than keep what the first one found.
TEST_F(Catalogue, NoProductsThenAFirstDesign) {
    Load();
    RealInput input;
    ASSERT_TRUE(CreatedList::Instance);
    OpenCatalogue(input);
    EXPECT_TRUE(Active("App2/Body/Catalogue/NoComponents"));
    EXPECT_FALSE(Active("App2/Body/Catalogue/SafeArea"));
    CloseApp(input);

    // Id 0 makes the amount 1, hence the "1 / 1" below. The product is stored while the app is
    // closed.
    Product(2, 0, "Ember 1", 90, false);
    OpenCatalogue(input);
    EXPECT_FALSE(Active("App2/Body/Catalogue/NoComponents"));
    EXPECT_EQ(Text(App + "Head/Name"), "Ember 1");
    EXPECT_EQ(Text(App + "SwitchPage/Page"), "1 / 1");
    EXPECT_EQ(Text(App + "Head/Performance/Percent"), "50%");
    // Not released: the status instead of the sale's figures.
    EXPECT_EQ(Text(App + "MainPanel/Sections/Info/ReleaseDate"), "In development");
    EXPECT_FALSE(Active(App + "MainPanel/Sections/Info/Development"));
}

// The previews borrow drawings that belong to the design app. The test never opens that app first,
// so the drawings must be ready from the scene load alone.
TEST_F(Catalogue, DrawsTheDeviceBeforeTheDesignAppWasEverOpened) {
    Product(0, 0, "Flare 1", 400, true);
    Product(2, 0, "Ember 1", 90, true);
    Product(3, 0, "Nimbus 1", 0, true);
    Data::SetStringArray("OSNames", {"Nimbus"});
    Load();
    RealInput input;
    // Awake but out of sight until a view draws them.
    for (const char* path : {"Apps/DeviceDrawing/DefaultDesigns", "Apps/DeviceDrawing/SmartphoneOsHolder/SmartphoneOS",
                             "Apps/DeviceDrawing/TabletOsHolder/TabletOS"}) {
        auto* object = RealInput::Find(path);
        ASSERT_NE(object, nullptr) << path;
        EXPECT_TRUE(object->ActiveInHierarchy()) << path;
        // Being active and being drawn are separate states here: the object is active in the
        // hierarchy, yet no canvas shows it.
        EXPECT_FALSE(engine::Canvas::IsDrawn(*object)) << path;
    }
    // No office button is clicked before the first check, so it also shows that the app opens on
    // office 0, whose preview is the smartphone.
    OpenCatalogue(input);
    const std::string view = App + "DesignPage/Preview/";
    EXPECT_TRUE(Active(view + "SmartphoneArea/smartphoneParent"));
    input.Click(RealInput::Find(App + "Side/Office2"));
    input.Seconds(0.5f);
    EXPECT_TRUE(Active(view + "CpuArea/CpuImage"));
    input.Click(RealInput::Find(App + "Side/Office3"));
    input.Seconds(0.5f);
    EXPECT_TRUE(Active(view + "SmartphoneOsArea/SmartphoneOS"));
    // The system is laid out at its own size and shrunk into its place, so its dock is not cut.
    auto* area = RealInput::Find(App + "DesignPage/Preview/SmartphoneOsArea");
    ASSERT_NE(area, nullptr);
    // The area keeps its full width of 505 in its own units; the shrinking is done by its scale
    // alone, which the next check measures.
    EXPECT_FLOAT_EQ(area->Transform().SizeDelta().x, 505.0f);
    // The processor's area serves as the reference for scale. If its scale is 1, the system's must
    // be 300 / 505, about 0.594, so that both take up a width of 300.
    const float scale = RealInput::Find(App + "DesignPage/Preview/CpuArea")->Transform().LocalScale().x;
    EXPECT_NEAR(505.0f * area->Transform().LocalScale().x, 300.0f * scale, 0.01f);
    // getenv returns null when the variable is not set, so a picture is written only on request
    // and an ordinary run leaves no file behind.
    if (const char* folder = std::getenv("PF_PICTURES")) {
        EXPECT_TRUE(input.App().SaveScreenshot(std::filesystem::path(folder) / "catalogue-system.png"));
    }
    CloseApp(input);

    // The design app still draws its own pages afterwards.
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp0"));
    input.Seconds(1.0f);
    EXPECT_TRUE(Shown(*shell::UIController::Instance, 0));
}

// Covers the three ways a page gets chosen: the newest on an ordinary opening, the arrow buttons,
// and a request that names a product.
TEST_F(Catalogue, NewestOnOpeningAndTheChosenOneFromACard) {
    for (int id = 0; id < 3; ++id) Product(0, id, "Flare " + std::to_string(id + 1), 400, true, 3);
    Load();
    RealInput input;
    OpenCatalogue(input);
    // The label counts from 1 while Page() counts from 0, so the newest of three products reads "3
    // / 3" and is page 2.
    EXPECT_EQ(Text(App + "SwitchPage/Page"), "3 / 3");
    input.Click(RealInput::Find(App + "SwitchPage/Next"));  // the last page stays
    EXPECT_EQ(List().Page(), 2);
    // Two clicks would reach the first page from page 2; the other two must change nothing.
    for (int i = 0; i < 4; ++i) input.Click(RealInput::Find(App + "SwitchPage/Previous"));
    input.Frames(2);
    EXPECT_EQ(List().Page(), 0);                              // and so does the first
    EXPECT_EQ(Text(App + "Head/Name"), "Flare 1");
    CloseApp(input);
    OpenCatalogue(input);
    EXPECT_EQ(List().Page(), 2);                              // an ordinary opening: the newest again
    CloseApp(input);

    // The on-sale card's link opens it on its product.
    ASSERT_TRUE(SellingComponent::OpenListComponent);
    // The arguments are the office and the product number. Product 1 is in the middle, so neither
    // the newest-page rule nor a fall back to the first page could give the expected result.
    SellingComponent::OpenListComponent(0, 1);
    input.Seconds(1.0f);
    EXPECT_TRUE(Shown(*shell::UIController::Instance, 2));
    EXPECT_EQ(List().Page(), 1);
    EXPECT_EQ(List().Section(), 0);
    // The request has been used up by the opening. If it stayed pending, the next ordinary opening
    // would land on this product instead of the newest.
    EXPECT_FALSE(List().OpenAppComponentPending());
    CloseApp(input);

    // A refused opening (a second one within the desktop's delay) leaves nothing pending for the next.
    SellingComponent::OpenListComponent(0, 0);
    input.Frames(1);
    CloseApp(input);
    // Opening app 5 immediately before the request puts the request inside the delay. No frame
    // runs between the request and the check, so the pending state must be dropped within the call
    // itself.
    shell::UIController::Instance->OpenApp(5);
    SellingComponent::OpenListComponent(0, 0);
    EXPECT_FALSE(List().OpenAppComponentPending());
}

// Goes through the information section's variants: a reduced price, a profit with and without a
// stored value, and the three licence types of a system.
TEST_F(Catalogue, InformationLines) {
    Product(0, 0, "Sale phone", 1200, true, 4);
    // An original price above the current 1200 puts both in the price line. Product 1 gets no such
    // key and no profit, so it stands for the untouched case.
    Data::SetInt("SmartphoneOriginalPrice0", 1500);
    Data::SetLong("SmartphoneProfit0", 1'234'567);
    Product(0, 1, "Even phone", 400, true, 4);
    Product(3, 0, "Hearth 1", 0, true);
    Product(3, 1, "Hearth 2", 0, true);
    Product(3, 2, "Hearth 3", 25, true);
    // The types give "Private", "Free" and the price in turn. Only the third system has a price
    // above 0, so its text must come from the stored 25.
    Data::SetInt("OSLicenseType0", 0);
    Data::SetInt("OSLicenseType1", 1);
    Data::SetInt("OSLicenseType2", 2);
    Load();
    RealInput input;
    OpenCatalogue(input);
    // SwitchPage takes a step, not a page number. The app opened on page 1, so -1 leads to product
    // 0.
    List().SwitchPage(-1);
    const std::string price = Text(App + "MainPanel/Sections/Info/Price");
    // The compared part is exactly 18 characters, up to the separator and its two spaces. What
    // follows contains colour markup, for which only the opening tag is looked for.
    EXPECT_EQ(price.substr(0, 18), "1200$ (1500$)  |  ") << price;
    EXPECT_NE(price.find("<color="), std::string::npos);
    EXPECT_EQ(Text(App + "MainPanel/Sections/Info/Development/Profit"), "Profit: +1,234,567$");
    EXPECT_EQ(Text(App + "MainPanel/Sections/Info/Development/Rating"), "Rating: 6.5");
    EXPECT_EQ(Text(App + "MainPanel/Sections/Info/Development/Popularity"), "Popularity: 64%");
    List().SwitchPage(1);
    // With no profit stored the amount is 0, which gets neither a plus sign nor a tint: green and
    // red are both at full strength, which rules out a plain green or a plain red.
    EXPECT_EQ(Text(App + "MainPanel/Sections/Info/Development/Profit"), "Profit: 0$");
    auto* profit = RealInput::Find(App + "MainPanel/Sections/Info/Development/Profit")->GetComponent<engine::Text>();
    EXPECT_FLOAT_EQ(profit->GetColor().g, 1.0f);
    EXPECT_FLOAT_EQ(profit->GetColor().r, 1.0f);

    auto* office = RealInput::Find(App + "Side/Office3");
    ASSERT_TRUE(office);
    // Asks what lies under the button's centre before clicking it. The answer may be a child such
    // as its icon, so descent from the button is checked rather than identity.
    auto* hit = RealInput::HitAt(RealInput::CentreOf(office));
    EXPECT_TRUE(hit && hit->IsChildOf(office)) << (hit ? hit->Name() : "nothing");
    input.Click(office);
    input.Frames(2);
    EXPECT_EQ(List().OfficeID(), 3);
    const std::vector<std::string> expected{"Private", "Free", "25$"};
    for (int page = 0; page < 3; ++page) {
        // Turns the wanted page into a step from the current one. Starting from page 2, the steps
        // are -2, 1 and 1.
        List().SwitchPage(page - List().Page());
        EXPECT_EQ(Text(App + "MainPanel/Sections/Info/Price"), expected[static_cast<size_t>(page)]) << page;
    }
}

// The three products have 12, 2 and 1 selling weeks, which gives a long graph, a short one and
// none. The chosen section is carried from page to page as long as the new page has it.
TEST_F(Catalogue, StatisticsGraphsAndSections) {
    Product(0, 0, "Old", 400, true, 12);
    Data::SetLongArray("SmartphoneWeeklyRevenue0", {5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    Data::SetLong("SmartphoneCopiesSold0", 2'500'000);
    Product(0, 1, "Two weeks", 400, true, 2);
    Data::SetLongArray("SmartphoneWeeklyRevenue1", {30, 40});  // shorter than ten: padded
    Product(0, 2, "New", 400, true, 1);
    Load();
    RealInput input;
    OpenCatalogue(input);
    EXPECT_FALSE(Active(App + "Side/Section3"));  // one week: no graphs
    List().SwitchPage(-1);
    EXPECT_TRUE(Active(App + "Side/Section3"));
    input.Click(RealInput::Find(App + "Side/Section3"));
    input.Seconds(0.5f);
    EXPECT_EQ(List().Section(), 3);
    // Two selling weeks give two points, so the padding of the short stored list does not show up
    // as extra values.
    EXPECT_EQ(List().GraphValues(), (std::vector<std::int64_t>{30, 40}));
    List().SwitchPage(-1);
    // Ten revenues are stored but nine are plotted: the graph ends at 13 and the last entry, 14,
    // is left out. The section is still 3 after the page switch, so the values are those of the
    // new page.
    EXPECT_EQ(List().GraphValues(), (std::vector<std::int64_t>{5, 6, 7, 8, 9, 10, 11, 12, 13}));
    List().SwitchPage(2);                          // a page without graphs: the information instead
    EXPECT_EQ(List().Section(), 0);

    List().SwitchPage(-2);
    input.Click(RealInput::Find(App + "Side/Section2"));
    input.Seconds(0.5f);
    EXPECT_EQ(Text(App + "MainPanel/Sections/Statistics/Statistic4"), "Copies sold: 2,500,000");
    EXPECT_EQ(Text(App + "MainPanel/Sections/Statistics/Statistic1"), "Price: 400$");

    // Characteristics: a row per level, then the technology rate's; the camera selector for phones.
    input.Click(RealInput::Find(App + "Side/Section1"));
    input.Seconds(0.5f);
    // The rows are a pool longer than what is shown. Indices 0 to levels - 1 hold the
    // characteristics, index levels holds the technology rate, and the next one must be switched
    // off.
    const size_t levels = Variables::ComponentKeys(0).size();
    EXPECT_TRUE(List().rows[levels].object->ActiveSelf());
    EXPECT_FALSE(List().rows[levels + 1].object->ActiveSelf());
    EXPECT_EQ(List().rows[levels].progressText->GetText(), "50%");
    EXPECT_EQ(Text(App + "MainPanel/Sections/Characteristics/Rows/Viewport/Content/CameraSelection/Label"), "Rear cameras: 1");
    // Level 1 of "camera": two modules.
    List().ClickSmartphoneCameraButton(1);
    // Two modules have the indices 0 and 1, so the first click reaches the last one and this
    // second click must stay there.
    List().ClickSmartphoneCameraButton(1);
    EXPECT_EQ(List().SelectedCamera(), 1);
}

// The check comes right after the opening, with no page switch in between, so the sizes have to be
// right for the very first page.
TEST_F(Catalogue, ATabletSystemSizesThePanelsFromItsFirstPage) {
    Product(3, 0, "Slate 1", 10, true);
    Data::SetBool("OSForTablets0", true);
    Load();
    RealInput input;
    OpenCatalogue(input);
    auto* main = RealInput::Find(App + "MainPanel");
    ASSERT_TRUE(main);
    // The width is entry 4 although systems are office 3: a system for tablets uses an entry of
    // its own. The offset is negative because the right edge is moved inwards to leave room for
    // the preview.
    EXPECT_FLOAT_EQ(main->Transform().OffsetMax().x, -List().designWidths[4]);
    EXPECT_FLOAT_EQ(main->Transform().OffsetMax().y, -150.0f);
}

namespace {

// Builds a window for the sweep and returns its root. The products are stored before the scene is
// loaded, and two of them share office 0 so that the page buttons have somewhere to go.
engine::GameObject* CatalogueWithProducts(RealInput& input, int section) {
    Product(0, 0, "Flare 1", 400, true, 5);
    Product(0, 1, "Flare 2", 450, true, 3);
    Product(2, 0, "Ember 1", 90, true, 4);
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    OpenCatalogue(input);
    // Section 0 is what the app opens on, so it needs no click.
    if (section > 0) {
        input.Click(RealInput::Find(App + "Side/Section" + std::to_string(section)));
        input.Seconds(0.6f);
    }
    return RealInput::Find("App2");
}

// In each entry the first string is the group that Names is asked for below, the second is the
// window's own name, and the function brings the window up and returns its root object.
const sweep::Add windows[] = {
    {"catalogue", "catalogue information", [](RealInput& input) { return CatalogueWithProducts(input, 0); }},
    {"catalogue", "catalogue characteristics", [](RealInput& input) { return CatalogueWithProducts(input, 1); }},
    {"catalogue", "catalogue statistics", [](RealInput& input) { return CatalogueWithProducts(input, 2); }},
    {"catalogue", "catalogue graphs", [](RealInput& input) { return CatalogueWithProducts(input, 3); }},
    {"catalogue", "catalogue without products", [](RealInput& input) {
         // No product is stored, so the app comes up with its placeholder panel.
         engine::Screens::Load("MainScene");
         input.Seconds(1.0f);
         OpenCatalogue(input);
         return RealInput::Find("App2");
     }},
};

// Takes the fixture's set-up and adds the window name as the parameter, so each window starts from
// the same desktop state.
class CatalogueSweep : public Catalogue, public ::testing::WithParamInterface<std::string> {};

}  // namespace

// The body loads nothing itself. The parameter names a registered window, and that window's
// function builds the scene and opens the app.
TEST_P(CatalogueSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

// Makes one test for each name in the group; the string has to match the first field of the
// entries above.
INSTANTIATE_TEST_SUITE_P(Windows, CatalogueSweep, ::testing::ValuesIn(sweep::Names("catalogue")), sweep::TestName);
