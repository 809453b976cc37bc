#pragma once
// One released product of a rival company, as kept in the store's released-products table and written
// inside the save. The market code names it News::Component and adds the constructors that compute it.
#include <optional>
#include <string>
#include <vector>

#include "core/ArrayRecords.h"
#include "core/JsonRecord.h"

struct NewsComponent {
    std::string name;
    IntArray valuesArr;           // a level per characteristic key of the line
    int productionCost = 0;
    int price = 0;
    int technologyRate = 0;
    float rating = 0.0f;
    int popularity = 0;
    std::string releaseDate;      // DD.MM.YYYY
    int releaseDay = 0;           // game day number; 01.01.2012 is day 1
    IntArray addValuesArr;        // phones: type; operating systems: target device, licence
    IntArray componentCompanies;  // phones and tablets: maker of the processor and of the OS (-1 the player)
    IntArray componentIDs;        // parallel to componentCompanies
    IntArray2D cameraValues;      // one row per rear camera: resolution, aperture, zoom levels

    // Copies, so callers can work on the levels freely; no value when the record holds no levels.
    std::optional<std::vector<int>> Values() const;
    std::vector<int> add_values() const { return addValuesArr.value; }
    std::vector<std::vector<int>> CameraValues() const { return cameraValues.Rows(); }
    std::string ToString() const;

    bool operator==(const NewsComponent&) const = default;

    // The stored form, fields in declaration order.
    static constexpr auto Fields() {
        return std::tuple{Field{"name", &NewsComponent::name},
                          Field{"valuesArr", &NewsComponent::valuesArr},
                          Field{"productionCost", &NewsComponent::productionCost},
                          Field{"price", &NewsComponent::price},
                          Field{"technologyRate", &NewsComponent::technologyRate},
                          Field{"rating", &NewsComponent::rating},
                          Field{"popularity", &NewsComponent::popularity},
                          Field{"releaseDate", &NewsComponent::releaseDate},
                          Field{"releaseDay", &NewsComponent::releaseDay},
                          Field{"addValuesArr", &NewsComponent::addValuesArr},
                          Field{"componentCompanies", &NewsComponent::componentCompanies},
                          Field{"componentIDs", &NewsComponent::componentIDs},
                          Field{"cameraValues", &NewsComponent::cameraValues}};
    }
};
