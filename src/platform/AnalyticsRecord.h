#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform {

// One analytics entry as kept in memory and written as one JSON line.
struct AnalyticsRecord {
    enum class Kind { Event, UserProperty, Error };

    Kind kind = Kind::Event;
    std::string name;                  // event or property name; "error" for reports
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();  // event parameters
    std::string value;                 // property value or error message
    std::string context;               // error context

    // The three kinds of entry, as every service builds them.
    static AnalyticsRecord Event(std::string_view name, const nlohmann::ordered_json& parameters);
    static AnalyticsRecord UserProperty(std::string_view name, std::string_view value);
    static AnalyticsRecord Error(std::string_view message, std::string_view context);

    // {"kind":"event","name":...,"parameters":{...}} and the like.
    nlohmann::ordered_json ToJson() const;
    static const char* KindName(Kind kind);
};

}  // namespace platform
