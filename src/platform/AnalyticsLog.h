#pragma once
#include <cstddef>
#include <deque>
#include <filesystem>

#include "platform/Analytics.h"
#include "platform/AnalyticsRecord.h"

namespace platform {

// The local stand-in: every entry is appended as one JSON line to "analytics.jsonl" in the data
// folder and the latest ones are kept in memory. A file that grows past the limit is moved to
// "analytics.old.jsonl" (replacing the previous one), so the log never fills the disk.
class AnalyticsLog : public Analytics {
public:
    static constexpr std::size_t kKeptInMemory = 500;
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 2u * 1024u * 1024u;

    // An empty path means FileSystem::DataFolder() / "analytics.jsonl", looked up at each write.
    explicit AnalyticsLog(std::filesystem::path file = {}, std::uintmax_t maxFileBytes = kDefaultMaxFileBytes);

    void LogEvent(std::string_view name, const Parameters& parameters = Parameters::object()) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void RecordError(std::string_view message, std::string_view context = {}) override;

    const std::deque<AnalyticsRecord>& recent() const { return recent_; }
    std::filesystem::path File() const;

private:
    void Append(AnalyticsRecord record);

    std::filesystem::path file_;
    std::uintmax_t maxFileBytes_;
    std::deque<AnalyticsRecord> recent_;
    bool warned_ = false;
};

}  // namespace platform
