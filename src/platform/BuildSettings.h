#pragma once
#include <filesystem>
#include <map>
#include <string>

namespace platform {

// Values fixed per build, read from config/build-settings.json: the application id and version,
// outside links, and switches such as the cloud features. Secrets are never kept here.
struct BuildSettings {
    std::string applicationId = "com.pocketfoundry.game";
    std::string applicationName = "Pocket Foundry";
    std::string version = "0.1.0";
    std::map<std::string, std::string> links;  // "store_page", "video_channel", "chat", ...
    bool disableCloudFeatures = false;
    // Test and developer builds: a rewarded advert grants its reward at once (there is no advert network).
    bool grantRewardedAdverts = false;
    // The web server whose "Date" header gives the daily features their date ("network_date_url").
    std::string networkDateUrl = "https://www.google.com/generate_204";
    // The advert mediation service's rewarded unit (16 lowercase hex digits) and key (86 letters, digits,
    // '_' or '-'): secrets, from $POCKET_FOUNDRY_ADVERT_UNIT_ID / $POCKET_FOUNDRY_ADVERT_KEY or the untracked
    // "secrets_file" ("advert_unit_id", "advert_key"); empty when absent or malformed. Never logged.
    std::string advertUnitId;
    std::string advertServiceKey;
    bool loaded = false;  // the file was found and read

    // The link's address, or empty when the build has none.
    std::string Link(const std::string& name) const;

    // The build's settings, read once: $POCKET_FOUNDRY_BUILD_SETTINGS, else config/ beside the
    // resources folder. A missing or broken file keeps the defaults above and logs a warning.
    static const BuildSettings& Get();
    static BuildSettings Read(const std::filesystem::path& file);
    static bool ValidAdvertUnitId(const std::string& id);
    static bool ValidAdvertServiceKey(const std::string& key);
    static void Set(BuildSettings settings);  // tests and tools
};

}  // namespace platform
