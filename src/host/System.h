#pragma once
// A world-wide service stepped by the player loop at its own phases (physics, input, rendering, audio).
namespace host {

class Object;

class System {
public:
    virtual ~System() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void ProcessInput() {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    // An object is about to be freed (its weak references already read none).
    virtual void ObjectFreed(Object& /*object*/) {}
};

}  // namespace host
