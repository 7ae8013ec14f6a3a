#include "dialogue/TextTable.h"

#include "host/Log.h"
#include "host/Resources.h"

namespace OrbelSystem {
namespace {

std::string Undouble(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        out += cell[i];
        if (cell[i] == '"' && i + 1 < cell.size() && cell[i + 1] == '"') ++i;
    }
    return out;
}

std::vector<std::string> SplitLine(std::string_view line) {
    std::vector<std::string> cells;
    size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == '"') {
            size_t close = line.find("\";", pos + 1);
            if (close != std::string_view::npos) {
                cells.push_back(Undouble(line.substr(pos + 1, close - pos - 1)));
                pos = close + 2;
            } else {
                // A quoted last cell runs to the end of the line less its first and last character.
                size_t length = line.size() - pos;
                cells.push_back(length >= 2 ? Undouble(line.substr(pos + 1, length - 2)) : std::string());
                pos = line.size();
            }
        } else {
            size_t semi = line.find(';', pos);
            if (semi == std::string_view::npos) semi = line.size();
            cells.emplace_back(line.substr(pos, semi - pos));
            pos = semi + 1;
        }
    }
    return cells;
}

}  // namespace

TableRows TextTable::ReadString(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    TableRows rows;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        if (line.empty()) break;
        rows.push_back(SplitLine(line));
        pos = end;
        if (pos < text.size() && text[pos] == '\r') {
            ++pos;
            if (pos < text.size() && text[pos] == '\n') ++pos;
        } else if (pos < text.size()) {
            ++pos;
        }
    }
    return rows;
}

TableRows TextTable::ReadResources(std::string_view path) {
    auto text = host::Resources::LoadText(path);
    if (!text) {
        host::Log::Error("Could not load Text Resource at Resouces path " + std::string(path));
        return {};
    }
    return ReadString(*text);
}

bool TextTable::ReadResourcesDict(std::string_view path, std::map<std::string, std::string>& dictionary) {
    auto text = host::Resources::LoadText(path);
    if (!text) {
        host::Log::Error("Could not load Text Resource at Resouces path " + std::string(path));
        return false;
    }
    for (auto& row : ReadString(*text)) {
        if (row.size() != 2) continue;
        if (!dictionary.emplace(row[0], row[1]).second) {
            host::Log::Warning("Duplicate key '" + row[0] + "' in " + std::string(path) + "; keeping the first");
        }
    }
    return true;
}

}  // namespace OrbelSystem
