/*
 * Reacts to game events and ground contacts around a watering can whose filled flag is a saved
 * book variable. The pump fills it, while flowers and falls empty it. The two components share no
 * reference to each other; that variable is their only link, read and written through the
 * WateringCan functions.
 */
#include "books/minigames/WateringMiniGame.h"

#include "books/content/BookVariables.h"
#include "books/minigames/SnapModeSetups.h"
#include "core/AbstractEntityContent.h"
#include "core/EntityCategory.h"
#include "core/content/Content.h"
#include "core/content/GameEvent.h"
#include "host/Log.h"
#include "host/anim/ParticleSystem.h"
#include "host/audio/AudioSource.h"
#include "scene/Dragable.h"
#include "scene/Entity.h"

namespace OrbelSystem {

namespace {
constexpr const char* kCan = "WateringCan_Garden_FlowerBed";
constexpr const char* kCanFilled = "WateringCan_Garden_FlowerBed_Filled";
constexpr const char* kPump = "Pump_Garden_FlowerBed";
constexpr const char* kPumpHandle = "PumpHandle_Garden_FlowerBed";
constexpr const char* kFlowers = "Flowers_Garden_FlowerBed";
}  // namespace

bool WateringCan::Filled() { return BookVariables::ReadBoolean(kCanFilled); }
void WateringCan::Filled(bool value) { BookVariables::WriteBoolean(kCanFilled, value); }

void WateringMiniGame::OnCreate() {
    // Removing first leaves a single subscription even if this step runs twice; a double one would
    // handle each event twice.
    Content::TriggeredGameEvent().Remove(*this);
    Content::TriggeredGameEvent().Add(*this, [this](const GameEvent& evt) { HandleGameEvent(evt); });
}

void WateringMiniGame::OnDestroy() { Content::TriggeredGameEvent().Remove(*this); }

void WateringMiniGame::OnStart() { SnapRules::WateringPump.Current().ApplyTo(PumpSnapTarget.Get()); }

void WateringMiniGame::HandleGameEvent(const GameEvent& evt) {
    if (evt.Action != "use") return;
    // Exactly one object is required: a use of the handle together with something else falls
    // through to the flower check.
    if (evt.Objects.size() == 1 && evt.Objects[0] == kPumpHandle) {
        Content::DoDefaultEventAction();
        host::Log::Info("Playing Particles");
        if (host::ParticleSystem* water = pumpWaterParticles.Get()) water->Play();
        if (host::AudioSource* sound = wateringSound.Get()) sound->Play();
        const AbstractEntityContent* can = AbstractEntityContent::FromName(kCan);
        // The water runs on every use of the handle; only the filling depends on the can's place.
        if (can && can->IsAttachedTo(kPump)) {
            host::Log::Info("Filling can");
            WateringCan::Filled(true);
        }
        // Without this return the pump's event would go on to the flower check, which can empty
        // the can just filled.
        return;
    }
    const EntityCategory* flowers = EntityCategory::FromName(kFlowers);
    if (!flowers || !evt.InvolvedObjectOfType(*flowers)) return;
    // Emptied before the can is looked up, so the flag is cleared even when no record of it is
    // found.
    WateringCan::Filled(false);
    if (AbstractEntityContent* can = AbstractEntityContent::FromName(kCan)) {
        Entity* entity = Entity::FromName(kCan);
        const Dragable* drag = entity ? entity->GetComponent<Dragable>() : nullptr;
        // A can with no entity or no drag component counts as not dragged and goes to "Rest".
        can->state(drag && drag->isDragged() ? "Dragged" : "Rest");
    }
    Dragable::CurrentInteractionHadDragEvent = false;
    Snapable::CurrentInteractionHadSnapEvent = false;
}

void WateringCanFallDown::OnCollisionEnter2D(const host::Collision2D& collision) {
    if (collision.otherTag != "Ground") return;
    // The first contact is swallowed whole: a can that is full when the room loads neither spills
    // nor fails on landing.
    if (!hadFirstDropSound) {
        // Landing after the room loads is no fall.
        hadFirstDropSound = true;
        return;
    }
    if (host::AudioSource* sound = dropped.Get()) sound->Play();
    if (!WateringCan::Filled()) return;
    // Emptied before the event is raised, so its listeners see an empty can, and a bounce back
    // onto the ground plays the sound but does not fail again.
    WateringCan::Filled(false);
    if (host::ParticleSystem* spill = SpillParticles.Get()) spill->Emit(10);
    GameEvent::TriggerEvent("fail", {});
}

}  // namespace OrbelSystem
