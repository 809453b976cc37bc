#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's private data folder and file access. Writes are atomic: a temporary file is
// flushed to disk and renamed over the target, so a crash leaves the old file or the new one.
class FileSystem {
public:
    // The user's data folder (SDL's preference path, or $<prefix>_DATA, the prefix from the build settings when set). Created on first use.
    static const std::filesystem::path& DataFolder();
    // Tests point the data folder at a temporary directory.
    static void SetDataFolder(const std::filesystem::path& folder);

    // Reads are capped, far above any file the game makes or ships (its largest, a save, is a few MB).
    static constexpr std::size_t MaxReadBytes = std::size_t{32} * 1024 * 1024;

    static bool Exists(const std::filesystem::path& path);
    // The whole content of a regular file of at most MaxReadBytes; nullopt for a missing file, a
    // directory, a device (/dev/zero), a pipe or anything larger, without blocking on any of them.
    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes);
    static bool WriteAtomic(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);
    static bool Copy(const std::filesystem::path& from, const std::filesystem::path& to);  // replaces `to`
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);  // replaces `to`
    static bool Delete(const std::filesystem::path& path);  // true when the file is gone afterwards
};

}  // namespace engine
