/*
 * Joins the core to the world layer. RegisterWorldTypes makes the components known under the names
 * given here, then installs two adapters through which callers reach rooms, camera, tasks and
 * walkable areas by interface alone. The adapters keep no state: they look up the current camera
 * or room on each call, so they follow a change of either and have an answer when there is none.
 */
#include "world/WorldTypes.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/CoreStatics.h"
#include "core/Neighbours.h"
#include "world/CloseUpStack.h"
#include "core/content/Content.h"
#include "core/save/SaveGameRecords.h"
#include "host/TypeRegistry.h"
#include "host/physics/PhysicsTypes.h"
#include "host/render/Camera.h"
#include "host/render/RenderTexture.h"
#include "scene/WalkableAreas.h"
#include "world/CameraTasks.h"
#include "world/ClickFeedback.h"
#include "world/DrawCable.h"
#include "world/ExclusiveVisibility.h"
#include "world/GlobalEntities.h"
#include "world/MovementArea.h"
#include "world/MovementTasks.h"
#include "world/RoomTypes.h"

namespace OrbelSystem {

namespace {
class InstalledWorldSide final : public IWorldSide {
public:
    IRoomSide* FindRoom(std::string_view roomName) override { return Room::ByName().Get(roomName); }
    host::Routine LoadGlobalEntities() override { return GlobalEntities::Load(); }
    void ClearAreaListeners() override {
        MovementArea::ClearEventListeners();
        ClickFeedback::ClearEventListeners();
    }
    // Returns false and leaves out untouched when there is no current camera, so the caller's
    // earlier value survives.
    bool CameraState(_CameraState& out) override {
        SystemCamera* camera = SystemCamera::Current();
        if (camera) out = camera->state();
        return camera != nullptr;
    }
    void SetCameraState(const _CameraState& state) override {
        // Without a current camera the state is dropped, not kept for a later one.
        if (SystemCamera* camera = SystemCamera::Current()) camera->state(state);
    }
    void FocusPlayer() override {
        if (SystemCamera* camera = SystemCamera::Current()) camera->FocusPlayer();
    }
    std::vector<std::uint8_t> TakeScreenShot() override;
    bool InSceneDrag() override {
        const SystemCamera* camera = SystemCamera::Current();
        return camera && camera->inSceneDrag();
    }
    std::shared_ptr<Scripting::Move> MoveTask(std::string_view moved, std::string_view target) override {
        return Scripting::Move::To(moved, target);
    }
    std::shared_ptr<Scripting::CharacterGrab> GrabTask(std::string_view character, std::string_view target) override {
        return Scripting::CharacterGrab::Of(character, target);
    }
    std::shared_ptr<Scripting::CharacterGrab> GiveTask(std::string_view character, std::string_view target,
                                                       const std::vector<std::string>& leaveInventory,
                                                       const std::vector<std::string>& enterInventory) override {
        return Scripting::CharacterGrab::Of(character, target)->dontAim()->give(leaveInventory)->addToInventory(enterInventory);
    }
};

// What entities and drags ask of the rooms' walkable areas.
class RoomWalkableAreas final : public IWalkableAreas {
public:
    bool HasWalkableArea(IRoomSide& room) override { return AreaOf(&room) != nullptr; }
    bool IsPointReachable(IRoomSide& room, host::Vec2 point) override {
        INavigationSupplier* area = AreaOf(&room);
        return area && area->IsPointReachable(point);
    }
    host::Vec2 GetReachablePoint(IRoomSide& room, host::Vec2 point) override {
        INavigationSupplier* area = AreaOf(&room);
        // A room without an area hands the point back unchanged, although IsPointReachable answers
        // false for it. A returned point is therefore no proof of reachability; HasWalkableArea
        // tells the two cases apart.
        return area ? area->GetReachablePoint(point) : point;
    }
    ComponentAs<IConstrainPosition> CurrentMovementArea() override {
        Content* content = Content::Instance();
        INavigationSupplier* area = AreaOf(content ? content->CurrentRoom() : nullptr);
        // The cast gives null both when there is no area and when the area does not constrain
        // positions, so callers cannot tell these apart.
        return ComponentAs<IConstrainPosition>::Of(dynamic_cast<IConstrainPosition*>(area));
    }

private:
    // Gives null for a null room, for a room side that is not a Room and for a Room without an
    // area. The public methods lean on this and test only the result.
    static INavigationSupplier* AreaOf(IRoomSide* room) {
        auto* loaded = dynamic_cast<Room*>(room);
        return loaded ? loaded->roomMovementArea() : nullptr;
    }
};

// Renders the current camera into a texture of its own pixel size and returns the picture as PNG
// bytes. An empty vector stands for failure: no camera, no view, or a picture that could not be
// written.
std::vector<std::uint8_t> InstalledWorldSide::TakeScreenShot() {
    SystemCamera* camera = SystemCamera::Current();
    host::Camera* view = camera ? camera->cam() : nullptr;
    if (!view) return {};
    host::RenderTexture picture(view->PixelWidth(), view->PixelHeight());
    camera->TakeScreenShot(picture);
    // The PNG writer writes files; the picture goes through a scratch file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("orbel-shot-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".png");
    // The scratch file is named after this adapter's address. The adapter is a single static
    // object, so later shots of the same run use the same path again.
    if (!picture.SavePng(file)) return {};
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closed before the removal, because some platforms, Windows among them, refuse to delete a
    // file that is still open.
    in.close();
    // With an error code the removal does not throw, so a scratch file that cannot be deleted does
    // not cost the caller the picture already read.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    return png;
}
}  // namespace

void RegisterWorldTypes() {
    host::RegisterPhysicsTypes();
    host::TypeRegistry<host::Component>::Register<MovementArea>("MovementArea");
    RegisterRoomTypes();
    host::TypeRegistry<host::Component>::Register<CloseUpStack>("CloseUpStack");
    RegisterCameraTasks();
    RegisterMovementTasks();
    host::TypeRegistry<host::Component>::Register<DrawCable>("DrawCable");
    host::TypeRegistry<host::Component>::Register<ExclusiveVisibility>("ExclusiveVisibility");
    // The initialiser of a local static runs once, so repeated calls add a single reset hook; the
    // comma expression merely gives it a bool to store.
    static const bool exclusiveHooked =
        (CoreStatics::AddResetHook([] { ExclusiveVisibility::stopMovement = false; }), true);
    (void)exclusiveHooked;
    // Static because Install is handed its address, which must stay valid after this function
    // returns.
    static InstalledWorldSide side;
    Neighbour<IWorldSide>::Install(&side);
    static RoomWalkableAreas areas;
    Neighbour<IWalkableAreas>::Install(&areas);
}

}  // namespace OrbelSystem
