#pragma once
// The parameter algebra of word templates. A null pointer stands for an absent dictionary.
#include <map>
#include <string>

namespace OrbelSystem {

using Parameters = std::map<std::string, std::string, std::less<>>;

struct ParameterUtil {
    // True when every key of reference is in parameters with an equal value; an absent reference matches.
    static bool Match(const Parameters* parameters, const Parameters* reference);
    // Writes every pair of toInclude into includeInto, replacing existing values.
    static void Include(const Parameters* toInclude, Parameters* includeInto);
};

}  // namespace OrbelSystem
