// The news app's preview of a rival product: pages within a news item, the information, the
// characteristics with the camera selector, the built-in processor and system, and the sections
// sharing one area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "core/NewsComponent.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/Text.h"
#include "market/News.h"
#include "release/NewsPreviewPanel.h"
#include "shell/DesktopFixture.h"
#include "shell/UIController.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

// Prefix for paths inside the preview; the trailing slash lets a child path be appended directly.
const std::string Preview = "App6/Body/News/ComponentPreview/";

// Makes a neutral record with every level at 1. The tests change the fields they are about before
// handing it to Item or storing it themselves.
NewsComponent Record(int office, const std::string& name, int price, int rate) {
    NewsComponent record;
    record.name = name;
    record.price = price;
    record.technologyRate = rate;
    record.rating = 6.25f;
    record.popularity = 30;
    record.releaseDate = "02.02.2014";
    record.valuesArr.value = std::vector<int>(Variables::ComponentKeys(office).size(), 1);
    return record;
}

// A rival's presentation of these records, all of one line.
int Item(int company, int office, const std::vector<NewsComponent>& records) {
    const std::string key(Variables::OfficeKeys[static_cast<size_t>(office)]);
    std::vector<std::string> entries;
    for (const auto& record : records) {
        // The current count is the next free number, so it is read before the record is stored.
        // Records of one call get consecutive numbers in the order of the list.
        const int number = Data::GetComponentsNumber(office, company);
        Data::SetNewComponent(office, company, number, record);
        // The item does not hold the records, it names them: the first processor of a company
        // becomes "Cpu;0".
        entries.push_back(key + ";" + std::to_string(number));
    }
    // AddInt returns the raised counter, so one less is this item's id: a counter at 0 goes to 1
    // and the item gets 0.
    const int id = Data::AddInt("NewId", 1, 0) - 1;
    const std::string sid = std::to_string(id);
    Data::SetInt("NewType" + sid, 0);
    Data::SetInt("NewOffice" + sid, office);
    Data::SetString("NewDate" + sid, "02.02.2014");
    Data::SetInt("NewCompany" + sid, company);
    Data::SetStringArray("NewComponents" + sid, entries);
    return id;
}

// Gives a marker with the path when the object or its text is missing, so the failed comparison
// names the place.
std::string Text(const std::string& path) {
    auto* object = RealInput::Find(path);
    if (!object) return "<missing " + path + ">";
    auto* text = object->GetComponent<engine::Text>();
    return text ? text->GetText() : "<no text " + path + ">";
}

}  // namespace

// Fixture for the preview inside the news app. The tests store the records and the item before
// Load and open the item afterwards by the id that Item returned.
class NewsPreview : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
        for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
        Data::SetBool("StartRelease", true);
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    // This accessor and Panel below dereference their instances unchecked, so both need a loaded
    // scene.
    static News& App() { return *News::Instance(); }
    static NewsPreviewPanel& Panel() { return *NewsPreviewPanel::Instance; }
    // The app opened on the item, then its product button.
    static void OpenProduct(RealInput& input, int item, int button) {
        // The item is opened by a direct call, but the product by a real click, so the button
        // itself is tested too. Buttons are numbered from 0 in the order of the item's records.
        App().OpenNewFromMenu(item);
        input.Seconds(1.0f);
        input.Click(RealInput::Find("App6/Body/News/New/Component" + std::to_string(button)));
        input.Seconds(0.5f);
    }
};

TEST_F(NewsPreview, PagesWithinAnItemStopAtItsEndsAndAlwaysShowTheInformation) {
    // The best rate is 100, so a record's rate can be read directly as its percentage.
    Data::SetInt("CpuMaxTechRate", 100);
    const int item = Item(3, 2, {Record(2, "Kirin A", 120, 200), Record(2, "Kirin B", 140, 0), Record(2, "Kirin C", 160, 50)});
    Load();
    RealInput input;
    OpenProduct(input, item, 0);
    ASSERT_TRUE(Panel().Shown());
    EXPECT_EQ(Text(Preview + "MainPanel/Head/Name"), "Kirin A");
    EXPECT_EQ(Text(Preview + "SwitchPage/Page"), "1 / 3");
    // Twice the market's best: 200 % and a full green bar.
    EXPECT_EQ(Text(Preview + "MainPanel/Head/Performance/Percent"), "200%");
    // The text goes beyond 100% but the bar does not: its fill stops at 1.
    EXPECT_FLOAT_EQ(Panel().performanceProgressBar->FillAmount(), 1.0f);
    EXPECT_GT(Panel().performanceProgressBar->GetColor().g, Panel().performanceProgressBar->GetColor().r);
    EXPECT_EQ(Text(Preview + "MainPanel/Sections/Info/ReleaseDate"), "02.02.2014");
    // The stored 6.25 lies exactly halfway between two decimals and is shown as 6.2, not 6.3.
    EXPECT_EQ(Text(Preview + "MainPanel/Sections/Info/Rating"), "Rating: 6.2");

    // Leaves the information section first, otherwise the return to it after the page switch could
    // not be seen.
    input.Click(RealInput::Find(Preview + "Side/Section1"));
    input.Seconds(0.5f);
    EXPECT_EQ(App().PreviewSection(), 1);
    input.Click(RealInput::Find(Preview + "SwitchPage/Next"));
    input.Seconds(0.5f);
    EXPECT_EQ(Text(Preview + "MainPanel/Head/Name"), "Kirin B");
    EXPECT_EQ(App().PreviewSection(), 0);  // a page switch shows the information
    // A rate of 0: 1 %, the bar at one hundredth.
    EXPECT_EQ(Text(Preview + "MainPanel/Head/Performance/Percent"), "1%");
    EXPECT_FLOAT_EQ(Panel().performanceProgressBar->FillAmount(), 0.01f);
    // From page 2 of 3 one click reaches the end; the other two must change nothing.
    for (int i = 0; i < 3; ++i) input.Click(RealInput::Find(Preview + "SwitchPage/Next"));
    input.Seconds(0.5f);
    EXPECT_EQ(Text(Preview + "SwitchPage/Page"), "3 / 3");
    EXPECT_EQ(App().PreviewId(), 2);
    App().ClosePreview();
    input.Seconds(0.5f);
    EXPECT_FALSE(Panel().Shown());
    EXPECT_EQ(App().PreviewId(), 0);  // the item's first number again
    EXPECT_TRUE(shell::UIController::Instance->appOpened);  // from an item the app stays open
}

// The three phones share a processor and a system and differ in their camera level. The second
// half walks through the sections that overlay those parts on the phone's page.
TEST_F(NewsPreview, CameraModulesAndTheBuiltInComponents) {
    Data::SetInt("CpuMaxTechRate", 100);
    // Position of the camera in a phone's list of levels, which therefore has to be longer than 19
    // entries.
    const size_t cameraKey = 19;
    NewsComponent chip = Record(2, "Tensor 3", 250, 80);
    NewsComponent system = Record(3, "Pixel OS 14", 0, 40);
    Data::SetNewComponent(2, 2, 0, chip);
    Data::SetNewComponent(3, 2, 0, system);
    std::vector<NewsComponent> phones;
    // A level gives one module more than its number: 0 gives one and 3 gives four. Level 6 would
    // give seven and is held at four.
    for (int level : {0, 3, 6}) {
        NewsComponent phone = Record(0, "Pixel " + std::to_string(level), 700, 300);
        phone.valuesArr.value[cameraKey] = level;
        // The first slot is the processor and the second the system. Both point to company 2,
        // number 0, the two records stored above.
        phone.componentCompanies.value = {2, 2};
        phone.componentIDs.value = {0, 0};
        // One row for each of the four modules a phone can have.
        phone.cameraValues = IntArray2D(std::vector<std::vector<int>>(4, {1, 1, 1}));
        phones.push_back(phone);
    }
    const int item = Item(2, 0, phones);
    Load();
    RealInput input;
    OpenProduct(input, item, 0);
    App().SelectPreviewSection(1);
    input.Seconds(0.5f);
    const std::string label = Preview + "MainPanel/Sections/Characteristics/Rows/Viewport/Content/CameraSelection/Label";
    EXPECT_EQ(Text(label).back(), '1');
    // Reads the button's colour and takes a red part below one half as greyed out. It holds only
    // after the buttons have finished fading.
    auto grey = [](int button) { return Panel().smartphoneCameraSelectionButtons[static_cast<size_t>(button)]->Owner()->GetComponent<engine::Graphic>()->GetColor().r < 0.5f; };
    // With a single module there is nowhere to go, so both the back and the forward button are
    // grey.
    EXPECT_TRUE(grey(0));
    EXPECT_TRUE(grey(1));
    for (int page = 1; page <= 2; ++page) {
        App().SwitchPreviewPage(1);
        input.Seconds(0.5f);
        App().SelectPreviewSection(1);
        // Three clicks reach the last of four cameras and two more must be ignored. Section 1 had
        // to be chosen again first, because the page switch went back to the information.
        for (int i = 0; i < 5; ++i) Panel().ClickSmartphoneCameraButton(1);
        input.Seconds(0.3f);  // the buttons fade to their colours
        EXPECT_EQ(Panel().SelectedCamera(), 3) << page;  // four modules at most, even for a level above 3
        EXPECT_EQ(Text(label).back(), '4');
        EXPECT_TRUE(grey(1));
        EXPECT_FALSE(grey(0));
    }

    // The processor and the system sections share the characteristics' area with it.
    input.Seconds(0.5f);
    // The canvas group of the characteristics, kept to watch its opacity while the sections
    // change.
    auto* area = Panel().sectionCGs[1].Get();
    input.Click(RealInput::Find(Preview + "Side/Section2"));
    input.Frames(3);
    // Checked a few frames into the change: an area that faded out and in again would be below 1
    // at this point.
    EXPECT_FLOAT_EQ(area->Alpha(), 1.0f);
    input.Seconds(0.5f);
    // Categories count from 0, so one is added: category 0 shows a single dollar sign.
    const std::string marks(static_cast<size_t>(Variables::PriceCategory(2, 250) + 1), '$');
    EXPECT_EQ(Text(Preview + "DesignPage/ComponentOverlay/Price"), marks + " | 250$");
    EXPECT_EQ(Text(Preview + "MainPanel/Head/Name"), "Tensor 3");
    // The chip is drawn in the overlay, and the characteristics' bottom has risen.
    const std::string drawing = Preview + "DesignPage/ComponentOverlay/Design/";
    ASSERT_TRUE(RealInput::Find(drawing + "CpuArea"));
    EXPECT_TRUE(RealInput::Find(drawing + "CpuArea")->ActiveInHierarchy());
    // An active area could still be empty, so the child count is checked to show that something
    // was drawn into it.
    EXPECT_GT(RealInput::Find(drawing + "CpuArea")->ChildCount(), 0u);
    // The lower edge of the characteristics moves up by this amount to make room for the overlay;
    // it has to return to 0 once the information is shown again.
    EXPECT_FLOAT_EQ(Panel().characteristicsRT->Transform().OffsetMin().y, NewsPreviewPanel::ComponentAreaLift);
    input.Click(RealInput::Find(Preview + "Side/Section3"));
    input.Frames(3);
    EXPECT_FLOAT_EQ(area->Alpha(), 1.0f);
    input.Seconds(0.5f);
    EXPECT_EQ(Text(Preview + "DesignPage/ComponentOverlay/Price"), "Private");  // a rival's own system priced 0
    EXPECT_EQ(Text(Preview + "MainPanel/Head/Name"), "Pixel OS 14");
    // The system runs in the overlay in place of the chip.
    EXPECT_FALSE(RealInput::Find(drawing + "CpuArea")->ActiveSelf());
    EXPECT_TRUE(RealInput::Find(drawing + "SmartphoneOsArea")->ActiveInHierarchy());
    EXPECT_GT(RealInput::Find(drawing + "SmartphoneOsArea")->ChildCount(), 0u);
    EXPECT_FLOAT_EQ(Panel().characteristicsRT->Transform().OffsetMin().y, NewsPreviewPanel::ComponentAreaLift);
    // Leaving the component sections has to undo all they changed: the head names the phone again,
    // the overlay is switched off and the lower edge is back at the bottom.
    input.Click(RealInput::Find(Preview + "Side/Section0"));
    input.Seconds(0.5f);
    EXPECT_EQ(Text(Preview + "MainPanel/Head/Name"), "Pixel 6");
    EXPECT_FALSE(Panel().componentOverlay->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(Panel().characteristicsRT->Transform().OffsetMin().y, 0.0f);
}

// Full screen swaps the panels behind a white fade, and back; the flag outlives the page.
TEST_F(NewsPreview, FullScreenSwitchesBehindAWhiteFade) {
    // Two products, so that a page switch can be made while full screen is on.
    const int item = Item(4, 1, {Record(1, "Slate 2", 900, 300), Record(1, "Slate 3", 990, 320)});
    Load();
    RealInput input;
    OpenProduct(input, item, 0);
    auto* main = RealInput::Find(Preview + "MainPanel");
    auto* hider = Panel().designFullScreenHider.Get();
    ASSERT_TRUE(main && hider);
    input.Click(RealInput::Find(Preview + "DesignPage/FullScreen"));
    // A few frames in, the cover is still partly transparent, so the panels must not have been
    // swapped yet.
    input.Frames(4);
    EXPECT_TRUE(hider->Owner()->ActiveSelf());
    EXPECT_GT(hider->GetColor().a, 0.0f);
    EXPECT_LT(hider->GetColor().a, 1.0f);
    EXPECT_TRUE(main->ActiveSelf());  // swapped only at full cover
    input.Seconds(0.3f);
    EXPECT_TRUE(Panel().IsFullScreen());
    EXPECT_FALSE(main->ActiveSelf());
    // The panel and the drawing each keep a full screen state, so both are checked on the way in
    // and on the way out.
    EXPECT_TRUE(Panel().design->InFullScreen());
    input.Seconds(0.4f);
    // The cover is switched off at the end of the fade, not merely left transparent over the
    // controls.
    EXPECT_FALSE(hider->Owner()->ActiveSelf());
    App().SwitchPreviewPage(1);
    input.Seconds(0.5f);
    EXPECT_TRUE(Panel().IsFullScreen());
    input.Click(RealInput::Find(Preview + "DesignPage/FullScreen"));
    // One wait for the whole way back, longer than the 0.3 and 0.4 seconds used above for the two
    // halves.
    input.Seconds(0.8f);
    EXPECT_FALSE(Panel().IsFullScreen());
    EXPECT_TRUE(main->ActiveSelf());
    EXPECT_FALSE(Panel().design->InFullScreen());
    EXPECT_FALSE(hider->Owner()->ActiveSelf());
}

namespace {
// Builds the preview for the sweep. All the data is stored before the scene is loaded, and the
// root of the preview is returned, not the app's.
engine::GameObject* PreviewWindow(RealInput& input, int section) {
    Data::SetBool("StartRelease", true);
    NewsComponent phone = Record(0, "Pixel 9", 700, 300);
    // Camera level 1 gives two modules, matching the two rows of camera values, so the selector
    // has a second camera to move to.
    phone.valuesArr.value[19] = 1;
    phone.cameraValues = IntArray2D(std::vector<std::vector<int>>(2, {1, 1, 1}));
    Data::SetNewComponent(2, 2, 0, Record(2, "Tensor 4", 260, 90));
    Data::SetNewComponent(3, 2, 0, Record(3, "Pixel OS 15", 0, 50));
    phone.componentCompanies.value = {2, 2};
    phone.componentIDs.value = {0, 0};
    // A second phone gives the page buttons somewhere to go.
    const int item = Item(2, 0, {phone, Record(0, "Pixel 9 Pro", 900, 340)});
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    News::Instance()->OpenNewFromMenu(item);
    input.Seconds(1.0f);
    input.Click(RealInput::Find("App6/Body/News/New/Component0"));
    input.Seconds(0.5f);
    // The preview opens on section 0, so a click is needed only for the others.
    if (section > 0) {
        input.Click(RealInput::Find(Preview + "Side/Section" + std::to_string(section)));
        input.Seconds(0.5f);
    }
    return RealInput::Find("App6/Body/News/ComponentPreview");
}
// The group name in the first field must match the one passed to Names below; the second field is
// the single window's name.
const sweep::Add windows[] = {
    {"news preview", "news preview information", [](RealInput& input) { return PreviewWindow(input, 0); }},
    {"news preview", "news preview characteristics", [](RealInput& input) { return PreviewWindow(input, 1); }},
    {"news preview", "news preview processor", [](RealInput& input) { return PreviewWindow(input, 2); }},
};
// Keeps the fixture's settings and adds the window name as the parameter.
class NewsPreviewSweep : public NewsPreview, public ::testing::WithParamInterface<std::string> {};
}  // namespace

// Neither data nor scene is prepared here: the function registered under the parameter's name does
// both.
TEST_P(NewsPreviewSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, NewsPreviewSweep, ::testing::ValuesIn(sweep::Names("news preview")), sweep::TestName);
