/*
 * Guards a data folder with a non-blocking exclusive flock whose descriptor lives in the returned
 * object, so a second copy is refused at once instead of waiting.
 */
#include "engine/InstanceLock.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace engine {

InstanceLock::Result InstanceLock::Acquire(const std::filesystem::path& folder, std::unique_ptr<InstanceLock>& lock) {
    lock.reset();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "instance.lock";
    // O_CLOEXEC keeps the descriptor out of programs this process starts; one that inherited it
    // would keep the lock alive after the game ended.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return Result::Unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may overwrite errno; only EWOULDBLOCK means that someone else
        // has the lock.
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Unavailable;
    }
    lock.reset(new InstanceLock(fd));
    return Result::Acquired;
}

void InstanceLock::ReportHeldElsewhere(const std::string& title, const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // These SDL drivers show nothing on a screen, so a message box would not reach the player.
    const bool invisible = driver && (std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen");
    if (!invisible && (SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY")))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), line.c_str(), nullptr);
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

}  // namespace engine
