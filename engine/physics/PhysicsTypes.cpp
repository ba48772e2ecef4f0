// Registers the physics attachments with their file fields.
#include "engine/physics/Body.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/OutlineShape2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereShape.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

// Adds the three shapes, the body and the flat outlines to a type registry, each under a string
// equal to its class name; renaming a class does not change its string.
void RegisterPhysicsTypes(TypeRegistry& registry) {
  registry.Add<BoxShape>("BoxShape");
  registry.Add<SphereShape>("SphereShape");
  registry.Add<MeshShape>("MeshShape");
  registry.Add<Body>("Body");
  registry.Add<OutlineShape2D>("OutlineShape2D");
}

}  // namespace Engine
