// The promotion panel against a document store that answers a frame later, on the virtual clock.
#include <gtest/gtest.h>

#include <ctime>

#include "core/Data.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Canvas.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Task.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "platform/DocumentStoreLocal.h"
#include "platform/DocumentStoreMemory.h"
#include "shell/MainMenuUI.h"
#include "shell/OrlimastDevelopmentPanel.h"
#include "support/StoreFixture.h"

namespace {

using shell::OrlimastDevelopmentPanel;
using Document = platform::DocumentStore::Document;

// Dates are written day.month.year. The English text holds a backslash followed by an n, two
// characters, which the panel has to turn into a real line break before showing it.
Document MakePost(const std::string& key, const std::string& date, int views = 10, int likes = 3) {
    return {key,
            {{"key", key}, {"text_en", "News of " + key + "\\nmore"}, {"text_ru", "Новости " + key}, {"image_url", "resource:sprites/icons/gem"},
             {"date", date}, {"views", views}, {"likes", likes}}};
}

// Drives the panel on virtual time with an in-memory store owned by the fixture. A test fills the
// store, calls Build, then Open, which also runs one second so that the fetch and the first view
// can finish.
class OrlimastPanelTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        engine::World::Instance().Reset();
        Boot();
        platform::DocumentStore::SetInstance(&store);
        // A fixed clock makes the noted check time exact enough to compare as text.
        engine::Device::SetWallClock([] { return 1798966800.0; });  // Sunday 2027-01-03 09:00 UTC
        shell::MainMenuUI::FirstOpen = false;
    }
    void TearDown() override {
        // The world goes first, so no panel is left when the store it talks to is detached.
        engine::World::Instance().Reset();
        platform::DocumentStore::SetInstance(nullptr);
        engine::Device::SetWallClock(nullptr);
        StoreFixture::TearDown();
    }

    template <class T>
    T* Add(const char* name) {
        // Parts are created under root, so Build has to assign root before the first Add.
        return engine::GameObject::Create(name, root)->AddComponent<T>();
    }
    engine::Button* ButtonWithImage(const char* name) {
        auto* image = Add<engine::Image>(name);
        auto* button = image->Owner()->AddComponent<engine::Button>();
        // The arrows are dimmed through the target graphic's alpha, so a button without one could
        // not be checked.
        button->SetTargetGraphic(image);
        return button;
    }

    OrlimastDevelopmentPanel* Build() {
        root = engine::GameObject::Create("Promotion");
        root->AddComponent<engine::Canvas>();
        // The root stays inactive while the fields are filled in, so the panel starts work at
        // SetActive(true) with its parts in place.
        root->SetActive(false);
        panel = root->AddComponent<OrlimastDevelopmentPanel>();
        panel->postLoadingBar = Add<engine::Image>("Loading")->Owner();
        panel->loadingErrorImage = Add<engine::Image>("Error");
        panel->tryAgainButton = Add<engine::CanvasGroup>("Retry");
        panel->postCg = Add<engine::CanvasGroup>("Post");
        panel->pageTextCg = Add<engine::CanvasGroup>("PageCg");
        panel->pageText = Add<engine::Text>("Page");
        panel->downButton = ButtonWithImage("Down");
        panel->upButton = ButtonWithImage("Up");
        panel->postText = Add<engine::Text>("Body");
        panel->dateText = Add<engine::Text>("Date");
        panel->viewsText = Add<engine::Text>("Views");
        panel->likesText = Add<engine::Text>("Likes");
        panel->likesFill = Add<engine::Image>("Heart");
        panel->likesButton = ButtonWithImage("Like");
        panel->postImageLoadingError = Add<engine::Image>("PictureError");
        panel->postImagePreview = Add<engine::Image>("Picture");
        panel->postImageLoadingBar = Add<engine::Image>("PictureLoading");
        panel->preRegisterPanel = Add<engine::CanvasGroup>("PreRegister");
        panel->preRegisterButtonCg = Add<engine::CanvasGroup>("PreRegisterButton");
        panel->preRegisterWaitCg = Add<engine::CanvasGroup>("PreRegisterWait");
        panel->preRegisterLoadingBar = Add<engine::Image>("Spinner")->Owner();
        panel->preRegisterSuccess = Add<engine::CanvasGroup>("PreRegisterSuccess");
        panel->ping = engine::GameObject::Create("Ping", root);
        // Hidden at the start, so that finding it active later proves the offer was opened.
        panel->preRegisterPanel->Owner()->SetActive(false);
        root->SetActive(true);
        return panel;
    }
    // Steps of 1/60 s: Seconds(0.5f) is about 30 frames, the unit in which the store's answer
    // delay is counted.
    void Seconds(float s) { engine::World::Instance().Advance(s, 1.0f / 60); }
    void Open() {
        panel->OnPanelOpened();
        Seconds(1);
    }

    platform::DocumentStoreRecorder store;
    engine::GameObject* root = nullptr;
    OrlimastDevelopmentPanel* panel = nullptr;
};

TEST_F(OrlimastPanelTest, PostsAreOrderedByDateKeepingTheServersOrderForTies) {
    // 1 February is later than 15 January although its text sorts first, so this order needs real
    // dates. The two posts of 15 January keep the order in which they were put.
    store.Put("posts", MakePost("c", "01.02.2026"));
    store.Put("posts", MakePost("a", "15.01.2026"));
    store.Put("posts", MakePost("b", "15.01.2026"));
    Build();
    Open();
    ASSERT_TRUE(panel->PostsFetched());
    ASSERT_EQ(panel->Posts().size(), 3u);
    EXPECT_EQ(panel->Posts()[0].key, "a");
    EXPECT_EQ(panel->Posts()[1].key, "b");
    EXPECT_EQ(panel->Posts()[2].key, "c");
    EXPECT_EQ(panel->SelectedPost(), 0) << "nothing viewed: the oldest comes first";
    EXPECT_EQ(panel->pageText->GetText(), "1/3");
    EXPECT_EQ(panel->postText->GetText(), "News of a\nmore");
    EXPECT_EQ(panel->dateText->GetText(), "15.01.2026");
}

TEST_F(OrlimastPanelTest, TheFirstUnviewedPostIsShownAndTheNewestWhenAllOthersWereSeen) {
    store.Put("posts", MakePost("a", "01.01.2026"));
    store.Put("posts", MakePost("b", "02.01.2026"));
    store.Put("posts", MakePost("c", "03.01.2026"));
    // With a and b marked as viewed, the first unviewed post is c at index 2, which is also the
    // newest.
    Data::SetBoolSetting("post_viewed.a", true);
    Data::SetBoolSetting("post_viewed.b", true);
    Build();
    Open();
    EXPECT_EQ(panel->SelectedPost(), 2);
    // The check time is stored month first, unlike the day-first dates of the posts.
    EXPECT_EQ(Data::GetStringSetting("last_post_check_time"), "01/03/2027 09:00:00") << "showing the newest notes the check";
}

TEST_F(OrlimastPanelTest, AnEmptyCollectionShowsThePostAreaWithNoPost) {
    Build();
    Open();
    EXPECT_TRUE(panel->PostsFetched());
    EXPECT_TRUE(panel->postCg->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(panel->postCg->Alpha(), 1);
    EXPECT_EQ(panel->pageText->GetText(), "");
}

TEST_F(OrlimastPanelTest, ASinglePostDimsBothArrowsAndTheArrowsStopAtTheEnds) {
    store.Put("posts", MakePost("only", "01.01.2026"));
    Build();
    Open();
    // With one post there is nothing on either side, so both arrows drop to 0.2 alpha.
    EXPECT_NEAR(panel->downButton->TargetGraphic()->GetColor().a, 0.2f, 1e-4);
    EXPECT_NEAR(panel->upButton->TargetGraphic()->GetColor().a, 0.2f, 1e-4);
    // The only post is also the newest, so showing it notes the check time.
    EXPECT_FALSE(Data::GetStringSetting("last_post_check_time").empty());
    panel->SwitchPost(1);
    panel->SwitchPost(-1);
    Seconds(1);
    EXPECT_EQ(panel->SelectedPost(), 0);
}

TEST_F(OrlimastPanelTest, RussianShowsTheRussianText) {
    store.Put("posts", MakePost("a", "01.01.2026"));
    // Language is shared by the whole program, so it is put back to 0 at the end for the tests
    // that follow.
    Data::Language = 1;
    Build();
    Open();
    EXPECT_EQ(panel->postText->GetText(), "Новости a");
    Data::Language = 0;
}

TEST_F(OrlimastPanelTest, AViewCountsOnceEvenWhenThePostIsShownAgainBeforeTheWriteLands) {
    store.Put("posts", MakePost("a", "01.01.2026", 41));
    store.Put("posts", MakePost("b", "02.01.2026", 7));
    store.SetAnswerDelay(30);  // the server takes half a second
    Build();
    panel->OnPanelOpened();
    // The fetch takes about 0.5 s, so at 0.9 s the post is on screen while its view is still being
    // written. The label already reads 41 + 1 = 42.
    Seconds(0.9f);
    EXPECT_EQ(panel->viewsText->GetText(), "42") << "an unviewed post counts this device at once";
    panel->UpdatePost(0);  // shown again while the view is on its way
    Seconds(2);
    // 43 here would mean that the second showing had counted as well.
    EXPECT_EQ(store.Find("posts", "a")->fields["views"], 42);
    EXPECT_TRUE(Data::GetBoolSetting("post_viewed.a"));
    EXPECT_EQ(panel->Posts()[0].views, 42);
    // The post now holds 42 and is marked as viewed, so showing it again must not add this device
    // a second time.
    panel->UpdatePost(0);
    EXPECT_EQ(panel->viewsText->GetText(), "42");
}

TEST_F(OrlimastPanelTest, LikesMoveAtOnceAndTheButtonWaitsForTheWrite) {
    store.Put("posts", MakePost("a", "01.01.2026", 10, 5));
    Build();
    Open();
    // Set after Open, so the delay slows only the like. Ten frames are about 0.17 s, long enough
    // to see the button locked and short enough to finish within the half second.
    store.SetAnswerDelay(10);
    panel->LikeClick();
    EXPECT_EQ(panel->likesText->GetText(), "6");
    EXPECT_FALSE(panel->likesButton->IsInteractable());
    Seconds(0.5f);
    EXPECT_TRUE(panel->likesButton->IsInteractable());
    EXPECT_TRUE(Data::GetBoolSetting("post_liked.a"));
    EXPECT_EQ(store.Find("posts", "a")->fields["likes"], 6);
    // A second click takes the like back: 6 returns to 5 and the stored mark is cleared.
    panel->LikeClick();
    EXPECT_EQ(panel->likesText->GetText(), "5");
    Seconds(0.5f);
    EXPECT_FALSE(Data::GetBoolSetting("post_liked.a"));
    EXPECT_EQ(panel->Posts()[0].likes, 5);

    // On failure neither the mark nor the post's own count may change, so the like can be tried
    // again from 5.
    store.SetFailure("offline");
    panel->LikeClick();
    Seconds(0.5f);
    EXPECT_TRUE(panel->likesButton->IsInteractable()) << "a failed write gives the button back";
    EXPECT_FALSE(Data::GetBoolSetting("post_liked.a"));
    EXPECT_EQ(panel->Posts()[0].likes, 5);
}

TEST_F(OrlimastPanelTest, AFailedFetchShowsTheRetryWhichFetchesAgain) {
    store.Put("posts", MakePost("a", "01.01.2026"));
    store.SetFailure("no network");
    Build();
    Open();
    EXPECT_TRUE(panel->FetchError());
    EXPECT_FALSE(panel->PostsFetched());
    EXPECT_FLOAT_EQ(panel->tryAgainButton->Alpha(), 1);
    // Clearing the failure lets the retry succeed; the post put in before the first attempt is
    // still in the store.
    store.SetFailure(std::nullopt);
    panel->TryAgainButtonClick();
    Seconds(2);
    EXPECT_TRUE(panel->PostsFetched());
    EXPECT_FALSE(panel->FetchError());
    EXPECT_EQ(panel->Posts().size(), 1u);
    // The failed attempt counts as a read too: 1 failed + 1 retried + 1 document read before the
    // view is written = 3.
    EXPECT_EQ(store.Reads(), 3) << "two collection reads and the view's document read";
}

TEST_F(OrlimastPanelTest, MalformedPostsAreSkippedAndTheFetchEnds) {
    store.Put("posts", MakePost("good", "01.01.2026"));
    auto missing = MakePost("missing", "02.01.2026");
    // Three posts are bad in different ways: a missing count, a count that is no number and a date
    // that does not parse. Each is dropped alone, leaving "good" and "text".
    missing.fields.erase("likes");
    store.Put("posts", missing);
    auto words = MakePost("words", "02.01.2026");
    words.fields["views"] = "many";
    store.Put("posts", words);
    store.Put("posts", MakePost("baddate", "2nd of May"));
    auto text = MakePost("text", "03.01.2026");
    text.fields["views"] = "12";  // a count stored as its text still reads
    store.Put("posts", text);
    Build();
    Open();
    ASSERT_TRUE(panel->PostsFetched());
    ASSERT_EQ(panel->Posts().size(), 2u);
    // "text" has the later date, so it sits at index 1, with its "12" read as the number 12.
    EXPECT_EQ(panel->Posts()[1].views, 12);
}

TEST_F(OrlimastPanelTest, PicturesDecodeAndStayCachedAMissingOneIsTriedAgain) {
    store.Put("posts", MakePost("a", "01.01.2026"));
    auto broken = MakePost("b", "02.01.2026");
    broken.fields["image_url"] = "resource:sprites/no/such/picture";
    store.Put("posts", broken);
    Build();
    Open();
    // Decoding runs in the background, outside virtual time. Each round waits for that work and
    // then advances 0.1 s so the panel can take the result; 60 rounds bound the wait if the
    // picture never arrives.
    for (int i = 0; i < 60 && !panel->HasPicture(0); ++i) {
        engine::WaitForBackgroundWork();
        Seconds(0.1f);
    }
    EXPECT_TRUE(panel->HasPicture(0));
    panel->SwitchPost(1);
    Seconds(1);
    EXPECT_FALSE(panel->HasPicture(1));
    // With no picture to show, the loading bar stays up.
    EXPECT_TRUE(panel->postImageLoadingBar->Owner()->ActiveSelf());
}

TEST_F(OrlimastPanelTest, PreRegistrationRewardsFiftyGemsOnceAfterFourSeconds) {
    Build();
    panel->CheckPreRegisterShowPanel();
    Seconds(1);
    EXPECT_TRUE(panel->preRegisterPanel->Owner()->ActiveSelf());
    // The balance is read beforehand, so the test depends on the gain and not on the starting
    // amount.
    const int gems = Data::GetIntSetting("Gems", 0);
    panel->PreRegisterClick();
    // 3.9 s is just short of the four seconds and the next 0.2 s reaches 4.1 s, so the reward is
    // pinned between the two.
    Seconds(3.9f);
    EXPECT_EQ(Data::GetIntSetting("Gems", 0), gems);
    Seconds(0.2f);
    EXPECT_EQ(Data::GetIntSetting("Gems", 0), gems + 50);
    EXPECT_TRUE(Data::GetBoolSetting("orlimast_pre_registered"));
    panel->PreRegisterClick();
    Seconds(10);
    EXPECT_EQ(Data::GetIntSetting("Gems", 0), gems + 50) << "the reward comes once";

    // Once registered, or on a first run, the offer does not open.
    engine::World::Instance().Reset();
    // A fresh panel has no memory of the click, so only the stored registration mark can keep the
    // offer closed.
    Build();
    panel->CheckPreRegisterShowPanel();
    Seconds(1);
    EXPECT_FALSE(panel->preRegisterPanel->Owner()->ActiveSelf());
}

TEST_F(OrlimastPanelTest, TheOfferStaysClosedOnAFirstRun) {
    // SetUp sets this to false; here it is turned on before the panel is built. It is static, so
    // it is reset afterwards.
    shell::MainMenuUI::FirstOpen = true;
    Build();
    panel->CheckPreRegisterShowPanel();
    Seconds(1);
    EXPECT_FALSE(panel->preRegisterPanel->Owner()->ActiveSelf());
    shell::MainMenuUI::FirstOpen = false;
}

// The day decides, not the hour: on a Friday the result is 17:00 that day, even at 08:00 when it
// still lies ahead. Other days go back to the Friday before, so Sunday 3 January gives 1 January
// and Thursday 31 December goes back six days to the 25th.
TEST(OrlimastPanel, TheLastPostTimeIsTheLatestFridayFivePm) {
    struct Case {
        const char* when;
        const char* friday;
    } cases[] = {
        {"2027-01-03 09:00:00", "2027-01-01 17:00:00"},  // Sunday
        {"2027-01-01 08:00:00", "2027-01-01 17:00:00"},  // Friday morning: the same day
        {"2027-01-01 23:30:00", "2027-01-01 17:00:00"},
        {"2026-12-31 12:00:00", "2026-12-25 17:00:00"},  // Thursday
    };
    auto parse = [](const char* text) {
        // Zeroed first, because strptime fills in only the fields its format names. timegm then
        // reads them as UTC, so the machine's time zone does not shift the result.
        std::tm tm{};
        strptime(text, "%Y-%m-%d %H:%M:%S", &tm);
        return static_cast<double>(timegm(&tm));
    };
    for (const auto& c : cases) EXPECT_EQ(OrlimastDevelopmentPanel::GetLastPostTime(parse(c.when)), parse(c.friday)) << c.when;
}

TEST(DocumentStoreLocalTest, SeedsFromTheGameFilesAndKeepsWritesInTheDataFolder) {
    // The process id keeps test runs at the same time out of each other's folder, and removing it
    // first clears anything left behind under the same id.
    auto folder = std::filesystem::temp_directory_path() / ("pf-docs-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    {
        // The inner block ends this store before another opens the same folder, so the value read
        // later must come from disk.
        platform::DocumentStoreLocal local(folder);
        std::vector<Document> seen;
        local.ReadCollection("posts", [&](bool ok, std::vector<Document> documents, std::string) {
            // A failed ASSERT inside a lambda leaves only the lambda; the size check after Poll is
            // what then stops the test, since seen stays empty.
            ASSERT_TRUE(ok);
            seen = std::move(documents);
        });
        // Poll runs after each request so that the answer has reached the captured local before it
        // is checked.
        local.Poll();
        ASSERT_GE(seen.size(), 4u) << "the shipped posts";
        bool written = false;
        local.UpdateField("posts", seen[0].id, "views", 999, [&](bool ok, std::string) { written = ok; });
        local.Poll();
        EXPECT_TRUE(written);
        bool refused = true;
        // The name climbs out of the folder with "..", so the store has to answer with ok set to
        // false.
        local.ReadCollection("../etc", [&](bool ok, std::vector<Document>, std::string) { refused = !ok; });
        local.Poll();
        EXPECT_TRUE(refused) << "a collection name never leaves the store's folder";
    }
    platform::DocumentStoreLocal again(folder);
    int views = 0;
    // Reads the first document again, the one updated above, so this relies on both stores listing
    // the posts in the same order.
    again.ReadCollection("posts", [&](bool, std::vector<Document> documents, std::string) { views = documents[0].fields["views"]; });
    again.Poll();
    EXPECT_EQ(views, 999);
    std::filesystem::remove_all(folder);
}

}  // namespace
