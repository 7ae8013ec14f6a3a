/*
 * Binds each concrete physics component class to its name in the component type registry.
 */
#include "host/physics/PhysicsTypes.h"

#include "host/TypeRegistry.h"
#include "host/physics/BoxCollider2D.h"
#include "host/physics/CircleCollider2D.h"
#include "host/physics/EdgeCollider2D.h"
#include "host/physics/Physics2DRaycaster.h"
#include "host/physics/PolygonCollider2D.h"
#include "host/physics/Rigidbody2D.h"
#include "host/physics/SpringJoint2D.h"

namespace host {

void RegisterPhysicsTypes() {
    using R = TypeRegistry<Component>;
    // The string is independent of the C++ class name: renaming the class leaves it alone, while
    // changing the string breaks scene data that uses the old one.
    R::Register<BoxCollider2D>("BoxCollider2D");
    R::Register<CircleCollider2D>("CircleCollider2D");
    R::Register<PolygonCollider2D>("PolygonCollider2D");
    R::Register<EdgeCollider2D>("EdgeCollider2D");
    R::Register<Rigidbody2D>("Rigidbody2D");
    R::Register<SpringJoint2D>("SpringJoint2D");
    R::Register<Physics2DRaycaster>("Physics2DRaycaster");
}

}  // namespace host
