// The save text's streaming writer and the table's rebuild at a load. The records' JSON form is their
// field lists (Data.h); the save writes the same list, with the live staff lists and product table in
// place of the record's copies.
#include "core/Data.h"
#include "core/DataState.h"

namespace data_detail {

namespace {
KeptTexts* Keeping = nullptr;  // set for the length of one SaveText call that keeps texts

void WriteProduct(JsonWriter& w, const NewsComponent& product, size_t line, size_t company, size_t index) {
    if (!Keeping) {
        Write(w, product);
        return;
    }
    auto& kept = (*Keeping)[line][company];
    if (index < kept.size() && kept[index].record == product) {
        w.Raw(kept[index].text);
        return;
    }
    std::string text;
    JsonWriter one(text);
    Write(one, product);
    w.Raw(text);
    if (index >= kept.size()) kept.resize(index + 1);
    kept[index].record = product;
    kept[index].text = std::move(text);
}
}  // namespace

std::string SaveText(const Data::SaveObject& save, const ProductTable& table, KeptTexts& kept) {
    Keeping = &kept;
    std::string text;
    try {
        text = SaveText(save, table);
    } catch (...) {
        Keeping = nullptr;
        throw;
    }
    Keeping = nullptr;
    // Products no longer in the table (a load, a smaller table) leave their texts.
    for (size_t line = 0; line < table.size(); ++line)
        for (size_t company = 0; company < table[line].size(); ++company)
            if (kept[line][company].size() > table[line][company].size()) kept[line][company].resize(table[line][company].size());
    return text;
}

std::string SaveText(const Data::SaveObject& save, const ProductTable& table) {
    // Room for a save the size of the last one, so a long game's text is not regrown on every save.
    static size_t lastSize = 1 << 16;
    std::string text;
    text.reserve(lastSize + lastSize / 8);
    JsonWriter w(text);
    using Save = Data::SaveObject;
    WriteFields(w, save, [&](const auto& field) {
        using Member = typename std::decay_t<decltype(field)>::Member;
        if constexpr (std::is_same_v<Member, std::vector<Employee>>) {
            if (field.member == &Save::MyEmployees) Write(w, Data::MyEmployees);
            else if (field.member == &Save::FreeSearchEmployees) Write(w, Data::FreeSearchEmployees);
            else if (field.member == &Save::PayedSearchEmployees) Write(w, Data::PayedSearchEmployees);
            else return false;  // the generated candidates: the field list writes them empty
            return true;
        } else if constexpr (std::is_same_v<Member, Data::NewsComponentsArray3D>) {
            // 10 line slots of 12 companies, each a list of products, written straight from the live lists
            // in the form of the nested records.
            w.BeginObject();
            w.Key("value");
            w.BeginArray();
            for (size_t l = 0; l < table.size(); ++l) {
                w.BeginObject();
                w.Key("value");
                w.BeginArray();
                for (size_t c = 0; c < table[l].size(); ++c) {
                    w.BeginObject();
                    w.Key("value");
                    w.BeginArray();
                    const auto& products = table[l][c];
                    for (size_t i = 0; i < products.size(); ++i) WriteProduct(w, products[i], l, c, i);
                    w.EndArray();
                    w.EndObject();
                }
                w.EndArray();
                w.EndObject();
            }
            w.EndArray();
            w.EndObject();
            return true;
        } else {
            return false;
        }
    });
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
