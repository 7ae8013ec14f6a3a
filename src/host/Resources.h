#pragma once
// Resources by path without extension ("Dialogues/DE", "Tasks/OpenDoor"), mapped to files under
// <data>/Resources/. Loaded synchronously. Text loads are cached; a missing resource gives none.
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class Resources {
public:
    // The content folder ("data"); resources live in its "Resources" subfolder, scenes in "Scenes".
    static void SetDataRoot(const std::filesystem::path& dataDir);
    static const std::filesystem::path& DataRoot();
    static std::filesystem::path ResourceRoot() { return DataRoot() / "Resources"; }

    // The file of a resource: the first existing of path + each extension. A path that is absolute or
    // climbs out of the resource folder ("..") is refused with an error line.
    static std::optional<std::filesystem::path> Find(std::string_view path,
                                                     std::initializer_list<std::string_view> extensions);

    // Text assets: ".txt", ".csv", ".json", ".xml", then the bare name.
    static std::optional<std::string> LoadText(std::string_view path);
    static bool Exists(std::string_view path);

    static void ClearCache();

    // True when the path is a safe relative resource path.
    static bool IsSafePath(std::string_view path);
};

// Reads a whole file; none when it cannot be opened.
std::optional<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace host
