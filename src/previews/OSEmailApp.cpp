/*
 * Runs the mock desktop's mail app inside a shell window. Build reads the mails from JSON once,
 * makes a fixed set of rows, the section buttons and a reading pane, then hooks itself to the
 * window's open and close actions. Opening the window runs OpenApp, which takes the theme and
 * level and selects the first section; selecting a section refills the same rows from that
 * section's list. Rows report back by index into the shown list, so a row's id and the list must
 * stay in step. Favourites are copies of mails held in memory by the app component.
 */
#include "previews/OSEmailApp.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSEmailRow.h"
#include "previews/OSPreview.h"
#include "ui/Fade.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;

namespace {

constexpr float kRowHeight = 84, kRowGap = 8;
// Indexed by section id: 0 incoming, 1 sent, 2 favourites. SelectSection, Shown and Favourite rely
// on the same numbering.
constexpr std::array<const char*, 3> kSectionIcons{"mail/incoming", "mail/sent", "mail/favourites"};
const Color kInk{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1};
const Color kHeaderOn{0, 161.0f / 255.0f, 1, 1};

// Swaps the first match and leaves the text as it was when there is none.
void Replace(std::string& text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
}

// A label in the theme's ink, following the design font.
engine::Text* ThemedLabel(OSApp* window, GameObject* parent, std::string name, int size, Vector2 position, Vector2 box, TextAnchor align,
                          Vector2 anchor, float alpha = 1.0f) {
    auto* label = P::Label(parent, std::move(name), "", size, position, box, kInk, align, anchor);
    // The three theme lists are matched by position, so a label must add one entry to each.
    // Skipping one would shift the colours of whatever is registered after it.
    window->themeTexts.emplace_back(label);
    window->themeTextLightColors.push_back(Color{kInk.r, kInk.g, kInk.b, alpha});
    window->themeTextDarkColors.push_back(Color{1, 1, 1, alpha});
    window->fontTexts.emplace_back(label);
    return label;
}

OSEmailRow* BuildRow(OSApp* window, GameObject* parent, int index, OSEmailApp* app) {
    auto* bg = P::Sliced(parent, "Row" + std::to_string(index), {0, 0}, {0, kRowHeight}, 3, Color{0, 0, 0, 20.0f / 255.0f}, {0.5f, 1});
    // Anchored to both sides of the parent with a zero width delta, so the row follows the
    // window's width while its height stays fixed.
    bg->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
    bg->Owner()->Transform().SetSizeDelta({0, kRowHeight});
    auto* row = bg->Owner()->AddComponent<OSEmailRow>();
    row->background = bg;
    row->app = app;
    row->id = index;
    auto* block = P::Stretched(bg->Owner(), "Text");
    row->textBlock = block;
    auto line = [&](const char* name, int size, float y, float height) {
        auto* t = P::Label(block, name, "", size, {16, y}, {0, height}, kInk, TextAnchor::MiddleLeft, {0, 1});
        t->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
        t->Owner()->Transform().SetPivot({0, 0.5f});
        // Here y is the middle of the line, measured from the row's top. The title, with y -18 and
        // height 26, runs from -5 to -31; the author line from -30 to -52 and the preview from -52
        // to -74, inside the 84 of the row.
        t->Owner()->Transform().SetOffsetMin({16, y - height / 2});
        t->Owner()->Transform().SetOffsetMax({-16, y + height / 2});
        t->SetWrap(true);
        t->SetTruncateVertical(true);
        window->fontTexts.emplace_back(t);
        return t;
    };
    row->title = line("Title", 18, -18, 26);
    row->title->SetFont("Sans Bold");
    row->author = line("Author", 15, -41, 22);
    row->text = line("Preview", 14, -63, 22);
    // The mark: a star with a wider hit area that keeps its own colour.
    auto* star = P::Picture(bg->Owner(), "Favourite", P::Sprite("mail/favourites"), {24, 0}, {24, 24}, Color{0, 0, 0, 50.0f / 255.0f}, {0, 0.5f});
    row->favouriteIcon = star;
    auto* hit = P::Child(star->Owner(), "Hit", {0, 0}, {40, 40})->AddComponent<engine::Image>();
    hit->SetColor(Color{1, 1, 1, 0});
    // The click handlers keep a Ref and test it on each click, so they do nothing once it no
    // longer yields a row.
    Ref<OSEmailRow> ref(row);
    P::MakeButton(hit, [ref] {
        if (auto* r = ref.Get()) r->FavouriteClick();
    });
    P::MakeButton(bg, [ref] {
        if (auto* r = ref.Get()) r->Click();
    });
    return row;
}

}  // namespace

OSEmailApp::Mailboxes OSEmailApp::Load() {
    Mailboxes boxes;
    const auto text = engine::Resources::LoadText("MockDesktop/mails.json");
    // Parsing with exceptions off gives a discarded value on bad JSON, and a missing file gives
    // null. Neither is an object, so both end in the logged error and empty mailboxes, and the app
    // still builds.
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object()) {
        engine::Log::Error("mock mail: MockDesktop/mails.json is missing or not JSON");
        return boxes;
    }
    auto read = [](const nlohmann::json& list, bool incoming) {
        std::vector<Email> mails;
        // An absent list arrives here as null and yields an empty mailbox, without an error.
        if (!list.is_array()) return mails;
        for (const auto& m : list) {
            if (!m.is_object()) continue;
            // Keys must match exactly, including the spelling "Adress". A missing key becomes an
            // empty string, but one that is present must hold a string, because value() throws on
            // another type.
            mails.push_back({m.value("Adress", std::string()), m.value("Nickname", std::string()), m.value("Title", std::string()),
                             m.value("Text", std::string()), incoming});
        }
        return mails;
    };
    boxes.incoming = read(doc.value("incoming", nlohmann::json()), true);
    boxes.sent = read(doc.value("sent", nlohmann::json()), false);
    boxes.ownAddress = doc.value("ownAddress", std::string());
    return boxes;
}

// The direction comes from the mail itself and not from the open section, since favourites can mix
// both kinds. For an incoming mail the correspondent fills {0} and {1} and the player's side {2}
// and {3}; for a sent one the two sides swap.
std::string OSEmailApp::Header(const Email& mail, const std::string& ownAddress) {
    std::string header = HeaderFormat;
    const bool in = mail.IsIncoming;
    Replace(header, "{0}", in ? mail.Nickname : CompanyName);
    Replace(header, "{1}", in ? mail.Adress : ownAddress);
    Replace(header, "{2}", in ? CompanyName : mail.Nickname);
    Replace(header, "{3}", in ? ownAddress : mail.Adress);
    return header;
}

// The component sits on the window's own object, while the visuals go under content. Rows stay
// unfilled here: the first listing happens when the window's opened action reaches OpenApp.
OSEmailApp* OSEmailApp::Build(OSApp* window, GameObject* content) {
    auto* app = window->Owner()->AddComponent<OSEmailApp>();
    app->_osApp = window;
    auto boxes = Load();
    app->_incomingMails = std::move(boxes.incoming);
    app->_sentMails = std::move(boxes.sent);
    app->_ownAddress = std::move(boxes.ownAddress);
    Ref<OSEmailApp> ref(app);
    window->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* a = ref.Get()) a->OpenApp(level, light);
    });
    window->OnAppClosedAction.AddListener([ref] {
        if (auto* a = ref.Get()) a->CloseApp();
    });

    // The three section buttons across the top, the favourites' header star at the right.
    auto* sections = P::Child(content, "Sections", {0, -50}, {0, 100}, {0.5f, 1});
    sections->Transform().SetAnchors({0, 1}, {1, 1});
    sections->Transform().SetSizeDelta({0, 100});
    app->sectionsPanel = sections;
    for (int i = 0; i < 3; ++i) {
        // Centres fall at 65, 161 and 257. With a width of 80 that leaves gaps of 16 and puts the
        // first button's left edge at 25, in line with the list below.
        auto* button = P::Sliced(sections, "Section" + std::to_string(i), {25.0f + 40.0f + 96.0f * static_cast<float>(i), 0}, {80, 56}, 3,
                                 Color{0, 0, 0, 20.0f / 255.0f}, {0, 0.5f});
        auto* icon = P::Picture(button->Owner(), "Icon", P::Sprite(kSectionIcons[static_cast<std::size_t>(i)]), {0, 0}, {30, 30}, kInk);
        window->themeImages.emplace_back(icon);
        window->themeLightColors.push_back(kInk);
        window->themeDarkColors.push_back(Color::White());
        app->sectionButtons[static_cast<std::size_t>(i)] = button;
        app->sectionIcons[static_cast<std::size_t>(i)] = icon;
        P::MakeButton(button, [ref, i] {
            if (auto* a = ref.Get()) a->SelectSection(i);
        });
    }
    // Starts with zero alpha; SelectSection fades it in for favourites and out for the other
    // sections.
    auto* header = P::Picture(sections, "FavouritesHeader", P::Sprite("mail/favourites"), {-55, 0}, {34, 34}, Color{0, 161.0f / 255.0f, 1, 0},
                              {1, 0.5f});
    app->favouritesHeaderIcon = header;

    // The mail list, scrolled when the window is small.
    auto* list = P::Stretched(content, "Mails");
    list->Transform().SetOffsetMin({25, 15});
    // Leaves room for the 100-high section strip. OpenApp sets this top inset again, for the list
    // and the reading pane alike, whenever the strip is shown or hidden.
    list->Transform().SetOffsetMax({-25, -100});
    app->mailList = list->AddComponent<engine::CanvasGroup>();
    list->AddComponent<engine::RectMask2D>();
    auto* rows = P::Child(list, "Rows", {0, 0}, {0, 0}, {0.5f, 1});
    rows->Transform().SetAnchors({0, 1}, {1, 1});
    // With the pivot at the top, the content grows downwards when LayOutRows changes its height,
    // so the first row keeps its place.
    rows->Transform().SetPivot({0.5f, 1});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&rows->Transform());
    scroll->SetHorizontal(false);
    app->rowsParent = rows;
    // The rows are made once and reused by all three sections, so RowCount is also the most mails
    // a section can show.
    for (int i = 0; i < RowCount; ++i) app->rows.emplace_back(BuildRow(window, rows, i, app));

    // The reading pane.
    auto* pane = P::Stretched(content, "Preview");
    pane->Transform().SetOffsetMin({25, 15});
    pane->Transform().SetOffsetMax({-25, -100});
    app->previewPanel = pane->AddComponent<engine::CanvasGroup>();
    auto* back = P::Sliced(pane, "Back", {22, -22}, {44, 36}, 3, Color{0, 0, 0, 0.08f}, {0, 1});
    auto* glyph = P::Picture(back->Owner(), "Glyph", P::Sprite("back"), {0, 0}, {18, 18}, kInk);
    window->themeImages.emplace_back(glyph);
    window->themeLightColors.push_back(kInk);
    window->themeDarkColors.push_back(Color::White());
    window->themeImages.emplace_back(back);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.08f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.1f});
    P::MakeButton(back, [ref] {
        if (auto* a = ref.Get()) a->CloseEmailpreview();
    });
    auto stretchLine = [](engine::Text* t, float top, float bottom, float left) {
        t->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
        t->Owner()->Transform().SetPivot({0, 1});
        // Despite its name, bottom is a height counted down from top. The title (-4, 36) covers -4
        // to -40 and the header (-52, 44) covers -52 to -96, which leaves the body free to start
        // at -110. The title's left of 60 clears the back button.
        t->Owner()->Transform().SetOffsetMin({left, top - bottom});
        t->Owner()->Transform().SetOffsetMax({-10, top});
        t->SetWrap(true);
        t->SetTruncateVertical(true);
    };
    app->previewTitle = ThemedLabel(window, pane, "Title", 22, {0, 0}, {0, 0}, TextAnchor::MiddleLeft, {0, 1});
    app->previewTitle->SetFont("Sans Bold");
    stretchLine(app->previewTitle.Get(), -4, 36, 60);
    app->previewHeader = ThemedLabel(window, pane, "Header", 15, {0, 0}, {0, 0}, TextAnchor::UpperLeft, {0, 1}, 0.7f);
    stretchLine(app->previewHeader.Get(), -52, 44, 10);
    app->previewText = ThemedLabel(window, pane, "Text", 17, {0, 0}, {0, 0}, TextAnchor::UpperLeft, {0, 1});
    app->previewText->Owner()->Transform().SetAnchors({0, 0}, {1, 1});
    app->previewText->Owner()->Transform().SetPivot({0, 1});
    app->previewText->Owner()->Transform().SetOffsetMin({10, 0});
    app->previewText->Owner()->Transform().SetOffsetMax({-10, -110});
    app->previewText->SetWrap(true);
    app->previewText->SetTruncateVertical(true);
    // The pane shares the list's area, so it starts inactive and the list is what shows first.
    // PreviewOpen reads this same flag.
    pane->SetActive(false);
    return app;
}

bool OSEmailApp::PreviewOpen() const { return previewPanel && previewPanel->Owner()->ActiveSelf(); }

// Any section other than 1 or 2, including the -1 set during opening, falls back to incoming. The
// result refers to the live list, so don't hold it across a call to Favourite that may add or
// erase.
const std::vector<OSEmailApp::Email>& OSEmailApp::Shown() const {
    return _selSection == 1 ? _sentMails : _selSection == 2 ? _favouriteMails : _incomingMails;
}

void OSEmailApp::OpenApp(int appDesignLevel, bool isLight) {
    _isLight = isLight;
    _appDesignLevel = appDesignLevel;
    auto* shell = OSPreview::Instance;
    // The mail app's level is entry 4 of the shell's list, or 0 when there is no shell or the list
    // is too short. It decides features, while appDesignLevel decides looks.
    _level = shell && shell->appLevels.size() > 4 ? shell->appLevels[4] : 0;
    const bool sections = _level > 1;
    if (sectionsPanel) sectionsPanel->SetActive(sections);
    // Levels 0 and 1 have no strip, so the list moves up to 25 from the top. Level 2 brings the
    // strip with incoming and sent, and level 3 adds favourites.
    const float top = sections ? 100.0f : 25.0f;
    if (mailList) mailList->Owner()->Transform().SetOffsetMax({-25, -top});
    if (previewPanel) previewPanel->Owner()->Transform().SetOffsetMax({-25, -top});
    if (sectionButtons[2]) sectionButtons[2]->Owner()->SetActive(_level >= 3);
    const Color base = isLight ? Color::Black() : Color::White();
    _defaultColor = Color{base.r, base.g, base.b, 20.0f / 255.0f};
    _selectedColor = Color{base.r, base.g, base.b, 50.0f / 255.0f};
    for (auto& button : sectionButtons)
        if (auto* b = button.Get()) {
            // A fade still running from an earlier selection would paint over the new theme's
            // colour, so it is stopped first.
            engine::Tweens::Kill(b);
            P::Paint(b, _defaultColor);
            b->SetPixelsPerUnitMultiplier(appDesignLevel == 0 ? 100.0f : 3.0f);
        }
    if (auto* icon = favouritesHeaderIcon.Get()) {
        engine::Tweens::Kill(icon);
        icon->SetColor(Color{kHeaderOn.r, kHeaderOn.g, kHeaderOn.b, 0});
    }
    // Clearing the selection gets SelectSection past its same-section check, so the rows are
    // filled again with the new theme and level even if incoming was already selected.
    _selSection = -1;
    SelectSection(0);
}

void OSEmailApp::SelectSection(int id) {
    if (id == _selSection || id < 0 || id > 2) return;
    auto fade = [](engine::Image* b, Color c) {
        if (!b) return;
        engine::Tweens::Kill(b);
        engine::Tweens::Colour([b] { return b->GetColor(); }, [b](Color v) { P::Paint(b, v); }, c, 0.25f, b, b, "color")
            .SetEase(engine::Ease::InOutSine);
    };
    // Right after opening the old selection is -1, which must not be used as an index.
    if (_selSection >= 0) fade(sectionButtons[static_cast<std::size_t>(_selSection)].Get(), _defaultColor);
    fade(sectionButtons[static_cast<std::size_t>(id)].Get(), _selectedColor);
    // Must be set before ListRows, which picks its mails through Shown.
    _selSection = id;
    if (auto* icon = favouritesHeaderIcon.Get()) {
        engine::Tweens::Kill(icon);
        // Both targets share the same red, green and blue, so the star changes in opacity without
        // a shift in hue.
        engine::Tweens::GraphicColor(icon, id == 2 ? kHeaderOn : Color{kHeaderOn.r, kHeaderOn.g, kHeaderOn.b, 0}, 0.25f)
            .SetEase(engine::Ease::InOutSine);
    }
    ListRows();
}

void OSEmailApp::ListRows() {
    const auto& shown = Shown();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto* row = rows[i].Get();
        if (!row) continue;
        // Every listing hands each row its own index back (an unmark in favourites lowered some).
        row->id = static_cast<int>(i);
        if (i >= shown.size()) {
            row->Owner()->SetActive(false);
            continue;
        }
        const Email& mail = shown[i];
        row->Owner()->SetActive(true);
        if (row->title) row->title->SetText(mail.Title);
        if (row->author) row->author->SetText(mail.Nickname);
        if (row->text) row->text->SetText(mail.Text);
        // Favourites are found by comparing mails, not by index, so the mark shows in whichever
        // section lists the mail. Two mails that compare equal share one mark.
        row->isFavourite = std::find(_favouriteMails.begin(), _favouriteMails.end(), mail) != _favouriteMails.end();
        row->UpdateDesign(_appDesignLevel, _isLight, _level);
    }
    LayOutRows();
}

// Stacks the active rows from the top and closes the gaps left by hidden ones. Three active rows
// get centres at -42, -134 and -226 and a content height of 3 * 92 - 8 = 268. With none, the
// height is held at 0 instead of -8.
void OSEmailApp::LayOutRows() {
    float y = 0;
    for (auto& ref : rows) {
        auto* row = ref.Get();
        if (!row || !row->Owner()->ActiveSelf()) continue;
        row->Owner()->Transform().SetAnchoredPosition({0, -(kRowHeight / 2 + y)});
        y += kRowHeight + kRowGap;
    }
    if (auto* parent = rowsParent.Get()) parent->Transform().SetSizeDelta({0, std::max(0.0f, y - kRowGap)});
}

void OSEmailApp::Favourite(int id, bool b, OSEmailRow* row) {
    if (_selSection == 2) {
        // A favourites row is hidden the moment it is unmarked, so only unmarks come from here.
        if (b || id < 0 || id >= static_cast<int>(_favouriteMails.size())) return;
        _favouriteMails.erase(_favouriteMails.begin() + id);
        // Brings the ids back in step with the shortened list. Unmarking 1 out of 0, 1, 2 hides
        // that row and lowers the last one's id to 1, where its mail now sits, so the next click
        // still finds the right mail. Without a row pointer, the row to hide is found by its id.
        for (auto& ref : rows) {
            auto* r = ref.Get();
            if (!r || !r->Owner()->ActiveSelf()) continue;
            if (r == row || (!row && r->id == id)) r->Owner()->SetActive(false);
            else if (r->id > id) --r->id;
        }
        LayOutRows();
        return;
    }
    const auto& box = _selSection == 1 ? _sentMails : _incomingMails;
    if (id < 0 || id >= static_cast<int>(box.size())) return;
    const Email& mail = box[static_cast<std::size_t>(id)];
    const auto at = std::find(_favouriteMails.begin(), _favouriteMails.end(), mail);
    // Marking twice adds no second copy, and new favourites go to the end, so that section lists
    // them in the order they were marked. No relisting is needed, as favourites are not on screen
    // here.
    if (b && at == _favouriteMails.end()) _favouriteMails.push_back(mail);
    if (!b && at != _favouriteMails.end()) _favouriteMails.erase(at);
}

// The id is an index into the section shown now; one outside it is ignored. The pane's texts are
// filled before the fades swap it with the list.
void OSEmailApp::ClickEmail(int id) {
    const auto& shown = Shown();
    if (id < 0 || id >= static_cast<int>(shown.size())) return;
    const Email& mail = shown[static_cast<std::size_t>(id)];
    if (previewTitle) previewTitle->SetText(mail.Title);
    if (previewHeader) previewHeader->SetText(Header(mail, _ownAddress));
    if (previewText) previewText->SetText(mail.Text);
    ui::Fade::In(previewPanel.Get());
    ui::Fade::Out(mailList.Get());
}

// Swaps the two panels back without relisting, so the section and its rows stay as they were.
void OSEmailApp::CloseEmailpreview() {
    ui::Fade::Out(previewPanel.Get());
    ui::Fade::In(mailList.Get());
}
