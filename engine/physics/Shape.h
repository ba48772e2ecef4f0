// Shape: a collision shape on a node, the base of BoxShape, SphereShape and MeshShape. Its
// layer is its node's layer; it takes part in queries and contacts while it is live (enabled,
// node on). A zone shape blocks nothing and reports what enters, stays in and leaves it.
#pragma once

#include <cstdint>

#include "engine/core/Reflect.h"
#include "engine/render/Aabb.h"
#include "engine/scene/Attachment.h"
#include "engine/scene/Node.h"

namespace Engine {

class Body;
class Physics;
namespace Collision {
struct WorldBox;
}

enum class ShapeKind : uint8_t { Box, Sphere, Mesh };

class Shape : public Attachment {
 public:
  virtual ShapeKind Kind() const = 0;

  LayerId Layer() const { return GetNode().Layer(); }
  bool IsZone() const { return zone; }
  void SetZone(bool isZone);
  // The world-space box around the shape at its node's pose now.
  Aabb WorldBounds() const;
  // The body this shape moves with (on its node or the nearest above), or nullptr.
  Body* GetBody() const;
  // Switched off at once, so queries skip it from this call on; removed at the flush.
  void Remove() override;

  ENGINE_FIELDS(zone)

 protected:
  void OnSwitchedOn() final;
  void OnSwitchedOff() final;
  // Centre, size, radius or mesh changed: the physics world reads the shape again.
  void Changed();
  // The world-space box around the shape for this node matrix.
  virtual Aabb BoundsFor(const Mat4& world) const = 0;
  // Last preparations when it switches on, before the physics world reads it.
  virtual void BeforeRegister() {}

 private:
  friend class PhysicsWorld;
  bool zone = false;
  int _slot = -1;  // place in the physics world while registered
};

}  // namespace Engine
