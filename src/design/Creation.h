#pragma once
// The design wizard. For now it holds the product evaluation that the wizard and the rivals share: the
// production cost and technology rate of a product from its characteristic levels, cameras, form factor
// and installed components. The operations are pure functions of their arguments, the component
// database and the save keys of the installed components.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "design/DefaultDesigns.h"
#include "engine/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class ComponentDesigns;

class Creation {
public:
    // Component slots of a phone or tablet: 0 the processor, 1 the operating system.
    static constexpr std::array<std::string_view, 2> SMARTPHONE_COMPONENT_KEYS{"Cpu", "OS"};
    static constexpr std::array<int, 2> SMARTPHONE_COMPONENT_OFFICE_IDS{2, 3};

    // The wizard's state that the evaluation reads or writes when called for the product in design.
    static inline std::array<std::array<int, 3>, 4> cameraValues{};  // per rear camera: resolution, aperture, zoom
    static inline bool _osSelected = false;   // the operating-system slot has been opened at least once
    static inline int _smartphoneTechRate = 0;
    static inline int _tabletTechRate = 0;

    // The product in design as the compatibility checks read it.
    static inline int _officeID = 0;
    static inline std::vector<int> _values;
    static inline bool _cpuSelected = false;
    static inline std::vector<int> _componentCompanies{-2, -2};  // slot 0 the processor, 1 the system
    static inline std::vector<int> _componentIDs{-1, -1};
    static inline engine::Ref<ComponentDesigns> componentDesigns;
    // The warning controls: the warning button and its text, the price page's error and create buttons.
    static inline engine::Ref<engine::GameObject> warningButton, priceErrorButton, priceCreateButton;
    static inline engine::Ref<engine::Text> warningText;

    // Phones and tablets: add the rules between the device and its processor and system to the drawing's
    // keys, translate them in place and set the warning controls. True when a rule is broken (or no
    // system is installed).
    static bool CheckSmartphoneCompatibility(std::vector<std::string>& keys);
    static bool CheckTabletCompatibility(std::vector<std::string>& keys);
    // Processors (frequencies, a locked chip) and systems (never a key). True when a rule is broken.
    static bool CheckCompatibility();
    // The system chosen for the phone or tablet in design, as the drawing takes it; none before one is chosen.
    static std::optional<DefaultDesigns::OsData> InstalledOs();

    // (production cost, technology rate) of a processor (office 2) or operating system (office 3).
    static std::pair<int, int> GetParametrs(const std::vector<int>& values, int officeID, float factoryMultiplier);
    // smartphoneType: 0 classic, 1 flip, 2 fold. Manufacturer -1 the player, 0..11 a rival. The contract
    // multipliers are per component slot; a missing entry counts as 1.
    static std::pair<int, int> GetSmartphoneParametrs(int smartphoneType, int smartphoneManufacturer,
                                                      const std::vector<int>& values,
                                                      const std::vector<int>& componentCompanies,
                                                      const std::vector<int>& componentIds,
                                                      const std::vector<std::vector<int>>& cameraValues,
                                                      float factoryMultiplier, bool inCreation,
                                                      const std::vector<float>& contractMultipliers);
    static std::pair<int, int> GetTabletParametrs(int tabletManufacturer, const std::vector<int>& values,
                                                  const std::vector<int>& componentCompanies,
                                                  const std::vector<int>& componentIds,
                                                  const std::vector<std::vector<int>>& cameraValues,
                                                  float factoryMultiplier, bool inCreation,
                                                  const std::vector<float>& contractMultipliers);

    // The wizard's camera rows as the evaluation takes them.
    static std::vector<std::vector<int>> CameraRows();

private:
    static bool CheckDeviceCompatibility(int officeID, std::vector<std::string>& keys);
    static void ShowWarning(bool warningButtonShown, bool ok, const std::vector<std::string>& keys);
    static std::pair<int, int> DeviceParametrs(int officeID, int smartphoneType, int manufacturer,
                                               const std::vector<int>& values,
                                               const std::vector<int>& componentCompanies,
                                               const std::vector<int>& componentIds,
                                               const std::vector<std::vector<int>>& cameraValues,
                                               float factoryMultiplier, bool inCreation,
                                               const std::vector<float>& contractMultipliers);
};
