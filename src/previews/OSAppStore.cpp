/*
 * Builds a mock app store inside a desktop window and runs it: a list of apps read from JSON, a
 * detail page, category filters and a panel for when there is no connection. Build creates the
 * whole tree hidden and subscribes OpenApp to the window's opened event. OpenApp shows the list if
 * the icons are loaded; otherwise it starts LoadRoutine, which ends either in InitializeAppsList
 * or in the no-internet panel. An app's id is its index in _apps, and the same index serves
 * appsDownloaded, _appLogos and rows, so their order must stay the same.
 */
#include "previews/OSAppStore.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/Animations.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ContentSizeFitter.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/LayoutElement.h"
#include "engine/Log.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/RoundedImage.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "engine/VerticalLayoutGroup.h"
#include "previews/OSApp.h"
#include "previews/OSAppStoreAppRow.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"
#include "ui/Fade.h"

using engine::CanvasGroup;
using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;

namespace {
constexpr float kFade = 0.25f;
const char* Flag(bool b) { return b ? "True" : "False"; }

CanvasGroup* Group(GameObject* o) { return o->AddComponent<CanvasGroup>(); }

// Switches a group at once, where ui::Fade does it over time. Tweens on the group are ended first,
// because one still running would go on writing over the alpha set here. A null group is ignored.
void Show(CanvasGroup* g, bool on) {
    if (!g) return;
    engine::Tweens::Kill(g);
    g->SetAlpha(on ? 1.0f : 0.0f);
    g->Owner()->SetActive(on);
}

// A small button with a glyph and its own hit area.
engine::Image* GlyphButton(GameObject* parent, std::string name, const char* sprite, Vector2 position, Vector2 size, Vector2 anchor,
                           std::function<void()> click) {
    auto* bg = P::Sliced(parent, std::move(name), position, size, 3, Color{0.2f, 0.5f, 1.0f, 1}, anchor);
    // The glyph is a square of half the button's height: a 120 by 44 button gets one of 22 by 22.
    P::Picture(bg->Owner(), "Glyph", P::Sprite(sprite), {0, 0}, {size.y * 0.5f, size.y * 0.5f});
    P::MakeButton(bg, std::move(click));
    return bg;
}
}  // namespace

// Dark mode is white at every design level. Light mode is pure black at level 0 and a dark grey,
// 50/255 or about 0.2 per channel, at the others.
Color OSAppStore::TitleColor(int designLevel, bool isLight) {
    if (!isLight) return Color::White();
    return designLevel == 0 ? Color::Black() : Color{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1};
}

std::vector<OSAppStore::OSAppStoreAppData> OSAppStore::LoadApps() {
    std::vector<OSAppStoreAppData> apps;
    const auto text = engine::Resources::LoadText("MockDesktop/store");
    // Parsing runs with exceptions off, so broken JSON yields a discarded value and a missing file
    // a null one. Neither is an object, so both end in the error branch below with an empty list.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.contains("apps") || !doc["apps"].is_array()) {
        engine::Log::Error("MockDesktop/store.json is missing or unreadable: the app store lists nothing");
        return apps;
    }
    // A description that is exactly the word "blurbA" stands for this shared text, so the file
    // holds the long text once.
    const std::string blurb = doc.value("blurbA", std::string());
    for (const auto& a : doc["apps"]) {
        // Skipped entries take no id: ids count the apps kept, not the positions in the file.
        if (!a.is_object()) continue;
        OSAppStoreAppData d;
        d.title = a.value("title", std::string());
        d.description = a.value("description", std::string());
        if (d.description == "blurbA") d.description = blurb;
        d.logoLink = a.value("logoLink", std::string());
        d.developer = a.value("developer", std::string());
        // The category later indexes CategoryNames without another check, so it is forced into
        // range here. With two names, 7 becomes 1 and -3 becomes 0.
        d.category = std::clamp(a.value("category", 0), 0, static_cast<int>(CategoryNames.size()) - 1);
        d.rating = a.value("rating", 0.0f);
        d.price = a.value("price", std::string());
        apps.push_back(std::move(d));
    }
    return apps;
}

// Puts the store component on root and its visible parts under content. The panels start inactive,
// since OpenApp decides which of them to show. The callbacks that reach the store hold a Ref and
// test it, so a click or an opening that arrives after the store is gone does nothing.
OSAppStore* OSAppStore::Build(GameObject* root, OSApp* window, GameObject* content) {
    auto* store = root->AddComponent<OSAppStore>();
    Instance = store;
    store->_osApp = window;
    store->_apps = LoadApps();
    // The per-app arrays get their full size now, because later code indexes them by app id.
    store->appsDownloaded.assign(store->_apps.size(), false);
    store->_appLogos.assign(store->_apps.size(), nullptr);
    store->_logosLoadedArray.assign(store->_apps.size(), false);
    Ref<OSAppStore> ref(store);
    window->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* s = ref.Get()) s->OpenApp(level, light);
    });

    // The categories, shown at app level 3.
    auto* categories = P::Child(content, "Categories", {0, -28}, {0, 44}, {0.5f, 1});
    // Anchored to both top corners, so a width delta of 0 means the full width of the content.
    categories->Transform().SetAnchors({0, 1}, {1, 1});
    categories->Transform().SetSizeDelta({0, 44});
    store->categoriesPanel = categories;
    for (int i = 0; i < 2; ++i) {
        // The centres fall at x = 80 and 210. With a width of 120 the buttons span 20 to 140 and
        // 150 to 270, a gap of 10.
        auto* button = P::Sliced(categories, "Category" + std::to_string(i), {20 + 60 + static_cast<float>(i) * 130, 0}, {120, 36}, 3,
                                 Color{0, 0, 0, 0.08f}, {0, 0.5f});
        P::MakeButton(button, [ref, i] {
            // The tint is off because SelectCategory colours the background itself to show the
            // choice.
            if (auto* s = ref.Get()) s->SelectCategory(i);
        })->SetUseColorTint(false);
        auto* label = P::Label(button->Owner(), "Title", CategoryNames[static_cast<std::size_t>(i)], 15, {0, 0}, {116, 36}, Color::Black());
        window->fontTexts.emplace_back(label);
        // The label and its two colours are appended together, so the window's three lists stay
        // aligned by index.
        window->themeTexts.emplace_back(label);
        window->themeTextLightColors.push_back(Color{0.2f, 0.2f, 0.2f, 1});
        window->themeTextDarkColors.push_back(Color::White());
        store->categoryButtons[static_cast<std::size_t>(i)] = button;
        store->categoryLabels[static_cast<std::size_t>(i)] = label;
    }

    // The list.
    auto* list = P::Stretched(content, "Apps");
    list->Transform().SetOffsetMin({16, 6});
    // Leaves room for the category strip, which spans 6 to 50 below the top edge. OpenApp moves
    // this edge up to 10 when the strip is hidden.
    list->Transform().SetOffsetMax({-16, -56});
    list->AddComponent<engine::RectMask2D>();
    store->appsList = Group(list);
    auto* rows = P::Child(list, "Rows", {0, 0}, {0, 0}, {0.5f, 1});
    rows->Transform().SetAnchors({0, 1}, {1, 1});
    // With the pivot at the top, the container grows downward as its height follows the rows.
    rows->Transform().SetPivot({0.5f, 1});
    auto* layout = rows->AddComponent<engine::VerticalLayoutGroup>();
    layout->SetSpacing(6);
    layout->SetPadding({0, 0, 0, 6});
    layout->SetChildControlWidth(true);
    // Row heights come from the preferred height that InitializeAppsList gives each row. Forced
    // expansion is off, so spare space does not stretch them.
    layout->SetChildControlHeight(true);
    layout->SetChildForceExpandWidth(true);
    layout->SetChildForceExpandHeight(false);
    rows->AddComponent<engine::ContentSizeFitter>()->SetVerticalFit(engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&rows->Transform());
    scroll->SetHorizontal(false);
    store->listScroll = scroll;
    store->rowsParent = rows;
    list->SetActive(false);

    // The spinner and the no-internet panel.
    auto* spinner = P::Picture(content, "Loading", P::Sprite("spinner"), {0, 0}, {64, 64}, Color{0.5f, 0.5f, 0.5f, 0});
    store->loadingSpinner = spinner;
    spinner->Owner()->SetActive(false);
    auto* offline = P::Stretched(content, "NoInternet");
    store->noInternetPanel = Group(offline);
    auto* picture = P::Picture(offline, "Picture", P::Sprite("no-internet"), {0, 30}, {180, 180}, Color::Black());
    window->themeImages.emplace_back(picture);
    window->themeLightColors.push_back(Color{0.2f, 0.2f, 0.2f, 1});
    window->themeDarkColors.push_back(Color::White());
    store->noInternetImage = picture;
    store->refreshButton = GlyphButton(offline, "Refresh", "restart", {0, -110}, {120, 44}, {0.5f, 0.5f}, [ref] {
        if (auto* s = ref.Get()) s->RefreshButtonClick();
    });
    offline->SetActive(false);

    // The detail page.
    auto* info = P::Stretched(content, "AppInfo");
    store->appInfoPanel = Group(info);
    auto* back = P::Sliced(info, "Back", {36, -28}, {44, 36}, 3, Color{0, 0, 0, 0.08f}, {0, 1});
    auto* backGlyph = P::Picture(back->Owner(), "Glyph", P::Sprite("back"), {0, 0}, {18, 18}, Color::Black());
    store->appInfoBackGlyph = backGlyph;
    P::MakeButton(back, [ref] {
        if (auto* s = ref.Get()) s->CloseAppInfo();
    });
    window->themeImages.emplace_back(back);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.08f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.1f});
    auto* icon = P::Child(info, "Icon", {100, -120}, {110, 110}, {0, 1})->AddComponent<engine::RoundedImage>();
    store->appInfoIcon = icon;
    auto* title = P::Label(info, "Title", "", 26, {176, -88}, {420, 36}, Color::Black(), TextAnchor::MiddleLeft, {0, 1});
    title->Owner()->Transform().SetPivot({0, 0.5f});
    title->SetFont("Sans Bold");
    store->appInfoTitle = title;
    auto* additional = P::Label(info, "Additional", "", 15, {176, -120}, {420, 26}, Color::Black(), TextAnchor::MiddleLeft, {0, 1});
    additional->Owner()->Transform().SetPivot({0, 0.5f});
    store->appInfoAdditional = additional;
    // The install button, the progress bar and the open button take turns in one place. Their left
    // edges all fall at x = 176: 236 - 60 for the buttons and 286 - 110 for the bar.
    auto* buy = P::Sliced(info, "Install", {176 + 60, -158}, {120, 36}, 3, Color{0.2f, 0.5f, 1.0f, 1}, {0, 1});
    P::MakeButton(buy, [ref] {
        if (auto* s = ref.Get()) s->ClickAppInfoDownloadButton();
    });
    store->appInfoDownloadButton = Group(buy->Owner());
    store->appInfoPrice = P::Label(buy->Owner(), "Price", "", 16, {0, 0}, {116, 36}, Color::White());
    auto* progress = P::Child(info, "Progress", {176 + 110, -158}, {220, 8}, {0, 1});
    store->appInfoProgressGroup = Group(progress);
    auto* track = P::Sliced(progress, "Track", {0, 0}, {220, 8}, 1, Color{0.5f, 0.5f, 0.5f, 0.3f});
    (void)track;
    auto* bar = P::Sliced(progress, "Bar", {0, 0}, {220, 8}, 1, Color{0.2f, 0.5f, 1.0f, 1});
    // As a filled image, the bar draws only the share given by its fill amount, from 0 for nothing
    // to 1 for the full 220 units.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0);
    store->appInfoProgressBar = bar;
    progress->SetActive(false);
    auto* open = P::Sliced(info, "Open", {176 + 60, -158}, {120, 36}, 3, Color{0.16f, 0.72f, 0.35f, 1}, {0, 1});
    P::Picture(open->Owner(), "Glyph", P::Sprite("play"), {0, 0}, {18, 18});
    P::MakeButton(open, [] {});
    store->appInfoOpenButton = Group(open->Owner());
    open->Owner()->SetActive(false);
    auto* description = P::Label(info, "Description", "", 16, {0, -200}, {0, 150}, Color::Black(), TextAnchor::UpperLeft, {0.5f, 1});
    description->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
    description->Owner()->Transform().SetPivot({0.5f, 1});
    // Together with the stretched anchors this gives margins of 45 at the sides and a box from 200
    // to 350 below the top, whatever the window's width.
    description->Owner()->Transform().SetOffsetMin({45, -350});
    description->Owner()->Transform().SetOffsetMax({-45, -200});
    description->SetWrap(true);
    store->appInfoDescription = description;
    // These texts join only the font list. OpenApp colours the title, the additional line and the
    // description itself, because their shade depends on the design level as well as on light or
    // dark.
    for (auto* t : {title, additional, description, store->appInfoPrice.Get()}) window->fontTexts.emplace_back(t);
    info->SetActive(false);
    return store;
}

void OSAppStore::OnDestroy() {
    // If a newer store has already taken Instance, it must not be cleared by the older one going
    // away.
    if (Instance == this) Instance = nullptr;
}

Color OSAppStore::Unselected() const { return _isLight ? Color{0, 0, 0, 20.0f / 255.0f} : Color{1, 1, 1, 15.0f / 255.0f}; }

// Looks at the page's own active flag, so a page left open inside a hidden window still counts as
// shown.
bool OSAppStore::AppInfoShown() const { return appInfoPanel && appInfoPanel->Owner()->ActiveSelf(); }

void OSAppStore::SetDownloaded(int id, bool installed) {
    // Ids out of range are ignored. The sign is tested before the cast, since a negative id would
    // turn into a huge index. OpenAppInfo reads this flag to choose between the install and the
    // open button.
    if (id >= 0 && static_cast<std::size_t>(id) < appsDownloaded.size()) appsDownloaded[static_cast<std::size_t>(id)] = installed;
}

// Runs each time the window opens, with the design and theme of that moment. It returns from the
// detail page to the list, restyles rows that exist already and, while the icons are not loaded,
// chooses between loading and the no-internet panel.
void OSAppStore::OpenApp(int appsDesignLevel, bool isLight) {
    _appDesignLevel = appsDesignLevel;
    _isLight = isLight;
    auto* shell = OSPreview::Instance;
    // The level falls back to 1 when there is no shell or its list is too short. Values are held
    // to 1 to 3, so 0 becomes 1 and 5 becomes 3.
    _level = std::clamp(shell && shell->appLevels.size() > 6 ? shell->appLevels[6] : 1, 1, 3);
    engine::Log::Info("App open. App level: " + std::to_string(_level) + ", Design level: " + std::to_string(appsDesignLevel) +
                      ", Is light: " + Flag(isLight));
    Show(appInfoPanel.Get(), false);
    // Once a batch has succeeded, later openings reuse its icons and rows without asking for a
    // connection.
    if (_logosLoaded) {
        Show(noInternetPanel.Get(), false);
        Show(appsList.Get(), true);
        for (auto& r : rows)
            if (r) r->UpdateDesign(appsDesignLevel, isLight, _level);
    } else {
        Show(appsList.Get(), false);
        if (engine::Device::InternetReachability() != engine::Device::Reachability::NotReachable) {
            Show(noInternetPanel.Get(), false);
            LoadLogos();
        } else {
            Show(noInternetPanel.Get(), true);
        }
    }
    auto& list = appsList->Owner()->Transform();
    list.SetOffsetMax({-16, _level == 3 ? -56.0f : -10.0f});
    categoriesPanel->SetActive(_level == 3);
    if (_level == 3) {
        for (auto& b : categoryButtons) {
            // A colour fade left from before would paint over the new theme's colour, so it is
            // ended first.
            engine::Tweens::Kill(b.Get());
            P::Paint(b.Get(), Unselected());
        }
        // Clears the earlier choice, so at this level an opening starts with all rows shown. If
        // nothing was chosen, the call returns at once.
        SelectCategory(-1);
    }
    const Color ink = TitleColor(appsDesignLevel, isLight);
    Color soft = ink;
    soft.a = appsDesignLevel == 0 ? 1.0f : 200.0f / 255.0f;
    appInfoTitle->SetColor(ink);
    appInfoAdditional->SetColor(soft);
    appInfoDescription->SetColor(soft);
    appInfoBackGlyph->SetColor(ink);
    // Only design levels 1 and 2 round the detail icon; the others leave it square.
    appInfoIcon->SetRadius(appsDesignLevel == 1 || appsDesignLevel == 2 ? 18.0f : 0.0f);
    // Only the hue changes. The alpha is kept because a fade of the spinner may be under way.
    loadingSpinner->SetColor(Color{ink.r, ink.g, ink.b, loadingSpinner->GetColor().a});
}

void OSAppStore::LoadLogos() {
    // One batch at a time: an opening during a load only shows the spinner.
    if (_isLoading) {
        loadingSpinner->Owner()->SetActive(true);
        return;
    }
    // Set before the routine runs, even if its start is put off to Update, so that a second
    // opening in between does not start another batch.
    _isLoading = true;
    // A routine starts only on an active object: with the layer still behind its opening fade, the
    // batch starts at the layer's first frame.
    if (Owner()->ActiveInHierarchy()) StartRoutine(LoadRoutine(this));
    else _loadPending = true;
}

// Fetches the icons one after another and stops at the first failure. The result is all or
// nothing: the list appears only with every icon present, otherwise the no-internet panel does.
// The waits give control back each frame, so the window can be reopened meanwhile with another
// level or theme.
engine::Routine OSAppStore::LoadRoutine(OSAppStore* self) {
    const std::size_t count = self->_apps.size();
    // Each batch starts from nothing, so a refresh after a failure at the fourth icon downloads
    // the first three again.
    self->_appLogos.assign(count, nullptr);
    self->_logosLoadedArray.assign(count, false);
    bool success = true;
    Animations::OpenImage(self->loadingSpinner.Get(), kFade, 0, 1);
    self->_isLoading = true;
    shell::PictureLoader::Limits limits;
    limits.maxBytes = IconBytes;
    limits.maxSide = IconSide;
    limits.timeoutSeconds = IconTimeout;
    for (std::size_t i = 0; i < count && success; ++i) {
        if (self->_logosLoadedArray[i]) continue;
        const std::string link = self->_apps[i].logoLink;
        // Counts attempts, so failed downloads are included.
        ++self->iconRequests;
        auto download = shell::PictureLoader::Fetch(link, limits);
        while (!download.IsDone()) co_await engine::NextFrame();
        // Carries the cause into the warning below: the download's own error, or the decoder
        // message if the bytes arrived but gave no picture.
        std::string error = download.Error();
        std::shared_ptr<engine::Texture> texture;
        if (download.Succeeded()) {
            auto decode = shell::PictureLoader::Decode(download.Result(), IconSide);
            while (!decode.IsDone()) co_await engine::NextFrame();
            if (decode.Succeeded() && decode.Result()) texture = engine::Texture::FromBitmap(std::move(*decode.Result()));
            else error = "not a PNG or JPEG picture of at most " + std::to_string(IconSide) + " pixels a side";
        }
        if (!texture) {
            success = false;
            self->_isLoading = false;
            engine::Log::Warning("App store icon " + link + ": " + error);
            break;
        }
        self->_appLogos[i] = engine::Sprite::Create(texture);
        self->_logosLoadedArray[i] = true;
    }
    // With no apps at all the loop never runs and success stays true, so an empty list is shown,
    // not the no-internet panel.
    self->_logosLoaded = success;
    self->_isLoading = false;
    Animations::CloseImage(self->loadingSpinner.Get(), kFade);
    if (success) {
        // The rows must exist before the list fades in, and they need the icons stored above.
        self->InitializeAppsList();
        ui::Fade::In(self->appsList.Get(), kFade);
    } else {
        ui::Fade::In(self->noInternetPanel.Get(), kFade);
    }
}

void OSAppStore::RefreshButtonClick() {
    // Still offline or already loading: the press is ignored and the panel stays as it is.
    if (_isLoading || engine::Device::InternetReachability() == engine::Device::Reachability::NotReachable) return;
    ui::Fade::Out(noInternetPanel.Get(), kFade);
    LoadLogos();
}

// Creates one row per app after the first successful batch. Rows take the design level, theme and
// app level current at that time, so an opening during the load is respected; later openings go
// through UpdateDesign.
void OSAppStore::InitializeAppsList() {
    if (!rows.empty() || !rowsParent) return;  // built once
    Ref<OSAppStore> ref(this);
    for (std::size_t i = 0; i < _apps.size(); ++i) {
        const auto& app = _apps[i];
        const int id = static_cast<int>(i);
        auto* bg = P::Sliced(rowsParent.Get(), "Row" + std::to_string(i), {0, 0}, {0, OSAppStoreAppRow::Height}, 2, Color{0, 0, 0, 0.08f});
        // The list's layout controls the height of its children, and this is the value it gives
        // the row.
        bg->Owner()->AddComponent<engine::LayoutElement>()->SetPreferredHeight(OSAppStoreAppRow::Height);
        auto* row = bg->Owner()->AddComponent<OSAppStoreAppRow>();
        row->background = bg;
        Ref<OSAppStoreAppRow> rowRef(row);
        auto* rowButton = P::MakeButton(bg, [rowRef] {
            if (auto* r = rowRef.Get()) r->AppClick();
        });
        rowButton->SetUseColorTint(false);
        row->rowButton = rowButton;
        row->icon = P::Child(bg->Owner(), "Icon", {42, 0}, {54, 54}, {0, 0.5f})->AddComponent<engine::RoundedImage>();
        auto* title = P::Label(bg->Owner(), "Title", "", 18, {82, 12}, {380, 28}, Color::Black(), TextAnchor::MiddleLeft, {0, 0.5f});
        title->Owner()->Transform().SetPivot({0, 0.5f});
        row->title = title;
        auto* extra = P::Label(bg->Owner(), "Additional", "", 14, {82, -14}, {420, 24}, Color::Black(), TextAnchor::MiddleLeft, {0, 0.5f});
        extra->Owner()->Transform().SetPivot({0, 0.5f});
        row->additionalInfo = extra;
        auto* buy = P::Sliced(bg->Owner(), "Install", {-70, 0}, {110, 34}, 3, Color{0.2f, 0.5f, 1.0f, 1}, {1, 0.5f});
        row->buyControl = P::MakeButton(buy, [rowRef] {
            if (auto* r = rowRef.Get()) r->DownloadAppClick();
        });
        row->buyButton = buy->Owner()->AddComponent<CanvasGroup>();
        row->price = P::Label(buy->Owner(), "Price", "", 15, {0, 0}, {106, 34}, Color::White());
        // The track and its bar begin with alpha 0, so a new row shows no progress.
        auto* track = P::Sliced(bg->Owner(), "ProgressBack", {-90, 0}, {150, 8}, 1, Color{0.5f, 0.5f, 0.5f, 0}, {1, 0.5f});
        row->progressBackground = track;
        auto* bar = P::Sliced(track->Owner(), "Progress", {0, 0}, {150, 8}, 1, Color{0.2f, 0.5f, 1.0f, 0});
        bar->SetType(engine::Image::Type::Filled);
        bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
        bar->SetFillAmount(0);
        row->progressBar = bar;
        auto* installed = P::Child(bg->Owner(), "Installed", {-90, 0}, {160, 40}, {1, 0.5f});
        row->installedButtons = installed->AddComponent<CanvasGroup>();
        auto* open = P::Sliced(installed, "Open", {-30, 0}, {90, 34}, 3, Color{0.16f, 0.72f, 0.35f, 1});
        P::Picture(open->Owner(), "Glyph", P::Sprite("play"), {0, 0}, {16, 16});
        row->openControl = P::MakeButton(open, [] {});
        auto* remove = P::Sliced(installed, "Remove", {50, 0}, {44, 34}, 3, Color{0.86f, 0.25f, 0.25f, 1});
        P::Picture(remove->Owner(), "Glyph", P::Sprite("close"), {0, 0}, {18, 18});
        P::MakeButton(remove, [rowRef] {
            if (auto* r = rowRef.Get()) r->DeleteAppClick();
        });
        installed->SetActive(false);
        // The developer and the category name in one line. OpenAppInfo copies this text from the
        // row for the detail page.
        const std::string addInfo = app.developer + " • " + CategoryNames[static_cast<std::size_t>(app.category)];
        // Called after the row's parts are assigned, so all of them are available to it.
        row->Initialize(id, app.title, addInfo, app.rating, _appLogos[i], app.price, _appDesignLevel, _isLight, _level);
        rows.emplace_back(row);
    }
    engine::Log::Info("Apps initialization. App level: " + std::to_string(_level) + ", Design level: " + std::to_string(_appDesignLevel) +
                      ", Is light: " + Flag(_isLight));
    // A category chosen while the icons loaded applies to the rows built now.
    ApplyCategory();
}

void OSAppStore::ApplyCategory() {
    // A negative choice shows every row; otherwise only rows of that category stay active, and the
    // layout closes the gaps.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (auto* r = rows[i].Get()) r->Owner()->SetActive(_selCategory < 0 || _apps[i].category == _selCategory);
}

// Works as a toggle, with -1 for no category. With 0 chosen, pressing 0 again turns id into -1:
// button 0 fades back and all rows return. Pressing 1 instead fades button 0 back, highlights
// button 1 and filters by 1.
void OSAppStore::SelectCategory(int id) {
    if (id == _selCategory) id = -1;
    if (_selCategory < 0 && id < 0) return;
    auto fade = [this](int which, Color colour) {
        if (which < 0 || which >= static_cast<int>(categoryButtons.size())) return;
        auto* b = categoryButtons[static_cast<std::size_t>(which)].Get();
        // The tween outlives this call, so its callbacks hold a Ref and check it, not the bare
        // pointer.
        Ref<engine::Image> ref(b);
        engine::Tweens::Colour([ref] { return ref ? ref->GetColor() : Color::White(); },
                               [ref](Color c) {
                                   if (ref) P::Paint(ref.Get(), c);
                               },
                               colour, kFade, b, b, "colour")
            .SetEase(engine::Ease::InOutSine);
    };
    fade(_selCategory, Unselected());
    fade(id, _isLight ? Color{0, 0, 0, 50.0f / 255.0f} : Color{1, 1, 1, 50.0f / 255.0f});
    _selCategory = id;
    ApplyCategory();
}

void OSAppStore::OpenAppInfo(int id) {
    // App level 1 has no detail page, so a row click there ends here, as does an unknown id.
    if (_level == 1 || id < 0 || static_cast<std::size_t>(id) >= _apps.size()) return;
    _appInfoId = id;
    // The page's back button stands where the category buttons do.
    categoriesPanel->SetActive(false);
    ui::Fade::In(appInfoPanel.Get(), kFade);
    ui::Fade::Out(appsList.Get(), kFade);
    const auto& app = _apps[static_cast<std::size_t>(id)];
    appInfoIcon->SetSprite(_appLogos[static_cast<std::size_t>(id)]);
    appInfoTitle->SetText(app.title);
    appInfoDescription->SetText(app.description);
    // Without a row or its text, the page falls back to the developer's name alone.
    const auto* row = static_cast<std::size_t>(id) < rows.size() ? rows[static_cast<std::size_t>(id)].Get() : nullptr;
    appInfoAdditional->SetText(row && row->additionalInfo ? row->additionalInfo->GetText() : app.developer);
    appInfoPrice->SetText(app.price);
    const bool installed = appsDownloaded[static_cast<std::size_t>(id)];
    // The three controls are set at once, since the page around them is already fading in. This
    // also clears what the previously viewed app left on the shared page.
    Show(appInfoOpenButton.Get(), installed);
    Show(appInfoDownloadButton.Get(), !installed);
    Show(appInfoProgressGroup.Get(), false);
}

void OSAppStore::CloseAppInfo() {
    // The strip was hidden for the back button and returns only at level 3, the one level that
    // uses it.
    categoriesPanel->SetActive(_level == 3);
    ui::Fade::Out(appInfoPanel.Get(), kFade);
    ui::Fade::In(appsList.Get(), kFade);
}

void OSAppStore::ClickAppInfoDownloadButton() {
    const auto id = static_cast<std::size_t>(_appInfoId);
    // A negative id becomes a huge number in the cast and fails the bounds test. An app already
    // marked as downloaded is ignored too, so a second press does not restart the progress.
    if (id >= appsDownloaded.size() || appsDownloaded[id]) return;
    // Passes the click on to the app's row, so the list takes part in the download as well.
    if (id < rows.size() && rows[id]) rows[id]->DownloadAppClick();
    // Marked when the progress starts, not when it ends: leaving and reopening the page during it
    // shows the open button directly.
    appsDownloaded[id] = true;
    ui::Fade::Out(appInfoDownloadButton.Get(), kFade);
    ui::Fade::In(appInfoProgressGroup.Get(), kFade);
    appInfoProgressBar->SetFillAmount(0);
    Animations::FillAmountAnimation(appInfoProgressBar.Get(), 1.0f, 2.0f, 0.25f);
    // The group's own fade in is still running: its fade out waits as a call, not as a second tween.
    auto later = engine::Tweens::NewSequence();
    // The bar's fade out starts at 2.5 s and takes 0.25 s, so it is gone at 2.75 s, just when the
    // open button in the same place begins to appear.
    later.AppendInterval(2.5f);
    later.AppendCallback([group = Ref<CanvasGroup>(appInfoProgressGroup.Get())] {
        if (auto* g = group.Get()) ui::Fade::Out(g, kFade);
    });
    ui::Fade::In(appInfoOpenButton.Get(), kFade, 2.75f);
}

void OSAppStore::Update() {
    if (_loadPending) {
        // Cleared before the start, so the delayed batch is started once and not again in the next
        // frame.
        _loadPending = false;
        StartRoutine(LoadRoutine(this));
    }
    if (loadingSpinner && loadingSpinner->Owner()->ActiveInHierarchy()) {
        auto& rt = loadingSpinner->Owner()->Transform();
        // Scaled by the frame time, so the speed does not depend on the frame rate: the rotation
        // drops by 100 a second, or 2 in a frame of 20 ms.
        rt.SetRotation(rt.Rotation() - 100.0f * engine::Time::DeltaTime());
    }
}
