// The language files as data: every text of every language draws with the installed faces, and the
// plural texts of every translated file carry the forms their language needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "core/PluralForms.h"
#include "engine/FontLibrary.h"
#include "engine/TextLayout.h"

namespace {

namespace fs = std::filesystem;

// The path is built on the first call and kept for the whole run, so returning a reference to it
// is valid.
const fs::path& Source() {
    static const fs::path source = PF_SOURCE_DIR;
    return source;
}

struct Entry {
    std::string id, value;
};

// The entries of resources/<folder>/lang-<n>.json; empty when the file is absent.
std::vector<Entry> Read(const std::string& folder, int language) {
    std::ifstream file(Source() / "resources" / folder / ("lang-" + std::to_string(language) + ".json"));
    std::vector<Entry> out;
    if (!file) return out;
    // Unlike an absent file, a malformed one is not turned into an empty list: the exception goes
    // up to the running test and fails it.
    const auto json = nlohmann::json::parse(file);
    for (const auto& e : json.at("values")) out.push_back({e.at("id").get<std::string>(), e.at("value").get<std::string>()});
    return out;
}

// One id per line; blank lines and lines starting with "#" are left out. An absent file gives an
// empty set, which the plural test guards against.
std::set<std::string> PluralIds() {
    std::ifstream file(Source() / "scripts" / "plural-ids.txt");
    std::set<std::string> ids;
    for (std::string line; std::getline(file, line);)
        if (!line.empty() && line[0] != '#') ids.insert(line);
    return ids;
}

// Gives the code point without padding, so "A" is U+41. The cast makes the stream print a number;
// C++20 deletes the output operator for char32_t on narrow streams.
std::string Hex(char32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << static_cast<unsigned>(c);
    return out.str();
}

// Lays out and renders each text, then asks the font library which characters found no face. The
// result of each take is blamed on the text just drawn, so nothing else may be drawn between a
// text and its take.
TEST(TranslationFiles, EveryTextOfEveryLanguageDrawsWithoutMissingGlyphs) {
    auto& fonts = engine::FontLibrary::Instance();
    ASSERT_NE(fonts.Get("Sans"), nullptr);
    engine::TextSettings regular;
    regular.fontSize = 20;
    engine::TextSettings bold = regular;
    bold.font = "Sans Bold";
    // Drops what earlier drawing in the same process left behind, so that it is not blamed on the
    // first text.
    fonts.TakeMissingGlyphs();
    std::vector<std::string> faults;
    size_t drawn = 0;
    for (int language = 0; language < LanguageController::LanguageCount; ++language) {
        const std::string code(LanguageController::LanguageCodes[static_cast<size_t>(language)]);
        for (const char* folder : {"Languages", "Training", "Reviews"}) {
            for (const auto& [id, value] : Read(folder, language)) {
                // Both weights are tried because a character present in one face can be absent
                // from the other.
                for (const auto& settings : {regular, bold}) {
                    const auto layout = engine::TextLayout::Layout(value, settings, 600, 4000);
                    // The comparison adds 1 for a text that put at least one glyph in place and 0
                    // for one that drew nothing, such as an empty text.
                    drawn += engine::TextLayout::Render(layout, 1.0f).places.size() > 0;
                    for (char32_t c : fonts.TakeMissingGlyphs())
                        faults.push_back(code + " " + folder + " " + id + ": no face draws " + Hex(c) + " (" + settings.font + ")");
                }
            }
        }
        // The language's own name on the language panel.
        engine::TextLayout::Layout(LanguageController::NativeNames[static_cast<size_t>(language)], regular, 600, 100);
        // The name is laid out but not rendered, so this check rests on the layout step alone to
        // note missing glyphs. The take also leaves the list clear for the next language.
        for (char32_t c : fonts.TakeMissingGlyphs()) faults.push_back(code + " name: no face draws " + Hex(c));
    }
    // Read gives an empty list for an absent file, so without this floor a run that found no
    // language files would pass with nothing drawn.
    EXPECT_GT(drawn, 1000u);
    std::string list;
    for (const auto& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts with missing glyphs:" << list;
}

// Checks the list of plural ids against English first, then counts the forms in each language
// file.
TEST(TranslationFiles, PluralTextsHoldTheFormsOfTheirLanguage) {
    const auto plurals = PluralIds();
    // An unreadable list would leave nothing to compare and the test would pass for no reason, so
    // a minimum size is required first.
    ASSERT_GT(plurals.size(), 30u);
    std::vector<std::string> faults;
    const auto english = Read("Languages", 0);
    std::set<std::string> englishIds;
    for (const auto& e : english) englishIds.insert(e.id);
    for (const auto& id : plurals)
        if (!englishIds.count(id)) faults.push_back("scripts/plural-ids.txt names " + id + ", which lang-0 lacks");
    // Starts at 0, so English is held to its own number of forms as well.
    for (int language = 0; language < LanguageController::LanguageCount; ++language) {
        const auto entries = Read("Languages", language);
        // A file still short of English's ids is an old one of English copies, waiting for its translator.
        if (entries.size() < english.size()) continue;
        const int wanted = PluralForms::FormCount(language);
        for (const auto& [id, value] : entries) {
            if (!plurals.count(id)) continue;
            int forms = 1;
            // Each bar separates two forms, so "a|b|c" counts 1 + 2 = 3, and a text without a bar
            // counts as one form.
            for (char c : value) forms += c == '|';
            if (forms != wanted)
                faults.push_back("lang-" + std::to_string(language) + " " + id + ": " + std::to_string(forms) + " forms, " +
                                 std::to_string(wanted) + " wanted");
        }
    }
    std::string list;
    for (const auto& f : faults) list += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << list;
}

}  // namespace
