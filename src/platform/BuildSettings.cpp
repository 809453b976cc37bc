#include "platform/BuildSettings.h"

#include "engine/FileSystem.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <optional>

namespace platform {

namespace {
std::optional<BuildSettings>& Current() {
    static std::optional<BuildSettings> current;
    return current;
}

std::filesystem::path DefaultFile() {
    if (const char* env = std::getenv("POCKET_FOUNDRY_BUILD_SETTINGS"); env && *env) return env;
    return engine::Resources::Root().parent_path() / "config" / "build-settings.json";
}
}  // namespace

std::string BuildSettings::Link(const std::string& name) const {
    auto it = links.find(name);
    return it == links.end() ? std::string() : it->second;
}

BuildSettings BuildSettings::Read(const std::filesystem::path& file) {
    BuildSettings settings;
    auto text = engine::FileSystem::ReadText(file);
    if (!text) {
        engine::Log::Warning("Build settings not found: " + file.string());
        return settings;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object()) {
        engine::Log::Warning("Build settings unreadable: " + file.string());
        return settings;
    }
    auto str = [&](const char* key, std::string& into) {
        if (auto it = json.find(key); it != json.end() && it->is_string()) into = it->get<std::string>();
    };
    str("application_id", settings.applicationId);
    str("application_name", settings.applicationName);
    str("version", settings.version);
    if (auto it = json.find("disable_cloud_features"); it != json.end() && it->is_boolean())
        settings.disableCloudFeatures = it->get<bool>();
    if (auto it = json.find("grant_rewarded_adverts"); it != json.end() && it->is_boolean())
        settings.grantRewardedAdverts = it->get<bool>();
    if (auto it = json.find("links"); it != json.end() && it->is_object())
        for (const auto& [k, v] : it->items())
            if (v.is_string()) settings.links[k] = v.get<std::string>();
    settings.loaded = true;
    return settings;
}

const BuildSettings& BuildSettings::Get() {
    auto& current = Current();
    if (!current) current = Read(DefaultFile());
    return *current;
}

void BuildSettings::Set(BuildSettings settings) { Current() = std::move(settings); }

}  // namespace platform
