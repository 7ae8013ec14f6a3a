#pragma once
// Small scripts that make a room react without a flow (outside the framework's namespace, as designers
// put them on scene objects):
// - ContinuousEventListener: on every triggered game event of its verb that involves all its entries,
//   changes skins, states and the enabled flag of entities, before any listener consumes the event.
// - AreaAnimationBool / AreaGazeDirection: trigger areas that change a target entity when a named entity
//   walks in or out (an animator bool, skins, enabled entities, clothes / the gaze).
// - DisableDuringRoomChange hides objects during room changes; PauseAudioWhenGamePaused pauses a source
//   with the game; SkinFromIcon gives a character the skin named like its icon; PlaySound starts the source
//   on its object one second after its start.
// Names without a record and targets not loaded change nothing, without a message.
#include <string>
#include <vector>

#include "core/SceneSide.h"
#include "host/Component.h"
#include "host/Fields.h"
#include "host/physics/PhysicsHandlers.h"
#include "scene/GazeDirection.h"

namespace OrbelSystem {
class Entity;
class GameEvent;
}  // namespace OrbelSystem

namespace host {
class AudioSource;
}

class ContinuousEventListener : public host::Component {
public:
    struct EventObject {
        std::string name;  // entity or category
        bool wholeCategory = true;
        std::string newSkin;
        std::string newState;
        bool disable = false;
        std::vector<EventObject> entitiesToChange;

        template <class V>
        void VisitFields(V& v) {
            v("name", name);
            v("wholeCategory", wholeCategory);
            v("newSkin", newSkin);
            v("newState", newState);
            v("disable", disable);
            v("entitiesToChange", entitiesToChange);
        }
        // With a category name and no target every member; with a target that record; else the named one.
        void ApplyChanges(const std::string& target) const;
    };

    std::string eventType;
    std::vector<EventObject> EventObjects;

    template <class V>
    void VisitFields(V& v) {
        v("eventType", eventType);
        v("EventObjects", EventObjects);
    }

    void ApplySetup(const OrbelSystem::GameEvent& evt);

protected:
    void OnStart() override;
    void OnDestroy() override;
};

class AreaAnimationBool : public host::Component, public host::ITriggerHandler2D {
public:
    struct SlotSetup {
        std::string groupName;
        std::string clothNameOnEnter;
        std::string clothNameOnExit;
        bool ignoreDeactivate = false;
        template <class V>
        void VisitFields(V& v) {
            v("groupName", groupName);
            v("clothNameOnEnter", clothNameOnEnter);
            v("clothNameOnExit", clothNameOnExit);
            v("ignoreDeactivate", ignoreDeactivate);
        }
    };

    std::string triggerEntity;
    std::string targetEntity;
    std::string boolToSet;
    std::string skinToSetOnEnter;
    std::string skinToSetOnExit;
    bool resetWhenDestroyed = true;
    bool reverseOnExit = true;
    std::vector<std::string> entitiesToEnable;
    std::vector<std::string> entitiesToDisable;
    std::vector<SlotSetup> slotsToSet;
    bool active = false;

    template <class V>
    void VisitFields(V& v) {
        v("triggerEntity", triggerEntity);
        v("targetEntity", targetEntity);
        v("boolToSet", boolToSet);
        v("skinToSetOnEnter", skinToSetOnEnter);
        v("skinToSetOnExit", skinToSetOnExit);
        v("resetWhenDestroyed", resetWhenDestroyed);
        v("reverseOnExit", reverseOnExit);
        v("entitiesToEnable", entitiesToEnable);
        v("entitiesToDisable", entitiesToDisable);
        v("slotsToSet", slotsToSet);
    }

    void Activate() { active = true; }
    void OnTriggerEnter2D(host::Collider2D& other) override;
    void OnTriggerExit2D(host::Collider2D& other) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Apply(host::Collider2D& other, bool entering);
};

class AreaGazeDirection : public host::Component, public host::ITriggerHandler2D {
public:
    std::string triggerEntity;
    std::string targetEntity;
    OrbelSystem::GazeDirection::Direction gazeOnEnter = OrbelSystem::GazeDirection::Direction::Forward;
    OrbelSystem::GazeDirection::Direction gazeOnExit = OrbelSystem::GazeDirection::Direction::Forward;
    bool active = false;

    template <class V>
    void VisitFields(V& v) {
        v("triggerEntity", triggerEntity);
        v("targetEntity", targetEntity);
        v("gazeOnEnter", gazeOnEnter);
        v("gazeOnExit", gazeOnExit);
    }

    void Activate() { active = true; }
    void OnTriggerEnter2D(host::Collider2D& other) override;
    void OnTriggerExit2D(host::Collider2D& other) override;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Gaze(host::Collider2D& other, OrbelSystem::GazeDirectionKind direction);
};

class DisableDuringRoomChange : public host::Component {
public:
    std::vector<host::Weak<host::Object>> targetedObjects;

    template <class V>
    void VisitFields(V& v) {
        v("targetedObjects", targetedObjects);
    }

    void HandleBeginRoomChange() { SetTargets(false); }
    void HandleEndRoomChange() { SetTargets(true); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void SetTargets(bool active);
};

class PauseAudioWhenGamePaused : public host::Component {
public:
    bool wasPlaying = false;

    void HandlePause();
    void HandleResume();

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    host::AudioSource* source();
    host::Weak<host::AudioSource> source_;
};

class SkinFromIcon : public host::Component {
public:
    void SyncSelectedSkin();

protected:
    void OnStart() override { SyncSelectedSkin(); }
    void OnEnable() override { SyncSelectedSkin(); }
};

class PlaySound : public host::Component {
protected:
    void OnStart() override;
};
