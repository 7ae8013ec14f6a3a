#pragma once
// The task kinds that records build for scripts (an entity's or category's Do, a saved variable's Do, a
// room's Enter, an entity's DoMoveTo, DoGrab and DoGive). They live with the folders that run them; the core makes them through the scene and
// story sides (core/Neighbours.h), so a record's builder gives none while that side is not installed.
#include <memory>

namespace OrbelSystem::Scripting {
class ModifyEntity;
class SetSavedBoolean;
class SetSavedInteger;
class EnterRoom;
class Move;
class CharacterGrab;
}  // namespace OrbelSystem::Scripting
