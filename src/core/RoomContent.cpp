/*
 * Keeps a room record findable by its current name, and hands room changes to the scene side and
 * task building to the story side.
 */
#include "core/RoomContent.h"

#include "core/Neighbours.h"

namespace OrbelSystem {

host::Registry<RoomContent*>& RoomContent::ByName() {
    static host::Registry<RoomContent*> registry;
    return registry;
}

RoomContent::~RoomContent() {
    // Another record may hold this name by now; the comparison with this keeps that entry
    // registered.
    if (!_name.empty() && ByName().Get(_name) == this) ByName().Remove(_name);
}

void RoomContent::name(std::string_view value) {
    if (!_name.empty()) ByName().Remove(_name);
    _name = std::string(value);
    if (!_name.empty()) ByName().Register(_name, this);
}

void RoomContent::Load(DoAfter doAfter) {
    if (SceneSide::content) {
        SceneSide::content->LoadScene(_name, true, false, false, std::move(doAfter));
        return;
    }
    if (doAfter) doAfter();
}

std::shared_ptr<Scripting::EnterRoom> RoomContent::Enter() const {
    return Neighbours::Story().EnterRoomTask(_name);
}

}  // namespace OrbelSystem
