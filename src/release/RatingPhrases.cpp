// The review phrase table of Rating: loading, lookup with random variants, the check pass.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/CustomDebug.h"
#include "engine/Random.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "engine/Resources.h"
#include "core/PhraseFormat.h"
#include "release/Rating.h"

// Shared by all instances and replaced on each load. std::less<> allows lookups by string_view
// without building a string.
std::map<std::string, std::vector<std::string>, std::less<>> Rating::_langStrings;
bool Rating::checkStringsOnStart = false;

namespace {

bool IsBlank(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return false;
    return true;
}

// Drops a plus sign that opens an id value: the ids of the resource may carry one.
std::string DropIdPlusSigns(std::string_view text) {
    static constexpr std::string_view opening = "\"id\":\"";
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, opening.size(), opening) == 0) {
            out.append(opening);
            i += opening.size();
            while (i < text.size() && text[i] == '+') ++i;
            continue;
        }
        out += text[i++];
    }
    return out;
}

}  // namespace

// Groups consecutive entries whose ids agree up to the slash: a/1, a/2, b/1 give two variants for
// a and one for b. A key that comes back after another key fails the load, and the groups stored
// before it remain.
bool Rating::LoadPhrasesFromText(std::string_view raw) {
    _langStrings.clear();
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(DropIdPlusSigns(raw));
    } catch (const std::exception& error) {
        CustomDebug::LogError(std::string("Review phrases are not valid JSON: ") + error.what());
        return false;
    }
    if (!root.is_object() || !root.contains("values") || !root["values"].is_array()) {
        CustomDebug::LogError("Review phrases have no \"values\" list");
        return false;
    }
    std::string current_key;
    std::vector<std::string> current;
    bool has_list = false;
    // Closes the current group. Before the first group there is nothing to store, and a group with
    // a blank key is dropped without failing the load.
    auto store = [&]() -> bool {
        if (!has_list || IsBlank(current_key)) return true;
        if (_langStrings.count(current_key) != 0) {
            CustomDebug::LogError("Review phrase key appears again after another key: " + current_key);
            return false;
        }
        _langStrings.emplace(current_key, std::move(current));
        return true;
    };
    for (const auto& entry : root["values"]) {
        if (!entry.is_object()) continue;
        const std::string id = entry.value("id", std::string());
        const std::string value = entry.value("value", std::string());
        const std::string key = id.substr(0, id.find('/'));
        if (key != current_key) {
            if (!store()) return false;
            current_key = key;
            // store may have moved the vector's contents away; clearing brings it back to a known
            // empty state.
            current.clear();
            has_list = true;
        }
        if (has_list) current.push_back(value);
    }
    // No key change follows the last group, so it has to be stored here.
    if (!store()) return false;
    if (checkStringsOnStart) CheckPhrases();
    return true;
}

bool Rating::LoadPhrases(int language) {
    const auto text = engine::Resources::LoadText("Reviews/lang-" + std::to_string(language));
    if (!text) {
        // Drops the phrases of the former language, so lookups show plain keys rather than texts
        // in the wrong language.
        _langStrings.clear();
        CustomDebug::LogError("Review phrases missing for language " + std::to_string(language));
        return false;
    }
    return LoadPhrasesFromText(*text);
}

// The pointer is good until the next load clears the table.
const std::vector<std::string>* Rating::PhraseVariants(std::string_view key) {
    const auto it = _langStrings.find(key);
    return it == _langStrings.end() ? nullptr : &it->second;
}

bool Rating::HasPhrase(std::string_view key) { return PhraseVariants(key) != nullptr; }

std::string Rating::GetString(std::string_view key) { return GetFreshString(key, {}); }

// Starts at a random variant and goes round the list until one is not in avoid: with four variants
// and pick 2 the order is 2, 3, 0, 1. An unknown key comes back as its own text.
std::string Rating::GetFreshString(std::string_view key, const std::vector<std::string>& avoid) {
    const auto* variants = PhraseVariants(key);
    if (variants == nullptr || variants->empty()) return std::string(key);
    auto& random = engine::Random::Instance();
    if (variants->size() == 1) {
        (void)random.Value();  // every lookup takes one draw, so the draws that follow do not shift
        return variants->front();
    }
    const size_t count = variants->size();
    const auto pick = static_cast<size_t>(random.RangeExclusive(0, static_cast<int>(count)));
    for (size_t k = 0; k < count; ++k) {
        const std::string& variant = (*variants)[(pick + k) % count];
        if (std::find(avoid.begin(), avoid.end(), variant) == avoid.end()) return variant;
    }
    return (*variants)[pick];  // every variant used already
}

std::string Rating::GetCapString(std::string_view key) { return LanguageController::Capitalise(GetString(key), Data::Language); }

// Tries each variant with four sample arguments and logs those that PhraseFormat rejects. The
// count goes to the caller; LoadPhrasesFromText ignores it, so a bad phrase does not fail the
// load.
int Rating::CheckPhrases() {
    const std::vector<std::string> args{"1", "2", "3", "4"};
    int failed = 0;
    for (const auto& [key, variants] : _langStrings) {
        for (size_t j = 0; j < variants.size(); ++j) {
            try {
                (void)PhraseFormat::Format(variants[j], args);
            } catch (const PhraseFormatError& error) {
                ++failed;
                CustomDebug::LogError("Error formatting phrase: " + key + " [" + std::to_string(j) + "]");
                CustomDebug::LogError(error.what());
            }
        }
    }
    CustomDebug::Log("Review checked");
    return failed;
}

int Rating::CountOccurrences(const std::vector<int>& list, int valueToFind) {
    int count = 0;
    for (int v : list)
        if (v == valueToFind) ++count;
    return count;
}

// Changes just A to Z, so the bytes of other UTF-8 letters stay intact whatever the locale.
std::string LowerAscii(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return text;
}

