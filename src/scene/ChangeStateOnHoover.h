#pragma once
// Hovering as progress over time: while its drop area is hovered by a fitting dragged object (moving
// enough, when asked), the hovered time grows, and each threshold it crosses switches the entity's state
// or raises the game event "use" [entity, dragged]. Every counting frame also uses up the press's drop.
// The time is kept in a parasite of the record (key: description()), so it survives rooms and saves.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "scene/DropArea.h"

namespace host {
class AudioSource;
}

namespace OrbelSystem {

struct ChangeStateOnHooverSettings {
    float Threshold = 0;  // seconds of hovered time
    host::Weak<EntityState> SwitchToState;
    bool TriggerEvent = false;

    template <class V>
    void VisitFields(V& v) {
        v("Threshold", Threshold);
        v("SwitchToState", SwitchToState);
        v("TriggerEvent", TriggerEvent);
    }
};

class ChangeStateOnHoover : public host::Component, public IEntityBehaviour {
public:
    enum class MovementType { NoMovement = 0, YAxis = 1, XAxis = 2, AnyAxis = 3, Circular = 4 };

    MovementType movementType = MovementType::NoMovement;
    float movementThreshold = 1;  // per second
    std::vector<std::string> TriggeredByDragTypes;
    std::vector<ChangeStateOnHooverSettings> Changes;
    bool ResetOnHooverLeave = false;
    bool ResetWhenDisabled = false;
    bool DontChangeWhileInteractionBlocked = true;
    std::vector<std::string> Conditions;  // saved variables; a false one stops all progress
    float HooveredTime = 0;
    bool UseAudioFeedback = false;

    template <class V>
    void VisitFields(V& v) {
        v("movementType", movementType);
        v("movementThreshold", movementThreshold);
        v("TriggeredByDragTypes", TriggeredByDragTypes);
        v("Changes", Changes);
        v("ResetOnHooverLeave", ResetOnHooverLeave);
        v("ResetWhenDisabled", ResetWhenDisabled);
        v("DontChangeWhileInteractionBlocked", DontChangeWhileInteractionBlocked);
        v("Conditions", Conditions);
        v("HooveredTime", HooveredTime);
        v("UseAudioFeedback", UseAudioFeedback);
    }

    std::string description() const override;
    host::Component& component() override { return *this; }
    Entity* entity() override;
    DropArea* dropArea();
    host::AudioSource* audioSource();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    bool Counts();
    bool ConditionsHold() const;
    float Movement(host::Vec3 from, host::Vec3 to) const;
    void Progress(Dragable& dragged, float dt);
    void Store();

    host::Vec3 lastHooverPosition_;
    bool hasLastHooverPosition_ = false;
    host::Weak<Entity> entity_;
    host::Weak<DropArea> dropArea_;
    host::Weak<host::AudioSource> audioSource_;
};
HOST_ENUM(ChangeStateOnHoover::MovementType, NoMovement, YAxis, XAxis, AnyAxis, Circular);

}  // namespace OrbelSystem
