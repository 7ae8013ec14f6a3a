#pragma once
// Drawing of the animation runtime's visuals in the scene pass: a skeleton's parts and a particle system's
// particles. The render pipeline sorts them with the scene renderers by their sorting layer and order.
//
// A skeleton part's sprite is its resource path, else the same path under "Sprites/" (so "Kid/Head" may live
// in Sprites/Kid/Head.png); a part whose sprite is missing is left out (logged once per path). A particle is
// a square of its size with the system's sprite tinted by the particle's colour, or a disc of that colour
// when the system names no sprite.
namespace host {

class ParticleSystem;
class Skeleton;
struct RenderContext;

void DrawSkeleton(const Skeleton& skeleton, const RenderContext& context);
void DrawParticles(const ParticleSystem& particles, const RenderContext& context);

}  // namespace host
