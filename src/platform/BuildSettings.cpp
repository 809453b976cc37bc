/*
 * Reads the build's settings from a JSON file and the environment and keeps one copy for the
 * process. Get fills that copy from the default file on first use, unless Set has already put one
 * there; a later Set assigns over it, so a reference taken from Get then shows the new values.
 * Read starts from the struct's defaults and replaces a value only when the JSON holds the
 * expected type, so one bad entry does not spoil the rest.
 */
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
    // A variable that is set but empty counts as unset.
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
    // Starting from an empty object lets every lookup below simply miss when the file could not be
    // used.
    nlohmann::json json = nlohmann::json::object();
    bool fileRead = false;
    // Without a readable file the defaults stand, but the environment's secrets still count.
    if (!text) {
        engine::Log::Warning("Build settings not found: " + file.string());
    } else if (auto parsed = nlohmann::json::parse(*text, nullptr, false); !parsed.is_object()) {
        engine::Log::Warning("Build settings unreadable: " + file.string());
    } else {
        json = std::move(parsed);
        fileRead = true;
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
    str("network_date_url", settings.networkDateUrl);
    // Secrets: the environment first, then the untracked secrets file beside the settings' folder.
    std::string unitId, key;
    std::string smtp[4];
    static constexpr const char* smtpKeys[4] = {"smtp_host", "smtp_user", "smtp_password", "smtp_to"};
    static constexpr const char* smtpVariables[4] = {"POCKET_FOUNDRY_SMTP_HOST", "POCKET_FOUNDRY_SMTP_USER",
                                                     "POCKET_FOUNDRY_SMTP_PASSWORD", "POCKET_FOUNDRY_SMTP_TO"};
    if (auto it = json.find("secrets_file"); it != json.end() && it->is_string()) {
        // Two steps up from the file: for game/config/build-settings.json, "secrets.json" means
        // game/secrets.json. An absolute path replaces that base altogether.
        const auto path = file.parent_path().parent_path() / it->get<std::string>();
        if (auto secrets = engine::FileSystem::ReadText(path)) {
            auto s = nlohmann::json::parse(*secrets, nullptr, false);
            if (s.is_object()) {
                if (auto u = s.find("advert_unit_id"); u != s.end() && u->is_string()) unitId = u->get<std::string>();
                if (auto k = s.find("advert_key"); k != s.end() && k->is_string()) key = k->get<std::string>();
                for (int i = 0; i < 4; ++i)
                    if (auto m = s.find(smtpKeys[i]); m != s.end() && m->is_string()) smtp[i] = m->get<std::string>();
            }
        }
    }
    // Read after the secrets file so that the environment wins; an empty variable leaves the
    // file's value in place.
    if (const char* env = std::getenv("POCKET_FOUNDRY_ADVERT_UNIT_ID"); env && *env) unitId = env;
    if (const char* env = std::getenv("POCKET_FOUNDRY_ADVERT_KEY"); env && *env) key = env;
    for (int i = 0; i < 4; ++i)
        if (const char* env = std::getenv(smtpVariables[i]); env && *env) smtp[i] = env;
    settings.smtpHost = smtp[0];
    settings.smtpUser = smtp[1];
    settings.smtpPassword = smtp[2];
    settings.smtpTo = smtp[3];
    str("translation_endpoint", settings.translationEndpoint);
    // An absent value passes quietly, and a malformed one leaves the field empty with a warning
    // that does not include the value.
    if (!unitId.empty() && !ValidAdvertUnitId(unitId)) engine::Log::Warning("The advert unit id is malformed; adverts stay off");
    else settings.advertUnitId = unitId;
    if (!key.empty() && !ValidAdvertServiceKey(key)) engine::Log::Warning("The advert key is malformed; adverts stay off");
    else settings.advertServiceKey = key;
    if (auto it = json.find("links"); it != json.end() && it->is_object())
        for (const auto& [k, v] : it->items())
            if (v.is_string()) settings.links[k] = v.get<std::string>();
    if (auto it = json.find("leaderboards"); it != json.end() && it->is_object()) {
        // An absent or non-array list keeps the defaults, while an array replaces them whole, even
        // when empty. A non-string item becomes an empty string to hold its place, since boards
        // are found by index: ["a", 5, "c"] keeps "c" as board 2.
        auto list = [&](const char* key, std::vector<std::string>& into) {
            auto l = it->find(key);
            if (l == it->end() || !l->is_array()) return;
            into.clear();
            for (const auto& v : *l) into.push_back(v.is_string() ? v.get<std::string>() : std::string());
        };
        list("keys", settings.leaderboardKeys);
        list("google_play_keys", settings.leaderboardGooglePlayKeys);
    }
    str("apple_id_prefix", settings.appleIdPrefix);
    // Tells of the settings file only; secrets found in the environment do not set it.
    settings.loaded = fileRead;
    return settings;
}

// Tries boards 5 and 6 in both key lists, plain and with the Apple prefix. With the defaults,
// "pf_fewest_days" and "grp.pf_fewest_days" both match board 5.
bool BuildSettings::FewestFirstBoard(const std::string& id) const {
    if (id.empty()) return false;
    for (std::size_t board : {std::size_t{5}, std::size_t{6}}) {
        for (const auto* keys : {&leaderboardKeys, &leaderboardGooglePlayKeys}) {
            // Lists from the file may be short or hold blanks; a blank key has to be skipped, or
            // the bare prefix would count as a match.
            if (board >= keys->size() || (*keys)[board].empty()) continue;
            if (id == (*keys)[board] || id == appleIdPrefix + (*keys)[board]) return true;
        }
    }
    return false;
}

bool BuildSettings::ValidAdvertUnitId(const std::string& id) {
    if (id.size() != 16) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool BuildSettings::ValidAdvertServiceKey(const std::string& key) {
    if (key.size() != 86) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-'))
            return false;
    return true;
}

const BuildSettings& BuildSettings::Get() {
    auto& current = Current();
    if (!current) current = Read(DefaultFile());
    return *current;
}

void BuildSettings::Set(BuildSettings settings) { Current() = std::move(settings); }

}  // namespace platform
