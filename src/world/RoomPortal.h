#pragma once
// A door or an entry point of a room. As a door (IsExit) it is the door entity's default action: a tap
// turns the player to it, raises "leave" (whose default action leaves: an animation, grab or delay of the
// player, the door opening, the room change to the connected room). As an entry it places its entity
// (normally the player) when the room is entered from the connected room, or as the start point, with
// facing, camera and arrival animation, opening the door and closing it again behind the arrival. It keeps
// the door's open state on the door entity's record.
//
// - A connected room that names no known room changes nothing and holds no gate (only the flow jump runs);
//   it is logged once per tap.
// - The closing behind an arrival waits for the fade-in only when there is a fader.
// - When several portals place the same entity, the last one in the room's order wins.
#include <string>
#include <string_view>

#include "core/content/Content.h"
#include "host/Component.h"
#include "host/Object.h"
#include "host/Routine.h"
#include "host/audio/AudioClip.h"
#include "scene/EntityContracts.h"
#include "scene/LookDirection.h"

namespace OrbelSystem {

class Entity;

class RoomPortal : public host::Component, public IDefaultAction {
public:
    bool IsEntry = true;
    LookDirection LookDirectionOnEnter = LookDirection::DoNotSet;
    bool IsStartPoint = false;
    bool IsExit = false;
    std::string _ConnectedRoom;
    std::string AffectedEntity;
    bool TriggerEvent = true;
    std::string JumpToQuestOnEnter;
    bool delayOnEnter = false;
    float delayTime = 0.2f;
    bool playGrabOnEnter = false;
    bool playAnimationOnEnter = false;
    std::string animationName;
    std::string openState = "open";
    std::string closeState = "close";
    bool _isOpen = false;
    host::Weak<Entity> _DoorEntity;
    bool _suppressOpenSound = false;
    host::AudioClipPtr OpenSound;
    bool _suppressCloseSound = false;
    host::AudioClipPtr CloseSound;
    bool CloseAfterEnter = true;
    float WaitBeforeCloseAfterEnter = 1;
    bool playGrabOnExit = false;
    bool IsSkipEntry = false;
    bool preventInteractionBeforeClosed = false;

    template <class V>
    void VisitFields(V& v) {
        v("IsEntry", IsEntry);
        v("LookDirectionOnEnter", LookDirectionOnEnter);
        v("IsStartPoint", IsStartPoint);
        v("IsExit", IsExit);
        v("_ConnectedRoom", _ConnectedRoom);
        v("AffectedEntity", AffectedEntity);
        v("TriggerEvent", TriggerEvent);
        v("JumpToQuestOnEnter", JumpToQuestOnEnter);
        v("delayOnEnter", delayOnEnter);
        v("delayTime", delayTime);
        v("playGrabOnEnter", playGrabOnEnter);
        v("playAnimationOnEnter", playAnimationOnEnter);
        v("animationName", animationName);
        v("openState", openState);
        v("closeState", closeState);
        v("_isOpen", _isOpen);
        v("_DoorEntity", _DoorEntity);
        v("_suppressOpenSound", _suppressOpenSound);
        host::ClipField(v, "OpenSound", OpenSound);
        v("_suppressCloseSound", _suppressCloseSound);
        host::ClipField(v, "CloseSound", CloseSound);
        v("CloseAfterEnter", CloseAfterEnter);
        v("WaitBeforeCloseAfterEnter", WaitBeforeCloseAfterEnter);
        v("playGrabOnExit", playGrabOnExit);
        v("IsSkipEntry", IsSkipEntry);
        v("preventInteractionBeforeClosed", preventInteractionBeforeClosed);
    }

    // -- derived
    // The record's leadsTo when the portal's entity has a record that names one, else _ConnectedRoom.
    std::string ConnectedRoom() const;
    Entity* entity() const;
    Entity* DoorEntity() const;
    // The entity's marker, else the entity, else the portal's own object.
    host::Vec3 position() const;
    bool suppressOpenSound() const { return !OpenSound && _suppressOpenSound; }
    bool suppressCloseSound() const { return !CloseSound && _suppressCloseSound; }

    // -- the door
    bool isOpen() const { return _isOpen; }
    void isOpen(bool value);
    void Open();
    void OpenSilent() { isOpen(true); }
    void Close();
    void CloseSilent() { isOpen(false); }
    void ToggleContainer() { _isOpen ? Close() : Open(); }

    // -- leaving (the tap) and arriving
    void DefaultAction() override;
    bool actionActive() const override { return IsExit; }
    std::string description() const override { return "leave room"; }
    host::Component& component() override { return *this; }
    // With the room left ("" when there was none).
    void Enter(std::string_view enterFrom);
    // Whether an arrival from that room places the portal's entity.
    bool Places(std::string_view enterFrom) const;

protected:
    void OnStart() override;

private:
    void Leave();
    void ChangeRoom();
    void JumpToQuest() const;
    host::Routine CloseAfterArrival();
};

}  // namespace OrbelSystem
