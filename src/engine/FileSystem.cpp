/*
 * Finds the data folder and reads, writes, copies, moves and deletes files, reporting failure
 * through return values instead of exceptions in most operations. Byte reads and copies go through
 * ReadText, so they share its size cap and its refusal of anything but regular files. Copies and
 * cross-device moves end in WriteAtomic, which replaces the target only once the new content is
 * complete.
 */
#include "engine/FileSystem.h"

#include "engine/Device.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Empty until SetDataFolder is called; DataFolder then prefers it over the default.
std::optional<fs::path>& FolderOverride() {
    static std::optional<fs::path> folder;
    return folder;
}

// Tries the environment variable, then SDL's preference path, then a folder under the system's
// temporary directory.
fs::path DefaultFolder() {
    if (const auto env = Device::Environment("DATA"); env && !env->empty()) return fs::path(*env);
    const auto [organisation, application] = Device::DataFolderNames();
    if (char* pref = SDL_GetPrefPath(organisation.c_str(), application.c_str())) {
        fs::path p(pref);
        SDL_free(pref);
        return p;
    }
    return fs::temp_directory_path() / application;
}

bool WriteAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        // A write may take fewer bytes than asked: if 6 of 10 go out, the next round starts 6
        // further on with 4 left.
        ssize_t n = ::write(fd, data, size);
        if (n < 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
}  // namespace

const fs::path& FileSystem::DataFolder() {
    static fs::path cached;
    // Worked out on each call, so a later override takes effect. The returned reference is to one
    // static path whose value then changes for those who kept it.
    const fs::path wanted = FolderOverride() ? *FolderOverride() : DefaultFolder();
    if (cached != wanted) {
        cached = wanted;
        std::error_code ec;
        fs::create_directories(cached, ec);
    }
    return cached;
}

void FileSystem::SetDataFolder(const fs::path& folder) {
    FolderOverride() = folder;
    std::error_code ec;
    fs::create_directories(folder, ec);
}

bool FileSystem::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

std::optional<std::string> FileSystem::ReadText(const fs::path& path) {
    // Non-blocking open: a pipe in a file's place must not stall the frame.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // Checks the open descriptor rather than the path, so the file tested is the very one that is
    // read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        Log::Warning("Not read, not a regular file: " + path.string());
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > MaxReadBytes) {
        ::close(fd);
        Log::Warning("Not read, larger than " + std::to_string(MaxReadBytes / (1024 * 1024)) + " MiB: " + path.string());
        return std::nullopt;
    }
    std::string text;
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > MaxReadBytes) {  // grew while being read
            ::close(fd);
            Log::Warning("Not read, larger than " + std::to_string(MaxReadBytes / (1024 * 1024)) + " MiB: " + path.string());
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

std::optional<std::vector<std::uint8_t>> FileSystem::ReadBytes(const fs::path& path) {
    auto text = ReadText(path);
    if (!text) return std::nullopt;
    return std::vector<std::uint8_t>(text->begin(), text->end());
}

bool FileSystem::WriteAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    // The temporary file sits beside the target, which keeps the rename within one directory.
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("Could not write " + path.string());
        return false;
    }
    // Data must reach the disk before the rename, or a crash could leave the new name on
    // incomplete content.
    bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // Close comes first in the expression so that it runs even after a failed write; its own
    // failure also counts.
    ok = (::close(fd) == 0) && ok;
    if (ok) {
        fs::rename(tmp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(tmp, ec);
        Log::Error("Could not write " + path.string());
    }
    return ok;
}

bool FileSystem::WriteAtomic(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Holds the whole file in memory and fails for sources above MaxReadBytes.
bool FileSystem::Copy(const fs::path& from, const fs::path& to) {
    auto bytes = ReadText(from);
    return bytes && WriteAtomic(to, *bytes);
}

// When the copy succeeds but the removal fails, this returns false and both files exist.
bool FileSystem::Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (!ec) return true;
    // Across file systems a rename fails: copy, then remove.
    return Copy(from, to) && Delete(from);
}

// Judged by the outcome: deleting a path that was never there returns true.
bool FileSystem::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return !fs::exists(path, ec);
}

}  // namespace engine
