#pragma once
// Semicolon text tables: every line a row of cells, a cell optionally in double quotes (doubled inside).
// The format has no header rule; each reader decides what its first row means.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrderedDictionary.h"

namespace OrbelSystem {

using CSVRow = std::vector<std::string>;
using CSVTable = std::vector<CSVRow>;
using CSVDictionary = OrderedDictionary<std::string>;

class CSVFormat {
public:
    CSVFormat() = delete;

    // Rows of the text up to its first empty line (lines after it are never read). A leading byte-order
    // mark is dropped. A quoted cell without its closing quote is logged with the source and line number;
    // its row is kept (see ParseLine).
    static CSVTable ReadString(std::string_view text, std::string_view source = "text");

    // ReadString of the text resource at the path; none (and an error line) when there is none.
    static std::optional<CSVTable> ReadResources(std::string_view path);

    // Adds key and value of every two-cell row of the resource, in table order; other rows are skipped.
    // The dictionary is not cleared first; a key already present keeps its first value (logged).
    // False, dictionary untouched, when the resource is missing.
    static bool ReadResourcesDict(std::string_view path, CSVDictionary& dictionary);

    // Every line of the file to its end; an empty line gives a row without cells. None (and an error
    // line) when the file cannot be read.
    static std::optional<CSVTable> ReadFile(const std::filesystem::path& file);

    // Creates or overwrites the file: each row as its cells by ToCell followed by a line feed; UTF-8
    // without byte-order mark. False (and an error line) when the file cannot be written.
    static bool WriteFile(const std::filesystem::path& file, const CSVTable& rows);
    static bool WriteFile(const std::filesystem::path& file, const CSVDictionary& dictionary);

    // One written cell: quote, text with every quote doubled, quote, semicolon.
    static std::string ToCell(std::string_view text);

    // The cells of one line (no line-end characters in it). Every line gives a row: a quoted cell that
    // reaches the end of the line without a closing quote runs to the end of the line, so no text is lost,
    // and sets `unclosedQuote` when given.
    static CSVRow ParseLine(std::string_view line, bool* unclosedQuote = nullptr);
};

}  // namespace OrbelSystem
