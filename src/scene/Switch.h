#pragma once
// An entity as a switch. Switch is the default action of the entity's state: a tap makes the player look
// at it, reach for it (outside close-ups, unless suppressed), flips the record's switched-on flag and raises
// "switchOn" or "switchOff" [switch]. The lights below it follow the record's IsOn (switched on and powered
// through "poweredBy") every frame, so a power change by a snap shows without a switch event; the entity's
// own state and other entities' states follow the flag.
//
// - ActionBeforeDialogue: the switch flips first (at the grab's peak) and the event follows without a
//   default action, so a flow sees the switch already changed. Without it the event comes first and the
//   flipping is its default action, which a flow may delay or prevent.
// - The flag lives only in the record; the switch keeps no copy and follows the record's changes by name,
//   so a record replaced by a load is followed too.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Fields.h"
#include "host/audio/AudioClip.h"
#include "scene/Entity.h"
#include "scene/EntityContracts.h"
#include "scene/Light.h"
#include "scene/Snapping.h"

namespace OrbelSystem {

struct SwitchChangeEventData;

// Something that can be switched on and off and may need power.
class ISwitchable {
public:
    virtual ~ISwitchable() = default;
    virtual bool IsOn() const = 0;
    virtual bool IsSwitchedOn() const = 0;
    virtual void IsSwitchedOn(bool value) = 0;
    virtual bool IsPowered() const = 0;
};

struct SwitchSideEffect {
    host::Weak<Entity> AffectedEntity;
    std::string OnState;   // empty: unchanged when switched on
    std::string OffState;  // empty: unchanged when switched off
    template <class V>
    void VisitFields(V& v) {
        v("AffectedEntity", AffectedEntity);
        v("OnState", OnState);
        v("OffState", OffState);
    }
};

class Switch : public host::Component, public IDefaultAction, public ISwitchable {
public:
    // -- designer data
    bool _Active = true;
    bool SuppressSwitchOnSound = false;
    host::AudioClipPtr SwitchOnSound;  // none: the default switch-on sound
    bool SuppressSwitchOffSound = false;
    host::AudioClipPtr SwitchOffSound;
    bool setStates = true;
    std::string onState;
    std::string offState;
    std::vector<SwitchSideEffect> SideEffects;
    bool SuppressGrabAnimation = false;
    bool ActionBeforeDialogue = true;

    template <class V>
    void VisitFields(V& v) {
        v("_Active", _Active);
        v("SuppressSwitchOnSound", SuppressSwitchOnSound);
        host::ClipField(v, "SwitchOnSound", SwitchOnSound);
        v("SuppressSwitchOffSound", SuppressSwitchOffSound);
        host::ClipField(v, "SwitchOffSound", SwitchOffSound);
        v("setStates", setStates);
        v("onState", onState);
        v("offState", offState);
        v("SideEffects", SideEffects);
        v("SuppressGrabAnimation", SuppressGrabAnimation);
        v("ActionBeforeDialogue", ActionBeforeDialogue);
    }

    // -- ISwitchable: the record's flags; all false without a record
    bool IsOn() const override;
    bool IsSwitchedOn() const override;
    void IsSwitchedOn(bool value) override;
    bool IsPowered() const override;

    // -- IDefaultAction
    void DefaultAction() override;
    bool actionActive() const override { return _Active; }
    std::string description() const override { return "Switch on or off"; }
    host::Component& component() override { return *this; }

    Entity* entity() const;
    // Every light below the switch, inactive ones included; looked up again while there is none.
    // The light sources below the switch, inactive ones included, gathered while none are known.
    const std::vector<host::Weak<LightSource>>& lights();
    void SwitchOn(bool suppressSound = false);
    void SwitchOff(bool suppressSound = false);
    void ToggleSwitch(bool suppressSound);
    void ToggleSwitch() { ToggleSwitch(false); }
    void _HandleSwitchChange(const SwitchChangeEventData& data);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    AbstractEntityContent* record() const;
    void ShowPower();
    void ShowOwnState(bool on);
    void FollowFlag(bool on);

    mutable host::Weak<Entity> entity_;
    std::vector<host::Weak<LightSource>> _lights;
};

}  // namespace OrbelSystem
