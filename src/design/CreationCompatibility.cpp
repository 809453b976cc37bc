// The physical rules between a device and its processor and system, and a processor's own rules, as
// the design wizard shows them: one warning line, and the price page's create control replaced by an
// error control while anything is broken.
#include "core/Data.h"
#include "core/LanguageController.h"
#include "design/ComponentDesigns.h"
#include "design/Creation.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "previews/MobileOSPreview.h"

namespace {

// A level missing from a short list reads as 0, so the rules below can index any characteristic
// without a length check.
int At(const std::vector<int>& v, std::size_t i) { return i < v.size() ? v[i] : 0; }

void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (o) o->SetActive(active);
}

// The levels of the chosen processor; none when it has none (or too few for the memory rules).
std::optional<std::vector<int>> ProcessorLevels(int company, int id) {
    // A company below 0 is the player's own and its levels are read from saved data; a rival's id
    // must lie inside that company's component list.
    std::vector<int> levels;
    if (company < 0) {
        levels = Data::GetIntArray("CpuValues" + std::to_string(id));
    } else {
        if (id < 0 || id >= Data::GetComponentsNumber(2, company)) return std::nullopt;
        auto values = Data::GetNewComponent(2, company, id).Values();
        if (!values) return std::nullopt;
        levels = std::move(*values);
    }
    // The memory rules read levels 6, 7 and 8, so a list needs at least nine entries before it is
    // handed out.
    if (levels.size() < 9) return std::nullopt;
    return levels;
}

}  // namespace

// Slot 1 of the component lists is the system and slot 0 the processor. An id of -1 there means
// the maker has nothing to offer.
std::optional<DefaultDesigns::OsData> Creation::InstalledOs() {
    if (!_osSelected || _componentCompanies.size() < 2 || _componentIDs.size() < 2 || _componentIDs[1] < 0) return std::nullopt;
    return MobileOSPreview::GetOsData(_componentCompanies[1], _componentIDs[1]);
}

// The two flags are separate because a missing system blocks creation without lighting the warning
// button. The keys must already be translated, as they are joined as they stand, and the old text
// stays when all is well.
void Creation::ShowWarning(bool warningButtonShown, bool ok, const std::vector<std::string>& keys) {
    SetActive(warningButton, warningButtonShown);
    SetActive(priceErrorButton, !ok);
    SetActive(priceCreateButton, ok);
    if (ok || !warningText) return;
    std::string line;
    for (std::size_t i = 0; i < keys.size(); ++i) line += (i ? ", " : "") + keys[i];
    warningText->SetText(line);
}

// Returns true when something is broken. The list must come in empty, since any entry already in
// it counts as a broken rule, and it goes out holding translated text.
bool Creation::CheckDeviceCompatibility(int officeID, std::vector<std::string>& keys) {
    const std::size_t type = officeID == 1 ? 33 : 34, size = type + 1, clock = type + 2;
    if (_cpuSelected && !_componentCompanies.empty() && !_componentIDs.empty()) {
        if (auto cpu = ProcessorLevels(_componentCompanies[0], _componentIDs[0])) {
            // The memory type is compared level against level, while size and clock go through
            // ComponentValue, because device and processor keep them under different
            // characteristics: 35 and 36 on a phone against 7 and 8 on the processor.
            if (At(_values, type) > (*cpu)[6]) keys.push_back("incompatibility.ram_type");
            if (Data::ComponentValue(officeID, static_cast<int>(size), At(_values, size)) > Data::ComponentValue(2, 7, (*cpu)[7]))
                keys.push_back("incompatibility.ram_size");
            if (Data::ComponentValue(officeID, static_cast<int>(clock), At(_values, clock)) > Data::ComponentValue(2, 8, (*cpu)[8]))
                keys.push_back("incompatibility.ram_clock");
        }
    }
    // Taken before the system check, so the warning button answers for the memory rules alone.
    bool ok = keys.empty();
    const bool warningShown = !ok;
    // No system chosen, or a maker that offers none: nothing is installed.
    if (!_osSelected || _componentIDs.size() < 2 || _componentIDs[1] < 0) {
        keys.push_back("os_not_installed");
        ok = false;
    }
    // The texts end up in one comma-separated line, so the first alone is capitalised.
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = i == 0 ? LanguageController::GetCapString(keys[i]) : LanguageController::GetString(keys[i]);
    ShowWarning(warningShown, ok, keys);
    return !ok;
}

bool Creation::CheckSmartphoneCompatibility(std::vector<std::string>& keys) { return CheckDeviceCompatibility(0, keys); }
bool Creation::CheckTabletCompatibility(std::vector<std::string>& keys) { return CheckDeviceCompatibility(1, keys); }

// Office 2 is the one with rules here; for another office the list stays empty, the create control
// is shown and the result is false. Equal values of characteristics 3 and 4 pass.
bool Creation::CheckCompatibility() {
    std::vector<std::string> keys;
    if (_officeID == 2) {
        if (Data::ComponentValue(2, 4, At(_values, 4)) < Data::ComponentValue(2, 3, At(_values, 3)))
            keys.push_back(LanguageController::GetCapString("incompatibility.cpu_frequency"));
        if (componentDesigns && !componentDesigns->designAvailable)
            keys.push_back(LanguageController::GetCapString("incompatibility.design_unavailable"));
    }
    const bool ok = keys.empty();
    ShowWarning(!ok, ok, keys);
    return !ok;
}
