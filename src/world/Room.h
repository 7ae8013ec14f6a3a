#pragma once
// The root of a room scene, registered by its object name (= scene name = record name) while loaded and
// while a facade runs. It gives the rest of the system the room's camera, walkable area and portals,
// places inventory items into the room from its spawn templates, re-creates them on entering, hands them
// back to the inventory on leaving, sets its animator overrides while current, and applies depth scale
// and sorting to walkers.
//
// - Clones of placed items are owned by the room (children of its object) and listed in SpawnedInScene;
//   the list holds weak references, since a clone can be destroyed from elsewhere.
// - A template matches a record when its object's name equals the record's name or is a prefix of it;
//   the first match in list order wins.
// - Scene faults (no camera, two cameras, no walkable area) are one log line naming the room.
#include <string>
#include <string_view>
#include <vector>

#include "core/Future.h"
#include "core/RoomContent.h"
#include "core/content/ContentNeighbours.h"
#include "host/Component.h"
#include "host/Object.h"
#include "host/Registry.h"
#include "scene/Entity.h"
#include "world/Depth.h"
#include "world/IConstrainPosition.h"
#include "world/INavigationSupplier.h"
#include "world/RoomPortal.h"
#include "world/SystemCamera.h"

namespace OrbelSystem {

class Movement;

struct SpawnInfo {
    host::Weak<Entity> entity;  // the template that is cloned
    float scale = 1;
    bool HasFixedSpawnPosition = false;
    host::Vec3 SpawnPositionLocal{};  // in the room's local coordinates

    template <class V>
    void VisitFields(V& v) {
        v("entity", entity);
        v("scale", scale);
        v("HasFixedSpawnPosition", HasFixedSpawnPosition);
        v("SpawnPositionLocal", SpawnPositionLocal);
    }
};

// An animator switch of a named entity, set while the room is current.
struct OverwriteAnimatorBool {
    std::string entityName;
    std::string animatorBool;
    bool valueToSet = true;

    void Set() const { Apply(valueToSet); }
    void UnSet() const { Apply(!valueToSet); }

    template <class V>
    void VisitFields(V& v) {
        v("entityName", entityName);
        v("animatorBool", animatorBool);
        v("valueToSet", valueToSet);
    }

private:
    void Apply(bool value) const;
};

class Room : public host::Component, public IContentRoom, public IConstrainPosition {
public:
    enum class ClampSide { Left = 0, Right = 1, Up = 2, Down = 3 };
    struct EntityClampSide {
        std::string entity;
        ClampSide side = ClampSide::Up;
        template <class V>
        void VisitFields(V& v) {
            v("entity", entity);
            v("side", side);
        }
    };

    // The loaded rooms by scene name; an entry exists exactly while the room's scene is loaded.
    static host::Registry<Room*>& ByName() {
        static host::Registry<Room*> rooms;
        return rooms;
    }
    static Room* FromName(std::string_view name) { return ByName().Get(name); }

    // -- designer data
    bool PreventSavingOnRoomChange = false;
    float sunStrength = 1;
    bool CharacterCanMoveFreely = true;
    bool SuspendIdleTimer_ = false;  // "SuspendIdleTimer"
    bool addBlackScreenDelay = false;
    float delayAmount = 1;
    bool clampBubbles = false;
    ClampSide globalClamping = ClampSide::Up;
    std::vector<EntityClampSide> clampedCharacters;
    std::vector<SpawnInfo> Spawnables;  // close-up stacks append theirs at their creation
    std::vector<OverwriteAnimatorBool> AnimationOverwrites;

    template <class V>
    void VisitFields(V& v) {
        v("PreventSavingOnRoomChange", PreventSavingOnRoomChange);
        v("sunStrength", sunStrength);
        v("CharacterCanMoveFreely", CharacterCanMoveFreely);
        v("SuspendIdleTimer", SuspendIdleTimer_);
        v("addBlackScreenDelay", addBlackScreenDelay);
        v("delayAmount", delayAmount);
        v("clampBubbles", clampBubbles);
        v("globalClamping", globalClamping);
        v("clampedCharacters", clampedCharacters);
        v("Spawnables", Spawnables);
        v("AnimationOverwrites", AnimationOverwrites);
    }

    // -- run-time state
    std::vector<host::Weak<Entity>> SpawnedInScene;
    std::vector<std::pair<std::string, ClampSide>> clampedCharactersDictionary;

    // -- look-ups
    RoomContent* content() const { return RoomContent::FromName(GetObject()->Name()); }
    const RoomContent* CloseUpOfRecord() const;
    // The records named by the record's close-up list, in order (none for an unknown name).
    std::vector<RoomContent*> CloseUps() const;
    // The first room camera on the root or below it, cached while it lives.
    SystemCamera* Camera();
    INavigationSupplier* roomMovementArea();
    void roomMovementArea(INavigationSupplier* area);
    std::vector<RoomPortal*> portals() const { return GetObject()->GetComponentsInChildren<RoomPortal>(true); }
    bool IsPlaced(const AbstractEntityContent& record) const { return record.SpawnedInScene() == name(); }

    // -- placing
    bool PlaceEntityIfPossible(AbstractEntityContent& record, host::Vec3 worldPosition, bool triggering,
                               Future<host::Object*>* spawned = nullptr);
    host::Vec3 Constrain(host::Vec3 position) override;

    // -- what the facade drives
    std::string name() const override { return GetObject()->Name(); }
    bool IsCloseUp() const override {
        const RoomContent* record = content();
        return record && record->IsCloseUp();
    }
    std::string CloseUpOf() const override {
        const RoomContent* record = content();
        return record ? record->CloseUpOf() : std::string();
    }
    bool SuspendIdleTimer() const override { return SuspendIdleTimer_; }
    float BlackScreenDelay() const override { return addBlackScreenDelay ? delayAmount : 0; }
    bool PreventsSavingOnRoomChange() const override { return PreventSavingOnRoomChange; }
    float SunStrength() const override { return sunStrength; }
    void RemoveEntityIfPlaced(AbstractEntityContent& record) override;
    void ApplyDepth(IMovementSide& walker) override;
    void Enter() override;
    void EnterPortals(std::string_view enterFrom) override {
        for (RoomPortal* portal : portals()) portal->Enter(enterFrom);
    }
    void ActivateCamera() override { SystemCamera::SetActiveCamera(Camera()); }
    host::Camera* camera() override {
        SystemCamera* system = Camera();
        return system ? system->cam() : nullptr;
    }
    bool RemovedSpawned() override;
    void ResetAnimations() override {
        for (const OverwriteAnimatorBool& overwrite : AnimationOverwrites) overwrite.UnSet();
    }
    IMiniGame* miniGame() override { return GetObject()->GetComponentInChildren<IMiniGame>(true); }

    DepthScaler* depthScaler();
    const std::vector<host::Weak<DepthMarker>>& depthMarkers();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    const SpawnInfo* TemplateFor(std::string_view recordName) const;
    Entity* Clone(const SpawnInfo& info, AbstractEntityContent& record);
    void Spawn(const SpawnInfo& info, AbstractEntityContent& record, host::Vec3 position,
               Future<host::Object*>* spawned);
    void ConstrainDrags(host::Object& copy);
    void CheckScene() const;

    host::Weak<SystemCamera> camera_;
    host::Weak<host::Component> movementArea_;
    INavigationSupplier* movementAreaAs_ = nullptr;
    host::Weak<DepthScaler> depthScaler_;
    bool noDepthScaler_ = false;
    bool depthMarkersFound_ = false;
    std::vector<host::Weak<DepthMarker>> depthMarkers_;
    bool registered_ = false;
};

HOST_ENUM(Room::ClampSide, Left, Right, Up, Down);

}  // namespace OrbelSystem
