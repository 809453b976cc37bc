#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace platform {

// Analytics events and crash reports. The game reports through Analytics::Instance(); the
// local stand-in (AnalyticsLog) is installed by default and tests install an AnalyticsRecorder.
class Analytics {
public:
    using Parameters = nlohmann::ordered_json;  // a JSON object: name -> string, number or bool

    virtual ~Analytics() = default;

    // An event with its parameters, e.g. LogEvent("new_year", {{"year", 2014}}).
    virtual void LogEvent(std::string_view name, const Parameters& parameters = Parameters::object()) = 0;
    // A property of the player, e.g. ("playing_year", "2014"); a later value replaces it.
    virtual void SetUserProperty(std::string_view name, std::string_view value) = 0;
    // A non-fatal error: play goes on, the report is kept for the developers.
    virtual void RecordError(std::string_view message, std::string_view context = {}) = 0;

    // The service in use; never null. SetInstance(nullptr) restores the local stand-in.
    static Analytics& Instance();
    static void SetInstance(Analytics* service);
};

}  // namespace platform
