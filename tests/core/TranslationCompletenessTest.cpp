// Every translation holds every text of English: the same ids in the same order (no extra, no repeated
// ids) in Languages, Training and Reviews; the placeholders, tags, line breaks and currency marks of
// each English text; the plural forms its language needs; and no text left as an English copy unless
// its glossary lists it in "same_as_english".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "core/PluralForms.h"

namespace {

namespace fs = std::filesystem;

// Every language the game offers besides English.
const std::vector<int> kComplete = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

// The entries stay in a vector in file order, because the test checks order and repeated ids, and
// a map would hide both.
struct Entry {
    std::string id, value;
};

// PF_SOURCE_DIR is fixed at build time, so the test reads the source tree whatever directory it
// runs from.
fs::path Resources() { return fs::path(PF_SOURCE_DIR) / "resources"; }

// Reports trouble through fault instead of throwing. On success fault is left untouched, so one
// string can serve several reads and be checked once after them; a later failure replaces an
// earlier message.
std::vector<Entry> Read(const fs::path& path, std::string& fault) {
    std::ifstream file(path);
    std::vector<Entry> out;
    if (!file) {
        fault = path.string() + " is missing";
        return out;
    }
    // The one handler covers broken JSON, an absent "values", "id" or "value" (at() throws) and a
    // value that is not a string. Entries read before the error are still returned, so the caller
    // must look at fault before it uses them.
    try {
        const auto json = nlohmann::json::parse(file);
        for (const auto& e : json.at("values")) out.push_back({e.at("id").get<std::string>(), e.at("value").get<std::string>()});
    } catch (const nlohmann::json::exception& error) {
        fault = path.string() + ": " + error.what();
    }
    return out;
}

// The marks a translation keeps: {0}, tags, line breaks and the currency marks "^" and "`".
std::multiset<std::string> Marks(const std::string& text) {
    // A placeholder is matched whole with its width and format, so "{0:N2}" and "{0}" count as
    // different marks. "<b>{0}</b>\n" gives four marks: "<b>", "{0}", "</b>" and the line break.
    // The multiset ignores their order but keeps their number, so a translation may move marks but
    // not drop or double one.
    static const std::regex marks(R"(\{\d+(?:,-?\d+)?(?::[^}]*)?\}|<[^<>]*>|\n|\^|`)");
    std::multiset<std::string> out;
    for (std::sregex_iterator it(text.begin(), text.end(), marks), end; it != end; ++it) out.insert(it->str());
    return out;
}

// Bytes from 0x80 up belong to multi-byte UTF-8 characters and count as letters. The loop variable
// is unsigned because std::isalpha is undefined for negative values. "{0}%" has no letter, while
// "<b>" has one, as tags are not skipped.
bool HasLetter(const std::string& text) {
    for (unsigned char c : text)
        if (std::isalpha(c) || c >= 0x80) return true;
    return false;
}

// Gives one form more than there are bars: "a|b" gives two, "a|" gives "a" and an empty form, and
// an empty text gives one empty form. The result therefore has a last element even for empty
// input, which the back() on the English text relies on.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> forms(1);
    for (char c : text) {
        if (c == '|') forms.emplace_back();
        else forms.back() += c;
    }
    return forms;
}

class TranslationCompleteness : public ::testing::TestWithParam<int> {};

// Gathers faults over all three folders and reports them in one message, so a translator sees the
// whole list in one run. Only a file that cannot be read stops the test early.
TEST_P(TranslationCompleteness, EveryEnglishTextIsTranslatedWithItsMarks) {
    const int language = GetParam();
    std::vector<std::string> faults;
    std::set<std::string> plurals;
    {
        std::ifstream file(fs::path(PF_SOURCE_DIR) / "scripts" / "plural-ids.txt");
        for (std::string line; std::getline(file, line);)
            if (!line.empty() && line[0] != '#') plurals.insert(line);
    }
    std::set<std::string> same;
    {
        std::ifstream file(Resources() / "Languages" / "glossary" / ("lang-" + std::to_string(language) + ".json"));
        // Must be an ASSERT: it leaves the test before the parser is given a stream that did not
        // open.
        ASSERT_TRUE(file) << "glossary/lang-" << language << ".json is missing";
        const auto glossary = nlohmann::json::parse(file);
        EXPECT_TRUE(glossary.at("terms").is_array());
        // "terms" must be present, but "same_as_english" may be left out and then exempts nothing.
        // An entry is a bare id, which holds in all three folders, or "Training/id", which holds
        // in that folder alone.
        for (const auto& id : glossary.value("same_as_english", nlohmann::json::array())) same.insert(id.get<std::string>());
    }
    // "one" means exactly 1 here: that form may leave the count out.
    const bool oneIsOne = PluralForms::FormIndex(language, 0) != 0 && PluralForms::FormIndex(language, 21) != 0;
    for (const std::string folder : {"Languages", "Training", "Reviews"}) {
        std::string fault;
        const auto english = Read(Resources() / folder / "lang-0.json", fault);
        const auto translation = Read(Resources() / folder / ("lang-" + std::to_string(language) + ".json"), fault);
        // One check covers both reads above, and it comes before the comparison so that a
        // half-read file does not produce a flood of false missing ids.
        ASSERT_TRUE(fault.empty()) << fault;
        const std::string where = folder + "/lang-" + std::to_string(language) + ": ";
        std::map<std::string, std::string> values;
        // emplace keeps the first value of a repeated id, so the checks below judge that one and
        // the repeat is only reported.
        for (const auto& e : translation)
            if (!values.emplace(e.id, e.value).second) faults.push_back(where + e.id + " appears twice");
        std::set<std::string> englishIds;
        for (const auto& e : english) englishIds.insert(e.id);
        for (const auto& e : translation)
            if (!englishIds.count(e.id)) faults.push_back(where + e.id + " is not in English");
        // A cursor into the translation that moves in step with English. Ids unknown to English
        // are skipped over, and an id missing from the translation leaves the cursor where it is,
        // so neither is also reported as an order fault.
        size_t at = 0;
        for (const auto& e : english) {
            const auto found = values.find(e.id);
            if (found == values.end()) {
                faults.push_back(where + e.id + " is missing");
                continue;
            }
            while (at < translation.size() && !englishIds.count(translation[at].id)) ++at;
            if (at < translation.size() && translation[at].id != e.id) {
                faults.push_back(where + e.id + " is out of English's order");
                // Moving the cursor to the end switches the order check off for the rest of the
                // folder, since one misplaced id would make its followers look misplaced too. With
                // English a, b, c and a translation a, c, b, only b is reported.
                at = translation.size();
            } else {
                ++at;
            }
            const std::string& value = found->second;
            if (folder == "Languages" && plurals.count(e.id)) {
                const auto forms = Split(value);
                if (static_cast<int>(forms.size()) != PluralForms::FormCount(language))
                    faults.push_back(where + e.id + ": " + std::to_string(forms.size()) + " plural forms");
                // The last English form is the model for each translated form, since the number of
                // forms can differ between languages. "{0} day|{0} days" asks for one "{0}" in
                // each of them.
                const auto want = Marks(Split(e.value).back());
                for (size_t k = 0; k < forms.size(); ++k) {
                    auto got = Marks(forms[k]);
                    if (got == want) continue;
                    // The "one" form may drop the count alone.
                    std::multiset<std::string> missing;
                    // set_difference needs sorted ranges, which a multiset gives when iterated.
                    std::set_difference(want.begin(), want.end(), got.begin(), got.end(), std::inserter(missing, missing.end()));
                    // The size test makes sure nothing was added in exchange. With "{0}" wanted, a
                    // first form "one day" has no marks, misses one and passes, as 0 + 1 == 1. A
                    // first form with "{1}" also misses one, but 1 + 1 != 1 makes it a fault.
                    // Where form 0 also serves 0 or 21, oneIsOne is false and the count must stay.
                    const bool dropped = k == 0 && oneIsOne && forms.size() > 1 && missing.size() == 1 &&
                                         missing.begin()->front() == '{' && got.size() + 1 == want.size();
                    if (!dropped) faults.push_back(where + e.id + ": form " + std::to_string(k + 1) + " lost a mark of English");
                }
            } else {
                if (Marks(value) != Marks(e.value)) faults.push_back(where + e.id + ": placeholders or tags differ from English");
                // A bar is accepted here if the English text has one as well, so it can be an
                // ordinary character of a text that is not in the plural list.
                if (value.find('|') != std::string::npos && e.value.find('|') == std::string::npos)
                    faults.push_back(where + e.id + ": \"|\" in a text without plural forms");
            }
            if (value.empty() && !e.value.empty()) faults.push_back(where + e.id + " is empty");
            // A text without letters, such as "{0}%", may rightly equal English, so HasLetter lets
            // it through without a glossary entry.
            if (value == e.value && HasLetter(e.value) && !same.count(e.id) && !same.count(folder + "/" + e.id))
                faults.push_back(where + e.id + " is still English (\"" + e.value.substr(0, 60) + "\")");
        }
    }
    std::string list;
    // At most 60 faults are listed to keep the message readable; the count in front of them is
    // still the full one.
    for (size_t i = 0; i < faults.size() && i < 60; ++i) list += "\n  " + faults[i];
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults in lang-" << language << ":" << list;
}

INSTANTIATE_TEST_SUITE_P(Languages, TranslationCompleteness, ::testing::ValuesIn(kComplete),
                         [](const ::testing::TestParamInfo<int>& info) {
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so the hyphen is removed: a code of the form
                             // xx-YY becomes xxYY.
                             std::string code(LanguageController::LanguageCodes[static_cast<size_t>(info.param)]);
                             std::erase(code, '-');
                             return code;
                         });

}  // namespace
