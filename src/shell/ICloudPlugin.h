#pragma once
#include <string>

namespace ICloud {

// Alerts, battery and key-value cloud storage of another platform. This edition has none of them:
// every call does nothing and answers a neutral value.
struct iOSPlugin {
    static void ShowAlert(const std::string& /*title*/, const std::string& /*message*/) {}
    static float GetBatteryStatus() { return 0; }
    static std::string iCloudGetValue(const std::string& /*key*/) { return {}; }
    static bool iCloudSaveValue(const std::string& /*key*/, const std::string& /*value*/) { return false; }
    static int iCloudGetIntValue(const std::string& /*key*/) { return 0; }
    static bool iCloudSaveIntValue(const std::string& /*key*/, int /*value*/) { return false; }
    static bool iCloudGetBoolValue(const std::string& /*key*/) { return false; }
    static bool iCloudSaveBoolValue(const std::string& /*key*/, bool /*value*/) { return false; }
};

}  // namespace ICloud
