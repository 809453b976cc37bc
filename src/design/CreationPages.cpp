// The wizard's pages as the frame calls them: building their controls, filling a page's rows, the
// starting design, the evaluation's refresh, the price competitors, the camera modules and the component
// page. These bodies are the plain first versions; the page builders replace them (README.md).
#include <algorithm>
#include <exception>

#include "core/Data.h"
#include "core/Numbers.h"
#include "design/ComponentDesigns.h"
#include "design/Creation.h"
#include "design/DesignString.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"

void Creation::BuildPages() {}

void Creation::StartPages() {}

void Creation::FillCharacteristicRows(int, int) {}

void Creation::FillDesignRows(int, const DesignPageStart&) {}

// Takes the four default arrays from the same office's entry, so values, colours, sizes and
// positions belong together. Whatever these members held before is overwritten.
void Creation::LoadDesign() {
    const DesignArrays& d = DesignString::DefaultArrays(_officeID);
    _designValues = d.designValues;
    colors = d.colors;
    sizes = d.sizes;
    positions = d.positions;
}

// Stores the evaluation's pair as production cost and technology rate before the labels show them
// and UpdateDesign runs. Outside creation it returns with everything unchanged.
void Creation::UpdateParametrs() {
    if (!_inCreation) return;
    const float factory = Data::GetFloat("FactoryMultiplier", 1.0f);
    std::pair<int, int> result;
    if (_officeID == 0)
        result = GetSmartphoneParametrs(_smartphoneType, -1, _values, _componentCompanies, _componentIDs, CameraRows(), factory, true, {1, 1});
    else if (_officeID == 1)
        result = GetTabletParametrs(-1, _values, _componentCompanies, _componentIDs, CameraRows(), factory, true, {1, 1});
    else
        result = GetParametrs(_values, _officeID, factory);
    _productionCost = result.first;
    _technologyRate = result.second;
    if (_officeID == 3) {
        // The sum restarts at zero on each refresh, so repeated calls don't pile up. A
        // characteristic left at its minimum value adds 0.
        _addTechRate = 0;
        for (std::size_t i = 0; i < _values.size(); ++i) {
            // Values past the end of osMinValues are measured from 0.
            const int from = i < osMinValues.size() ? osMinValues[i] : 0;
            try {
                _addTechRate += Data::ComponentTechnologyRate(3, static_cast<int>(i), _values[i]) -
                                Data::ComponentTechnologyRate(3, static_cast<int>(i), from);
            } catch (const std::exception&) {
                // A characteristic the database lacks adds nothing.
            }
        }
        // The clamp keeps the price from 750000 to 15000000: a sum of 20 is charged as 50, while
        // 120 gives 1800000.
        _osDevelopmentPrice = static_cast<std::int64_t>(std::clamp(_addTechRate, 50, 1000)) * 15000;
    }
    if (auto* t = productionCostText.Get()) t->SetText(std::to_string(_officeID == 3 ? _osDevelopmentPrice : _productionCost));
    if (auto* t = technologyRateText.Get()) t->SetText(std::to_string(_technologyRate));
    UpdateDesign(true);
}

void Creation::UpdatePriceCompetitors() {}

// Out-of-range modules are pulled to the nearest end, so -1 selects 0 and 7 selects 3.
void Creation::SelectCamera(int module) {
    selCamera = std::clamp(module, 0, 3);
}

void Creation::OpenSmartphoneComponentsSelection() {
    _inComponents = true;
    UpdateComponentsSelectionPage();
}

// Section 1 picks from office 3 and the others from office 2; the matching selected flag is set as
// soon as the page is updated.
void Creation::UpdateComponentsSelectionPage() {
    _selComponentOffice = _selSmartphoneSection == 1 ? 3 : 2;
    if (_selComponentOffice == 3) {
        _osSelected = true;
        if (auto* marker = osNotInstalled.Get()) marker->SetActive(false);
    } else {
        _cpuSelected = true;
    }
}
