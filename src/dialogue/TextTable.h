#pragma once
// Semicolon text tables as the resources hold them: cells split at ";", optional double quotes around a
// cell (doubled quotes inside), reading stops at the first empty line. Cells are not trimmed.
// A thin face over the engine core's table reader with the row shapes the dialogue code uses.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace OrbelSystem {

using TableRows = std::vector<std::vector<std::string>>;

struct TextTable {
    static TableRows ReadString(std::string_view text);
    // A missing resource logs "Could not load Text Resource at Resouces path " + path and gives no rows.
    static TableRows ReadResources(std::string_view path);
    // Rows of exactly two cells as key and value; false when the resource is missing. A key given
    // twice keeps its first value and is warned about.
    static bool ReadResourcesDict(std::string_view path, std::map<std::string, std::string>& dictionary);
};

}  // namespace OrbelSystem
