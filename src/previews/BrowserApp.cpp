/*
 * Runs a pretend browser in which an entry is kept as text and answered with one fixed picture.
 * Build lays out the widgets once, then OpenApp and CloseApp, wired to the window's open and close
 * actions, set the look and reset the tabs. The tabs share one search field and one page, so what
 * a tab holds lives in its title, link and opened flag, and ClickTab swaps that state in and out
 * of the shared widgets. SearchEnter and BackButtonClick act on the selected tab, so _selTab has
 * to be right before either runs.
 */
#include "previews/BrowserApp.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/InputField.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;
using Bytes = std::array<unsigned char, 4>;

namespace {
// Used twice and must agree: as the height of the tab strip and as the page's top inset when the
// strip is shown.
constexpr float kTabsHeight = 54;
// A tab is 250 wide, so a step of 258 leaves a gap of 8.
constexpr float kTabStep = 258;

std::string NewTab() { return LanguageController::GetCapString("new_tab"); }

// An empty string counts as blank too, because all_of is true for an empty range.
bool Blank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}
}  // namespace

// Maps 0..255 to 0..1, so an alpha byte of 51 becomes 0.2.
Color BrowserApp::FromBytes(const Bytes& c) { return Color{c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f}; }

std::vector<BrowserApp::FavouriteLink> BrowserApp::LoadFavourites() {
    std::vector<FavouriteLink> links;
    const auto text = engine::Resources::LoadText("MockDesktop/browser");
    // With exceptions turned off, broken JSON gives a discarded value and a missing file gives
    // null. Neither is an object, so both end in the same error branch with an empty list.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("favourites") || !doc["favourites"].is_array()) {
        engine::Log::Error("MockDesktop/browser.json is missing or unreadable: the browser shows no favourites");
        return links;
    }
    // Entries that are not objects are skipped, and a missing key becomes an empty string.
    for (const auto& f : doc["favourites"])
        if (f.is_object()) links.push_back({f.value("link", std::string()), f.value("icon", std::string())});
    return links;
}

BrowserApp* BrowserApp::Build(OSApp* window, GameObject* content) {
    auto* app = window->Owner()->AddComponent<BrowserApp>();
    app->_osApp = window;
    Ref<BrowserApp> ref(app);
    // The window keeps these callbacks, so they hold a Ref and test it instead of relying on a raw
    // pointer.
    window->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* a = ref.Get()) a->OpenApp(level, light);
    });
    window->OnAppClosedAction.AddListener([ref] {
        if (auto* a = ref.Get()) a->CloseApp();
    });

    // The tabs along the top.
    auto* tabs = P::Sliced(content, "Tabs", {0, 0}, {0, 0}, 100, Color::White());
    tabs->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
    // The anchors stretch the strip along the top edge, so the offsets alone give its height: from
    // -54 up to 0.
    tabs->Owner()->Transform().SetOffsetMin({0, -kTabsHeight});
    tabs->Owner()->Transform().SetOffsetMax({0, 0});
    app->tabsPanel = tabs;
    for (int i = 0; i < MaxTabs; ++i) {
        // The x position is a margin of 8 plus half a tab, then one step per tab: 133, 391 and
        // 649.
        auto* bg = P::Sliced(tabs->Owner(), "Tab" + std::to_string(i), {8 + 125 + static_cast<float>(i) * kTabStep, 0}, {250, 50}, 100,
                             Color::White(), {0, 0.5f});
        P::MakeButton(bg, [ref, i] {
            if (auto* a = ref.Get()) a->ClickTab(i);
        })->SetUseColorTint(false);
        auto* title = P::Label(bg->Owner(), "Title", NewTab(), 15, {14, 0}, {190, 36}, Color::Black(), TextAnchor::MiddleLeft, {0, 0.5f});
        title->Owner()->Transform().SetPivot({0, 0.5f});
        title->SetTruncateVertical(true);
        window->fontTexts.emplace_back(title);
        auto* close = P::Picture(bg->Owner(), "Close", P::Sprite("close"), {-20, 0}, {26, 26}, Color::Black(), {1, 0.5f});
        P::MakeButton(close, [ref, i] {
            if (auto* a = ref.Get()) a->CloseTabClick(i);
        })->SetUseColorTint(false);
        app->_tabBackgrounds[static_cast<std::size_t>(i)] = bg;
        app->_tabTitles[static_cast<std::size_t>(i)] = title;
        app->_tabCloseButtons[static_cast<std::size_t>(i)] = close;
        // All the tabs are made up front and shown or hidden later, so opening a tab creates no
        // objects.
        if (i > 0) bg->Owner()->SetActive(false);
    }
    // One plus sits after the first tab and one after the second, at x 280 and 538. The first lies
    // where the second tab appears, so the two are not shown together. The third tab needs none,
    // as it is the last allowed.
    for (int i = 0; i < 2; ++i) {
        auto* add = P::Picture(tabs->Owner(), "AddTab" + std::to_string(i), P::Sprite("plus"), {8 + 250 + 22 + static_cast<float>(i) * kTabStep, 0},
                               {30, 30}, Color::Black(), {0, 0.5f});
        P::MakeButton(add, [ref] {
            if (auto* a = ref.Get()) a->AddTabClick();
        })->SetUseColorTint(false);
        app->_addTabButtons[static_cast<std::size_t>(i)] = add;
        if (i > 0) add->Owner()->SetActive(false);
    }

    // The page under the tabs: the search bar with the favourites, or the no-internet page.
    auto* page = P::Stretched(content, "Page");
    page->Transform().SetOffsetMax({0, -kTabsHeight});
    // Starts with alpha 0; SearchEnter fades it in.
    auto* noInternet = P::Picture(page, "NoInternet", P::Sprite("no-internet"), {0, 10}, {200, 200}, Color{0, 0, 0, 0});
    app->noInternetImage = noInternet;
    auto* back = P::Sliced(page, "Back", {36, -28}, {44, 36}, 3, Color{0, 0, 0, 0.08f}, {0, 1});
    auto* backGlyph = P::Picture(back->Owner(), "Glyph", P::Sprite("back"), {0, 0}, {18, 18}, Color::Black());
    P::MakeButton(back, [ref] {
        if (auto* a = ref.Get()) a->BackButtonClick();
    });
    // The image and its light and dark colours go into three parallel lists, so they must be
    // pushed together to keep the same position.
    window->themeImages.emplace_back(back);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.08f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.1f});
    app->backButton = back;
    app->backGlyph = backGlyph;
    back->Owner()->SetActive(false);

    auto* bar = P::Sliced(page, "SearchBar", {0, 0}, {560, 50}, 3, Color{0, 0, 0, 0.12f});
    app->searchImage = bar;
    app->searchIcon = P::Picture(bar->Owner(), "Icon", P::Sprite("search"), {26, 0}, {22, 22}, Color::Black(), {0, 0.5f});
    auto* field = P::Field(bar->Owner(), "Field", {24, 0}, {490, 46}, 17, false);
    // The field's own background is made clear so that the search bar behind it shows through.
    P::Paint(field->Owner()->GetComponent<engine::Image>(), Color{0, 0, 0, 0});
    field->SetCharacterLimit(SearchLimit);
    // Fetched before the placeholder label is added under the same field, so the lookup finds the
    // text that is typed into.
    auto* text = field->Owner()->GetComponentInChildren<engine::Text>(true);
    app->searchText = text;
    window->fontTexts.emplace_back(text);
    auto* placeholder = P::Label(field->Owner(), "Placeholder", "https://", 17, {0, 0}, {478, 46}, Color{0, 0, 0, 0.67f}, TextAnchor::MiddleLeft);
    field->SetPlaceholder(placeholder);
    app->searchPlaceholder = placeholder;
    window->fontTexts.emplace_back(placeholder);
    // The submitted string is ignored because SearchEnter reads the field itself, which lets
    // ClickTab and FavouriteClick use the same path.
    field->onSubmit.AddListener([ref](const std::string&) {
        if (auto* a = ref.Get()) a->SearchEnter();
    });
    app->searchInput = field;

    auto* favourites = P::Sliced(page, "Favourites", {0, -62}, {560, 124}, 3, Color{0, 0, 0, 0.12f});
    app->favouritesPanel = favourites;
    const auto links = LoadFavourites();
    // At most four links fit: the centres are -210, -70, 70 and 210 in a panel 560 wide. Further
    // entries in the file are ignored.
    for (std::size_t i = 0; i < links.size() && i < 4; ++i) {
        // Copied into the click callback, since the list is local to Build and the button outlives
        // it.
        const std::string link = links[i].link;
        auto* button = P::Sliced(favourites->Owner(), "Favourite" + std::to_string(i), {-210 + static_cast<float>(i) * 140, 0}, {128, 108}, 3,
                                 Color{1, 1, 1, 0});
        P::MakeButton(button, [ref, link] {
            if (auto* a = ref.Get()) a->FavouriteClick(link);
        });
        P::Picture(button->Owner(), "Icon", P::Sprite(links[i].icon), {0, 14}, {52, 52});
        auto* title = P::Label(button->Owner(), "Title", link, 13, {0, -34}, {126, 24}, Color::Black());
        title->SetBestFit(true, 10, 13);
        window->fontTexts.emplace_back(title);
        app->favouriteTitles.emplace_back(title);
    }
    favourites->Owner()->SetActive(false);
    return app;
}

// The picture contrasts with the theme: white on dark, and on light either black at design level 0
// or dark grey at the others.
Color BrowserApp::PageColor() const {
    if (!_isLight) return Color::White();
    return _designLevel == 0 ? Color::Black() : Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1};
}

// The hidden search bar is what marks the page as shown, so code that shows or hides the bar also
// changes this answer.
bool BrowserApp::PageShown() const { return searchImage && !searchImage->Owner()->ActiveSelf(); }

void BrowserApp::OpenApp(int appDesignLevel, bool isLight) {
    _tabsOpened = 1;
    _selTab = 0;
    _isLight = isLight;
    _designLevel = appDesignLevel;
    auto* shell = OSPreview::Instance;
    // The browser's level is entry 2 of the shell's list. Without a shell or that entry it is 1,
    // and other values are clamped to 1..3.
    _level = std::clamp(shell && shell->appLevels.size() > 2 ? shell->appLevels[2] : 1, 1, 3);
    // At level 3 the bar moves up by 75, which puts its lower edge at 50, clear of the favourites
    // panel whose top is at 0.
    searchImage->Owner()->Transform().SetAnchoredPosition({0, _level == 3 ? 75.0f : 0.0f});
    favouritesPanel->Owner()->SetActive(_level == 3 && !PageShown());
    const bool tabs = _level >= 2;
    tabsPanel->Owner()->SetActive(tabs);
    auto& page = noInternetImage->Owner()->Parent()->Transform();
    page.SetOffsetMax({0, tabs ? -kTabsHeight : 0.0f});
    if (tabs) {
        for (int i = 1; i < MaxTabs; ++i) _tabBackgrounds[static_cast<std::size_t>(i)]->Owner()->SetActive(false);
        _addTabButtons[0]->Owner()->SetActive(true);
        _addTabButtons[1]->Owner()->SetActive(false);
        _tabTitles[0]->SetText(NewTab());
    }
    Color background;
    if (!isLight) {
        // Kept as members because FadeTab and AddTabClick need the same idle and selected colours
        // after opening.
        _tabColor = {255, 255, 255, 15};
        _tabSelectColor = {255, 255, 255, 40};
        background = FromBytes({255, 255, 255, 20});
    } else {
        _tabColor = {0, 0, 0, 20};
        _tabSelectColor = {0, 0, 0, 50};
        background = FromBytes({0, 0, 0, 30});
    }
    const Color text = !isLight ? Color::White() : appDesignLevel == 0 ? Color::Black() : FromBytes({50, 50, 50, 255});
    searchText->SetColor(text);
    searchIcon->SetColor(text);
    backGlyph->SetColor(text);
    for (auto& t : _tabTitles) t->SetColor(text);
    for (auto& c : _tabCloseButtons) P::Paint(c.Get(), text);
    for (auto& a : _addTabButtons) P::Paint(a.Get(), text);
    for (auto& t : favouriteTitles) t->SetColor(text);
    searchPlaceholder->SetColor(Color{text.r, text.g, text.b, text.a - 0.33f});
    P::Paint(searchImage.Get(), background);
    P::Paint(favouritesPanel.Get(), background);
    P::Paint(tabsPanel.Get(), FromBytes(_tabColor));
    const bool slim = appDesignLevel == 2;
    for (int i = 0; i < MaxTabs; ++i) {
        auto* bg = _tabBackgrounds[static_cast<std::size_t>(i)].Get();
        // A fade still running from an earlier click would overwrite the colour painted next.
        engine::Tweens::Kill(bg);
        P::Paint(bg, FromBytes(i == 0 ? _tabSelectColor : _tabColor));
        bg->Owner()->Transform().SetSizeDelta(slim ? Vector2{250, 40} : Vector2{250, 50});
        bg->SetPixelsPerUnitMultiplier(slim ? 3.0f : 100.0f);
    }
    if (PageShown()) noInternetImage->SetColor(PageColor());
}

void BrowserApp::SearchEnter() {
    const std::string text = searchInput->GetText();
    if (text.empty()) return;
    searchImage->Owner()->SetActive(false);
    favouritesPanel->Owner()->SetActive(false);
    // The fade begins with the target's colour and the present alpha, so just the opacity changes,
    // and a page already fully shown does not blink.
    Color from = PageColor();
    from.a = noInternetImage->GetColor().a;
    noInternetImage->SetColor(from);
    Color to = PageColor();
    _page = engine::Tweens::GraphicColor(noInternetImage.Get(), to, 0.25f).SetEase(engine::Ease::InOutSine);
    Ref<engine::Image> back(backButton.Get());
    _backShow.Kill();
    // A tween that changes nothing serves as a timer: its completion shows the back button after
    // 0.25 seconds, together with the end of the fade. The earlier timer is killed first so that
    // one at most is pending.
    _backShow = engine::Tweens::Float([] { return 0.0f; }, [](float) {}, 1.0f, 0.25f, Owner()).OnComplete([back] {
        if (back) back->Owner()->SetActive(true);
    });
    const auto tab = static_cast<std::size_t>(_selTab);
    _tabTitles[tab]->SetText(text);
    // The entry is stored because the field is emptied below; ClickTab puts it back when the user
    // returns to this tab.
    _tabLinks[tab] = text;
    searchInput->SetTextWithoutNotify("");
    _tabOpened[tab] = true;
}

void BrowserApp::BackButtonClick() {
    // A back button still due from a page shown a moment ago must not come up over this tab.
    _backShow.Kill();
    // Stopped before the colour is set, or the fade would go on and bring the picture back.
    _page.Kill();
    searchImage->Owner()->SetActive(true);
    favouritesPanel->Owner()->SetActive(_level == 3);
    Color clear = PageColor();
    clear.a = 0;
    noInternetImage->SetColor(clear);
    backButton->Owner()->SetActive(false);
    const auto tab = static_cast<std::size_t>(_selTab);
    _tabTitles[tab]->SetText(NewTab());
    _tabLinks[tab].clear();
    _tabOpened[tab] = false;
}

void BrowserApp::FavouriteClick(const std::string& link) {
    // The link must be in the field first, as SearchEnter takes its text from there; an empty link
    // therefore does nothing.
    searchInput->SetText(link);
    SearchEnter();
}

void BrowserApp::FadeTab(int id, const Bytes& colour) {
    auto* bg = _tabBackgrounds[static_cast<std::size_t>(id)].Get();
    Ref<engine::Image> ref(bg);
    // Reads the present colour, so a tab clicked in mid-fade continues from where it is.
    engine::Tweens::Colour([ref] { return ref ? ref->GetColor() : Color::White(); },
                           [ref](Color c) {
                               if (ref) P::Paint(ref.Get(), c);
                           },
                           FromBytes(colour), 0.25f, bg, bg, "colour")
        .SetEase(engine::Ease::InOutSine);
}

void BrowserApp::ClickTab(int id) {
    if (id < 0 || id >= MaxTabs || id == _selTab) return;
    FadeTab(_selTab, _tabColor);
    const auto old = static_cast<std::size_t>(_selTab);
    const std::string typed = searchInput->GetText();
    // Saves unsent text before _selTab and the shared field change. An opened tab is left out
    // because its link already holds what was entered.
    if (!_tabOpened[old] && !Blank(typed)) _tabLinks[old] = typed;
    _selTab = id;
    FadeTab(id, _tabSelectColor);
    const auto tab = static_cast<std::size_t>(id);
    searchInput->SetTextWithoutNotify(_tabLinks[tab]);
    // An opened tab shows its page by submitting the link just placed in the field. Otherwise the
    // page is cleared; that empties the stored link, but the text stays in the field and is saved
    // again when the tab is left.
    if (_tabOpened[tab]) SearchEnter();
    else if (PageShown()) BackButtonClick();
}

void BrowserApp::AddTabClick() {
    if (_tabsOpened >= MaxTabs) return;
    const int added = _tabsOpened;
    const auto tab = static_cast<std::size_t>(added);
    // The slot may still hold the state of a tab closed earlier, since closing hides the last slot
    // without clearing it.
    _tabLinks[tab].clear();
    _tabOpened[tab] = false;
    _tabTitles[tab]->SetText(NewTab());
    _tabBackgrounds[tab]->Owner()->SetActive(true);
    P::Paint(_tabBackgrounds[tab].Get(), FromBytes(_tabColor));
    // The plus moves along with the last tab: going from one tab to two swaps the first for the
    // second, and going to three leaves none.
    _addTabButtons[static_cast<std::size_t>(added - 1)]->Owner()->SetActive(false);
    if (added == 1) _addTabButtons[1]->Owner()->SetActive(true);
    _tabsOpened = added + 1;
    // Selecting the new tab last lets ClickTab save the old tab's text and clear the page.
    ClickTab(added);
}

// Copies the following tabs one slot down over the closed one: closing tab 0 of three moves 1 to 0
// and 2 to 1. It relies on _tabsOpened still counting the closed tab.
void BrowserApp::MoveTabsDown(int from) {
    for (int i = from; i + 1 < _tabsOpened; ++i) {
        const auto a = static_cast<std::size_t>(i), b = a + 1;
        _tabTitles[a]->SetText(_tabTitles[b]->GetText());
        _tabLinks[a] = _tabLinks[b];
        _tabOpened[a] = _tabOpened[b];
    }
}

void BrowserApp::CloseTabClick(int id) {
    if (id < 0 || id >= _tabsOpened) return;
    // The last tab is not removed; closing it closes the window.
    if (_tabsOpened == 1) {
        if (auto* window = _osApp.Get()) window->CloseApp();
        return;
    }
    // The closed tab's unsent text goes with it: it never becomes the link of the tab moving into its
    // place. A selected tab that moves down keeps its own unsent text as its link.
    if (id == _selTab) {
        searchInput->SetTextWithoutNotify("");
    } else if (id < _selTab) {
        const auto sel = static_cast<std::size_t>(_selTab);
        if (!_tabOpened[sel] && !Blank(searchInput->GetText())) _tabLinks[sel] = searchInput->GetText();
        searchInput->SetTextWithoutNotify("");
    }
    MoveTabsDown(id);
    const auto last = static_cast<std::size_t>(_tabsOpened - 1);
    _tabBackgrounds[last]->Owner()->SetActive(false);
    // The plus returns after the last remaining tab: from three tabs to two it is the second, from
    // two to one the first.
    _addTabButtons[last - 1]->Owner()->SetActive(true);
    if (last == 2) _addTabButtons[0]->Owner()->SetActive(false);
    else _addTabButtons[1]->Owner()->SetActive(false);
    --_tabsOpened;
    ClickTab(_tabsOpened - 1);
}

// Closes from the highest tab down, so three tabs pass through both conditions and end with tab 0
// selected. That one is reset by BackButtonClick, because CloseTabClick would ask the window to
// close again.
void BrowserApp::CloseApp() {
    if (_tabsOpened == 3) CloseTabClick(2);
    if (_tabsOpened == 2) CloseTabClick(1);
    BackButtonClick();
}
