#pragma once
// Text helpers shared by the subsystems.
#include <string>
#include <string_view>

namespace OrbelSystem {

struct StringUtil {
    // The text in double quotes, its own double quotes turned into single quotes; "" for an empty text.
    static std::string Stringify(std::string_view text);
    // Ordinal comparison by UTF-16 code units of the UTF-8 texts: the difference of the first differing
    // code units, else the difference of the lengths in code units. Invalid bytes count as U+FFFD.
    static int Compare(std::string_view a, std::string_view b);
};

}  // namespace OrbelSystem
