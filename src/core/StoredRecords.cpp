#include "core/StoredRecords.h"

#include <array>
#include <exception>

#include "core/JsonRecord.h"

#include <string_view>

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

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

size_t SkipSpace(std::string_view t, size_t i) {
    while (i < t.size() && IsSpace(t[i])) ++i;
    return i;
}

// The index after the string that opens at t[i] (a quote), or npos.
size_t SkipString(std::string_view t, size_t i) {
    for (++i; i < t.size(); ++i) {
        if (t[i] == '\\') ++i;
        else if (t[i] == '"') return i + 1;
    }
    return std::string_view::npos;
}

// The index after the value at t[i], or npos. Only brackets and strings are followed: the full read that
// comes next checks everything inside, so this pass stays a quick scan without recursion.
size_t SkipValue(std::string_view t, size_t i) {
    if (i >= t.size()) return std::string_view::npos;
    if (t[i] == '"') return SkipString(t, i);
    if (t[i] != '{' && t[i] != '[') {
        while (i < t.size() && t[i] != ',' && t[i] != '}' && t[i] != ']' && !IsSpace(t[i])) ++i;
        return i;
    }
    size_t depth = 0;
    while (i < t.size()) {
        const char c = t[i];
        if (c == '"') {
            i = SkipString(t, i);
            if (i == std::string_view::npos) return i;
            continue;
        }
        if (c == '{' || c == '[') ++depth;
        else if ((c == '}' || c == ']') && --depth == 0) return i + 1;
        ++i;
    }
    return std::string_view::npos;
}

// Looks at the root's members only and says which required one is missing or of the wrong kind.
template <size_t N>
bool HasMembers(std::string_view text, const std::array<Member, N>& members, std::string& error) {
    std::array<char, N> found{};
    size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != '{') {
        error = "not a JSON object";
        return false;
    }
    i = SkipSpace(text, i + 1);
    while (i < text.size() && text[i] == '"') {
        const size_t end = SkipString(text, i);
        if (end == std::string_view::npos) break;
        const std::string_view name = text.substr(i + 1, end - i - 2);
        i = SkipSpace(text, end);
        if (i >= text.size() || text[i] != ':') break;
        i = SkipSpace(text, i + 1);
        for (size_t m = 0; m < N; ++m)
            if (i < text.size() && name == members[m].name) found[m] = text[i];
        i = SkipSpace(text, SkipValue(text, i));
        if (i >= text.size() || text[i] != ',') break;
        i = SkipSpace(text, i + 1);
    }
    // A damaged text stops the scan early; the full read reports what is wrong with it.
    for (size_t m = 0; m < N; ++m) {
        if (found[m] == members[m].opens) continue;
        error = std::string(found[m] == 0 ? "missing member \"" : "wrong kind of member \"") + members[m].name + "\"";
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
