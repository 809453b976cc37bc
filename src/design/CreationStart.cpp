// Setting up the product for a confirmed name (levels, cameras and design of its series, design maxima,
// first section), redrawing it, and starting its development: FinishCreation writes the product record,
// the series record, the development slot and the counters, then hands the slot to the desktop.
#include <algorithm>
#include <cmath>

#include "core/AudioController.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/Numbers.h"
#include "core/ProgressionHooks.h"
#include "core/Variables.h"
#include "design/ComponentDesigns.h"
#include "design/Creation.h"
#include "ui/DesignFonts.h"
#include "core/DesignString.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/InputField.h"
#include "engine/RectTransform.h"
#include "market/FinanceController.h"
#include "previews/MobileOSPreview.h"
#include "shell/TrainingController.h"
#include "shell/UIController.h"

namespace {

// A stored list can be shorter or longer than the current component list. Padding with 0 and
// cutting the surplus lets ids below count be indexed directly.
std::vector<int> Sized(std::vector<int> levels, std::size_t count) {
    levels.resize(count, 0);
    return levels;
}

std::string Id(int id) { return std::to_string(id); }

// At least 1, so that Fonts() - 1 is still a valid highest index (0) when no font is loaded.
int Fonts() { return std::max(1, DesignFonts::Count()); }

}  // namespace

// ---- confirming a name -------------------------------------------------------------------------------

void Creation::ConfirmName() {
    if (auto* p = partnershipButton.Get()) p->SetActive(false);
    UpdateName();
    if (!_nameCorrect) return;
    // The callback holds a Ref and checks it when called, so closing the panel after the wizard is
    // gone does nothing.
    engine::Ref<Creation> self = this;
    creationInputPanel.closeAction = [self] { if (auto* c = self.Get()) c->ClickCancelCreation(); };
    // The section opens whatever the click delay says: the player's confirm is never half applied.
    _clickDelay = 0;
    // A product that is already set up keeps its levels and design. It is redrawn, in case the
    // name changed, and its first section reopens; SetUpProduct would load the series values over
    // the player's work.
    if (_creationStarted) {
        UpdateDesign();
        if (_officeID == 2) ClickCreationSectionButton(0);
        else ClickSmartphoneSection(0);
        _inCreation = true;
        return;
    }
    // While this is false, SetValue, SetDesignValue and UpdateParametrs return early, so nothing
    // evaluates a half-loaded product. SetUpProduct turns it back on once levels, design and
    // maxima are in place.
    _inCreation = false;
    SetUpProduct();
}

// Loads the starting state from the chosen series, or from zeros and defaults for a new one. The
// order matters: levels and page lists first, then the design, then its maxima, and last the
// evaluation and the first section.
void Creation::SetUpProduct() {
    const std::string S = SeriesKey();
    const auto series = Data::GetStringArray(S + "Series");
    // A selection equal to the number of stored series stands for a new one: with 3 series, 0 to 2
    // are existing and 3 is new.
    const bool existing = _selSeries >= 0 && _selSeries < static_cast<int>(series.size());
    const std::size_t count = Variables::ComponentKeys(_officeID).size();
    _values = Sized(existing ? Data::GetIntArray(S + "SeriesValues" + Id(_selSeries)) : std::vector<int>{}, count);
    osMinValues.clear();
    // LoadDesign counts the row types in _designChars when it builds an empty design, so the page
    // lists have to be ready before it runs.
    _pageChars = PageCharsOf(_officeID);
    _designChars = DesignCharsOf(_officeID);
    if (_officeID == 0 || _officeID == 1) {
        if (auto* marker = osNotInstalled.Get()) marker->SetActive(true);
        _handles.clear();
        if (componentDesigns)
            for (auto& h : (_officeID == 0 ? componentDesigns->smartphoneHandles : componentDesigns->tabletHandles)) _handles.push_back(h);
        cameraValues = existing ? SeriesCameras(S + "SeriesCameraValues" + Id(_selSeries)) : std::array<std::array<int, 3>, 4>{};
        // Both component slots return to their starting ids and the two flags are cleared, so
        // picks made for an earlier product do not carry over.
        _componentCompanies = {-2, -2};
        _componentIDs = {-1, -1};
        _cpuSelected = false;
        _osSelected = false;
        if (_officeID == 1)
            _tabletFrontCameraTop = existing ? Data::GetBool("TabletFrontCameraTopSeries" + Id(_selSeries), true) : true;
    }
    // The design comes before the maxima because SetDesignMaxima ends by fitting _designValues to
    // the length of the maxima list.
    LoadDesign();
    SetDesignMaxima();
    _creationStarted = true;
    if (auto* chars = characteristicsPanel.Get()) {
        chars->Transform().SetOffsetMin({designPageWidths[static_cast<std::size_t>(_officeID)], 150});
    }
    // Has to be on before UpdateParametrs, which otherwise returns without computing cost or rate.
    _inCreation = true;
    UpdateParametrs();
    _selSection = -1;
    ShowDeviceSelectors();
    if (_officeID == 2) ClickCreationSectionButton(0);
    else ClickSmartphoneSection(0);
    UpdatePriceCompetitors();
}

// The operating system's counterpart of ConfirmName and SetUpProduct in one. It starts either a
// new system or a new version of an existing one, depending on osCreationType.
void Creation::StartOSCreation() {
    UpdateOSName();
    // The office is switched before the name is judged, so a refused name still leaves the wizard
    // in office 3.
    if (_officeID != 3) SelectOffice(3);
    if (!_osNameCorrect) return;
    // Index 1 is the tablet preview, 0 the phone's. It is chosen first because SetDesignMaxima
    // counts its logos.
    osPreview = osPreviews[_osForTablets ? 1 : 0].Get();
    if (componentDesigns) componentDesigns->osForTablets = _osForTablets;
    _inCreation = true;
    engine::Ref<Creation> self = this;
    creationInputPanel.closeAction = [self] { if (auto* c = self.Get()) c->ClickCancelCreation(); };
    _clickDelay = 0;
    auto showBackground = [this] {
        if (auto* bg = osBackground.Get()) {
            bg->Owner()->SetActive(true);
            bg->SetAlpha(1);
        }
    };
    if (_creationStarted) {
        UpdateDesign();
        ClickCreationSectionButton(0);
        showBackground();
        return;
    }
    _pageChars = PageCharsOf(3);
    _designChars = DesignCharsOf(3);
    const std::size_t count = Variables::ComponentKeys(3).size();
    // A new version starts from the stored levels, which also become its minimum. UpdateParametrs
    // charges the difference: with a stored level of 2 raised to 4, the price counts the rate of 4
    // less the rate of 2.
    if (osCreationType == 1) {
        _values = Sized(Data::GetIntArray("OSSeriesValues" + DeviceWord() + Id(_selectedOs)), count);
        osMinValues = _values;
    } else {
        _values.assign(count, 0);
        osMinValues.assign(count, 0);
    }
    LoadDesign();
    if (auto* chars = characteristicsPanel.Get())
        chars->Transform().SetOffsetMin({designPageWidths[static_cast<std::size_t>(3 + (_osForTablets ? 1 : 0))], 150});
    SetDesignMaxima();
    // A stored design may hold more than the current levels allow. With a highest wallpaper index
    // of 4, a stored 6 becomes 4 before UpdateParametrs redraws.
    for (std::size_t i = 0; i < _designValues.size() && i < _designMaxValues.size(); ++i)
        _designValues[i] = std::min(_designValues[i], _designMaxValues[i]);
    _creationStarted = true;
    UpdateParametrs();
    _selSection = -1;
    showBackground();
    ShowDeviceSelectors();
    ClickCreationSectionButton(0);
    // The flag is written before the hint opens, so the hint comes up once. A tablet system
    // neither shows it nor uses it up.
    if (!Data::GetBoolSetting("OSInfo", false) && !_osForTablets) {
        Data::SetBoolSetting("OSInfo", true);
        if (auto* t = shell::TrainingController::Instance) t->ShowOSInfo();
    }
}

// Fills the highest permitted value for each design value of the current office. Maxima taken from
// lists are the count less one, held at 0 or above, so an empty list leaves the first choice.
// FillDesignRows passes these numbers to the rows as their upper ends.
void Creation::SetDesignMaxima() {
    const int fonts = Fonts() - 1;
    auto* dd = defaultDesigns.Get();
    if (_officeID == 0 || _officeID == 1) {
        // Entries 0, 1, 4, 10 and 11 are placeholders replaced below; without a drawing, 0, 1 and
        // 10 stay at 0. The remaining numbers are fixed limits.
        _designMaxValues = {0, 0, 1, 1, 0, 359, 1, 1, 359, 1, 0, 0};
        if (dd) {
            const auto& backs = _officeID == 0 ? dd->smartphoneBackCoverDesigns : dd->tabletBackCoverDesigns;
            _designMaxValues[0] = std::max(0, static_cast<int>(backs.size()) - 1);
            _designMaxValues[1] = std::max(0, static_cast<int>((_officeID == 0 ? dd->Phone() : dd->Tablet()).physical.size()) - 1);
            _designMaxValues[10] = _officeID == 0 ? std::max(0, static_cast<int>(dd->phone.boxDesignUnlockedDefault.size()) - 1)
                                                  : std::max(0, static_cast<int>(dd->tabletBoxDesigns.size()) - 1);
        }
        _designMaxValues[4] = fonts;
        _designMaxValues[11] = fonts;
    } else if (_officeID == 2) {
        const int chips = dd ? static_cast<int>(dd->cpuDesignUnlockedDefault.size()) - 1 : 0;
        // Training holds the chip design at 0, whatever the number of designs.
        _designMaxValues = {shell::TrainingController::IsTraining ? 0 : std::max(0, chips), fonts};
    } else {
        _designMaxValues = {0, 0, 0, 360, 0, 360, 4, 0};
        // Level 4 decides whether design value 0, the dark theme switch, can be turned on: at
        // level 0 the theme stays light. SetValue applies the same rule when the level changes.
        _designMaxValues[0] = _values.size() > 4 ? _values[4] : 0;
        const int wallpaperLevel = _values.size() > 5 ? _values[5] : 0;
        // A database without wallpapers at this level still leaves the default one.
        _designMaxValues[1] = std::max(0, Data::ComponentValue(3, 5, wallpaperLevel) - 1);
        _designMaxValues[2] = fonts;
        _designMaxValues[4] = osPreview ? std::max(0, static_cast<int>(osPreview->osLogos.size()) - 1) : 0;
        _designMaxValues[7] = fonts;
    }
    // Missing values are added as 0 and surplus ones dropped, but values above their maximum are
    // not lowered here; StartOSCreation does that itself.
    _designValues.resize(_designMaxValues.size(), 0);
}

// ---- redrawing ---------------------------------------------------------------------------------------

namespace {
// Packs the wizard's design state for the drawing, with the component levels as addValues. _values
// is a static member, so the levels do not depend on which Creation is passed.
DesignArrays Arrays(const Creation& c) {
    DesignArrays d;
    d.designValues = c._designValues;
    d.colors = c.colors;
    d.sizes = c.sizes;
    d.positions = c.positions;
    d.addValues = Creation::_values;
    return d;
}
}  // namespace

// The returned keys are what CheckSmartphoneCompatibility judges, so a caller has to redraw first
// and pass on the result. Without a view the list is empty.
std::vector<std::string> Creation::UpdateSmartphoneDesign() {
    if (!componentDesigns) return {};
    return componentDesigns->UpdateSmartphoneDesign(_productName, _smartphoneType, Arrays(*this), InstalledOs(), false, true, nullptr, false);
}

std::vector<std::string> Creation::UpdateTabletDesign() {
    if (!componentDesigns) return {};
    return componentDesigns->UpdateTabletDesign(_productName, _tabletFrontCameraTop, Arrays(*this), InstalledOs(), false, true, nullptr, false);
}

// Redraws for the current office. Phones and tablets are checked on the keys their drawing
// returns, while offices 2 and 3 use the general check. A redraw started by UpdateParametrs passes
// true and skips that general check.
void Creation::UpdateDesign(bool fromParametrs) {
    if (componentDesigns) {
        if (_officeID == 3) {
            componentDesigns->osForTablets = _osForTablets;
            componentDesigns->UpdateOSDesign(_osForTablets, _osSeriesName, _osVersionName, Arrays(*this), false);
        } else if (_officeID == 1) {
            auto keys = UpdateTabletDesign();
            CheckTabletCompatibility(keys);
        } else if (_officeID == 2) {
            componentDesigns->UpdateDesign(2, _productName, Arrays(*this), false, nullptr, true);
        } else if (_officeID == 0) {
            auto keys = UpdateSmartphoneDesign();
            CheckSmartphoneCompatibility(keys);
        }
    }
    if (!fromParametrs && (_officeID == 2 || _officeID == 3)) CheckCompatibility();
}

// ---- starting the development ------------------------------------------------------------------------

int Creation::DevelopmentNeeded() const {
    // The exponents below 1 make the need grow more slowly than the rate, so doubling the
    // technology rate does not double the work.
    auto power = [](float base, float exponent) { return std::pow(base, exponent); };
    auto trunc = [](float v) { return numbers::ToInt(v); };
    switch (_officeID) {
        case 0: {
            // With a multiplier of 1 and a rate of 32, 32 to the power 0.6 is 8, which gives 40,
            // or 16 in training.
            const int steps = trunc(power(_officeDevMultipliers[0] * static_cast<float>(_smartphoneTechRate), 0.6f));
            return (shell::TrainingController::IsTraining ? 2 : 5) * steps;
        }
        case 1: return 5 * trunc(power(_officeDevMultipliers[1] * static_cast<float>(_tabletTechRate), 0.6f));
        case 2: return 5 * trunc(power(_officeDevMultipliers[2] * static_cast<float>(_technologyRate), 0.6f));
        case 3:
            // A new version counts just the rate added over its minimum levels. The factor 5 goes
            // in before the conversion, so the result need not be a multiple of 5; a multiplier of
            // 1 and an added rate of 1 give 5. A negative rate is raised to 0, since a fractional
            // power of a negative number is NaN.
            if (osCreationType == 1) return trunc(5.0f * power(_officeDevMultipliers[3] * static_cast<float>(std::max(0, _addTechRate)), 0.7f));
            return 5 * trunc(power(_officeDevMultipliers[3] * static_cast<float>(_technologyRate), 0.6f));
        default: return 0;
    }
}

// The checks that can refuse come first: compatibility, then the payment for an operating system.
// After them the records are written without another way out, so a new reason to refuse belongs
// above the payment, or the player pays for nothing.
void Creation::FinishCreation() {
    const std::string K = _officeKey;
    // 1. The design once more. A tablet's own check decides; the general check would set the warning
    // controls back to "fine" while its creation is refused.
    bool broken = false;
    if (_officeID == 0) {
        auto keys = UpdateSmartphoneDesign();
        broken = CheckSmartphoneCompatibility(keys);
    } else if (_officeID == 1) {
        auto keys = UpdateTabletDesign();
        broken = CheckTabletCompatibility(keys) || CheckCompatibility();
    } else {
        broken = CheckCompatibility();
    }
    if (broken) {
        if (auto* p = warningPanel.Get()) p->SetActive(true);
        AudioController::PlaySound("error");
        return;
    }
    // 2. An operating system is paid before anything is written.
    if (_officeID == 3 && !FinanceController::RemoveMoney(_osDevelopmentPrice, "OS", "OS development", true, false)) return;

    // 3.-5. The product's design and levels.
    const int id = Data::GetInt(K + "Amount", 0);
    // Without a drawing the office's default design is stored, not the arrays held by the wizard.
    const std::string design = componentDesigns ? componentDesigns->GetDesignString() : DesignString::DefaultDesign(_officeID);
    const std::string S = SeriesKey();
    // One key holds two entries: the flag tells LoadDesign that a design exists, and the string is
    // the design itself. Both are needed, because LoadDesign falls back to the default without the
    // flag.
    Data::SetBool(S + "Design", true);
    Data::SetString(S + "Design", design);
    Data::SetString(K + "Design" + Id(id), design);
    // Level 21 depends on level 20 and is cleared with it. This happens before the levels are
    // stored, so the product and its series record agree.
    if (_officeID == 2 && _values.size() > 21 && _values[20] == 0) _values[21] = 0;
    Data::SetIntArray(K + "Values" + Id(id), _values);

    if (_officeID == 3) {
        // 6. The operating system's record and series lists.
        const std::string D = DeviceWord();
        // The system starts with its price as a loss: a development for 750,000 begins at
        // -750,000.
        Data::SetLong(K + "Profit" + Id(id), -_osDevelopmentPrice);
        UpdateOSName();
        auto designs = Data::GetStringArray("OSSeriesDesigns" + D);
        auto all = Data::GetStringArray("OSNames");
        auto device = Data::GetStringArray("OSNames" + D);
        // The selection is a position among the systems of this device type, while "OSNames" mixes
        // both types. If all names are A, B, C and B is for tablets, C is 1 in the phone list but
        // 2 in the common one.
        if (osCreationType == 1 && _selectedOs >= 0 && _selectedOs < static_cast<int>(device.size())) {
            const int s = _selectedOs;
            const std::string seriesName = device[static_cast<std::size_t>(s)];
            const auto at = std::find(all.begin(), all.end(), seriesName);
            // A name missing from the common list is recorded with position 0; the string entry
            // below still keeps the real name.
            Data::SetInt("OSSeries" + Id(id), at == all.end() ? 0 : static_cast<int>(at - all.begin()));
            Data::SetString("OSSeries" + Id(id), seriesName);
            Data::SetIntArray("OSSeriesValues" + D + Id(s), _values);
            Data::SetString("OSVersion" + D + Id(s), _osVersionName);
            // The design list can be shorter than the name list, so it is padded with empty
            // strings until position s exists.
            if (static_cast<int>(designs.size()) <= s) designs.resize(static_cast<std::size_t>(s) + 1);
            designs[static_cast<std::size_t>(s)] = design;
        } else {
            const std::string name = osNameInput ? osNameInput->GetText() : _osSeriesName;
            all.push_back(name);
            device.push_back(name);
            Data::SetStringArray("OSNames", all);
            Data::SetStringArray("OSNames" + D, device);
            // Positions of the name just appended, g in the common list and j in the list of this
            // device type. Series values, version and design are filed under j.
            const int g = static_cast<int>(all.size()) - 1, j = static_cast<int>(device.size()) - 1;
            Data::SetInt("OSSeries" + Id(id), g);
            Data::SetString("OSSeries" + Id(id), name);
            Data::SetString("OSVersion" + D + Id(j), _osVersionName);
            Data::SetIntArray("OSSeriesValues" + D + Id(j), _values);
            // Cutting or padding to j entries first makes the new design land exactly at position
            // j, beside its name.
            designs.resize(static_cast<std::size_t>(j));
            designs.push_back(design);
        }
        Data::SetStringArray("OSSeriesDesigns" + D, designs);
        Data::SetString(K + "Name" + Id(id), _osSeriesName + " " + _osVersionName);
        Data::SetString("OSVersionName" + Id(id), _osVersionName);
        Data::SetInt("OSLicenseType" + Id(id), _osLicenseType);
        Data::AddInt("OSAmount" + D, 1);
        Data::SetBool("OSForTablets" + Id(id), _osForTablets);
    } else {
        // 7. The series record.
        auto names = Data::GetStringArray(S + "Series");
        auto order = SeriesOrder(S);
        auto lastModels = Data::GetStringArray(S + "SeriesLastModels");
        auto designs = Data::GetStringArray(S + "SeriesDesigns");
        const std::string model = modelInput ? modelInput->GetText() : std::string();
        // Both lists are brought to the length of the names, so one index serves all three below.
        lastModels.resize(names.size());
        designs.resize(names.size());
        if (_selSeries >= static_cast<int>(names.size())) {
            _selSeries = static_cast<int>(names.size());
            names.push_back(seriesInput ? seriesInput->GetText() : std::string());
            // The order list runs from the most recently used series to the oldest, so a new
            // series goes to the front.
            order.insert(order.begin(), _selSeries);
            designs.push_back(design);
            lastModels.push_back(model);
        } else {
            const int i = std::max(0, _selSeries);
            // Removing the index before putting it in front keeps it in the list once: using
            // series 2 turns 0, 1, 2 into 2, 0, 1.
            order.erase(std::remove(order.begin(), order.end(), i), order.end());
            order.insert(order.begin(), i);
            lastModels[static_cast<std::size_t>(i)] = model;
            designs[static_cast<std::size_t>(i)] = design;
        }
        Data::SetStringArray(S + "Series", names);
        Data::SetStringArray(S + "SeriesLastModels", lastModels);
        Data::SetStringArray(S + "SeriesDesigns", designs);
        // _selSeries has its final index by now, also for a new series. The next product of the
        // series starts from these levels in SetUpProduct.
        Data::SetIntArray(S + "SeriesValues" + Id(_selSeries), _values);
        if (_officeID == 0 || _officeID == 1) {
            CustomMath::Set2DArray(S + "SeriesCameraValues" + Id(_selSeries), CameraRows());
            if (_officeID == 1) Data::SetBool("TabletFrontCameraTopSeries" + Id(_selSeries), _tabletFrontCameraTop);
        }
        Data::SetIntArray(S + "SeriesOrder", order);
        Data::SetString(K + "Name" + Id(id), _productName);
        Data::SetInt(K + "ProductionCost" + Id(id), _productionCost);
    }
    // 8.-9. Price, rate and experience.
    if (_officeID != 3 || _osLicenseType == 2) Data::SetInt(K + "Price" + Id(id), _price);
    Data::SetInt(K + "TechnologyRate" + Id(id), _technologyRate);
    // Experience is the square root of the rate, so a rate of 100 earns 10. The lower bound of 0
    // keeps the root from becoming NaN.
    ProgressionHooks::AddXp(numbers::ToInt(std::sqrt(static_cast<float>(std::max(0, _technologyRate)))));
    // 10. Components and cameras of phones and tablets.
    if (_officeID == 0 || _officeID == 1) {
        Data::SetIntArray(K + "ComponentCompanies" + Id(id), _componentCompanies);
        Data::SetIntArray(K + "ComponentIDs" + Id(id), _componentIDs);
        // The product keeps each camera's three levels under a key of its own, while the series
        // record above stores the four rows as one table.
        for (int k = 0; k < 4; ++k) {
            const auto& camera = cameraValues[static_cast<std::size_t>(k)];
            Data::SetIntArray(K + "Camera" + Id(k) + "Values" + Id(id), std::vector<int>(camera.begin(), camera.end()));
        }
        if (_officeID == 1) Data::SetBool("TabletFrontCameraTop" + Id(id), _tabletFrontCameraTop);
        else Data::SetInt("SmartphoneType" + Id(id), _smartphoneType);
    }
    // 11.-12. The development slot and its card.
    const int n = Data::GetInt("Developments", 0);
    Data::SetInt("DevelopmentOffice" + Id(n), _officeID);
    Data::SetInt("DevelopmentComponent" + Id(n), id);
    Data::SetInt("DevelopmentNeeded" + Id(n), DevelopmentNeeded());
    Data::SetInt("DevelopmentGenerated" + Id(n), 0);
    Data::SetBool("DevelopmentFinished" + Id(n), false);
    Data::SetBool("DevelopmentPaused" + Id(n), false);
    Data::SetInt("Developments", n + 1);
    if (auto* desktop = shell::UIController::Instance) desktop->AddDevelopment();
    // 13.-14. Counters.
    auto chronology = Data::GetIntArray("Chronology");
    chronology.insert(chronology.begin(), _officeID);
    Data::SetIntArray("Chronology", chronology);
    const int amount = Data::AddInt(K + "Amount", 1);
    // Keeps the largest amount reached in one office: a stored 4 stays 4 when this office now has
    // 3.
    Data::SetIntSetting("OneTypeComponents", std::max(Data::GetIntSetting("OneTypeComponents", 0), amount));
    // 15. Done: the app closes.
    _inCreation = false;
    _clickDelay = 0;
    if (auto* desktop = shell::UIController::Instance) desktop->CloseApp();
    // The free design from an advert lasts for one product: UseFreeDesign sets this flag and the
    // finished creation uses it up.
    DefaultDesigns::freeDesignUnlocked = false;
}
