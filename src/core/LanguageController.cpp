/*
 * Keeps one table of texts by key in static state and answers the string getters from it.
 * UpdateLanguage reads the chosen translation through LoadFromText, fills its gaps from English,
 * then refreshes the labels and calls the listeners. The getters go through Lookup and add casing,
 * a plural form or a number to what it returns. Until a table has been loaded, Lookup hands back
 * the key itself without reporting it.
 */
#include "core/LanguageController.h"

#include <nlohmann/json.hpp>

#include <optional>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/PluralForms.h"
#include "core/TextLanguage.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Utf8.h"
#include "platform/Analytics.h"

std::vector<TextLanguage*> LanguageController::Texts;
// After UpdateLanguage this may mix two languages: the translation's own texts plus the English
// ones listed in _englishKeys.
std::unordered_map<std::string, std::string> LanguageController::_values;
LanguageController::Language LanguageController::_curLanguage;
bool LanguageController::_inited = false;
int LanguageController::_loadedLanguage = 0;
std::unordered_set<std::string> LanguageController::_englishKeys;
std::unordered_set<std::string> LanguageController::_loggedKeys;
std::unordered_set<int> LanguageController::_noticed;
std::vector<std::pair<std::size_t, std::function<void()>>> LanguageController::_listeners;
std::size_t LanguageController::_nextListener = 1;

namespace {

// The position of "tr" in LanguageCodes; the two must stay in step.
constexpr int kTurkish = 11;

// One code point from UTF-8; a broken byte is passed through as itself.
char32_t Decode(std::string_view s, size_t& i) {
    const auto c0 = static_cast<unsigned char>(s[i]);
    // Gives the low six bits of the byte k places on, or -1 when the text ends there or the byte
    // is not of the form 10xxxxxx.
    auto continuation = [&](size_t k) -> int {
        if (i + k >= s.size()) return -1;
        const auto c = static_cast<unsigned char>(s[i + k]);
        return (c & 0xC0) == 0x80 ? (c & 0x3F) : -1;
    };
    if (c0 < 0x80) {
        ++i;
        return c0;
    }
    // The lead byte's top bits give the length. For C3 A9 the length is 2, the lead leaves 3, and
    // (3 << 6) | 0x29 makes 0xE9.
    int length = (c0 >> 5) == 0x6 ? 2 : (c0 >> 4) == 0xE ? 3 : (c0 >> 3) == 0x1E ? 4 : 0;
    char32_t cp = length == 2 ? (c0 & 0x1F) : length == 3 ? (c0 & 0x0F) : (c0 & 0x07);
    for (int k = 1; k < length; ++k) {
        const int bits = continuation(static_cast<size_t>(k));
        if (bits < 0) {
            length = 0;
            break;
        }
        cp = (cp << 6) | static_cast<char32_t>(bits);
    }
    // Covers both a bad lead byte and a sequence that breaks off. Only one byte is consumed, so
    // decoding resumes at the very next one and no valid character after it is swallowed.
    if (length == 0) {
        ++i;
        return 0xFFFD0000u | c0;  // marks a raw byte to copy back unchanged
    }
    i += static_cast<size_t>(length);
    return cp;
}

// Undoes Decode: 0xFFFD00E9 goes out as the single byte E9. The mark lies far above any value four
// UTF-8 bytes can hold, so it never collides with a decoded character.
void Encode(char32_t cp, std::string& out) {
    if ((cp & 0xFFFF0000u) == 0xFFFD0000u) {
        out.push_back(static_cast<char>(cp & 0xFF));
    } else {
        engine::AppendUtf8(out, cp);
    }
}

bool Between(char32_t c, char32_t low, char32_t high) { return c >= low && c <= high; }

// Maps one code point to one code point, so a letter such as ß, whose capital form is two letters,
// stays as it is. Marked raw bytes match no range and come back unchanged.
char32_t UpperOf(char32_t c, int language) {
    if (c < 0x80) {
        if (c == U'i' && language == kTurkish) return 0x130;
        return (c >= U'a' && c <= U'z') ? c - 0x20 : c;
    }
    // Latin-1
    if (Between(c, 0xE0, 0xFE) && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    // Latin Extended-A: pairs of upper and lower letters
    if (Between(c, 0x100, 0x137) && c != 0x130 && c != 0x131) return (c & 1) ? c - 1 : c;
    if (c == 0x131) return U'I';
    // In these two ranges the capitals have the odd numbers, so 0x13A becomes 0x139; in the
    // neighbouring ranges they have the even ones.
    if (Between(c, 0x139, 0x148) || Between(c, 0x179, 0x17E)) return (c & 1) ? c : c - 1;
    if (Between(c, 0x14A, 0x177)) return (c & 1) ? c - 1 : c;
    if (c == 0x17F) return U'S';
    // Greek
    if (c == 0x3AC) return 0x386;
    if (Between(c, 0x3AD, 0x3AF)) return c - 0x25;
    // Final sigma shares its capital with the ordinary one; subtracting 0x20 as in the next range
    // would give 0x3A2, which is no letter.
    if (c == 0x3C2) return 0x3A3;
    if (Between(c, 0x3B1, 0x3CB)) return c - 0x20;
    if (c == 0x3CC) return 0x38C;
    if (Between(c, 0x3CD, 0x3CE)) return c - 0x3F;
    // Cyrillic
    if (Between(c, 0x430, 0x44F)) return c - 0x20;
    if (Between(c, 0x450, 0x45F)) return c - 0x50;
    if (Between(c, 0x460, 0x481) || Between(c, 0x48A, 0x4BF) || Between(c, 0x4D0, 0x52F))
        return (c & 1) ? c - 1 : c;
    if (Between(c, 0x4C1, 0x4CE)) return (c & 1) ? c : c - 1;
    if (c == 0x4CF) return 0x4C0;
    // Latin Extended Additional (Vietnamese and others)
    if (Between(c, 0x1E00, 0x1E95) || Between(c, 0x1EA0, 0x1EFF)) return (c & 1) ? c - 1 : c;
    return c;
}

void ReportMissing(std::string_view key) {
    platform::Analytics::Instance().RecordError("Localization key not found: \"" + std::string(key) + "\"");
    CustomDebug::LogError("Localization error (not found): " + std::string(key));
}

}  // namespace

// Decode moves i on by at least one byte each time, which is what ends the loop.
std::string LanguageController::ToUpper(std::string_view text, int language) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) Encode(UpperOf(Decode(text, i), language), out);
    return out;
}

std::string LanguageController::Capitalise(std::string_view text, int language) {
    // Decode reads its first byte unchecked, so empty text has to leave here.
    if (text.empty()) return std::string();
    size_t i = 0;
    const char32_t first = Decode(text, i);
    std::string out;
    out.reserve(text.size());
    Encode(UpperOf(first, language), out);
    // Decode left i just past the first character, whatever its length in bytes.
    out.append(text.substr(i));
    return out;
}

namespace {
std::optional<std::string> LanguageText(int number) {
    auto text = engine::Resources::LoadText("Languages/lang-" + std::to_string(number));
    if (!text) CustomDebug::LogError("Localization error (missing language file): lang-" + std::to_string(number));
    return text;
}
}  // namespace

bool LanguageController::LoadFromText(std::string_view json) {
    // Entries written compactly as "id":"+key are found under the key without the plus sign.
    std::string text(json);
    // Matches only this exact spelling; with a space after the colon the plus sign stays in the
    // key.
    static constexpr std::string_view kPlusId = "\"id\":\"+";
    // One plus per entry: the search goes on after the erased sign, so "++key" keeps one of them.
    for (size_t at = text.find(kPlusId); at != std::string::npos;
         at = text.find(kPlusId, at + kPlusId.size() - 1))
        text.erase(at + kPlusId.size() - 1, 1);

    Language record;
    // A missing field or a value that is not a string throws too, so one bad entry rejects the
    // whole table.
    try {
        const auto parsed = nlohmann::json::parse(text);
        for (const auto& entry : parsed.at("values")) {
            record.values.push_back({entry.at("id").get<std::string>(), entry.at("value").get<std::string>()});
        }
    } catch (const nlohmann::json::exception& error) {
        CustomDebug::LogError(std::string("Localization error (broken language file): ") + error.what());
        return false;
    }

    std::unordered_map<std::string, std::string> values;
    values.reserve(record.values.size());
    for (const auto& entry : record.values) values[entry.id] = entry.value;  // a repeated id keeps its last value
    // Shared state changes only from here on, after everything that can reject the text, so a
    // failed load leaves the former table in use.
    _curLanguage = std::move(record);
    _values = std::move(values);
    _inited = true;
    return true;
}

void LanguageController::UpdateLanguage() {
    const int language = Data::Language;
    auto load = [](int number) {
        const auto text = LanguageText(number);
        return text && LoadFromText(*text);
    };
    // Both sets describe the table about to be replaced.
    _englishKeys.clear();
    _loggedKeys.clear();
    // English itself also takes this branch, being its own fallback; the test for language > 0
    // below keeps it from raising a notice.
    if (language == 0 || !load(language)) {
        // A broken or missing translation falls back to English whole, so the screens still read.
        load(0);
        _loadedLanguage = 0;
        // One notice per language and run, however often it is read again.
        if (language > 0 && language < LanguageCount && _noticed.insert(language).second) {
            Data::AddNotice({Data::StoreNotice::Kind::LanguageUnreadable, -1, "lang-" + std::to_string(language), "", language});
        }
    } else if (auto english = LanguageText(0)) {
        // A key the translation lacks (new texts reach English first) shows its English text, not the key.
        _loadedLanguage = language;
        // LoadFromText overwrites both members, so the translation is set aside while English
        // passes through them.
        auto translation = std::move(_values);
        auto record = std::move(_curLanguage);
        if (LoadFromText(*english)) {
            for (auto& [key, value] : _values) {
                // emplace leaves an existing entry alone, so translated texts win and only absent
                // keys are added.
                auto [at, added] = translation.emplace(key, value);
                // An empty translation of a text English has would leave an empty label: English shows.
                if (!added && at->second.empty() && !value.empty()) {
                    at->second = std::move(value);
                    added = true;
                }
                if (added) _englishKeys.insert(key);
            }
        }
        // Runs even when the English text was broken, since the members were emptied by the moves
        // above. _curLanguage gets back only the translation's own entries, without the English
        // additions.
        _values = std::move(translation);
        _curLanguage = std::move(record);
        _inited = true;
    } else {
        // The translation loaded but there is no English text to fill its gaps, so keys it lacks
        // are reported as missing by Lookup.
        _loadedLanguage = language;
    }

    // Labels may register or leave while refreshing; walk a copy.
    const auto labels = Texts;
    for (TextLanguage* label : labels) label->UpdateString();
    // Listeners run after the labels have been refreshed. One added during this walk is first
    // called at the next update.
    const auto listeners = _listeners;
    for (const auto& [id, listener] : listeners) listener();
}

// False for every key after a whole fallback to English: the set is empty then and _loadedLanguage
// is already 0.
bool LanguageController::IsEnglishFallback(std::string_view key) {
    return _englishKeys.find(std::string(key)) != _englishKeys.end();
}

void LanguageController::NoteFallback(std::string_view key) {
    if (_englishKeys.empty()) return;
    std::string name(key);
    // The insertion is tried only for English keys and succeeds once, so each key is logged once
    // per UpdateLanguage however often a screen asks for it.
    if (_englishKeys.find(name) == _englishKeys.end() || !_loggedKeys.insert(name).second) return;
    engine::Log::Warning("Localization: lang-" + std::to_string(_loadedLanguage) + " has no text for " + name +
                            ", English shown");
}

// Lets a caller test a key without the error report Lookup would make; English additions count as
// present.
bool LanguageController::HasKey(std::string_view key) {
    return _inited && _values.find(std::string(key)) != _values.end();
}

std::string LanguageController::Lookup(std::string_view key) {
    if (!_inited) return std::string(key);
    const auto found = _values.find(std::string(key));
    if (found != _values.end()) {
        NoteFallback(key);
        return found->second;
    }
    // Nothing remembers reported keys, so each further lookup of this one reports again.
    ReportMissing(key);
    return std::string(key);
}

std::string LanguageController::GetString(std::string_view key) { return Lookup(key); }

std::string LanguageController::GetCapString(std::string_view key) {
    return Capitalise(Lookup(key), Data::Language);
}

std::string LanguageController::GetUpperString(std::string_view key) {
    return ToUpper(Lookup(key), Data::Language);
}

std::string LanguageController::GetPlural(std::string_view key, std::int64_t n) {
    // The rules must match the language the text is written in. With Russian loaded, an English
    // "{0} day|{0} days" and n = 21 would give "day" by Russian rules; rules 0 give "days".
    const int rules = IsEnglishFallback(key) ? 0 : _loadedLanguage;
    return PluralForms::Pick(Lookup(key), rules, n);
}

std::string LanguageController::GetCapPlural(std::string_view key, std::int64_t n) {
    return Capitalise(GetPlural(key, n), Data::Language);
}

std::string LanguageController::GetCountString(std::string_view key, std::int64_t n) {
    std::string text = GetPlural(key, n);
    // Only the first {0} is replaced, and a text without one is returned as it is.
    if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, CustomMath::FormatInt(n));
    return text;
}

std::size_t LanguageController::AddUpdateLanguageListener(std::function<void()> listener) {
    // Ids start at 1 and are never reused, not even after Reset, so an old id cannot remove a
    // newer listener.
    const std::size_t id = _nextListener++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void LanguageController::RemoveUpdateLanguageListener(std::size_t id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

// Texts and _listeners stay, so labels and listeners remain registered for the next load. Clearing
// _noticed allows the notice of an unreadable language to appear again.
void LanguageController::Reset() {
    _values.clear();
    _curLanguage = {};
    _inited = false;
    _loadedLanguage = 0;
    _englishKeys.clear();
    _loggedKeys.clear();
    _noticed.clear();
}
