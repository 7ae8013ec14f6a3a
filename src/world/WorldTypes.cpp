#include "world/WorldTypes.h"

#include "core/Neighbours.h"
#include "host/TypeRegistry.h"
#include "host/physics/PhysicsTypes.h"
#include "world/GlobalEntities.h"
#include "world/MovementArea.h"
#include "world/RoomTypes.h"

namespace OrbelSystem {

namespace {
// The room camera keeps no state and takes no pictures yet: a save holds a zero camera state and no picture.
class InstalledWorldSide final : public IWorldSide {
public:
    IRoomSide* FindRoom(std::string_view roomName) override { return Room::ByName().Get(roomName); }
    host::Routine LoadGlobalEntities() override { return GlobalEntities::Load(); }
    void ClearAreaListeners() override { MovementArea::ClearEventListeners(); }
    bool CameraState(_CameraState&) override { return false; }
    void SetCameraState(const _CameraState&) override {}
    std::vector<std::uint8_t> TakeScreenShot() override { return {}; }
};
}  // namespace

void RegisterWorldTypes() {
    host::RegisterPhysicsTypes();
    host::TypeRegistry<host::Component>::Register<MovementArea>("MovementArea");
    RegisterRoomTypes();
    static InstalledWorldSide side;
    Neighbour<IWorldSide>::Install(&side);
}

}  // namespace OrbelSystem
