// JSON form of the store's own records.
#include "core/Data.h"
#include "core/DataState.h"

using json_record::Read;

void to_json(OrderedJson& json, const Data::NewsComponentsArray1D& array) {
    json = OrderedJson::object();
    json["value"] = array.value;
}
void from_json(const OrderedJson& json, Data::NewsComponentsArray1D& array) {
    json_record::RequireObject(json, "NewsComponentsArray1D");
    array.value.clear();
    Read(json, "value", array.value);
}
void to_json(OrderedJson& json, const Data::NewsComponentsArray2D& array) {
    json = OrderedJson::object();
    json["value"] = array.value;
}
void from_json(const OrderedJson& json, Data::NewsComponentsArray2D& array) {
    json_record::RequireObject(json, "NewsComponentsArray2D");
    array.value.clear();
    Read(json, "value", array.value);
}
void to_json(OrderedJson& json, const Data::NewsComponentsArray3D& array) {
    json = OrderedJson::object();
    json["value"] = array.value;
}
void from_json(const OrderedJson& json, Data::NewsComponentsArray3D& array) {
    json_record::RequireObject(json, "NewsComponentsArray3D");
    array.value.clear();
    Read(json, "value", array.value);
}

void to_json(OrderedJson& json, const Data::SaveObject& s) {
    json = OrderedJson::object();
    json["Ints"] = s.Ints;
    json["Bools"] = s.Bools;
    json["Floats"] = s.Floats;
    json["Strings"] = s.Strings;
    json["Colors"] = s.Colors;
    json["Longs"] = s.Longs;
    json["IntArrays"] = s.IntArrays;
    json["LongArrays"] = s.LongArrays;
    json["StringArrays"] = s.StringArrays;
    json["MyEmployees"] = s.MyEmployees;
    json["FreeSearchEmployees"] = s.FreeSearchEmployees;
    json["PayedSearchEmployees"] = s.PayedSearchEmployees;
    json["PayedSearchGeneratedEmployees"] = OrderedJson::array();
    json["NewsComponents"] = s.NewsComponents;
}

void from_json(const OrderedJson& json, Data::SaveObject& s) {
    json_record::RequireObject(json, "save record");
    s = Data::SaveObject{};
    Read(json, "Ints", s.Ints);
    Read(json, "Bools", s.Bools);
    Read(json, "Floats", s.Floats);
    Read(json, "Strings", s.Strings);
    Read(json, "Colors", s.Colors);
    Read(json, "Longs", s.Longs);
    Read(json, "IntArrays", s.IntArrays);
    Read(json, "LongArrays", s.LongArrays);
    Read(json, "StringArrays", s.StringArrays);
    Read(json, "MyEmployees", s.MyEmployees);
    Read(json, "FreeSearchEmployees", s.FreeSearchEmployees);
    Read(json, "PayedSearchEmployees", s.PayedSearchEmployees);
    Read(json, "NewsComponents", s.NewsComponents);
}

void to_json(OrderedJson& json, const Data::SettingsObject& s) {
    json = OrderedJson::object();
    json["IntSettings"] = s.IntSettings;
    json["BoolSettings"] = s.BoolSettings;
    json["LongSettings"] = s.LongSettings;
    json["FloatSettings"] = s.FloatSettings;
    json["StringSettings"] = s.StringSettings;
    json["IntArraySettings"] = s.IntArraySettings;
}

void from_json(const OrderedJson& json, Data::SettingsObject& s) {
    json_record::RequireObject(json, "settings record");
    s = Data::SettingsObject{};
    Read(json, "IntSettings", s.IntSettings);
    Read(json, "BoolSettings", s.BoolSettings);
    Read(json, "LongSettings", s.LongSettings);
    Read(json, "FloatSettings", s.FloatSettings);
    Read(json, "StringSettings", s.StringSettings);
    Read(json, "IntArraySettings", s.IntArraySettings);
}

void to_json(OrderedJson& json, const Data::Characteristic& c) {
    json = OrderedJson::object();
    json["key"] = c.key;
    json["maxLevel"] = c.maxLevel;
    json["stringValues"] = c.stringValues;
    json["values"] = c.values;
    json["prices"] = c.prices;
    json["researchPrices"] = c.researchPrices;
    json["technologyRate"] = c.technologyRate;
    json["researchMoney"] = c.researchMoney;
}

void from_json(const OrderedJson& json, Data::Characteristic& c) {
    json_record::RequireObject(json, "Characteristic");
    c = Data::Characteristic{};
    Read(json, "key", c.key);
    Read(json, "maxLevel", c.maxLevel);
    Read(json, "stringValues", c.stringValues);
    Read(json, "values", c.values);
    Read(json, "prices", c.prices);
    Read(json, "researchPrices", c.researchPrices);
    Read(json, "technologyRate", c.technologyRate);
    Read(json, "researchMoney", c.researchMoney);
}

void to_json(OrderedJson& json, const Data::CharacteristicArray& array) {
    json = OrderedJson::object();
    json["value"] = array.value;
}

void from_json(const OrderedJson& json, Data::CharacteristicArray& array) {
    json_record::RequireObject(json, "CharacteristicArray");
    array.value.clear();
    Read(json, "value", array.value);
}

namespace data_detail {

OrderedJson TableToJson(const ProductTable& table) {
    OrderedJson lines = OrderedJson::array();
    for (const auto& line : table) {
        OrderedJson companies = OrderedJson::array();
        for (const auto& products : line) {
            OrderedJson list = OrderedJson::array();
            list.get_ref<OrderedJson::array_t&>().reserve(products.size());
            for (const auto& product : products) list.push_back(product);
            companies.push_back(OrderedJson{{"value", std::move(list)}});
        }
        lines.push_back(OrderedJson{{"value", std::move(companies)}});
    }
    return OrderedJson{{"value", std::move(lines)}};
}

ProductTable TableFromRecord(Data::NewsComponentsArray3D&& record) {
    // Whatever the text held, the table is always 10 lines of 12 lists; entries beyond those are ignored.
    ProductTable table;
    for (size_t line = 0; line < record.value.size() && line < table.size(); ++line) {
        auto& companies = record.value[line].value;
        for (size_t company = 0; company < companies.size() && company < table[line].size(); ++company) {
            auto& products = companies[company].value;
            table[line][company].assign(std::make_move_iterator(products.begin()), std::make_move_iterator(products.end()));
        }
    }
    record.value.clear();
    return table;
}

}  // namespace data_detail
