// The design app's flow: start, open and close, the office choice, the sections and their pages, the
// phones' and tablets' selectors, the next button and cancel.
#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "core/AudioController.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/Creation.h"
#include "design/CreationServices.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "ui/SliderSound.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"
#include "ui/Fade.h"

using engine::Color;
using engine::Tweens;

namespace {

// Drives the design wizard from the choice of an office and a name, through characteristics and
// design, to the price. A section click runs LeaveSection for the old section, then EnterSection
// for the new one, and stores the new section last. Page clicks end in SelectCreationPage, which
// fades the old page out and lets UpdateCreationPage fill the rows. The field page numbers the
// whole wizard: 0 is the name screen, then come the characteristic pages, the design pages and the
// price. Offices 0 and 1 walk the characteristics by selectors, offices 2 and 3 by page buttons.
// _clickDelay blocks clicks during fades, so code that chains clicks must zero it first.
constexpr engine::Ease Smooth = engine::Ease::InOutQuad;
// Seconds for the fades and slides here. SelectCreationPage fills the new page after this time,
// and the delayed switches below wait just as long so that they land together with it.
constexpr float T = 0.25f;
// Width of one page button, and also of a closed section, which shows no pages.
constexpr float PageButton = 75;

void Alpha(engine::Graphic* g, float a) {
    if (g) Tweens::GraphicAlpha(g, a, T).SetEase(Smooth);
}
void Tint(engine::Graphic* g, Color c) {
    if (g) Tweens::GraphicColor(g, c, T).SetEase(Smooth);
}
// Animates the width alone: the height is read when the call is made and passed on as the target.
void Width(engine::GameObject* o, float w) {
    if (!o) return;
    auto& rect = o->Transform();
    Tweens::SizeDelta(&rect, {w, rect.SizeDelta().y}, T).SetEase(Smooth);
}
void Show(engine::CanvasGroup* g) {
    if (g) ui::Fade::In(g);
}
// A group whose object is already off is skipped, so no fade starts on something that isn't shown.
void Hide(engine::CanvasGroup* g) {
    if (g && g->Owner()->ActiveSelf()) ui::Fade::Out(g);
}
// The overloads for a plain object switch at once, while those for a canvas group fade. The
// argument's type picks between them, so changing a field's type also changes how it appears.
void Show(engine::GameObject* o) {
    if (o) o->SetActive(true);
}
void Hide(engine::GameObject* o) {
    if (o) o->SetActive(false);
}
engine::CanvasGroup* GroupOf(engine::GameObject* o) { return o ? o->GetComponent<engine::CanvasGroup>() : nullptr; }
// The callback holds a Ref and not the raw pointer, because the object may be destroyed during the
// delay. In that case nothing happens.
void DeactivateLater(engine::GameObject* o, float delay) {
    if (!o) return;
    engine::Ref<engine::GameObject> ref = o;
    Tweens::NewSequence().AppendInterval(delay).AppendCallback([ref] { if (auto* p = ref.Get()) p->SetActive(false); });
}
void ActivateLater(engine::GameObject* o, float delay) {
    if (!o) return;
    engine::Ref<engine::GameObject> ref = o;
    Tweens::NewSequence().AppendInterval(delay).AppendCallback([ref] { if (auto* p = ref.Get()) p->SetActive(true); });
}

// A section's page buttons show while it is wide: the first `count` of them.
void Pages(engine::GameObject* section, int count) {
    // Page buttons are recognised by a child name of "Page" followed by a zero-based number, so
    // "Page3" shows once count is 4 or more. Children with other names keep their state, and a
    // count of 0 hides the whole set.
    if (!section) return;
    for (std::size_t i = 0; i < section->ChildCount(); ++i) {
        auto* child = section->Child(i);
        if (child->Name().rfind("Page", 0) != 0) continue;
        const int index = std::atoi(child->Name().c_str() + 4);
        child->SetActive(index < count);
    }
}
// Room for the buttons plus 80 for the rest of the section: 5 pages give 5 * 75 + 80 = 455.
void Expand(engine::GameObject* section, int count) {
    Pages(section, count);
    Width(section, static_cast<float>(count) * PageButton + 80);
}
// The pages go at once while the width animates. Selectors pass their own height as the width and
// so end up square.
void Collapse(engine::GameObject* section, float width = PageButton) {
    Pages(section, 0);
    Width(section, width);
}

// A page button: chosen white on black text, else a faint fill with a white label.
void HighlightPage(engine::Graphic* fill, engine::Text* text, bool on) {
    Alpha(fill, on ? 1.0f : 50.0f / 255);
    Tint(text, on ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1});
}
// A section button or selector: opaque with a black icon when chosen.
void HighlightSection(engine::Graphic* fill, engine::Graphic* icon, bool on) {
    Alpha(fill, on ? 1.0f : 0.0f);
    Tint(icon, on ? Color{0, 0, 0, 1} : Color{1, 1, 1, 1});
}

template <class T>
T* Get(const engine::Ref<T>& ref) {
    return ref.Get();
}

// One entry per page, holding the number of characteristic rows on it. The order matters, since
// FirstCharOf adds up the earlier entries to find where a page starts. Phones have 14 pages with
// 62 rows together.
const std::vector<int> kSmartphonePages{5, 5, 5, 4, 4, 5, 3, 3, 5, 4, 4, 5, 5, 5};
const std::vector<int> kTabletPages{5, 4, 5, 4, 4, 5, 3, 3, 5, 4, 4, 5, 4, 2, 3, 3};
const std::vector<int> kCpuPages{5, 4, 3, 4, 4, 3};
const std::vector<int> kOsPages{4, 4, 4, 4, 5, 5, 5, 5};
// One inner list per design page and one number per row, giving the row's type. DesignStartOf
// decides how many values, colours or handles a type takes up, so a new type needs a case there
// too.
const std::vector<std::vector<int>> kDeviceDesign{{2, 6, 6}, {0, 0, 5}, {5, 0, 4, 0}, {5, 6, 6}, {5, 4, 0}, {5, 6, 6}, {0, 2, 0, 1, 1}};
const std::vector<std::vector<int>> kCpuDesign{{0, 0, 1, 1}};
const std::vector<std::vector<int>> kOsDesign{{0, 0, 1, 1, 1}, {0, 4, 0}, {0, 4, 0}, {0, 0, 1}};

// A function-local static is built on its first use, so services can be set during start-up
// without depending on the order in which other globals are built.
std::shared_ptr<CreationServices>& ServicesSlot() {
    static std::shared_ptr<CreationServices> services;
    return services;
}

}  // namespace

// ---- tables --------------------------------------------------------------------------------------------

const std::vector<int>& Creation::PageCharsOf(int officeID) {
    switch (officeID) {
        case 1: return kTabletPages;
        case 2: return kCpuPages;
        case 3: return kOsPages;
        default: return kSmartphonePages;
    }
}

// Phones and tablets share one design table, reached through the default case.
const std::vector<std::vector<int>>& Creation::DesignCharsOf(int officeID) {
    switch (officeID) {
        case 2: return kCpuDesign;
        case 3: return kOsDesign;
        default: return kDeviceDesign;
    }
}

// Counts what the design pages before designPage use up, so the page's rows know where to begin in
// each kind of data. For devices and page 2, the pages {2, 6, 6} and {0, 0, 5} give row 6, value
// 3, color 3 and handle 2. Page 0 gives the struct's starting values.
Creation::DesignPageStart Creation::DesignStartOf(const std::vector<std::vector<int>>& designChars, int designPage) {
    DesignPageStart s;
    for (int j = 0; j < designPage && j < static_cast<int>(designChars.size()); ++j) {
        for (int type : designChars[static_cast<size_t>(j)]) {
            ++s.row;
            switch (type) {
                case 0:
                case 5: ++s.value; break;
                case 1: s.color += 1; break;
                // A type can take several colour slots: type 1 takes one, type 4 two and type 2
                // three. Changing one of these steps shifts the colours of the pages behind it.
                case 2: s.color += 3; break;
                case 4: s.color += 2; break;
                case 6: ++s.handle; break;
                default: break;
            }
        }
    }
    return s;
}

// Adds the row counts of the pages before a one-based page. Phones' page 4 starts at 5 + 5 + 5 =
// 15, and pages 0 and 1 both give 0. A page past the end gives the total.
int Creation::FirstCharOf(const std::vector<int>& pageChars, int page) {
    int first = 0;
    for (int k = 1; k < page && k - 1 < static_cast<int>(pageChars.size()); ++k) first += pageChars[static_cast<size_t>(k - 1)];
    return first;
}

// The built-in default answers until SetServices stores something, so callers can use the
// reference without a check. Storing null brings the default back.
CreationServices& Creation::Services() {
    static CreationServices fallback;
    auto& slot = ServicesSlot();
    return slot ? *slot : fallback;
}

void Creation::SetServices(std::shared_ptr<CreationServices> services) { ServicesSlot() = std::move(services); }

// Offices other than the tablets' get the phones' list, so callers that mean a device have to
// check the office themselves.
std::vector<Creation::SectionSelector>& Creation::Selectors() {
    return _officeID == 1 ? tabletSectionSelectors : smartphoneSectionSelectors;
}

// Turns a selector and its button into a one-based page by counting the buttons of the paged
// selectors before it. With 4 and 2 buttons ahead, button 1 gives 1 + 6 + 1 = 8. Selectors without
// pages add nothing.
int Creation::SelectorPage(int selector, int button) const {
    const auto& list = _officeID == 1 ? tabletSectionSelectors : smartphoneSectionSelectors;
    int before = 0;
    for (int k = 0; k < selector && k < static_cast<int>(list.size()); ++k)
        if (list[static_cast<size_t>(k)].hasPages) before += static_cast<int>(list[static_cast<size_t>(k)].buttonFills.size());
    return button + before + 1;
}

// ---- lifecycle -------------------------------------------------------------------------------------

void Creation::Awake() {
    Instance = this;
    // No office yet. With 0 here, SelectOffice(0) would take the phones as already chosen and
    // return before setting anything up.
    _officeID = -1;
    _values.clear();
}

void Creation::OnDestroy() {
    // If another instance has taken over, the drawing hook and the tutorial's links belong to it
    // and must stay. This object then lets go of its own references alone.
    if (Instance == this) {
        Instance = nullptr;
        UnhookDrawing();
        auto& link = shell::TrainingController::Link();
        link.seriesName = link.modelName = nullptr;
        link.isPricePanel = nullptr;
        link.continueCreationButton = link.continueCreationButton2 = nullptr;
    }
    componentDesigns = nullptr;
    warningButton = nullptr;
    warningText = nullptr;
}

void Creation::Start() {
    App::Start();
    // Runs before the office is chosen, as SelectOffice may go straight on to ChangeSeries.
    UpdateSeriesOrder();
    // Nobody asked for a notice while the screen starts: a line the save never unlocked just stays unchosen.
    const int first = Data::GetInt("FirstComponent", 0);
    // The range test comes first because the saved number indexes OfficeKeys. The unlock is tested
    // here as well as in SelectOffice, which would open the closed-office panel.
    if (first >= 0 && first <= 3 && Data::GetBool(std::string(Variables::OfficeKeys[static_cast<size_t>(first)]) + "Unlocked", false))
        SelectOffice(first);
    // SelectOffice moves the name block when office 0 is entered or left. Starting with another
    // office, or with none, does neither, so the block is put in place here without an animation.
    if (_officeID != 0) {
        if (auto* block = nameBlock.Get()) block->Transform().SetAnchoredPosition({0, 0});
        Hide(smartphoneNamePanel ? smartphoneNamePanel->Owner() : nullptr);
    }
    // Cached so that UpdateCreationPage need not read the setting on each page. It sets both when
    // the tip is shown.
    _designTip = Data::GetBoolSetting("DesignTip", false);
    // What the tutorial's steps over the wizard wait for: both names typed, the price page open.
    {
        auto& link = shell::TrainingController::Link();
        // The tutorial's link can outlive this screen, so its callbacks hold a Ref and answer with
        // an empty string, false or null once the object is gone.
        engine::Ref<Creation> self = this;
        // Takes a pointer to a member, so one lambda serves both name fields and looks the field
        // up anew on each call.
        auto text = [self](engine::Ref<engine::InputField> Creation::*field) {
            auto* c = self.Get();
            auto* f = c ? (c->*field).Get() : nullptr;
            return f ? f->GetText() : std::string();
        };
        link.seriesName = [text] { return text(&Creation::seriesInput); };
        link.modelName = [text] { return text(&Creation::modelInput); };
        link.isPricePanel = [self] { return self.Get() && self.Get()->isPricePanel; };
        link.continueCreationButton = [self]() -> engine::RectTransform* {
            auto* next = self.Get() ? self.Get()->nextButton.Get() : nullptr;
            return next ? &next->Transform() : nullptr;
        };
        link.continueCreationButton2 = [self]() -> engine::RectTransform* {
            auto* c = self.Get();
            auto* confirm = c && c->confirmNameCg ? c->confirmNameCg->Owner() : nullptr;
            return confirm ? &confirm->Transform() : nullptr;
        };
    }
    StartPages();
}

void Creation::Update() {
    const float dt = engine::Time::DeltaTime();
    // Both timers run down before the test for the open app, so they also expire while another app
    // is in front. The clamp makes them end at exactly 0, which the click guards compare against.
    if (_clickDelay > 0) _clickDelay = std::max(0.0f, _clickDelay - dt);
    if (_fullScreenCooldown > 0) _fullScreenCooldown = std::max(0.0f, _fullScreenCooldown - dt);
    // The keys while the wizard is the open app (back and cancel come through its window's panel).
    auto* desktop = shell::UIController::Instance;
    if (!desktop || !desktop->appOpened || desktop->openedApp != appID || !canvas || !canvas->ActiveInHierarchy()) return;
    // Remembers the last frame in which text was being typed.
    if (engine::Input::TextInputActive()) _typedFrame = engine::Time::FrameCount();
    KeepKeysFocus();
}

void Creation::Open() {
    // The preview area is out until a section opens (the system previews woke with the window).
    if (_selSection == -1)
        if (auto* area = designPage.Get()) {
            area->Transform().SetAnchoredPosition({-1200, area->Transform().AnchoredPosition().y});
            area->SetActive(false);
        }
    _creationStarted = false;
    // When no office was chosen at the start, the wizard opens on phones. This must come before
    // the next line, since -1 can't index OfficeKeys.
    if (_officeID < 0) _officeID = 0;
    _officeKey = std::string(Variables::OfficeKeys[static_cast<size_t>(_officeID)]);
    if (auto* name = namePanel.Get()) {
        name->Owner()->SetActive(true);
        name->SetAlpha(1);
    }
    SetupOfficeButtons();
    UpdateLockerTexts();
    // The fields start invisible, and the delayed fades further down bring them in one after the
    // other.
    for (auto* g : {seriesInputCg.Get(), modelInputCg.Get(), confirmNameCg.Get()})
        if (g) g->SetAlpha(0);
    float later = 0;
    if (_officeID == 3) {
        if (auto* locker = updateOsLocker.Get()) locker->SetActive(Data::GetInt("OSAmount" + DeviceWord(), 0) == 0);
    } else if (_officeID == 0) {
        for (size_t f = 0; f < smartphoneTypeCgs.size(); ++f)
            if (auto* g = smartphoneTypeCgs[f].Get()) {
                g->SetAlpha(0);
                Tweens::Fade(g, 1, T).SetDelay(0.45f + 0.05f * static_cast<float>(f)).SetEase(Smooth);
            }
        // Phones show their type buttons first, so the fields wait 0.3 s longer: series, model and
        // confirm start at 0.75, 0.85 and 0.95 s instead of 0.45, 0.55 and 0.65 s.
        later = 0.3f;
    }
    engine::Ref<Creation> self = this;
    if (auto* g = seriesInputCg.Get()) {
        Tweens::Fade(g, 1, T).SetDelay(0.45f + later).SetEase(Smooth);
        // The model text and the series are reset when the series field begins to fade in. The
        // office is read then and not at opening, so a quick change of office during the wait is
        // respected.
        Tweens::NewSequence().AppendInterval(0.45f + later).AppendCallback([self] {
            auto* c = self.Get();
            if (!c) return;
            if (auto* model = c->modelInput.Get()) model->SetText("");
            if (c->_officeID != 3) {
                c->_seriesOrderID = 0;
                c->ChangeSeries(0);
            }
        });
    }
    if (auto* g = modelInputCg.Get()) Tweens::Fade(g, 1, T).SetDelay(0.55f + later).SetEase(Smooth);
    if (auto* g = confirmNameCg.Get()) Tweens::Fade(g, 1, T).SetDelay(0.65f + later).SetEase(Smooth);
    if (_officeID == 3) ResetOsChoice();
    // Back to the name screen. SelectCreationPage ignores a request for the current page, so a
    // leftover number from the last visit would swallow the first click on that page.
    page = 0;
    creationInputPanel.closeAction = [] { if (auto* d = shell::UIController::Instance) d->CloseApp(); };
}

void Creation::RefreshOfficeIcons() {
    // Indexed by office id, in the same order as OfficeKeys.
    static const char* const names[] = {"smartphone", "tablet", "cpu", "os"};
    for (int o = 0; o < 4; ++o) {
        const bool unlocked = Data::GetBool(std::string(Variables::OfficeKeys[static_cast<size_t>(o)]) + "Unlocked", false);
        if (auto* icon = officeButtons[static_cast<size_t>(o)].icon.Get())
            icon->SetSprite(engine::Sprite::Load(unlocked ? std::string("sprites/icons/line-") + names[o] : std::string("sprites/icons/lock")));
    }
}

void Creation::SetupOfficeButtons() {
    RefreshOfficeIcons();
    for (int o = 0; o < 4; ++o) {
        auto& b = officeButtons[static_cast<size_t>(o)];
        if (auto* fill = b.fill.Get()) fill->SetAlpha(o == _officeID ? 0.16f : 0.0f);
        if (auto* object = b.button.Get()) {
            auto& rect = object->Transform();
            // A tween left from an earlier opening would keep scaling the button after it is set
            // to zero, so it is stopped first.
            Tweens::Kill(&rect);
            rect.SetLocalScale({0, 0});
            // The buttons pop up 0.025 s apart, the last at 0.325 s, and the close button follows
            // at 0.35 s.
            Tweens::Scale(&rect, 1.0f, 0.1f).SetDelay(0.25f + 0.025f * static_cast<float>(o));
        }
    }
    if (auto* close = closeButton.Get()) {
        auto& rect = close->Transform();
        Tweens::Kill(&rect);
        rect.SetLocalScale({0, 0});
        Tweens::Scale(&rect, 1.0f, 0.1f).SetDelay(0.35f);
    }
}

// Puts the operating system's name screen back to the point where neither developing nor updating
// is chosen. It switches the groups off at once, without a fade, so it can run just before the
// screen is shown.
void Creation::ResetOsChoice() {
    if (auto* f = developOSFill.Get()) f->SetAlpha(0);
    if (auto* f = updateOSFill.Get()) f->SetAlpha(0);
    for (auto* g : {osNameInputCg.Get(), osVersionInputCg.Get(), osSelectionCg.Get(), createOSCg.Get()})
        if (g) {
            g->SetAlpha(0);
            g->Owner()->SetActive(false);
        }
    if (auto* rt = osNamePanelButtonsRt.Get()) {
        Tweens::Kill(&rt->Transform());
        rt->Transform().SetAnchoredPosition({0, -50});
    }
    // -1 stands for no choice made yet.
    osCreationType = -1;
}

void Creation::Close() {
    _clickDelay = 0;  // closing always leaves the open section
    // Leaves the section by the normal route, so that highlights, preview area and panels are put
    // back for the next opening.
    ClickCreationSectionButton(-1);
    engine::Ref<Creation> self = this;
    // Half a second is twice the slide's time, so the preview area has left before the panels are
    // switched over.
    Tweens::NewSequence().AppendInterval(0.5f).AppendCallback([self] { if (auto* c = self.Get()) c->CloseCreation2(); });
}

void Creation::CloseCreation2() {
    // Readies the name screen for the next opening and switches off the pages that the section
    // change did not.
    if (auto* name = namePanel.Get()) {
        name->Owner()->SetActive(true);
        name->SetAlpha(1);
    }
    Hide(characteristicsPanel.Get());
    Hide(pricePanel.Get());
    Hide(osPricePanel.Get());
    if (auto* bg = designsBg.Get()) bg->Owner()->SetActive(false);
}

// ---- offices ---------------------------------------------------------------------------------------

void Creation::SelectOffice(int o) {
    // Choosing the current office again does nothing, which keeps the series and the name already
    // entered.
    if (o < 0 || o > 3 || o == _officeID) return;
    // A locked office shows a notice and leaves the present choice untouched, so this test must
    // stay ahead of the changes below.
    if (!Data::GetBool(std::string(Variables::OfficeKeys[static_cast<size_t>(o)]) + "Unlocked", false)) {
        Services().ShowClosedOfficePanel();
        return;
    }
    // Clears away the old office and so needs the old id. At -1 there is nothing to clear, and -1
    // could not index the buttons.
    if (_officeID >= 0) {
        Alpha(officeButtons[static_cast<size_t>(_officeID)].fill.Get(), 0);
        if (_officeID == 0) {
            if (auto* block = nameBlock.Get()) Tweens::AnchorPosY(&block->Transform(), 0, T).SetEase(Smooth);
            Hide(smartphoneNamePanel.Get());
        }
        if (_officeID == 3) Hide(osNamePanelCg.Get());
    }
    static const char* const names[] = {"smartphone", "tablet", "cpu", "os"};
    if (auto* icon = charSectionIcon.Get()) icon->SetSprite(engine::Sprite::Load(std::string("sprites/icons/line-") + names[o]));
    // Leaving the operating system ends its choice: a phone's rows never read the system's minima.
    if (_officeID == 3 && o != 3) osCreationType = -1;
    // Set after the old office's clean-up has read the former id. The key follows at once, since
    // the price category texts at the end are looked up with it.
    _officeID = o;
    _officeKey = std::string(Variables::OfficeKeys[static_cast<size_t>(o)]);
    if (o == 0) {
        if (auto* block = nameBlock.Get()) Tweens::AnchorPosY(&block->Transform(), -175, T).SetEase(Smooth);
        Show(smartphoneNamePanel.Get());
    }
    Alpha(officeButtons[static_cast<size_t>(o)].fill.Get(), 0.16f);
    _creationStarted = false;
    // The operating system has its own name panel, so the shared block is switched off for it.
    if (auto* block = nameBlock.Get()) block->SetActive(o != 3);
    if (o == 3) {
        Show(osNamePanelCg.Get());
        ResetOsChoice();
        SelectOsDeviceType(_osForTablets);
    } else {
        _seriesOrderID = 0;
        ChangeSeries(0);
    }
    for (int c = 0; c < 3; ++c)
        if (auto* t = priceCategoryTexts[static_cast<size_t>(c)].Get())
            t->SetText(std::string(static_cast<size_t>(c + 1), '$') + " | " +
                       std::to_string(Data::GetInt(_officeKey + "CategoryPopularity" + std::to_string(c), 0)) + "%");
}

// ---- sections --------------------------------------------------------------------------------------

void Creation::SlideDesignArea(bool in) {
    auto* area = designPage.Get();
    if (!area) return;
    auto& rect = area->Transform();
    // Stops a slide that is still running, since a fast change of section could otherwise have two
    // tweens pulling at the same x.
    Tweens::Kill(&rect);
    if (in) {
        // Starts from the left edge position even if the area was partly in, and is switched on
        // after the move so it isn't seen jumping.
        rect.SetAnchoredPosition({-1200, rect.AnchoredPosition().y});
        area->SetActive(true);
        Tweens::AnchorPosX(&rect, -300, T).SetEase(engine::Ease::OutQuad);
    } else {
        engine::Ref<engine::GameObject> ref = area;
        // The area stays active until it is out of view and is then switched off. The Ref covers
        // its destruction during the slide.
        Tweens::AnchorPosX(&rect, -1200, T).SetEase(Smooth).OnComplete([ref] { if (auto* a = ref.Get()) a->SetActive(false); });
    }
}

// Ends the choice of components on the way to section s, which decides what is shown in its place.
void Creation::CloseComponentsChoice(int s) {
    Hide(componentsSelectionCg.Get());
    if (auto* p = partnershipButton.Get()) {
        if (auto* g = GroupOf(p)) {
            Tweens::Fade(g, 0, T).SetEase(Smooth);
            g->SetInteractable(false);
        }
    }
    if (defaultDesigns) defaultDesigns->ShowComponentsPreview(_officeID == 1, false);
    // For section 0 the call comes through ClickSmartphoneSection, which has already highlighted
    // the new selector. Clearing it here would take that highlight away again.
    if (s != 0) UnhighlightSelector(_selSmartphoneSection);
    if (s == 0 || s == 1) Show(characteristicsCg.Get());
    if (s == -1) Show(namePanel.Get());
    _inComponents = false;
    Hide(designRaycastBlocker.Get());
}

// Ignores -1 and other numbers outside the list, so callers can pass the current selector without
// checking that there is one.
void Creation::UnhighlightSelector(int k) {
    auto& list = Selectors();
    if (k < 0 || k >= static_cast<int>(list.size())) return;
    auto& sel = list[static_cast<size_t>(k)];
    HighlightSection(sel.fill.Get(), sel.icon.Get(), false);
    if (sel.hasPages) {
        if (auto* o = sel.rt.Get()) Collapse(o, o->Transform().SizeDelta().y);
        if (_selSelectorButton >= 0 && _selSelectorButton < static_cast<int>(sel.buttonFills.size()))
            HighlightPage(sel.buttonFills[static_cast<size_t>(_selSelectorButton)].Get(),
                          sel.buttonTexts[static_cast<size_t>(_selSelectorButton)].Get(), false);
        // Otherwise the next selector would treat this number as one of its own buttons and clear
        // a highlight there.
        _selSelectorButton = -1;
    }
}

// Undoes the look of the section being left. It reads _selSection and _selButton, so it has to run
// before EnterSection resets the button and before the new section is stored. The target s matters
// where a panel can stay or need not come back.
void Creation::LeaveSection(int s) {
    const bool device = _officeID == 0 || _officeID == 1;
    if (!device && _selSection == 0) {
        HighlightSection(charSectionFill.Get(), charSectionIcon.Get(), false);
        Collapse(charSectionRt.Get());
        if (_selButton >= 0 && _selButton < static_cast<int>(charPageFills.size()))
            HighlightPage(charPageFills[static_cast<size_t>(_selButton)].Get(), charPageTexts[static_cast<size_t>(_selButton)].Get(), false);
        // On the way to the name screen, EnterSection hides this background again, which works
        // because it runs second.
        if (_officeID == 3) Show(osBackground.Get());
        return;
    }
    // Tested before the device's section 0, because the choice of components needs its own
    // clean-up whatever section is stored.
    if (device && _inComponents) {
        CloseComponentsChoice(s);
        return;
    }
    if (device && _selSection == 0) {
        UnhighlightSelector(_selSmartphoneSection);
        _selSmartphoneSection = -1;
        if (inCamerasEditor) {
            inCamerasEditor = false;
            DeactivateLater(smartphoneCameraSelection.Get(), T);
        }
        // Switched off after the page's fade, so these controls don't vanish while the old page
        // can still be seen.
        DeactivateLater(smartphoneCameraPositionObject.Get(), T);
        DeactivateLater(smartphoneBackCoverScreenPositionObject ? smartphoneBackCoverScreenPositionObject->Owner() : nullptr, T);
        return;
    }
    switch (_selSection) {
        // Leaving the name screen brings in the frame that the other sections share. If the target
        // is the price, EnterSection takes out what it doesn't need.
        case -1:
            SlideDesignArea(true);
            Show(characteristicsCg.Get());
            Show(pageSelectionPanel.Get());
            Show(bottomPanel.Get());
            Show(cancelButton.Get());
            Show(nextButton.Get());
            break;
        case 2:
            Hide(_officeID == 3 ? osPricePanelCg.Get() : pricePanelCg.Get());
            Hide(priceBackground.Get());
            HighlightSection(priceSectionFill.Get(), priceSectionIcon.Get(), false);
            // Towards the name screen the preview area and the buttons stay away, since
            // EnterSection would hide them at once.
            if (s == -1) {
                _selButton = -1;
            } else {
                SlideDesignArea(true);
                Show(characteristicsCg.Get());
                Show(bottomPanel.Get());
                Show(cancelButton.Get());
                Show(nextButton.Get());
            }
            break;
        case 1:
            HighlightSection(designSectionFill.Get(), designSectionIcon.Get(), false);
            Collapse(designSectionRt.Get());
            if (_selButton >= 0 && _selButton < static_cast<int>(designPageFills.size()))
                HighlightPage(designPageFills[static_cast<size_t>(_selButton)].Get(), designPageTexts[static_cast<size_t>(_selButton)].Get(),
                              false);
            // The backdrop of the design section stays when going on to the price.
            if (s == 0 || s == -1) Hide(designsBg.Get());
            break;
        default: break;
    }
}

void Creation::EnterSection(int s) {
    // Clears the page of the old section. If it were 0, the page click below would count as a
    // repeat and the new section would not fill.
    _selButton = -1;
    switch (s) {
        case 0:
            Hide(designsBg.Get());
            HighlightSection(charSectionFill.Get(), charSectionIcon.Get(), true);
            Expand(charSectionRt.Get(), CharPages());
            // Takes effect because _clickDelay is still 0 here: the caller sets its own delay
            // after this method returns.
            ClickCharacteristicPage(0);
            break;
        case 1:
            Show(designsBg.Get());
            HighlightSection(designSectionFill.Get(), designSectionIcon.Get(), true);
            Expand(designSectionRt.Get(), DesignPages());
            ClickDesignPage(0);
            break;
        case 2:
            SlideDesignArea(false);
            Hide(characteristicsCg.Get());
            Show(_officeID == 3 ? osPricePanelCg.Get() : pricePanelCg.Get());
            Show(priceBackground.Get());
            // The section click cleared this flag beforehand, so it has to be set while entering.
            isPricePanel = true;
            // A one-time hint about price categories, from the third phone on and not for an
            // operating system or during training. The setting is stored first, so the hint counts
            // as shown from then on.
            if (_officeID != 3 && Data::GetInt("SmartphoneAmount", 0) > 2 && !Data::GetBoolSetting("PriceCategoryInfo", false) &&
                !shell::TrainingController::IsTraining) {
                Data::SetBoolSetting("PriceCategoryInfo", true);
                if (auto* t = shell::TrainingController::Instance) t->ShowPriceCategoryInfo();
            }
            HighlightSection(priceSectionFill.Get(), priceSectionIcon.Get(), true);
            Hide(bottomPanel.Get());
            Hide(cancelButton.Get());
            Hide(nextButton.Get());
            break;
        case -1:
            if (_officeID == 3) Hide(osBackground.Get());
            SlideDesignArea(false);
            Hide(characteristicsCg.Get());
            Hide(pageSelectionPanel.Get());
            Hide(bottomPanel.Get());
            Hide(cancelButton.Get());
            Hide(nextButton.Get());
            break;
        default: break;
    }
}

// The single way from one section to another; -1 is the name screen, 0 the characteristics, 1 the
// design and 2 the price.
void Creation::ClickCreationSectionButton(int s) {
    if (_clickDelay > 0) return;
    CloseOsSystemRequirements(false);
    const bool device = _officeID == 0 || _officeID == 1;
    // A click on the open section is dropped, except while a device's choice of components is
    // open, because then section 0 has to be entered again to close it.
    if (s == _selSection && !(device && _inComponents)) return;
    isPricePanel = false;
    if (s == -1) creationInputPanel.closeAction = [] { if (auto* d = shell::UIController::Instance) d->CloseApp(); };
    LeaveSection(s);
    EnterSection(s);
    _selSection = s;
    // Set last, to replace the shorter delay that a page click inside EnterSection has just set.
    _clickDelay = 0.5f;
}

// i counts from 0 while page counts from 1, hence the i + 1 below.
void Creation::ClickCharacteristicPage(int i) {
    if (_clickDelay > 0 || i == _selButton) return;
    // Devices mark the page on their selector's buttons, which ClickSelectorButton does.
    if (_officeID == 2 || _officeID == 3) {
        if (_selButton >= 0 && _selButton < static_cast<int>(charPageFills.size()))
            HighlightPage(charPageFills[static_cast<size_t>(_selButton)].Get(), charPageTexts[static_cast<size_t>(_selButton)].Get(), false);
        if (i >= 0 && i < static_cast<int>(charPageFills.size()))
            HighlightPage(charPageFills[static_cast<size_t>(i)].Get(), charPageTexts[static_cast<size_t>(i)].Get(), true);
    }
    _selButton = i;
    SelectCreationPage(i + 1);
    _clickDelay = 0.25f;
}

void Creation::ClickDesignPage(int i) {
    if (_clickDelay > 0 || i == _selButton) return;
    if (_selButton >= 0 && _selButton < static_cast<int>(designPageFills.size()))
        HighlightPage(designPageFills[static_cast<size_t>(_selButton)].Get(), designPageTexts[static_cast<size_t>(_selButton)].Get(), false);
    if (i >= 0 && i < static_cast<int>(designPageFills.size()))
        HighlightPage(designPageFills[static_cast<size_t>(i)].Get(), designPageTexts[static_cast<size_t>(i)].Get(), true);
    _selButton = i;
    // Design pages follow the characteristics in the common numbering: with 14 characteristic
    // pages, design page 0 is page 15.
    SelectCreationPage(CharPages() + 1 + i);
    _clickDelay = 0.25f;
}

// Changes the page in two steps: the old content fades out, then UpdateCreationPage fills in the
// new. The number is stored right away and the filling reads it when the fade ends, so a second
// change in between shows the latest page.
void Creation::SelectCreationPage(int p) {
    if (p == page) return;
    isPricePanel = false;
    // The price is the last page: 14 characteristic and 7 design pages put it at 22.
    const int pricePage = CharPages() + DesignPages() + 1;
    engine::Ref<Creation> self = this;
    auto fill = [self] { if (auto* c = self.Get()) c->UpdateCreationPage(); };
    engine::CanvasGroup* current = nullptr;
    if (page == 0) {
        current = namePanel.Get();
        if (p == pricePage) {
            if (auto* g = pricePanelCg.Get()) {
                g->Owner()->SetActive(true);
                g->SetAlpha(1);
            }
            isPricePanel = true;
        } else if (auto* g = characteristicsCg.Get()) {
            g->Owner()->SetActive(true);
            g->SetAlpha(1);
        }
    } else if (page == pricePage) {
        current = _officeID == 3 ? osPricePanelCg.Get() : pricePanelCg.Get();
    } else {
        current = characteristicsCg.Get();
    }
    if (current) Tweens::Fade(current, 0, T).SetEase(Smooth).OnComplete(fill);
    else Tweens::NewSequence().AppendInterval(T).AppendCallback(fill);
    if (p == 0) {
        if (auto* g = namePanel.Get()) {
            g->Owner()->SetActive(true);
            g->SetAlpha(0);
            Tweens::Fade(g, 1, T).SetEase(Smooth);
        }
    }
    // From the name screen the panels overlap while fading, so the new page is filled at once
    // instead of appearing with old rows. _fromName keeps the name panel active for its fade, and
    // the second filling at the fade's end hides it.
    if (page == 0 && p > 0 && p < pricePage) {
        page = p;
        _fromName = true;
        UpdateCreationPage();
    }
    page = p;
}

// Shows the panel that belongs to page and fills its rows. It may run twice for one change, so it
// has to give the same result when repeated.
void Creation::UpdateCreationPage() {
    _switchingPage = true;
    isPricePanel = false;
    // Filling the rows moves sliders by code, and without this they would sound as if the player
    // had dragged them. The end of the method turns it back on, so a return in between would leave
    // the sliders silent.
    Utils::SliderSound::PlaySound = false;
    const int P = CharPages(), D = DesignPages();
    // Comes before the tip, which asks whether the handles are now shown.
    if (componentDesigns) componentDesigns->UpdateHandles(page);
    // The tip about dragging the handles, once, on the phone's page that shows them.
    if (_officeID == 0 && componentDesigns && componentDesigns->PhoneHandlesShown() && !_designTip && !shell::TrainingController::IsTraining) {
        _designTip = true;
        Data::SetBoolSetting("DesignTip", true);
        ShowNotice(LanguageController::GetCapString("design_tip"), LanguageController::GetCapString("design_tip_text"));
    }
    auto* chars = characteristicsPanel.Get();
    auto* name = namePanel ? namePanel->Owner() : nullptr;
    auto* price = (_officeID == 3 ? osPricePanel : pricePanel).Get();
    if (page == 0) {
        Hide(chars);
        Show(name);
        Hide(price);
    } else if (page <= P) {
        if (!_fromName) Hide(name);
        Hide(price);
        Show(chars);
        // Passes the first row's index and the number of rows: phones' page 4 starts at 15 and has
        // 4. The branch guarantees a page of at least 1, so page - 1 is a valid index.
        FillCharacteristicRows(FirstCharOf(_pageChars, page), _pageChars[static_cast<size_t>(page - 1)]);
        if (auto* toggle = tabletFrontCameraTopObject.Get())
            toggle->SetActive(_officeID == 1 && _selSmartphoneSection == 3 && _selSelectorButton == 3);
        if (auto* g = characteristicsCg.Get()) Tweens::Fade(g, 1, T).SetEase(Smooth);
    } else if (page == P + D + 1) {
        Hide(chars);
        if (!_fromName) Hide(name);
        Show(price);
        isPricePanel = true;
        if (auto* g = GroupOf(price)) {
            g->SetAlpha(0);
            Tweens::Fade(g, 1, T).SetEase(Smooth);
        }
    } else {
        if (!_fromName) Hide(name);
        Hide(price);
        Show(chars);
        if (auto* toggle = tabletFrontCameraTopObject.Get()) toggle->SetActive(false);
        // Turns the common number back into a design page from 0: with 14 characteristic pages,
        // page 15 gives 0.
        const int j = page - P - 1;
        FillDesignRows(j, DesignStartOf(_designChars, j));
        if (auto* g = characteristicsCg.Get()) Tweens::Fade(g, 1, T).SetEase(Smooth);
    }
    _fromName = false;
    Utils::SliderSound::PlaySound = true;
    _switchingPage = false;
}

// ---- the next button and cancel ------------------------------------------------------------------

void Creation::ClickNextPage() {
    if (_clickDelay > 0) return;
    const bool device = _officeID == 0 || _officeID == 1;
    const int P = CharPages(), D = DesignPages();
    if (device) {
        if (_inComponents) {
            ClickSmartphoneSection(_selSmartphoneSection + 1);
            _clickDelay = 0.25f;
            return;
        }
        // The camera row's index differs by one between phones and tablets. ClickSelectorButton
        // uses the same pair, so both places must change together.
        const int cameraId = _officeID == 0 ? 19 : 18;
        const int cameraLevel = cameraId < static_cast<int>(_values.size()) ? _values[static_cast<size_t>(cameraId)] : 0;
        // The modules are numbered from 0 and there are level + 1 of them, up to four, so the last
        // is min(level, 3). At level 2 the button steps through 0, 1 and 2 before it moves on.
        if (_selSection == 0 && inCamerasEditor && selCamera < std::min(cameraLevel, 3)) {
            SelectCamera(selCamera + 1);
            _clickDelay = 0.25f;
            return;
        }
    }
    if (_selSection != 0) {
        // With 14 and 7 pages, page 15 goes on to design page 1, since page - P is already the
        // next index from 0. Page 21 is the last and leads to the price.
        if (page + 1 > P + D) ClickCreationSectionButton(2);
        else ClickDesignPage(page - P);
    } else if (device) {
        auto& list = Selectors();
        const int k = _selSmartphoneSection;
        if (k >= 0 && k < static_cast<int>(list.size()) && list[static_cast<size_t>(k)].hasPages &&
            _selSelectorButton + 1 < static_cast<int>(list[static_cast<size_t>(k)].buttonFills.size())) {
            ClickSelectorButton(_selSelectorButton + 1);
        } else if (k + 1 < static_cast<int>(list.size())) {
            ClickSmartphoneSection(k + 1);
        } else {
            ClickCreationSectionButton(1);
        }
    } else if (page + 1 <= P) {
        // page counts from 1 and the click from 0, so passing page unchanged means the next one.
        ClickCharacteristicPage(page);
    } else {
        ClickCreationSectionButton(1);
    }
    // Also shortens the half second that a change of section sets, so the player can press on
    // sooner.
    _clickDelay = 0.25f;
}

void Creation::ClickCancelCreation() {
    if (auto* p = partnershipButton.Get())
        if (auto* g = GroupOf(p)) {
            Tweens::Fade(g, 0, T).SetEase(Smooth);
            g->SetInteractable(false);
        }
    // The player's cancel always leaves: the click delay only guards against overlapping fades.
    _clickDelay = 0;
    ClickCreationSectionButton(-1);
    // SelectCreationPage doesn't look at _clickDelay, so it works even though the line above has
    // just started a new delay.
    SelectCreationPage(0);
}

// ---- selectors of phones and tablets -----------------------------------------------------------------

void Creation::ClickSmartphoneSection(int k) {
    if (_clickDelay > 0) return;
    auto& list = Selectors();
    if (k < 0 || k >= static_cast<int>(list.size())) return;
    // A repeated click is dropped only if the selector's page is really in view, not while
    // components are being chosen.
    if (k == _selSmartphoneSection && _selSection == 0 && !_inComponents) return;
    UnhighlightSelector(_selSmartphoneSection);
    // Stored and highlighted before the section changes, because closing the choice of components
    // for section 0 relies on the new selector being set.
    _selSmartphoneSection = k;
    auto& sel = list[static_cast<size_t>(k)];
    HighlightSection(sel.fill.Get(), sel.icon.Get(), true);
    if (k >= 2) {
        if (sel.hasPages) Expand(sel.rt.Get(), static_cast<int>(sel.buttonFills.size()));
        if (_selSection != 0 || _inComponents) ClickCreationSectionButton(0);
        // The section change has just started its delay, and ClickSelectorButton would return at
        // once without this.
        _clickDelay = 0;
        ClickSelectorButton(0);
    } else if (_inComponents) {
        UpdateComponentsSelectionPage();
    } else {
        OpenSmartphoneComponentsSelection();
    }
    _clickDelay = 0.25f;
}

void Creation::ClickSelectorButton(int b) {
    if (_clickDelay > 0) return;
    auto& list = Selectors();
    const int k = _selSmartphoneSection;
    if (k < 0 || k >= static_cast<int>(list.size())) return;
    auto& sel = list[static_cast<size_t>(k)];
    // A selector without buttons ends here, as does a number outside its range.
    if (b < 0 || b >= static_cast<int>(sel.buttonFills.size())) return;
    if (_selSelectorButton >= 0 && _selSelectorButton < static_cast<int>(sel.buttonFills.size()))
        HighlightPage(sel.buttonFills[static_cast<size_t>(_selSelectorButton)].Get(), sel.buttonTexts[static_cast<size_t>(_selSelectorButton)].Get(),
                      false);
    HighlightPage(sel.buttonFills[static_cast<size_t>(b)].Get(), sel.buttonTexts[static_cast<size_t>(b)].Get(), true);
    _selSelectorButton = b;
    // The third button of selector 3 opens the camera editor, and another button closes it. The
    // module buttons disappear once the page has faded.
    const bool cameras = k == 3 && b == 2;
    if (cameras) {
        inCamerasEditor = true;
    } else if (inCamerasEditor) {
        inCamerasEditor = false;
        DeactivateLater(smartphoneCameraSelection.Get(), T);
    }
    if (k == 3 && b == 0) ActivateLater(smartphoneCameraPositionObject.Get(), T);
    else if (auto* o = smartphoneCameraPositionObject.Get(); o && o->ActiveSelf()) DeactivateLater(o, T);
    if (auto* g = smartphoneBackCoverScreenPositionObject.Get()) {
        if (k == 2 && b == 3) {
            ActivateLater(g->Owner(), T);
            const int id = _officeID == 0 ? 18 : 17;
            // The control can be used when the characteristic at this index is above 0. Otherwise
            // it shows at half strength and takes no input. The size test covers values that
            // aren't loaded yet.
            const bool usable = id < static_cast<int>(_values.size()) && _values[static_cast<size_t>(id)] > 0;
            g->SetInteractable(usable);
            g->SetAlpha(usable ? 1.0f : 0.5f);
        } else if (g->Owner()->ActiveSelf()) {
            DeactivateLater(g->Owner(), T);
        }
    }
    // The page click must not be held back, even when this call follows directly on another click.
    _clickDelay = 0;
    ClickCharacteristicPage(SelectorPage(k, b) - 1);
    _clickDelay = 0.25f;
    if (cameras) {
        // After the page's own fill, which ends at the same moment (queued first, it runs first): the
        // first camera module's levels go into the camera page's rows, never into the page left.
        engine::Ref<Creation> self = this;
        Tweens::NewSequence().AppendInterval(T).AppendCallback([self] {
            auto* c = self.Get();
            if (!c || !inCamerasEditor) return;
            c->SelectCamera(0);
            if (auto* s = c->smartphoneCameraSelection.Get()) s->SetActive(true);
            const int id = c->_officeID == 0 ? 19 : 18;
            const int level = id < static_cast<int>(_values.size()) ? _values[static_cast<size_t>(id)] : 0;
            // At most four camera modules, whatever the database allows.
            const int count = std::clamp(level + 1, 1, 4);
            for (int m = 0; m < 4; ++m)
                if (auto* button = c->smartphoneCameraSelectionButtons[static_cast<size_t>(m)].Get()) button->SetActive(m < count);
        });
    }
}

// Sets the bars to their resting look for the current office, directly and without tweens, so it
// suits a screen that is just being built.
void Creation::ShowDeviceSelectors() {
    const bool device = _officeID == 0 || _officeID == 1;
    if (auto* r = smartphoneSelectorsRow.Get()) r->SetActive(_officeID == 0);
    if (auto* r = tabletSelectorsRow.Get()) r->SetActive(_officeID == 1);
    // Phones and tablets have their selectors instead of the single characteristics button.
    if (auto* b = charSectionRt.Get()) b->SetActive(!device);
    if (auto* b = osRequirementsButton.Get()) b->SetActive(_officeID == 3);
    // Both lists are reset, the hidden one too, so no old highlight turns up after a change
    // between phones and tablets.
    for (auto* list : {&smartphoneSectionSelectors, &tabletSectionSelectors})
        for (auto& sel : *list) {
            if (auto* f = sel.fill.Get()) f->SetAlpha(0);
            if (auto* i = sel.icon.Get()) i->SetColor(Color{1, 1, 1, 1});
            if (auto* o = sel.rt.Get()) {
                Pages(o, 0);
                // The height serves as the width, which gives the same square that
                // UnhighlightSelector collapses to.
                o->Transform().SetSizeDelta({o->Transform().SizeDelta().y, o->Transform().SizeDelta().y});
            }
            for (size_t i = 0; i < sel.buttonFills.size(); ++i) {
                // The same faint fill that HighlightPage gives a button that isn't chosen, about
                // 0.2.
                if (auto* f = sel.buttonFills[i].Get()) f->SetAlpha(50.0f / 255);
                if (auto* t = sel.buttonTexts[i].Get()) t->SetColor(Color{1, 1, 1, 1});
            }
        }
    // The sections start narrow; their page buttons show once they open.
    for (auto* section : {charSectionRt.Get(), designSectionRt.Get()})
        if (section) {
            Pages(section, 0);
            section->Transform().SetSizeDelta({PageButton, section->Transform().SizeDelta().y});
        }
    for (size_t i = 0; i < charPageFills.size(); ++i)
        if (auto* f = charPageFills[i].Get()) {
            f->SetAlpha(50.0f / 255);
            if (auto* t = charPageTexts[i].Get()) t->SetColor(Color{1, 1, 1, 1});
        }
    for (size_t i = 0; i < designPageFills.size(); ++i)
        if (auto* f = designPageFills[i].Get()) {
            f->SetAlpha(50.0f / 255);
            if (auto* t = designPageTexts[i].Get()) t->SetColor(Color{1, 1, 1, 1});
        }
}
