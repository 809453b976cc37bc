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
