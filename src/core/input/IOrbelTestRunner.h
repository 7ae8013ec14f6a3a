#pragma once
// What the input module needs of a play-test replayer.
namespace host {
class PointerEventData;
}

namespace OrbelSystem {

class IOrbelTestRunner {
public:
    // The replayer created last, which the input module reads; set and cleared by the replayer.
    static inline IOrbelTestRunner* current = nullptr;

    virtual ~IOrbelTestRunner() = default;
    // Advances the replay to now and prepares this frame's replayed pointer.
    virtual void UpdateSimulatedPointer() = 0;
    // This frame's replayed pointer, or none while the replayed pointer is not down. The replayer owns it.
    virtual host::PointerEventData* currentPointerEvent() = 0;
    virtual bool currentPointerEventIsDown() = 0;
    virtual bool currentPointerEventIsUp() = 0;
    virtual bool testRunning() = 0;
};

}  // namespace OrbelSystem
