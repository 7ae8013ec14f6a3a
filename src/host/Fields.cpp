/*
 * Text helpers for the field visitors: one splits a comma-separated list into names, the other
 * joins the parts of a fault line. The split names are views into the given text, which must
 * outlive them.
 */
#include "host/Fields.h"

namespace host::detail {

std::vector<std::string_view> SplitNames(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view part = text.substr(start, end - start);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\n' || part.front() == '\t'))
            part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\n' || part.back() == '\t'))
            part.remove_suffix(1);
        // Empty parts are dropped, so "A, ,B" gives two names.
        if (!part.empty()) out.push_back(part);
        start = end + 1;
    }
    return out;
}

std::string FaultLine(std::string_view prefix, std::string_view path, std::string_view message) {
    std::string line;
    // The extra 4 covers two ": " separators.
    line.reserve(prefix.size() + path.size() + message.size() + 4);
    if (!prefix.empty()) {
        line += prefix;
        line += ": ";
    }
    if (!path.empty()) {
        line += path;
        line += ": ";
    }
    line += message;
    return line;
}

}  // namespace host::detail
