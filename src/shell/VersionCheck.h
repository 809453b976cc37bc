#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// Whether the remote settings announce a newer version than the one running.
class VersionCheck {
public:
    // The text without "alpha", "beta" and spaces, split at "." into whole numbers; nullopt when a
    // part is empty or not a number that fits 64 bits.
    static std::optional<std::vector<std::int64_t>> Parts(std::string_view version);
    // Weights 100,000,000; 1,000,000; 10,000; 100; 1; then 0 for each part in order (e.g. 1.5.12 gives
    // 105,120,000). 64-bit, so no version overflows; nullopt as for Parts.
    static std::optional<std::int64_t> GetVersionId(std::string_view version);
    // True only when both versions read and the remote one is newer, comparing part by part (a
    // missing part counts 0), so 1.10 is newer than 1.9 and 1.100 newer than 1.99. Never for a blank
    // remote, an equal text, or a running version with "beta" or "alfa" in it.
    static bool NewVersionAvailable(std::string_view running, std::string_view remote);
    // The version label: the text unchanged for a test build, else "v" + version.
    static std::string Label(std::string_view running);
};

}  // namespace shell
