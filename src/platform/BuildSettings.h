#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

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
    // The mail account of feedback and tester reports: host, sender (also the login), its password and the
    // recipient. Secrets, from $POCKET_FOUNDRY_SMTP_HOST, _USER, _PASSWORD, _TO or the untracked secrets file
    // ("smtp_host", "smtp_user", "smtp_password", "smtp_to"); empty when absent. The password is never logged.
    std::string smtpHost;
    std::string smtpUser;
    std::string smtpPassword;
    std::string smtpTo;
    // Developer builds: the machine-translation service's base address ("translation_endpoint", ending in
    // "/"); none is committed.
    std::string translationEndpoint;
    // The game service's seven leaderboards ("leaderboards": "keys" everywhere but Android,
    // "google_play_keys" there; boards 5 and 6 count fewest days) and the short prefix Apple's ids take
    // ("apple_id_prefix"), for boards and achievements alike.
    std::vector<std::string> leaderboardKeys{"pf_ladder_level",      "pf_company_value", "pf_company_value_hard",
                                             "pf_money_earned",      "pf_money_earned_hard", "pf_fewest_days",
                                             "pf_fewest_days_hard"};
    std::vector<std::string> leaderboardGooglePlayKeys{"CgkIpfLadderLevel",     "CgkIpfCompanyValue", "CgkIpfCompanyValueHard",
                                                       "CgkIpfMoneyEarned",     "CgkIpfMoneyEarnedHard", "CgkIpfFewestDays",
                                                       "CgkIpfFewestDaysHard"};
    std::string appleIdPrefix = "grp.";
    bool loaded = false;  // the file was found and read

    // Whether a board id, on any platform, is one of the fewest-days boards (the smaller score is better).
    bool FewestFirstBoard(const std::string& id) const;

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
