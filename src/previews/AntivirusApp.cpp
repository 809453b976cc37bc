/*
 * Runs a mock antivirus window with three sections: a scan that types out lines beside a filling
 * bar, a cloud protection switch and a timed clean-up. Build creates all the widgets and hooks the
 * window's open and close events; OpenApp then decides by the app's level which sections can be
 * reached. Scan and clean-up are coroutines, each guarded by a flag that ignores clicks while it
 * runs. The shell's animation level picks between instant changes, plain tweens and, at level 2,
 * bounces, typing and staged fades. Widgets are held through Refs and tested before use.
 */
#include "previews/AntivirusApp.h"

#include <algorithm>

#include "core/Animations.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "previews/OSApp.h"
#include "previews/OSDesktopParts.h"
#include "previews/OSPreview.h"
#include "ui/Fade.h"

using engine::Color;
using engine::GameObject;
using engine::Ref;
using engine::TextAnchor;
using engine::Vector2;
using P = OSDesktopParts;

namespace {

const Color kInk{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1};
const Color kIconGrey{0.3f, 0.32f, 0.36f, 1};
// Indexed by section number, in the same order as the buttons and panels.
constexpr std::array<const char*, 3> kSectionIcons{"antivirus/scan", "antivirus/cloud", "antivirus/clean"};

// Makes a label and enters it in the window's theme and font lists. The text list and its light
// and dark colour lists run in parallel, so each label must add exactly one entry to all three.
// The alpha goes only into the theme colours; the label itself starts with full ink.
engine::Text* InkLabel(OSApp* window, GameObject* parent, std::string name, std::string_view text, int size, Vector2 position, Vector2 box,
                       TextAnchor align, float alpha = 1.0f) {
    auto* label = P::Label(parent, std::move(name), text, size, position, box, kInk, align);
    window->themeTexts.emplace_back(label);
    window->themeTextLightColors.push_back(Color{kInk.r, kInk.g, kInk.b, alpha});
    window->themeTextDarkColors.push_back(Color{1, 1, 1, alpha});
    window->fontTexts.emplace_back(label);
    return label;
}

// A bar: a themed track and a horizontal fill over it.
engine::Image* Bar(OSApp* window, GameObject* parent, const char* name, Vector2 position, Vector2 size, Color fill) {
    auto* track = P::Sliced(parent, name, position, size, 10, Color{0, 0, 0, 0.1f});
    window->themeImages.emplace_back(track);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.1f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.12f});
    auto* bar = P::Child(track->Owner(), "Fill", {0, 0}, size)->AddComponent<engine::Image>();
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Horizontal);
    bar->SetFillAmount(0);
    bar->SetColor(fill);
    return bar;
}

void Show(engine::CanvasGroup* group, bool on) {
    if (!group) return;
    // A fade still running would go on changing the alpha after it is set here.
    engine::Tweens::Kill(group);
    group->Owner()->SetActive(on);
    group->SetAlpha(on ? 1.0f : 0.0f);
}

}  // namespace

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. An "é",
// stored as C3 A9, counts once.
std::size_t AntivirusApp::Characters(std::string_view line) {
    return static_cast<std::size_t>(std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Cuts only where a character starts, so a partly typed line is never broken inside a multi-byte
// character. For "aéb" and a count of 2 it stops at the "b" and returns the three bytes of "aé". A
// count beyond the end gives the whole line.
std::string AntivirusApp::FirstCharacters(std::string_view line, std::size_t count) {
    std::size_t at = 0, seen = 0;
    while (at < line.size()) {
        if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80) {
            if (seen == count) break;
            ++seen;
        }
        ++at;
    }
    return std::string(line.substr(0, at));
}

// The rest after a line. Below level 2 it is a flat half second; at level 2 the typing time is
// taken off. With a TypingRate of 50, a line of 10 characters has typed for 0.2 s and rests 0.3 s,
// and one of 25 or more does not rest.
float AntivirusApp::LinePause(std::string_view line, int animationsLevel) {
    if (animationsLevel != 2) return 0.5f;
    const float pause = 0.5f - static_cast<float>(Characters(line)) / TypingRate;
    return pause > 0.0f ? pause : 0.0f;
}

// The component sits on `host` while its widgets go under `content`. Listeners and button actions
// capture a Ref and test it, since the window and its buttons can call them at any later time.
AntivirusApp* AntivirusApp::Build(OSApp* window, GameObject* content, GameObject* host) {
    auto* app = host->AddComponent<AntivirusApp>();
    app->_osApp = window;
    Ref<AntivirusApp> ref(app);
    window->OnAppOpenedAction.AddListener([ref](int level, bool light) {
        if (auto* a = ref.Get()) a->OpenApp(level, light);
    });
    window->OnAppClosedAction.AddListener([ref] {
        if (auto* a = ref.Get()) a->CloseApp();
    });

    // The section buttons down the left side.
    auto* sections = P::Child(content, "Sections", {25, 0}, {50, 0}, {0, 0.5f});
    // Stretched over the full height of the content, 50 wide. The panels below leave the same 50
    // units free on their left.
    sections->Transform().SetAnchors({0, 0}, {0, 1});
    sections->Transform().SetSizeDelta({50, 0});
    app->sectionsPanel = sections;
    for (int i = 0; i < 3; ++i) {
        // Buttons hang from the top in steps of 54, at -36, -90 and -144; being 42 high, they
        // leave gaps of 12. The first has the accent colour because its panel is the one left
        // visible.
        auto* button = P::Sliced(sections, "Section" + std::to_string(i), {0, -36.0f - 54.0f * static_cast<float>(i)}, {42, 42}, 3,
                                 i == 0 ? app->accentColor : Color::White(), {0.5f, 1});
        P::Picture(button->Owner(), "Icon", P::Sprite(kSectionIcons[static_cast<std::size_t>(i)]), {0, 0}, {24, 24}, kIconGrey);
        app->sectionButtons[static_cast<std::size_t>(i)] = button;
        P::MakeButton(button, [ref, i] {
            if (auto* a = ref.Get()) a->SelectSection(i);
        });
    }
    // Makes a section's panel with a CanvasGroup, which SelectSection fades. All but the first
    // start inactive.
    auto panel = [&](const char* name, int i) {
        auto* p = P::Stretched(content, name);
        p->Transform().SetOffsetMin({50, 0});
        app->sectionPanels[static_cast<std::size_t>(i)] = p->AddComponent<engine::CanvasGroup>();
        if (i != 0) p->SetActive(false);
        return p;
    };
    auto roundButton = [&](GameObject* parent, const char* name, Vector2 at, float size, Color color) {
        auto* disc = P::Picture(parent, name, P::Sprite("antivirus/disc"), at, {size, size}, color);
        return disc;
    };

    // 0: the fast scan.
    auto* scan = panel("FastScan", 0);
    app->fastScanPanel = scan;
    auto* scanButton = roundButton(scan, "ScanButton", {0, 20}, 180, app->accentColor);
    P::Picture(scanButton->Owner(), "Shield", P::Sprite("antivirus/shield-big"), {0, 4}, {100, 100});
    app->fastScanButton = scanButton;
    InkLabel(window, scanButton->Owner(), "Label", "Fast scan", 18, {0, -118}, {220, 30}, TextAnchor::MiddleCenter);
    P::MakeButton(scanButton, [ref] {
        if (auto* a = ref.Get()) a->FastScan();
    });
    // The progress and finished texts share a place to the right of the button's later position,
    // so both stay hidden until a scan needs them.
    auto* progress = InkLabel(window, scan, "Progress", "", 16, {150, 40}, {360, 190}, TextAnchor::UpperLeft);
    progress->SetWrap(false);
    progress->Owner()->SetActive(false);
    app->fastScanProgressText = progress;
    auto* finished = InkLabel(window, scan, "Finished", FinishedText, 19, {150, 40}, {360, 120}, TextAnchor::MiddleLeft);
    finished->SetWrap(true);
    finished->Owner()->SetActive(false);
    app->fastScanFinishedText = finished;
    auto* scanBar = Bar(window, scan, "ProgressBar", {150, -90}, {340, 10}, app->accentColor);
    app->fastScanProgressBar = scanBar;
    // Shown from the first scan, when the button has moved aside.
    scanBar->Owner()->Parent()->SetActive(false);

    // 1: cloud security.
    auto* cloud = panel("CloudSecurity", 1);
    auto* cloudButton = roundButton(cloud, "CloudButton", {0, 30}, 180, Color{0, 0, 0, 0.06f});
    // The discs on this page and the next are tinted by the theme, so each adds one entry to the
    // image list and to both colour lists.
    window->themeImages.emplace_back(cloudButton);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.06f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.08f});
    app->cloudSecurityButton = cloudButton;
    // Ring and icon start red to match the "off" text; CloudSecurity recolours the two together.
    app->cloudSecurityStroke = P::Picture(cloudButton->Owner(), "Stroke", P::Sprite("antivirus/ring"), {0, 0}, {180, 180}, app->lightRedColor);
    app->cloudSecurityIcon = P::Picture(cloudButton->Owner(), "Icon", P::Sprite("antivirus/cloud"), {0, 0}, {96, 96}, app->lightRedColor);
    app->cloudSecurityText = InkLabel(window, cloud, "State", CloudOffText, 20, {0, -100}, {420, 34}, TextAnchor::MiddleCenter);
    P::MakeButton(cloudButton, [ref] {
        if (auto* a = ref.Get()) a->CloudSecurity();
    });

    // 2: cleaning.
    auto* clean = panel("Cleaning", 2);
    auto* cleanButton = roundButton(clean, "CleaningButton", {0, 40}, 170, Color{0, 0, 0, 0.06f});
    window->themeImages.emplace_back(cleanButton);
    window->themeLightColors.push_back(Color{0, 0, 0, 0.06f});
    window->themeDarkColors.push_back(Color{1, 1, 1, 0.08f});
    app->cleaningButton = cleanButton;
    app->cleaningIcon = P::Picture(cleanButton->Owner(), "Icon", P::Sprite("antivirus/clean"), {0, 0}, {90, 90}, app->accentColor);
    InkLabel(window, clean, "Label", "Clean up", 18, {0, -70}, {300, 30}, TextAnchor::MiddleCenter);
    app->cleaningProgressBar = Bar(window, clean, "ProgressBar", {0, -110}, {340, 10}, app->accentColor);
    P::MakeButton(cleanButton, [ref] {
        if (auto* a = ref.Get()) a->Cleaning();
    });
    return app;
}

// With no shell the level is 0, so every change happens at once.
int AntivirusApp::AnimationsLevel() const { return OSPreview::Instance ? OSPreview::Instance->animationsLevel : 0; }

// Sets the window up for the app's level each time it opens; both arguments are ignored. Up to
// level 1 only the scan is offered and its panel takes the full width. Level 2 adds the button
// column with the cloud section, level 3 the cleaning.
void AntivirusApp::OpenApp(int, bool) {
    auto* shell = OSPreview::Instance;
    // This app's level is entry 8, so the list must hold at least nine; otherwise level 0 applies.
    _level = shell && shell->appLevels.size() > 8 ? shell->appLevels[8] : 0;
    const bool sections = _level > 1;
    if (sectionsPanel) sectionsPanel->SetActive(sections);
    for (auto& p : sectionPanels)
        if (p) p->Owner()->Transform().SetOffsetMin({sections ? 50.0f : 0.0f, 0});
    if (sectionButtons[2]) sectionButtons[2]->Owner()->SetActive(_level >= 3);
    // Returns to the scan without a fade, since a section left selected earlier may no longer have
    // a button. It does nothing if the scan is already selected.
    SelectSection(0, 0);
}

// Moves the highlight and the visible panel to section `id`. Choosing the current section or a
// number outside 0 to 2 changes nothing. A time of zero, which animation level 0 forces, switches
// at once.
void AntivirusApp::SelectSection(int id, float time) {
    if (id == _selSection || id < 0 || id > 2) return;
    const int anim = AnimationsLevel();
    if (anim == 0) time = 0;
    // Recolours a button through P::Paint, at once or tweened. The old tween is killed first, or
    // two quick clicks would leave two of them working on one button.
    auto colour = [time](engine::Image* b, Color c) {
        if (!b) return;
        engine::Tweens::Kill(b);
        if (time <= 0) {
            P::Paint(b, c);
            return;
        }
        engine::Tweens::Colour([b] { return b->GetColor(); }, [b](Color v) { P::Paint(b, v); }, c, time, b, b, "color")
            .SetEase(engine::Ease::InOutSine);
    };
    const auto previous = static_cast<std::size_t>(_selSection);
    const auto next = static_cast<std::size_t>(id);
    colour(sectionButtons[previous].Get(), Color::White());
    colour(sectionButtons[next].Get(), accentColor);
    auto* out = sectionPanels[previous].Get();
    auto* in = sectionPanels[next].Get();
    if (time <= 0) {
        Show(out, false);
        Show(in, true);
    } else {
        // A panel may still be fading from the last click; both must be free before new fades
        // start.
        engine::Tweens::Kill(out);
        engine::Tweens::Kill(in);
        // A cross-fade, or at the richest level out and then in.
        ui::Fade::Out(out, time);
        // Shown only if still chosen when its delay ends (a quicker click has moved on).
        auto show = [ref = Ref<AntivirusApp>(this), id, group = Ref<engine::CanvasGroup>(in), time] {
            auto* a = ref.Get();
            if (a && a->_selSection == id) ui::Fade::In(group.Get(), time);
        };
        // At level 2 the new panel waits until the old one has had `time` to fade. By the time the
        // callback runs, the assignment at the end of this method has stored the new section.
        if (anim == 2) {
            auto wait = engine::Tweens::NewSequence();
            wait.AppendInterval(time);
            wait.AppendCallback(show);
        } else {
            // Stored before the call, because `show` compares it with `id` and would otherwise do
            // nothing.
            _selSection = id;
            show();
        }
    }
    _selSection = id;
}

// A short press effect: up to 1.05 and back, 0.35 s in all.
void AntivirusApp::Bounce(engine::Image* button) {
    if (!button) return;
    auto* rect = &button->Owner()->Transform();
    engine::Tweens::Kill(rect);
    // A click during a bounce starts again from normal size, not from the enlarged one.
    rect->SetLocalScale({1, 1});
    auto s = engine::Tweens::NewSequence();
    s.Append(engine::Tweens::Scale(rect, 1.05f, 0.15f).SetEase(engine::Ease::InQuad));
    s.AppendInterval(0.05f);
    s.Append(engine::Tweens::Scale(rect, 1.0f, 0.15f).SetEase(engine::Ease::OutQuad));
}

// Clears what the last scan left behind, then starts ScanRoutine. Clicks during a scan are
// ignored.
void AntivirusApp::FastScan() {
    if (_fastScan) return;
    _fastScan = true;
    _fillTarget = 0;
    if (auto* bar = fastScanProgressBar.Get()) {
        // Without the kills, tweens left from the last scan could move the bar or fade the texts
        // during this one.
        engine::Tweens::Kill(bar);
        bar->SetFillAmount(0);
    }
    if (auto* done = fastScanFinishedText.Get()) {
        engine::Tweens::Kill(done);
        done->Owner()->SetActive(false);
    }
    if (auto* text = fastScanProgressText.Get()) {
        engine::Tweens::Kill(text);
        text->Owner()->SetActive(true);
        // The last scan may have faded this text out, so its alpha has to be restored.
        text->SetAlpha(1.0f);
        text->SetText("");
    }
    // If nothing is running after the start, the flag is released, or every later click would be
    // ignored.
    if (!StartRoutine(ScanRoutine()).IsRunning()) _fastScan = false;
}

// Moves the button aside, writes the lines one after another while the bar fills, then swaps the
// log for the finished text. The animation level is read once, so a change during the scan cannot
// mix two styles. Widgets are fetched again after the waits because they may have gone in the
// meantime.
engine::Routine AntivirusApp::ScanRoutine() {
    const int anim = AnimationsLevel();
    if (anim == 2) {
        Bounce(fastScanButton.Get());
        // As long as the bounce, so the slide starts when it has ended.
        co_await engine::WaitSeconds(0.35);
    }
    if (auto* button = fastScanButton.Get()) {
        auto* rect = &button->Owner()->Transform();
        // True only while the button is still near the centre. After the first scan it rests at
        // -150 and later scans skip the move and its wait.
        if (rect->AnchoredPosition().x > -100) {
            if (anim == 0) {
                rect->SetAnchoredPosition({-150, rect->AnchoredPosition().y});
            } else {
                engine::Tweens::AnchorPosX(rect, -150, 0.5f).SetEase(engine::Ease::InOutSine);
                // The wait follows the slide.
                co_await engine::WaitSeconds(1.0);
            }
        }
    }
    if (auto* bar = fastScanProgressBar.Get()) bar->Owner()->Parent()->SetActive(true);
    // Holds the finished lines; the line being typed is added to it for display only.
    std::string written;
    for (const char* line : _fastScanStrings) {
        // The goal is summed on its own, not read from the bar, whose tween may be cut short.
        // After three lines it is 0.5 whatever the bar shows.
        _fillTarget += 1.0f / 6.0f;
        if (auto* bar = fastScanProgressBar.Get()) {
            engine::Tweens::Kill(bar);
            if (anim == 0) bar->SetFillAmount(_fillTarget);
            else engine::Tweens::FillAmount(bar, _fillTarget, 0.5f);
        }
        if (anim == 2) {
            // One character per 1/50 s of elapsed time.
            const std::size_t total = Characters(line);
            float typed = 0;
            std::size_t shown = 0;
            while (shown < total) {
                co_await engine::NextFrame();
                // Progress follows elapsed time, not frames: at a rate of 50, a slow frame of 0.1
                // s adds five characters. The minimum below stops at the line's end when a frame
                // overshoots.
                typed += engine::Time::DeltaTime() * TypingRate;
                shown = std::min(total, static_cast<std::size_t>(typed));
                if (auto* text = fastScanProgressText.Get()) text->SetText(written + FirstCharacters(line, shown));
            }
            written += line;
        } else {
            written += line;
            if (auto* text = fastScanProgressText.Get()) text->SetText(written);
        }
        const float pause = LinePause(line, anim);
        // At level 2, typing and pause together last about half a second for a short line, which
        // gives the bar's half-second tween time to arrive.
        if (pause > 0) co_await engine::WaitSeconds(pause);
    }
    if (anim == 0) {
        if (auto* text = fastScanProgressText.Get()) text->Owner()->SetActive(false);
        if (auto* done = fastScanFinishedText.Get()) {
            done->Owner()->SetActive(true);
            done->SetAlpha(1.0f);
        }
    } else {
        Animations::CloseImage(fastScanProgressText.Get(), 0.25f, 0.0f);
        if (auto* done = fastScanFinishedText.Get()) {
            // Starts invisible, so the text does not flash up before its fade.
            done->SetAlpha(0.0f);
            Animations::OpenImage(done, 0.25f, 0.25f, 1.0f);
        }
    }
    // Keeps further clicks out for half a second while the two texts change over.
    co_await engine::WaitSeconds(0.5);
    _fastScan = false;
}

// Flips the state and recolours ring and icon. No guard is needed against quick clicks: the
// running tweens are killed and new ones head for the latest state. The text changes at once,
// ahead of the colours.
void AntivirusApp::CloudSecurity() {
    _cloudSecurityEnabled = !_cloudSecurityEnabled;
    const Color to = _cloudSecurityEnabled ? lightBlueColor : lightRedColor;
    const float time = AnimationsLevel() == 0 ? 0.0f : 0.5f;
    for (auto* g : {cloudSecurityStroke.Get(), cloudSecurityIcon.Get()}) {
        if (!g) continue;
        engine::Tweens::Kill(g);
        if (time <= 0) g->SetColor(to);
        else engine::Tweens::GraphicColor(g, to, time).SetEase(engine::Ease::InOutSine);
    }
    if (cloudSecurityText) cloudSecurityText->SetText(_cloudSecurityEnabled ? CloudOnText : CloudOffText);
    if (AnimationsLevel() == 2) Bounce(cloudSecurityButton.Get());
}

// Turns bar and icon orange, empties the bar and starts the three-second routine. Clicks are
// ignored until it has filled the bar.
void AntivirusApp::Cleaning() {
    if (_cleaning) return;
    _cleaning = true;
    for (auto* g : {cleaningProgressBar.Get(), cleaningIcon.Get()}) {
        if (!g) continue;
        // The last run's fade back to the accent colour may still be going and would paint over
        // the orange.
        engine::Tweens::Kill(g);
        g->SetColor(lightOrangeColor);
    }
    if (auto* bar = cleaningProgressBar.Get()) bar->SetFillAmount(0);
    if (AnimationsLevel() == 2) Bounce(cleaningButton.Get());
    if (!StartRoutine(CleaningRoutine()).IsRunning()) _cleaning = false;
}

// Fills the bar over three seconds at every animation level; only the colour change at the end
// depends on the level.
engine::Routine AntivirusApp::CleaningRoutine() {
    float t = 0;
    while (t < 3.0f) {
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
        // Eased at both ends, so half the bar is full at 1.5 s. The last frame usually passes 3 s,
        // and the minimum holds the value at 1.
        if (auto* bar = cleaningProgressBar.Get()) bar->SetFillAmount(engine::Evaluate(engine::Ease::InOutSine, std::min(1.0f, t / 3.0f)));
    }
    const float time = AnimationsLevel() == 0 ? 0.0f : 0.25f;
    for (auto* g : {cleaningProgressBar.Get(), cleaningIcon.Get()}) {
        if (!g) continue;
        if (time <= 0) g->SetColor(accentColor);
        else engine::Tweens::GraphicColor(g, accentColor, time).SetEase(engine::Ease::InOutSine);
    }
    // Released while the colours may still be fading, so a new clean-up can start straight away;
    // Cleaning kills those fades first.
    _cleaning = false;
}

void AntivirusApp::OnDisable() {
    // The routines end with the object; their flags must not stay set.
    _fastScan = false;
    _cleaning = false;
}
