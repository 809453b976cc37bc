// The component database (read-only, per product line and characteristic) and the released-products table.
#include <stdexcept>

#include "core/Data.h"
#include "core/CustomDebug.h"
#include "core/DataState.h"
#include "core/Numbers.h"
#include "core/Variables.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using data_detail::S;

namespace {

// Turns one line's JSON into its characteristics. Missing text and text that fails to parse are
// both logged and give an empty list, so one bad line does not stop the others from loading.
// Lookups in an empty line then fail with "No characteristic".
std::vector<Data::Characteristic> ReadLine(const std::optional<std::string>& text, std::string_view officeKey) {
    if (!text) {
        engine::Log::Error("Component database of " + std::string(officeKey) + " not found");
        return {};
    }
    try {
        return FromJsonText<Data::CharacteristicArray>(*text).value;
    } catch (const std::exception& e) {
        engine::Log::Error("Component database of " + std::string(officeKey) + " unreadable: " + e.what());
        return {};
    }
}

// Builds the position used in error texts: office 1, id 4, level 3 gives "1.4: 3".
std::string Place(int office, int id, int level) {
    return std::to_string(office) + "." + std::to_string(id) + ": " + std::to_string(level);
}

// The characteristic and the level used (lowered to maxLevel), or an out_of_range error naming them.
const Data::Characteristic& Lookup(int office, int id, int& level) {
    // The checks run from the outside in, because each index is used to reach the next: the office
    // before its line, the id before its entry.
    if (office < 0 || office >= Variables::OfficesCount) throw std::out_of_range("No product line " + std::to_string(office));
    const auto& line = S().chars[static_cast<size_t>(office)];
    if (id < 0 || static_cast<size_t>(id) >= line.size())
        throw std::out_of_range("No characteristic " + std::to_string(office) + "." + std::to_string(id));
    const auto& c = line[static_cast<size_t>(id)];
    // level is the caller's own variable, so the lowered value is what the caller then passes to
    // At. With maxLevel 5, a request for level 9 reads entry 5. Lowering comes before the negative
    // check, so a negative maxLevel also ends in the error.
    if (level > c.maxLevel) level = c.maxLevel;
    if (level < 0) throw std::out_of_range("No level " + Place(office, id, level));
    return c;
}

template <typename T>
const T& At(const std::vector<T>& values, int office, int id, int level) {
    // Lowering to maxLevel does not prove that this particular list is that long: the lists come
    // from data and may be shorter. With 4 entries and maxLevel 5, level 5 throws here instead of
    // reading past the end.
    if (level < 0 || static_cast<size_t>(level) >= values.size())
        throw std::out_of_range("No level " + Place(office, id, level) + " in the database");
    return values[static_cast<size_t>(level)];
}

// Line multiplier times the entry, in single precision, rounded up.
int Scaled(int office, int entry) {
    // The product must be a float before it is rounded up. With a multiplier of 1.1f and an entry
    // of 10 the float product is exactly 11 and stays 11, while a double product would be slightly
    // above 11 and give 12. office is not checked here; the callers run Lookup first.
    float product = Data::PriceMults[static_cast<size_t>(office)] * static_cast<float>(entry);
    return numbers::CeilToInt(static_cast<double>(product));
}

// The products table has its own bounds, LineSlots and Companies, apart from the OfficesCount used
// for the database. The result is the live list, so changes through it change the table.
data_detail::ProductList& List(int office, int company) {
    if (office < 0 || office >= Data::LineSlots) throw std::out_of_range("No product-line slot " + std::to_string(office));
    if (company < 0 || company >= Data::Companies) throw std::out_of_range("No rival company " + std::to_string(company));
    return S().news[static_cast<size_t>(office)][static_cast<size_t>(company)];
}

std::string TableError(const char* verb, int office, int company, int id, size_t length) {
    // A slot that has no office key gets an empty one, so building the error text cannot itself
    // index past OfficeKeys.
    std::string officeKey = office >= 0 && office < Variables::OfficesCount
                                ? std::string(Variables::OfficeKeys[static_cast<size_t>(office)]) : std::string();
    // The amount recorded in the save is reported beside the real list length, so a mismatch
    // between the two shows in the message.
    int amount = Data::GetInt("Company" + std::to_string(company) + officeKey + "Amount", 0);
    return std::string("Tried to ") + verb + " component: " + std::to_string(office) + "." + std::to_string(company) + "." +
           std::to_string(id) + ", components number: " + std::to_string(amount) +
           ", components length: " + std::to_string(length);
}

}  // namespace

// A line's position in OfficeKeys is also its index in the database, so the order of the keys
// decides which office number reads which text. Each load replaces the line, and references taken
// from DatabaseLine or Lookup before it must not be used afterwards.
void Data::LoadDatabase() {
    for (int i = 0; i < Variables::OfficesCount; ++i) {
        std::string_view key = Variables::OfficeKeys[static_cast<size_t>(i)];
        S().chars[static_cast<size_t>(i)] = ReadLine(engine::Resources::LoadText("Database/" + std::string(key)), key);
    }
}

// Same as LoadDatabase, but reads key + ".json" from a folder instead of the game's resources.
void Data::LoadDatabaseFrom(const std::filesystem::path& folder) {
    for (int i = 0; i < Variables::OfficesCount; ++i) {
        std::string key(Variables::OfficeKeys[static_cast<size_t>(i)]);
        S().chars[static_cast<size_t>(i)] = ReadLine(engine::FileSystem::ReadText(folder / (key + ".json")), key);
    }
}

void Data::SetDatabase(std::array<std::vector<Characteristic>, 4> lines) { S().chars = std::move(lines); }

const std::vector<Data::Characteristic>& Data::DatabaseLine(int office) {
    if (office < 0 || office >= Variables::OfficesCount) throw std::out_of_range("No product line " + std::to_string(office));
    return S().chars[static_cast<size_t>(office)];
}

int Data::ComponentMaxLevel(int office, int id) {
    // Level 0 is passed only because Lookup needs a level to check; the answer is the entry's
    // maxLevel.
    int level = 0;
    return Lookup(office, id, level).maxLevel;
}

std::string Data::ComponentStringValue(int office, int id, int level) {
    const auto& c = Lookup(office, id, level);
    return At(c.stringValues, office, id, level);
}

// Unlike ComponentStringValue, a bad office, id or level does not throw to the caller: it is
// logged and gives 0. A 0 can therefore be a real entry or a failed lookup, and the log tells
// which.
int Data::ComponentValue(int office, int id, int level) {
    try {
        const auto& c = Lookup(office, id, level);
        return At(c.values, office, id, level);
    } catch (const std::exception&) {
        CustomDebug::LogError("Tried to get value " + Place(office, id, level));
        return 0;
    }
}

int Data::ComponentPrice(int office, int id, int level) {
    try {
        const auto& c = Lookup(office, id, level);
        // The same log-and-0 handling as ComponentValue, with the entry scaled by the line's
        // multiplier. The logged level may already be the lowered one.
        return Scaled(office, At(c.prices, office, id, level));
    } catch (const std::exception&) {
        CustomDebug::LogError("Tried to get value " + Place(office, id, level));
        return 0;
    }
}

int Data::ComponentResearchPrice(int office, int id, int level) {
    const auto& c = Lookup(office, id, level);
    return At(c.researchPrices, office, id, level);
}

int Data::ComponentTechnologyRate(int office, int id, int level) {
    const auto& c = Lookup(office, id, level);
    return Scaled(office, At(c.technologyRate, office, id, level));
}

std::int64_t Data::ComponentResearchMoney(int office, int id, int level) {
    const auto& c = Lookup(office, id, level);
    std::int64_t money = At(c.researchMoney, office, id, level);
    // The integer division comes first and drops everything below a full 10000: 25000 becomes 2,
    // then 200 times the line's multiplier, and 9999 gives 0. Reordering the factors would change
    // the results.
    return ResearchMoneyMults[static_cast<size_t>(office)] * (money / 10000) * 100;
}

// Returns the product itself for editing in place. Do not keep the reference across a
// SetNewComponent on the same list, since an append may move the products.
NewsComponent& Data::GetNewComponent(int office, int company, int id) {
    auto& list = List(office, company);
    if (id < 0 || static_cast<size_t>(id) >= list.size())
        throw std::out_of_range(TableError("get", office, company, id, list.size()));
    return list[static_cast<size_t>(id)];
}

void Data::SetNewComponent(int office, int company, int id, NewsComponent component) {
    auto& list = List(office, company);
    // An id equal to the list's length is allowed and appends; a larger one would leave a gap and
    // throws. With 3 products, ids 0 to 2 replace, 3 appends and 4 fails.
    if (id < 0 || static_cast<size_t>(id) > list.size())
        throw std::out_of_range(TableError("set", office, company, id, list.size()));
    if (static_cast<size_t>(id) == list.size()) list.push_back(std::move(component));
    else list[static_cast<size_t>(id)] = std::move(component);
}

int Data::GetComponentsNumber(int office, int company) { return static_cast<int>(List(office, company).size()); }

int Data::GetComponentsNumber(int office, int company, int targetDevice) {
    const auto& list = List(office, company);
    // Only office 3 is filtered by targetDevice; for the others the argument is ignored and the
    // whole list counts.
    if (office != 3) return static_cast<int>(list.size());
    int count = 0;
    for (const auto& product : list) {
        const auto& add = product.addValuesArr.value;
        // The size test comes first, so short lists are skipped without being indexed. For
        // targetDevice 2, the values {2, 5} count, while {2, 0}, {1, 5} and {2} do not.
        if (add.size() >= 2 && add[0] == targetDevice && add[1] != 0) ++count;
    }
    return count;
}
