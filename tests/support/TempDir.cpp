/*
 * Gives each TempDir object its own randomly named folder, deletes it on destruction, and finds
 * the data folder.
 */
#include "support/TempDir.h"

#include <cstdlib>
#include <random>
#include <string>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        path_ = base / ("orbel-test-" + std::to_string(rd()));
        // False means the folder already existed, so another number is drawn.
        if (std::filesystem::create_directory(path_)) break;
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code overload keeps failures from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path DataDir() {
    if (const char* env = std::getenv("ORBEL_DATA")) return env;
    return "data";
}

}  // namespace testsupport
