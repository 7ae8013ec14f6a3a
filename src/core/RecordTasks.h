#pragma once
// The task kinds that records build for scripts (an entity's or category's Do, DoMoveTo, DoGrab and DoGive,
// a saved variable's Do, a room's Enter, an inventory panel's Do). They live with the folders that run
// them; the core makes them through the neighbour sides (core/Neighbours.h), so a record's builder gives
// none while that side is not installed.
#include <memory>

namespace OrbelSystem::Scripting {
class ModifyEntity;
class ChangeUIElement;
class PointerHelp;
class SetSavedBoolean;
class SetSavedInteger;
class EnterRoom;
class ChangeInvetory;
class Move;
class CharacterGrab;
}  // namespace OrbelSystem::Scripting
