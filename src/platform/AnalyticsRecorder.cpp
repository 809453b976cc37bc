#include "platform/AnalyticsRecorder.h"

namespace platform {

void AnalyticsRecorder::LogEvent(std::string_view name, const Parameters& parameters) {
    AnalyticsRecord record;
    record.name = name;
    record.parameters = parameters.is_object() ? parameters : Parameters::object();
    records_.push_back(std::move(record));
}

void AnalyticsRecorder::SetUserProperty(std::string_view name, std::string_view value) {
    AnalyticsRecord record;
    record.kind = AnalyticsRecord::Kind::UserProperty;
    record.name = name;
    record.value = value;
    records_.push_back(std::move(record));
}

void AnalyticsRecorder::RecordError(std::string_view message, std::string_view context) {
    AnalyticsRecord record;
    record.kind = AnalyticsRecord::Kind::Error;
    record.name = "error";
    record.value = message;
    record.context = context;
    records_.push_back(std::move(record));
}

std::vector<AnalyticsRecord> AnalyticsRecorder::Find(AnalyticsRecord::Kind kind, std::string_view name) const {
    std::vector<AnalyticsRecord> found;
    for (const auto& record : records_) {
        if (record.kind == kind && (name.empty() || record.name == name)) found.push_back(record);
    }
    return found;
}

}  // namespace platform
