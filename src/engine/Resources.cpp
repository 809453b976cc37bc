/*
 * Finds game data files under one root folder and reads them. LoadText and LoadBytes both go
 * through Find, which returns nothing when no candidate is a regular file.
 */
#include "engine/Resources.h"

#include <unistd.h>

#include "engine/FileSystem.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
fs::path& RootOverride() {
    static fs::path root;
    return root;
}

fs::path ExecutableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // On Linux the link points to the running program. If it can't be read, the empty path makes
    // FindRoot look for "resources" in the working directory.
    return ec ? fs::path() : exe.parent_path();
}

fs::path FindRoot() {
    std::error_code ec;
    const fs::path beside = ExecutableFolder() / "resources";
    if (fs::is_directory(beside, ec)) return beside;
    return fs::path(PF_SOURCE_DIR) / "resources";
}
}  // namespace

const fs::path& Resources::Root() {
    // The search runs once, on the first call. The override is looked at on each call, so SetRoot
    // works at any time and an empty path brings the found folder back.
    static const fs::path found = FindRoot();
    return RootOverride().empty() ? found : RootOverride();
}

void Resources::SetRoot(const fs::path& root) { RootOverride() = root; }

std::optional<fs::path> Resources::Find(std::string_view path, std::initializer_list<std::string_view> extensions) {
    // Resource names never climb out of the resources folder.
    if (path.find("..") != std::string_view::npos) return std::nullopt;
    // The order of the list decides: with "a.json" and "a.txt" both present, the default list
    // gives "a.json".
    for (auto ext : extensions) {
        fs::path candidate = Root() / (std::string(path) + std::string(ext));
        std::error_code ec;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    auto file = Find(path);
    if (!file) return std::nullopt;
    return FileSystem::ReadText(*file);
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path,
                                                              std::initializer_list<std::string_view> extensions) {
    auto file = Find(path, extensions);
    if (!file) return std::nullopt;
    return FileSystem::ReadBytes(*file);
}

}  // namespace engine
