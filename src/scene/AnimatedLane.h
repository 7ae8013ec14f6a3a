#pragma once
// A conveyor of decorative clones (clouds, cars, fish): random templates are cloned at the lane's position
// at random spacings, moved along `Direction` at `Speed` and destroyed beyond `RemoveAfterDistance`. With
// `Prespawn` the lane starts filled, as if it had been running. It stands still while the game is paused.
// A lane without templates, speed, direction or spacing is refused with a warning and stays inactive.
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/Math.h"

namespace OrbelSystem {

class AnimatedLane : public host::Component {
public:
    host::Vec3 Direction;  // its length scales the speed
    float Speed = 1;
    std::vector<host::Weak<host::Object>> Templates;
    std::vector<host::Weak<host::Object>> Spawned;  // oldest first
    float MinDistance = 10;
    float MaxDistance = 20;
    float NextDistance = 0;
    float RemoveAfterDistance = 200;
    bool Prespawn = true;
    bool SetLayer = false;
    int LayerToSet = 50;

    template <class V>
    void VisitFields(V& v) {
        v("Direction", Direction);
        v("Speed", Speed);
        v("Templates", Templates);
        v("MinDistance", MinDistance);
        v("MaxDistance", MaxDistance);
        v("RemoveAfterDistance", RemoveAfterDistance);
        v("Prespawn", Prespawn);
        v("SetLayer", SetLayer);
        v("LayerToSet", LayerToSet);
    }

    void SpawnNew();
    void MoveLane(float deltaTime);
    // The lane has what it needs to run (checked at its start).
    bool IsRunning() const { return usable_; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    bool Usable() const;
    bool usable_ = false;
};

}  // namespace OrbelSystem
