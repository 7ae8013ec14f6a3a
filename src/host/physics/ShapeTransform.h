#pragma once
// Maps collider outlines from their object's local space into world space or into the frame of the body
// they belong to, and stamps transforms so physics can tell when one was written.
#include <cstdint>

#include "host/Math.h"
#include "host/physics/Geometry2D.h"

namespace host {

class Object;

struct Affine2D {
    Vec2 ex{1, 0}, ey{0, 1}, t;
    Vec2 Apply(Vec2 p) const { return t + ex * p.x + ey * p.y; }
};

// Object-local plane to the world plane.
Affine2D WorldAffine(const Object& object);
// Object-local plane to the unrotated, untranslated frame of `frame` (an ancestor or the object itself):
// independent of where the frame stands, so it only changes when the shape itself does.
Affine2D RelativeAffine(const Object& object, const Object& frame);
// Changes whenever the object or an ancestor gets a transform write or a new parent.
std::uint64_t TransformStamp(const Object& object);
// Largest absolute x/y scale of the object in the world (circle radii grow with it).
float RadiusScale(const Object& object);
geom2d::Shape MapShape(const geom2d::Shape& local, const Affine2D& affine, float radiusScale);
// The same into a shape kept by the caller, whose lists keep their capacity (moving colliders, every step).
void MapShapeInto(const geom2d::Shape& local, const Affine2D& affine, float radiusScale, geom2d::Shape& out);

}  // namespace host
