#pragma once
// The small record of one room scene that exists whether or not the scene is loaded. Registers itself
// by name; the owner keeps it alive and the registry forgets it when it is destroyed.
#include <string>
#include <string_view>
#include <vector>

#include "core/RecordTasks.h"
#include "core/SceneSide.h"
#include "host/Registry.h"

namespace OrbelSystem {

class RoomContent {
public:
    static host::Registry<RoomContent*>& ByName();
    // The registered record, or null for an empty or unknown name.
    static RoomContent* FromName(std::string_view name) { return ByName().Get(name); }
    static std::string NameOf(const RoomContent* room) { return room ? room->name() : std::string(); }
    // The loaded room scene object of the record; null when its scene is not loaded.
    static IRoomSide* ToRoom(const RoomContent* room) {
        return room ? SceneSide::FindRoom(room->name()) : nullptr;
    }

    RoomContent() = default;
    explicit RoomContent(std::string_view roomName, std::string closeUpOf = {}, std::vector<std::string> closeUps = {})
        : _CloseUpOf(std::move(closeUpOf)), CloseUps(std::move(closeUps)) {
        name(roomName);
    }
    RoomContent(const RoomContent&) = delete;
    RoomContent& operator=(const RoomContent&) = delete;
    ~RoomContent();

    const std::string& name() const { return _name; }
    void name(std::string_view value);

    const std::string& CloseUpOf() const { return _CloseUpOf; }
    // Designer data: the parent room of a close-up (applied with the content's start values).
    void CloseUpOf(std::string_view parent) { _CloseUpOf = std::string(parent); }
    bool IsCloseUp() const { return !_CloseUpOf.empty(); }
    bool loaded() const { return ToRoom(this) != nullptr; }
    // A room change with fading, without placement and without the "enter" event. Without a running
    // facade doAfter runs at once.
    void Load(DoAfter doAfter);
    // A new room change task to this room, its other settings the defaults; none without the story side.
    std::shared_ptr<Scripting::EnterRoom> Enter() const;

private:
    std::string _name;
    std::string _CloseUpOf;

public:
    std::vector<std::string> CloseUps;
};

}  // namespace OrbelSystem
