// The translation tool of the developer data screen.
#include "tools/DatabaseInitializer.h"

#ifdef PF_DEVELOPER_BUILD
#include <nlohmann/json.hpp>

#include <map>

#include "engine/Component.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "tools/GoogleTranslator.h"

namespace Utils {

using engine::Log;
using Language = LanguageController::Language;

// State of one translation run, shared by the tool, its routine and the callbacks of each request.
// The slots of records are indexed by language number, and only those listed in targets get
// filled. The counters are plain integers without a lock, so callbacks have to arrive on the
// thread that runs the routine.
struct DatabaseInitializer::TranslationJob {
    TranslationProgress progress;
    std::array<Language, LanguageController::LanguageCount> records;
    std::vector<int> targets;
    std::filesystem::path output;

    void Finished() {
        ++progress.finished;
        Update();
    }
    // A failed request still counts towards the end of the job: without it the sum of finished and
    // failed would stay below needed and running would stay true.
    void Failed(int language, const std::string& id, const std::string& reason) {
        ++progress.failed;
        progress.failedIds.push_back("lang-" + std::to_string(language) + ": " + id);
        Log::Error("Translation failed: lang-" + std::to_string(language) + " id " + id + " (" + reason + ")");
        Update();
    }
    // Called after each change of a counter, and it decides when the job is over. Files are
    // written only when every request has finished, so one failure means no file at all: with 600
    // needed, 599 finished and 1 failed reach the second branch, which ends the job and leaves the
    // old files as they are.
    void Update() {
        progress.message = std::to_string(progress.finished) + " / " + std::to_string(progress.needed) + " translated";
        if (progress.failed > 0) progress.message += ", " + std::to_string(progress.failed) + " failed";
        // The test on needed keeps an empty job, where 0 equals 0, from counting as complete, and
        // written keeps the files from being written twice.
        if (progress.finished == progress.needed && progress.needed > 0 && !progress.written) {
            bool ok = true;
            std::error_code error;
            // With an error code argument this call reports failure without throwing. The code
            // isn't read, because the result of the job is judged by the writes below.
            std::filesystem::create_directories(output, error);
            for (int i : targets) {
                const auto file = output / ("lang-" + std::to_string(i) + ".json");
                if (!engine::FileSystem::WriteAtomic(file, LanguageFileText(records[static_cast<std::size_t>(i)]))) {
                    Log::Error("Could not write " + file.string());
                    // The loop goes on after a failed write, so the other languages still get
                    // their files and the message reports the problem.
                    ok = false;
                }
            }
            progress.written = true;
            progress.running = false;
            if (ok) Log::Info("Success");
            progress.message += ok ? ": files written" : ": a file could not be written";
        } else if (progress.finished + progress.failed >= progress.needed && progress.failed > 0) {
            progress.running = false;
            progress.message += ": no file written";
        }
    }
};

namespace {

// The arguments are taken by value because the routine keeps running after Translate has returned,
// when the caller's locals are gone and the screen fields may have been edited. Its own shared
// pointer keeps the job alive across the waits.
engine::Routine RunTranslation(std::shared_ptr<DatabaseInitializer::TranslationJob> job, Language source, std::string folder,
                               bool rewrite, std::array<bool, LanguageController::LanguageCount> marks) {
    const int s = job->progress.source;
    const std::string sourceCode(LanguageController::LanguageCodes[static_cast<std::size_t>(s)]);
    for (int i : job->targets) {
        const std::string targetCode(LanguageController::LanguageCodes[static_cast<std::size_t>(i)]);
        // Fill mode keeps what the target file has: its later entries win, and a "+"-marked entry stands in
        // for its plain id only where the map has no plain entry.
        std::map<std::string, std::string> existing;
        if (!rewrite) {
            // The earlier translations come from the resource folder, even when the output goes
            // elsewhere. A file that is absent or cannot be parsed leaves the map empty, so each
            // string of that language is requested.
            const auto text = engine::Resources::LoadText(folder + "/lang-" + std::to_string(i));
            const auto old = text ? DatabaseInitializer::ParseLanguage(*text) : std::nullopt;
            if (old)
                for (const auto& entry : old->values) {
                    std::string stripped;
                    for (char c : entry.id)
                        if (c != '+') stripped += c;
                    if (existing.count(entry.id)) existing[entry.id] = entry.value;
                    else if (existing.count(stripped)) existing[stripped] = entry.value;
                    else if (existing.count("+" + entry.id)) existing["+" + entry.id] = entry.value;
                    else existing[entry.id] = entry.value;
                }
        }
        auto& record = job->records[static_cast<std::size_t>(i)];
        // Gives the record its full size before the first request, because callbacks write to
        // values[k] by index and answers may come back in a different order. The file thus keeps
        // the order of the source, and ids found only in the old file are dropped.
        record.values.assign(source.values.size(), {});
        for (std::size_t k = 0; k < source.values.size(); ++k) {
            const auto& entry = source.values[k];
            record.values[k].id = entry.id;
            if (!rewrite) {
                if (const auto it = existing.find(entry.id); it != existing.end()) {
                    record.values[k].value = it->second;
                    // A kept string counts as finished like a translated one, since needed covers
                    // each string of each target. It also skips the wait below, as no request was
                    // sent.
                    job->Finished();
                    continue;
                }
                // Only a string the target file lacked gets the mark, so rewrite mode never adds
                // one.
                if (marks[static_cast<std::size_t>(i)]) record.values[k].id = "+" + entry.id;
            }
            // Read again for each string because the translator can disappear during a wait. Each
            // string left is then counted as failed, which lets the job come to its end.
            auto* translator = GoogleTranslator::Instance;
            if (!translator) {
                job->Failed(i, entry.id, "no translator");
                continue;
            }
            // Callbacks hold the job weakly, so an answer that arrives after the job has been
            // released does nothing.
            std::weak_ptr<DatabaseInitializer::TranslationJob> weak = job;
            translator->Translate(
                entry.value, targetCode, sourceCode,
                [weak, i, k](const std::string& result) {
                    // The text has to be stored before the next callback counts it, because the
                    // last count writes the files.
                    if (auto j = weak.lock()) j->records[static_cast<std::size_t>(i)].values[k].value = result;
                },
                [weak] {
                    if (auto j = weak.lock()) j->Finished();
                },
                [weak, i, id = entry.id](const std::string& reason) {
                    if (auto j = weak.lock()) j->Failed(i, id, reason);
                });
            // Spaces the requests 20 ms apart, which limits the job to about 50 a second.
            co_await engine::WaitSeconds(1.0 / 50.0);
        }
    }
}

}  // namespace

// The reference points into the current job, so read it afresh after Translate, which may replace
// that job. Before the first run it refers to a shared empty progress.
const DatabaseInitializer::TranslationProgress& DatabaseInitializer::Translation() const {
    static const TranslationProgress none;
    return _translation ? _translation->progress : none;
}

// Accepts digits only, so a sign is refused. For example, " 007 " gives 7, while "13", "-1" and a
// blank field give -1.
int DatabaseInitializer::SourceNumber(std::string_view typed) {
    std::size_t begin = 0, end = typed.size();
    while (begin < end && (typed[begin] == ' ' || typed[begin] == '\t')) ++begin;
    while (end > begin && (typed[end - 1] == ' ' || typed[end - 1] == '\t')) --end;
    // Six digits at most keep the value below 1000000, so the multiplication in the loop cannot
    // overflow an int.
    if (begin == end || end - begin > 6) return -1;
    int value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        if (typed[i] < '0' || typed[i] > '9') return -1;
        value = value * 10 + (typed[i] - '0');
    }
    return value < LanguageController::LanguageCount ? value : -1;
}

// An entry whose id or value is missing or not a string keeps an empty text in its place, but an
// entry that isn't an object rejects the whole file.
std::optional<Language> DatabaseInitializer::ParseLanguage(std::string_view text) {
    // The last argument turns off exceptions: malformed text gives a discarded value, which fails
    // the object test below.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto values = json.find("values");
    if (values == json.end() || !values->is_array()) return std::nullopt;
    Language language;
    for (const auto& entry : *values) {
        if (!entry.is_object()) return std::nullopt;
        LanguageController::LangString string;
        if (auto id = entry.find("id"); id != entry.end() && id->is_string()) string.id = id->get<std::string>();
        if (auto value = entry.find("value"); value != entry.end() && value->is_string()) string.value = value->get<std::string>();
        language.values.push_back(std::move(string));
    }
    return language;
}

// No entries give {"values":[]}. The ordered JSON type keeps id ahead of value, where the default
// type would sort keys by name. Characters beyond ASCII are written as they are, and invalid UTF-8
// is replaced because the default handler would throw.
std::string DatabaseInitializer::LanguageFileText(const Language& language) {
    std::string out = "{\"values\":[";
    for (std::size_t i = 0; i < language.values.size(); ++i) {
        if (i) out += ",\n";
        nlohmann::ordered_json entry;
        entry["id"] = language.values[i].id;
        entry["value"] = language.values[i].value;
        out += entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return out + "]}";
}

bool DatabaseInitializer::Translate(engine::Component& owner) {
    // Puts the reason in a fresh job that isn't running, so the screen shows it through
    // Translation and the next press can start again.
    auto refuse = [this](const std::string& why) {
        if (!_translation || !_translation->progress.running) {
            _translation = std::make_shared<TranslationJob>();
            _translation->progress.message = why;
        }
        Log::Error(why);
        return false;
    };
    // A second press leaves the running job and its progress untouched, since replacing it would
    // hide the count of the requests still under way.
    if (_translation && _translation->progress.running) {
        Log::Warning("Translation running: the button waits for it to end");
        return false;
    }
    auto* translator = GoogleTranslator::Instance;
    if (!translator) return refuse("No translation client on this screen");
    if (translator->Endpoint().empty()) return refuse("No translation endpoint: set \"translation_endpoint\" in the build settings");
    Log::Info("Translation started");
    const int s = SourceNumber(sourceLangInput);
    if (s < 0) return refuse("The source language \"" + sourceLangInput + "\" is not a language number 0..12");
    const auto text = engine::Resources::LoadText(folderInput + "/lang-" + std::to_string(s));
    if (!text) return refuse("The source language file " + folderInput + "/lang-" + std::to_string(s) + " cannot be read");
    Log::Info(*text);
    auto source = ParseLanguage(*text);
    if (!source) return refuse("The source language file " + folderInput + "/lang-" + std::to_string(s) + " is not a language file");

    auto job = std::make_shared<TranslationJob>();
    job->progress.source = s;
    // An empty output field sends the results to the folder the language files are read from,
    // replacing the targets' files there.
    job->output = langSaveInput.empty() ? engine::Resources::Root() / folderInput : std::filesystem::path(langSaveInput);
    for (int i = 0; i < LanguageController::LanguageCount; ++i)
        if (i != s && languagesForTranslation[static_cast<std::size_t>(i)]) job->targets.push_back(i);
    // Has to be counted before source is moved into the routine below. Two targets and a source of
    // 300 strings need 600.
    job->progress.needed = static_cast<int>(job->targets.size() * source->values.size());
    job->progress.running = job->progress.needed > 0;
    // Sets the first message, such as "0 / 600 translated". It comes before the next line, whose
    // text it would otherwise overwrite.
    job->Update();
    if (!job->progress.running) job->progress.message = "Nothing to translate: choose a target language";
    _translation = job;
    if (job->progress.running) owner.StartRoutine(RunTranslation(job, std::move(*source), folderInput, rewrite, markNewStrings));
    return job->progress.running;
}

}  // namespace Utils
#endif
