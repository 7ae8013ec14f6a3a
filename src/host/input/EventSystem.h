#pragma once
// The scene's event system: once per frame, in the input phase of the player loop, it runs the first active
// input module on its object. The most recently enabled event system is the current one; only it runs.
#include <vector>

#include "host/Component.h"
#include "host/System.h"
#include "host/input/RaycastResult.h"

namespace host {

class PointerEventData;
class PointerInputModule;

class EventSystem : public Component {
public:
    // A press becomes a drag once the pointer has moved this many pixels from where it went down.
    int pixelDragThreshold = 10;

    template <class V> void VisitFields(V& v) { v("pixelDragThreshold", pixelDragThreshold); }

    static EventSystem* Current();

    // Every active ray caster's hits under the pointer, ordered (see Raycaster.h).
    void RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const;
    PointerInputModule* CurrentInputModule() const;

    // One frame of input processing (the player loop calls it; tests may too).
    void Tick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Stepper : System {
        EventSystem* owner = nullptr;
        void ProcessInput() override { owner->Tick(); }
    };
    Stepper stepper_;
};

}  // namespace host
