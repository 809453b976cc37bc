/*
 * Checks how texts are loaded, looked up and shown, and then the real language files themselves.
 * The fixture writes small files into a temporary folder; a test sets Data::Language and calls
 * UpdateLanguage, which reads the files again, refreshes the labels and then tells the listeners.
 * A lookup tries the chosen language first, then English, and at last gives the key back and
 * reports it. The two LanguageFiles tests leave the fixture aside: one scans the project's sources
 * for literal keys and compares them with the English file, the other parses each language file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cctype>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CustomDebug.h"
#include "core/CustomMath.h"
#include "core/Data.h"
#include "core/LanguageController.h"
#include "core/TextLanguage.h"
#include "core/Variables.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/AnalyticsRecorder.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A resource folder with small language files, an analytics recorder and a captured log.
class LanguageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = engine::Resources::Root();
        fs::create_directories(folder_.path() / "Languages");
        // The English file carries the edge cases: ids with one or two leading plus signs, a
        // repeated id, an empty value and a letter without a simple capital.
        Write(0, R"({"values":[{"id":"years","value":"years"},{"id":"hello","value":"hello world"},)"
                 R"({"id":"+plus","value":"plus"},{"id":"empty","value":""},{"id":"twice","value":"first"},)"
                 R"({"id":"twice","value":"second"},{"id":"title","value":"straße"},)"
                 R"({"id":"++double","value":"double"},{"id": "+spaced","value":"spaced"}]})");
        // The second language has two of the English ids only, so any other id has to fall back.
        Write(1, R"({"values":[{"id":"hello","value":"привет мир"},{"id":"years","value":"лет"}]})");
        engine::Resources::SetRoot(folder_.path());
        platform::Analytics::SetInstance(&analytics_);
        // Errors and warnings are kept apart, because a missing key is logged as an error and an
        // English fallback as a warning.
        engine::Log::SetSink([this](engine::Log::Level level, std::string_view line) {
            if (level == engine::Log::Level::Error) errors_.emplace_back(line);
            if (level == engine::Log::Level::Warning) warnings_.emplace_back(line);
        });
        CustomDebug::SetDevelopmentEnvironment(true);
        // Drops what an earlier test loaded, so that each test begins in the state before the
        // first load.
        LanguageController::Reset();
        Data::Language = 0;
    }
    void TearDown() override {
        LanguageController::Reset();
        Data::Language = 0;
        // The sink captures this fixture and the analytics pointer leads to one of its members.
        // Both are detached here, since a later log line or report would otherwise reach a
        // destroyed object.
        engine::Log::SetSink({});
        platform::Analytics::SetInstance(nullptr);
        engine::Resources::SetRoot(previousRoot_);
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of the statement,
    // so the text is complete before the next UpdateLanguage reads it.
    void Write(int language, const std::string& text) {
        std::ofstream(folder_.path() / "Languages" / ("lang-" + std::to_string(language) + ".json")) << text;
    }
    size_t Reports() const { return analytics_.Find(platform::AnalyticsRecord::Kind::Error).size(); }

    TempFolder folder_;
    fs::path previousRoot_;
    platform::AnalyticsRecorder analytics_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

TEST_F(LanguageFixture, BeforeTheFirstLoadKeysComeBackSilently) {
    EXPECT_EQ(LanguageController::GetString("hello"), "hello");
    // The key that stands in for a text is still capitalised.
    EXPECT_EQ(LanguageController::GetCapString("nothing"), "Nothing");
    EXPECT_FALSE(LanguageController::HasKey("hello"));
    // Before a load no key can be found, so a miss says nothing about the files and is not
    // reported.
    EXPECT_EQ(Reports(), 0u);
    EXPECT_TRUE(errors_.empty());
}

TEST_F(LanguageFixture, LookupsPlainCapitalisedAndUpper) {
    LanguageController::UpdateLanguage();
    EXPECT_TRUE(LanguageController::HasKey("hello"));
    EXPECT_EQ(LanguageController::GetString("hello"), "hello world");
    EXPECT_EQ(LanguageController::GetCapString("hello"), "Hello world");
    EXPECT_EQ(LanguageController::GetUpperString("hello"), "HELLO WORLD");
    EXPECT_EQ(LanguageController::GetString("plus"), "plus");  // the "+" of a compact id is dropped
    // The file has two plus signs in front of this id. One is dropped and the other stays part of
    // the key.
    EXPECT_EQ(LanguageController::GetString("+double"), "double");  // only the first one
    // Its entry has a space after the colon, which makes no difference to parsed JSON. The plus is
    // therefore removed from the raw text, where only the compact spelling matches.
    EXPECT_EQ(LanguageController::GetString("+spaced"), "spaced");  // not written compactly: kept
    // When an id is repeated, the later entry wins.
    EXPECT_EQ(LanguageController::GetString("twice"), "second");
    EXPECT_EQ(LanguageController::GetCapString("empty"), "");
    // Letters are raised one by one, and ß has no single capital in that mapping, so it stays as
    // it is.
    EXPECT_EQ(LanguageController::GetUpperString("title"), "STRAßE");
    EXPECT_EQ(Reports(), 0u);

    Data::Language = 1;
    LanguageController::UpdateLanguage();
    // Cyrillic letters take two bytes in UTF-8, so capitalising must work on whole characters and
    // not on the first byte.
    EXPECT_EQ(LanguageController::GetCapString("hello"), "Привет мир");
    EXPECT_EQ(LanguageController::GetUpperString("hello"), "ПРИВЕТ МИР");
    // The language number changes the mapping: for 11 the small i becomes the dotted capital İ and
    // not a plain I.
    EXPECT_EQ(LanguageController::ToUpper("istanbul", 11), "İSTANBUL");
}

TEST_F(LanguageFixture, MissingKeyIsShownAndReportedOncePerLookup) {
    LanguageController::UpdateLanguage();
    EXPECT_EQ(LanguageController::GetString("no_such_key"), "no_such_key");
    EXPECT_EQ(LanguageController::GetCapString("no_such_key"), "No_such_key");
    const auto reports = analytics_.Find(platform::AnalyticsRecord::Kind::Error);
    // Two lookups of the same missing key give two reports. Misses are not remembered, unlike the
    // English fallbacks, which are logged once per key.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].value, "Localization key not found: \"no_such_key\"");
    ASSERT_EQ(errors_.size(), 2u);
    EXPECT_EQ(errors_[0], "Localization error (not found): no_such_key");
    EXPECT_FALSE(LanguageController::HasKey("no_such_key"));
    EXPECT_EQ(Reports(), 2u);  // HasKey never reports
}

TEST_F(LanguageFixture, BrokenOrMissingTranslationFallsBackToEnglishWithOneNotice) {
    // Throws away notices left by earlier tests, so that the exact count below holds.
    Data::TakeNotices();
    Write(2, "{ not json");
    Write(3, R"({"values":{"id":"hello","value":"bonjour"}})");  // JSON, but not the shape
    // Three ways to fail: text that does not parse, JSON with an object where the list belongs,
    // and no file. All three must end in the English texts.
    for (int language : {2, 3, 7}) {  // 7: no file at all
        Data::Language = language;
        LanguageController::UpdateLanguage();
        EXPECT_EQ(LanguageController::GetString("hello"), "hello world") << language;
        // This is the language whose texts are in use, so it is 0 although another one was chosen.
        EXPECT_EQ(LanguageController::LoadedLanguage(), 0);
        LanguageController::UpdateLanguage();  // read again (a cloud copy, a second pick): no second notice
    }
    EXPECT_FALSE(errors_.empty());
    const auto notices = Data::TakeNotices();
    // Six loads, two for each language, and still one notice per language. The notice's count
    // field carries the language number.
    ASSERT_EQ(notices.size(), 3u);
    EXPECT_EQ(notices[0].kind, Data::StoreNotice::Kind::LanguageUnreadable);
    EXPECT_EQ(notices[0].count, 2);
    EXPECT_EQ(notices[2].count, 7);
    // Text() looks its wording up when it is called, so the sentence can be supplied now. The
    // chosen language is still 7, so it comes from the English file, and the count of 2 becomes
    // that language's name in the place of {0}.
    Write(0, R"({"values":[{"id":"store_notice.language_unreadable","value":"the texts of {0} could not be read"}]})");
    LanguageController::UpdateLanguage();
    EXPECT_EQ(notices[0].Text(), "The texts of Deutsch could not be read");
}

TEST_F(LanguageFixture, EnglishFallbacksAreLoggedOncePerKeyAndCountInEnglish) {
    Write(0, R"({"values":[{"id":"hello","value":"hello world"},{"id":"fans","value":"{0} fan|{0} fans"},)"
             R"({"id":"copies","value":"{0} copy|{0} copies"}]})");
    Write(1, R"({"values":[{"id":"hello","value":""},{"id":"copies","value":"{0} копия|{0} копии|{0} копий"}]})");
    Data::Language = 1;
    LanguageController::UpdateLanguage();
    EXPECT_EQ(LanguageController::GetString("hello"), "hello world");  // an empty translation is no text
    // The empty translation above is a fallback too. Clearing the list keeps whatever it logged
    // out of the counts that follow.
    warnings_.clear();
    Write(1, R"({"values":[{"id":"hello","value":"привет мир"},{"id":"copies","value":"{0} копия|{0} копии|{0} копий"}]})");
    LanguageController::UpdateLanguage();
    // The forms stand between bars and the number picks one by the rules of the language: 21 takes
    // the first, 22 the second and 5 the third. GetPlural leaves {0} in the text, while
    // GetCountString fills it in.
    EXPECT_EQ(LanguageController::GetPlural("copies", 22), "{0} копии");
    EXPECT_EQ(LanguageController::GetCountString("copies", 5), "5 копий");
    EXPECT_EQ(LanguageController::GetCapPlural("copies", 21), "{0} копия");
    // By the rules of language 1, 21 would take the first form and give the singular. The rules
    // have to follow the text that is shown, not the language that was chosen.
    EXPECT_EQ(LanguageController::GetPlural("fans", 21), "{0} fans");  // English text, English rules
    EXPECT_EQ(LanguageController::GetCountString("fans", 1), "1 fan");
    EXPECT_TRUE(LanguageController::IsEnglishFallback("fans"));
    EXPECT_FALSE(LanguageController::IsEnglishFallback("hello"));
    // The lookups of fans since the load share one warning, and the keys that have a translation
    // add none.
    ASSERT_EQ(warnings_.size(), 1u);
    EXPECT_EQ(warnings_[0], "Localization: lang-1 has no text for fans, English shown");
    EXPECT_EQ(Reports(), 0u);
    LanguageController::UpdateLanguage();  // a new load logs again, once
    // The load above forgot which fallbacks were logged. Two more lookups therefore add one line,
    // which makes 2 in all.
    LanguageController::GetString("fans");
    LanguageController::GetString("fans");
    EXPECT_EQ(warnings_.size(), 2u);
    Data::Language = 0;
    LanguageController::UpdateLanguage();
    LanguageController::GetString("fans");
    EXPECT_EQ(warnings_.size(), 2u);  // English itself has no fallbacks
}

TEST_F(LanguageFixture, AKeyATranslationLacksShowsItsEnglishText) {
    Data::Language = 1;
    LanguageController::UpdateLanguage();
    EXPECT_EQ(LanguageController::GetString("hello"), "привет мир");  // the translation's own text wins
    EXPECT_EQ(LanguageController::GetString("years"), "лет");
    EXPECT_EQ(LanguageController::GetString("twice"), "second");      // only in English
    EXPECT_EQ(LanguageController::GetCapString("title"), "Straße");
    EXPECT_TRUE(LanguageController::HasKey("plus"));
    // Two entries are what lang-1 itself contains. The English texts are kept beside this record
    // and not merged into it.
    EXPECT_EQ(LanguageController::CurrentLanguage().values.size(), 2u);  // the record read is the translation's
    EXPECT_EQ(Reports(), 0u);
    EXPECT_EQ(LanguageController::GetString("no_such_key"), "no_such_key");  // in neither: the key, reported
    EXPECT_EQ(Reports(), 1u);

    // Without the English file the translation must still load and work. A key that only English
    // had now comes back as itself.
    fs::remove(folder_.path() / "Languages" / "lang-0.json");  // no English to fall back on
    LanguageController::UpdateLanguage();
    EXPECT_EQ(LanguageController::GetString("hello"), "привет мир");
    EXPECT_EQ(LanguageController::GetString("twice"), "twice");
}

TEST_F(LanguageFixture, ListenersHearEveryLoad) {
    int heard = 0;
    const auto id = LanguageController::AddUpdateLanguageListener([&] { ++heard; });
    LanguageController::UpdateLanguage();
    // A listener is removed by the id it got when it was added, so the second load is not heard
    // and the count stays at 1.
    LanguageController::RemoveUpdateLanguageListener(id);
    LanguageController::UpdateLanguage();
    EXPECT_EQ(heard, 1);
}

TEST_F(LanguageFixture, YearsWordFollowsTheLanguage) {
    LanguageController::UpdateLanguage();
    // English shows one capitalised word whatever the number is, even for 1.
    EXPECT_EQ(CustomMath::YearsString(12), "Years");
    EXPECT_EQ(CustomMath::YearsString(1), "Years");
    Data::Language = 1;
    LanguageController::UpdateLanguage();
    EXPECT_EQ(CustomMath::YearsString(12), "лет");
    // The word года is not in the test's language file, so the forms for this language come from
    // the code and depend on the number: 12 and 14 take лет, 22 takes года.
    EXPECT_EQ(CustomMath::YearsString(22), "года");
    EXPECT_EQ(CustomMath::AgeString(14), "14 лет");
}

TEST_F(LanguageFixture, LabelsFollowALanguageChange) {
    engine::World::Instance().Reset();
    LanguageController::UpdateLanguage();
    auto* object = engine::GameObject::Create("Greeting");
    // The Text is added before the label, because a label that finds none on its object logs an
    // error, as the object named Bare shows further down.
    auto* text = object->AddComponent<engine::Text>();
    auto* label = object->AddComponent<TextLanguage>();
    label->key = "hello";
    label->isCap = true;
    label->isUpper = true;  // capitalised wins
    label->ending = ":";
    // One frame lets the label run and write its text.
    engine::World::Instance().Step(0.016f);
    EXPECT_EQ(text->GetText(), "Hello world:");
    EXPECT_TRUE(text->BestFit());

    std::string seenByListener;
    // The listener reads the label from inside the event, which shows whether the labels were
    // already refreshed by then.
    const auto id = LanguageController::AddUpdateLanguageListener([&] { seenByListener = text->GetText(); });
    Data::Language = 1;
    LanguageController::UpdateLanguage();
    LanguageController::RemoveUpdateLanguageListener(id);
    EXPECT_EQ(seenByListener, "Привет мир:");  // labels are refreshed before the event

    engine::GameObject::Destroy(object);
    engine::World::Instance().Step(0.016f);
    // A destroyed label has to leave this shared list, as one left behind would be reached by the
    // next language change.
    EXPECT_TRUE(LanguageController::Texts.empty());

    engine::GameObject::Create("Bare")->AddComponent<TextLanguage>();
    // The error appears as soon as the component is added, with no world step in between.
    EXPECT_EQ(errors_.back(), "Localization error (no text): Bare");
    const auto events = analytics_.Find(platform::AnalyticsRecord::Kind::Event, "localization_error");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].parameters.at("localization_no_text"), "Bare");
    engine::World::Instance().Reset();
}

// Every literal key the code looks up must exist in English, and every language file must stay readable.
TEST(LanguageFiles, EnglishHasEveryKeyTheCodeAsksFor) {
    // The build defines this folder. It leads to the project's own sources and texts, not to the
    // small files of the fixture.
    const fs::path source = fs::path(PF_SOURCE_DIR);
    std::ifstream englishFile(source / "resources" / "Languages" / "lang-0.json");
    ASSERT_TRUE(englishFile) << "resources/Languages/lang-0.json is missing";
    const auto english = nlohmann::json::parse(englishFile);
    std::set<std::string> keys;
    for (const auto& entry : english.at("values")) {
        std::string id = entry.at("id").get<std::string>();
        // Drops one leading plus, so that the ids are compared in the form the lookups use.
        if (!id.empty() && id[0] == '+') id.erase(0, 1);
        keys.insert(id);
    }

    // Sources, read once.
    std::vector<std::pair<std::string, std::string>> files;  // relative path, text
    // Only src is scanned, so the made-up keys of the tests do not count as missing.
    for (const auto& entry : fs::recursive_directory_iterator(source / "src")) {
        const auto extension = entry.path().extension();
        if (extension != ".cpp" && extension != ".h") continue;
        std::ifstream file(entry.path());
        std::stringstream text;
        text << file.rdbuf();
        files.emplace_back(fs::relative(entry.path(), source).string(), text.str());
    }

    // Lookups: LanguageController::GetString / GetCapString / GetUpperString, and one-line wrappers that
    // hand their key straight to one of them (such as a screen's T(key)), called with a literal key.
    // Dynamic keys such as "name" + id are skipped. Labels: `->key = "..."` or `.key = "..."` on a
    // TextLanguage.
    // name -> the qualifier it needs ("" for a wrapper, which may be called with or without its class)
    std::map<std::string, std::string> lookupNames = {{"GetString", "LanguageController::"},
                                                      {"GetCapString", "LanguageController::"},
                                                      {"GetUpperString", "LanguageController::"},
                                                      {"GetPlural", "LanguageController::"},
                                                      {"GetCapPlural", "LanguageController::"},
                                                      {"GetCountString", "LanguageController::"}};
    // The first group is the wrapper's name and the second its parameter. The back reference
    // requires that same parameter to be handed on unchanged, so a function that builds a
    // different key from it is not taken for a wrapper.
    const std::regex wrapper(
        R"re((\w+)\s*\(\s*(?:const\s+)?std::string(?:_view)?\s*&?\s*(\w+)\s*\)\s*(?:const\s*)?\{\s*return\s+LanguageController::Get(?:Cap|Upper)?String\s*\(\s*\2\s*\)\s*;\s*\})re");
    for (const auto& [path, content] : files) {
        // A quick text search first, because running the pattern over a whole source file is far
        // slower.
        if (content.find("LanguageController::") == std::string::npos) continue;
        for (std::sregex_iterator it(content.begin(), content.end(), wrapper), end; it != end; ++it)
            lookupNames.emplace(std::string((*it)[1]), "");  // a class's own GetString keeps its qualifier rule
    }

    // The literal key of a call whose name ends just before `open` (the "("), or nothing.
    auto literalArgument = [](const std::string& text, size_t open, bool counted) -> std::optional<std::string> {
        size_t i = open + 1;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        // Anything but a quote here means that the key is a variable or an expression, which
        // cannot be checked from the text.
        if (i >= text.size() || text[i] != '"') return std::nullopt;
        std::string key;
        // Reads up to the closing quote. A backslash is dropped and the character after it taken
        // as it is, so an escaped quote does not end the key.
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\' && i + 1 < text.size()) ++i;
            key.push_back(text[i]);
        }
        for (++i; i < text.size() && std::isspace(static_cast<unsigned char>(text[i])); ++i) {
        }
        // The literal has to be the whole argument. In "name" + id the next sign is a plus, so
        // nothing is returned, and a comma is accepted only for the lookups that also take a
        // number.
        if (i >= text.size() || (text[i] != ')' && !(counted && text[i] == ','))) return std::nullopt;
        return key;
    };
    // The cast matters because source text may hold UTF-8 bytes that are negative as char, and
    // passing those to isalnum is undefined.
    auto isWord = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };

    std::vector<std::string> missing;
    size_t found = 0;
    auto check = [&](const std::string& path, const std::string& key) {
        ++found;
        if (!keys.count(key)) missing.push_back(path + ": \"" + key + "\"");
    };
    for (const auto& [path, content] : files) {
        for (const auto& [name, qualifier] : lookupNames) {
            for (size_t at = content.find(name + "("); at != std::string::npos; at = content.find(name + "(", at + 1)) {
                // Skips a match inside a longer name. For a wrapper called T the search also hits
                // the end of EXPECT_GT( and the like.
                if (at > 0 && isWord(content[at - 1])) continue;
                // The qualifier must stand directly before the name. The length test comes first
                // because the subtraction is unsigned and would wrap near the start of a file.
                if (!qualifier.empty() &&
                    (at < qualifier.size() || content.compare(at - qualifier.size(), qualifier.size(), qualifier) != 0))
                    continue;
                const bool counted = name.find("Plural") != std::string::npos || name == "GetCountString";
                if (auto key = literalArgument(content, at + name.size(), counted)) check(path, *key);
            }
        }
        // Many types may have a member called key, so assignments are read only in files that
        // mention the label type.
        if (content.find("TextLanguage") == std::string::npos) continue;
        for (size_t at = content.find("key"); at != std::string::npos; at = content.find("key", at + 1)) {
            // ->key = "..." or .key = "..."
            if (at + 3 < content.size() && isWord(content[at + 3])) continue;
            size_t before = at;
            // The word must follow a dot or an arrow, which leaves out local variables and
            // parameters named key.
            if (!(before >= 1 && content[before - 1] == '.') && !(before >= 2 && content.compare(before - 2, 2, "->") == 0))
                continue;
            size_t i = at + 3;
            while (i < content.size() && content[i] == ' ') ++i;
            // Takes an assignment and skips a comparison with ==.
            if (i >= content.size() || content[i] != '=' || (i + 1 < content.size() && content[i + 1] == '=')) continue;
            ++i;
            while (i < content.size() && content[i] == ' ') ++i;
            if (i >= content.size() || content[i] != '"') continue;
            const size_t close = content.find('"', i + 1);
            // The semicolon has to follow the closing quote at once. An assignment such as "name"
            // + id; therefore fails here, and half a key is not checked.
            if (close == std::string::npos || content.find(';', close) != close + 1) continue;
            check(path, content.substr(i + 1, close - i - 1));
        }
    }
    // Keys the static tables hand to the lookups by position.
    for (auto key : Variables::OFFICE_TITLE_KEYS) check("src/core/Variables.h", std::string(key));
    for (auto key : Variables::ComponentTitleKeys) check("src/core/Variables.h", std::string(key));
    // The rows of the design wizard title themselves with their characteristic and design keys.
    for (const auto& line : Variables::CHAR_KEYS())
        for (const auto& key : line) check("src/core/Variables.cpp", key);
    for (const auto& line : Variables::DesignKeys())
        for (const auto& key : line) check("src/core/Variables.cpp", key);
    EXPECT_GT(found, 0u) << "the scan found no lookups at all; has the lookup spelling changed?";
    std::string list;
    // Collects every missing key into one message, so that a single run shows the whole list.
    for (const auto& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "keys missing from English:" << list;
}

TEST(LanguageFiles, EveryLanguageFileIsReadable) {
    const fs::path folder = fs::path(PF_SOURCE_DIR) / "resources" / "Languages";
    // Each number below LanguageCount needs its own file. The game itself would fall back to
    // English without a word in this test, so a missing file has to fail here.
    for (int language = 0; language < LanguageController::LanguageCount; ++language) {
        std::ifstream file(folder / ("lang-" + std::to_string(language) + ".json"));
        ASSERT_TRUE(file) << "lang-" << language;
        nlohmann::json parsed;
        // The parser throws on bad text. Catching that here names the language in the failure.
        ASSERT_NO_THROW(parsed = nlohmann::json::parse(file)) << "lang-" << language;
        for (const auto& entry : parsed.at("values")) {
            EXPECT_TRUE(entry.at("id").is_string());
            EXPECT_TRUE(entry.at("value").is_string());
        }
    }
}

}  // namespace
