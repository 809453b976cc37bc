// The mock desktop's file explorer, browser and app store as a player meets them: opened from the
// taskbar over the game screen and used by real clicks, keys and text on the virtual clock; every
// window of theirs is swept at app level 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Screens.h"
#include "engine/Text.h"
#include "engine/InputField.h"
#include "previews/BrowserApp.h"
#include "engine/Canvas.h"
#include "engine/HttpClient.h"
#include "engine/HttpTestServer.h"
#include "engine/Device.h"
#include "previews/FileExplorerApp.h"
#include "previews/OSAppStore.h"
#include "previews/OSAppStoreAppRow.h"
#include "previews/FilePreviewRow.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopDesign.h"
#include "previews/OSDesktopScreen.h"
#include "previews/OSPreview.h"
#include "previews/RouteFolderRow.h"
#include "shell/DesktopFixture.h"
#include "shell/DesktopScreen.h"
#include "support/RealInput.h"
#include "support/Sweep.h"

using engine::GameObject;

namespace {

// One level is given to all apps, while the window, taskbar and widget levels stay fixed, so a
// test varies just what it is about. Animations are on by default; tests that pass 0 can wait a
// few frames where the others wait for a window to fade.
OSPreview::Design Levels(int level, int animations = 1) {
    OSPreview::Design d = OSDesktopDesign::BuiltIn(OSDesktopDesign::Wallpapers());
    d.appLevels = std::vector<int>(OSPreview::AppCount, level);
    d.windowDesignLevel = 3;
    d.taskbarDesignLevel = 2;
    d.animationsLevel = animations;
    d.widgetsLevel = 5;
    return d;
}

// The order matters: the sample data is filled in before the scene loads, and the mock desktop is
// opened over the running scene. Instance is used after OpenWith, which brings the desktop up. The
// waits let each screen finish opening before the next step needs it.
OSPreview& MockDesktop(RealInput& input, const OSPreview::Design& d) {
    shell::DesktopScreen::FillSample();
    engine::Screens::Load("MainScene");
    input.Seconds(1.0f);
    OSDesktopScreen::OpenWith(d);
    input.Seconds(0.8f);
    OSPreview::Instance->OpenDefaultPreview();
    input.Seconds(0.2f);
    return *OSPreview::Instance;
}

// Paths are given from the desktop's root object down. The result can be null when no such object
// exists, which Listed relies on to skip missing rows.
GameObject* Find(const std::string& path) { return RealInput::Find(("OSDesktop/Screen/Desktop/" + path).c_str()); }

// The taskbar has a differently named bar for each design level, so the path is built from the
// current one: level 2 and app 1 give "Taskbar/Bar2/Row/App1". The icon is clicked like a player
// would, and the wait covers the opening of the window that is returned.
GameObject* OpenFromTaskbar(RealInput& input, int id) {
    const int style = OSPreview::Instance->TaskbarDesignLevel();
    input.Click(Find("Taskbar/Bar" + std::to_string(style) + "/Row/App" + std::to_string(id)));
    input.Seconds(0.4f);
    return Find("Window" + std::to_string(id));
}

// ---- files ----------------------------------------------------------------------------------------------

GameObject* FileRow(int i) { return Find("Window1/Content/Files/Rows/Row" + std::to_string(i)); }
// The favourite mark is a child of its row, so it can be active itself and still be invisible; the
// tests therefore ask for ActiveInHierarchy where it should be absent.
GameObject* Mark(int i) { return Find("Window1/Content/Files/Rows/Row" + std::to_string(i) + "/Favourite"); }
GameObject* FolderRow(int k) { return Find("Window1/Content/Folders/Rows/Folder" + std::to_string(k)); }
GameObject* Section(int i) { return Find("Window1/Content/Sections/Section" + std::to_string(i)); }

// The names the list shows, top to bottom.
std::vector<std::string> Listed() {
    // Rows that are missing or switched off are left out. A position in the result equals the row
    // number only as long as no row above it is hidden, so after a collapse the two differ.
    std::vector<std::string> names;
    for (int i = 0; i < FileExplorerApp::FileRows; ++i)
        if (auto* row = FileRow(i); row && row->ActiveSelf()) names.push_back(row->GetComponent<FilePreviewRow>()->nameText->GetText());
    return names;
}

// The app component sits on the window object itself. It gives the tests the inner state that
// clicks alone do not show, such as the selected folder.
FileExplorerApp& Files() { return *Find("Window1")->GetComponent<FileExplorerApp>(); }

// ---- browser --------------------------------------------------------------------------------------------

GameObject* Tab(int i) { return Find("Window2/Content/Tabs/Tab" + std::to_string(i)); }
GameObject* Field() { return Find("Window2/Content/Page/SearchBar/Field"); }
BrowserApp& Browser() { return *Find("Window2")->GetComponent<BrowserApp>(); }
std::string TabTitle(int i) { return Tab(i)->Find("Title")->GetComponent<engine::Text>()->GetText(); }
std::string SearchText() { return Field()->GetComponent<engine::InputField>()->GetText(); }

// The click gives the field the focus that Type and Return need. With submit off the text stays in
// the field as a draft, which the tab tests use. The two frames let the result reach the screen
// but are too short for the delayed back button.
void Search(RealInput& input, const std::string& text, bool submit = true) {
    input.Click(Field());
    input.Type(text);
    if (submit) input.Key(engine::Key::Return);
    input.Frames(2);
}

// ---- store ----------------------------------------------------------------------------------------------

OSAppStore& Store() { return *OSAppStore::Instance; }
GameObject* StoreRow(int i) { return Find("Window6/Content/Apps/Rows/Row" + std::to_string(i)); }

// Frames until the icon batch is over.
void AwaitIcons(RealInput& input) {
    // The number of frames is capped so that a batch that hangs ends in a failed check and not in
    // an endless loop. When nothing is loading the loop ends at once and just the settling time
    // passes.
    for (int i = 0; i < 600 && Store()._isLoading; ++i) input.Frames(1);
    input.Seconds(0.3f);
}

// A little over the icon time-out.
float IconWait() { return static_cast<float>(OSAppStore::IconTimeout) + 0.5f; }

// Gives the indices of the visible rows, not their number, so a test can tell which apps a
// category keeps. The rows must have been built: a missing one would be dereferenced here.
std::vector<int> ShownRows() {
    std::vector<int> shown;
    for (int i = 0; i < 10; ++i)
        if (StoreRow(i)->ActiveSelf()) shown.push_back(i);
    return shown;
}

// Each entry starts its own desktop, brings one window into a given state and returns that window
// for the sweep. Level 3 is used because sections, favourites marks and store categories are
// absent at the lower levels and would go unchecked.
const sweep::Add windows[] = {
    {"osdesktop", "files", [](RealInput& input) {
         MockDesktop(input, Levels(3));
         return OpenFromTaskbar(input, 1);
     }},
    {"osdesktop", "files in a section", [](RealInput& input) {
         MockDesktop(input, Levels(3));
         auto* window = OpenFromTaskbar(input, 1);
         // A section replaces the folder view, so it needs an entry beside the plain one.
         input.Click(Section(1));
         input.Seconds(0.3f);
         return window;
     }},
    {"osdesktop", "browser", [](RealInput& input) {
         MockDesktop(input, Levels(3));
         auto* window = OpenFromTaskbar(input, 2);
         // The second tab adds its title and close button to what is swept.
         input.Click(Find("Window2/Content/Tabs/AddTab0"));
         input.Seconds(0.3f);
         return window;
     }},
    {"osdesktop", "browser page", [](RealInput& input) {
         MockDesktop(input, Levels(3));
         auto* window = OpenFromTaskbar(input, 2);
         // A favourite submits its link directly, which is the shortest way to the page view.
         input.Click(Find("Window2/Content/Page/Favourites/Favourite1"));
         input.Seconds(0.4f);
         return window;
     }},
    {"osdesktop", "store", [](RealInput& input) {
         MockDesktop(input, Levels(3));
         auto* window = OpenFromTaskbar(input, 6);
         // The store builds its rows after the icon batch, so without this wait the sweep would
         // see the loading view, and the next entry would have no row to click.
         AwaitIcons(input);
         return window;
     }},
    {"osdesktop", "store app page", [](RealInput& input) {
         MockDesktop(input, Levels(3));
         auto* window = OpenFromTaskbar(input, 6);
         AwaitIcons(input);
         input.Click(StoreRow(1));
         input.Seconds(0.4f);
         return window;
     }},
};

}  // namespace

// Nothing is added to the base. Each test makes its own RealInput and builds the desktop through
// MockDesktop, because the levels differ from test to test.
class OSDesktopExplorer : public DesktopFixture {};

TEST_F(OSDesktopExplorer, FilesAtLevelOneListEveryFileUnderItsNearestFolderAndClicksDoNothing) {
    RealInput input;
    MockDesktop(input, Levels(1));
    OpenFromTaskbar(input, 1);
    const auto names = Listed();
    // At level 1 the whole tree is flattened into one list, and the folder name in front of each
    // file is all that is left of the structure.
    ASSERT_EQ(names.size(), 49u);
    EXPECT_EQ(names[0], "Corvessa / app_icon.png");
    EXPECT_EQ(names[12], "Downloads / image_493724.jpg");
    // The four Downloads files after the "Telegram Desktop" folder carry its name.
    EXPECT_EQ(names[21], "Telegram Desktop / image_142454.jpg");
    EXPECT_EQ(names[24], "Telegram Desktop / image_417562.jpg");
    EXPECT_EQ(names[48], "GTA VI / GTA VI.exe");
    EXPECT_FALSE(Find("Window1/Content/Folders")->ActiveSelf());
    // Asked through the hierarchy, since it is enough for the parent to be switched off.
    EXPECT_FALSE(Section(0)->ActiveInHierarchy());
    EXPECT_FALSE(Mark(0)->ActiveInHierarchy());
    // The list must be the same after the click: without folders to open, a row has nothing to
    // react with.
    input.Click(FileRow(0));
    input.Seconds(0.3f);
    EXPECT_EQ(Listed(), names);
}

TEST_F(OSDesktopExplorer, FoldersOpenTheirDirectContentsAndTheSelectedRowAgainShowsTheDisks) {
    RealInput input;
    MockDesktop(input, Levels(2));
    OpenFromTaskbar(input, 1);
    // With no folder selected the list shows the two disks as its root.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Disk (C:)", "Disk (D:)"}));
    EXPECT_FALSE(Section(0)->ActiveInHierarchy());
    EXPECT_FALSE(Mark(0)->ActiveInHierarchy());
    // Indented by depth: disks 240 wide, depth-1 folders 200, depth-2 folders 160.
    EXPECT_EQ(FolderRow(0)->Transform().SizeDelta().x, 240);
    // Each level of depth takes 40 from the width: 240, 200, 160.
    EXPECT_EQ(FolderRow(7)->Transform().SizeDelta().x, 200);
    EXPECT_EQ(FolderRow(8)->Transform().SizeDelta().x, 160);
    input.Click(FolderRow(7));
    input.Seconds(0.3f);
    // Only direct contents are listed, in tree order with folders between the files. The subfolder
    // appears as one row, and its own eight entries do not.
    EXPECT_EQ(Listed(), (std::vector<std::string>{"image_493724.jpg", "Telegram Desktop", "image_142454.jpg", "image_534447.png",
                                                  "document_124539.pdf", "image_417562.jpg"}));
    // A folder has no size to show, so its row hides that text.
    EXPECT_FALSE(FileRow(1)->GetComponent<FilePreviewRow>()->sizeText->Owner()->ActiveSelf());
    // A folder row in the list opens it in the panel.
    input.Click(FileRow(1));
    input.Seconds(0.3f);
    // Row numbers in the list and in the folder panel are different things: list row 1 is the
    // folder that the panel has at index 8.
    EXPECT_EQ(Files()._selFolder, 8);
    EXPECT_EQ(Listed().size(), 8u);
    EXPECT_EQ(Listed()[5], "photo_214646.jpg");
    EXPECT_EQ(FileRow(5)->GetComponent<FilePreviewRow>()->sizeText->GetText(), "0.96mb");
    input.Click(FolderRow(8));
    input.Seconds(0.3f);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Disk (C:)", "Disk (D:)"}));
    // Clicking the selected folder again clears the selection, and -1 stands for the root with its
    // disks.
    EXPECT_EQ(Files()._selFolder, -1);
    // From the root, a disk opens as folder row 0 or 14.
    input.Click(FileRow(1));
    input.Seconds(0.3f);
    // The second disk comes after all folders of the first one in the panel, which is why list row
    // 1 leads to index 14.
    EXPECT_EQ(Files()._selFolder, 14);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Videos", "Backups", "GTA VI"}));
}

TEST_F(OSDesktopExplorer, SectionsListByKindAndFavouritesInTreeOrderWhereAFolderOpens) {
    RealInput input;
    MockDesktop(input, Levels(3));
    OpenFromTaskbar(input, 1);
    input.Click(Section(1));
    input.Seconds(0.3f);
    // A section gathers its kind from the whole tree, regardless of the folder selected before.
    EXPECT_EQ(Listed().size(), 21u);
    input.Click(Section(5));
    input.Seconds(0.3f);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Corvessa.exe", "Corvessa 2.exe", "Brantille.exe", "Halvaren Studio.exe", "App Market.exe",
                                                  "GTA VI.exe"}));
    // Marked out of tree order: the Downloads subfolder before the image above it, then an app on D:.
    input.Click(FolderRow(7));
    input.Seconds(0.3f);
    // Row 1 is the subfolder and row 0 the image above it. Marking them in this order is what
    // makes the later check tell tree order from the order of marking.
    input.Click(Mark(1));
    input.Click(Mark(0));
    input.Seconds(0.3f);
    EXPECT_EQ(Files().favourites.size(), 2u);
    input.Click(Section(5));
    input.Seconds(0.3f);
    // The sixth app is on the other disk, so the favourites cover more than one branch of the
    // tree.
    input.Click(Mark(5));
    input.Seconds(0.3f);
    input.Click(Section(0));
    input.Seconds(0.3f);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"image_493724.jpg", "Telegram Desktop", "GTA VI.exe"}));
    EXPECT_EQ(Mark(0)->GetComponent<engine::Image>()->GetColor(), FileRow(0)->GetComponent<FilePreviewRow>()->favouriteColor);
    // The favourite folder opens with its row selected in the panel.
    input.Click(FileRow(1));
    input.Seconds(0.4f);
    // Opening a folder from a section has to leave the section as well as set the selection;
    // otherwise the list and the panel would disagree.
    EXPECT_FALSE(Files()._isSection);
    EXPECT_EQ(Files()._selFolder, 8);
    EXPECT_EQ(Listed().size(), 8u);
    EXPECT_EQ(FolderRow(8)->GetComponent<engine::Image>()->GetColor(), Files()._routeFolderSelectedColor);
    // The favourites outlive a close.
    input.Click(Find("Window1/TopBar/Close/Hit"));
    input.Seconds(0.4f);
    OpenFromTaskbar(input, 1);
    input.Click(Section(0));
    input.Seconds(0.3f);
    // Closing the window resets what it shows, but the marks belong to the app object and are
    // still there at the next opening.
    EXPECT_EQ(Listed().size(), 3u);
}

TEST_F(OSDesktopExplorer, AnUnmarkedRowCollapsesInAnySectionAndANewListingStopsIt) {
    RealInput input;
    MockDesktop(input, Levels(3));
    OpenFromTaskbar(input, 1);
    input.Click(Section(1));
    input.Seconds(0.3f);
    // The row is marked first so that the second click is a removal; it is the removal that starts
    // the collapse.
    input.Click(Mark(2));
    input.Seconds(0.3f);
    // Un-marked in a kind section where it still belongs: the row folds away; the list stays.
    input.Click(Mark(2));
    input.Seconds(0.3f);
    EXPECT_FALSE(FileRow(2)->ActiveSelf());
    // The collapse acts on the row object alone. The file still belongs to this kind, so the
    // section's list of ids keeps all 21 until a new listing is made.
    EXPECT_EQ(Files()._sectionFileIds.size(), 21u);
    input.Seconds(0.6f);
    // Row objects are used again by the next listing, so the height that the animation shrank must
    // be put back once the row is hidden.
    EXPECT_EQ(FileRow(2)->Transform().SizeDelta().y, FilePreviewRow::Height);
    // Un-marked, then straight to another listing: the new listing's row is neither hidden nor squashed.
    input.Click(Mark(0));
    input.Seconds(0.3f);
    input.Click(Mark(0));
    // Three frames leave the collapse half done. The next listing has to stop it and restore the
    // row, or the first clip would be folded away in its place.
    input.Frames(3);
    input.Click(Section(4));
    input.Seconds(1.0f);
    EXPECT_EQ(Listed(), (std::vector<std::string>{"clip_000.mp4", "clip_001.mp4", "clip_002.mp4", "clip_003.mp4"}));
    EXPECT_EQ(FileRow(0)->Transform().SizeDelta().y, FilePreviewRow::Height);
    // Both marks were taken back, so nothing may remain, even though the second animation was cut
    // short.
    EXPECT_TRUE(Files().favourites.empty());
}

TEST_F(OSDesktopExplorer, TheBrowserAtLevelOneHasNoTabsAndShowsTheBackButtonAfterThePage) {
    RealInput input;
    MockDesktop(input, Levels(1));
    OpenFromTaskbar(input, 2);
    EXPECT_FALSE(Find("Window2/Content/Tabs")->ActiveSelf());
    EXPECT_FALSE(Find("Window2/Content/Page/Favourites")->ActiveSelf());
    // The page is told apart by its alpha: 1 when shown, 0 when put away.
    auto* page = Find("Window2/Content/Page/NoInternet")->GetComponent<engine::Image>();
    // An empty search does nothing.
    Search(input, "");
    // The search bar still being there shows that no page was opened for the empty text.
    EXPECT_TRUE(Find("Window2/Content/Page/SearchBar")->ActiveSelf());
    Search(input, "harbour lights");
    EXPECT_FALSE(Find("Window2/Content/Page/SearchBar")->ActiveSelf());
    // The search bar goes at once, while the back button waits for the page to appear; both
    // moments are checked.
    EXPECT_FALSE(Find("Window2/Content/Page/Back")->ActiveSelf());
    input.Seconds(0.3f);
    EXPECT_TRUE(Find("Window2/Content/Page/Back")->ActiveSelf());
    EXPECT_FLOAT_EQ(page->GetColor().a, 1.0f);
    // Sending empties the field, so coming back starts with a clean search.
    EXPECT_EQ(SearchText(), "");
    input.Click(Find("Window2/Content/Page/Back"));
    input.Frames(2);
    EXPECT_TRUE(Find("Window2/Content/Page/SearchBar")->ActiveSelf());
    EXPECT_FLOAT_EQ(page->GetColor().a, 0.0f);
    // The text stays plain and short.
    Search(input, std::string(120, 'w'), false);
    // 120 characters are typed and the field keeps exactly the limit; the surplus is dropped while
    // typing.
    EXPECT_EQ(SearchText().size(), static_cast<std::size_t>(BrowserApp::SearchLimit));
}

TEST_F(OSDesktopExplorer, ThreeTabsKeepTheirTextAcrossSwitchesAndACloseMovesLaterTabsDown) {
    RealInput input;
    MockDesktop(input, Levels(3));
    OpenFromTaskbar(input, 2);
    EXPECT_EQ(TabTitle(0), "New tab");
    Search(input, "a.example");
    // AddTab0 belongs to the state with one tab. Using it opens the second tab and hands over to
    // AddTab1; with three tabs neither is left.
    input.Click(Find("Window2/Content/Tabs/AddTab0"));
    input.Seconds(0.3f);
    EXPECT_FALSE(Find("Window2/Content/Tabs/AddTab0")->ActiveSelf());
    // The new tab starts on its own search page although the tab before it shows a result, so the
    // view is kept per tab.
    EXPECT_TRUE(Find("Window2/Content/Page/SearchBar")->ActiveSelf());
    EXPECT_FALSE(Find("Window2/Content/Page/Back")->ActiveSelf());
    // A favourite is typing its link and submitting.
    input.Click(Find("Window2/Content/Page/Favourites/Favourite2"));
    input.Seconds(0.3f);
    EXPECT_EQ(TabTitle(1), "maps.example");
    input.Click(Find("Window2/Content/Tabs/AddTab1"));
    input.Seconds(0.3f);
    EXPECT_FALSE(Find("Window2/Content/Tabs/AddTab1")->ActiveSelf());
    // Typed, not sent: back when the tab is chosen again.
    Search(input, "draft", false);
    // Leaving a tab has to store the unsent text, because all tabs share one input field.
    input.Click(Tab(0));
    input.Seconds(0.3f);
    EXPECT_EQ(TabTitle(0), "a.example");
    // This tab had sent its search, so it returns to its page and not to the search bar.
    EXPECT_FALSE(Find("Window2/Content/Page/SearchBar")->ActiveSelf());
    input.Click(Tab(2));
    input.Seconds(0.3f);
    EXPECT_EQ(SearchText(), "draft");
    EXPECT_TRUE(Find("Window2/Content/Page/SearchBar")->ActiveSelf());
    // The draft is still in the field at this moment, yet the title ends up as the new text alone:
    // typing after the click replaces what was there.
    Search(input, "c.example");
    // The third tab is selected and the first one is closed. The links move down one place, and
    // the selection must move with them from 2 to 1 to stay on the same tab.
    input.Click(Tab(0)->Find("Close"));
    input.Seconds(0.3f);
    EXPECT_EQ(TabTitle(0), "maps.example");
    EXPECT_EQ(TabTitle(1), "c.example");
    EXPECT_FALSE(Tab(2)->ActiveSelf());
    // With two tabs left there is room for a third again, so the second add button returns.
    EXPECT_TRUE(Find("Window2/Content/Tabs/AddTab1")->ActiveSelf());
    EXPECT_EQ(Browser()._selTab, 1);
}

TEST_F(OSDesktopExplorer, AClosedTabsUnsentTextStaysWithItAndClosingTheOnlyTabClosesTheWindow) {
    RealInput input;
    MockDesktop(input, Levels(3));
    OpenFromTaskbar(input, 2);
    input.Click(Find("Window2/Content/Tabs/AddTab0"));
    input.Seconds(0.3f);
    input.Click(Find("Window2/Content/Tabs/AddTab1"));
    input.Seconds(0.3f);
    input.Click(Tab(0));
    input.Seconds(0.3f);
    // The draft belongs to the first of three tabs, which is closed next. The tab that moves into
    // its place must not inherit it.
    Search(input, "oops", false);
    input.Click(Tab(0)->Find("Close"));
    input.Seconds(0.3f);
    // The stored link is checked first, then the visible field after choosing the tab, since the
    // text could leak through either.
    EXPECT_EQ(Browser()._tabLinks[0], "");
    input.Click(Tab(0));
    input.Seconds(0.3f);
    EXPECT_EQ(SearchText(), "");
    // A page shown a moment before a switch puts no back button over the new tab.
    Search(input, "b.example");
    // The switch comes two frames after sending, before the delayed back button is due. The delay
    // must be cancelled, or the button would turn up over the other tab's search page.
    input.Click(Tab(1));
    input.Seconds(0.4f);
    EXPECT_FALSE(Find("Window2/Content/Page/Back")->ActiveSelf());
    Search(input, "c.example");
    input.Click(Tab(1)->Find("Close"));
    input.Seconds(0.3f);
    EXPECT_FALSE(Tab(1)->ActiveSelf());
    // This is the last tab, and its close button closes the whole window.
    input.Click(Tab(0)->Find("Close"));
    input.Seconds(0.4f);
    EXPECT_FALSE(Find("Window2")->ActiveSelf());
    // The window object and the app's own state are separate, and both must say closed.
    EXPECT_FALSE(OSPreview::Instance->apps[2]->active);
    OpenFromTaskbar(input, 2);
    // The tab had a page when the window closed; the new opening starts over with a single empty
    // tab.
    EXPECT_EQ(TabTitle(0), "New tab");
    EXPECT_FALSE(Tab(1)->ActiveSelf());
    EXPECT_TRUE(Find("Window2/Content/Page/SearchBar")->ActiveSelf());
    EXPECT_TRUE(Find("Window2/Content/Tabs/AddTab0")->ActiveSelf());
}

TEST_F(OSDesktopExplorer, AFailedIconStopsTheBatchAndTheRetryAsksForAllTenAgain) {
    RealInput input;
    MockDesktop(input, Levels(3, 0));
    auto& store = Store();
    // Kept so that the same entry can be repaired later in the test.
    const std::string good = store._apps[2].logoLink;
    // Refused: not https. The batch stops at the third icon.
    store._apps[2].logoLink = "http://icons.example/messenger.png";
    OpenFromTaskbar(input, 6);
    AwaitIcons(input);
    // Icons are asked for one after another: the first two succeed, the third fails, and the
    // remaining seven are not requested. One failure is enough to show the connection notice in
    // place of the list.
    EXPECT_EQ(store.iconRequests, 3);
    EXPECT_FALSE(store._logosLoaded);
    EXPECT_TRUE(Find("Window6/Content/NoInternet")->ActiveSelf());
    EXPECT_FALSE(Find("Window6/Content/Apps")->ActiveSelf());
    // Too large a side (the 1600-pixel desktop picture) fails the same way.
    store._apps[2].logoLink = "resource:sprites/osdesktop/desktop";
    input.Click(Find("Window6/Content/NoInternet/Refresh"));
    AwaitIcons(input);
    // The retry begins at the first icon again, although two had already arrived: 3 + 3 = 6.
    EXPECT_EQ(store.iconRequests, 6);
    EXPECT_FALSE(store._logosLoaded);
    store._apps[2].logoLink = good;
    input.Click(Find("Window6/Content/NoInternet/Refresh"));
    AwaitIcons(input);
    // Now all ten succeed: 6 + 10 = 16.
    EXPECT_EQ(store.iconRequests, 16);
    EXPECT_TRUE(store._logosLoaded);
    EXPECT_FALSE(Find("Window6/Content/NoInternet")->ActiveSelf());
    EXPECT_EQ(ShownRows().size(), 10u);
    // Built once: a new opening only restyles them.
    input.Click(Find("Window6/TopBar/Close/Hit"));
    input.Frames(2);
    OpenFromTaskbar(input, 6);
    // The request count is unchanged and there are ten rows, not twenty, so a later opening
    // neither loads nor builds again.
    EXPECT_EQ(store.iconRequests, 16);
    EXPECT_EQ(store.rows.size(), 10u);
}

TEST_F(OSDesktopExplorer, OfflineTheStoreAsksForNothingAndAnOpeningDuringALoadStartsNoSecondBatch) {
    RealInput input;
    MockDesktop(input, Levels(3, 0));
    auto& store = Store();
    // Set before the window opens, because opening it is what starts the icon batch.
    engine::Device::SetInternetReachability(engine::Device::Reachability::NotReachable);
    OpenFromTaskbar(input, 6);
    input.Click(Find("Window6/Content/NoInternet/Refresh"));
    input.Seconds(0.5f);
    // The refresh checks the connection too, so not even the first icon is requested.
    EXPECT_EQ(store.iconRequests, 0);
    EXPECT_TRUE(Find("Window6/Content/NoInternet")->ActiveSelf());
    engine::Device::SetInternetReachability(engine::Device::Reachability::ViaLocalAreaNetwork);
    input.Click(Find("Window6/TopBar/Close/Hit"));
    input.Frames(1);
    // The first icon's host never answers: the batch waits on it.
    HttpTestServer server;
    HttpTestServer::Route hang;
    // The route accepts the request and does not answer, which holds the batch in its loading
    // state for as long as the test needs.
    hang.hang = true;
    server.Add("/icon.png", hang);
    // Icon links must be https, but the test server speaks plain http on this machine, so that one
    // exception is opened here and closed again before the retry.
    engine::HttpClient::Instance().AllowLoopbackHttp(true);
    const std::string good = store._apps[0].logoLink;
    store._apps[0].logoLink = server.Url("/icon.png");
    OpenFromTaskbar(input, 6);
    // Everything below depends on a batch that is still running, so the test stops here if there
    // is none.
    ASSERT_TRUE(store._isLoading);
    input.Click(Find("Window6/TopBar/Close/Hit"));
    input.Frames(1);
    OpenFromTaskbar(input, 6);
    EXPECT_TRUE(Find("Window6/Content/Loading")->ActiveSelf());
    // Closing the window did not end the batch, and the second opening joins it: one request, not
    // two.
    EXPECT_EQ(store.iconRequests, 1);
    // A category chosen meanwhile holds for the rows built afterwards.
    input.Click(Find("Window6/Content/Categories/Category1"));
    // The time-out takes the failure path.
    input.Seconds(IconWait());
    // Giving up must clear the loading flag, or the refresh below would be taken for a second
    // batch and ignored.
    EXPECT_FALSE(store._isLoading);
    EXPECT_TRUE(Find("Window6/Content/NoInternet")->ActiveSelf());
    store._apps[0].logoLink = good;
    engine::HttpClient::Instance().AllowLoopbackHttp(false);
    input.Click(Find("Window6/Content/NoInternet/Refresh"));
    AwaitIcons(input);
    // One request that timed out plus ten from the retry.
    EXPECT_EQ(store.iconRequests, 11);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 7, 8, 9}));
    // Choosing the active category again switches the filter off, and all ten rows return.
    input.Click(Find("Window6/Content/Categories/Category1"));
    input.Frames(2);
    EXPECT_EQ(ShownRows().size(), 10u);
}

TEST_F(OSDesktopExplorer, InstallingFromThePageAnimatesTheRowTooAndASecondClickDoesNotRestart) {
    RealInput input;
    MockDesktop(input, Levels(3, 0));
    OpenFromTaskbar(input, 6);
    AwaitIcons(input);
    auto& store = Store();
    // The pointer can be kept for the whole test because installing restyles the row and does not
    // rebuild it.
    auto* row = StoreRow(0)->GetComponent<OSAppStoreAppRow>();
    EXPECT_EQ(row->additionalInfo->GetText(), "Halvaren Games • Games • 9.8★");
    // A whole-number rating is printed without a decimal place, so 9.0 reads 9.
    EXPECT_EQ(StoreRow(3)->GetComponent<OSAppStoreAppRow>()->additionalInfo->GetText(), "Google LLC • Apps • 9★");
    input.Click(StoreRow(0));
    input.Seconds(0.3f);
    ASSERT_TRUE(store.AppInfoShown());
    EXPECT_EQ(store.appInfoTitle->GetText(), "Corvessa 2");
    EXPECT_EQ(store.appInfoPrice->GetText(), "Free");
    input.Click(Find("Window6/Content/AppInfo/Install"));
    // The app counts as downloaded from the moment of the click; the progress bars merely act it
    // out afterwards.
    EXPECT_TRUE(store.appsDownloaded[0]);
    input.Seconds(1.25f);
    // Both bars are read in the same frame, since the page and the list row run their own
    // animations for one install.
    const float page = store.appInfoProgressBar->FillAmount(), list = row->progressBar->FillAmount();
    EXPECT_GT(page, 0.3f);
    EXPECT_GT(list, 0.3f);
    // Again on the fading button: nothing starts over.
    store.ClickAppInfoDownloadButton();
    input.Frames(2);
    EXPECT_GE(store.appInfoProgressBar->FillAmount(), page);
    EXPECT_GE(row->progressBar->FillAmount(), list);
    input.Seconds(1.1f);
    // About 2.4 s after the click the install is still under way, so the open button has to stay
    // hidden.
    EXPECT_FALSE(store.appInfoOpenButton->Owner()->ActiveSelf());
    input.Seconds(0.7f);  // 3.0 s after the click
    EXPECT_TRUE(store.appInfoOpenButton->Owner()->ActiveSelf());
    EXPECT_FLOAT_EQ(store.appInfoOpenButton->Alpha(), 1.0f);
    EXPECT_TRUE(row->installedButtons->Owner()->ActiveSelf());
    input.Click(Find("Window6/Content/AppInfo/Back"));
    input.Seconds(0.3f);
    // The app was installed from its page and is removed from its row: both work on the same flag,
    // and the row goes back to its buy button.
    input.Click(Find("Window6/Content/Apps/Rows/Row0/Installed/Remove"));
    input.Seconds(0.3f);
    EXPECT_FALSE(store.appsDownloaded[0]);
    EXPECT_TRUE(row->buyButton->Owner()->ActiveSelf());
    EXPECT_FALSE(row->installedButtons->Owner()->ActiveSelf());
}

TEST_F(OSDesktopExplorer, StoreRowsByAppLevel) {
    // One decimal place is kept when it says something and dropped when it is zero.
    EXPECT_EQ(OSAppStoreAppRow::RatingText(9.8f), "9.8");
    EXPECT_EQ(OSAppStoreAppRow::RatingText(9.0f), "9");
    // The two lower levels share the same short row text, without a rating, and have no
    // categories. What separates them is the app page, which opens at level 2.
    for (int level : {1, 2}) {
        RealInput input;
        MockDesktop(input, Levels(level, 0));
        OpenFromTaskbar(input, 6);
        AwaitIcons(input);
        EXPECT_FALSE(Find("Window6/Content/Categories")->ActiveSelf());
        EXPECT_EQ(StoreRow(8)->GetComponent<OSAppStoreAppRow>()->additionalInfo->GetText(), "Quillmoor • Games");
        EXPECT_EQ(StoreRow(8)->GetComponent<OSAppStoreAppRow>()->price->GetText(), "4,99$");
        input.Click(StoreRow(2));
        input.Seconds(0.3f);
        // At level 1 the click on the row must have no effect.
        EXPECT_EQ(Store().AppInfoShown(), level == 2) << level;
        if (level == 2) {
            EXPECT_EQ(Store().appInfoAdditional->GetText(), "Telegram LLC • Apps");
        }
        // The desktop is left at the end of the pass so that the next one builds a new desktop
        // with the other level; the second gives the leaving time to finish.
        OSDesktopScreen::Leave();
        input.Seconds(1.0f);
    }
}

TEST_F(OSDesktopExplorer, ThePadDrivesTheThreeApps) {
    using engine::PadButton;
    RealInput input;
    MockDesktop(input, Levels(3));
    // The focus often lands on a button inside a row or panel, so being anywhere below the path
    // counts as being there.
    auto inside = [](const std::string& path) {
        auto* selected = RealInput::Selected();
        return selected && (selected == Find(path) || selected->IsChildOf(Find(path)));
    };
    // Down the pad until the focus is on `path` (or under it).
    auto padTo = [&](const std::string& path, PadButton direction) {
        // The position is tested before each press, so nothing is pressed if the focus is already
        // right. Twelve presses at most keep a focus that is stuck from looping forever.
        for (int i = 0; i < 12 && !inside(path); ++i) input.PadTap(direction);
        return inside(path);
    };
    OpenFromTaskbar(input, 1);
    // Opening a window has to move the focus into it; otherwise the pad would still be steering
    // the taskbar.
    ASSERT_TRUE(inside("Window1"));
    ASSERT_TRUE(padTo("Window1/Content/Folders/Rows/Folder7", PadButton::DpadDown));
    input.PadTap(PadButton::A);
    input.Seconds(0.3f);
    // The same six entries that a mouse click on this folder gives.
    EXPECT_EQ(Listed().size(), 6u);
    input.PadTap(PadButton::B);  // Cancel closes the front window
    input.Seconds(0.4f);
    EXPECT_FALSE(OSPreview::Instance->apps[1]->active);

    OpenFromTaskbar(input, 2);
    // The path names the group, so whichever favourite the focus reaches first will do: any of
    // them opens a page.
    ASSERT_TRUE(padTo("Window2/Content/Page/Favourites", PadButton::DpadDown));
    input.PadTap(PadButton::A);
    input.Seconds(0.4f);
    EXPECT_TRUE(Browser().PageShown());
    input.PadTap(PadButton::B);
    input.Seconds(0.4f);

    OpenFromTaskbar(input, 6);
    AwaitIcons(input);
    // Which direction leads to the categories depends on where the focus starts, so right is tried
    // first and then down, from wherever the first attempt ended.
    ASSERT_TRUE(padTo("Window6/Content/Categories/Category1", PadButton::DpadRight) ||
                padTo("Window6/Content/Categories/Category1", PadButton::DpadDown));
    input.PadTap(PadButton::A);
    input.Seconds(0.3f);
    EXPECT_EQ(ShownRows(), (std::vector<int>{0, 1, 7, 8, 9}));
    // Down to a row (or its install button), then left onto the row itself.
    ASSERT_TRUE(padTo("Window6/Content/Apps/Rows", PadButton::DpadDown));
    // A row is a direct child of Rows, whereas its button lies deeper. Pressing A on the button
    // would start an install and not open the page.
    if (RealInput::Selected()->Parent() != Find("Window6/Content/Apps/Rows")) input.PadTap(PadButton::DpadLeft);
    // The path of the selected object is printed on failure, because the focus could have ended up
    // anywhere.
    ASSERT_EQ(RealInput::Selected()->Parent(), Find("Window6/Content/Apps/Rows")) << sweep::PathOf(RealInput::Selected());
    input.PadTap(PadButton::A);
    input.Seconds(0.3f);
    EXPECT_TRUE(Store().AppInfoShown());
}
