// PhysicsWorld: the shapes and bodies registered with the physics, their world geometry
// (synced lazily from the nodes at each query and step), the broad phase over them and the
// queries. The solver and the contact ledger work on it; Physics is its public face.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/physics/Body.h"
#include "engine/physics/Bvh.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PoseCache.h"
#include "engine/physics/Ray.h"
#include "engine/physics/Shape.h"
#include "engine/physics/SweepList.h"
#include "engine/scene/Ref.h"

namespace Engine {

class MeshShape;

struct ShapeSlot {
  Ref<Shape> ref;
  uint64_t id = 0;  // the shape's creation index: stable order and pair keys
  ShapeKind kind = ShapeKind::Box;
  int pose = -1;    // pose entry of its node
  int body = -1;    // body slot it moves with, or -1 (static)
  bool used = false;
  bool zone = false;
  bool dirty = true;  // read the shape again at the next sync
  int nextAtPose = -1;     // the next slot whose node has the same pose entry
  uint32_t readStamp = 0;  // the sync that read it last
  Collision::WorldBox box;
  Collision::WorldSphere sphere;
  Mat4 toWorld, toLocal;  // meshes
  Aabb bounds;
  float minExtent = 0;  // smallest width (boxes, spheres): the spacing of swept tests
};

struct BodySlot {
  Ref<Body> ref;
  int pose = -1;
  bool used = false;
  std::vector<int> shapes;  // shape slots that move with it
};

class PhysicsWorld {
 public:
  void AddShape(Shape& shape);
  void RemoveShape(Shape& shape);
  void ShapeChanged(Shape& shape);
  void AddBody(Body& body);
  void RemoveBody(Body& body);
  void NodesRemoved(std::span<Node* const> nodes);

  // Brings poses, geometry and the broad phase up to date with the nodes; nothing to do
  // while the runtime's watched revision stands still and no shape changed.
  void Sync();
  void Watch(Runtime& runtime) { _runtime = &runtime; }

  std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask mask, Zones zones);
  size_t RaycastAll(const Ray& ray, float maxDistance, std::vector<RayHit>& out, LayerMask mask, Zones zones);
  size_t OverlapSphere(const Vec3& centre, float radius, std::vector<Shape*>& out, LayerMask mask, Zones zones);

  // For the solver and the ledger.
  std::vector<ShapeSlot>& Shapes() { return _shapes; }
  const std::vector<ShapeSlot>& Shapes() const { return _shapes; }
  std::vector<BodySlot>& Bodies() { return _bodies; }
  const PoseCache& Poses() const { return _poses; }
  // visit(int slot) for every shape slot whose box overlaps `box`: the tree's (shapes without
  // a body), then the shapes of bodies in slot order. Visitors skip unused slots.
  template <class F>
  void Overlapping(const Aabb& box, F&& visit) const;
  // visit(int slot, float& maxT) along a ray, the same way (Bvh::AlongRay).
  template <class F>
  void AlongRay(const Vec3& origin, const Vec3& dir, float maxT, F&& visit) const;
  // visit(int slot) for the shapes of bodies whose box overlaps `box`, in slot order.
  template <class F>
  void OverlappingMovers(const Aabb& box, F&& visit) const;
  int ShapeCount() const { return static_cast<int>(_shapes.size() - _freeShapes.size()); }
  // Registered. A shape asked to be removed unregisters at once and never registers again,
  // and the end of a frame unregisters every shape that goes, so the slot alone tells (the
  // solver asks for every candidate: this reads no shape).
  bool Usable(const ShapeSlot& slot) const { return slot.used; }
  bool Usable(const Shape& shape) const { return shape._slot >= 0; }
  // Whether the shape's body moved (or was swept) in this step.
  bool MovedInStep(const Shape& shape, uint64_t step) const;
  // The node of the body the shape moves with, or nullptr.
  Node* BodyNodeOf(const Shape& shape) const;
  // The shape became a zone or stopped being one since the world last read it.
  bool ZoneFlagChanged(const Shape& shape) const;
  int BodyCount() const { return static_cast<int>(_bodies.size() - _freeBodies.size()); }
  // Slot `a` moved by `offset` against slot `b` (boxes, spheres, meshes as `b`).
  bool Penetrate(const ShapeSlot& a, const Vec3& offset, const ShapeSlot& b, float margin,
                 Collision::Penetration& out) const;
  // Wakes sleeping bodies whose resting box meets `box`.
  void WakeAround(const Aabb& box);

 private:
  void Retrack();
  void RecomputeOwners();
  int OwnerOf(const Node& node) const;
  void SetOwner(int slot, int body);
  // The slot starts or stops moving with a body: it leaves the tree for the movers' list or comes back.
  void MoverChanged(int slot);
  bool IsMover(int slot) const { return _shapes[static_cast<size_t>(slot)].body >= 0; }
  // Sleeping bodies wake when such a shape near them moves or goes: static shapes and the
  // shapes of kinematic bodies.
  bool CanCarry(const ShapeSlot& slot) const;
  void ReadGeometry(ShapeSlot& slot);
  void MarkDirty(int slot);
  void LinkToPose(int slot);
  void UnlinkFromPose(int slot);
  // Reads a slot listed as dirty or on a moved pose, once in a sync.
  void ReadInSync(int slot);
  bool Accepts(const ShapeSlot& slot, LayerMask mask, Zones zones) const;
  bool RayAgainst(const ShapeSlot& slot, const Vec3& origin, const Vec3& dir, float maxT,
                  Collision::RayResult& out) const;
  bool SphereAgainst(const ShapeSlot& slot, const Collision::WorldSphere& sphere) const;
  template <class F>
  void ForTrianglesNear(const ShapeSlot& slot, const Aabb& worldBox, F&& visit) const;
  RayHit MakeHit(int slot, const Vec3& origin, const Vec3& dir, const Collision::RayResult& r) const;

  std::vector<ShapeSlot> _shapes;
  std::vector<int> _freeShapes;
  std::vector<BodySlot> _bodies;
  std::vector<int> _freeBodies;
  std::unordered_map<const Node*, int> _bodyAt;  // body slot on a node
  std::vector<Aabb> _boxes;                      // per shape slot, for the tree (empty for movers)
  std::vector<int> _movers;                      // slots of shapes that move with a body
  bool _moversDirty = false;
  std::vector<Aabb> _moverBoxes;                 // their boxes as of the last sync, side by side
  std::vector<int> _moverAt;                     // per shape slot: its place in _movers, or -1
  SweepList _moverSweep;                         // over _moverBoxes
  bool _moverBoxesMoved = false;
  std::vector<int> _moved;                       // this sync's shape slots read again
  std::vector<int> _emptied;                     // slots removed since the last sync that the tree holds
  std::vector<int> _enteringTree;                // slots added since the last sync that the tree does not hold
  std::vector<Aabb> _changedStatics;             // this sync's moved static shapes, old and new boxes
  std::vector<std::pair<uint64_t, int>> _found;  // overlap results by shape id
  PoseCache _poses;
  Bvh _tree;
  uint32_t _stamp = 0;
  Runtime* _runtime = nullptr;
  std::vector<Node*> _nodeMoves;  // the watched nodes that changed since the last sync
  uint64_t _syncedRevision = ~uint64_t{0};
  std::vector<int> _dirtySlots;   // slots marked dirty since the last sync (a slot may be listed twice)
  std::vector<int> _shapesAtPose;  // per pose entry: its first shape slot, linked through nextAtPose
  bool _treeDirty = false;
  bool _ownersDirty = false;
};

template <class F>
void PhysicsWorld::Overlapping(const Aabb& box, F&& visit) const {
  // the tree hands out whole leaves
  _tree.Overlapping(box, [&](int i) {
    if (_shapes[static_cast<size_t>(i)].bounds.Overlaps(box)) visit(i);
  });
  OverlappingMovers(box, visit);
}

template <class F>
void PhysicsWorld::OverlappingMovers(const Aabb& box, F&& visit) const {
  // a slot freed and taken again since the sync has an empty box until the next one
  _moverSweep.Overlapping(box, [&](int k) {
    const int m = _movers[static_cast<size_t>(k)];
    if (_shapes[static_cast<size_t>(m)].bounds.Overlaps(box)) visit(m);
  });
}

template <class F>
void PhysicsWorld::AlongRay(const Vec3& origin, const Vec3& dir, float maxT, F&& visit) const {
  _tree.AlongRay(origin, dir, maxT, visit);
  if (_movers.empty()) return;
  const bool flat[3] = {dir.x == 0, dir.y == 0, dir.z == 0};
  const Vec3 inv{flat[0] ? 0 : 1 / dir.x, flat[1] ? 0 : 1 / dir.y, flat[2] ? 0 : 1 / dir.z};
  for (int m : _movers) {
    const Aabb& b = _shapes[static_cast<size_t>(m)].bounds;
    if (!b.IsEmpty() && Bvh::RayEnter(origin, inv, flat, b, maxT) >= 0) visit(m, maxT);
  }
}

}  // namespace Engine
