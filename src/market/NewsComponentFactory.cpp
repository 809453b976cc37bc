/*
 * Turns the levels of a rival's product into a filled NewsComponent record. The three Make
 * functions follow one chain: the market rules give cost and technology rate, the price follows
 * from these, the rating is worked out from the record as filled so far, and the starting
 * popularity from rating and price. Each step reads what the earlier ones stored, so their order
 * matters. The functions keep no state of their own; the markup and the factory multipliers are
 * read from Data on each call.
 */
#include "market/NewsComponentFactory.h"

#include "core/Data.h"
#include "core/Numbers.h"
#include "core/TimeController.h"
#include "market/FinanceController.h"
#include "market/MarketRules.h"

namespace {

MarketRules& Rules() { return MarketRules::Get(); }

// The key is made from the number, as in "Company4FactoryMultiplier"; a company without a saved
// value gets 0.5.
float FactoryMultiplier(int companyID) {
    return Data::GetFloat("Company" + std::to_string(companyID) + "FactoryMultiplier", 0.5f);
}

// Wraps each inner list in an IntArray, keeping the order; an empty list gives an empty wrapper.
IntArray2D Rows(const std::vector<std::vector<int>>& rows) {
    IntArray2D wrapped;
    for (const auto& row : rows) wrapped.value.push_back(IntArray{row});
    return wrapped;
}

}  // namespace

// A cost of 333 at a markup of 1.5 gives 499.5 and so a price of 499. The product is a float, so
// costs above 16,777,216 are no longer all represented exactly.
int NewsComponentFactory::MarkupPrice(int productionCost) {
    const float markup = Data::GetFloat("AverageExtraCharge", 2.0f);
    return numbers::ToInt(markup * static_cast<float>(productionCost));
}

// The extra values in addValuesArr are left empty here. InstallComponent reads an empty list as
// target 0 and licence 0, so an operating system meant for anything else needs them added by the
// caller.
NewsComponent NewsComponentFactory::MakeComponent(int officeID, std::string name, std::vector<int> values,
                                                  int companyID, std::string releaseDate) {
    NewsComponent record;
    record.name = std::move(name);
    record.valuesArr.value = std::move(values);
    // Reads the levels from the record, because the values parameter has already been moved from.
    const auto [cost, rate] = Rules().getParametrs(record.valuesArr.value, officeID, FactoryMultiplier(companyID));
    record.productionCost = cost;
    record.technologyRate = rate;
    record.price = MarkupPrice(cost);
    // An operating system is priced by its technology rate instead of its cost. This has to come
    // before the rating and popularity, which are given the record and its price.
    if (officeID == 3) record.price = Rules().osRecommendedPrice(rate);
    record.releaseDate = std::move(releaseDate);
    record.rating = Rules().competitorRating(officeID, record, companyID);
    record.popularity = FinanceController::StartConcurentPopularity(officeID, record.rating, record.price, companyID);
    // Uses the record's date, since the parameter was moved into it above.
    record.releaseDay = TimeController::GetTotalDays(record.releaseDate);
    return record;
}

// Works as office 0. The camera levels go to the rules as plain lists and are stored in the record
// only after the rating, so competitorRating gets a record whose camera and extra values are still
// empty.
NewsComponent NewsComponentFactory::MakeSmartphone(int smartphoneType, std::string name, std::vector<int> values,
                                                   std::vector<std::vector<int>> cameraValues, int companyID,
                                                   std::string releaseDate, std::vector<int> componentCompanies,
                                                   std::vector<int> componentIDs,
                                                   const std::vector<float>& contractMults) {
    NewsComponent record;
    record.name = std::move(name);
    record.valuesArr.value = std::move(values);
    record.componentCompanies.value = std::move(componentCompanies);
    record.componentIDs.value = std::move(componentIDs);
    const auto [cost, rate] = Rules().getSmartphoneParametrs(
        smartphoneType, companyID, record.valuesArr.value, record.componentCompanies.value, record.componentIDs.value,
        cameraValues, FactoryMultiplier(companyID), false, contractMults);
    record.productionCost = cost;
    record.technologyRate = rate;
    record.releaseDate = std::move(releaseDate);
    record.price = MarkupPrice(cost);
    record.rating = Rules().competitorRating(0, record, companyID);
    record.popularity = FinanceController::StartConcurentPopularity(0, record.rating, record.price, companyID);
    record.releaseDay = TimeController::GetTotalDays(record.releaseDate);
    record.cameraValues = Rows(cameraValues);
    // The smartphone type is the only extra value, kept at index 0.
    record.addValuesArr.value = {smartphoneType};
    return record;
}

// Follows the same steps as MakeSmartphone but as office 1, with the tablet rules and with no type
// to store in the extra values.
NewsComponent NewsComponentFactory::MakeTablet(std::string name, std::vector<int> values,
                                               std::vector<std::vector<int>> cameraValues, int companyID,
                                               std::string releaseDate, std::vector<int> componentCompanies,
                                               std::vector<int> componentIDs,
                                               const std::vector<float>& contractMults) {
    NewsComponent record;
    record.name = std::move(name);
    record.valuesArr.value = std::move(values);
    record.componentCompanies.value = std::move(componentCompanies);
    record.componentIDs.value = std::move(componentIDs);
    const auto [cost, rate] =
        Rules().getTabletParametrs(companyID, record.valuesArr.value, record.componentCompanies.value,
                                     record.componentIDs.value, cameraValues, FactoryMultiplier(companyID), false,
                                     contractMults);
    record.productionCost = cost;
    record.technologyRate = rate;
    record.releaseDate = std::move(releaseDate);
    record.price = MarkupPrice(cost);
    record.rating = Rules().competitorRating(1, record, companyID);
    record.popularity = FinanceController::StartConcurentPopularity(1, record.rating, record.price, companyID);
    record.releaseDay = TimeController::GetTotalDays(record.releaseDate);
    record.cameraValues = Rows(cameraValues);
    return record;
}
