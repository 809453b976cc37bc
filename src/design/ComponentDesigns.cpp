#include "design/ComponentDesigns.h"

#include "core/CompanyLogoImage.h"
#include "core/CustomDebug.h"
#include "core/Data.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/Image.h"
#include "previews/MobileOSPreview.h"

using engine::GameObject;
using engine::Vector2;

namespace {

// An unassigned reference is skipped, so a view that has only some of the parts, areas or handles
// can still run the same code.
void SetActive(const engine::Ref<GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

}  // namespace

// Records where the device areas stand before full screen moves them. Only as many areas as
// fullScreenPositions has entries are recorded, because FullScreen moves no others.
void ComponentDesigns::Start() {
    const std::array<engine::Ref<GameObject>, 3> areas{smartphoneArea, tabletArea, cpuArea};
    _defaultPositions.clear();
    _defaultLocalScales.clear();
    for (std::size_t i = 0; i < fullScreenPositions.size() && i < areas.size(); ++i) {
        // A missing area still gets an entry, so index i means the same area here, in
        // _defaultLocalScales and in the areas array of FullScreen.
        _defaultPositions.push_back(areas[i] ? areas[i]->Transform().AnchoredPosition() : Vector2{});
        _defaultLocalScales.push_back(areas[i] ? areas[i]->Transform().LocalScale() : Vector2::One());
    }
}

// Switches on one part and the other four off in the same pass, so two products are not left
// showing together. An index outside 0..4 hides all five.
void ComponentDesigns::ShowPart(int part) {
    for (int i = 0; i < 5; ++i) SetActive(componentParents[static_cast<std::size_t>(i)], i == part);
}

// Buttons and handles of one system kind switch together. A device drawing passes false twice to
// clear what an earlier system design left on.
void ComponentDesigns::ShowOsAreas(bool phone, bool tablet) {
    SetActive(osButtonsArea, phone);
    SetActive(osHandlesArea, phone);
    SetActive(tabletOsButtonsArea, tablet);
    SetActive(tabletOsHandlesArea, tablet);
}

// Replaces all five arrays together. They describe one design, and GetDesignString would otherwise
// mix the values of one product with the colours or levels of another.
void ComponentDesigns::Store(const DesignArrays& design) {
    designValues = design.designValues;
    colors = design.colors;
    sizes = design.sizes;
    positions = design.positions;
    addValues = design.addValues;
}

// The answer follows osForTablets, so that flag has to be set before this is called. The result
// may be null, which the callers check.
MobileOSPreview* ComponentDesigns::CurrentOsPreview() const {
    return osForTablets ? MobileOSPreview::TabletOS : MobileOSPreview::SmartphoneOS;
}

// ---- Text readers ----------------------------------------------------------------------------------

void ComponentDesigns::UpdateDesign(int officeID, const std::string& name, const std::string& str,
                                    const std::optional<std::vector<int>>& levels, Sprite logo, bool canBeUnavailable) {
    // Only the processor is accepted here, since phones, tablets and systems have readers of their
    // own. The return comes before any member changes, so the design shown earlier stays stored.
    if (officeID != 2) {
        CustomDebug::LogError("Wrong design update!");
        return;
    }
    _logo = logo ? logo : CompanyLogoImage::SpriteOf(Data::LogoSprite);
    UpdateDesign(officeID, name, DesignString::Read(officeID, str, levels), true, _logo, canBeUnavailable);
}

// Has to run before the drawing call, which takes its arrays and logo from the members filled
// here. A null logo falls back to the company's current one.
void ComponentDesigns::BeginDevice(const std::string& name, int officeID, const DesignArrays& design, Sprite logo) {
    ShowOsAreas(false, false);
    _componentName = name;
    _officeID = officeID;
    ShowPart(officeID);
    Store(design);
    _logo = logo ? logo : CompanyLogoImage::SpriteOf(Data::LogoSprite);
}

ComponentDesigns::Keys ComponentDesigns::UpdateSmartphoneDesign(const std::string& smartphoneName, int smartphoneType,
                                                                const std::string& str, const std::optional<std::vector<int>>& levels,
                                                                const std::optional<DefaultDesigns::OsData>& osData,
                                                                bool canBeUnavailable, Sprite logo, bool hideButtons) {
    _logo = logo ? logo : CompanyLogoImage::SpriteOf(Data::LogoSprite);
    return UpdateSmartphoneDesign(smartphoneName, smartphoneType, DesignString::Read(0, str, levels), osData, true,
                                  canBeUnavailable, _logo, hideButtons);
}

ComponentDesigns::Keys ComponentDesigns::UpdateTabletDesign(const std::string& tabletName, bool frontCameraTop,
                                                            const std::string& str, const std::optional<std::vector<int>>& levels,
                                                            const std::optional<DefaultDesigns::OsData>& osData,
                                                            bool canBeUnavailable, Sprite logo, bool hideButtons) {
    _logo = logo ? logo : CompanyLogoImage::SpriteOf(Data::LogoSprite);
    return UpdateTabletDesign(tabletName, frontCameraTop, DesignString::Read(1, str, levels), osData, true,
                              canBeUnavailable, _logo, hideButtons);
}

void ComponentDesigns::UpdateOSDesign(bool forTablets, const std::string& seriesName, const std::string& versionName,
                                      const std::string& str, const std::optional<std::vector<int>>& levels, Sprite) {
    _officeID = 3;
    UpdateOSDesign(forTablets, seriesName, versionName, DesignString::Read(3, str, levels), false);
}

// ---- Array forms -----------------------------------------------------------------------------------

void ComponentDesigns::UpdateDesign(int officeID, const std::string& name, const DesignArrays& design, bool changePositions,
                                    Sprite logo, bool canBeUnavailable) {
    if (officeID == 3) CustomDebug::LogError("OS Design wrong update!");
    _logo = logo ? logo : CompanyLogoImage::SpriteOf(Data::LogoSprite);
    _componentName = name;
    _officeID = officeID;
    ShowPart(officeID == 3 ? 3 : officeID);
    ShowOsAreas(officeID == 3 && !osForTablets, officeID == 3 && osForTablets);
    Store(design);
    if (officeID < 2) {
        CustomDebug::LogError("Wrong design update!");
        return;
    }
    // Only a processor is drawn from here on. designAvailable keeps the drawing's answer for it,
    // and with isCreation set the design may be reported unavailable whatever the caller passed.
    if (officeID != 2) return;
    if (auto* drawing = DefaultDesigns::Instance()) {
        designAvailable = drawing->SetCpuDesign(name, designValues, colors, sizes, positions, changePositions, addValues, _logo,
                                                cpuArea.Get(), isCreation || canBeUnavailable, cpuDesignUnavailable.Get());
    }
}

ComponentDesigns::Keys ComponentDesigns::UpdateSmartphoneDesign(const std::string& name, int smartphoneType,
                                                                const DesignArrays& design,
                                                                const std::optional<DefaultDesigns::OsData>& osData,
                                                                bool changePositions, bool canBeUnavailable, Sprite logo,
                                                                bool hideButtons) {
    BeginDevice(name, 0, design, logo);
    auto* drawing = DefaultDesigns::Instance();
    // Without a drawing the caller gets no keys, but the design is already stored and its part
    // shown, so GetDesignString still writes the stored arrays.
    if (!drawing) return {};
    // The drawing may lower levels to make the picture fit; it gets its own copy.
    std::vector<int> levels = addValues;
    return drawing->SetSmartphoneDesign(name, smartphoneType, designValues, colors, sizes, positions, changePositions, levels,
                                        _logo, smartphoneArea.Get(), osData, canBeUnavailable, hideButtons);
}

ComponentDesigns::Keys ComponentDesigns::UpdateTabletDesign(const std::string& name, bool frontCameraTop,
                                                            const DesignArrays& design,
                                                            const std::optional<DefaultDesigns::OsData>& osData,
                                                            bool changePositions, bool canBeUnavailable, Sprite logo,
                                                            bool hideButtons) {
    BeginDevice(name, 1, design, logo);
    auto* drawing = DefaultDesigns::Instance();
    if (!drawing) return {};
    // A copy for the same reason as for the phone: addValues must keep the levels as given,
    // because GetDesignString writes them back.
    std::vector<int> levels = addValues;
    return drawing->SetTabletDesign(name, frontCameraTop, designValues, colors, sizes, positions, changePositions, levels,
                                    _logo, tabletArea.Get(), osData, canBeUnavailable, hideButtons);
}

void ComponentDesigns::UpdateOSDesign(bool forTablets, const std::string& seriesName, const std::string& versionName,
                                      const DesignArrays& design, bool) {
    _officeID = 3;
    // The two systems have parts of their own, 3 for phones and 4 for tablets, though _officeID is
    // 3 for both.
    ShowPart(forTablets ? 4 : 3);
    ShowOsAreas(!forTablets, forTablets);
    Store(design);
    // Set before CurrentOsPreview is asked, otherwise a switch from phone to tablet would draw on
    // the preview of the previous kind.
    osForTablets = forTablets;
    MobileOSPreview* preview = CurrentOsPreview();
    if (!preview) return;
    if (forTablets)
        preview->UpdateDesign(seriesName, versionName, addValues, designValues, colors, tabletOsArea.Get(),
                              tabletOsButtonsArea.Get(), tabletOsHandlesArea.Get());
    else
        preview->UpdateDesign(seriesName, versionName, addValues, designValues, colors, mobileOsArea.Get(), osButtonsArea.Get(),
                              osHandlesArea.Get());
    // A name handle stays only while its text is shown.
    auto& handles = forTablets ? tabletOsHandles : osHandles;
    // The order name, version, series matches the first three handle slots. Slot 3, the logo
    // handle, is left alone. The loop can only hide a handle that is showing; UpdateHandles is
    // what turns one on.
    const std::array<engine::Text*, 3> texts{preview->osNameText.Get(), preview->osVersionText.Get(), preview->osSeriesText.Get()};
    for (std::size_t i = 0; i < 3; ++i)
        if (handles[i] && handles[i]->ActiveSelf()) handles[i]->SetActive(texts[i] && texts[i]->Owner()->ActiveSelf());
}

// ---- Writing ---------------------------------------------------------------------------------------

std::string ComponentDesigns::GetDesignString() const {
    // Starts from the stored arrays, so sizes and positions keep their stored values when there is
    // no preview or drawing to read them from.
    DesignArrays d{designValues, colors, sizes, positions, addValues};
    if (_officeID == 3) {
        if (MobileOSPreview* preview = CurrentOsPreview()) {
            d.sizes.clear();
            d.positions.clear();
            // This order, logo, name, series, version, is the order of the entries written to the
            // string. It differs from the handle order, so the two index sets cannot be exchanged.
            const std::array<GameObject*, 4> elements{
                preview->logoImage ? preview->logoImage->Owner() : nullptr,
                preview->osNameText ? preview->osNameText->Owner() : nullptr,
                preview->osSeriesText ? preview->osSeriesText->Owner() : nullptr,
                preview->osVersionText ? preview->osVersionText->Owner() : nullptr};
            // A missing element writes a zero vector instead of being left out, which would shift
            // the entries after it.
            for (auto* e : elements) d.sizes.push_back(e ? e->Transform().SizeDelta() : Vector2{});
            for (auto* e : elements) d.positions.push_back(e ? e->Transform().AnchoredPosition() : Vector2{});
        }
    } else if (auto* drawing = DefaultDesigns::Instance(); drawing && drawing->HasDrawn(_officeID)) {
        // Read only when the drawing reports that it has drawn this line. Until then the stored
        // sizes and positions are written.
        d.sizes = drawing->ElementSizes(_officeID);
        d.positions = drawing->ElementPositions(_officeID);
    }
    return DesignString::Write(_officeID, d);
}

// ---- Handles and full screen -----------------------------------------------------------------------

void ComponentDesigns::UpdateHandles(int page) {
    // Each handle group belongs to one editor page: 21 for the phone, 23 for the tablet, 7 for the
    // processor. Any other page hides all three groups, so leaving a page needs no separate call.
    for (auto& h : smartphoneHandles) SetActive(h, page == 21);
    for (auto& h : tabletHandles) SetActive(h, page == 23);
    for (auto& h : cpuHandles) SetActive(h, page == 7);
    if (_officeID != 3) return;
    MobileOSPreview* preview = CurrentOsPreview();
    // The preview switches type before the texts are tested below, so the handles follow the texts
    // as they stand after the switch.
    if ((page == 11 || page == 12) && preview) preview->ChangePreviewTypeInstantly(3);
    auto& handles = osForTablets ? tabletOsHandles : osHandles;
    auto shown = [](const engine::Ref<engine::Text>& t) { return t && t->Owner()->ActiveSelf(); };
    // A text handle needs both page 12 and a visible text; with the series text hidden, page 12
    // shows at most the name and version handles. The logo handle depends on page 11 alone.
    SetActive(handles[0], page == 12 && preview && shown(preview->osNameText));
    SetActive(handles[1], page == 12 && preview && shown(preview->osVersionText));
    SetActive(handles[2], page == 12 && preview && shown(preview->osSeriesText));
    SetActive(handles[3], page == 11);
}

bool ComponentDesigns::PhoneHandlesShown() const {
    // One active handle is enough for true; unassigned entries are passed over, and an empty list
    // gives false.
    for (const auto& h : smartphoneHandles)
        if (h && h->ActiveSelf()) return true;
    return false;
}

// Acts only when the state really changes. A second call with true would otherwise save the full
// screen layout as the default, and the normal one would be lost.
void ComponentDesigns::FullScreen(bool on) {
    auto& rt = Transform();
    const std::array<engine::Ref<GameObject>, 3> areas{smartphoneArea, tabletArea, cpuArea};
    const int area = _officeID == 2 ? 2 : _officeID == 1 ? 1 : 0;
    if (on && !_fullScreen) {
        _defaultAnchorMin = rt.AnchorMin();
        _defaultAnchorMax = rt.AnchorMax();
        _defaultOffsetMin = rt.OffsetMin();
        _defaultOffsetMax = rt.OffsetMax();
        _defaultSizeDelta = rt.SizeDelta();
        _defaultAnchoredPosition = rt.AnchoredPosition();
        rt.SetAnchors(_fullScreenAnchorMin, _fullScreenAnchorMax);
        rt.SetSizeDelta(_fullScreenSizeDelta);
        rt.SetAnchoredPosition(_fullScreenAnchoredPosition);
        _fullScreen = true;
        // A system has no device area to move, so only the view itself is enlarged. _fullScreen is
        // already set, so leaving full screen still restores the view.
        if (_officeID == 3) return;
        // The lists may be shorter than three. With two positions a processor (area 2) stays where
        // it is; with a position but no scale it is moved and keeps its scale.
        if (static_cast<std::size_t>(area) < fullScreenPositions.size() && areas[static_cast<std::size_t>(area)]) {
            auto& a = areas[static_cast<std::size_t>(area)]->Transform();
            a.SetAnchoredPosition(fullScreenPositions[static_cast<std::size_t>(area)]);
            if (static_cast<std::size_t>(area) < fullScreenLocalScales.size()) a.SetLocalScale(fullScreenLocalScales[static_cast<std::size_t>(area)]);
        }
        if (auto* drawing = DefaultDesigns::Instance()) {
            if (_officeID == 0) drawing->SetSmartphoneButtonsPosition(true);
            if (_officeID == 1) drawing->SetTabletButtonsPosition(true);
        }
    } else if (!on && _fullScreen) {
        rt.SetAnchors(_defaultAnchorMin, _defaultAnchorMax);
        rt.SetSizeDelta(_defaultSizeDelta);
        rt.SetAnchoredPosition(_defaultAnchoredPosition);
        _fullScreen = false;
        // Every recorded area goes back, not just the current product's, because _officeID may
        // have changed while full screen was on.
        for (std::size_t i = 0; i < _defaultPositions.size() && i < areas.size(); ++i) {
            if (!areas[i]) continue;
            areas[i]->Transform().SetAnchoredPosition(_defaultPositions[i]);
            if (i < _defaultLocalScales.size()) areas[i]->Transform().SetLocalScale(_defaultLocalScales[i]);
        }
        if (auto* drawing = DefaultDesigns::Instance()) {
            // Both kinds of buttons are reset for the same reason: the product now stored may not
            // be the one that was enlarged.
            drawing->SetSmartphoneButtonsPosition(false);
            drawing->SetTabletButtonsPosition(false);
        }
    }
}
