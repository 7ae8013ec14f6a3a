#pragma once
// A loaded scene: a named set of root objects. Scenes are created by the scene manager (SceneManager.h).
#include <memory>
#include <string>
#include <vector>

#include "host/Identity.h"

namespace host {

class Object;
class World;

class Scene : public Identity {
public:
    Scene(World& world, std::string name, std::string path);
    ~Scene() override;

    const std::string& Name() const { return name_; }  // "Garden1", "Flow"
    const std::string& Path() const { return path_; }  // "Garden1", "Scenes/Flow"
    bool IsLoaded() const { return loaded_; }
    std::vector<Object*> RootObjects() const;
    World& GetWorld() const { return *world_; }

private:
    friend class World;
    friend class Object;
    friend class SceneManager;
    friend class SceneBuild;
    friend class CloneImpl;
    friend class NameIndex;
    World* world_;
    std::string name_;
    std::string path_;
    bool loaded_ = true;
    bool unloading_ = false;
    std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace host
