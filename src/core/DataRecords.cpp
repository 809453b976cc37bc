// JSON form of the store's own records.
#include "core/Data.h"
#include "core/DataState.h"

namespace {

// The nine dictionaries, in declaration order.
void WriteDictionaries(JsonWriter& w, const Data::SaveObject& s) {
    w.Key("Ints");
    Write(w, s.Ints);
    w.Key("Bools");
    Write(w, s.Bools);
    w.Key("Floats");
    Write(w, s.Floats);
    w.Key("Strings");
    Write(w, s.Strings);
    w.Key("Colors");
    Write(w, s.Colors);
    w.Key("Longs");
    Write(w, s.Longs);
    w.Key("IntArrays");
    Write(w, s.IntArrays);
    w.Key("LongArrays");
    Write(w, s.LongArrays);
    w.Key("StringArrays");
    Write(w, s.StringArrays);
}

}  // namespace

void Write(JsonWriter& w, const Data::NewsComponentsArray1D& a) { WriteValueWrapper(w, a.value); }
void Read(JsonReader& r, Data::NewsComponentsArray1D& a) { ReadValueWrapper(r, a.value); }
void Write(JsonWriter& w, const Data::NewsComponentsArray2D& a) { WriteValueWrapper(w, a.value); }
void Read(JsonReader& r, Data::NewsComponentsArray2D& a) { ReadValueWrapper(r, a.value); }
void Write(JsonWriter& w, const Data::NewsComponentsArray3D& a) { WriteValueWrapper(w, a.value); }
void Read(JsonReader& r, Data::NewsComponentsArray3D& a) { ReadValueWrapper(r, a.value); }
void Write(JsonWriter& w, const Data::CharacteristicArray& a) { WriteValueWrapper(w, a.value); }
void Read(JsonReader& r, Data::CharacteristicArray& a) { ReadValueWrapper(r, a.value); }

void Write(JsonWriter& w, const Data::SaveObject& s) {
    w.BeginObject();
    WriteDictionaries(w, s);
    w.Key("MyEmployees");
    Write(w, s.MyEmployees);
    w.Key("FreeSearchEmployees");
    Write(w, s.FreeSearchEmployees);
    w.Key("PayedSearchEmployees");
    Write(w, s.PayedSearchEmployees);
    w.Key("PayedSearchGeneratedEmployees");  // always written empty
    w.BeginArray();
    w.EndArray();
    w.Key("NewsComponents");
    Write(w, s.NewsComponents);
    w.EndObject();
}

void Read(JsonReader& r, Data::SaveObject& s) {
    s = Data::SaveObject{};
    if (r.Null()) return;
    r.Object([&](std::string_view name) {
        if (name == "Ints") Read(r, s.Ints);
        else if (name == "Bools") Read(r, s.Bools);
        else if (name == "Floats") Read(r, s.Floats);
        else if (name == "Strings") Read(r, s.Strings);
        else if (name == "Colors") Read(r, s.Colors);
        else if (name == "Longs") Read(r, s.Longs);
        else if (name == "IntArrays") Read(r, s.IntArrays);
        else if (name == "LongArrays") Read(r, s.LongArrays);
        else if (name == "StringArrays") Read(r, s.StringArrays);
        else if (name == "MyEmployees") Read(r, s.MyEmployees);
        else if (name == "FreeSearchEmployees") Read(r, s.FreeSearchEmployees);
        else if (name == "PayedSearchEmployees") Read(r, s.PayedSearchEmployees);
        else if (name == "PayedSearchGeneratedEmployees") r.Skip();  // never read
        else if (name == "NewsComponents") Read(r, s.NewsComponents);
        else r.Skip();
    });
}

void Write(JsonWriter& w, const Data::SettingsObject& s) {
    w.BeginObject();
    w.Key("IntSettings");
    Write(w, s.IntSettings);
    w.Key("BoolSettings");
    Write(w, s.BoolSettings);
    w.Key("LongSettings");
    Write(w, s.LongSettings);
    w.Key("FloatSettings");
    Write(w, s.FloatSettings);
    w.Key("StringSettings");
    Write(w, s.StringSettings);
    w.Key("IntArraySettings");
    Write(w, s.IntArraySettings);
    w.EndObject();
}

void Read(JsonReader& r, Data::SettingsObject& s) {
    s = Data::SettingsObject{};
    if (r.Null()) return;
    r.Object([&](std::string_view name) {
        if (name == "IntSettings") Read(r, s.IntSettings);
        else if (name == "BoolSettings") Read(r, s.BoolSettings);
        else if (name == "LongSettings") Read(r, s.LongSettings);
        else if (name == "FloatSettings") Read(r, s.FloatSettings);
        else if (name == "StringSettings") Read(r, s.StringSettings);
        else if (name == "IntArraySettings") Read(r, s.IntArraySettings);
        else r.Skip();
    });
}
void Write(JsonWriter& w, const Data::Characteristic& c) {
    w.BeginObject();
    w.Key("key");
    Write(w, c.key);
    w.Key("maxLevel");
    Write(w, c.maxLevel);
    w.Key("stringValues");
    Write(w, c.stringValues);
    w.Key("values");
    Write(w, c.values);
    w.Key("prices");
    Write(w, c.prices);
    w.Key("researchPrices");
    Write(w, c.researchPrices);
    w.Key("technologyRate");
    Write(w, c.technologyRate);
    w.Key("researchMoney");
    Write(w, c.researchMoney);
    w.EndObject();
}

void Read(JsonReader& r, Data::Characteristic& c) {
    c = Data::Characteristic{};
    if (r.Null()) return;
    r.Object([&](std::string_view name) {
        if (name == "key") Read(r, c.key);
        else if (name == "maxLevel") Read(r, c.maxLevel);
        else if (name == "stringValues") Read(r, c.stringValues);
        else if (name == "values") Read(r, c.values);
        else if (name == "prices") Read(r, c.prices);
        else if (name == "researchPrices") Read(r, c.researchPrices);
        else if (name == "technologyRate") Read(r, c.technologyRate);
        else if (name == "researchMoney") Read(r, c.researchMoney);
        else r.Skip();
    });
}
namespace data_detail {

std::string SaveText(const Data::SaveObject& save, const ProductTable& table) {
    // Room for a save the size of the last one, so a long game's text is not regrown on every save.
    static size_t lastSize = 1 << 16;
    std::string text;
    text.reserve(lastSize + lastSize / 8);
    JsonWriter w(text);
    w.BeginObject();
    WriteDictionaries(w, save);
    w.Key("MyEmployees");
    Write(w, Data::MyEmployees);
    w.Key("FreeSearchEmployees");
    Write(w, Data::FreeSearchEmployees);
    w.Key("PayedSearchEmployees");
    Write(w, Data::PayedSearchEmployees);
    w.Key("PayedSearchGeneratedEmployees");
    w.BeginArray();
    w.EndArray();
    // 10 line slots of 12 companies, each a list of products, written straight from the live lists.
    w.Key("NewsComponents");
    w.BeginObject();
    w.Key("value");
    w.BeginArray();
    for (const auto& line : table) {
        w.BeginObject();
        w.Key("value");
        w.BeginArray();
        for (const auto& products : line) {
            w.BeginObject();
            w.Key("value");
            w.BeginArray();
            for (const auto& product : products) Write(w, product);
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.EndObject();
    w.EndObject();
    lastSize = text.size();
    return text;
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
