/*
 * Turns each event, property and error into an AnalyticsRecord and hands it to Append, which
 * updates both memory and file. The JSON line is made before the record is moved into the recent
 * list, and the file is opened afresh for each line. A failed write leaves the entry in memory and
 * is warned about once, until a write succeeds again.
 */
#include "platform/AnalyticsLog.h"

#include <fstream>
#include <system_error>

#include "engine/FileSystem.h"
#include "engine/Log.h"

namespace platform {

namespace fs = std::filesystem;

AnalyticsLog::AnalyticsLog(fs::path file, std::uintmax_t maxFileBytes) : file_(std::move(file)), maxFileBytes_(maxFileBytes) {}

fs::path AnalyticsLog::File() const {
    return file_.empty() ? engine::FileSystem::DataFolder() / "analytics.jsonl" : file_;
}

void AnalyticsLog::LogEvent(std::string_view name, const Parameters& parameters) {
    Append(AnalyticsRecord::Event(name, parameters));
}

void AnalyticsLog::SetUserProperty(std::string_view name, std::string_view value) {
    Append(AnalyticsRecord::UserProperty(name, value));
}

void AnalyticsLog::RecordError(std::string_view message, std::string_view context) {
    Append(AnalyticsRecord::Error(message, context));
}

void AnalyticsLog::Append(AnalyticsRecord record) {
    // Texts from the game may hold invalid UTF-8; replace rather than throw from a report.
    const std::string line = record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    recent_.push_back(std::move(record));
    while (recent_.size() > kKeptInMemory) recent_.pop_front();

    const fs::path path = File();
    std::error_code ec;
    // The line break counts as one byte: with a limit of 100, a 90-byte file still takes a 9-byte
    // line, while a 10-byte line moves it aside first.
    if (fs::exists(path, ec) && fs::file_size(path, ec) + line.size() + 1 > maxFileBytes_ && !ec) {
        fs::path old = path;
        old.replace_extension(".old.jsonl");
        fs::rename(path, old, ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    if (!out) {
        if (!warned_) engine::Log::Warning("Analytics log cannot be written: " + path.string());
        warned_ = true;
        return;
    }
    warned_ = false;
}

}  // namespace platform
