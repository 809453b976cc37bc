#include "core/NewsComponent.h"

std::optional<std::vector<int>> NewsComponent::Values() const {
    if (valuesArr.value.empty()) return std::nullopt;
    return valuesArr.value;
}

std::string NewsComponent::ToString() const { return ToJsonText(*this); }

void Write(JsonWriter& w, const NewsComponent& c) {
    w.BeginObject();
    w.Key("name");
    Write(w, c.name);
    w.Key("valuesArr");
    Write(w, c.valuesArr);
    w.Key("productionCost");
    Write(w, c.productionCost);
    w.Key("price");
    Write(w, c.price);
    w.Key("technologyRate");
    Write(w, c.technologyRate);
    w.Key("rating");
    Write(w, c.rating);
    w.Key("popularity");
    Write(w, c.popularity);
    w.Key("releaseDate");
    Write(w, c.releaseDate);
    w.Key("releaseDay");
    Write(w, c.releaseDay);
    w.Key("addValuesArr");
    Write(w, c.addValuesArr);
    w.Key("componentCompanies");
    Write(w, c.componentCompanies);
    w.Key("componentIDs");
    Write(w, c.componentIDs);
    w.Key("cameraValues");
    Write(w, c.cameraValues);
    w.EndObject();
}

void Read(JsonReader& r, NewsComponent& c) {
    c = NewsComponent{};
    if (r.Null()) return;
    r.Object([&](std::string_view name) {
        if (name == "name") Read(r, c.name);
        else if (name == "valuesArr") Read(r, c.valuesArr);
        else if (name == "productionCost") Read(r, c.productionCost);
        else if (name == "price") Read(r, c.price);
        else if (name == "technologyRate") Read(r, c.technologyRate);
        else if (name == "rating") Read(r, c.rating);
        else if (name == "popularity") Read(r, c.popularity);
        else if (name == "releaseDate") Read(r, c.releaseDate);
        else if (name == "releaseDay") Read(r, c.releaseDay);
        else if (name == "addValuesArr") Read(r, c.addValuesArr);
        else if (name == "componentCompanies") Read(r, c.componentCompanies);
        else if (name == "componentIDs") Read(r, c.componentIDs);
        else if (name == "cameraValues") Read(r, c.cameraValues);
        else r.Skip();
    });
}
