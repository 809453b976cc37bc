#pragma once
// Operating-system helpers of the design wizard.
#include <array>
#include <string>
#include <vector>

class OSUtility {
public:
    // The price the market expects for an operating system of this technology rate, 1..100 $.
    static int GetOSRecommendedPrice(int technologyRate);

    // One line of the requirements: the line and characteristic whose key labels it and whose level
    // texts print it.
    struct Requirement {
        int office;
        int characteristic;
    };
    // Four groups: processor (2 lines), graphics (3), memory (3, of the target device) and storage (1).
    static std::array<std::vector<Requirement>, 4> RequirementLines(bool forTablets);
    // The minimum level of every line, from a system's 36 levels.
    static std::array<std::vector<int>, 4> GetOsSystemRequirements(const std::vector<int>& levels, bool forTablets = false);
    // How much each of the 36 characteristics weighs in each group's demand.
    static const std::array<std::array<float, 36>, 4>& Influence();
};
