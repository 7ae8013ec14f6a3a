/*
 * Reads text tables through CSVFormat and, for key and value files, folds the rows into a map.
 */
#include "dialogue/TextTable.h"

#include "core/CSVFormat.h"
#include "host/Log.h"

namespace OrbelSystem {

TableRows TextTable::ReadString(std::string_view text) { return CSVFormat::ReadString(text); }

TableRows TextTable::ReadResources(std::string_view path) { return CSVFormat::ReadResources(path).value_or(TableRows{}); }

bool TextTable::ReadResourcesDict(std::string_view path, std::map<std::string, std::string>& dictionary) {
    auto rows = CSVFormat::ReadResources(path);
    if (!rows) return false;
    for (auto& row : *rows) {
        // Rows with another cell count are skipped without a message.
        if (row.size() != 2) continue;
        // emplace never overwrites, so a key already in the caller's map also keeps its value and
        // is warned about.
        if (!dictionary.emplace(row[0], row[1]).second) {
            host::Log::Warning("Duplicate key '" + row[0] + "' in " + std::string(path) + "; keeping the first");
        }
    }
    return true;
}

}  // namespace OrbelSystem
