/*
 * Reads and writes text tables whose cells are separated by semicolons and may be quoted. Text
 * from a resource or a file loses its byte order mark, is split into lines by ForEachLine and into
 * cells by ParseLine; the dictionary reader then takes rows of two cells as key and value. Writing
 * goes through ToCell, which quotes every cell. ReadString stops at the first empty line, whereas
 * ReadFile keeps such a line as a row without cells. A failed load or write is logged and returned
 * as an empty optional or false.
 */
#include "core/CSVFormat.h"

#include <fstream>

#include "host/Log.h"
#include "host/Resources.h"

namespace OrbelSystem {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A mark left in place would become part of the first cell, and a quote right after it would not
// be seen as an opening quote.
std::string_view StripBom(std::string_view text) {
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());
    return text;
}

std::string Unquote(std::string_view inner) {
    std::string out;
    out.reserve(inner.size());
    for (size_t i = 0; i < inner.size(); ++i) {
        out.push_back(inner[i]);
        // Skips the second quote of a pair, so a""b becomes a"b; a single quote is kept as it is.
        if (inner[i] == '"' && i + 1 < inner.size() && inner[i + 1] == '"') ++i;
    }
    return out;
}

// Calls visit(line) for each line: lines end at LF, CR or CR LF; a final line end adds no empty line.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            visit(text.substr(pos));
            return;
        }
        if (!visit(text.substr(pos, end - pos))) return;
        pos = end + 1;
        // CR LF counts as one line end; without this step the LF would yield an extra empty line,
        // which ends the table in ReadString.
        if (text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
    }
}

// Parses one line of a table into `rows`; an unclosed quote is worth a warning, the row is kept.
void AddRow(std::string_view line, std::string_view source, size_t lineNumber, CSVTable& rows) {
    bool unclosedQuote = false;
    rows.push_back(CSVFormat::ParseLine(line, &unclosedQuote));
    if (unclosedQuote)
        host::Log::Warning("Quoted cell without closing quote in " + std::string(source) + " line " +
                           std::to_string(lineNumber) + "; the cell runs to the end of the line.");
}

void ReportMissingResource(std::string_view path) {
    host::Log::Error("Could not load Text Resource at Resouces path " + std::string(path));
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    // Binary mode keeps the LF line ends as written on every platform; an existing file is
    // replaced.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        host::Log::Error("Could not write text table " + file.string());
        return false;
    }
    return true;
}

}  // namespace

CSVRow CSVFormat::ParseLine(std::string_view line, bool* unclosedQuote) {
    if (unclosedQuote) *unclosedQuote = false;
    CSVRow cells;
    size_t pos = 0;
    while (pos < line.size()) {
        if (line[pos] == '"') {
            // The cell closes at the first quote followed by a semicolon, so a plain semicolon
            // inside the quotes belongs to it: "a;b";c gives a;b and c.
            const size_t close = line.find("\";", pos + 1);
            if (close != std::string_view::npos) {
                cells.push_back(Unquote(line.substr(pos + 1, close - pos - 1)));
                pos = close + 2;
                continue;
            }
            // The cell runs to the end of the line, whose last character is its closing quote; a lone
            // opening quote as the last character is an empty cell. Without a closing quote the cell keeps
            // everything after the opening quote.
            if (pos + 1 == line.size()) {
                cells.emplace_back();
            } else if (line.back() == '"') {
                // Leaves out the opening and the closing quote: for x;"ab" pos is 2 and the size
                // 6, so 6 - 2 - 2 = 2 characters remain, ab.
                cells.push_back(Unquote(line.substr(pos + 1, line.size() - pos - 2)));
            } else {
                cells.push_back(Unquote(line.substr(pos + 1)));
                if (unclosedQuote) *unclosedQuote = true;
            }
            break;
        }
        const size_t semi = line.find(';', pos);
        if (semi == std::string_view::npos) {
            cells.emplace_back(line.substr(pos));
            break;
        }
        cells.emplace_back(line.substr(pos, semi - pos));
        // A semicolon at the very end closes the last cell and opens no new one: a;;b has three
        // cells, a; has one.
        pos = semi + 1;
    }
    return cells;
}

CSVTable CSVFormat::ReadString(std::string_view text, std::string_view source) {
    CSVTable rows;
    size_t lineNumber = 0;
    ForEachLine(StripBom(text), [&](std::string_view line) {
        ++lineNumber;
        if (line.empty()) return false;
        AddRow(line, source, lineNumber, rows);
        return true;
    });
    return rows;
}

std::optional<CSVTable> CSVFormat::ReadResources(std::string_view path) {
    auto text = host::Resources::LoadText(path);
    if (!text) {
        ReportMissingResource(path);
        return std::nullopt;
    }
    return ReadString(*text, path);
}

bool CSVFormat::ReadResourcesDict(std::string_view path, CSVDictionary& dictionary) {
    if (!host::Resources::Exists(path)) {
        ReportMissingResource(path);
        return false;
    }
    auto rows = ReadResources(path);
    if (!rows) return false;
    for (auto& row : *rows) {
        // Rows without exactly two cells are skipped without a warning and do not change the
        // result.
        if (row.size() != 2) continue;
        if (!dictionary.Add(row[0], std::move(row[1])))
            host::Log::Warning("Duplicate key '" + row[0] + "' in text table " + std::string(path) +
                               "; the first value is kept.");
    }
    return true;
}

std::optional<CSVTable> CSVFormat::ReadFile(const std::filesystem::path& file) {
    auto text = host::ReadFileText(file);
    if (!text) {
        host::Log::Error("Could not read text table " + file.string());
        return std::nullopt;
    }
    const std::string source = file.string();
    CSVTable rows;
    size_t lineNumber = 0;
    ForEachLine(StripBom(*text), [&](std::string_view line) {
        ++lineNumber;
        AddRow(line, source, lineNumber, rows);
        return true;
    });
    return rows;
}

// Each quote inside is doubled, which Unquote reverses: a"b is written as "a""b"; with its closing
// semicolon.
std::string CSVFormat::ToCell(std::string_view text) {
    std::string cell;
    cell.reserve(text.size() + 3);
    cell.push_back('"');
    for (char c : text) {
        cell.push_back(c);
        if (c == '"') cell.push_back('"');
    }
    cell += "\";";
    return cell;
}

bool CSVFormat::WriteFile(const std::filesystem::path& file, const CSVTable& rows) {
    std::string text;
    for (const auto& row : rows) {
        // Every cell, the last included, ends with a semicolon; ParseLine adds no empty cell for
        // the final one.
        for (const auto& cell : row) text += ToCell(cell);
        text.push_back('\n');
    }
    return WriteText(file, text);
}

bool CSVFormat::WriteFile(const std::filesystem::path& file, const CSVDictionary& dictionary) {
    std::string text;
    // Each entry becomes a row of two cells, the shape ReadResourcesDict accepts.
    for (const auto& [key, value] : dictionary) {
        text += ToCell(key);
        text += ToCell(value);
        text.push_back('\n');
    }
    return WriteText(file, text);
}

}  // namespace OrbelSystem
