#include "core/StoredRecords.h"

#include <array>
#include <exception>

#include "core/JsonRecord.h"

namespace {

struct Member {
    const char* name;
    char opens;  // '{' for a dictionary or a nested record, '[' for a list
};

constexpr std::array<Member, 13> kSaveMembers{{{"Ints", '{'},
                                               {"Bools", '{'},
                                               {"Floats", '{'},
                                               {"Strings", '{'},
                                               {"Colors", '{'},
                                               {"Longs", '{'},
                                               {"IntArrays", '{'},
                                               {"LongArrays", '{'},
                                               {"StringArrays", '{'},
                                               {"MyEmployees", '['},
                                               {"FreeSearchEmployees", '['},
                                               {"PayedSearchEmployees", '['},
                                               {"NewsComponents", '{'}}};
// "PayedSearchGeneratedEmployees" is written empty and never read, so it is not asked for.

constexpr std::array<Member, 6> kSettingsMembers{{{"IntSettings", '{'},
                                                  {"BoolSettings", '{'},
                                                  {"LongSettings", '{'},
                                                  {"FloatSettings", '{'},
                                                  {"StringSettings", '{'},
                                                  {"IntArraySettings", '{'}}};

// Looks at the root's members only (their values are skipped) and says which required one is missing
// or of the wrong kind. The full read that follows checks everything inside them.
template <size_t N>
bool HasMembers(std::string_view text, const std::array<Member, N>& members, std::string& error) {
    std::array<char, N> found{};
    JsonReader reader(text);
    if (reader.Peek() != '{') {
        error = "not a JSON object";
        return false;
    }
    reader.Object([&](std::string_view name) {
        for (size_t i = 0; i < N; ++i)
            if (name == members[i].name) found[i] = reader.Peek();
        reader.Skip();
    });
    reader.End();
    for (size_t i = 0; i < N; ++i) {
        if (found[i] == members[i].opens) continue;
        error = std::string(found[i] == 0 ? "missing member \"" : "wrong kind of member \"") + members[i].name + "\"";
        return false;
    }
    return true;
}

}  // namespace

std::optional<Data::SaveObject> StoredRecords::ReadSave(std::string_view text, std::string& error) {
    try {
        if (!HasMembers(text, kSaveMembers, error)) return std::nullopt;
        auto save = FromJsonText<Data::SaveObject>(text);
        // Ten product-line slots of twelve companies are always written; more cannot be ours.
        if (save.NewsComponents.value.size() > static_cast<size_t>(Data::LineSlots)) {
            error = "released-products table with " + std::to_string(save.NewsComponents.value.size()) + " lines";
            return std::nullopt;
        }
        for (const auto& line : save.NewsComponents.value)
            if (line.value.size() > static_cast<size_t>(Data::Companies)) {
                error = "released-products line with " + std::to_string(line.value.size()) + " companies";
                return std::nullopt;
            }
        return save;
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<Data::SettingsObject> StoredRecords::ReadSettings(std::string_view text, std::string& error) {
    try {
        if (!HasMembers(text, kSettingsMembers, error)) return std::nullopt;
        return FromJsonText<Data::SettingsObject>(text);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

bool StoredRecords::IsStartedGame(const Data::SaveObject& save) { return save.Strings.ContainsKey("SaveVersion"); }
