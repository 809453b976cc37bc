#include "core/NewsComponent.h"

std::optional<std::vector<int>> NewsComponent::Values() const {
    if (valuesArr.value.empty()) return std::nullopt;
    return valuesArr.value;
}

std::string NewsComponent::ToString() const { return ToJsonText(*this); }

void to_json(OrderedJson& json, const NewsComponent& c) {
    json = OrderedJson::object();
    json["name"] = c.name;
    json["valuesArr"] = c.valuesArr;
    json["productionCost"] = c.productionCost;
    json["price"] = c.price;
    json["technologyRate"] = c.technologyRate;
    json["rating"] = json_record::FloatToJson(c.rating);
    json["popularity"] = c.popularity;
    json["releaseDate"] = c.releaseDate;
    json["releaseDay"] = c.releaseDay;
    json["addValuesArr"] = c.addValuesArr;
    json["componentCompanies"] = c.componentCompanies;
    json["componentIDs"] = c.componentIDs;
    json["cameraValues"] = c.cameraValues;
}

void from_json(const OrderedJson& json, NewsComponent& c) {
    using json_record::Read;
    json_record::RequireObject(json, "News.Component");
    c = NewsComponent{};
    Read(json, "name", c.name);
    Read(json, "valuesArr", c.valuesArr);
    Read(json, "productionCost", c.productionCost);
    Read(json, "price", c.price);
    Read(json, "technologyRate", c.technologyRate);
    Read(json, "rating", c.rating);
    Read(json, "popularity", c.popularity);
    Read(json, "releaseDate", c.releaseDate);
    Read(json, "releaseDay", c.releaseDay);
    Read(json, "addValuesArr", c.addValuesArr);
    Read(json, "componentCompanies", c.componentCompanies);
    Read(json, "componentIDs", c.componentIDs);
    Read(json, "cameraValues", c.cameraValues);
}
