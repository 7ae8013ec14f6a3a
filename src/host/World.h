#pragma once
// The running game world: scenes of objects, the player loop and the routine scheduler.
//
// Frame order (World::Step):
//   1. advance time (scaled, unscaled, frame count)
//   2. fixed steps: component fixed steps, then systems (physics and its trigger notifications)
//   3. systems' input processing (pointer and UI dispatch)
//   4. pending start steps, then component per-frame steps
//   5. pending start steps, then routines waiting for a frame, for seconds or for a predicate
//   6. late-frame steps
//   7. systems' rendering
//   8. routines waiting for the end of the frame; systems' end of frame
//   9. deferred destruction of objects and components, removal of unloaded scenes
// Steps 2, 4 and 6 reach every active component with such a step in creation order, whatever the hierarchy;
// components made during a step's pass wait for the next pass. A frame walks only the components whose type
// has the step, so a room's idle frame costs what its busy components cost, not what it holds.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "host/NameIndex.h"
#include "host/Object.h"
#include "host/Scene.h"
#include "host/Scheduler.h"
#include "host/System.h"
#include "host/Time.h"

namespace host {

class SceneManager;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world of this thread; tests make one per case.
    static World& Current();
    static World* CurrentOrNull();

    // Objects. Without a parent the object goes to the active scene (made on demand).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // Deep copy: name, components' declared fields, children. References into the copied tree are remapped
    // to the copies; references outside it are kept.
    Object* Instantiate(const Object& original, Object* parent = nullptr, bool keepWorldPosition = false);
    Object* Instantiate(const Object& original, Object* parent, Vec3 position);
    void DestroyImmediate(Object* object);

    // Scenes.
    Scene* CreateScene(std::string name, std::string path = {});
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* scene) { activeScene_ = scene; }
    Scene* FindScene(std::string_view nameOrPath) const;
    std::vector<Scene*> Scenes() const;  // loaded, in load order
    // Moves a root object into the scene that survives scene loads.
    void KeepAcrossSceneLoads(Object* object);
    Scene* KeptScene();
    // Marks the scene unloaded now and frees its objects at the end of the frame.
    void UnloadScene(Scene* scene);
    SceneManager& Scenes_() { return *sceneManager_; }

    // Lookups over loaded scenes (active objects only).
    Object* FindObject(std::string_view name) const;
    template <class T> T* FindFirst() const {
        T* found = nullptr;
        ForEachActiveObject([&](const Object& o) { found = o.GetComponent<T>(); return !found; });
        return found;
    }
    template <class T> std::vector<T*> FindAll() const {
        std::vector<T*> out;
        ForEachActiveObject([&](const Object& o) {
            for (auto* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // The same components without making a list; the visitor may return false to stop.
    template <class T, class F> void ForEachComponent(F&& visit) const {
        ForEachActiveObject([&](const Object& o) { return o.ForEachComponent<T>(visit); });
    }
    template <class F> void ForEachActiveObject(F&& f) const {
        for (auto& s : scenes_) {
            if (!s->loaded_) continue;
            for (auto& r : s->roots_)
                if (!r->VisitTree(false, f)) return;
        }
    }

    // Player loop.
    void Step(float deltaSeconds);
    void Quit();  // application-quit steps of every live component
    void FocusChanged(bool focused);  // focus steps of every live component
    TimeState& Time() { return time_; }
    const TimeState& Time() const { return time_; }
    Scheduler& GetScheduler() { return scheduler_; }

    // Systems are stepped in the order added; the world does not own them.
    void AddSystem(System* system);
    void RemoveSystem(System* system);

private:
    friend class Object;
    friend class Component;
    friend class Scene;
    friend class SceneBuild;
    friend class NameIndex;

    enum StepKind : std::uint8_t { kFixedStep, kFrameStep, kLateFrameStep, kStepKinds };
    // The created, undestroyed components whose type has one step, in creation order. Leaving makes a gap,
    // closed at step 9, so a pass in progress keeps its places.
    struct StepList {
        struct Entry {
            Component* component;
            Object* object;  // its object, so the walk can fetch both at once
        };
        std::vector<Entry> entries;
        size_t gaps = 0;
    };

    void RegisterLive(Component* c);
    void HasNoStep(Component& c, StepKind step);  // the base's empty step was reached
    void LeaveStep(Component& c, StepKind step);
    void DropStepped(Component& c);  // destroyed or freed: no further steps
    void QueueStart(Component* c);
    void RunPendingStarts();
    void QueueDestroy(Object* o);
    void QueueDestroy(Component* c);
    void RunDestruction();
    void FreeObject(std::unique_ptr<Object> object);
    void FreeComponentHooks(Component* c);
    Scene* EnsureActiveScene();
    Scene* AdoptScene(std::unique_ptr<Scene> scene);  // a scene made apart joins the loaded ones
    template <class F> void ForEachStepped(StepKind step, F&& f);

    TimeState time_;
    double fixedAccumulator_ = 0;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* keptScene_ = nullptr;
    std::unique_ptr<SceneManager> sceneManager_;
    mutable NameIndex names_;
    std::vector<Component*> live_;  // created components in creation order; null slots compacted at step 9
    size_t liveGaps_ = 0;
    std::array<StepList, kStepKinds> stepLists_;
    // A bit per step, cleared by the base's. Keyed on the type's own record (a pointer, hashed for free); a
    // type with two records only has its bits cleared twice. Nodes stay put, so components keep a pointer.
    std::unordered_map<const std::type_info*, std::uint8_t> stepsOfType_;
    std::vector<Component*> startQueue_;
    std::vector<Object*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<System*> systems_;
    World* previous_ = nullptr;
};

}  // namespace host
