/*
 * Sets a scene's names and lists its live roots.
 */
#include "host/Scene.h"

#include "host/Object.h"

namespace host {

// name_ is declared before path_, so already set here.
Scene::Scene(World& world, std::string name, std::string path)
    : world_(&world), name_(std::move(name)), path_(path.empty() ? name_ : std::move(path)) {}

// Deleting roots_ needs the complete Object, included here.
Scene::~Scene() = default;

std::vector<Object*> Scene::RootObjects() const {
    std::vector<Object*> out;
    for (auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

}  // namespace host
