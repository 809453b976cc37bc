/*
 * Builds the three kinds of analytics entry and turns them into JSON. Each factory sets just the
 * fields its kind uses and ToJson picks fields by kind, so a new kind needs changes in KindName
 * and ToJson too. Keys are written in the order they are added, as ordered_json keeps it.
 */
#include "platform/AnalyticsRecord.h"

namespace platform {

AnalyticsRecord AnalyticsRecord::Event(std::string_view name, const nlohmann::ordered_json& parameters) {
    AnalyticsRecord record;
    record.name = name;
    // Null, an array or a plain value becomes {}, so an event built here carries an object.
    record.parameters = parameters.is_object() ? parameters : nlohmann::ordered_json::object();
    return record;
}

AnalyticsRecord AnalyticsRecord::UserProperty(std::string_view name, std::string_view value) {
    AnalyticsRecord record;
    record.kind = Kind::UserProperty;
    record.name = name;
    record.value = value;
    return record;
}

AnalyticsRecord AnalyticsRecord::Error(std::string_view message, std::string_view context) {
    AnalyticsRecord record;
    record.kind = Kind::Error;
    record.name = "error";
    record.value = message;
    record.context = context;
    return record;
}

const char* AnalyticsRecord::KindName(Kind kind) {
    switch (kind) {
        case Kind::Event: return "event";
        case Kind::UserProperty: return "user_property";
        case Kind::Error: return "error";
    }
    return "event";
}

nlohmann::ordered_json AnalyticsRecord::ToJson() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["kind"] = KindName(kind);
    line["name"] = name;
    switch (kind) {
        case Kind::Event: line["parameters"] = parameters; break;
        case Kind::UserProperty: line["value"] = value; break;
        case Kind::Error:
            // An error's message travels in value and gets its own key here.
            line["message"] = value;
            if (!context.empty()) line["context"] = context;
            break;
    }
    return line;
}

}  // namespace platform
