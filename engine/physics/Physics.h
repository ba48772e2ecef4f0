// Physics: ray casts and sphere overlaps that see every pose as it is at the moment of the
// query; gravity; the fixed step of the bodies, after which contacts and zone events go to the
// attachments of both nodes. Rules and decisions: engine/physics/README.md.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Ray.h"
#include "engine/runtime/EngineSystem.h"
#include "engine/scene/Node.h"

namespace Engine {

class Body;
class BodySolver;
class PairLedger;
class PhysicsWorld;
class Runtime;
class Shape;
class TypeRegistry;
struct PairEvent;

class Physics : public EngineSystem {
 public:
  Physics();
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The runtime's physics (added on first use).
  static Physics& Of(Runtime& runtime);

  Vec3 Gravity() const { return _gravity; }
  // Wakes every sleeping body.
  void SetGravity(const Vec3& gravity);

  // The nearest shape the ray meets within maxDistance (a ray starting inside a box or sphere
  // meets it at distance 0). Switched-off, disabled and removed shapes are skipped; zones too
  // unless asked for. Equal distances go to the shape created first.
  std::optional<RayHit> Raycast(const Ray& ray, float maxDistance = kUnlimitedDistance, LayerMask mask = kAllLayers,
                                Zones zones = Zones::Ignore);
  // Every shape the ray meets, nearest first, one hit each; returns the count.
  size_t RaycastAll(const Ray& ray, float maxDistance, std::vector<RayHit>& out, LayerMask mask = kAllLayers,
                    Zones zones = Zones::Ignore);
  // Every shape overlapping (or touching) the sphere, in creation order; returns the count.
  size_t OverlapSphere(const Vec3& centre, float radius, std::vector<Shape*>& out, LayerMask mask = kAllLayers,
                       Zones zones = Zones::Include);

  uint64_t StepCount() const { return _steps; }
  int ShapeCount() const;
  int BodyCount() const;
  int AwakeBodyCount() const;

  void OnAdded(Runtime& runtime) override;
  void OnPhysicsStep(Runtime& runtime, float step) override;
  void OnNodesRemoved(Runtime& runtime, std::span<Node* const> nodes) override;

 private:
  friend class Shape;
  friend class Body;
  void Register(Shape& shape);
  void Unregister(Shape& shape);
  void Reshaped(Shape& shape);
  void Register(Body& body);
  void Unregister(Body& body);
  void Dispatch(const std::vector<PairEvent>& events);

  std::unique_ptr<PhysicsWorld> _world;
  std::unique_ptr<BodySolver> _solver;
  std::unique_ptr<PairLedger> _pairs;
  Vec3 _gravity{0, -9.81f, 0};
  uint64_t _steps = 0;
};

// BoxShape, SphereShape, MeshShape, Body, OutlineShape2D.
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace Engine
