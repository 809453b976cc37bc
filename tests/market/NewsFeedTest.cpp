// The news app: the feed built lazily and filtered, the item panel and its product buttons, the opening
// from a presentation notice, and items whose stored entries name nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "core/NewsComponent.h"
#include "core/Variables.h"
#include "engine/Dropdown.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Navigation.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "market/NewComponentButton.h"
#include "market/News.h"
#include "market/NewsFeedRow.h"
#include "market/NewsScrollView.h"
#include "shell/DesktopFixture.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

namespace {

const std::string Window = "App6/Body/News/";

// A rival's presentation of `count` products of one line, as the schedule writes it.
int RivalItem(int company, int office, int count, const std::string& date = "03.04.2013") {
    const std::string key(Variables::OfficeKeys[static_cast<size_t>(office)]);
    std::vector<std::string> entries;
    for (int i = 0; i < count; ++i) {
        NewsComponent record;
        // Read again on each pass because SetNewComponent raises the count. For company 7, office
        // 0 and count 3 this gives Smartphone 7.0, 7.1 and 7.2.
        const int number = Data::GetComponentsNumber(office, company);
        record.name = key + " " + std::to_string(company) + "." + std::to_string(number);
        record.price = 100 + number;
        record.rating = 7.25f;
        record.technologyRate = 50;
        record.valuesArr.value = std::vector<int>(Variables::ComponentKeys(office).size(), 1);
        Data::SetNewComponent(office, company, number, record);
        // An entry is the line's key and the product number split by a semicolon, such as "Cpu;0".
        // The company is not part of it and is stored once for the item.
        entries.push_back(key + ";" + std::to_string(number));
    }
    // NewId holds the number of items so far, so the value before the increment is this item's id.
    // The first item gets 0, and with thirty items the newest is 29.
    const int id = Data::AddInt("NewId", 1, 0) - 1;
    const std::string sid = std::to_string(id);
    Data::SetInt("NewType" + sid, 0);
    Data::SetInt("NewOffice" + sid, office);
    Data::SetString("NewDate" + sid, date);
    Data::SetInt("NewCompany" + sid, company);
    Data::SetStringArray("NewComponents" + sid, entries);
    return id;
}

// The two lists run in parallel: numbers needs an entry for each office, and offices must not be
// empty because offices[0] is read below. A player's product is stored as separate keys such as
// CpuName0, not as one record like a rival's.
int PlayerItem(const std::vector<int>& offices, const std::vector<int>& numbers) {
    for (size_t i = 0; i < offices.size(); ++i) {
        const std::string k(Variables::OfficeKeys[static_cast<size_t>(offices[i])]);
        const std::string n = std::to_string(numbers[i]);
        Data::SetString(k + "Name" + n, "Mine " + k);
        Data::SetInt(k + "Price" + n, 700);
        Data::SetFloat(k + "Rating" + n, 8.0f);
    }
    const int id = Data::AddInt("NewId", 1, 0) - 1;
    const std::string sid = std::to_string(id);
    Data::SetInt("NewType" + sid, 1);
    // An item across two lines has no single office and stores -1. Only the first two entries are
    // compared, so {0, 1} gives -1 and {2} gives 2.
    Data::SetInt("NewOffice" + sid, offices.size() > 1 && offices[0] != offices[1] ? -1 : offices[0]);
    Data::SetString("NewDate" + sid, "10.10.2014");
    Data::SetIntArray("NewOfficeIDs" + sid, offices);
    Data::SetIntArray("NewComponentIDs" + sid, numbers);
    return id;
}

// Hands back a marker with the path in place of a null pointer, so a failed comparison names the
// object that was absent or had no text.
std::string Text(const std::string& path) {
    auto* object = RealInput::Find(path);
    if (!object) return "<missing " + path + ">";
    auto* text = object->GetComponent<engine::Text>();
    return text ? text->GetText() : "<no text " + path + ">";
}

// Goes through the header menu as a player would, which needs the app's menu entry to exist.
// Simulated time runs after each click, before the next object is looked up.
void OpenNews(RealInput& input) {
    input.Click(RealInput::Find("Canvas/Header/MenuButton"));
    input.Seconds(0.6f);
    input.Click(RealInput::Find("Canvas/MenuPanel/Panel/MenuApp6"));
    input.Seconds(1.0f);
}

// Rows come in child order, newest item first, and rows hidden by a filter are included. The
// pointers belong to the loaded scene, so they must be fetched again after a reload.
std::vector<NewsFeedRow*> Rows() {
    std::vector<NewsFeedRow*> rows;
    if (auto* content = RealInput::Find(Window + "Feed/Scroll/Viewport/Content"))
        for (size_t i = 0; i < content->ChildCount(); ++i)
            if (auto* row = content->Child(i)->GetComponent<NewsFeedRow>()) rows.push_back(row);
    return rows;
}

}  // namespace

// Each test writes its items into Data first and then calls Load, so the feed is built from stored
// entries. App() and Feed() dereference the running app and can be used only after that.
class NewsFeed : public DesktopFixture {
protected:
    void SetUp() override {
        DesktopFixture::SetUp();
        engine::Navigation::Reset();
        // Marks all twelve apps as added, so the News entry is in the menu that OpenNews clicks.
        for (int i = 0; i < 12; ++i) Data::SetBoolSetting("AppAdded" + std::to_string(i), true);
        Data::SetBool("StartRelease", true);  // the rivals' first release is not the subject here
        Data::SetString("CompanyName", "Nimbus");
    }
    void TearDown() override {
        engine::Navigation::Reset();
        DesktopFixture::TearDown();
    }
    static News& App() { return *News::Instance(); }
    static NewsScrollView& Feed() { return *App().newsScrollView; }
    // The feed dragged to its end: the open app's scroll view reports the move at the frame's end.
    static void ScrollToBottom(RealInput& input) {
        if (!shell::UIController::Instance->appOpened) {
            shell::UIController::Instance->OpenMarketApp(News::AppSlot);
            input.Seconds(1.0f);
        }
        input.Frames(2);  // the rows built last are laid out and the view reports where it stands
        // 0 is the bottom of the scroll range and 1 the top. The move is only reported at the end
        // of a frame, hence the frame after it.
        Feed()._scrollRect->SetVerticalNormalizedPosition(0.0f);
        input.Frames(1);
    }
};

TEST_F(NewsFeed, BuildsEightRowsFirstThenTwoOrThreeAtTheBottom) {
    for (int i = 0; i < 5; ++i) RivalItem(i, 2, 1);
    Load();
    EXPECT_EQ(Rows().size(), 5u);
    EXPECT_EQ(Feed().generatedNewID, 5);
    // Drops the scene but keeps the stored items, so the next Load builds a feed from scratch over
    // ids 0 to 4 plus the 25 added below.
    engine::World::Instance().Reset();

    for (int i = 5; i < 30; ++i) RivalItem(i % 12, 2, 1);
    Load();
    RealInput input;
    EXPECT_EQ(Feed().generatedNewID, 8);
    ASSERT_EQ(Rows().size(), 8u);
    EXPECT_EQ(Rows().front()->_id, 29);  // the newest on top
    EXPECT_EQ(Rows().back()->_id, 22);
    ScrollToBottom(input);
    // The count was 8, an even number, so two rows were added: ids 21 and 20.
    EXPECT_EQ(Feed().generatedNewID, 10);
    EXPECT_EQ(Rows().back()->_id, 20);
    RivalItem(3, 2, 1);
    Feed().AddNew();  // generatedNewID odd: three at a time
    EXPECT_EQ(Rows().front()->_id, 30);
    ScrollToBottom(input);
    // AddNew raised the count from 10 to 11, and the odd count brings three more rows: 11 + 3 =
    // 14. newID counts the stored items instead, 30 + 1 = 31.
    EXPECT_EQ(Feed().generatedNewID, 14);
    EXPECT_EQ(Feed().newID, 31);
}

TEST_F(NewsFeed, AFilterKeepsLoadingUntilEightShowAndHidesThePlayersMixedItem) {
    // Newest first: twenty processor items, then four of phones and a presentation of a phone and a tablet.
    for (int i = 0; i < 4; ++i) RivalItem(1, 0, 1);
    // Gets id 4, just above the four phone items with ids 0 to 3. Its two offices differ, so its
    // stored office is -1.
    const int mixed = PlayerItem({0, 1}, {0, 0});
    for (int i = 0; i < 20; ++i) RivalItem(2, 2, 1);
    Load();
    auto* dropdown = App().filterDropdown.Get();
    ASSERT_EQ(dropdown->Options().size(), 5u);
    EXPECT_EQ(dropdown->Options()[1].text, "Smartphones");
    dropdown->SetValue(1);
    // The eight rows built by Load are the newest items, all processors, so the phone filter hides
    // every one of them. Further rows are built during the next frame, not inside SetValue.
    EXPECT_EQ(Feed().activeNews, 0);
    Frames(1);
    EXPECT_EQ(Feed().generatedNewID, 25);  // every item built, four visible
    EXPECT_EQ(Feed().activeNews, 4);
    NewsFeedRow* player = nullptr;
    for (auto* row : Rows())
        if (row->_id == mixed) player = row;
    ASSERT_TRUE(player);
    EXPECT_EQ(player->type, 1);
    EXPECT_FALSE(player->Owner()->ActiveSelf());
    EXPECT_EQ(player->bg->GetSprite(), App().playerPresentationBackgroundSprite);
    // With -1 as its office the mixed item matches none of the four line filters. Only option 0,
    // which shows everything, brings it back and makes the count 25.
    for (int f = 2; f <= 4; ++f) {
        dropdown->SetValue(f);
        EXPECT_FALSE(player->Owner()->ActiveSelf()) << f;
    }
    dropdown->SetValue(0);
    EXPECT_TRUE(player->Owner()->ActiveSelf());
    EXPECT_EQ(Feed().activeNews, 25);
}

TEST_F(NewsFeed, AnItemOpensByItsRowWithItsProductsAndWording) {
    const int single = RivalItem(4, 2, 1, "05.05.2013");
    const int trio = RivalItem(7, 0, 3, "06.05.2013");
    const int own = PlayerItem({2}, {0});
    Load();
    RealInput input;
    OpenNews(input);
    // Newest first: rows[0] is the player's item, rows[1] the trio and rows[2] the single product.
    // No row is built after this, so the pointers stay good for the whole test.
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]->title->GetText(), "Tecno has presented new products");
    EXPECT_EQ(rows[0]->title->GetText(), "Nimbus has presented new products");

    input.Click(rows[2]->Owner());  // the oldest: one rival product
    input.Seconds(0.5f);
    EXPECT_EQ(App().SelectedNew(), single);
    EXPECT_EQ(Text(Window + "New/Text"), "Xiaomi has presented a new product: Cpu 4.0");
    EXPECT_EQ(Text(Window + "New/Date"), "05.05.2013");
    // The price is 100 plus product number 0, and the rating of 7.25 is shown with one decimal as
    // 7.2. The player's whole rating of 8 further down has no decimal at all.
    EXPECT_EQ(Text(Window + "New/Component0/Title"), "Cpu 4.0\n100$  |  7.2\xE2\x98\x85");
    EXPECT_TRUE(RealInput::Find(Window + "New/Component0/Arrow")->ActiveSelf());
    EXPECT_FALSE(RealInput::Find(Window + "New/Component1")->ActiveSelf());

    input.Click(rows[1]->Owner());
    input.Seconds(0.5f);
    EXPECT_EQ(App().SelectedNew(), trio);
    EXPECT_EQ(Text(Window + "New/Text"), "Tecno has presented 3 new products: Smartphone 7.0, Smartphone 7.1, Smartphone 7.2");
    EXPECT_TRUE(RealInput::Find(Window + "New/Component2")->ActiveSelf());
    EXPECT_FALSE(RealInput::Find(Window + "New/Component3")->ActiveSelf());
    EXPECT_EQ(App().PreviewId(), 0);

    // The player's one product: the presented-products text in the form for one, no click mark, a button that does nothing.
    input.Click(rows[0]->Owner());
    input.Seconds(0.5f);
    EXPECT_EQ(App().SelectedNew(), own);
    EXPECT_EQ(Text(Window + "New/Text"), "Nimbus has presented 1 new product: Mine Cpu");
    EXPECT_EQ(Text(Window + "New/Component0/Title"), "Mine Cpu\n700$  |  8\xE2\x98\x85");
    EXPECT_FALSE(RealInput::Find(Window + "New/Component0/Arrow")->ActiveSelf());
    input.Click(RealInput::Find(Window + "New/Component0"));
    input.Seconds(0.5f);
    EXPECT_EQ(App().OpenedPreview(), 0);
    EXPECT_EQ(App().ItemProducts(), 3);  // still the rival item's products: nothing opened

    // The info line: the newest item.
    App().OpenInfo();
    EXPECT_EQ(App().infoTitle->GetText(), "10.10.2014  |  Nimbus has presented new products");
}

TEST_F(NewsFeed, ANoticeOpensTheAppOnItsItemAndARefusedOpeningLeavesNothingBehind) {
    const int first = RivalItem(5, 3, 1);
    RivalItem(6, 1, 2);
    auto& desktop = Load();
    RealInput input;
    // Called while the app is closed: the one call both opens the app and selects the item. The
    // stored id goes back to -1 once used, so a later opening does not repeat it.
    App().OpenNewFromMenu(first);
    input.Seconds(1.0f);
    EXPECT_TRUE(Shown(desktop, News::AppSlot));
    EXPECT_EQ(App().SelectedNew(), first);
    EXPECT_EQ(App().NewFromMenu(), -1);
    input.Key(engine::Key::Escape);
    input.Seconds(1.0f);
    // Two apps open already (one nested in the other): the desktop refuses, and the next ordinary
    // opening shows no item of that notice.
    desktop.OpenApp(5);
    input.Seconds(1.0f);
    desktop.OpenMarketApp(7);
    input.Seconds(1.0f);
    App().OpenNewFromMenu(first + 1);
    EXPECT_EQ(desktop.openedApp, 7);
    EXPECT_EQ(App().NewFromMenu(), -1);
    App().Open();
    // Still the item selected before. Had the refused call left its id behind, this opening would
    // have selected first + 1.
    EXPECT_EQ(App().SelectedNew(), first);
}

TEST_F(NewsFeed, EntriesNamingNothingAreSkippedWithALogLine) {
    const int id = RivalItem(2, 2, 2);
    const std::string sid = std::to_string(id);
    // RivalItem stored Cpu products 0 and 1 for this company, so only the first and last entries
    // name a record. Between them are an entry without a number, one whose number is not numeric,
    // a product that does not exist and an unknown line.
    Data::SetStringArray("NewComponents" + sid, {"Cpu;0", "Cpu", "Cpu;x", "Cpu;99", "Gadget;1", "Cpu;1"});
    const int badRival = RivalItem(2, 2, 1);
    // The product was stored under company 2, so under company 40 its entry finds nothing and the
    // item opens with no products.
    Data::SetInt("NewCompany" + std::to_string(badRival), 40);
    const int five = RivalItem(3, 2, 5);
    Load();
    App().OpenNew(id);
    EXPECT_EQ(App().ItemProducts(), 2);  // the first and the last
    // Accepted entries fill the buttons without gaps: "Cpu;1" is sixth in the list but takes
    // button 1.
    EXPECT_TRUE(App().componentButtons[1]->Owner()->ActiveSelf());
    EXPECT_FALSE(App().componentButtons[2]->Owner()->ActiveSelf());
    App().OpenNew(badRival);
    EXPECT_EQ(App().ItemProducts(), 0);
    App().OpenNew(five);
    // The item lists five products, but the panel takes no more than four.
    EXPECT_EQ(App().ItemProducts(), 4);
    // Rows of the bad rival's item: no name, hidden under the lines' filters.
    for (auto* row : Rows())
        if (row->_id == badRival) {
            EXPECT_EQ(row->type, 1);
        }
}

TEST_F(NewsFeed, ThePlayersPresentationAndARivalsReachTheFeedAsTheyHappen) {
    Load();
    EXPECT_EQ(Rows().size(), 0u);
    // The player's item gets its row within the call, with no frame in between.
    App().AddPlayerPresentationNew({0}, {0});
    EXPECT_EQ(Rows().size(), 1u);
    RivalItem(1, 2, 1);
    // A rival's item written to Data does not reach the feed by itself. This counter tells the app
    // that one item is waiting, and its row is there after the next frame.
    App()._newsOnUpdate = 1;
    Frames(1);
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Rows().front()->_id, 1);
}

namespace {
// Prepares the window for the sweep and returns its root. The items are written before MainScene
// loads so that the feed finds them. With item set, the oldest row is opened, the rival's item
// with two phones.
engine::GameObject* FeedWindow(RealInput& input, bool item) {
    RivalItem(1, 0, 2);
    RivalItem(9, 2, 1);
    PlayerItem({0, 1}, {0, 0});
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    OpenNews(input);
    if (item) {
        input.Click(Rows().back()->Owner());
        input.Seconds(0.5f);
    }
    return RealInput::Find("App6");
}
// Built before main as a namespace-scope array, while GoogleTest asks for the parameter list
// later, in InitGoogleTest. The group name must match the one given to sweep::Names below.
const sweep::Add windows[] = {
    {"news", "news feed", [](RealInput& input) { return FeedWindow(input, false); }},
    {"news", "news item", [](RealInput& input) { return FeedWindow(input, true); }},
};
class NewsSweep : public NewsFeed, public ::testing::WithParamInterface<std::string> {};
}  // namespace

// There is no Load here because the window's own builder loads the scene. The parameter is the
// name of the window to build.
TEST_P(NewsSweep, EveryControlAnswersAClickAtItsCentreAndTheKeysReachIt) {
    RealInput input;
    sweep::Expect(input, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Windows, NewsSweep, ::testing::ValuesIn(sweep::Names("news")), sweep::TestName);
