#pragma once
// Every visible text is looked up by key in the table of the current language. A missing key shows the
// key itself and is reported, so a forgotten text never breaks a screen.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class TextLanguage;

class LanguageController {
public:
    struct LangString {
        std::string id;
        std::string value;
    };
    struct Language {
        std::vector<LangString> values;
    };

    static constexpr int LanguageCount = 13;
    // Language number -> code: 0 "en", 1 "ru", ... 12 "id".
    static constexpr std::array<std::string_view, LanguageCount> LanguageCodes = {
        "en", "ru", "de", "fr", "es", "pt", "it", "hi", "pl", "uk", "zh-CN", "tr", "id"};

    // Each language's name in itself, drawn in its own script on the language panel.
    static constexpr std::array<std::string_view, LanguageCount> NativeNames = {
        "English", "Русский", "Deutsch", "Français", "Español", "Português", "Italiano",
        "हिन्दी", "Polski", "Українська", "中文 (简体)", "Türkçe", "Bahasa Indonesia"};

    // Every living label, in the order they registered.
    static std::vector<TextLanguage*> Texts;

    // Loads the language Data::Language ("Languages/lang-" + n), refreshes every label, then raises
    // UpdateLanguageEvent. A missing or broken resource falls back to English and is logged.
    static void UpdateLanguage();
    // Loads a table from JSON text ({"values":[{"id","value"}]}); false (and nothing changed) when broken.
    static bool LoadFromText(std::string_view json);

    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key);
    static std::string GetCapString(std::string_view key);
    static std::string GetUpperString(std::string_view key);
    // The form of a plural text (forms separated by "|") that fits n, by the rules of the language the
    // text was read in (an English fallback counts in English); GetCapPlural capitalises it.
    static std::string GetPlural(std::string_view key, std::int64_t n);
    static std::string GetCapPlural(std::string_view key, std::int64_t n);
    // A count with its noun ("x_days": "{0} day|{0} days"): the fitting form, {0} = n in the game's number format.
    static std::string GetCountString(std::string_view key, std::int64_t n);

    // Listeners of UpdateLanguageEvent; the id removes the listener again.
    static std::size_t AddUpdateLanguageListener(std::function<void()> listener);
    static void RemoveUpdateLanguageListener(std::size_t id);

    static bool Inited() { return _inited; }
    // The language whose table was loaded last (0 after a fallback to English).
    static int LoadedLanguage() { return _loadedLanguage; }
    // Keys the current translation lacks, shown in English.
    static bool IsEnglishFallback(std::string_view key);
    static const Language& CurrentLanguage() { return _curLanguage; }
    // Back to the state before the first load (tests, and a clean restart of the store).
    static void Reset();

    // Unicode upper case of UTF-8 text (Latin, Greek, Cyrillic; Turkish dotted i for language 11).
    static std::string ToUpper(std::string_view text, int language);
    // The first character in upper case, the rest unchanged.
    static std::string Capitalise(std::string_view text, int language);

private:
    static std::string Lookup(std::string_view key);
    static void NoteFallback(std::string_view key);

    static std::unordered_map<std::string, std::string> _values;
    static Language _curLanguage;
    static bool _inited;
    static int _loadedLanguage;
    static std::unordered_set<std::string> _englishKeys;   // shown in English: the translation lacks them
    static std::unordered_set<std::string> _loggedKeys;    // English fallbacks already logged
    static std::unordered_set<int> _noticed;                // languages whose broken file was noticed
    static std::vector<std::pair<std::size_t, std::function<void()>>> _listeners;
    static std::size_t _nextListener;
};
