/*
 * Gives a test its own new folder under the system's temporary directory and deletes it with its
 * contents on destruction.
 */
#include "temp_dir.h"

#include <atomic>
#include <chrono>
#include <random>
#include <string>

namespace dotscope::test {

TempDir::TempDir() {
    static std::atomic<unsigned> counter{0};
    std::random_device rd;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("dotscope-test-" + std::to_string(stamp) + "-" + std::to_string(rd()) + "-" +
                          std::to_string(counter++));
        // False means the name is already taken, so another is tried; other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace dotscope::test
