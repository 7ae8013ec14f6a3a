/*
 * Compares and merges parameter dictionaries, taking a null pointer as an absent one.
 */
#include "dialogue/ParameterUtil.h"

namespace OrbelSystem {

bool ParameterUtil::Match(const Parameters* parameters, const Parameters* reference) {
    if (!reference) return true;
    if (!parameters) return false;
    // Extra keys in parameters do not matter, so an empty reference matches every dictionary that
    // is present.
    for (const auto& [key, value] : *reference) {
        auto it = parameters->find(key);
        if (it == parameters->end() || it->second != value) return false;
    }
    return true;
}

void ParameterUtil::Include(const Parameters* toInclude, Parameters* includeInto) {
    if (!toInclude || !includeInto) return;
    for (const auto& [key, value] : *toInclude) (*includeInto)[key] = value;
}

}  // namespace OrbelSystem
