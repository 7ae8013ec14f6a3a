#pragma once
// Base of everything attached to a scene object. The world calls the hooks at fixed moments of the frame
// (see World.h for the order). Routines started by a component belong to it: they stop when its object
// is deactivated or destroyed, not when the component is merely disabled.
// The base's empty fixed, frame and late-frame steps tell the world that the type has no such step, so it
// stops calling them for every component of the type: an override never calls the base's step.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "host/Identity.h"
#include "host/Routine.h"

namespace host {

class Object;
class World;

class Component : public Identity {
public:
    Component() = default;
    ~Component() override;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object* GetObject() const { return object_; }
    World& GetWorld() const;

    // Disabled components receive no per-frame calls and no notifications; their routines go on.
    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and past its creation step.
    bool IsActiveAndEnabled() const;

    // Starts a routine: it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Destroys this component at the end of the frame.
    void Destroy();
    bool IsDestroyed() const { return !IsAlive(); }

    template <class T> T* GetComponent() const;

    // A system keeps a pointer to this component: freeing its object asks only such components to leave it.
    bool HeldBySystem() const { return heldBySystem_; }

protected:
    void SetHeldBySystem(bool held) { heldBySystem_ = held; }

    // Hooks. Creation runs once, at the object's first activation; Start once before the first frame step.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnFixedStep();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The app's window gained or lost the input focus (on a phone: sent to the background, where it may be
    // ended without a quit).
    virtual void OnApplicationFocus(bool /*focused*/) {}

private:
    friend class Object;
    friend class World;
    friend class Scheduler;
    friend class SceneBuild;
    friend class CloneImpl;

    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyCalled_ = false;
    bool heldBySystem_ = false;
    size_t liveIndex_ = kNoIndex;
    size_t stepIndex_[3] = {kNoIndex, kNoIndex, kNoIndex};  // places in the world's lists of fixed, frame, late steps
    std::uint8_t* stepsOfType_ = nullptr;  // the world's step bits for this type, set when it goes live
    std::shared_ptr<RoutineState> routines_;  // the latest started; each links to the one before (nextOfOwner)
};

}  // namespace host
