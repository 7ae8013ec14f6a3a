/*
 * Builds tasks from JSON text and keeps the loaded ones in one process-wide registry under the
 * name they were asked for. Load tries the registry, then the resource text, which FromJsonText
 * turns into a task. Only a task that was built is registered, so a name that failed is tried
 * again at the next call. Clearing the registry drops its references, while holders of a TaskPtr
 * keep their object.
 */
#include "core/content/TaskAssets.h"

#include <string>

#include "host/JsonFields.h"
#include "host/Log.h"
#include "host/Registry.h"
#include "host/Resources.h"
#include "host/TypeRegistry.h"

namespace OrbelSystem::Scripting {

namespace {
host::Registry<TaskPtr>& Cache() {
    static host::Registry<TaskPtr> cache;
    return cache;
}
}  // namespace

TaskPtr TaskAssets::FromJsonText(std::string_view text, std::string_view contextName) {
    auto json = host::ParseJson(text, contextName);
    if (!json) return nullptr;
    host::JsonReadContext ctx;
    ctx.prefix = std::string(contextName);
    std::unique_ptr<Task> made;
    static const host::Json empty = host::Json::object();
    host::JsonReader top(ctx, empty);
    if (!top.Read(*json, made, {}) || !made) return nullptr;
    // Comes after the read, so the creation step sees the field values from the JSON.
    made->OnCreate();
    return TaskPtr(std::move(made));
}

TaskPtr TaskAssets::Load(std::string_view name) {
    if (name.empty()) return nullptr;
    if (TaskPtr* cached = Cache().Find(name)) return *cached;
    const std::string path = "Tasks/" + std::string(name);
    auto text = host::Resources::LoadText(path);
    if (!text) return nullptr;
    TaskPtr task = FromJsonText(*text, path);
    if (!task) return nullptr;
    // For "intro/Door" the task is named "Door", while the registry key stays "intro/Door".
    task->name = std::string(name.substr(name.find_last_of('/') == std::string_view::npos
                                             ? 0
                                             : name.find_last_of('/') + 1));
    Cache().Register(name, task);
    return task;
}

void TaskAssets::ClearCache() { Cache().Clear(); }

}  // namespace OrbelSystem::Scripting
