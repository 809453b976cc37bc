// The design app on the keys and a pad. The arrows move between the wizard's controls by their
// places on screen (the window's panel keeps the search inside the app); this file marks the parts
// that only the pointer uses, adds the links the geometry misses, lets the panels over the wizard
// take the keys, and keeps the focus on the page when the wizard changes the page under it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "design/Creation.h"
#include "design/CreationChar.h"
#include "design/CreationComponentButton.h"
#include "design/Pallete.h"
#include "design/SystemRequirementsPanel.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/ColorPicker.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/InputField.h"
#include "engine/Navigation.h"
#include "engine/RectTransform.h"
#include "engine/Selectable.h"
#include "engine/Slider.h"
#include "engine/Time.h"
#include "ui/InputController.h"
#include "ui/InputPanel.h"
#include "ui/ScrollViewNavigation.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"

using engine::GameObject;
using engine::NavigationLinks;
using engine::Selectable;

namespace {

Selectable* SelectableOf(GameObject* object) { return object ? object->GetComponent<Selectable>() : nullptr; }
template <class T>
Selectable* SelectableOf(const engine::Ref<T>& ref) {
    return ref ? SelectableOf(ref->Owner()) : nullptr;
}

void PointerOnly(GameObject* object) {
    if (auto* s = SelectableOf(object)) s->Nav().mode = NavigationLinks::Mode::None;
}

// A control the keys can stand on now: shown, answering, reachable by the arrows and not faded out.
bool Usable(GameObject* object) {
    auto* s = SelectableOf(object);
    return s && object->ActiveInHierarchy() && s->IsInteractable() && s->Nav().mode != NavigationLinks::Mode::None &&
           engine::Canvas::IsDrawn(*object) && engine::CanvasGroup::GroupAlpha(*object) > 0.05f;
}

// The first usable control under `parent`, in the order the screen was built.
GameObject* FirstUsable(GameObject* parent) {
    if (!parent || !parent->ActiveInHierarchy()) return nullptr;
    for (auto* s : parent->GetComponentsInChildren<Selectable>())
        if (Usable(s->Owner())) return s->Owner();
    return nullptr;
}

GameObject* UsableOr(GameObject* object, GameObject* fallback = nullptr) { return Usable(object) ? object : fallback; }

// Left and right on a slider step it as its step buttons do (the price's whole dollars, with the
// buttons' sound at the ends) instead of by a tenth of the range; a held key speeds up.
class SliderKeySteps : public engine::Component, public engine::IMoveHandler {
public:
    std::function<void(int)> step;

    void OnMove(engine::AxisEventData& e) override {
        const bool left = e.moveDir == engine::MoveDirection::Left, right = e.moveDir == engine::MoveDirection::Right;
        if ((!left && !right) || !step) return;
        auto* slider = Owner()->GetComponent<engine::Slider>();
        if (!slider || !slider->IsInteractable() || !engine::Navigation::Enabled()) return;
        const double now = engine::Time::UnscaledNow();
        const int direction = right ? 1 : -1;
        held_ = direction == direction_ && now - last_ < 0.3 ? held_ + 1 : 0;
        direction_ = direction;
        last_ = now;
        step(direction * (held_ < 8 ? 1 : 10));
        e.used = true;
    }

private:
    int held_ = 0, direction_ = 0;
    double last_ = -1;
};

// The colour square of the palette on the keys: left and right move the saturation, up and down the
// brightness; Submit goes on to the hue bar below it, whose up leads back.
class ColorSquareKeys : public Selectable, public engine::ISubmitHandler {
public:
    engine::Ref<engine::ColorPicker> picker;

    void OnMove(engine::AxisEventData& e) override {
        auto* p = picker.Get();
        if (!p || !engine::Navigation::Enabled()) return;
        constexpr float Step = 0.05f;
        float s = p->Saturation(), v = p->Value();
        switch (e.moveDir) {
            case engine::MoveDirection::Left: s -= Step; break;
            case engine::MoveDirection::Right: s += Step; break;
            case engine::MoveDirection::Up: v += Step; break;
            case engine::MoveDirection::Down: v -= Step; break;
            default: return;
        }
        p->SetHsv(p->Hue(), s, v);
        e.used = true;
    }
    void OnSubmit() override {
        if (auto* p = picker.Get(); p && p->HueSlider()) p->HueSlider()->Select();
    }
};

// Gives the palette's square its keys once the picker has built it (when the panel first shows).
class PaletteKeys : public engine::Component {
public:
    engine::Ref<engine::ColorPicker> picker;

    void Update() override {
        auto* p = picker.Get();
        if (done_ || !p || !p->Area() || !p->HueSlider()) return;
        done_ = true;
        auto* square = p->Area()->Owner();
        auto* keys = square->AddComponent<ColorSquareKeys>();
        keys->picker = p;
        keys->Nav().mode = NavigationLinks::Mode::Explicit;  // its arrows are the colour's
        p->HueSlider()->Nav().up = keys;
        // The panel's keys start on the square, the colour itself.
        if (auto* panel = Owner()->GetComponent<ui::InputPanel>()) panel->onOpenSelectObject = square;
        auto& events = engine::EventSystem::Instance();
        if (GameObject* selected = events.CurrentSelectedGameObject(); selected && selected->IsChildOf(Owner()))
            events.SetSelectedGameObject(square);
    }

private:
    bool done_ = false;
};

// A handle row's confirm button on the keys: while it has the focus the arrows move the element by
// its handle, each press a short drag (so the product is evaluated again after it, as after a drag).
class HandleKeys : public engine::Component, public engine::IMoveHandler {
public:
    engine::Ref<CreationChar> row;
    static constexpr float Step = 8;  // layout units a press

    void OnMove(engine::AxisEventData& e) override {
        auto* r = row.Get();
        GameObject* handle = r ? r->targetHandle.Get() : nullptr;
        if (!handle || !handle->ActiveInHierarchy()) return;
        engine::Vector2 step{};
        switch (e.moveDir) {
            case engine::MoveDirection::Left: step = {-Step, 0}; break;
            case engine::MoveDirection::Right: step = {Step, 0}; break;
            case engine::MoveDirection::Up: step = {0, Step}; break;
            case engine::MoveDirection::Down: step = {0, -Step}; break;
            default: return;
        }
        e.used = true;
        const engine::Vector2 from = handle->Transform().WorldPosition();
        engine::PointerEventData drag;
        drag.pressPosition = engine::LayoutSpace::WorldToScreen(from);
        drag.position = engine::LayoutSpace::WorldToScreen(from + step);
        drag.delta = drag.position - drag.pressPosition;
        drag.pointerDrag = handle;
        drag.dragging = true;
        engine::Ref<GameObject> alive(handle);
        engine::EventSystem::Execute<engine::IBeginDragHandler>(handle, [&](engine::IBeginDragHandler& h) { h.OnBeginDrag(drag); });
        if (alive) engine::EventSystem::Execute<engine::IDragHandler>(handle, [&](engine::IDragHandler& h) { h.OnDrag(drag); });
        if (alive) engine::EventSystem::Execute<engine::IEndDragHandler>(handle, [&](engine::IEndDragHandler& h) { h.OnEndDrag(drag); });
    }
};

// The slider leaves left and right to SliderKeySteps: a link to itself keeps its own step out.
void StepsByButtons(engine::Slider* slider, std::function<void(int)> step) {
    if (!slider) return;
    slider->Nav().left = slider;
    slider->Nav().right = slider;
    slider->Owner()->AddComponent<SliderKeySteps>()->step = std::move(step);
}

// The keys go from one field to the next on Return, as the player reads the page.
void OnReturn(engine::InputField* field, std::function<GameObject*()> next) {
    if (!field) return;
    field->onSubmit.AddListener([next](const std::string&) {
        if (GameObject* target = next(); target && Usable(target)) engine::EventSystem::Instance().SetSelectedGameObject(target);
    });
}

// One band of the page the arrows cross as a whole: a row of controls side by side, or a list
// stacked in a column. Up and down go from band to band through each band's entry (the chosen
// button of a bar, the first control of a row); left and right stay inside a row, and at its ends
// the search by place takes over (the preview at the left).
struct Band {
    std::vector<Selectable*> controls;
    Selectable* entry = nullptr;
    bool column = false;
};

float CentreX(const Selectable* s) { return s->Transform().WorldRect().Center().x; }

void Add(Band& band, GameObject* object) {
    if (!Usable(object)) return;
    auto* s = SelectableOf(object);
    if (std::find(band.controls.begin(), band.controls.end(), s) == band.controls.end()) band.controls.push_back(s);
}
void AddUnder(Band& band, GameObject* parent) {
    if (!parent || !parent->ActiveInHierarchy()) return;
    for (auto* s : parent->GetComponentsInChildren<Selectable>()) Add(band, s->Owner());
}

// Sliders keep left and right for their value (or their own steps), so their side links stay; a
// handle's confirm button keeps all four arrows for moving the element.
bool KeepsSides(const Selectable* s) { return dynamic_cast<const engine::Slider*>(s) != nullptr; }
bool KeepsArrows(const Selectable* s) { return s->Owner()->GetComponent<HandleKeys>() != nullptr; }

void LinkBands(std::vector<Band> bands) {
    bands.erase(std::remove_if(bands.begin(), bands.end(), [](const Band& b) { return b.controls.empty(); }), bands.end());
    for (auto& b : bands) {
        if (!b.column) std::stable_sort(b.controls.begin(), b.controls.end(), [](auto* x, auto* y) { return CentreX(x) < CentreX(y); });
        if (!b.entry || std::find(b.controls.begin(), b.controls.end(), b.entry) == b.controls.end()) b.entry = b.controls.front();
    }
    for (size_t g = 0; g < bands.size(); ++g) {
        auto& b = bands[g];
        Selectable* above = g > 0 ? (bands[g - 1].column ? bands[g - 1].controls.back() : bands[g - 1].entry) : nullptr;
        Selectable* below = g + 1 < bands.size() ? (bands[g + 1].column ? bands[g + 1].controls.front() : bands[g + 1].entry) : nullptr;
        for (size_t i = 0; i < b.controls.size(); ++i) {
            auto& nav = b.controls[i]->Nav();
            if (KeepsArrows(b.controls[i])) continue;
            if (b.column) {
                nav.up = i > 0 ? b.controls[i - 1] : above;
                nav.down = i + 1 < b.controls.size() ? b.controls[i + 1] : below;
                continue;
            }
            nav.up = above;
            nav.down = below;
            if (KeepsSides(b.controls[i])) continue;
            nav.left = i > 0 ? b.controls[i - 1] : nullptr;
            nav.right = i + 1 < b.controls.size() ? b.controls[i + 1] : nullptr;
        }
    }
}

ui::InputPanel* WindowPanel(const Creation& c) {
    GameObject* window = c.root ? c.root->Parent() : nullptr;
    return window ? window->GetComponent<ui::InputPanel>() : nullptr;
}

}  // namespace

void Creation::BuildNavigation() {
    // The window's Cancel steps back through the wizard (its close action), never past a field being typed into.
    if (auto* keys = WindowPanel(*this)) {
        keys->closeButton = nullptr;
        keys->onOpenSelectObject = nullptr;
        keys->startKeys = false;  // the wizard places the keys itself (KeepKeysFocus)
        engine::Ref<Creation> self(this);
        keys->closeAction = [self] { if (auto* c = self.Get()) c->CancelInput(); };
    }

    // Pointer only: the close button (Cancel closes), the step buttons beside the sliders (left and right
    // step the slider), the unlock panel's close (Cancel).
    PointerOnly(closeButton.Get());
    for (auto& ref : _rows)
        if (auto* row = ref.Get())
            for (auto* part : {row->downButton.Get(), row->upButton.Get()})
                if (part && part->Owner()->Parent()) PointerOnly(part->Owner()->Parent());
    if (auto* panel = pricePanel.Get())
        for (const char* name : {"PriceUp", "PriceDown"}) PointerOnly(panel->FindDescendant(name));
    if (auto* panel = osPricePanel.Get())
        for (const char* name : {"OSPriceUp", "OSPriceDown"}) PointerOnly(panel->FindDescendant(name));
    // A handle row's confirm button moves the element on the arrows.
    for (auto& ref : _rows)
        if (auto* row = ref.Get(); row && row->confirmPositionButton) {
            row->confirmPositionButton->AddComponent<HandleKeys>()->row = row;
            if (auto* s = SelectableOf(row->confirmPositionButton.Get())) s->Nav() = {NavigationLinks::Mode::Explicit, {}, {}, {}, {}};
        }

    // The price slider steps in whole dollars, as its buttons do.
    engine::Ref<Creation> self(this);
    StepsByButtons(priceSlider.Get(), [self](int step) { if (auto* c = self.Get()) c->AddPrice(step * PriceStep); });
    StepsByButtons(osPriceSlider.Get(), [self](int step) { if (auto* c = self.Get()) c->AddOSPrice(step); });

    // The series arrows sit beside the series field: left and right from the field (once it is not
    // being typed into) lead to them.
    if (auto* field = seriesInput.Get()) {
        auto* series = field->Owner()->Parent();
        auto* left = SelectableOf(series ? series->Find("Left") : nullptr);
        auto* right = SelectableOf(series ? series->Find("Right") : nullptr);
        field->Nav().left = left;
        field->Nav().right = right;
        if (left) left->Nav().right = field;
        if (right) right->Nav().left = field;
    }
    // Return moves on: series, model, confirm; a system's name, version, create.
    OnReturn(seriesInput.Get(), [self] { auto* c = self.Get(); return c && c->modelInput ? c->modelInput->Owner() : nullptr; });
    OnReturn(modelInput.Get(), [self] { auto* c = self.Get(); return c && c->confirmNameCg ? c->confirmNameCg->Owner() : nullptr; });
    OnReturn(osNameInput.Get(), [self] {
        auto* c = self.Get();
        return c && c->osVersionInputCg ? FirstUsable(c->osVersionInputCg->Owner()) : nullptr;
    });
    OnReturn(osVersionInput.Get(), [self] { auto* c = self.Get(); return c && c->createOSCg ? c->createOSCg->Owner() : nullptr; });

    // The product list follows the focus.
    if (auto* content = componentButtonsParent.Get())
        if (auto* viewport = content->Parent(); viewport && viewport->Parent()) {
            auto* follow = viewport->Parent()->AddComponent<ui::ScrollViewNavigation>();
            follow->topBorder = 8;
            follow->bottomBorder = 8;
        }

    // Panels over the wizard take the keys while they show; Cancel closes them.
    auto attach = [](engine::CanvasGroup* group, const char* close) {
        if (!group) return;
        auto* button = group->Owner()->Find(close);
        ui::InputPanel::Attach(group->Owner(), button ? button->GetComponent<engine::Button>() : nullptr);
    };
    attach(unlockDesignObject.Get(), "Close");
    if (auto* group = unlockDesignObject.Get()) PointerOnly(group->Owner()->Find("Close"));
    attach(cantUnlockDesignCg.Get(), "Ok");
    attach(noticePanel.Get(), "Ok");
    // The colour panel (built with the wizard; it wakes with the window).
    GameObject* paletteObject = root ? root->FindDescendant("Pallete") : nullptr;
    if (auto* palette = paletteObject ? paletteObject->GetComponent<Pallete>() : nullptr; palette && palette->panel) {
        auto* keys = ui::InputPanel::Attach(palette->panel.Get(), nullptr);
        engine::Ref<Pallete> ref(palette);
        keys->closeAction = [ref] { if (auto* p = ref.Get(); p && p->InSelection()) p->SaveColor(); };
        palette->panel->AddComponent<PaletteKeys>()->picker = palette->colorPicker;
    }
}

void Creation::LinkComponentButton(CreationComponentButton* button) {
    auto* content = componentButtonsParent.Get();
    auto* viewport = content ? content->Parent() : nullptr;
    auto* follow = viewport && viewport->Parent() ? viewport->Parent()->GetComponent<ui::ScrollViewNavigation>() : nullptr;
    if (!button || !follow) return;
    button->Owner()->AddComponent<ui::ScrollViewNavigationItem>()->scrollViewNavigation = follow;
}

engine::GameObject* Creation::KeysFocus() const {
    auto shown = [](const engine::Ref<engine::CanvasGroup>& g) { return g && g->Owner()->ActiveInHierarchy(); };
    if (shown(noticePanel)) return UsableOr(noticePanel->Owner()->Find("Ok"));
    if (_fullScreen) return UsableOr(closeFullScreenButton.Get());
    if (_inSystemRequirements && osSystemRequirementsPanel) return FirstUsable(osSystemRequirementsPanel->Owner());
    if (_inComponents) {
        const int k = _selCompanyButton;
        if (k >= 0 && k < static_cast<int>(componentManufacturerButtons.size()))
            if (auto* maker = componentManufacturerButtons[static_cast<size_t>(k)].Get(); maker && Usable(maker->Owner()))
                return maker->Owner();
        return componentsSelectionCg ? FirstUsable(componentsSelectionCg->Owner()) : nullptr;
    }
    if (_selSection == -1) {
        if (_officeID == 3) {
            if (osCreationType == 1 && osSelectionCg) return FirstUsable(osSelectionCg->Owner());
            if (osCreationType == 0 && osNameInput) return UsableOr(osNameInput->Owner());
            return UsableOr(developOSFill ? developOSFill->Owner() : nullptr);
        }
        return UsableOr(seriesInput ? seriesInput->Owner() : nullptr, UsableOr(confirmNameCg ? confirmNameCg->Owner() : nullptr));
    }
    if (_selSection == 2) {
        if (_officeID == 3) {
            if (_osLicenseType >= 0 && _osLicenseType < 3)
                if (auto* fill = osLicenseTypeFills[static_cast<size_t>(_osLicenseType)].Get())
                    if (auto* found = UsableOr(fill->Owner()->Parent())) return found;
            return osPricePanel ? FirstUsable(osPricePanel.Get()) : nullptr;
        }
        if (auto* found = UsableOr(priceSlider ? priceSlider->Owner() : nullptr)) return found;
        return pricePanel ? FirstUsable(pricePanel.Get()) : nullptr;
    }
    if (auto* found = characteristicsPanel ? FirstUsable(characteristicsPanel.Get()) : nullptr) return found;
    return UsableOr(nextButton.Get());
}

void Creation::RelinkKeys() {
    auto ownerOf = [](const auto& ref) -> GameObject* { return ref ? ref->Owner() : nullptr; };
    std::vector<Band> bands;
    // The top: the offices, then the section bar with its selectors and page buttons.
    Band top;
    for (auto& b : officeButtons) Add(top, b.button.Get());
    AddUnder(top, pageSelectionPanel.Get());
    top.entry = SelectableOf(_officeID >= 0 && _officeID < 4 ? officeButtons[static_cast<size_t>(_officeID)].button.Get() : nullptr);
    if (_selSection >= 0 || _inComponents) {
        GameObject* chosen = nullptr;
        const bool device = _officeID == 0 || _officeID == 1;
        if (_inComponents || (device && _selSection == 0)) {
            auto& list = Selectors();
            if (_selSmartphoneSection >= 0 && _selSmartphoneSection < static_cast<int>(list.size())) {
                auto& sel = list[static_cast<size_t>(_selSmartphoneSection)];
                chosen = _selSelectorButton >= 0 && _selSelectorButton < static_cast<int>(sel.buttonFills.size())
                             ? ownerOf(sel.buttonFills[static_cast<size_t>(_selSelectorButton)])
                             : ownerOf(sel.fill);
            }
        } else {
            auto& fills = _selSection == 0 ? charPageFills : designPageFills;
            if (_selSection == 2) chosen = ownerOf(priceSectionFill);
            else if (_selButton >= 0 && _selButton < static_cast<int>(fills.size())) chosen = ownerOf(fills[static_cast<size_t>(_selButton)]);
            else chosen = ownerOf(_selSection == 0 ? charSectionFill : designSectionFill);
        }
        if (auto* s = SelectableOf(chosen); s && Usable(chosen)) top.entry = s;
    }
    bands.push_back(top);

    if (_inSystemRequirements) {
        Band panel;
        AddUnder(panel, osSystemRequirementsPanel ? osSystemRequirementsPanel->Owner() : nullptr);
        bands.push_back(panel);
    } else if (_selSection == -1 && !_inComponents) {
        // The name page.
        Band types;
        AddUnder(types, smartphoneNamePanel ? smartphoneNamePanel->Owner() : nullptr);
        types.entry = SelectableOf(smartphoneTypeTransforms[static_cast<size_t>(std::clamp(_smartphoneType, 0, 2))].Get());
        bands.push_back(types);
        for (auto* group : {seriesInputCg.Get(), modelInputCg.Get(), confirmNameCg.Get()}) {
            Band b;
            if (group && group->Owner()->IsChildOf(nameBlock.Get())) AddUnder(b, group->Owner());
            if (group == seriesInputCg.Get()) b.entry = SelectableOf(seriesInput ? seriesInput->Owner() : nullptr);
            bands.push_back(b);
        }
        if (_officeID == 3 && osNamePanelCg) {
            Band devices, choice;
            Add(devices, ownerOf(osSmartphoneButtonFill));
            Add(devices, ownerOf(osTabletButtonFill));
            devices.entry = SelectableOf(ownerOf(_osForTablets ? osTabletButtonFill : osSmartphoneButtonFill));
            AddUnder(choice, osNamePanelButtonsRt.Get());
            bands.push_back(devices);
            bands.push_back(choice);
            for (auto* group : {osNameInputCg.Get(), osSelectionCg.Get(), osVersionInputCg.Get(), createOSCg.Get()}) {
                Band b;
                AddUnder(b, group ? group->Owner() : nullptr);
                bands.push_back(b);
            }
        }
    } else if (_inComponents) {
        Band makers, products;
        for (auto& fill : componentManufacturerButtons) Add(makers, ownerOf(fill));
        Add(makers, partnershipButton.Get());
        if (_selCompanyButton >= 0 && _selCompanyButton < static_cast<int>(componentManufacturerButtons.size()))
            makers.entry = SelectableOf(ownerOf(componentManufacturerButtons[static_cast<size_t>(_selCompanyButton)]));
        products.column = true;
        for (auto& button : _componentButtons) Add(products, button ? button->Owner() : nullptr);
        bands.push_back(makers);
        bands.push_back(products);
    } else if (_selSection == 2) {
        Band first, slider, create;
        if (_officeID == 3) {
            AddUnder(first, osLicenseTypePanel.Get());
            if (_osLicenseType >= 0 && _osLicenseType < 3)
                if (auto* fill = osLicenseTypeFills[static_cast<size_t>(_osLicenseType)].Get()) first.entry = SelectableOf(fill->Owner()->Parent());
            Add(slider, osPriceSlider ? osPriceSlider->Owner() : nullptr);
            AddUnder(create, osPricePanel ? osPricePanel->Find("Create") : nullptr);
        } else {
            Add(slider, priceSlider ? priceSlider->Owner() : nullptr);
            AddUnder(create, pricePanel ? pricePanel->Find("Create") : nullptr);
        }
        bands.push_back(first);
        bands.push_back(slider);
        bands.push_back(create);
    } else {
        // A characteristic or design page: the camera modules, the rows, the position buttons below them.
        Band cameras;
        AddUnder(cameras, smartphoneCameraSelection.Get());
        if (selCamera >= 0 && selCamera < 4) cameras.entry = SelectableOf(smartphoneCameraSelectionButtons[static_cast<size_t>(selCamera)].Get());
        bands.push_back(cameras);
        for (auto& ref : _rows) {
            Band row;
            if (auto* r = ref.Get(); r && r->Owner()->ActiveInHierarchy()) AddUnder(row, r->Owner());
            bands.push_back(row);
        }
        Band extras;
        AddUnder(extras, smartphoneCameraPositionObject.Get());
        AddUnder(extras, smartphoneBackCoverScreenPositionObject ? smartphoneBackCoverScreenPositionObject->Owner() : nullptr);
        AddUnder(extras, tabletFrontCameraTopObject.Get());
        bands.push_back(extras);
    }
    Band bottom;
    AddUnder(bottom, bottomPanel.Get());
    bottom.entry = SelectableOf(nextButton.Get());
    bands.push_back(bottom);
    LinkBands(bands);

    // The preview's buttons lead right back to the page.
    if (auto* area = designPage.Get(); area && area->ActiveInHierarchy()) {
        Selectable* page = nullptr;
        for (size_t g = 1; g < bands.size() && !page; ++g)
            if (!bands[g].controls.empty()) page = bands[g].entry ? bands[g].entry : bands[g].controls.front();
        // A row of the preview's own (a system's view buttons) keeps its links inside the row.
        for (auto* s : area->GetComponentsInChildren<Selectable>()) {
            if (!Usable(s->Owner())) continue;
            Selectable* right = s->Nav().right.Get();
            if (!right || right == page || !right->Owner()->IsChildOf(area) || !Usable(right->Owner())) s->Nav().right = page;
        }
    }
}

void Creation::KeepKeysFocus() {
    auto* window = canvas.Get();
    auto* controller = ui::InputController::Instance;
    if (!window || !controller || controller->panel.Get() != WindowPanel(*this)) return;
    RelinkKeys();
    auto& events = engine::EventSystem::Instance();
    GameObject* selected = events.CurrentSelectedGameObject();
    if (selected && selected->IsChildOf(window) && Usable(selected)) {
        _keysLast = selected;
        return;
    }
    const bool keys = std::abs(engine::Input::GetAxisRaw("Horizontal")) > 0.5f || std::abs(engine::Input::GetAxisRaw("Vertical")) > 0.5f ||
                      engine::Input::GetButtonDown("Submit");
    if (!engine::Navigation::Enabled() || !(engine::Navigation::KeysDriving() || keys)) return;
    if (selected && selected->ActiveInHierarchy() && !selected->IsChildOf(window)) return;  // another window's
    // What took the place of the control that went: the button around it (a form factor after its
    // locker), or one beside it (confirming a handle's place after changing it, a page's section).
    GameObject* next = nullptr;
    GameObject* content = root ? root->Find("Creation") : nullptr;
    if (GameObject* last = _keysLast.Get(); last && last == closeFullScreenButton.Get()) {
        next = UsableOr(designPage ? designPage->Find("FullScreen") : nullptr);
    } else if (last && last->IsChildOf(window) && last->Parent() != content) {
        for (GameObject* up = last->Parent(); up && up != window && !next; up = up->Parent())
            if (Usable(up)) next = up;
        if (!next) next = FirstUsable(last->Parent());
    }
    if (!next) next = KeysFocus();
    if (next) {
        events.SetSelectedGameObject(next);
        _keysLast = next;
    }
}

void Creation::CancelInput() {
    // Cancel in a field ends the edit (Escape also gives back the old text); that press steps back nothing.
    if (engine::Time::FrameCount() <= _typedFrame + 1) {
        if (!engine::Input::TextInputActive()) return;
        // A pad's B ends the edit, keeping the text.
        if (auto* field = SelectableOf(engine::EventSystem::Instance().CurrentSelectedGameObject()))
            if (auto* input = dynamic_cast<engine::InputField*>(field)) input->DeactivateInputField();
        return;
    }
    // The full-screen preview and the system's requirements cover a section: Cancel goes back to it.
    if (_fullScreen) {
        FullScreen();
        return;
    }
    if (_inSystemRequirements) {
        CloseOsSystemRequirements(true);
        return;
    }
    if (creationInputPanel.closeAction) creationInputPanel.closeAction();
}
