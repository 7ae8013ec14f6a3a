/*
 * Finds keys by walking the list from the front; writes go through GetOrAddParasite and reads
 * through Find, so reading never adds an entry.
 */
#include "core/Parasite.h"

#include "core/TextConversions.h"
#include "host/NumberText.h"

namespace OrbelSystem {

Parasite* ParasiteList::GetOrAddParasite(std::string_view key) {
    for (auto& p : items)
        if (p.Key == key) return &p;
    items.push_back(Parasite{std::string(key), std::nullopt});
    return &items.back();
}

const Parasite* ParasiteList::Find(std::string_view key) const {
    for (const auto& p : items)
        if (p.Key == key) return &p;
    return nullptr;
}

void ParasiteList::SetString(std::string_view key, std::string_view value) {
    // A key set twice keeps its one entry and its place in the list; only the value is replaced.
    GetOrAddParasite(key)->Value = std::string(value);
}

void ParasiteList::SetFloat(std::string_view key, float value) {
    SetString(key, host::FloatToText(value));
}

std::string ParasiteList::GetString(std::string_view key) const {
    const Parasite* p = Find(key);
    return p && p->Value ? *p->Value : std::string();
}

float ParasiteList::GetFloat(std::string_view key) const {
    const Parasite* p = Find(key);
    if (!p || !p->Value) return 0.0f;
    // White space is trimmed before parsing, so padding alone does not turn a number into 0.
    return host::ParseFloat(TextConversions::TrimWhiteSpace(*p->Value)).value_or(0.0f);
}

}  // namespace OrbelSystem
