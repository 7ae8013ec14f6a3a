#pragma once
// Task assets: JSON files under the resource folder, loaded by "Tasks/" + name, each kind named by its
// registered type name ({"type": "Sequence", "tasks": [{"type": "Wait", "secs": 2}]}). An asset is loaded
// once and then shared by every user.
#include <string_view>

#include "core/content/Task.h"

namespace OrbelSystem::Scripting {

struct TaskAssets {
    // The asset at resource path "Tasks/" + name, loaded on first use; none (logged when the file is
    // there but faulty) otherwise.
    static TaskPtr Load(std::string_view name);
    // A task from JSON text; contextName names the source in fault lines. Runs the creation steps.
    static TaskPtr FromJsonText(std::string_view text, std::string_view contextName);
    static void ClearCache();
};

}  // namespace OrbelSystem::Scripting
