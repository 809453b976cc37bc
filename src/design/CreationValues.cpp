// The product in design as the rows change it: levels, design values and colours with their side
// effects (the preview turns to where the change shows, features play, dependent values follow), the
// evaluation's refresh, the starting design, paid designs and the full-screen preview.
#include <algorithm>
#include <functional>
#include <string>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/Creation.h"
#include "design/CreationChar.h"
#include "design/CreationServices.h"
#include "design/DefaultDesigns.h"
#include "core/DesignString.h"
#include "design/Pallete.h"
#include "design/SpecialFeaturesAnimator.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "ui/Builders.h"
#include "platform/RewardedAdverts.h"
#include "previews/MobileOSPreview.h"

namespace {

// Values of _officeID as the code below compares them; the processor office, 2, is written as a
// plain number.
constexpr int Phone = 0, Tablet = 1, Os = 3;

// An index outside the list reads as 0, so a short list counts as level 0 and callers need no
// bounds check of their own.
int At(const std::vector<int>& v, int i) { return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)] : 0; }

bool InRange(int id, int low, int high) { return id >= low && id <= high; }

// The device side that shows a characteristic: 0 front, 1 back, -1 none.
int SideOf(int office, int id) {
    // Many tablet ids are the phone's less one, but the first front range starts at 5 on both and
    // the last ends at 56 on both. Id 17 is therefore on the front of a phone and on the back of a
    // tablet, and the two tables have to be edited separately.
    if (office == Phone) {
        if (InRange(id, 5, 17) || InRange(id, 31, 33) || InRange(id, 38, 42) || id == 48 || InRange(id, 54, 56)) return 0;
        if (InRange(id, 18, 20)) return 1;
    } else {
        if (InRange(id, 5, 16) || InRange(id, 30, 32) || InRange(id, 37, 41) || id == 47 || InRange(id, 53, 56)) return 0;
        if (InRange(id, 17, 19)) return 1;
    }
    return -1;
}

// Feature clips by characteristic (the phone's ids; a tablet's are one lower).
struct Feature {
    // The id on a phone; SetValue subtracts 1 for a tablet, so the clip listed for 14 plays there
    // for 13.
    int phoneId;
    SpecialFeaturesAnimator::FeatureType type;
};
// Water resistance has no entry because its animation needs the level; SetValue calls it directly.
constexpr Feature Features[] = {
    {14, SpecialFeaturesAnimator::FeatureType::AlwaysOn},        {38, SpecialFeaturesAnimator::FeatureType::ActiveCooling},
    {39, SpecialFeaturesAnimator::FeatureType::SDCard},          {40, SpecialFeaturesAnimator::FeatureType::TouchID},
    {41, SpecialFeaturesAnimator::FeatureType::FaceID},          {42, SpecialFeaturesAnimator::FeatureType::OpticID},
    {44, SpecialFeaturesAnimator::FeatureType::NoiseCancellation}, {45, SpecialFeaturesAnimator::FeatureType::SpatialAudio},
    {54, SpecialFeaturesAnimator::FeatureType::WirelessCharging}, {55, SpecialFeaturesAnimator::FeatureType::ReversedCharging},
    {56, SpecialFeaturesAnimator::FeatureType::StylusSupport},
};

void FadeLabel(engine::Text* label, engine::Color color) {
    if (label) engine::Tweens::GraphicColor(label, color, 0.25f);
}

}  // namespace

// A failed lookup is logged and counts as 0, so one bad entry does not stop the loop that sums the
// rates in UpdateParametrs.
int Creation::LevelRate(int office, int id, int level) {
    try {
        return Data::ComponentTechnologyRate(office, id, level);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Design: ") + error.what());
        return 0;
    }
}

// Handles a failed lookup as LevelRate does, with an empty text as the result.
std::string Creation::LevelText(int office, int id, int level) {
    try {
        return Data::ComponentStringValue(office, id, level);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Design: ") + error.what());
        return {};
    }
}

int Creation::GetValue(int id) const { return At(_values, id); }
int Creation::GetDesignValue(int id) const { return At(_designValues, id); }

// Null without a drawing, and possibly null with one, so the result has to be checked. Offices
// other than the tablet's get the phone's animator.
SpecialFeaturesAnimator* Creation::FeatureAnimator() const {
    auto* drawing = DefaultDesigns::Instance();
    if (!drawing) return nullptr;
    return (_officeID == Tablet ? drawing->Tablet() : drawing->Phone()).animator.Get();
}

void Creation::TurnPreview(int side) {
    auto* drawing = DefaultDesigns::Instance();
    // SideOf gives -1 for a characteristic with no side of its own; the preview then keeps its
    // current view.
    if (!drawing || side < 0) return;
    if (_officeID == Tablet)
        drawing->SetTabletPreviewType(side);
    else
        drawing->SetSmartphonePreviewType(side);
}

void Creation::TurnOsPreview(int view) {
    if (osPreview && view >= 0) osPreview->ClickPreviewTypeButton(view);
}

// Applies a level together with what follows from it: maxima, preview view, clips, dependent
// levels and camera data. It then has UpdateParametrs recompute cost and rate. The level is not
// checked against a maximum, so the caller has to send a permitted one.
void Creation::SetValue(int id, int value) {
    if (!_inCreation) {
        CustomDebug::Log("Not in creation");
        return;
    }
    if (id < 0 || id >= static_cast<int>(_values.size())) return;
    const size_t at = static_cast<size_t>(id);
    // Compared before the new level is written. Rows may send a level that is already set, and the
    // effects tied to a real change must not run again then.
    const bool changed = _values[at] != value;
    if (_officeID == Os) {
        if (id == 5 && _designMaxValues.size() > 1) {
            // The wallpapers built in: a level without any leaves only the first one.
            _designMaxValues[1] = std::max(0, Data::ComponentValue(Os, 5, value) - 1);
            // A new level selects the last wallpaper it brings: a component value of 4 gives index
            // 3. The same level sent again leaves the player's own choice alone.
            if (changed) SetDesignValue(1, _designMaxValues[1]);
        } else if (id == 4 && !_designMaxValues.empty()) {
            // The level is both the limit and the new setting of the theme switch, so level 1
            // turns the dark theme on and level 0 returns to light.
            _designMaxValues[0] = value;
            SetDesignValue(0, value);
        }
        // While a page is switching, levels are still applied, but the preview does not turn and
        // no clip plays.
        if (!_switchingPage) {
            if (id == 0 || id == 1 || id == 7 || id > 15) TurnOsPreview(0);
            else if (id == 2) TurnOsPreview(1);
            else if (id == 3) TurnOsPreview(2);
            if (id == 7 && changed && osPreview) osPreview->ShowVoiceAssistant(value);
        }
    }
    const bool device = _officeID == Phone || _officeID == Tablet;
    if (device) {
        // Turns the device to the side where the changed part can be seen, before any clip starts.
        if (!_switchingPage) TurnPreview(SideOf(_officeID, id));
        // Both ids are one lower on a tablet; the three camera rows follow on from firstCamera.
        const int backScreen = _officeID == Phone ? 18 : 17;
        const int firstCamera = _officeID == Phone ? 28 : 27;
        if (id == backScreen) {
            if (auto* group = smartphoneBackCoverScreenPositionObject.Get()) {
                const bool usable = value > 0;
                // The position controls work when there is a back screen and are dimmed to half
                // otherwise. The test avoids restarting the fade when neither the state nor the
                // level has changed.
                if (group->Interactable() != usable || changed) {
                    group->SetInteractable(usable);
                    engine::Tweens::Fade(group, usable ? 1.0f : 0.5f, 0.25f);
                }
            }
        } else if (InRange(id, firstCamera, firstCamera + 2)) {
            // Camera 0's levels are the product's own; the others live only in the camera table.
            if (selCamera == 0) _values[at] = value;
            // The table is indexed by camera and then by row. On a phone with camera 2 selected,
            // sending 3 for id 29 sets cameraValues[2][1] to 3 and leaves _values[29] as it was.
            if (selCamera >= 0 && selCamera < 4 && !_switchingPage)
                cameraValues[static_cast<size_t>(selCamera)][static_cast<size_t>(id - firstCamera)] = value;
            UpdateParametrs();
            // Returns before the general write at the end, which would put another camera's level
            // into the product's own list.
            return;
        } else if (value == 0) {
            // An accessory goes with its support.
            const int stylusSupport = _officeID == Phone ? 56 : 55;
            // Level 61 is cleared when stylus support goes to 0, so it cannot stay chosen without
            // its support. On a tablet level 62 depends on id 56 in the same way.
            if (id == stylusSupport && _values.size() > 61) _values[61] = 0;
            if (_officeID == Tablet && id == 56 && _values.size() > 62) _values[62] = 0;
        }
        if (!_switchingPage) {
            if (auto* animator = FeatureAnimator()) {
                const int shift = _officeID == Tablet ? 1 : 0;
                // Called for level 0 as well, unlike the clips below, which play when a feature is
                // present.
                if (id == 48 - shift) animator->AnimateWaterResistance(value);
                if (value > 0)
                    for (const auto& f : Features)
                        if (id == f.phoneId - shift) animator->AnimateSpecialFeature(f.type);
            }
        }
    }
    // The design changes above redraw while the old level is still in the list. Writing it here
    // and then calling UpdateParametrs gives the final picture with the new level.
    _values[at] = value;
    UpdateParametrs();
}

// Stores one design value, turns the preview to it and redraws. The value is not limited to its
// maximum here, so callers have to keep to _designMaxValues.
void Creation::SetDesignValue(int id, int value) {
    if (!_inCreation || id < 0 || id >= static_cast<int>(_designValues.size())) return;
    if (_designValues[static_cast<size_t>(id)] == value) return;
    _designValues[static_cast<size_t>(id)] = value;
    const bool device = _officeID == Phone || _officeID == Tablet;
    // Theme and wallpaper decide the first three colours, so these are replaced before the redraw
    // below uses them.
    if (_officeID == Os && (id == 0 || id == 1)) ApplyWallpaperColors();
    if (!_switchingPage) {
        // On a device, value 1 belongs to the front (0), values from 10 on to the box (2) and the
        // others to the back (1). For a system, values 0 to 2 use view 1 and later ones view 3.
        if (device) TurnPreview(id == 1 ? 0 : id >= 10 ? 2 : 1);
        if (_officeID == Os) TurnOsPreview(id <= 2 ? 1 : 3);
    }
    Redraw();
}

// Copies the wallpaper's light or dark set into colours 0 to 2, replacing colours the player
// picked there. With too few colours or design values, or a wallpaper index outside the list, the
// colours stay as they are.
void Creation::ApplyWallpaperColors() {
    if (!osPreview || colors.size() < 3 || _designValues.size() < 2) return;
    const int wallpaper = _designValues[1];
    if (wallpaper < 0 || wallpaper >= static_cast<int>(osPreview->wallpapers.size())) return;
    const auto& w = osPreview->wallpapers[static_cast<size_t>(wallpaper)];
    // Design value 0 is the theme: 0 is light and any other value dark.
    const bool dark = _designValues[0] != 0;
    colors[0] = dark ? w.darkThemeColor : w.lightThemeColor;
    colors[1] = dark ? w.darkThemeBackgroundElementsColor : w.lightThemeBackgroundElementsColor;
    colors[2] = dark ? w.darkThemeTextAndIconsColor : w.lightThemeTextAndIconsColor;
    // The three colour rows of the first design page show them at once.
    for (size_t row = 2; row <= 4 && row < _rows.size(); ++row)
        if (auto* r = _rows[row].Get()) r->ShowSwatch(0, colors[row - 2]);
}

void Creation::SetColor(int id, float r, float g, float b, float a) {
    if (id < 0 || id >= static_cast<int>(colors.size())) return;
    colors[static_cast<size_t>(id)] = {r, g, b, a};
    // Comes before the page check, so the drawing follows the colour even when the preview is not
    // to turn.
    Redraw();
    if (_switchingPage) return;
    if (_officeID == Phone || _officeID == Tablet) {
        const auto* drawing = DefaultDesigns::Instance();
        const int shown = !drawing ? 0 : _officeID == Tablet ? drawing->GetTabletPreviewType() : drawing->GetSmartphonePreviewType();
        // Colours from 7 on turn to the box and 1 to 6 to the back. Colour 0 leaves the front and
        // the back as they are and turns away just from the box view, 2.
        if (id > 6) TurnPreview(2);
        else if (id >= 1) TurnPreview(1);
        else if (shown == 2) TurnPreview(1);
    } else if (_officeID == Os) {
        // Later colours open view 3. The first three leave the current view alone unless it is
        // view 3.
        if (id > 2) TurnOsPreview(3);
        else if (osPreview && osPreview->PreviewType() == 3) TurnOsPreview(1);
    }
}

// Recomputes production cost and technology rate from the current levels, then refreshes the
// labels, the rate bar, the price side and the drawing. For an operating system it also works out
// the price of the development, which FinishCreation later charges.
void Creation::UpdateParametrs() {
    if (!_inCreation) return;
    const float factory = Data::GetFloat("FactoryMultiplier", 1.0f);
    std::pair<int, int> result;
    if (_officeID == Phone || _officeID == Tablet) {
        // A multiplier of 1 leaves a component slot neutral. The loop also stops at the end of
        // either id list, so short lists keep this default.
        std::vector<float> multipliers(2, 1.0f);
        for (size_t s = 0; s < 2 && s < _componentCompanies.size() && s < _componentIDs.size(); ++s)
            multipliers[s] = ContractMultiplier(SMARTPHONE_COMPONENT_OFFICE_IDS[s], _componentCompanies[s], _componentIDs[s]);
        result = _officeID == Phone
                     ? GetSmartphoneParametrs(_smartphoneType, -1, _values, _componentCompanies, _componentIDs,
                                              CameraRows(), factory, true, multipliers)
                     : GetTabletParametrs(-1, _values, _componentCompanies, _componentIDs, CameraRows(), factory, true,
                                          multipliers);
    } else {
        result = GetParametrs(_values, _officeID, factory);
    }
    _productionCost = result.first;
    _technologyRate = result.second;

    const engine::Color warning{1, 0.392f, 0.392f, 1}, white{1, 1, 1, 1};
    if (_officeID == Os) {
        // Only a new version of an own series builds on levels it must keep; a new system starts at 0.
        const bool update = osCreationType == 1;
        int added = 0;
        // Sums the rate of each level less the rate it starts from. A level rated 30 over a
        // minimum rated 20 adds 10; for a new system the starting point is level 0, not the
        // minimum list.
        for (int i = 0; i < static_cast<int>(_values.size()); ++i)
            added += Creation::LevelRate(Os, i, _values[static_cast<size_t>(i)]) -
                     (update ? Creation::LevelRate(Os, i, At(osMinValues, i)) : Creation::LevelRate(Os, i, 0));
        // Kept without the limits applied to the price below, because DevelopmentNeeded uses the
        // added rate itself.
        _addTechRate = added;
        // The added rate is charged at 15,000 per point, between 50 and 1000 points. An added 20
        // costs 750,000, as 50 would, and 200 costs 3,000,000. The cast makes the multiplication
        // 64-bit.
        _osDevelopmentPrice = static_cast<std::int64_t>(std::clamp(_addTechRate, 50, 1000)) * 15000;
        // A short balance just colours the two price labels; the payment itself is decided in
        // FinishCreation.
        const bool short_ = Data::GetLong("Balance", 0) < _osDevelopmentPrice;
        if (productionCostText) {
            productionCostText->SetText(CustomMath::FormatInt3Symbols(_osDevelopmentPrice));
            FadeLabel(productionCostText.Get(), short_ ? warning : white);
        }
        if (createButtonText) {
            createButtonText->SetText(LanguageController::GetCapString("create") + " (-" +
                                      CustomMath::FormatInt(_osDevelopmentPrice) + "$)");
            FadeLabel(createButtonText.Get(), short_ ? warning : white);
        }
    } else if (productionCostText) {
        // A colour fade started for an operating system may still be running and would overwrite
        // the white set here, so it is stopped first.
        engine::Tweens::Kill(productionCostText.Get());
        productionCostText->SetColor(white);
        productionCostText->SetText(std::to_string(_productionCost));
    }
    if (technologyRateText) technologyRateText->SetText(std::to_string(_technologyRate));
    const std::string best = std::string(Variables::OfficeKeys[static_cast<size_t>(_officeID)]) + "MaxTechRate";
    // The best rate so far is the measure for the bar. A missing or zero entry counts as 1, which
    // keeps the division below valid.
    const int stored = Data::GetInt(best, 1);
    const float r = std::clamp(static_cast<float>(_technologyRate) / static_cast<float>(stored > 0 ? stored : 1), 0.01f, 9.99f);
    if (auto* bar = technologyRateBar.Get()) {
        // The fill stops at 1 while r may go up to 9.99. A rate of 50 against a best of 200 gives
        // 0.25: a quarter of the bar and a colour rating of 2.5. Ratings under 1 are shown as 1.
        engine::Tweens::FillAmount(bar, std::min(r, 1.0f), 0.1f).SetEase(engine::Ease::InOutSine);
        engine::Tweens::GraphicColor(bar, RatingColor(r < 0.1f ? 1.0f : std::min(r, 1.0f) * 10.0f, 1.0f), 0.1f);
    }
    PriceSliderChanged();
    // Passing true keeps UpdateDesign from running the general compatibility check on this redraw.
    Redraw(true);
}

// The way the methods here ask for a redraw. The exception is logged and goes no further, so the
// level or colour just set stays in place.
void Creation::Redraw(bool fromParametrs) {
    // A drawing that fails (a database without the line's characteristics) costs the preview, not the design.
    try {
        UpdateDesign(fromParametrs);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Design: the preview could not be drawn: ") + error.what());
    }
}

// Finds the locked design on show and leaves its key and price for BuyGemsDesign, then opens the
// matching panel. It has to run before a purchase, because the purchase takes both from these
// fields.
void Creation::ClickUnlockDesign(bool box) {
    const bool device = _officeID == Phone || _officeID == Tablet;
    // The box index is design value 10 and applies to phones and tablets. Back covers and chips
    // use value 0, and so does a processor even if box is true.
    const int n = device && box ? GetDesignValue(10) : GetDesignValue(0);
    _designUnlockKey = _officeKey + (device && box ? "BoxUnlocked" : "DesignUnlocked") + std::to_string(n);
    const std::vector<int>* prices = nullptr;
    if (auto* drawing = DefaultDesigns::Instance()) {
        if (_officeID == Phone) prices = box ? &drawing->phone.boxDesignUnlockPrices : &drawing->phone.backCoverDesignUnlockPrices;
        if (_officeID == Tablet) prices = box ? &drawing->tablet.boxDesignUnlockPrices : &drawing->tablet.backCoverDesignUnlockPrices;
        if (_officeID == 2) prices = &drawing->cpuDesignUnlockPrices;
    }
    // Without a price list, or with an index past its end, the price is 0. That leads to the panel
    // saying the design cannot be unlocked, so a new design needs a price above 0 to be sold.
    _designUnlockPrice = prices && n >= 0 && n < static_cast<int>(prices->size()) ? (*prices)[static_cast<size_t>(n)] : 0;
    if (_designUnlockPrice <= 0) {
        if (auto* group = cantUnlockDesignCg.Get()) OpenPageGroup(group);
        return;
    }
    if (unlockDesignGemsText) {
        // The price turns red when the gems do not reach, but the button still works; RemoveGems
        // makes the decision.
        const std::string price = "(-" + std::to_string(_designUnlockPrice) + "^)";
        unlockDesignGemsText->SetText(Data::GetIntSetting("Gems", 0) < _designUnlockPrice
                                          ? LanguageController::GetCapString("unlock") + " " +
                                                CustomMath::ColorString(price, 1, 0.392f, 0.392f, 1)
                                          : LanguageController::GetCapString("unlock") + " " + price);
    }
    if (auto* group = unlockDesignObject.Get()) OpenPageGroup(group);
}

void Creation::BuyGemsDesign() {
    // Paying comes first: after a refusal the panel stays open and nothing is unlocked. False
    // suppresses the notice, since the panel already shows the price.
    if (!Services().RemoveGems(_designUnlockPrice, false)) return;
    if (auto* group = unlockDesignObject.Get()) ClosePageGroup(group);
    Data::SetBoolSetting(_designUnlockKey, true);
    Redraw();
}

void Creation::UseFreeDesign() {
    // The work waits in the callback, so the design is not freed at the moment of the click. It
    // sets a temporary flag and not the design's own key, so a purchase lasts and this does not.
    platform::RewardedAdverts::Instance().ShowRewardedAds([this] {
        if (auto* group = unlockDesignObject.Get()) ClosePageGroup(group);
        DefaultDesigns::freeDesignUnlocked = true;
        Redraw();
    });
}

// The object has to be active before it can show. Alpha starts at 0 for the fade, while clicks are
// accepted from the start.
void Creation::OpenPageGroup(engine::CanvasGroup* group) {
    group->Owner()->SetActive(true);
    group->SetAlpha(0);
    group->SetInteractable(true);
    group->SetBlocksRaycasts(true);
    engine::Tweens::Fade(group, 1.0f, 0.25f);
}

// Clicks stop at once, so a second press during the fade has no effect. The object is switched off
// when the fade ends, and the Ref covers the case that it has gone by then.
void Creation::ClosePageGroup(engine::CanvasGroup* group) {
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    engine::Ref<engine::GameObject> object(group->Owner());
    engine::Tweens::Fade(group, 0.0f, 0.25f).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

// Null for a position outside the list, a row that no longer exists or one the current page does
// not use, so callers check one result.
CreationChar* Creation::RowAt(int position) const {
    if (position < 0 || position >= static_cast<int>(_rows.size())) return nullptr;
    auto* row = _rows[static_cast<size_t>(position)].Get();
    return row && row->Owner()->ActiveSelf() ? row : nullptr;
}

// Gives the shared rows to one page of characteristics, with ids counting up from firstId: with
// firstId 10, the row at index 3 shows id 13. Rows past the page's count are switched off.
void Creation::FillCharacteristicRows(int firstId, int rows) {
    if (_officeID == Tablet) SyncFrontCameraToggle();
    for (size_t r = 0; r < _rows.size(); ++r) {
        auto* row = _rows[r].Get();
        if (!row) continue;
        const int index = static_cast<int>(r);
        row->Owner()->SetActive(index < rows);
        if (index >= rows) continue;
        // Rows are reused between pages, so key, id and kind are rewritten before UpdateChar fills
        // the row.
        row->key = _officeKey;
        row->id = firstId + index;
        row->isDesign = false;
        row->UpdateChar(GetValue(row->id), 0);
    }
}

// Lays out one design page from its list of row types. An unknown page number leaves the rows
// untouched.
void Creation::FillDesignRows(int designPage, const DesignPageStart& start) {
    if (designPage < 0 || designPage >= static_cast<int>(_designChars.size())) return;
    const auto& types = _designChars[static_cast<size_t>(designPage)];
    // Values, colours and handles are numbered apart, continuing from where earlier pages stopped.
    // From zero, a slider, a three-colour row, a slider and a one-colour row get value 0, colour
    // 0, value 1 and colour 3.
    int value = start.value, colour = start.color, handle = start.handle;
    for (size_t r = 0; r < _rows.size(); ++r) {
        auto* row = _rows[r].Get();
        if (!row) continue;
        const bool used = r < types.size();
        row->Owner()->SetActive(used);
        if (!used) continue;
        const int type = types[r];
        row->key = _officeKey;
        row->isDesign = true;
        // totalID runs on through the design pages, while position starts at 0 on each of them.
        row->totalID = start.row + static_cast<int>(r);
        row->position = static_cast<int>(r);
        row->designType = type;
        if (type == CreationChar::OneColor || type == CreationChar::ThreeColors || type == CreationChar::TwoColors) {
            row->id = colour;
            colour += type == CreationChar::OneColor ? 1 : type == CreationChar::TwoColors ? 2 : 3;
            row->UpdateChar(0, 0);
        } else if (type == CreationChar::HandleRow) {
            row->id = handle;
            // A handle row beyond the end of the list gets an empty reference, and view 0 when its
            // preview type is missing as well.
            row->targetHandle = handle < static_cast<int>(_handles.size()) ? _handles[static_cast<size_t>(handle)] : engine::Ref<engine::GameObject>();
            row->onMovePreviewType = handle < static_cast<int>(_handlePreviewTypes.size()) ? _handlePreviewTypes[static_cast<size_t>(handle)] : 0;
            ++handle;
            row->UpdateChar(0, 0);
        } else {
            row->id = value;
            row->UpdateChar(GetDesignValue(value), At(_designMaxValues, value));
            ++value;
        }
    }
}

// Chooses the stored design string that fits the selection, then turns it into the wizard's
// arrays. _designChars and _values have to be loaded beforehand, since both are used here.
void Creation::LoadDesign() {
    const int office = _officeID;
    const std::string series = SeriesKey();
    const std::string fallback = DesignString::DefaultDesign(office);
    auto element = [&fallback](const std::vector<std::string>& list, int index) {
        // An index outside the stored list falls back to the office's default design.
        return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)] : fallback;
    };
    std::string design;
    if (!Data::GetBool(series + "Design")) {
        design = fallback;
    } else if (office == Os) {
        design = osCreationType == 1 ? element(Data::GetStringArray("OSSeriesDesigns" + DeviceWord()), _selectedOs)
                                     : Data::GetString("OSDesign", fallback);
    } else if (_selSeries >= static_cast<int>(Data::GetStringArray(series + "Series").size())) {
        // A new series has no design of its own yet, so it starts from the last one FinishCreation
        // stored for this kind of product.
        design = Data::GetString(series + "Design", fallback);
    } else {
        design = element(Data::GetStringArray(series + "SeriesDesigns"), _selSeries);
    }
    // Such a design carries no arrays, so zeros are made to fit the pages. Two sliders and one
    // three-colour row give 2 values and 3 colours. Handle rows add to neither count.
    if (design == "ignore") {
        int values = 0, swatches = 0;
        for (const auto& pageTypes : _designChars)
            for (int type : pageTypes) {
                if (type == CreationChar::SliderRow || type == CreationChar::SwitchRow) ++values;
                if (type == CreationChar::OneColor) swatches += 1;
                if (type == CreationChar::ThreeColors) swatches += 3;
                if (type == CreationChar::TwoColors) swatches += 2;
            }
        _designValues.assign(static_cast<size_t>(values), 0);
        colors.assign(static_cast<size_t>(swatches), engine::Color{0, 0, 0, 0});
        // Phones and tablets have three positions, whatever their rows say; the other offices have
        // none.
        positions.assign(office == Phone || office == Tablet ? 3 : 0, engine::Vector2{0, 0});
        Redraw();
        return;
    }
    auto* view = componentDesigns.Get();
    // Reads the arrays straight from the string, without drawing anything.
    auto fromText = [&] {
        const auto arrays = DesignString::Read(office, design, _values);
        _designValues = arrays.designValues;
        colors = arrays.colors;
        sizes = arrays.sizes;
        positions = arrays.positions;
    };
    if (!view) {
        fromText();  // no preview on screen: the arrays the view would read
        return;
    }
    try {
        if (office == Phone)
            view->UpdateSmartphoneDesign(_productName, _smartphoneType, design, _values);
        else if (office == Tablet)
            view->UpdateTabletDesign(_productName, _tabletFrontCameraTop, design, _values);
        else if (office == Os)
            view->UpdateOSDesign(_osForTablets, _osSeriesName, _osVersionName, design, _values);
        else
            view->UpdateDesign(office, _productName, design, _values);
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Design: the preview could not be drawn: ") + error.what());
        // A drawing that broke off may have filled the view's arrays in part, so they are read
        // from the string instead.
        fromText();
        return;
    }
    // The view has read the string while drawing, and its arrays become the wizard's. From here on
    // they are the source, and later redraws hand them back to the view.
    _designValues = view->designValues;
    colors = view->colors;
    sizes = view->sizes;
    positions = view->positions;
}

// Builds the shared rows and the panels once the page objects exist. The rows start hidden, and
// the Fill methods switch on those a page needs.
void Creation::BuildPages() {
    if (auto* list = characteristics.Get()) {
        _rows.clear();
        for (int i = 0; i < RowsPerPage; ++i) {
            auto* row = CreationChar::Build(list, "Row" + std::to_string(i), RowWidth, this);
            auto& rect = row->Owner()->Transform();
            rect.SetAnchors({0.5f, 1}, {0.5f, 1});
            rect.SetPivot({0.5f, 1});
            // Rows hang from the top edge: the first is 70 below it, and each next one a row
            // height plus a gap of 22 lower.
            rect.SetAnchoredPosition({0, -static_cast<float>(i) * (CreationChar::RowHeight + 22) - 70});
            row->Owner()->SetActive(false);
            _rows.emplace_back(row);
        }
    }
    BuildPricePanel();
    BuildOsPricePanel();
    BuildComponentPage();
    BuildUnlockPanels();
    BuildPositionObjects();
    // The drawing ends the rows' position editing on a view switch and re-evaluates after a handle drag.
    engine::Ref<Creation> self(this);
    DefaultDesigns::confirmPositionRows = [self] {
        if (auto* c = self.Get())
            for (auto& ref : c->_rows)
                if (auto* row = ref.Get(); row && row->confirmPositionButton && row->confirmPositionButton->ActiveSelf())
                    row->ClickConfirmPosition();
    };
    DefaultDesigns::onHandleDropped = [self] {
        if (auto* c = self.Get()) c->UpdateParametrs();
    };
}

void Creation::StartPages() {
    InitializeLaptopComponentCharacteristics();
    // The contracts are read before the save event is subscribed to, so a save cannot write the
    // list before it is loaded.
    Contracts = ReadContracts();
    _contractsSaving = Data::ON_SAVE_ACTION().Subscribe([this] { SaveContracts(); });
}

void Creation::BuildUnlockPanels() {
    auto* content = root ? root->Find("Creation") : nullptr;
    // Without the "Creation" object there is nowhere to put the panels, and the picker, the lock
    // buttons and the full-screen parts are left out with them.
    if (!content) return;
    // Makes a centred panel that starts inactive. The returned CanvasGroup is what OpenPageGroup
    // and ClosePageGroup fade.
    auto panel = [&](const char* name, const char* textKey) {
        auto* object = ui::Placed(content, name, {0.5f, 0.5f}, {0, 0}, {720, 340});
        ui::Rounded(object, ui::palette::PanelOpaque, 26);
        auto* group = object->AddComponent<engine::CanvasGroup>();
        ui::Label(object, {.name = "Text", .key = textKey, .position = {0, 70}, .size = {640, 110}, .color = ui::palette::TextDim,
                           .wrap = true});
        object->SetActive(false);
        return group;
    };
    auto* unlock = panel("UnlockDesign", "unlock_design_info");
    // The gem button's label carries the price, written when the panel opens (so no language-following key).
    auto* gems = ui::Button(unlock->Owner(), {.name = "Gems", .text = LanguageController::GetCapString("unlock"),
                                              .position = {-165, -80}, .size = {300, 70},
                                              .onClick = [this] { BuyGemsDesign(); }, .richText = true});
    unlockDesignGemsText = ui::ButtonLabel(gems);
    ui::Button(unlock->Owner(), {.name = "Advert", .key = "watch_advert", .position = {165, -80}, .size = {300, 70},
                                 .onClick = [this] { UseFreeDesign(); }, .color = ui::palette::Ghost});
    ui::IconButton(unlock->Owner(), {.name = "Close", .glyph = "x", .x = 660, .y = 16, .size = 44,
                                     .onClick = [this] { if (auto* g = unlockDesignObject.Get()) ClosePageGroup(g); }});
    unlockDesignObject = unlock;
    auto* cant = panel("CantUnlockDesign", "cant_unlock_design");
    ui::Button(cant->Owner(), {.name = "Ok", .key = "ok", .position = {0, -80}, .size = {240, 66},
                               .onClick = [this] { if (auto* g = cantUnlockDesignCg.Get()) ClosePageGroup(g); }});
    cantUnlockDesignCg = cant;

    // The lock marks over a paid back-cover, box or chip design open the unlock panel.
    auto pressable = [](engine::GameObject* mark, std::function<void()> onPress) {
        // A mark that already has a button is left alone, so building again does not add a second
        // listener and open the panel twice.
        if (!mark || mark->GetComponent<engine::Button>()) return;
        auto* disc = mark->Find("Disc");
        // The disc is the area that takes the press; a mark without one stays a plain picture.
        auto* target = disc ? disc->GetComponent<engine::Graphic>() : nullptr;
        if (!target) return;
        target->SetRaycastTarget(true);
        auto* button = mark->AddComponent<engine::Button>();
        button->SetTargetGraphic(target);
        button->onClick.AddListener(std::move(onPress));
    };
    if (auto* drawing = defaultDesigns.Get()) {
        for (const auto* device : {&drawing->Phone(), &drawing->Tablet()}) {
            pressable(device->backUnavailable.Get(), [this] { ClickUnlockDesign(false); });
            pressable(device->boxUnavailable.Get(), [this] { ClickUnlockDesign(true); });
        }
    }
    // A processor's lock mark lies over the chip in the preview (the drawing shows it while the design is locked).
    if (auto* view = componentDesigns.Get(); view && view->cpuArea && !view->cpuDesignUnavailable) {
        auto* mark = ui::Placed(view->cpuArea.Get(), "DesignUnavailable", {0.5f, 0.5f}, {0, 0}, {120, 120});
        ui::Rounded(ui::Placed(mark, "Disc", {0.5f, 0.5f}, {0, 0}, {120, 120}), {0, 0, 0, 0.55f}, 60);
        ui::Picture(mark, {.name = "Lock", .sprite = "sprites/icons/lock", .size = {64, 64}});
        mark->SetActive(false);
        view->cpuDesignUnavailable = mark;
        pressable(mark, [this] { ClickUnlockDesign(false); });
    }

    // The colour picker of the swatch rows, over the wizard.
    if (!Pallete::Instance()) Pallete::Build(content);

    // The full-screen preview: its switch on the preview, the cover that hides the change and its close button.
    if (auto* design = designPage.Get()) {
        ui::IconButton(design, {.name = "FullScreen", .glyph = "[ ]", .x = 690, .y = 20, .size = 52, .onClick = [this] { FullScreen(); }});
    }
    auto* hider = ui::Child(content, "DesignHider");
    auto* cover = hider->AddComponent<engine::Image>();
    cover->SetColor({0.10f, 0.12f, 0.24f, 0});
    designHider = hider;
    hider->SetActive(false);
    auto* close = ui::IconButton(content, {.name = "CloseFullScreen", .glyph = "x", .x = 1500, .y = 30, .size = 60,
                                           .onClick = [this] { FullScreen(); }});
    closeFullScreenButton = close->Owner();
    close->Owner()->SetActive(false);
}

// Switches the full-screen preview on or off behind a cover: the cover fades in, FullScreenEvent
// changes the layout unseen, and the cover fades out.
void Creation::FullScreen() {
    // Page 0, the price panel, the component list and the page after the last design page have no
    // full screen. With 3 characteristic pages and 2 design pages, that last one is page 6.
    if (page == 0 || isPricePanel || page == CharPages() + DesignPages() + 1 || _inComponents || _fullScreenCooldown > 0) return;
    _fullScreen = !_fullScreen;
    // Matches the two fades of 0.25 together, so another press cannot start while the cover is
    // still at work.
    _fullScreenCooldown = 0.5f;
    auto* hider = designHider.Get();
    if (!hider) {
        // Without a cover the layout changes at once.
        FullScreenEvent(_fullScreen);
        return;
    }
    auto* cover = hider->GetComponent<engine::Image>();
    hider->SetActive(true);
    // Last among its siblings, the cover is drawn over them and hides the change.
    hider->SetAsLastSibling();
    const engine::Color shade = _officeID == Os ? engine::Color{0.09f, 0.11f, 0.22f, 1}
                                                : designsBg && designsBg->Owner()->ActiveSelf() ? engine::Color{0.10f, 0.12f, 0.24f, 1}
                                                                                               : engine::Color{0.08f, 0.10f, 0.20f, 1};
    // The shade follows the background in use, and alpha starts at 0 so the first fade runs from
    // clear to solid.
    cover->SetColor(shade.WithAlpha(0));
    // The fade's callback uses the state as it was at this press, not the member's value when the
    // fade ends.
    const bool on = _fullScreen;
    engine::Ref<engine::GameObject> ref(hider);
    engine::Tweens::GraphicAlpha(cover, 1.0f, 0.25f).OnComplete([this, on, ref] {
        FullScreenEvent(on);
        if (auto* h = ref.Get())
            engine::Tweens::GraphicAlpha(h->GetComponent<engine::Image>(), 0.0f, 0.25f).OnComplete([ref] {
                if (auto* object = ref.Get()) object->SetActive(false);
            });
    });
}

void Creation::FullScreenEvent(bool on) {
    if (closeFullScreenButton) {
        closeFullScreenButton->SetActive(on);
        // Brought to the front again, because the cover has just been moved above it.
        closeFullScreenButton->SetAsLastSibling();
    }
    if (auto* group = characteristicsCg.Get()) {
        // The characteristics are made invisible and closed to clicks but stay active, unlike the
        // parts switched off below.
        group->SetAlpha(on ? 0.0f : 1.0f);
        group->SetInteractable(!on);
        group->SetBlocksRaycasts(!on);
    }
    // The full screen's close stands where the app's close does: the app's hides meanwhile.
    for (auto* part : {pageSelectionPanel.Get(), bottomPanel.Get(), cancelButton.Get(), nextButton.Get(), closeButton.Get()})
        if (part) part->SetActive(!on);
    if (auto* view = componentDesigns.Get()) view->FullScreen(on);
}
