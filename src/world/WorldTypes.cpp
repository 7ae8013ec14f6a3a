#include "world/WorldTypes.h"

#include "host/TypeRegistry.h"
#include "host/physics/PhysicsTypes.h"
#include "world/MovementArea.h"

namespace OrbelSystem {

void RegisterWorldTypes() {
    host::RegisterPhysicsTypes();
    host::TypeRegistry<host::Component>::Register<MovementArea>("MovementArea");
}

}  // namespace OrbelSystem
