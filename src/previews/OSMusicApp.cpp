/*
 * Builds the music player's window content and runs its playback clock, song choice, likes and
 * sections. Build() creates the views and rows, hooks up the window's open and close actions and
 * the widget's button, and sets _inited, without which the playback methods return early. Song
 * changes end in PlaySong(), which refreshes the player, the widget and the rows, while
 * ClickPlayButton() alone flips between playing and paused. A song is known by its index, which is
 * the same in songs, rows and Likes. Update() advances the time and steps to the next song at the
 * end.
 */
#include "previews/OSMusicApp.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectMask2D.h"
#include "engine/Resources.h"
#include "engine/ScrollRect.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSMusicTrackRow.h"
#include "previews/OSPreview.h"
#include "shell/SpritesList.h"
#include "ui/Fade.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;

namespace {

constexpr float kRowHeight = 64, kRowGap = 8;
constexpr float kControlsX = 505;
constexpr std::array<const char*, 4> kSectionIcons{"music/section-player", "music/section-list", "music/section-liked", "music/section-lyrics"};
constexpr std::array<const char*, 6> kButtonKeys{"play_button_default",  "play_button_rounded",  "next_button_default",
                                                 "next_button_rounded",  "pause_button_default", "pause_button_rounded"};
const Color kWhite50{1, 1, 1, 50.0f / 255.0f};

// A button picture by key from the shared sprite list, or straight from the art when that list has not
// woken yet (a window opened in the frame the layer is built).
std::shared_ptr<engine::Sprite> ButtonSprite(const std::string& key) {
    if (auto sprite = shell::SpritesList::Get(key)) return sprite;
    return P::Sprite("music/" + key);
}

// Moves an image to a colour, at once when time is 0 or less. The earlier tween is killed in both
// cases, since it would go on writing its own colour over the new one.
void FadeColour(engine::Image* image, Color to, float time) {
    if (!image) return;
    engine::Tweens::Kill(image);
    if (time <= 0) {
        P::Paint(image, to);
        return;
    }
    engine::Tweens::Colour([image] { return image->GetColor(); }, [image](Color c) { P::Paint(image, c); }, to, time, image, image, "color")
        .SetEase(engine::Ease::InOutSine);
}

// Creates one list row and fills in the references that OSMusicTrackRow works through. The song's
// own data comes later from Initialize(), which needs these references and likeColor to be set.
OSMusicTrackRow* BuildRow(OSApp* window, GameObject* parent, int id, Color like) {
    auto* bg = P::Sliced(parent, "Row" + std::to_string(id), {0, 0}, {0, kRowHeight}, 2, Color{0, 0, 0, 20.0f / 255.0f}, {0.5f, 1});
    // Anchored to both top corners, the row takes its parent's width, so the width in the size
    // delta is 0.
    bg->Owner()->Transform().SetAnchors({0, 1}, {1, 1});
    bg->Owner()->Transform().SetSizeDelta({0, kRowHeight});
    auto* row = bg->Owner()->AddComponent<OSMusicTrackRow>();
    row->background = bg;
    row->likeColor = like;
    auto* mask = P::Sliced(bg->Owner(), "CoverMask", {36, 0}, {50, 50}, 2.5f, Color{1, 1, 1, 0.2f}, {0, 0.5f});
    row->coverMask = mask;
    row->cover = P::Picture(mask->Owner(), "Cover", nullptr, {0, 0}, {46, 46});
    auto text = [&](const char* name, int size, float y) {
        auto* t = P::Label(bg->Owner(), name, "", size, {76, y}, {420, 24}, Color::Black(), TextAnchor::MiddleLeft, {0, 0.5f});
        t->Owner()->Transform().SetPivot({0, 0.5f});
        window->fontTexts.emplace_back(t);
        return t;
    };
    row->title = text("Title", 18, 11);
    row->author = text("Author", 15, -12);
    auto* indicator = P::Picture(bg->Owner(), "Playing", P::Sprite("music/indicator"), {-92, 0}, {24, 24}, like, {1, 0.5f});
    indicator->Owner()->SetActive(false);
    row->indicator = indicator;
    auto* heart = P::Picture(bg->Owner(), "Like", P::Sprite("music/like"), {-40, 0}, {28, 28}, kWhite50, {1, 0.5f});
    row->likeButton = heart;
    // An invisible 44 by 44 image takes the presses for the 28 by 28 heart, which gives it a
    // larger target.
    auto* hit = P::Child(heart->Owner(), "Hit", {0, 0}, {44, 44})->AddComponent<engine::Image>();
    hit->SetColor(Color{1, 1, 1, 0});
    Ref<OSMusicTrackRow> ref(row);
    auto* likeButton = P::MakeButton(hit, [ref] {
        if (auto* r = ref.Get()) r->OnLikeClick();
    });
    auto* rowButton = P::MakeButton(bg, [ref] {
        if (auto* r = ref.Get()) r->OnClick();
    });
    // The like button lies inside its row: the keys step sideways between them.
    auto nav = rowButton->Nav();
    nav.right = likeButton;
    rowButton->SetNavigation(nav);
    nav = likeButton->Nav();
    nav.left = rowButton;
    likeButton->SetNavigation(nav);
    return row;
}

}  // namespace

// Reads the catalogue without throwing on malformed JSON: the last argument of parse() turns
// exceptions off, and a failed parse gives a value that is not an object. Missing text ends in the
// same branch through a null value. Entries that are not objects are skipped, so a song's index
// can differ from its place in the JSON array.
std::vector<OSMusicApp::Song> OSMusicApp::LoadSongs() {
    std::vector<Song> list;
    const auto text = engine::Resources::LoadText("MockDesktop/songs.json");
    auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    if (!doc.is_object() || !doc.value("songs", nlohmann::json()).is_array()) {
        engine::Log::Error("mock music: MockDesktop/songs.json is missing or not JSON");
        return list;
    }
    for (const auto& s : doc["songs"]) {
        if (!s.is_object()) continue;
        Song song;
        song.title = s.value("title", std::string());
        song.author = s.value("author", std::string());
        // A missing key takes its default: empty text, the picture named "album", or length 0,
        // which Length() then reads as 1 s.
        song.albumCover = P::Sprite(s.value("albumCover", std::string("album")));
        song.length = s.value("length", 0);
        song.text = s.value("text", std::string());
        list.push_back(std::move(song));
    }
    return list;
}

// Update() and ShowProgress() divide by this value, so it must not be 0.
float OSMusicApp::Length(const Song& song) { return std::max(1.0f, static_cast<float>(song.length)); }

// Gives an empty song when there is no player or the id is out of range, so callers need no check
// of their own. The result is a reference into songs and holds only while that list is unchanged.
const OSMusicApp::Song& OSMusicApp::GetTrack(int id) {
    static const Song none;
    auto* app = Instance;
    if (!app || id < 0 || id >= static_cast<int>(app->songs.size())) return none;
    return app->songs[static_cast<std::size_t>(id)];
}

int OSMusicApp::AnimationsLevel() const { return OSPreview::Instance ? OSPreview::Instance->animationsLevel : 0; }

// Assembles the player on host, which carries the component, while the visible parts go under
// content. The order matters in places: songs, Likes and Instance must be set before the rows are
// made, because each row's Initialize() reads them through GetTrack() and Likes. The widget may be
// null, and the player then works without it.
OSMusicApp* OSMusicApp::Build(OSApp* window, GameObject* content, GameObject* host, GameObject* widget, std::vector<Song> catalogue) {
    auto* app = host->AddComponent<OSMusicApp>();
    app->_osApp = window;
    app->songs = std::move(catalogue);
    // Likes is static and outlives the component, so each build starts it again with one unliked
    // entry per song.
    Likes.assign(app->songs.size(), false);
    Instance = app;
    // The player's button pictures, by key.
    auto* sprites = host->AddComponent<shell::SpritesList>();
    for (const char* key : kButtonKeys) {
        sprites->keys.emplace_back(key);
        sprites->sprites.push_back(P::Sprite(std::string("music/") + key));
    }
    Ref<OSMusicApp> ref(app);
    window->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* a = ref.Get()) a->OpenApp(level, light);
    });
    window->OnAppClosedAction.AddListener([ref] {
        if (auto* a = ref.Get()) a->CloseApp();
    });

    // Sections down the left side.
    auto* sections = P::Child(content, "Sections", {30, 0}, {60, 0}, {0, 0.5f});
    sections->Transform().SetAnchors({0, 0}, {0, 1});
    sections->Transform().SetSizeDelta({60, 0});
    app->sectionsPanel = sections;
    for (int i = 0; i < 4; ++i) {
        // The buttons stand 54 apart from the top: -36, -90, -144 and -198.
        auto* button = P::Sliced(sections, "Section" + std::to_string(i), {0, -36.0f - 54.0f * static_cast<float>(i)}, {44, 44}, 3,
                                 Color{1, 1, 1, 0}, {0.5f, 1});
        auto* icon = P::Picture(button->Owner(), "Icon", P::Sprite(kSectionIcons[static_cast<std::size_t>(i)]), {0, 0}, {26, 26}, Color::Black());
        // The array holds the icon, which takes the selection colour, and not the button around
        // it. OpenApp() goes up to the parent to hide a whole button.
        app->sectionButtons[static_cast<std::size_t>(i)] = icon;
        P::MakeButton(button, [ref, i] {
            if (auto* a = ref.Get()) a->SelectSection(i);
        });
    }

    // The player: cover (or lyrics) on the left, the controls on the right.
    auto* player = P::Stretched(content, "Player");
    // Leaves 60 on the left for the section column. OpenApp() gives that space back when the
    // sections are hidden.
    player->Transform().SetOffsetMin({60, 0});
    app->playerView = player->AddComponent<engine::CanvasGroup>();
    auto* coverGroup = P::Child(player, "Cover", {160, 0}, {250, 250}, {0, 0.5f});
    app->coverGroup = coverGroup;
    auto* frame = P::Sliced(coverGroup, "Frame", {0, 0}, {250, 250}, 2.5f, Color{0, 0, 0, 0.12f});
    (void)frame;
    app->cover = P::Picture(coverGroup, "Picture", nullptr, {0, 0}, {238, 238});
    auto* lyrics = P::Label(player, "Lyrics", "", 15, {160, 0}, {270, 340}, Color::Black(), TextAnchor::MiddleLeft, {0, 0.5f});
    lyrics->SetWrap(true);
    lyrics->SetTruncateVertical(true);
    lyrics->Owner()->SetActive(false);
    window->fontTexts.emplace_back(lyrics);
    app->lyrics = lyrics;
    app->title = P::Label(player, "Title", "", 26, {kControlsX, 100}, {400, 40}, Color::Black(), TextAnchor::MiddleCenter, {0, 0.5f});
    app->title->SetFont("Sans Bold");
    app->author = P::Label(player, "Author", "", 18, {kControlsX, 62}, {400, 30}, Color::Black(), TextAnchor::MiddleCenter, {0, 0.5f});
    window->fontTexts.emplace_back(app->author.Get());
    auto* track = P::Sliced(player, "Progress", {kControlsX, 10}, {360, 8}, 10, Color{0, 0, 0, 0.12f}, {0, 0.5f});
    // The image and its light and dark colours go into three separate lists, so each gets exactly
    // one entry here.
    window->themeImages.emplace_back(track);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.12f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.15f});
    auto* bar = P::Child(track->Owner(), "Fill", {0, 0}, {360, 8})->AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0);
    bar->SetColor(app->accentColor);
    app->progressBar = bar;
    // Makes one control button, placed relative to the centre of the controls column. It starts
    // without a picture because the choice depends on the design level, which arrives with
    // OpenApp(). The press handler copies ref and action, since it outlives this function's
    // locals.
    auto control = [&](const char* name, float x, float size, std::function<void(OSMusicApp*)> action) {
        auto* image = P::Picture(player, name, nullptr, {kControlsX + x, -60}, {size, size}, Color::Black(), {0, 0.5f});
        P::MakeButton(image, [ref, action] {
            if (auto* a = ref.Get()) action(a);
        });
        return image;
    };
    app->previousButton = control("Previous", -90, 44, [](OSMusicApp* a) { a->ChangeSong(-1); });
    // Previous uses the same picture as Next, so it is mirrored by a negative x scale.
    app->previousButton->Owner()->Transform().SetLocalScale({-1, 1});
    app->playButton = control("Play", 0, 64, [](OSMusicApp* a) { a->ClickPlayButton(); });
    app->nextButton = control("Next", 90, 44, [](OSMusicApp* a) { a->ChangeSong(1); });
    app->likeButton = control("Like", 0, 34, [](OSMusicApp* a) { a->LikeClick(); });
    app->likeButton->SetSprite(P::Sprite("music/like"));
    app->likeButton->Owner()->Transform().SetAnchoredPosition({kControlsX, -135});
    P::Paint(app->likeButton.Get(), kWhite50);

    // All songs and liked songs.
    auto* list = P::Stretched(content, "Songs");
    list->Transform().SetOffsetMin({80, 15});
    list->Transform().SetOffsetMax({-20, -15});
    app->songList = list->AddComponent<engine::CanvasGroup>();
    list->AddComponent<engine::RectMask2D>();
    auto* rows = P::Child(list, "Rows", {0, 0}, {0, 0}, {0.5f, 1});
    rows->Transform().SetAnchors({0, 1}, {1, 1});
    // With the pivot at the top, the container grows downwards when LayOutRows() changes its
    // height.
    rows->Transform().SetPivot({0.5f, 1});
    auto* scroll = list->AddComponent<engine::ScrollRect>();
    scroll->SetContent(&rows->Transform());
    scroll->SetHorizontal(false);
    app->rowsParent = rows;
    for (int i = 0; i < static_cast<int>(app->songs.size()); ++i) {
        auto* row = BuildRow(window, rows, i, app->accentColor);
        row->Initialize(i);
        app->rows.emplace_back(row);
    }
    app->LayOutRows();
    // The list starts hidden to match _selSection 0, the player view.
    list->SetActive(false);

    // The desktop widget: its labels, cover, played bar and play/pause button.
    if (widget) {
        // The parts are found by child name. One that is missing leaves its reference empty, and
        // the code that writes to the widget tests each reference first.
        if (auto* o = widget->Find("Title")) app->widgetTitle = o->GetComponent<engine::Text>();
        if (auto* o = widget->Find("Band")) app->widgetAuthor = o->GetComponent<engine::Text>();
        if (auto* o = widget->Find("Cover")) app->widgetCover = o->GetComponent<engine::Image>();
        if (auto* o = widget->Find("Played")) app->widgetPlayed = o->GetComponent<engine::Image>();
        if (auto* o = widget->Find("PlayButton/Play")) app->widgetPlayIcon = o->GetComponent<engine::Image>();
        if (auto* o = widget->Find("PlayButton/Pause")) app->widgetPauseIcon = o->GetComponent<engine::Image>();
        // For the pointer: the keys reach the same work by the player's own button.
        if (auto* o = widget->Find("PlayButton"))
            if (auto* button = o->GetComponent<engine::Image>())
                P::MakeButton(button, [ref] {
                    if (auto* a = ref.Get()) a->ClickPlayButton();
                }, false);
    }
    app->_inited = true;
    return app;
}

// A step of 0 stays on the first song but passes through PlaySong(), which fills in the labels and
// covers. Playback stays paused.
void OSMusicApp::Start() { ChangeSong(0); }

void OSMusicApp::OnDestroy() {
    // Another player may have taken over Instance by now, and clearing it then would cut that one
    // off.
    if (Instance == this) Instance = nullptr;
}

// Playing is only this clock. At the song's end ChangeSong(1) moves on and leaves _isPlaying
// alone, so the catalogue repeats from the start after the last song. Time beyond the end is
// dropped, as PlaySong() starts again from 0.
void OSMusicApp::Update() {
    if (!_inited || !_isPlaying || songs.empty()) return;
    _songTime += engine::Time::DeltaTime();
    ShowProgress();
    if (_songTime / Length(songs[static_cast<std::size_t>(_currentSong)]) >= 1.0f) ChangeSong(1);
}

void OSMusicApp::ShowProgress() {
    if (songs.empty()) return;
    const float fill = std::min(1.0f, _songTime / Length(songs[static_cast<std::size_t>(_currentSong)]));
    // In whole units of the bars' lengths: a frame that moves neither bar changes nothing on screen
    // (the software renderer redraws the window at any change).
    if (auto* bar = progressBar.Get()) {
        // With a bar 360 wide and a song of 180 s, 1.25 s gives 2.5 units, floored to 2, so the
        // fill is 2/360. It next changes at 1.5 s, when 3 units are reached.
        const float width = std::max(1.0f, bar->Owner()->Transform().SizeDelta().x);
        const float shown = std::floor(fill * width) / width;
        if (shown != bar->FillAmount()) bar->SetFillAmount(shown);
    }
    if (auto* played = widgetPlayed.Get()) {
        // The widget's bar grows from its left end over the track.
        auto& rect = played->Owner()->Transform();
        // The full width is 150 and the least is 6: a fill of 0.5 gives 75, while 0.03 gives 4.5,
        // floored to 4 and raised to 6.
        const float width = std::max(6.0f, std::floor(150.0f * fill));
        if (width != rect.SizeDelta().x) rect.SetSizeDelta({width, rect.SizeDelta().y});
    }
}

// Here id is a step from the current song, not an index. With 5 songs, -1 from song 0 lands on 4,
// and 1 from song 4 lands on 0. A longer step past either end also lands on the opposite end,
// without carrying the remainder.
void OSMusicApp::ChangeSong(int id) {
    if (!_inited || songs.empty()) return;
    const int count = static_cast<int>(songs.size());
    int next = _currentSong + id;
    if (next < 0) next = count - 1;
    if (next >= count) next = 0;
    PlaySong(next);
}

// Makes a song current and rewinds it, without touching _isPlaying: choosing a song while paused
// shows it but does not start the clock. An id out of range is ignored, which also covers an empty
// catalogue.
void OSMusicApp::PlaySong(int id) {
    if (!_inited || id < 0 || id >= static_cast<int>(songs.size())) return;
    const auto at = static_cast<std::size_t>(id);
    // The old row is found through _currentSong, so this must come before the index changes. When
    // the same song is chosen again its row is not stopped.
    if (id != _currentSong && static_cast<std::size_t>(_currentSong) < rows.size())
        if (auto* old = rows[static_cast<std::size_t>(_currentSong)].Get()) old->Stop();
    if (at < rows.size())
        if (auto* row = rows[at].Get()) {
            // Play() leaves the row unpaused, so the player's real state has to be applied after
            // it, not before.
            row->Play();
            // The indicator holds still while the player is paused.
            row->Pause(!_isPlaying);
        }
    _currentSong = id;
    const Song& song = songs[at];
    if (cover) cover->SetSprite(song.albumCover);
    if (title) title->SetText(song.title);
    if (author) author->SetText(song.author);
    if (lyrics) lyrics->SetText(song.text);
    if (widgetTitle) widgetTitle->SetText(song.title);
    if (widgetAuthor) widgetAuthor->SetText(song.author);
    if (widgetCover) widgetCover->SetSprite(song.albumCover);
    _songTime = 0;
    // Update() does not draw progress while paused, so the rewound bars are drawn here.
    ShowProgress();
    const bool liked = at < Likes.size() && Likes[at];
    FadeColour(likeButton.Get(), liked ? accentColor : kWhite50, AnimationsLevel() == 0 ? 0.0f : 0.25f);
}

// Flips between playing and paused for the player's button, the widget's button, a press on the
// current row and CloseApp(). The clock is not reset, so playing resumes where it stopped. The
// picture follows the design level of the last OpenApp().
void OSMusicApp::ClickPlayButton() {
    if (!_inited || songs.empty()) return;
    _isPlaying = !_isPlaying;
    if (widgetPauseIcon) widgetPauseIcon->Owner()->SetActive(_isPlaying);
    if (widgetPlayIcon) widgetPlayIcon->Owner()->SetActive(!_isPlaying);
    if (static_cast<std::size_t>(_currentSong) < rows.size())
        if (auto* row = rows[static_cast<std::size_t>(_currentSong)].Get()) row->Pause(!_isPlaying);
    const std::string style = _appsDesignLevel >= 1 ? "rounded" : "default";
    if (playButton) playButton->SetSprite(ButtonSprite((_isPlaying ? "pause_button_" : "play_button_") + style));
}

Color OSMusicApp::SectionColour() const { return _isLight ? Color{0, 0, 0, 100.0f / 255.0f} : Color::White(); }

// Applies the shell's settings at each opening: which sections exist, which button pictures are
// used, and the colours and fonts for the light or dark theme. It can run while a song started
// from the widget is playing, so it must not disturb the clock.
void OSMusicApp::OpenApp(int appDesignLevel, bool isLight) {
    _appsDesignLevel = appDesignLevel;
    _isLight = isLight;
    auto* shell = OSPreview::Instance;
    // Element 7 needs a list of at least 8. A shorter list or a missing shell counts as level 0,
    // which hides the sections.
    _level = shell && shell->appLevels.size() > 7 ? shell->appLevels[7] : 0;
    const bool sections = _level > 1;
    if (sectionsPanel) sectionsPanel->SetActive(sections);
    if (playerView) playerView->Owner()->Transform().SetOffsetMin({sections ? 60.0f : 0.0f, 0});
    if (songList) songList->Owner()->Transform().SetOffsetMin({sections ? 80.0f : 20.0f, 15});
    // Level 2 shows three section buttons, and level 3 adds the lyrics button.
    if (sectionButtons[3]) sectionButtons[3]->Owner()->Parent()->SetActive(_level >= 3);
    const std::string style = appDesignLevel >= 1 ? "rounded" : "default";
    // The middle button shows what a press does (a song may have been started from the widget).
    if (playButton) playButton->SetSprite(ButtonSprite((_isPlaying ? "pause_button_" : "play_button_") + style));
    if (previousButton) previousButton->SetSprite(ButtonSprite("next_button_" + style));
    if (nextButton) nextButton->SetSprite(ButtonSprite("next_button_" + style));
    const Color base = isLight ? Color::Black() : Color::White();
    const bool rich = appDesignLevel >= 1;
    // From design level 1 the ink is softened through its alpha. On a light theme the title gets
    // 200/255 and the author and icons 150/255. On a dark theme only the author is softened, to
    // 200/255. At level 0 they are opaque.
    const Color titleInk{base.r, base.g, base.b, rich && isLight ? 200.0f / 255.0f : 1.0f};
    const Color authorInk{base.r, base.g, base.b, rich ? (isLight ? 150.0f : 200.0f) / 255.0f : 1.0f};
    const Color iconInk{base.r, base.g, base.b, rich && isLight ? 150.0f / 255.0f : 1.0f};
    if (title) title->SetColor(titleInk);
    if (author) author->SetColor(authorInk);
    if (lyrics) lyrics->SetColor(titleInk);
    for (auto* b : {previousButton.Get(), playButton.Get(), nextButton.Get()})
        if (b) P::Paint(b, iconInk);
    for (std::size_t i = 0; i < sectionButtons.size(); ++i)
        if (auto* b = sectionButtons[i].Get()) {
            // A colour fade left from SelectSection() would end in the old theme's colour, so it
            // is stopped before the new one is set.
            engine::Tweens::Kill(b);
            b->SetColor(static_cast<int>(i) == _selSection ? accentColor : SectionColour());
        }
    const std::string font = shell ? shell->font : std::string("Sans");
    for (auto& r : rows)
        if (auto* row = r.Get()) row->UpdateDesign(appDesignLevel, isLight, font);
    // A paused song is shown afresh from its beginning. A playing one is skipped because
    // PlaySong() would rewind it.
    if (!_isPlaying) PlaySong(_currentSong);
}

// Returns to the player section and pauses. The test on _isPlaying is needed because
// ClickPlayButton() is a toggle and would start a paused player.
void OSMusicApp::CloseApp() {
    SelectSection(0);
    if (_isPlaying) ClickPlayButton();
}

// Sections 0 (cover) and 3 (lyrics) share the player view, and 1 (all songs) and 2 (liked songs)
// share the list. The two views are therefore faded only when the choice crosses from one pair to
// the other, and going from 1 to 2 just filters the rows again. Choosing the current section does
// nothing.
void OSMusicApp::SelectSection(int id) {
    if (id == _selSection || id < 0 || id > 3) return;
    if (auto* b = sectionButtons[static_cast<std::size_t>(_selSection)].Get()) {
        engine::Tweens::Kill(b);
        engine::Tweens::GraphicColor(b, SectionColour(), 0.25f).SetEase(engine::Ease::InOutSine);
    }
    const bool wasList = _selSection == 1 || _selSection == 2;
    const bool isList = id == 1 || id == 2;
    if (wasList && !isList) {
        // Fades still running from a quick earlier switch would work against the new ones, so both
        // views are cleared of tweens first.
        engine::Tweens::Kill(playerView.Get());
        engine::Tweens::Kill(songList.Get());
        ui::Fade::In(playerView.Get());
        ui::Fade::Out(songList.Get());
    } else if (!wasList && isList) {
        engine::Tweens::Kill(playerView.Get());
        engine::Tweens::Kill(songList.Get());
        ui::Fade::Out(playerView.Get());
        ui::Fade::In(songList.Get());
    }
    if (id == 0 || id == 3) {
        // Lyrics and cover occupy the same place on the left, so exactly one of them is active.
        if (lyrics) lyrics->Owner()->SetActive(id == 3);
        if (coverGroup) coverGroup->SetActive(id == 0);
    } else {
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (auto* row = rows[i].Get()) {
                // Tells the row that it is in the liked list, where taking the like away must also
                // hide it.
                row->isFavourite = id == 2;
                row->Owner()->SetActive(id == 1 || (i < Likes.size() && Likes[i]));
            }
        // LayOutRows() skips inactive rows, so it has to run after they have been switched on or
        // off.
        LayOutRows();
    }
    _selSection = id;
    if (auto* b = sectionButtons[static_cast<std::size_t>(id)].Get()) {
        engine::Tweens::Kill(b);
        engine::Tweens::GraphicColor(b, accentColor, 0.25f).SetEase(engine::Ease::InOutSine);
    }
}

// Stacks the active rows from the top and fits the container to them. Rows are 64 high with gaps
// of 8, so two visible rows are centred at -32 and -104, and the height is 144 less the last gap,
// 136. With no visible row the height is held at 0 instead of -8.
void OSMusicApp::LayOutRows() {
    float y = 0;
    for (auto& ref : rows) {
        auto* row = ref.Get();
        if (!row || !row->Owner()->ActiveSelf()) continue;
        row->Owner()->Transform().SetAnchoredPosition({0, -(kRowHeight / 2 + y)});
        y += kRowHeight + kRowGap;
    }
    if (auto* parent = rowsParent.Get()) parent->Transform().SetSizeDelta({0, std::max(0.0f, y - kRowGap)});
}

// Flips a like and recolours the player's heart if that song is current. The heart in the row is
// left to the caller: OnLikeClick() fades its own, and LikeClick() paints the row's.
void OSMusicApp::ListLikeClick(int id) {
    if (id < 0 || static_cast<std::size_t>(id) >= Likes.size()) return;
    const auto at = static_cast<std::size_t>(id);
    Likes[at] = !Likes[at];
    if (id == _currentSong) FadeColour(likeButton.Get(), Likes[at] ? accentColor : kWhite50, AnimationsLevel() == 0 ? 0.0f : 0.25f);
}

void OSMusicApp::LikeClick() {
    if (!_inited || songs.empty()) return;
    ListLikeClick(_currentSong);
    const auto at = static_cast<std::size_t>(_currentSong);
    if (at < rows.size())
        if (auto* row = rows[at].Get()) {
            // A press on the row may have left a fade running, which would overwrite the colour
            // painted next.
            engine::Tweens::Kill(row->likeButton.Get());
            P::Paint(row->likeButton.Get(), row->LikeColour(Likes[at]));
        }
}
