/*
 * Maps layer numbers to names through one table of 32 strings that all the methods share, so a
 * name changed by SetName shows in every later lookup and mask.
 */
#include "host/Layers.h"

#include <array>

namespace host {
namespace {

std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        n[8] = "navMesh";
        n[9] = "navMeshIgnore";
        n[10] = "navMeshConcave";
        n[11] = "Outline";
        return n;
    }();
    return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, slot 3 in the initial table.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string_view name) {
    if (layer >= 0 && layer < 32) Names()[static_cast<size_t>(layer)] = std::string(name);
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    // Unknown names add no bit. With the initial table, "Water" and "UI" give 1 << 4 | 1 << 5,
    // which is 0x30.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
    return mask;
}

}  // namespace host
