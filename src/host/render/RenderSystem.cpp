/*
 * Keeps a screen-sized frame for a world and draws it through the chosen device. Constructor and
 * destructor keep the world's system list and a process-wide list in step, and Current() searches
 * the latter.
 */
#include "host/render/RenderSystem.h"

#include <algorithm>
#include <vector>

#include "host/World.h"
#include "host/render/RenderPipeline.h"
#include "host/render/Screen.h"

namespace host {
namespace {
std::vector<std::pair<World*, RenderSystem*>>& Systems() {
    static std::vector<std::pair<World*, RenderSystem*>> systems;
    return systems;
}
}  // namespace

RenderSystem::RenderSystem(World& world) : world_(world) {
    world_.AddSystem(this);
    Systems().push_back({&world_, this});
}

RenderSystem::~RenderSystem() {
    world_.RemoveSystem(this);
    std::erase_if(Systems(), [this](auto& p) { return p.second == this; });
}

RenderSystem* RenderSystem::Current() {
    World* w = World::CurrentOrNull();
    // Searched from the back, so the newest system wins when a world has several.
    for (auto it = Systems().rbegin(); it != Systems().rend(); ++it)
        if (it->first == w) return it->second;
    return nullptr;
}

void RenderSystem::Render() { RenderNow(); }

void RenderSystem::RenderNow() {
    // After a resize the software renderer needs the target again, because its clip still has the
    // old bounds.
    if (frame_.Width() != Screen::Width() || frame_.Height() != Screen::Height()) {
        frame_.Resize(Screen::Width(), Screen::Height());
        software_.SetTarget(frame_);
    }
    RenderDevice& device = Device();
    RenderFrame(world_, device);
    device.Present();
}

}  // namespace host
