#include "design/OSUtility.h"

#include <algorithm>

#include "core/Data.h"
#include "core/Numbers.h"

int OSUtility::GetOSRecommendedPrice(int technologyRate) {
    // The market's best rate; a stored 0 or less would divide by zero, so it counts as the default 1.
    int best = Data::GetInt("OSMaxTechRate", 1);
    if (best <= 0) best = 1;
    const int price = technologyRate / 100 +
                      numbers::ToInt(static_cast<float>(technologyRate) / static_cast<float>(best) * 15.0f);
    return std::clamp(price, 1, 100);
}

#include "core/Variables.h"

namespace {

// Weights of the system's 36 characteristics (in their order: apps design, home screen, lock screen,
// installer, dark mode, wallpapers, animations, voice assistant, performance, security, resource
// intensity, storage usage, compatibility, localisation, web services, AI features, then the twenty
// apps) in each group's demand. Animations, AI and performance drive the processor; designs, wallpapers
// and animations the graphics; resource intensity and the apps the memory; storage usage, wallpapers
// and the apps the storage.
constexpr std::array<std::array<float, 36>, 4> kInfluence{{
    {1, 1, 1, 0.5f, 0, 0.5f, 3, 3, 5, 2, 4, 0, 2, 0.5f, 1, 5, 0.5f, 0.5f, 1, 0.5f, 0.2f, 0.3f, 0.2f, 0.2f, 0.3f, 0.5f, 1, 0.2f, 0.5f, 0.3f, 0.3f, 1, 0.5f, 0.5f, 0.2f, 0.5f},
    {3, 3, 3, 1, 0.5f, 2, 5, 1, 2, 0, 2, 0, 0.5f, 0, 0.5f, 3, 0.2f, 0.2f, 1.5f, 1.5f, 0.2f, 0.2f, 0.1f, 0.1f, 0.2f, 0.5f, 1, 0.2f, 0.3f, 0.1f, 0.3f, 1.5f, 1.5f, 0.3f, 0.2f, 0.1f},
    {1, 1, 0.5f, 0.5f, 0, 1, 2, 2, 2, 1, 5, 1, 2, 1, 2, 4, 1, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 1, 1.5f, 0.5f, 1, 1, 0.5f, 1, 1, 0.5f, 0.5f, 0.5f},
    {0.5f, 0.5f, 0.5f, 1, 0, 3, 0.5f, 1, 0.5f, 1, 1, 5, 2, 2, 0.5f, 2, 1, 1, 1, 2, 0.5f, 0.5f, 0.3f, 0.5f, 0.5f, 1, 1, 0.5f, 2, 1, 0.5f, 2, 2, 0.5f, 1, 0.5f},
}};

float Rate(int id, int level) {
    const float t = static_cast<float>(Data::ComponentTechnologyRate(3, id, level));
    // A characteristic without technology rates still counts by its level.
    return t > 0.0f ? t : static_cast<float>(std::max(level, 0));
}

}  // namespace

const std::array<std::array<float, 36>, 4>& OSUtility::Influence() { return kInfluence; }

std::array<std::vector<OSUtility::Requirement>, 4> OSUtility::RequirementLines(bool forTablets) {
    const int device = forTablets ? 1 : 0;
    auto cpu = [](const char* key) { return Requirement{2, Variables::CharIndex(2, key)}; };
    auto dev = [device](const char* key) { return Requirement{device, Variables::CharIndex(device, key)}; };
    return {{{cpu("performance_cores"), cpu("max_frequency")},
             {cpu("video_core_frequency"), cpu("unified_processors"), cpu("video_memory_size")},
             {dev("ram_type"), dev("ram_size"), dev("memory_clock")},
             {dev("storage")}}};
}

std::array<std::vector<int>, 4> OSUtility::GetOsSystemRequirements(const std::vector<int>& levels, bool forTablets) {
    const auto lines = RequirementLines(forTablets);
    std::array<std::vector<int>, 4> table;
    for (std::size_t g = 0; g < 4; ++g) {
        // The share of the group's greatest demand that this system's levels reach.
        float sum = 0.0f, max = 0.0f;
        for (int i = 0; i < 36; ++i) {
            const float w = kInfluence[g][static_cast<std::size_t>(i)];
            const int level = i < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(i)] : 0;
            sum += w * Rate(i, std::clamp(level, 0, Data::ComponentMaxLevel(3, i)));
            max += w * Rate(i, Data::ComponentMaxLevel(3, i));
        }
        const float share = max > 0.0f ? std::clamp(sum / max, 0.0f, 1.0f) : 0.0f;
        for (const auto& line : lines[g]) {
            const int top = line.characteristic >= 0 ? Data::ComponentMaxLevel(line.office, line.characteristic) : 0;
            table[g].push_back(std::clamp(static_cast<int>(share * static_cast<float>(top)), 0, std::max(top, 0)));
        }
    }
    return table;
}
