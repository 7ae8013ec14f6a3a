/*
 * Creates folders and copies folder trees. The public copy resolves both paths, refuses a target
 * within the source and creates the target before CopyInto recurses through the tree. The first
 * reported failure ends the work, and what was copied by then stays.
 */
#include "core/FSHelpers.h"

#include <string>
#include <system_error>

#include "host/Log.h"

namespace OrbelSystem {
namespace fs = std::filesystem;

namespace {

// Gives false in every case, so a caller can log and return in one statement.
bool Failed(std::string_view what, const fs::path& path, const std::error_code& error) {
    host::Log::Error(std::string(what) + " " + path.string() + ": " + error.message());
    return false;
}

// The target must exist already; each level creates a sub-folder before descending into it.
bool CopyInto(const fs::path& source, const fs::path& target) {
    std::error_code error;
    fs::directory_iterator folders(source, error);
    if (error) return Failed("Could not list", source, error);
    for (const fs::directory_entry& entry : folders) {
        // The link test is needed because is_directory follows links and would accept a linked
        // folder.
        if (entry.is_symlink(error) || !entry.is_directory(error)) continue;
        const fs::path sub = target / entry.path().filename();
        fs::create_directory(sub, error);
        if (error) return Failed("Could not create", sub, error);
        if (!CopyInto(entry.path(), sub)) return false;
    }
    fs::directory_iterator files(source, error);
    if (error) return Failed("Could not list", source, error);
    for (const fs::directory_entry& entry : files) {
        // Also skips links to folders, while a link to a file is copied as the file it points to.
        if (entry.is_directory(error)) continue;
        const fs::path to = target / entry.path().filename();
        fs::copy_file(entry.path(), to, fs::copy_options::overwrite_existing, error);
        if (error) return Failed("Could not copy " + entry.path().string() + " to", to, error);
    }
    return true;
}

}  // namespace

bool FSHelpers::CreateDirIfNotExists(std::string_view path) {
    const fs::path folder(path);
    if (!folder.has_root_path()) {
        host::Log::Error("Path must be rooted to be used with CreateDirIfNotExists function.");
        return false;
    }
    std::error_code error;
    // An existing folder gives false without an error, so the error code is tested and not the
    // result.
    fs::create_directories(folder, error);
    if (error) return Failed("Could not create", folder, error);
    return true;
}

bool FSHelpers::CopyFilesRecursively(const fs::path& source, const fs::path& target) {
    std::error_code error;
    const fs::path from = fs::weakly_canonical(source, error);
    if (error) return Failed("Could not resolve", source, error);
    const fs::path to = fs::weakly_canonical(target, error);
    if (error) return Failed("Could not resolve", target, error);
    // A target inside the source would be copied into itself without end.
    auto folder = [](const fs::path& p) {
        std::string text = p.generic_string();
        // The slash keeps "/a/bc" from counting as inside "/a/b"; equal paths still match and are
        // refused.
        if (!text.ends_with('/')) text += '/';
        return text;
    };
    if (folder(to).starts_with(folder(from))) {
        host::Log::Error("Cannot copy " + from.string() + " into itself (" + to.string() + ")");
        return false;
    }
    fs::create_directories(to, error);
    if (error) return Failed("Could not create", to, error);
    return CopyInto(from, to);
}

}  // namespace OrbelSystem
