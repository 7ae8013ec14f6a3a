#pragma once
// Stores a bake with the scene data and reads it back. Reading checks every field and index and names the
// source and the fault in the log instead of trusting the file.
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "world/MovementAreaPoint.h"

namespace OrbelSystem {

nlohmann::json BakedNavMeshToJson(const BakedNavMesh& baked);
std::optional<BakedNavMesh> BakedNavMeshFromJson(const nlohmann::json& data, std::string_view source);

}  // namespace OrbelSystem
