#include "platform/AnalyticsRecord.h"

namespace platform {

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
            line["message"] = value;
            if (!context.empty()) line["context"] = context;
            break;
    }
    return line;
}

}  // namespace platform
