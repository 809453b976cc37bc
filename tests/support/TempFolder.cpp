/*
 * Makes a uniquely named folder under the system's temporary directory that lasts as long as the
 * object.
 */
#include "support/TempFolder.h"

#include <atomic>
#include <random>
#include <unistd.h>

TempFolder::TempFolder() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("pf-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
    // With an error_code remove_all reports failure quietly, so the destructor does not throw.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}
