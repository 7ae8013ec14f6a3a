#pragma once
// Loads and unloads scenes by name. A scene name maps to data/Scenes/<name>.json ("Garden1",
// "Scenes/Flow" -> data/Scenes/Flow.json). Loading alone unloads every scene but the one kept across loads.
// Asynchronous operations finish in a later frame; their activation can be held back. An asynchronous load
// reads and parses its file on a thread of its own meanwhile, and the frames it waits make its objects and read
// their fields, within a budget per frame, seen by no one; the frame that activates it makes what is left (it
// waits for the reading when that is not done yet) and runs the creation steps. Whatever was done before,
// activation gives the same scene. Scenes can be prepared ahead (read and made the same way, seen by no one)
// for later asynchronous loads of the same names, which take them and otherwise run as any other.
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/SceneLoader.h"

namespace host {

class ReadScene;
class Scene;
class World;

enum class LoadSceneMode { Single, Additive };

class SceneOperation {
public:
    bool IsDone() const { return done_; }
    float Progress() const { return progress_; }
    // While false, a loaded scene waits at progress 0.9 and is not activated.
    bool allowSceneActivation = true;
    Scene* GetScene() const { return scene_; }
    bool Failed() const { return failed_; }
    // Routines wait for it with co_await host::Until([op] { return op->IsDone(); }).
    std::function<bool()> DonePredicate() const;

private:
    friend class SceneManager;
    std::string name_;
    LoadSceneMode mode_ = LoadSceneMode::Additive;
    bool unload_ = false;
    bool done_ = false;
    bool failed_ = false;
    float progress_ = 0;
    int framesWaited_ = 0;
    Scene* scene_ = nullptr;
    std::future<std::shared_ptr<ReadScene>> read_;  // the file being read, for a load begun asynchronously
    std::shared_ptr<ReadScene> readDone_;            // ...and once read, kept until the scene is made
    SceneBuildPtr build_;                            // its scene, being made while the operation waits
};

class SceneManager {
public:
    explicit SceneManager(World& world) : world_(world) {}
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Immediate load: objects exist and their creation steps have run when this returns. None on failure.
    Scene* LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive);
    std::shared_ptr<SceneOperation> UnloadSceneAsync(std::string_view name);
    bool UnloadScene(std::string_view name);
    bool IsLoaded(std::string_view name) const;
    // Reads and makes the scene ahead for the next LoadSceneAsync of that name. Several wait prepared at once,
    // made in the order prepared, as the loads that follow one another will want them (a game's scene, then
    // the scenes it loads). A load alone drops, with what they made, the scenes prepared before the one it
    // takes, or all of them when it takes none; beyond kMostPrepared the one prepared first goes.
    void Prepare(std::string_view name);
    static constexpr std::size_t kMostPrepared = 8;
    bool IsPrepared(std::string_view name) const;

    // File of a scene name; none when it does not exist or the name is not a safe relative path.
    static std::string ScenePath(std::string_view name);

    // Advances pending operations; called by the world at the end of each frame.
    void Update();
    // How long each frame may wait for the files of waiting loads and make their objects (one piece at least).
    void SetBuildBudget(std::chrono::microseconds perFrame) { buildBudget_ = perFrame; }

private:
    Scene* Activate(SceneOperation& op);
    void BeginBuild(SceneOperation& op);  // takes the read file, waiting for it when need be
    void BuildWaiting(std::chrono::steady_clock::time_point deadline);
    void FreeOffFrame(std::shared_ptr<ReadScene> read);
    std::shared_ptr<SceneOperation> StartReading(std::string_view name, LoadSceneMode mode);
    std::vector<std::shared_ptr<SceneOperation>>::iterator FindPrepared(std::string_view name);
    World& world_;
    std::vector<std::shared_ptr<SceneOperation>> pending_;
    std::vector<std::future<void>> freeing_;  // read files' parsed texts, freed off the frame
    // Held, among the pending ones, until a load takes them; first prepared first. One let go here is dropped
    // by BuildWaiting once nothing holds it.
    std::vector<std::shared_ptr<SceneOperation>> prepared_;
    std::chrono::microseconds buildBudget_{250};
};

}  // namespace host
