/*
 * Collects records in call order through the same AnalyticsRecord factories the log uses, and Find
 * returns copies that outlast later entries or a Clear.
 */
#include "platform/AnalyticsRecorder.h"

namespace platform {

void AnalyticsRecorder::LogEvent(std::string_view name, const Parameters& parameters) {
    records_.push_back(AnalyticsRecord::Event(name, parameters));
}

void AnalyticsRecorder::SetUserProperty(std::string_view name, std::string_view value) {
    records_.push_back(AnalyticsRecord::UserProperty(name, value));
}

void AnalyticsRecorder::RecordError(std::string_view message, std::string_view context) {
    records_.push_back(AnalyticsRecord::Error(message, context));
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Find(AnalyticsRecord::Kind kind, std::string_view name) const {
    std::vector<AnalyticsRecord> found;
    for (const auto& record : records_) {
        // An empty name matches every record of this kind.
        if (record.kind == kind && (name.empty() || record.name == name)) found.push_back(record);
    }
    return found;
}

}  // namespace platform
