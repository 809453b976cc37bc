#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Game data by path without extension: "Languages/lang-0" reads resources/Languages/lang-0.json.
// The folder is found beside the executable, else in the source tree (runs from the build folder).
class Resources {
public:
    static const std::filesystem::path& Root();
    static void SetRoot(const std::filesystem::path& root);  // tests and tools

    // The first file named `path` + one of the extensions (".json", ".txt", ".csv", then none).
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions = {".json", ".txt", ".csv", ""});
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path,
                                                              std::initializer_list<std::string_view> extensions);
};

}  // namespace engine
