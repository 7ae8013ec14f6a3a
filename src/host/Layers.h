#pragma once
// Named layers (0..31) of scene objects, for physics masks and camera culling.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace host {

class Layers {
public:
    // -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);  // "" when unnamed
    static void SetName(int layer, std::string_view name);
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
};

}  // namespace host
