// The keynote of a paid presentation: per product a timed reveal of the company, the product, its
// highlights and its device, then an overview of six panels; one click hurries a stage, the next moves on.
#include <exception>
#include <optional>
#include <string>

#include "core/Animations.h"
#include "engine/Canvas.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/DefaultDesigns.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Routine.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "previews/MobileOSPreview.h"
#include "release/Presentation.h"
#include "release/Rating.h"
#include "ui/Builders.h"

namespace {
constexpr engine::Ease Smooth = engine::Ease::InOutSine;
// About 0.78, close to the 0.8 that the hint reaches when it fades in by itself.
constexpr float HurriedHint = 200.0f / 255.0f;
// White with no opacity. The reveal sets this colour and then fades alpha alone, so whatever is
// reset with it comes back in white.
const engine::Color Clear{1, 1, 1, 0};

std::string Dev(const char* field, int slot) { return std::string("Development") + field + std::to_string(slot); }

// Sets the opacity at once and leaves the colour channels as they are. A running tween is stopped
// first, or it would overwrite the value on its next step.
void SetAlpha(engine::Graphic* graphic, float alpha) {
    if (!graphic) return;
    engine::Tweens::Kill(graphic);
    auto c = graphic->GetColor();
    c.a = alpha;
    graphic->SetColor(c);
}

// A device another drawing left in a view's areas gives way to the one drawn now.
void ClearAreas(ComponentDesigns* view) {
    if (!view) return;
    // The children are hidden and the areas themselves left as they are. The two system areas are
    // not touched here.
    for (auto* area : {view->smartphoneArea.Get(), view->tabletArea.Get(), view->cpuArea.Get()})
        if (area)
            for (const auto& child : area->Children()) child->SetActive(false);
}

// The front view draws the body's side beside it, for the design app; on the stage the device stands alone.
void ShowSides(ComponentDesigns* view, bool shown) {
    if (!view) return;
    for (auto [area, path] : {std::pair{view->smartphoneArea.Get(), "smartphoneParent/Views/Side"},
                              std::pair{view->tabletArea.Get(), "tabletParent/Views/Side"}})
        if (auto* side = area ? area->Find(path) : nullptr) side->SetActive(shown);
}

// Places an object horizontally at once and keeps its height. Any slide on the transform is
// stopped first, including one still waiting out its delay, which would otherwise move the object
// away again.
void SetX(engine::GameObject* object, float x) {
    if (!object) return;
    engine::Tweens::Kill(&object->Transform());
    auto at = object->Transform().AnchoredPosition();
    object->Transform().SetAnchoredPosition({x, at.y});
}
}  // namespace

// The shared drawing leaves the stage with its side shown again, as its front view has it elsewhere.
void Presentation::RestoreDeviceSides() {
    ShowSides(keynoteDesign.Get(), true);
    ShowSides(overviewDesign.Get(), true);
}

void Presentation::FadeGraphic(engine::Graphic* graphic, float alpha, float time, float delay) {
    if (graphic) engine::Tweens::GraphicAlpha(graphic, alpha, time).SetDelay(delay).SetEase(Smooth);
}

// Stops the timeline as well as the fades and slides its callbacks have already started, since
// those run on their own once begun. Nothing is put in a final state here: both callers set the
// opacities and positions themselves right afterwards. The cover's routine is a separate matter,
// handled by PresentationAnimation and the _skipped flag.
void Presentation::KillKeynoteTweens() {
    _timeline.Kill(false);
    for (engine::Graphic* g : {backdrop.Get(), line.Get(), cover.Get(), static_cast<engine::Graphic*>(companyName.Get()),
                               static_cast<engine::Graphic*>(tagline.Get()), static_cast<engine::Graphic*>(productName.Get()),
                               static_cast<engine::Graphic*>(closeHint.Get())})
        if (g) engine::Tweens::Kill(g);
    for (auto& group : highlightGroups)
        if (auto* g = group.Get()) engine::Tweens::Kill(g);
    // The fades belong to the graphic and the slides to its transform, so the two names need a
    // second pass.
    for (engine::Text* t : {companyName.Get(), productName.Get()})
        if (t) engine::Tweens::Kill(&t->Transform());
}

// Resets the stage and starts the reveal for the current product. `first` marks the opening
// product, whose backdrop fades in over the selection screen; later ones follow an overview, so
// their backdrop is opaque from the start. The texts and the device come from
// UpdatePresentationComponent, not from here.
void Presentation::PresentationAnimation(bool first) {
    auto* stage = keynote.Get();
    if (!stage) return;
    // Must come before the reset, or a callback or fade of the previous run could still change the
    // stage after it was cleared.
    KillKeynoteTweens();
    stage->SetActive(true);
    // The keynote sits in a layer of its own, which has to be active too for the stage to show.
    if (auto* layer = stage->Parent()) layer->SetActive(true);
    for (engine::Graphic* g : {cover.Get(), line.Get(), static_cast<engine::Graphic*>(productName.Get()),
                               static_cast<engine::Graphic*>(tagline.Get()), static_cast<engine::Graphic*>(companyName.Get()),
                               backdrop.Get()})
        if (g) g->SetColor(Clear);
    for (auto& group : highlightGroups)
        if (auto* g = group.Get()) g->SetAlpha(0.0f);
    // The starting places of the slide at 7.5 seconds. They repeat the positions given in
    // BuildKeynote, because a former product left the names at their end places.
    if (auto* t = companyName.Get()) t->Transform().SetAnchoredPosition({0, 315});
    if (auto* t = productName.Get()) t->Transform().SetAnchoredPosition({50, 0});
    if (auto* d = deviceView.Get()) d->SetActive(false);
    // Hiding the hint also arms the click: while it is hidden, PresentationContinueClick hurries
    // the reveal instead of leaving it.
    if (auto* h = closeHint.Get()) h->Owner()->SetActive(false);
    if (auto* g = backdrop.Get()) {
        if (first) {
            FadeGraphic(g, 1.0f, 0.5f);
        } else {
            SetAlpha(g, 1.0f);
        }
    }
    // Gives the stage the focus, so that Submit from keys or a gamepad reaches it as a click does.
    engine::EventSystem::Instance().SetSelectedGameObject(stage);

    engine::Ref<Presentation> self = this;
    // Wraps a step so that it runs only while the screen still exists. The timeline holds a weak
    // reference through `self`, and a callback that fires after the screen is gone does nothing.
    auto at = [self](auto&& step) {
        return [self, step] {
            if (auto* p = self.Get()) step(*p);
        };
    };
    _timeline = engine::Tweens::NewSequence();
    // The backdrop's fade takes 0.5 seconds, so the selection background goes away just when it is
    // fully covered. Later products have no need of this, as it is already off.
    if (first)
        _timeline.InsertCallback(0.5f, at([](Presentation& p) {
            if (auto* b = p.background.Get()) b->SetActive(false);
        }));
    _timeline.InsertCallback(0.5f, at([](Presentation& p) {
        p.FadeGraphic(p.companyName.Get(), 1.0f, 1.0f);
        p.FadeGraphic(p.tagline.Get(), 1.0f, 1.0f);
    }));
    // The steps overlap little: the company fades in from 0.5 to 1.5 seconds, the product name
    // from 1.75 to 2.75, and the device follows at 3.0.
    _timeline.InsertCallback(1.75f, at([](Presentation& p) { p.FadeGraphic(p.productName.Get(), 1.0f, 1.0f); }));
    // The device appears at once, not by a fade, because the cover inside it has been opaque since
    // second 2 and still hides it.
    _timeline.InsertCallback(3.0f, at([](Presentation& p) {
        if (auto* d = p.deviceView.Get()) d->SetActive(true);
        if (auto* g = p.highlightGroups[0].Get()) engine::Tweens::Fade(g, 1.0f, 1.0f).SetEase(Smooth);
    }));
    _timeline.InsertCallback(4.5f, at([](Presentation& p) { p.FadeGraphic(p.line.Get(), 1.0f, 1.0f); }));
    _timeline.InsertCallback(6.0f, at([](Presentation& p) {
        if (auto* g = p.highlightGroups[1].Get()) engine::Tweens::Fade(g, 1.0f, 1.0f).SetEase(Smooth);
    }));
    // Both names move right by different amounts, from 0 to 120 and from 50 to 290.
    // SkipPresentationAnimation sets the same end values, so a change here belongs there too.
    _timeline.InsertCallback(7.5f, at([](Presentation& p) {
        if (auto* t = p.companyName.Get()) engine::Tweens::AnchorPosX(&t->Transform(), 120.0f, 1.0f).SetEase(Smooth);
        if (auto* t = p.productName.Get()) engine::Tweens::AnchorPosX(&t->Transform(), 290.0f, 1.0f).SetEase(Smooth);
    }));
    // From here on the hint is active, and the next click leads to the overview.
    _timeline.InsertCallback(9.0f, at([](Presentation& p) {
        if (auto* h = p.closeHint.Get()) {
            h->SetColor(Clear);
            h->Owner()->SetActive(true);
            p.FadeGraphic(h, 0.8f, 0.5f);
        }
    }));

    // A routine left from the previous product would otherwise fade this product's cover at its
    // own, earlier time.
    StopRoutine(_coverRoutine);
    _coverRoutine = StartRoutine(UpdateDesignEnum());
}

// Runs beside the timeline and handles the cover alone: opaque at 2 seconds, before the device
// appears at 3, then faded from 8 to 9, when the hint comes up. The device is thus hidden for its
// first five seconds on stage.
engine::Routine Presentation::UpdateDesignEnum() {
    _skipped = false;
    co_await engine::WaitSeconds(2.0f);
    // A skip in the first two seconds must not bring the cover back. After this point no check is
    // needed, since the step left is a fade to 0, the value the skip has already set.
    if (_skipped) co_return;
    SetAlpha(cover.Get(), 1.0f);
    co_await engine::WaitSeconds(6.0f);
    FadeGraphic(cover.Get(), 0.0f, 1.0f);
}

// Jumps to the state the timeline would have reached by its end. Whatever a timeline step changes
// needs its counterpart here, because the steps still due are dropped with the timeline.
void Presentation::SkipPresentationAnimation() {
    KillKeynoteTweens();
    for (auto& group : highlightGroups)
        if (auto* g = group.Get()) g->SetAlpha(1.0f);
    if (auto* d = deviceView.Get()) d->SetActive(true);
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(companyName.Get()), static_cast<engine::Graphic*>(tagline.Get()),
                               static_cast<engine::Graphic*>(productName.Get()), line.Get(), backdrop.Get()})
        SetAlpha(g, 1.0f);
    // The callback that does this at 0.5 seconds may just have been dropped.
    if (auto* b = background.Get()) b->SetActive(false);
    _skipped = true;
    SetAlpha(cover.Get(), 0.0f);
    if (auto* h = closeHint.Get()) {
        h->Owner()->SetActive(true);
        SetAlpha(h, HurriedHint);
    }
    if (auto* t = companyName.Get()) SetX(t->Owner(), 120.0f);
    if (auto* t = productName.Get()) SetX(t->Owner(), 290.0f);
}

// Loads the product at _presentationID into the keynote and the overview. Texts for both are set
// now, but the device is drawn just for the keynote; drawing it for the overview is stored in
// _designUpdateAction and runs when the stages change. The two views share one drawing, so drawing
// for the second at once would take the device from the first.
void Presentation::UpdatePresentationComponent() {
    if (_presentationID < 0 || _presentationID >= static_cast<int>(selectedComponents.size())) return;
    const int slot = selectedComponents[static_cast<size_t>(_presentationID)];
    const int line = Data::GetInt(Dev("Office", slot));
    const int product = Data::GetInt(Dev("Component", slot));
    // The line number indexes OfficeKeys below, so a value out of range ends the update before
    // anything is changed.
    if (line < 0 || line >= Variables::OfficesCount) return;
    const std::string key(Variables::OfficeKeys[static_cast<size_t>(line)]);
    const std::string id = std::to_string(product);
    const std::string name = Data::GetString(key + "Name" + id);
    if (auto* t = productName.Get()) t->SetText(name);

    Rating::PresentationHighlights texts;
    try {
        texts = Rating::GetPresentationHighlights(line, product);
    } catch (const std::exception& error) {
        // A level the component table does not know: the keynote goes on without its texts.
        CustomDebug::LogError("Presentation highlights: " + std::string(error.what()));
    }
    // Stops at the shorter of the two lists, so a product with fewer highlights than labels leaves
    // the remaining labels as they were.
    for (size_t i = 0; i < highlightLabels.size() && i < texts.highlights.size(); ++i)
        if (auto* t = highlightLabels[i].Get()) t->SetText(texts.highlights[i]);
    for (size_t i = 0; i < overviewTitles.size(); ++i) {
        if (auto* t = overviewTitles[i].Get()) t->SetText(texts.titles[i]);
        if (auto* t = overviewTexts[i].Get()) t->SetText(texts.texts[i]);
        // A row with nothing to say leaves its place empty.
        if (auto* panel = overviewPanels[i].Get()) panel->SetActive(!texts.titles[i].empty() || !texts.texts[i].empty());
    }

    const std::string design = Data::GetString(key + "Design" + id);
    for (auto& label : osNames)
        if (auto* t = label.Get()) t->Owner()->SetActive(false);
    // A weak reference, because the stored action may run after the view is gone.
    engine::Ref<ComponentDesigns> later = overviewDesign;
    auto* now = keynoteDesign.Get();
    auto* drawing = DefaultDesigns::Instance();
    if (!drawing && keynote) {
        // The design app's drawing wakes with its window: until the player has opened it, the keynote draws
        // with one of its own.
        drawing = DefaultDesigns::Build(ui::Child(keynote->Parent(), "Drawing"));
    }
    ClearAreas(now);
    ClearAreas(later.Get());
    if (line == 0) {
        const int type = Data::GetInt("SmartphoneType" + id, 0);
        if (drawing) drawing->SetSmartphonePreviewType(0);
        if (now) now->UpdateSmartphoneDesign(name, type, design, std::nullopt, std::nullopt, false, nullptr, true);
        // Has to follow the draw, which puts the device into the area where the side is looked up.
        ShowSides(now, false);
        // The values are copied into the action, so the overview shows the same product as the
        // keynote whatever is loaded in between.
        _designUpdateAction = [later, name, type, design] {
            if (auto* view = later.Get()) view->UpdateSmartphoneDesign(name, type, design, std::nullopt, std::nullopt, false, nullptr, true);
            ShowSides(later.Get(), false);
        };
    } else if (line == 1) {
        const bool top = Data::GetBool("TabletFrontCameraTop" + id, true);
        if (drawing) drawing->SetTabletPreviewType(0);
        if (now) now->UpdateTabletDesign(name, top, design, std::nullopt, std::nullopt, false, nullptr, true);
        ShowSides(now, false);
        _designUpdateAction = [later, name, top, design] {
            if (auto* view = later.Get()) view->UpdateTabletDesign(name, top, design, std::nullopt, std::nullopt, false, nullptr, true);
            ShowSides(later.Get(), false);
        };
    } else if (line == 3) {
        const bool tablets = Data::GetBool("OSForTablets" + id, false);
        // The look may be absent; series and version are then empty and the later steps go on with
        // empty names.
        const auto look = MobileOSPreview::GetOsData(-1, product);
        const std::string series = look ? look->seriesName : std::string();
        const std::string version = look ? look->versionName : std::string();
        if (ShowOsLockScreen) ShowOsLockScreen(tablets);
        if (now) now->UpdateOSDesign(tablets, series, version, design);
        // Without a live preview on this screen the views show the system by its name.
        const bool live = tablets ? MobileOSPreview::TabletOS != nullptr : MobileOSPreview::SmartphoneOS != nullptr;
        // Series "Nimbus" and version "3" give "Nimbus 3". If one of them is empty, the other
        // stands alone without a stray space.
        const std::string shown = series.empty() ? version : version.empty() ? series : series + " " + version;
        auto label = [&](size_t i) {
            if (auto* t = osNames[i].Get(); t && !live) {
                t->SetText(shown);
                t->Owner()->SetActive(true);
            }
        };
        label(0);
        engine::Ref<engine::Text> later_label = osNames[1];
        // `live` is captured as it was when the keynote was prepared, so both stages make the same
        // choice between preview and name.
        _designUpdateAction = [later, tablets, series, version, design, live, shown, later_label] {
            if (auto* view = later.Get()) view->UpdateOSDesign(tablets, series, version, design);
            if (auto* t = later_label.Get(); t && !live) {
                t->SetText(shown);
                t->Owner()->SetActive(true);
            }
        };
    } else {
        // Takes the lines other than 0, 1 and 3, and passes the line number on to the general
        // drawing call.
        if (now) now->UpdateDesign(line, name, design, std::nullopt, nullptr, true);
        _designUpdateAction = [later, line, name, design] {
            if (auto* view = later.Get()) view->UpdateDesign(line, name, design, std::nullopt, nullptr, true);
        };
    }
}

// Gives the resting x of overview panel `i`: even panels go left of the device and odd ones right,
// at the same distance p, so panels 0 and 1 end at -p and p. The distance depends on the product
// line. A line out of range uses entry 0.
float Presentation::OverviewPanelTarget(int i) const {
    int index = 0;
    if (_presentationID >= 0 && _presentationID < static_cast<int>(selectedComponents.size()))
        index = Data::GetInt(Dev("Office", selectedComponents[static_cast<size_t>(_presentationID)]));
    if (index < 0 || index > 3) index = 0;
    // Systems for tablets have an entry of their own, 4. Both views are asked because the
    // overview's is not drawn until the change to it runs, while the keynote's already is.
    if (index == 3) {
        auto tabletShown = [](const engine::Ref<ComponentDesigns>& view) {
            auto* area = view.Get() ? view->tabletOsArea.Get() : nullptr;
            return area && area->ActiveSelf();
        };
        if (tabletShown(keynoteDesign) || tabletShown(overviewDesign)) index = 4;
    }
    const float p = BackgroundPositions[static_cast<size_t>(index)];
    return i % 2 == 0 ? -p : p;
}

namespace {
// A click (or Submit) while the screen is black belongs to no stage.
bool Switching() { return Animations::Instance() && Animations::Instance()->BlackRunning(); }
}  // namespace

void Presentation::PresentationContinueClick() {
    if (Switching()) return;
    auto* hint = closeHint.Get();
    // The hint's active state is the marker for a finished reveal, whether it got there by the
    // timeline or by a skip.
    if (!hint || !hint->Owner()->ActiveSelf()) {
        SkipPresentationAnimation();
        return;
    }
    // Hidden before the overview opens, so that the first click there hurries the panels instead
    // of closing them.
    if (auto* h = overviewCloseHint.Get()) h->Owner()->SetActive(false);
    auto action = _designUpdateAction;
    auto* board = overview.Get();
    if (auto* animations = Animations::Instance()) {
        animations->ChangeBlack(board, keynote.Get(), [action] {
            if (action) action();
        });
    } else {
        // Without the animations object the same exchange is made directly, and the overview is
        // still drawn through the action.
        Animations::InvokeChange({board}, {keynote.Get()}, action);
    }
    _overviewTimeline.Kill(false);
    for (int i = 0; i < static_cast<int>(overviewPanels.size()); ++i) {
        auto* panel = overviewPanels[static_cast<size_t>(i)].Get();
        if (!panel) continue;
        // Panels wait outside the middle, at 1500 to either side, and come in one after another.
        // With delays of 0.5 + 1.5 * i, panel 0 starts at 0.5 seconds and panel 5 at 8.0, arriving
        // at 9.0.
        SetX(panel, i % 2 == 0 ? -1500.0f : 1500.0f);
        engine::Tweens::AnchorPosX(&panel->Transform(), OverviewPanelTarget(i), 1.0f)
            .SetDelay(0.5f + 1.5f * static_cast<float>(i))
            .SetEase(engine::Ease::OutCubic);
    }
    engine::Ref<Presentation> self = this;
    _overviewTimeline = engine::Tweens::NewSequence();
    // The hint starts at 8.5 and is fully shown at 9.0, together with the arrival of the last
    // panel.
    _overviewTimeline.InsertCallback(8.5f, [self] {
        auto* p = self.Get();
        auto* h = p ? p->overviewCloseHint.Get() : nullptr;
        if (!h) return;
        h->SetColor(Clear);
        h->Owner()->SetActive(true);
        p->FadeGraphic(h, 0.8f, 0.5f);
    });
    if (board) engine::EventSystem::Instance().SetSelectedGameObject(board);
}

void Presentation::SkipOverview() {
    _overviewTimeline.Kill(false);
    if (auto* h = overviewCloseHint.Get()) {
        h->Owner()->SetActive(true);
        SetAlpha(h, HurriedHint);
    }
    // SetX also stops slides that have not started yet, so no panel sets off again after it was
    // placed.
    for (int i = 0; i < static_cast<int>(overviewPanels.size()); ++i) SetX(overviewPanels[static_cast<size_t>(i)].Get(), OverviewPanelTarget(i));
}

void Presentation::ClosePresentationClick() {
    // Once _published is set, further clicks are ignored, so the products cannot be published
    // twice from here.
    if (Switching() || _published) return;
    auto* hint = overviewCloseHint.Get();
    if (!hint || !hint->Owner()->ActiveSelf()) {
        SkipOverview();
        return;
    }
    // Moves on before the bounds check: with two products selected, index 1 opens another keynote
    // and index 2 publishes.
    ++_presentationID;
    if (_presentationID < static_cast<int>(selectedComponents.size())) {
        engine::Ref<Presentation> self = this;
        auto update = [self] {
            if (auto* p = self.Get()) p->UpdatePresentationComponent();
        };
        if (auto* animations = Animations::Instance()) animations->ChangeBlack(keynote.Get(), overview.Get(), update);
        else Animations::InvokeChange({keynote.Get()}, {overview.Get()}, update);
        // Started right away with `false`, beside the change to black, while the product's own
        // content is loaded by `update`.
        PresentationAnimation(false);
        return;
    }
    PublishClick();
    // The board is held by its own reference, so the callback can switch it off half a second
    // later without going through the screen.
    engine::Ref<engine::GameObject> board = overview;
    _overviewTimeline = engine::Tweens::NewSequence();
    _overviewTimeline.InsertCallback(0.5f, [board] {
        if (auto* b = board.Get()) b->SetActive(false);
    });
}
