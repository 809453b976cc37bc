// The save text's streaming writer and the table's rebuild at a load. The records' JSON form is their
// field lists (Data.h); the save writes the same list, with the live staff lists and product table in
// place of the record's copies.
#include "core/Data.h"
#include "core/DataState.h"

namespace data_detail {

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
