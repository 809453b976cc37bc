#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// One running copy of the game per data folder: an advisory lock (flock) on "instance.lock" in the
// folder, held for as long as the object lives and released by the system when the process ends,
// however it ends.
class InstanceLock {
public:
    enum class Result { Acquired, HeldElsewhere, Unavailable };

    // Acquired: `lock` holds it. HeldElsewhere: another process (or object) holds it. Unavailable: the
    // lock file cannot be made (a read-only folder); nothing is locked and the caller may go on.
    static Result Acquire(const std::filesystem::path& folder, std::unique_ptr<InstanceLock>& lock);

    // The refusal for the player: one line on standard error and, when there is a display, a message box.
    static void ReportHeldElsewhere(const std::string& title, const std::string& line);

    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
