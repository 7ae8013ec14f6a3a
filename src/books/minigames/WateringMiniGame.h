#pragma once
// The garden's flower bed. At its start step it sets the pump's snap rules by reading mode (SnapModeSetups.h);
// from its creation it watches every triggered game event beside the flow, consuming none:
// - "use" of the pump handle alone runs the event's default action, plays the water and its sound, and
//   fills the watering can when the can is snapped to the pump;
// - another "use" that involves a flower empties the can and puts it back to "Dragged" or "Rest", and the
//   ongoing press counts as having neither dragged nor snapped.
// WateringCanFallDown on the can: its first ground contact after the room loads is silent; every later one
// plays the drop sound, and a full can spills (10 particles), is emptied and raises the game event "fail".
// The can's filled flag is the saved WateringCan_Garden_FlowerBed_Filled, so it survives rooms and saves.
#include "host/Component.h"
#include "host/Identity.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "host/physics/PhysicsHandlers.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

class GameEvent;

namespace WateringCan {
bool Filled();
void Filled(bool value);
}  // namespace WateringCan

class WateringMiniGame : public host::Component {
public:
    host::Weak<host::ParticleSystem> pumpWaterParticles;
    host::Weak<SnapTarget> PumpSnapTarget;
    host::Weak<host::AudioSource> wateringSound;

    template <class V>
    void VisitFields(V& v) {
        v("pumpWaterParticles", pumpWaterParticles);
        v("PumpSnapTarget", PumpSnapTarget);
        v("wateringSound", wateringSound);
    }

    void HandleGameEvent(const GameEvent& evt);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
};

class WateringCanFallDown : public host::Component, public host::ICollisionHandler2D {
public:
    host::Weak<host::ParticleSystem> SpillParticles;
    host::Weak<host::AudioSource> dropped;

    template <class V>
    void VisitFields(V& v) {
        v("SpillParticles", SpillParticles);
        v("dropped", dropped);
    }

    bool hadFirstDropSound = false;
    void OnCollisionEnter2D(const host::Collision2D& collision) override;
};

}  // namespace OrbelSystem
