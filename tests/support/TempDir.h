#pragma once
// A fresh folder under the system temp directory, removed with everything in it when the test ends.
#include <filesystem>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The project's data folder (set by CTest; falls back to ./data).
std::filesystem::path DataDir();

}  // namespace testsupport
