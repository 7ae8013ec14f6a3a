#pragma once
// Folder operations for designers' tools (the running game does not use them). A file-system failure is one
// error line naming the path and the operation gives false.
#include <filesystem>
#include <string_view>

namespace OrbelSystem {

struct FSHelpers {
    // Creates the folder and every missing folder above it. A path that is not rooted is refused (logged).
    static bool CreateDirIfNotExists(std::string_view path);

    // Copies the source folder's sub-folders (recursively, as the file system lists them), then its files,
    // into the target, overwriting files of the same name. Folder links are not followed and a target inside
    // the source is refused, so a copy always ends.
    static bool CopyFilesRecursively(const std::filesystem::path& source, const std::filesystem::path& target);
};

}  // namespace OrbelSystem
