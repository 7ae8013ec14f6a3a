#pragma once
// Conversions between our types and Box2D's, shared by the physics files.
#include <box2d/box2d.h>

#include "host/Math.h"
#include "host/physics/Rigidbody2D.h"

namespace host::box2d {

inline b2BodyType ToBox2D(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

inline b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace host::box2d
