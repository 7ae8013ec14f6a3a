#pragma once
// Faults in designer data name the scene and the object path, so a designer can find them.
#include <string>
#include <string_view>

#include "host/Log.h"
#include "host/Object.h"
#include "host/Scene.h"

namespace OrbelSystem {

inline std::string SceneFaultLine(const host::Object& object, std::string_view fault) {
    std::string line = object.GetScene() ? object.GetScene()->Name() : std::string("(no scene)");
    line += ": ";
    line += object.HierarchyPath();
    line += ": ";
    line += fault;
    return line;
}

inline void SceneWarning(const host::Object& object, std::string_view fault) {
    host::Log::Warning(SceneFaultLine(object, fault));
}

}  // namespace OrbelSystem
