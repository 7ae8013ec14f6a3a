#pragma once
// Putting one entity onto another. A Snapable sits on a draggable entity, a SnapTarget beside a DropArea.
// The connection is only the entry of the relation "snappedTo" (source = the snapped object's name,
// target = the target's name); the components keep no copy and react to the relation's changes, which
// reach the snapable first, then the target.
//
// - A drop (or hover) of a fitting snapable raises the game event "snap" [object, target], whose default
//   action connects; an unfitting one raises "combine" [object, target]; an occupied target does nothing.
// - Dragging a snapped object raises "unsnap" [target, object] and holds the drag still until its default
//   action releases the object. One snap per press (CurrentInteractionHadSnapEvent, cleared at each press).
// - A SnapConnector turns a snap into an entry of another relation table (by default "poweredBy"); a
//   table name that is not registered is logged and connects nothing.
#include <string>
#include <vector>

#include "host/Component.h"
#include "host/Event.h"
#include "host/Fields.h"
#include "host/Object.h"
#include "host/audio/AudioClip.h"
#include "scene/DropArea.h"
#include "scene/LookDirection.h"

namespace OrbelSystem {

class Snapable;
class SnapTarget;
struct ConnectionChangeEventData;

struct SnapEventData {
    enum class Type { Connect = 0, Disconnect = 1 };
    Snapable* snapable = nullptr;
    SnapTarget* snapTarget = nullptr;
    Type type = Type::Connect;
};
using SnapEvent = host::Event<const SnapEventData&>;

// What a snap and an unsnap sound like and which states they set; on both sides of a snap.
struct SnapFeedback {
    bool SuppressSnapSound = false;
    host::AudioClipPtr SnapSound;
    bool SuppressUnSnapSound = false;
    host::AudioClipPtr UnSnapSound;
    host::Weak<EntityState> SnappedState;
    host::Weak<EntityState> UnSnappedState;

    template <class V>
    void VisitFields(V& v) {
        v("SuppressSnapSound", SuppressSnapSound);
        host::ClipField(v, "SnapSound", SnapSound);
        v("SuppressUnSnapSound", SuppressUnSnapSound);
        host::ClipField(v, "UnSnapSound", UnSnapSound);
        v("SnappedState", SnappedState);
        v("UnSnappedState", UnSnappedState);
    }
};

class Snapable : public host::Component, public IEntityBehaviour, public SnapFeedback {
public:
    std::vector<std::string> SnapTypes;
    host::Vec3 SnapPivot;
    bool _SyncTargetRotation = false;
    bool SyncSnapTargetLayer = false;
    int SnapTargetLayerOffset = 1;
    bool SyncPosition = false;
    bool ignoreDepth = false;

    template <class V>
    void VisitFields(V& v) {
        SnapFeedback::VisitFields(v);
        v("SnapTypes", SnapTypes);
        v("SnapPivot", SnapPivot);
        v("_SyncTargetRotation", _SyncTargetRotation);
        v("SyncSnapTargetLayer", SyncSnapTargetLayer);
        v("SnapTargetLayerOffset", SnapTargetLayerOffset);
        v("SyncPosition", SyncPosition);
        v("ignoreDepth", ignoreDepth);
    }

    static inline bool CurrentInteractionHadSnapEvent = false;
    SnapEvent Change;

    // The snapable of the entity registered under the name; none for an empty or unknown name.
    static Snapable* FromName(std::string_view name);
    static Snapable* Of(Entity* entity);
    std::string name();

    std::string description() const override;
    host::Component& component() override { return *this; }
    Entity* entity() override;
    Dragable* dragable();

    SnapTarget* SnappedTo();
    void SnappedTo(SnapTarget* target);
    bool IsAttached() { return SnappedTo() != nullptr; }
    void Snap(SnapTarget* target, bool triggering);
    void UnSnap(bool triggering);
    void SetTargetPosition(SnapTarget* target);
    void SetLayerFromSnapTarget(SnapTarget* target);
    void ResetTargetPosition();
    void _HandleSnapToConnectionChange(const ConnectionChangeEventData& e);
    void HandleDragStart(const DragAndDropEventData& data);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnLateFrame() override;

private:
    host::Weak<Entity> entity_;
    host::Weak<Dragable> dragable_;
    host::Weak<Dragable> subscribedTo_;
};

class SnapTarget : public host::Component, public IEntityBehaviour, public SnapFeedback {
public:
    enum class SnapMode { None = 0, ByDrop = 1, ByHooverEnter = 2 };
    enum class SnapOnHooverBehaviour { RemainDragged = 0, EndDrag = 1, ResetDrag = 2 };
    enum class UnSnapMode { None = 0, ByDrop = 1, ByHooverExit = 2, ByDrag = 4 };

    bool ResetInteractionOnUnsnap = false;
    LookDirection lookDirectionOnSnap = LookDirection::DoNotSet;
    bool TriggerSnapEvent = true;
    bool TriggerUnSnapEvent = true;
    std::vector<std::string> SnapTypes;
    bool UnSnapWhenDisabled = false;
    SnapMode snapMode = SnapMode::ByDrop;
    SnapOnHooverBehaviour WhenSnapByHoover = SnapOnHooverBehaviour::RemainDragged;
    UnSnapMode unsnapMode = UnSnapMode::ByDrag;
    host::Vec3 LocalSnapPosition;
    host::Weak<host::Object> _SnapFrame;
    bool SyncSnapped = false;

    template <class V>
    void VisitFields(V& v) {
        SnapFeedback::VisitFields(v);
        v("ResetInteractionOnUnsnap", ResetInteractionOnUnsnap);
        v("lookDirectionOnSnap", lookDirectionOnSnap);
        v("TriggerSnapEvent", TriggerSnapEvent);
        v("TriggerUnSnapEvent", TriggerUnSnapEvent);
        v("SnapTypes", SnapTypes);
        v("UnSnapWhenDisabled", UnSnapWhenDisabled);
        v("snapMode", snapMode);
        v("WhenSnapByHoover", WhenSnapByHoover);
        v("unsnapMode", unsnapMode);
        v("LocalSnapPosition", LocalSnapPosition);
        v("_SnapFrame", _SnapFrame);
        v("SyncSnapped", SyncSnapped);
    }

    SnapEvent Change;

    static SnapTarget* FromName(std::string_view name);
    static SnapTarget* Of(Entity* entity);
    // "" when the target, its entity or its record is missing.
    std::string name();

    std::string description() const override;
    host::Component& component() override { return *this; }
    Entity* entity() override;
    DropArea* dropArea();

    Snapable* SnappedHere();
    void SnappedHere(Snapable* snapable);
    bool SomethingAttached() { return SnappedHere() != nullptr; }
    host::Object& SnapFrame();
    host::Vec3 SnapPosition(Snapable* snap);
    bool CanSnap(Snapable* snapable);
    void HandleDrop(const DragAndDropEventData& data);
    void Snap(Snapable* source, bool triggering);
    void UnSnap(bool triggering);
    void TriggerUnSnap() { UnSnap(TriggerUnSnapEvent); }
    void ResetTargetPosition();
    void _HandleSnapToConnectionChange(const ConnectionChangeEventData& e);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override;

private:
    host::Weak<Entity> entity_;
    host::Weak<DropArea> dropArea_;
};
HOST_FLAGS(SnapTarget::SnapMode, None, ByDrop, ByHooverEnter);
HOST_ENUM(SnapTarget::SnapOnHooverBehaviour, RemainDragged, EndDrag, ResetDrag);
HOST_FLAGS(SnapTarget::UnSnapMode, None, ByDrop, ByHooverExit, ByDrag);

class SnapConnector : public host::Component {
public:
    enum class Direction { Input = 0, BiDirectional = 1, Output = 2 };
    Direction direction = Direction::BiDirectional;
    std::string ConnectionType = "poweredBy";

    template <class V>
    void VisitFields(V& v) {
        v("direction", direction);
        v("ConnectionType", ConnectionType);
    }

    Entity* entity();
    SnapConnector* connected() const { return connected_.Get(); }
    void HandleSnap(const SnapEventData& data);

protected:
    void OnStart() override;

private:
    host::Weak<Entity> entity_;
    host::Weak<SnapConnector> connected_;
};
HOST_ENUM(SnapConnector::Direction, Input, BiDirectional, Output);

// Routes every change of "snappedTo" to the snapable, then the target; kept behind the record update.
void RouteSnapChanges();

}  // namespace OrbelSystem
