// Sphere set-up.
#include "engine/physics/SphereShape.h"

#include "engine/physics/Collision.h"

namespace Engine {

// Stores a sphere's centre and radius, reports each change through Changed(), and bounds the
// sphere that Collision::MakeSphere places with a world matrix.
void SphereShape::SetCentre(const Vec3& newCentre) {
  centre = newCentre;
  Changed();
}

void SphereShape::SetRadius(float newRadius) {
  radius = newRadius;
  Changed();
}

Aabb SphereShape::BoundsFor(const Mat4& world) const {
  return Collision::BoundsOf(Collision::MakeSphere(world, centre, radius));
}

}  // namespace Engine
