#include "core/SlotFilesJournal.h"

#include <nlohmann/json.hpp>

#include <regex>

#include "core/Data.h"
#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

using Json = nlohmann::json;

engine::PreferenceStore& Prefs() { return engine::PreferenceStore::Instance(); }

std::string LogoName(int slot) { return "logo-" + std::to_string(slot) + ".png"; }
std::string MovingName(int slot) { return LogoName(slot) + ".moving"; }

// The journal is stored data: it may only ever touch the slots' own logo files in the data folder.
bool IsLogoName(const std::string& name) {
    static const std::regex pattern(R"(logo-(0|[1-9][0-9]{0,9})\.png(\.moving)?)");
    return std::regex_match(name, pattern);
}

Json Op(const char* kind, const std::string& from, const std::string& to = {}) {
    Json op = {{"op", kind}, {"from", from}};
    if (!to.empty()) op["to"] = to;
    return op;
}

Json Load() {
    Json journal = Json::parse(Prefs().GetString(SlotFilesJournal::Entry), nullptr, false);
    if (!journal.is_object() || !journal.contains("steps") || !journal["steps"].is_array()) journal = {{"step", 0}, {"steps", Json::array()}};
    if (!journal.contains("step") || !journal["step"].is_number_unsigned()) journal["step"] = 0;
    return journal;
}

void AddSteps(const std::vector<Json>& steps) {
    Json journal = Load();
    for (const auto& step : steps) journal["steps"].push_back(step);
    Prefs().SetString(SlotFilesJournal::Entry, journal.dump());
}

// One operation; false only for an operation the journal may not hold.
bool Apply(const Json& op) {
    if (!op.is_object() || !op.contains("op") || !op.contains("from") || !op["op"].is_string() || !op["from"].is_string())
        return false;
    const std::string kind = op["op"].get<std::string>();
    const std::string fromName = op["from"].get<std::string>();
    const std::string toName = op.contains("to") && op["to"].is_string() ? op["to"].get<std::string>() : "";
    if (!IsLogoName(fromName) || (kind != "delete" && !IsLogoName(toName))) return false;
    const auto folder = engine::FileSystem::DataFolder();
    const auto from = folder / fromName, to = folder / toName;
    if (kind == "delete") {
        engine::FileSystem::Delete(from);
    } else if (kind == "move") {
        // Repeated after a kill, the move finds its source gone and leaves the moved file alone.
        if (engine::FileSystem::Exists(from) && !engine::FileSystem::Move(from, to)) engine::Log::Error("Could not move " + fromName);
    } else if (kind == "copy") {
        if (!engine::FileSystem::Exists(from)) engine::FileSystem::Delete(to);
        else if (!engine::FileSystem::Copy(from, to)) engine::Log::Error("Could not copy " + fromName);
    } else {
        return false;
    }
    return true;
}

}  // namespace

void SlotFilesJournal::AddDelete(int id, int count) {
    Json first = Json::array({Op("delete", LogoName(id))});
    Json second = Json::array();
    for (int k = id + 1; k < count; ++k) {
        first.push_back(Op("move", LogoName(k), MovingName(k)));
        second.push_back(Op("move", MovingName(k), LogoName(k - 1)));
    }
    AddSteps({first, second});
}

void SlotFilesJournal::AddCopy(int from, int to) { AddSteps({Json::array({Op("copy", LogoName(from), LogoName(to))})}); }

bool SlotFilesJournal::Pending() { return Prefs().HasKey(Entry); }

bool SlotFilesJournal::Replay() {
    if (!Pending()) return true;
    Json journal = Load();
    auto& steps = journal["steps"];
    for (size_t step = journal["step"].get<size_t>(); step < steps.size(); ++step) {
        if (steps[step].is_array())
            for (const auto& op : steps[step])
                if (!Apply(op)) engine::Log::Error("Slot files: skipped an operation that is not a logo move: " + op.dump());
        // The step's end must be on disk before the next step starts, or a kill could repeat this step
        // over the next one's results.
        journal["step"] = step + 1;
        if (step + 1 < steps.size()) {
            Prefs().SetString(Entry, journal.dump());
            if (!Prefs().Save()) {
                engine::Log::Error("Slot files: the store refused the flush; the logo moves go on at the next save");
                return false;
            }
        }
    }
    Prefs().DeleteKey(Entry);
    if (!Prefs().Save()) {
        // The last step is repeatable on its own, so the entry may stay; the next flush removes it.
        engine::Log::Error("Slot files: done, but the store refused the flush");
    }
    return true;
}
