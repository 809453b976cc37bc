#pragma once
#include <vector>

#include "platform/Analytics.h"
#include "platform/AnalyticsRecord.h"

namespace platform {

// Test double: keeps every entry in memory, writes nothing.
class AnalyticsRecorder : public Analytics {
public:
    void LogEvent(std::string_view name, const Parameters& parameters = Parameters::object()) override;
    void SetUserProperty(std::string_view name, std::string_view value) override;
    void RecordError(std::string_view message, std::string_view context = {}) override;

    const std::vector<AnalyticsRecord>& records() const { return records_; }
    // Entries of one kind, optionally of one name.
    std::vector<AnalyticsRecord> Find(AnalyticsRecord::Kind kind, std::string_view name = {}) const;
    void Clear() { records_.clear(); }

private:
    std::vector<AnalyticsRecord> records_;
};

}  // namespace platform
