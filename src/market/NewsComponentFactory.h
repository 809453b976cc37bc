#pragma once
// The computing constructors of a rival product record: from its levels (and, for devices, its cameras
// and installed components) they work out the production cost, technology rate, price, rating, starting
// popularity and release day number.
#include <string>
#include <vector>

#include "core/NewsComponent.h"

namespace NewsComponentFactory {

// A processor (office 2) or operating system (office 3).
NewsComponent MakeComponent(int officeID, std::string name, std::vector<int> values, int companyID,
                            std::string releaseDate);
NewsComponent MakeSmartphone(int smartphoneType, std::string name, std::vector<int> values,
                             std::vector<std::vector<int>> cameraValues, int companyID, std::string releaseDate,
                             std::vector<int> componentCompanies, std::vector<int> componentIDs,
                             const std::vector<float>& contractMults);
NewsComponent MakeTablet(std::string name, std::vector<int> values, std::vector<std::vector<int>> cameraValues,
                         int companyID, std::string releaseDate, std::vector<int> componentCompanies,
                         std::vector<int> componentIDs, const std::vector<float>& contractMults);

// Price from cost with the save's markup ("AverageExtraCharge", default 2), cut to whole $.
int MarkupPrice(int productionCost);

}  // namespace NewsComponentFactory
