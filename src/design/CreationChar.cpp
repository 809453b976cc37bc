/*
 * Runs one row of an editor page, which can be a slider, a switch, one to three colour swatches or
 * a position button, and passes the player's input to the wizard. Build creates the controls for
 * all these kinds at once, and UpdateChar then shows the ones the row needs; key, id, isDesign and
 * designType must be set before it runs. Input reaches the wizard through SliderValueChanged,
 * ClickToggle and SaveColor, and some changes then recheck other rows on the page whose use
 * depends on the new value. While UpdateChar fills a row, _inInit keeps the switch from writing
 * back and a zero _transitionSpeed makes step button colours change at once.
 */
#include "design/CreationChar.h"

#include <algorithm>
#include <cmath>

#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "design/Creation.h"
#include "design/DefaultDesigns.h"
#include "design/FloatingHandle.h"
#include "design/Pallete.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/RoundedImage.h"
#include "engine/Slider.h"
#include "engine/Text.h"
#include "engine/Time.h"
#include "engine/Toggle.h"
#include "engine/Tween.h"
#include "ui/Builders.h"

namespace {

// Office numbers as compared with _officeID. Creation tests the same values as bare numbers, such
// as 1 for the tablet, so the two must stay in step.
constexpr int Phone = 0, Tablet = 1, Cpu = 2, Os = 3;
const engine::Color White{1, 1, 1, 1};
const engine::Color Grey{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1};
const engine::Color TrackOn{8 / 255.0f, 148 / 255.0f, 247 / 255.0f, 1};
const engine::Color TrackOff{1, 1, 1, 50 / 255.0f};
const engine::Color TrackLocked{0, 0, 0, 50 / 255.0f};

// An empty reference is skipped, so a row with only some of its controls set can still be updated.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}
template <class T>
void Show(const engine::Ref<T>& component, bool shown) {
    // Switches the component's whole object, including its children, not just the component.
    if (component) component->Owner()->SetActive(shown);
}

// For id 5 this reads the entry named key followed by "CharLevel5". The fallback 0 counts as not
// researched.
int ResearchedLevel(const std::string& key, int id) { return Data::GetInt(key + "CharLevel" + std::to_string(id), 0); }

}  // namespace

// Gives a rate as a share of the market's best, rounded to two decimals: 30 against 40 is 0.75. A
// tiny share is raised to 0.01, so 1 against 500 still shows as one percent, and the top is 9.99.
// A best of zero or less counts as 1, which avoids dividing by zero.
float CreationChar::TechnologyShare(int rate, int marketBest) {
    // Handled before the clamp, which would turn a zero rate into 0.01.
    if (rate <= 0) return 0.0f;
    const float best = marketBest > 0 ? static_cast<float>(marketBest) : 1.0f;
    return CustomMath::Round(std::clamp(static_cast<float>(rate) / best, 0.01f, 9.99f), 2);
}

// The wizard given to the row comes before the global instance. Both can be null, so callers check
// the result.
Creation* CreationChar::Wizard() const { return creation ? creation : Creation::Instance; }

void CreationChar::Awake() {
    // Keeps the group that Build already stored and looks it up just for rows made another way.
    if (!_canvasGroup) _canvasGroup = Owner()->GetComponent<engine::CanvasGroup>();
}

// A characteristic is a switch when its level 0 reads "X" and its level 1 reads "V". The answer
// depends on _officeID, so it holds for the current key only after UpdateChar has set that.
bool CreationChar::IsCharacteristicSwitch() const {
    if (isDesign) return false;
    return Creation::LevelText(_officeID, id, 0) == "X" && Creation::LevelText(_officeID, id, 1) == "V";
}

bool CreationChar::IsSliderRow() const { return isDesign ? designType == SliderRow : !IsCharacteristicSwitch(); }

// Changes the look alone, not the toggle's state. A locked switch is drawn grey with its knob on
// the left whatever on says.
void CreationChar::SetToggleLook(bool on, bool locked, float duration) {
    auto* bg = toggleBg.Get();
    auto* tab = toggleTab.Get();
    const engine::Color track = locked ? TrackLocked : on ? TrackOn : TrackOff;
    const engine::Color knob = locked ? Grey : White;
    const float x = !locked && on ? 25.0f : -25.0f;
    if (duration <= 0) {
        if (bg) bg->SetColor(track);
        if (tab) {
            tab->SetColor(knob);
            tab->Owner()->Transform().SetAnchoredPosition({x, 0});
        }
        return;
    }
    if (bg) engine::Tweens::GraphicColor(bg, track, duration);
    if (tab) {
        engine::Tweens::GraphicColor(tab, knob, duration);
        engine::Tweens::AnchorPosX(&tab->Owner()->Transform(), x, duration).SetEase(engine::Ease::InOutSine);
    }
}

// Prepares the row for its current key and id. Design sliders take their range from maxValue;
// characteristics take theirs from the saved research. onEnableEvent is kept and runs when the
// player turns a characteristic switch on.
void CreationChar::UpdateChar(int level, int maxValue, std::function<void()> onEnableEvent) {
    auto* wizard = Wizard();
    // A visible confirm button means the row was left while its handle was being moved. That is
    // ended first, so the refilled row does not start with the handle out.
    if (confirmPositionButton && confirmPositionButton->ActiveSelf()) {
        Show(confirmPositionButton, false);
        Show(targetHandle, false);
    }
    Show(changePositionButton, isDesign && designType == HandleRow);
    _onEnableEvent = std::move(onEnableEvent);
    _inInit = true;
    _transitionSpeed = 0;
    // A negative office number becomes 0 because _officeID is used as an array index below.
    _officeID = std::max(0, Variables::OfficeId(key));
    Show(performanceBg, false);
    Show(toggleButton, false);
    Show(toggleTabLock, false);
    Show(textValueBg, false);
    auto swatches = [this](int shown) {
        for (int i = 0; i < 3; ++i) Show(colorButtons[static_cast<size_t>(i)], i < shown);
    };
    auto setRange = [this](float low, float high, float v) {
        if (auto* s = slider.Get()) {
            s->SetMinValue(low);
            // The upper limit is never below the lower: a minimum of 3 with researched level 2
            // gives the range 3 to 3.
            s->SetMaxValue(std::max(low, high));
            // Set after the limits and without notification, so SliderValueChanged runs once at
            // the end, when the whole row is ready.
            s->SetValueWithoutNotify(v);
        }
    };
    const bool osUpdate = wizard && _officeID == Os && wizard->osCreationType == 1;
    // The lowest level allowed: 0, except when a new version of an operating system is made, where
    // osMinValues gives it for this id. osUpdate is tested first because it also guarantees a
    // wizard.
    auto minimum = [&] {
        return osUpdate && id >= 0 && id < static_cast<int>(wizard->osMinValues.size())
                   ? wizard->osMinValues[static_cast<size_t>(id)]
                   : 0;
    };
    if (isDesign) {
        switch (designType) {
            case OneColor: swatches(1); Show(sliderGroup, false); break;
            case ThreeColors: swatches(3); Show(sliderGroup, false); break;
            case TwoColors: swatches(2); Show(sliderGroup, false); break;
            case SwitchRow: {
                swatches(0);
                Show(sliderGroup, false);
                Show(toggleButton, true);
                // A design switch reads its state from the wizard, not from the level argument.
                const bool on = wizard && wizard->GetDesignValue(id) != 0;
                if (toggle) {
                    toggle->SetInteractable(true);
                    toggle->SetIsOnWithoutNotify(on);
                }
                if (toggleButton) toggleButton->SetInteractable(true);
                SetToggleLook(on, false, 0);
                break;
            }
            case SliderRow:
                swatches(0);
                Show(sliderGroup, true);
                Show(textValueBg, true);
                setRange(0, static_cast<float>(maxValue), static_cast<float>(level));
                break;
            default: swatches(0); Show(sliderGroup, false); break;
        }
    } else if (IsCharacteristicSwitch()) {
        swatches(0);
        Show(sliderGroup, false);
        Show(toggleButton, true);
        const bool on = level != 0;
        // Without research the switch is locked and cannot be pressed; the toggle's stored state
        // is not changed here.
        if (ResearchedLevel(key, id) <= 0) {
            if (toggle) toggle->SetInteractable(false);
            if (toggleButton) toggleButton->SetInteractable(false);
            SetToggleLook(toggle && toggle->IsOn(), true, 0);
        } else {
            // A new version keeps the features its series' last version had.
            const bool kept = on && minimum() != 0;
            if (toggle) {
                toggle->SetInteractable(!kept);
                toggle->SetIsOnWithoutNotify(on);
            }
            if (toggleButton) toggleButton->SetInteractable(!kept);
            // The lock mark tells a kept feature, which is on but cannot be turned off, from an
            // ordinary one that is on.
            Show(toggleTabLock, kept);
            SetToggleLook(on, false, 0);
        }
    } else {
        Show(performanceBg, true);
        Show(sliderGroup, true);
        Show(textValueBg, true);
        swatches(0);
        // With a minimum of 2 and researched level 5 the slider runs from 2 to 5.
        setRange(static_cast<float>(minimum()), static_cast<float>(ResearchedLevel(key, id)), static_cast<float>(level));
    }
    // The percentage and bar are used only for characteristics whose level 1 has a rate above
    // zero.
    if (!isDesign) _showProgressBar = Creation::LevelRate(_officeID, id, 1) > 0;
    if (title) {
        // Design titles are looked up by totalID and characteristic titles by id. An index outside
        // the list leaves the old title.
        const auto& keys = isDesign ? Variables::DesignKeys()[static_cast<size_t>(_officeID)] : Variables::ComponentKeys(_officeID);
        const int index = isDesign ? totalID : id;
        if (index >= 0 && index < static_cast<int>(keys.size()))
            title->SetText(LanguageController::GetCapString(keys[static_cast<size_t>(index)]));
    }
    UpdateAvailability(0);
    // Runs before _transitionSpeed is restored, so the step buttons take their colours at once.
    // For a slider row it also stores the slider's value in the wizard, so filling a page writes
    // as well as reads.
    SliderValueChanged();
    _transitionSpeed = 0.25f;
    _inInit = false;
}

// Tells whether the row has a use given other choices. On a phone, characteristics 32 and 33 need
// level 31 above zero, while on a tablet 31 and 32 need level 30. Without a wizard the row stays
// usable.
bool CreationChar::Applies() const {
    auto* wizard = Wizard();
    if (!wizard) return true;
    auto level = [wizard](int i) { return wizard->GetValue(i); };
    if (!isDesign) {
        if (_officeID == Cpu) return id != 21 || level(20) > 0;
        if (_officeID == Phone) {
            if (id == 32 || id == 33) return level(31) > 0;
            if (id == 61) return level(56) > 0;
        }
        if (_officeID == Tablet) {
            if (id == 31 || id == 32) return level(30) > 0;
            if (id == 61) return level(55) > 0;
            if (id == 62) return level(56) > 0;
        }
        return true;
    }
    if (_officeID != Phone && _officeID != Tablet) return true;
    // totalID and the index given to GetDesignValue are different numberings: rows 7 to 12 depend
    // on design value 3, and rows 14 to 18 on value 7.
    if (totalID >= 7 && totalID <= 12) return wizard->GetDesignValue(3) > 0;
    if (totalID >= 14 && totalID <= 18) return wizard->GetDesignValue(7) > 0;
    if (totalID == 4) return level(_officeID == Phone ? 17 : 16) <= 1;
    if (totalID == 5) {
        const auto* drawing = DefaultDesigns::Instance();
        if (!drawing) return true;
        const auto& designs = _officeID == Phone ? drawing->smartphoneBackCoverDesigns : drawing->tabletBackCoverDesigns;
        // This row is usable only if the chosen back cover design has a backlight. A design number
        // outside the list counts as having none.
        const int design = wizard->GetDesignValue(0);
        return design >= 0 && design < static_cast<int>(designs.size()) && designs[static_cast<size_t>(design)].hasBacklight;
    }
    return true;
}

void CreationChar::UpdateAvailability(float duration) {
    const bool applies = Applies();
    // Nothing happens unless the answer changed, so repeated rechecks do not restart the fade.
    if (applies == _available) return;
    _available = applies;
    if (auto* group = _canvasGroup.Get()) {
        group->SetInteractable(applies);
        group->SetBlocksRaycasts(applies);
        const float alpha = applies ? 1.0f : 0.3f;
        if (duration <= 0)
            group->SetAlpha(alpha);
        else
            engine::Tweens::Fade(group, alpha, duration).SetEase(engine::Ease::InOutSine);
    }
}

// Greys the plus at the top of the range and the minus at the bottom; when the range is a single
// value both turn grey. Values are rounded first so that tiny float differences cannot hide an
// end.
void CreationChar::ShowStepButtons() {
    auto* s = slider.Get();
    if (!s) return;
    const float v = std::round(s->Value());
    auto tint = [this](engine::Graphic* image, bool end) {
        if (!image) return;
        if (_transitionSpeed <= 0)
            image->SetColor(end ? Grey : White);
        else
            engine::Tweens::GraphicColor(image, end ? Grey : White, _transitionSpeed);
    };
    tint(upButton.Get(), v >= std::round(s->MaxValue()));
    tint(downButton.Get(), v <= std::round(s->MinValue()));
}

// Takes a position on the page, not an id, so callers rely on the order of rows there. A position
// without a row is ignored.
void CreationChar::RecheckRowAt(int pagePosition) {
    if (auto* wizard = Wizard())
        if (auto* row = wizard->RowAt(pagePosition)) row->UpdateAvailability(0.25f);
}

// The common end of dragging, the step buttons and UpdateChar. It refreshes what the row shows,
// stores the value and rechecks dependent rows.
void CreationChar::SliderValueChanged() {
    auto* wizard = Wizard();
    const bool characteristicSwitch = IsCharacteristicSwitch();
    if (IsSliderRow()) ShowStepButtons();
    // A characteristic switch has no slider value to store; ClickToggle saves its state.
    if (!isDesign && characteristicSwitch) return;
    const int v = slider ? numbers::ToInt(std::round(slider->Value())) : 0;
    if (isDesign) {
        if (designType == SliderRow) {
            // Designs are stored from 0 but shown from 1, so value 0 reads "1".
            if (value) value->SetText(std::to_string(v + 1));
            if (wizard) wizard->SetDesignValue(id, v);
            // The backlight test in Applies reads design value 0, so changing that value rechecks
            // the row at position 2.
            if ((_officeID == Phone || _officeID == Tablet) && id == 0) RecheckRowAt(2);
        } else if (designType == OneColor || designType == TwoColors || designType == ThreeColors) {
            // The swatches use consecutive colours starting at id: with id 4, three swatches show
            // colours 4, 5 and 6.
            const int shown = designType == OneColor ? 1 : designType == TwoColors ? 2 : 3;
            for (int i = 0; i < shown && wizard; ++i)
                if (id + i >= 0 && id + i < static_cast<int>(wizard->colors.size()))
                    ShowSwatch(i, wizard->colors[static_cast<size_t>(id + i)]);
        }
        return;
    }
    if (value) value->SetText(Creation::LevelText(_officeID, id, v));
    if (_showProgressBar) {
        const int rate = Creation::LevelRate(_officeID, id, v);
        const float r = TechnologyShare(rate, Data::GetInt(key + "MaxTechRate" + std::to_string(id), 1));
        // The rating runs from 1 to 10: a share of 0.45 gives 4.5, and anything below 0.1 gives 1.
        // A share of 1.5 prints 150%, but the colour stops at 10 and the bar is simply full.
        const engine::Color colour = Creation::RatingColor(r < 0.1f ? 1.0f : std::min(r, 1.0f) * 10.0f, 1.0f);
        if (auto* text = performanceText.Get()) {
            text->SetText(std::to_string(numbers::ToInt(r * 100.0f)) + "%");
            engine::Tweens::GraphicColor(text, colour, 0.1f);
        }
        if (auto* bar = performanceProgressBar.Get()) {
            engine::Tweens::FillAmount(bar, std::clamp(r, 0.0f, 1.0f), 0.1f).SetEase(engine::Ease::InOutSine);
            engine::Tweens::GraphicColor(bar, colour, 0.1f);
        }
        // Each change restarts the three seconds after which Update fades the percentage out.
        _performanceTextTime = 3;
    }
    // Stored before the rechecks below, because Applies reads the level back from the wizard.
    if (wizard) wizard->SetValue(id, v);
    const int frontCamera = _officeID == Phone ? 31 : _officeID == Tablet ? 30 : -1;
    if (id == frontCamera) {
        RecheckRowAt(1);
        RecheckRowAt(2);
    }
}

// The slider moves without notification and the handler is called directly, so one click is
// handled once.
void CreationChar::ButtonClick(int step) {
    if (auto* s = slider.Get()) s->SetValueWithoutNotify(s->Value() + static_cast<float>(step));
    SliderValueChanged();
}

// Runs when the toggle changes, whether by a press or through LockToggle. Changes made while
// UpdateChar fills the row are ignored, so they are not taken for the player's choice.
void CreationChar::ClickToggle(bool on) {
    if (_inInit) return;
    auto* wizard = Wizard();
    if (!wizard) return;
    SetToggleLook(on, false, _transitionSpeed);
    if (isDesign) {
        wizard->SetDesignValue(id, on ? 1 : 0);
        // Rows 6 and 13 are the switches with dependent rows right after them in totalID order, so
        // the page is walked from position 0 until a position has no row. The value is saved first
        // because the rechecks read it.
        if ((_officeID == Phone || _officeID == Tablet) && (totalID == 6 || totalID == 13))
            for (int p = 0;; ++p) {
                auto* row = wizard->RowAt(p);
                if (!row) break;
                row->UpdateAvailability(0.25f);
            }
        return;
    }
    wizard->SetValue(id, on ? 1 : 0);
    if (on && _onEnableEvent) _onEnableEvent();
    // Processor characteristic 21 is usable only while 20 is on, so the row at position 1 is
    // rechecked.
    if (_officeID == Cpu && id == 20) RecheckRowAt(1);
}

// Locks or frees the switch from outside the row, for example when another choice rules it out.
void CreationChar::LockToggle(bool locked) {
    if (!toggle) return;
    if (locked) {
        // SetIsOn notifies ClickToggle, which stores 0 in the wizard. The locked look must come
        // after this, as ClickToggle draws the plain off look.
        if (toggle->IsOn()) toggle->SetIsOn(false);
        toggle->SetInteractable(false);
        if (toggleButton) toggleButton->SetInteractable(false);
        SetToggleLook(false, true, 0.25f);
        return;
    }
    // Locking turns the switch off, so one that is on was not locked here and keeps its present
    // state.
    if (toggle->IsOn()) return;
    toggle->SetInteractable(true);
    if (toggleButton) toggleButton->SetInteractable(true);
    SetToggleLook(false, false, 0.25f);
}

// Paints the swatch only; SaveColor is what stores a colour.
void CreationChar::ShowSwatch(int swatch, engine::Color color) {
    if (swatch < 0 || swatch > 2) return;
    if (auto* image = colorImages[static_cast<size_t>(swatch)].Get()) image->SetColor(color);
}

// Opens the palette with the swatch's current colour. The choice comes back later through
// SaveColor, which uses _colorID to know which swatch it belongs to.
void CreationChar::ColorClick(int swatch) {
    if (!isDesign || swatch < 0 || swatch > 2) return;
    auto* wizard = Wizard();
    auto* palette = Pallete::Instance();
    if (!wizard || !palette) return;
    _colorID = swatch;
    const int colour = id + swatch;
    const auto& alphas = Variables::ColorAlphas()[static_cast<size_t>(_officeID)];
    // Transparency is offered only where ColorAlphas allows it for this colour; an index outside
    // the list means no.
    const bool alpha = colour >= 0 && colour < static_cast<int>(alphas.size()) && alphas[static_cast<size_t>(colour)];
    const engine::Color shown = colour >= 0 && colour < static_cast<int>(wizard->colors.size())
                                    ? wizard->colors[static_cast<size_t>(colour)]
                                    : White;
    // The palette can outlive the row, so the callback holds a Ref and does nothing once the row
    // is gone.
    engine::Ref<CreationChar> self(this);
    palette->OpenColorSelection([self](float r, float g, float b, float a) {
        if (auto* row = self.Get()) row->SaveColor(r, g, b, a);
    }, shown, alpha);
}

void CreationChar::SaveColor(float r, float g, float b, float a) {
    if (auto* wizard = Wizard()) wizard->SetColor(id + _colorID, r, g, b, a);
    ShowSwatch(_colorID, {r, g, b, a});
}

// Turns the preview to the side the element is on, then shows its handle and swaps the change
// button for the confirm button. Without a handle nothing happens.
void CreationChar::ClickPositionButton() {
    if (!targetHandle) return;
    if (auto* drawing = DefaultDesigns::Instance()) {
        if (_officeID == Tablet)
            drawing->SetTabletPreviewType(onMovePreviewType);
        else
            drawing->SetSmartphonePreviewType(onMovePreviewType);
    }
    Show(targetHandle, true);
    Show(changePositionButton, false);
    Show(confirmPositionButton, true);
}

// Ends the move by hiding the handle and swapping the buttons back. No position is written here.
void CreationChar::ClickConfirmPosition() {
    Show(targetHandle, false);
    Show(changePositionButton, true);
    Show(confirmPositionButton, false);
}

void CreationChar::Update() {
    if (_performanceTextTime <= 0) return;
    _performanceTextTime -= engine::Time::DeltaTime();
    if (_performanceTextTime > 0) return;
    // Set to exactly zero so that the first test stops later frames and the fade starts just once.
    _performanceTextTime = 0;
    if (auto* text = performanceText.Get()) engine::Tweens::GraphicAlpha(text, 0.0f, 0.25f);
}

// The caller still has to set key, id and the kind of row and then call UpdateChar, since the row
// comes back with controls of different kinds visible together. The callbacks hold a Ref to the
// row, so a late event on a removed row does nothing.
CreationChar* CreationChar::Build(engine::GameObject* parent, std::string_view name, float width, Creation* wizard) {
    const float w = width;
    auto* object = engine::GameObject::Create(std::string(name), parent);
    object->Transform().SetSizeDelta({w, RowHeight});
    auto* group = object->AddComponent<engine::CanvasGroup>();
    auto* row = object->AddComponent<CreationChar>();
    // A page fills its rows before they first show (and wake).
    row->_canvasGroup = group;
    row->creation = wizard;
    engine::Ref<CreationChar> self(row);

    row->title = ui::Label(object, {.name = "Title", .anchor = {0, 1}, .position = {w * 0.3f, -20}, .size = {w * 0.6f, 38},
                                    .fontSize = ui::type::Body, .bold = true, .align = engine::TextAnchor::MiddleLeft, .fit = true});
    auto* valueBg = ui::PlacedTopLeft(object, "ValueBg", w - 210, 0, 210, 40);
    ui::Rounded(valueBg, ui::palette::Ghost, 12);
    row->textValueBg = valueBg;
    row->value = ui::Label(valueBg, {.name = "Value", .position = {0, 0}, .size = {196, 36}, .fontSize = ui::type::Body,
                                     .align = engine::TextAnchor::MiddleCenter, .fit = true});

    // The slider's object holds the step buttons too, so hiding it hides them.
    auto* sliderObject = ui::PlacedTopLeft(object, "Slider", 0, 44, w - 156, 48);
    auto* down = ui::IconButton(sliderObject, {.name = "Down", .glyph = "-", .x = 0, .y = 4, .size = 40,
                                               .onClick = [self] { if (auto* r = self.Get()) r->ButtonClick(-1); }});
    // The step buttons' glyphs turn grey at the ends of the range.
    row->downButton = down->Owner()->Find("Glyph")->GetComponent<engine::Text>();
    auto* up = ui::IconButton(sliderObject, {.name = "Up", .glyph = "+", .x = w - 156 - 40, .y = 4, .size = 40,
                                             .onClick = [self] { if (auto* r = self.Get()) r->ButtonClick(1); }});
    row->upButton = up->Owner()->Find("Glyph")->GetComponent<engine::Text>();
    // The track fits between the step buttons with a gap of 14 on both sides. For a width of 600
    // the slider is 444 wide, the minus ends at 40, the track runs from 54 to 390 and the plus
    // starts at 404.
    auto* track = ui::PlacedTopLeft(sliderObject, "Track", 54, 16, w - 156 - 108, 16);
    ui::Rounded(track, ui::palette::Track, 8);
    auto* fillArea = ui::Child(track, "FillArea");
    auto* fill = ui::Child(fillArea, "Fill");
    ui::Rounded(fill, ui::palette::Accent, 8);
    auto* handleArea = ui::Child(track, "HandleArea");
    auto* handle = ui::Placed(handleArea, "Handle", {0, 0.5f}, {0, 0}, {30, 30});
    auto* knob = ui::Rounded(handle, ui::palette::Text, 15);
    auto* slider = track->AddComponent<engine::Slider>();
    slider->SetFillRect(&fill->Transform());
    slider->SetHandleRect(&handle->Transform());
    slider->SetTargetGraphic(knob);
    // Slider values are used as level and design numbers, so there must be no fractions.
    slider->SetWholeNumbers(true);
    slider->onValueChanged.AddListener([self](float) { if (auto* r = self.Get()) r->SliderValueChanged(); });
    row->slider = slider;
    row->sliderGroup = sliderObject;

    auto* performance = ui::PlacedTopLeft(object, "Performance", w - 140, 48, 140, 44);
    row->performanceBg = performance;
    row->performanceText = ui::Label(performance, {.name = "Percent", .anchor = {1, 1}, .position = {-45, -14}, .size = {90, 28},
                                                   .fontSize = ui::type::Small, .bold = true, .align = engine::TextAnchor::MiddleRight});
    row->performanceProgressBar = ui::Bar(performance, {.name = "Bar", .x = 0, .y = 32, .width = 140, .height = 8});

    // The switch: the track takes the press, the toggle keeps the state.
    auto* switchObject = ui::PlacedTopLeft(object, "Switch", w - 120, 44, 110, 48);
    auto* trackImage = ui::Rounded(switchObject, TrackOff, 24);
    auto* press = switchObject->AddComponent<engine::Button>();
    press->SetTargetGraphic(trackImage);
    row->toggleButton = press;
    row->toggleBg = trackImage;
    auto* tab = ui::Placed(switchObject, "Tab", {0.5f, 0.5f}, {-25, 0}, {40, 40});
    row->toggleTab = ui::Rounded(tab, White, 20);
    auto* lock = ui::Label(tab, {.name = "Lock", .text = "\xE2\x80\xA2", .size = {40, 40}, .fontSize = ui::type::Heading,
                                 .color = {0.2f, 0.2f, 0.2f, 1}, .bold = true});
    row->toggleTabLock = lock->Owner();
    auto* state = engine::GameObject::Create("State", switchObject);
    auto* toggle = state->AddComponent<engine::Toggle>();
    toggle->onValueChanged.AddListener([self](bool on) { if (auto* r = self.Get()) r->ClickToggle(on); });
    row->toggle = toggle;
    press->onClick.AddListener([self] {
        // SetIsOn notifies, so a press goes on to ClickToggle. The toggle's own Interactable is
        // checked because the press lands on a separate button.
        if (auto* r = self.Get(); r && r->toggle && r->toggle->Interactable()) r->toggle->SetIsOn(!r->toggle->IsOn());
    });

    for (int i = 0; i < 3; ++i) {
        // The swatches are 74 apart: for a width of 600 they start at 378, 452 and 526. Hiding
        // starts from the right, so a single colour uses the leftmost place.
        auto* swatch = ui::PlacedTopLeft(object, "Color" + std::to_string(i), w - 3 * 74 + 74.0f * static_cast<float>(i), 36, 60, 60);
        auto* ring = ui::Rounded(swatch, {1, 1, 1, 0.35f}, 30);
        auto* inner = ui::Placed(swatch, "Fill", {0.5f, 0.5f}, {0, 0}, {50, 50});
        auto* colour = ui::Rounded(inner, White, 25);
        auto* button = swatch->AddComponent<engine::Button>();
        button->SetTargetGraphic(ring);
        button->onClick.AddListener([self, i] { if (auto* r = self.Get()) r->ColorClick(i); });
        row->colorImages[static_cast<size_t>(i)] = colour;
        row->colorButtons[static_cast<size_t>(i)] = swatch;
    }

    // The change and confirm buttons share one place, so the click handlers show one and hide the
    // other.
    auto* change = ui::Button(object, {.name = "ChangePosition", .key = "change_position", .anchor = {1, 0.5f},
                                       .position = {-130, -10}, .size = {250, 56},
                                       .onClick = [self] { if (auto* r = self.Get()) r->ClickPositionButton(); },
                                       .color = ui::palette::Ghost, .fontSize = 20});
    row->changePositionButton = change->Owner();
    auto* confirm = ui::Button(object, {.name = "ConfirmPosition", .key = "confirm_position", .anchor = {1, 0.5f},
                                        .position = {-130, -10}, .size = {250, 56},
                                        .onClick = [self] { if (auto* r = self.Get()) r->ClickConfirmPosition(); },
                                        .fontSize = 20});
    row->confirmPositionButton = confirm->Owner();
    // Must start hidden, since UpdateChar takes a visible confirm button as a move still in
    // progress.
    confirm->Owner()->SetActive(false);
    return row;
}
