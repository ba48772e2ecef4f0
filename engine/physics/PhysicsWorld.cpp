// Shape and body slots, lazy pose sync, owner lookup, and the ray and sphere queries.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxShape.h"
#include "engine/physics/MeshShape.h"
#include "engine/physics/SphereShape.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

using Collision::Penetration;
using Collision::RayResult;
using Collision::WorldSphere;

namespace {
// Keeps shapes and bodies in reusable slots and answers ray and sphere queries on them.
// Registration and change calls mostly note work to be done, and Sync does it in a fixed order:
// node poses, owners, shape geometry, waking of sleepers, the tree of shapes without a body, and
// last the sweep over shapes with one. The three queries call Sync once their arguments pass, so
// they see current poses. The pair tests read the geometry stored in the slots without syncing, so
// their callers must have synced before.
constexpr float kWakeMargin = 0.02f;

// Hands out the index freed last, or appends a slot when none is free: with slots 0 to 2 and 1
// freed, the next two calls give 1 and 3. Appending can move the vector's storage, so a caller
// takes its reference after the call.
template <class T>
int TakeSlot(std::vector<T>& slots, std::vector<int>& free) {
  if (!free.empty()) {
    const int index = free.back();
    free.pop_back();
    return index;
  }
  slots.emplace_back();
  return static_cast<int>(slots.size()) - 1;
}
}  // namespace

// ---------------------------------------------------------------- registration

void PhysicsWorld::AddShape(Shape& shape) {
  if (shape._slot >= 0) return;
  const int index = TakeSlot(_shapes, _freeShapes);
  if (_boxes.size() < _shapes.size()) _boxes.resize(_shapes.size());
  ShapeSlot& slot = _shapes[static_cast<size_t>(index)];
  slot = ShapeSlot{};
  slot.ref = &shape;
  slot.id = shape.CreationIndex();
  slot.kind = shape.Kind();
  slot.used = true;
  slot.zone = shape.IsZone();
  slot.pose = _poses.Track(shape.GetNode());
  shape._slot = index;
  LinkToPose(index);
  _boxes[static_cast<size_t>(index)] = Aabb::Empty();
  _dirtySlots.push_back(index);
  if (!_ownersDirty) SetOwner(index, OwnerOf(shape.GetNode()));
  // a slot with a place in the tree takes its box at the refit; whether one without needs a
  // build waits for the sync: the body of a node switched on registers after its shapes
  if (!_tree.Holds(index)) _enteringTree.push_back(index);
}

void PhysicsWorld::RemoveShape(Shape& shape) {
  const int index = shape._slot;
  if (index < 0) return;
  ShapeSlot& slot = _shapes[static_cast<size_t>(index)];
  // The place it leaves is noted while slot.body is still set, since CanCarry reads it; bodies
  // asleep against that box wake at the next sync.
  if (CanCarry(slot) && !slot.bounds.IsEmpty()) _changedStatics.push_back(slot.bounds);
  if (slot.body >= 0) {  // off its body's list and the movers' list, without coming back to the tree
    std::erase(_bodies[static_cast<size_t>(slot.body)].shapes, index);
    _moversDirty = true;
  }
  // Must come before the slot is reset: the chain is found through its pose and mended with its
  // nextAtPose.
  UnlinkFromPose(index);
  slot = ShapeSlot{};
  _boxes[static_cast<size_t>(index)] = Aabb::Empty();
  _freeShapes.push_back(index);
  shape._slot = -1;
  if (_tree.Holds(index)) _emptied.push_back(index);  // it keeps its place with an empty box
}

void PhysicsWorld::ShapeChanged(Shape& shape) {
  if (shape._slot >= 0) MarkDirty(shape._slot);
}

void PhysicsWorld::MarkDirty(int slot) {
  _shapes[static_cast<size_t>(slot)].dirty = true;
  _dirtySlots.push_back(slot);
}

// Puts the slot at the head of the chain of shapes on one pose, where -1 ends the chain. Linking
// slot 4 and then 7 to an unused pose gives 7, 4, -1, so a moved node leads straight to its
// shapes.
void PhysicsWorld::LinkToPose(int slot) {
  ShapeSlot& s = _shapes[static_cast<size_t>(slot)];
  const auto pose = static_cast<size_t>(s.pose);
  if (_shapesAtPose.size() <= pose) _shapesAtPose.resize(pose + 1, -1);
  s.nextAtPose = _shapesAtPose[pose];
  _shapesAtPose[pose] = slot;
}

void PhysicsWorld::UnlinkFromPose(int slot) {
  const auto pose = static_cast<size_t>(_shapes[static_cast<size_t>(slot)].pose);
  if (pose >= _shapesAtPose.size()) return;
  // The pointer stands on the link that leads to a slot, so taking out the head of the chain or a
  // later member is the same write.
  for (int* link = &_shapesAtPose[pose]; *link >= 0; link = &_shapes[static_cast<size_t>(*link)].nextAtPose) {
    if (*link == slot) {
      *link = _shapes[static_cast<size_t>(slot)].nextAtPose;
      return;
    }
  }
}

void PhysicsWorld::AddBody(Body& body) {
  if (body._slot >= 0) return;
  const int index = TakeSlot(_bodies, _freeBodies);
  BodySlot& slot = _bodies[static_cast<size_t>(index)];
  slot = BodySlot{};
  slot.ref = &body;
  slot.used = true;
  Node& node = body.GetNode();
  slot.pose = _poses.Track(node);
  body._slot = index;
  if (!_bodyAt.emplace(&node, index).second) return;  // a second body on one node moves nothing
  if (_ownersDirty) return;
  // Only shapes on this node or below it can change owner. OwnerOf still decides, because a body
  // nearer to the shape wins over this one.
  for (size_t i = 0; i < _shapes.size(); ++i) {
    ShapeSlot& s = _shapes[i];
    if (!s.used) continue;
    const Node& shapeNode = s.ref->GetNode();
    if (&shapeNode == &node || shapeNode.IsBelow(node)) SetOwner(static_cast<int>(i), OwnerOf(shapeNode));
  }
}

void PhysicsWorld::RemoveBody(Body& body) {
  const int index = body._slot;
  if (index < 0) return;
  BodySlot& slot = _bodies[static_cast<size_t>(index)];
  const Node* node = &body.GetNode();
  if (auto it = _bodyAt.find(node); it != _bodyAt.end() && it->second == index) {
    _bodyAt.erase(it);
    // another registered body on the same node takes over
    for (const auto& a : node->Attachments()) {
      auto* other = dynamic_cast<Body*>(a.get());
      if (other && other != &body && other->_slot >= 0) {
        _bodyAt.emplace(node, other->_slot);
        break;
      }
    }
  }
  const std::vector<int> owned = slot.shapes;
  slot = BodySlot{};
  _freeBodies.push_back(index);
  body._slot = -1;
  for (int s : owned) {
    _shapes[static_cast<size_t>(s)].body = -1;
    SetOwner(s, OwnerOf(_shapes[static_cast<size_t>(s)].ref->GetNode()));
  }
}

// Tells whether a sleeping body may be resting on this shape as on a support: true without a body
// or with a kinematic one. Only changes to such shapes are collected to wake sleepers.
bool PhysicsWorld::CanCarry(const ShapeSlot& slot) const {
  if (slot.body < 0) return true;
  const Body* owner = _bodies[static_cast<size_t>(slot.body)].ref.Get();
  return owner && owner->kinematic;
}

void PhysicsWorld::NodesRemoved(std::span<Node* const> nodes) {
  _poses.Forget(nodes);
  // The map is keyed by address, so an entry left behind could match a new node made at the same
  // place.
  for (Node* n : nodes) _bodyAt.erase(n);
}

// Walks up from the node itself, so the nearest body wins: with body 0 on a root, body 1 on its
// child and a shape on the grandchild, the answer is 1. Gives -1 when no node on the way has a
// body.
int PhysicsWorld::OwnerOf(const Node& node) const {
  for (const Node* n = &node; n; n = n->Parent()) {
    if (auto it = _bodyAt.find(n); it != _bodyAt.end()) return it->second;
  }
  return -1;
}

void PhysicsWorld::SetOwner(int slotIndex, int body) {
  ShapeSlot& slot = _shapes[static_cast<size_t>(slotIndex)];
  if (slot.body == body) return;
  if (slot.body >= 0) std::erase(_bodies[static_cast<size_t>(slot.body)].shapes, slotIndex);
  const bool wasMover = slot.body >= 0;
  slot.body = body;
  if (body >= 0) _bodies[static_cast<size_t>(body)].shapes.push_back(slotIndex);
  // Passing from one body to another, say from 2 to 5, leaves the shape a mover, so the tree and
  // the mover list stay as they are.
  if (wasMover != (body >= 0)) MoverChanged(slotIndex);
}

void PhysicsWorld::MoverChanged(int slotIndex) {
  ShapeSlot& slot = _shapes[static_cast<size_t>(slotIndex)];
  if (slot.body >= 0) {  // out of the tree: its place there empties at the next refit
    _boxes[static_cast<size_t>(slotIndex)] = Aabb::Empty();
    if (_tree.Holds(slotIndex)) _emptied.push_back(slotIndex);
  } else {  // into the tree: its box is read again, and a slot the tree never held needs a build
    MarkDirty(slotIndex);
    if (!_tree.Holds(slotIndex)) _treeDirty = true;
  }
  _moversDirty = true;
}

void PhysicsWorld::RecomputeOwners() {
  _ownersDirty = false;
  _treeDirty = true;
  _moversDirty = true;
  for (BodySlot& b : _bodies) b.shapes.clear();
  for (size_t i = 0; i < _shapes.size(); ++i) {
    ShapeSlot& s = _shapes[i];
    if (!s.used) continue;
    s.body = OwnerOf(s.ref->GetNode());
    if (s.body >= 0) _bodies[static_cast<size_t>(s.body)].shapes.push_back(static_cast<int>(i));
    _boxes[i] = s.body >= 0 ? Aabb::Empty() : s.bounds;  // the tree is built again below
  }
}

// Starts pose tracking over, which makes the stored pose indices invalid. So live bodies and
// shapes are tracked again, the chains are linked anew, geometry is marked for reading, and owners
// are left for RecomputeOwners, since parents may have changed.
void PhysicsWorld::Retrack() {
  _poses.Clear();
  _bodyAt.clear();
  _shapesAtPose.clear();
  for (size_t i = 0; i < _bodies.size(); ++i) {
    BodySlot& b = _bodies[i];
    if (!b.used) continue;
    if (!b.ref) {  // freed without being switched off (a runtime being torn down)
      b = BodySlot{};
      _freeBodies.push_back(static_cast<int>(i));
      continue;
    }
    Node& node = b.ref->GetNode();
    b.pose = _poses.Track(node);
    _bodyAt.emplace(&node, static_cast<int>(i));
  }
  for (size_t i = 0; i < _shapes.size(); ++i) {
    ShapeSlot& s = _shapes[i];
    if (!s.used) continue;
    if (!s.ref) {
      s = ShapeSlot{};
      _boxes[i] = Aabb::Empty();
      _freeShapes.push_back(static_cast<int>(i));
      _treeDirty = true;
      continue;
    }
    s.pose = _poses.Track(s.ref->GetNode());
    LinkToPose(static_cast<int>(i));
    MarkDirty(static_cast<int>(i));
  }
  _ownersDirty = true;
}

// ---------------------------------------------------------------- sync

void PhysicsWorld::ReadGeometry(ShapeSlot& slot) {
  const Shape* shape = slot.ref.Get();
  const Mat4& world = _poses.WorldOf(slot.pose).matrix;
  const bool wasEmpty = slot.bounds.IsEmpty();
  slot.zone = shape->IsZone();
  switch (slot.kind) {
    case ShapeKind::Box: {
      const auto* box = static_cast<const BoxShape*>(shape);
      slot.box = Collision::MakeBox(world, box->Centre(), box->Size());
      slot.bounds = Collision::BoundsOf(slot.box);
      // The thinnest full side: half sizes 0.5, 1 and 2 give 1.
      slot.minExtent = 2 * std::min({slot.box.half.x, slot.box.half.y, slot.box.half.z});
      break;
    }
    case ShapeKind::Sphere: {
      const auto* sphere = static_cast<const SphereShape*>(shape);
      slot.sphere = Collision::MakeSphere(world, sphere->Centre(), sphere->Radius());
      slot.bounds = Collision::BoundsOf(slot.sphere);
      slot.minExtent = 2 * slot.sphere.radius;
      break;
    }
    case ShapeKind::Mesh: {
      const auto* mesh = static_cast<const MeshShape*>(shape);
      slot.toWorld = world;
      slot.toLocal = world.Inverse();
      slot.bounds = mesh->GetMesh() ? mesh->GetMesh()->bounds.Transformed(world) : Aabb::Empty();
      slot.minExtent = 0;
      break;
    }
  }
  slot.dirty = false;
  // The slot's index comes from its address, so the argument must be an element of _shapes. When a
  // box turns empty or stops being empty in a slot without a place in the tree, a build is asked
  // for, as a refit only works on places that exist.
  if (slot.body < 0 && wasEmpty != slot.bounds.IsEmpty() && !_tree.Holds(static_cast<int>(&slot - _shapes.data())))
    _treeDirty = true;
}

void PhysicsWorld::Sync() {
  const uint64_t revision = _runtime ? _runtime->WatchedRevision() : ~uint64_t{0};
  // Repeated queries with nothing moved or pending end here. Without a runtime there is no
  // revision to compare, so the full pass runs each time.
  if (_runtime && revision == _syncedRevision && _dirtySlots.empty() && !_ownersDirty && !_treeDirty &&
      _emptied.empty() && !_moversDirty && _enteringTree.empty())
    return;
  _syncedRevision = revision;
  // With 100 dead of 150 entries both tests hold and tracking starts over; 60 of 70 is under the
  // floor, and 100 of 300 is under half.
  if (_poses.Dead() > 64 && _poses.Dead() * 2 > _poses.Size()) Retrack();  // removed nodes pile up
  ++_stamp;
  size_t changes = 0;
  if (_runtime) _runtime->TakeWatchedMoves(_nodeMoves);
  if (!_poses.Refresh(_stamp, _nodeMoves, changes)) {  // a node moved to another parent
    Retrack();
    ++_stamp;
    _poses.Refresh(_stamp, _nodeMoves, changes);
  }
  // Owners come before geometry, because ReadInSync uses slot.body to choose between the tree's
  // box and the mover's.
  if (_ownersDirty) RecomputeOwners();
  for (int index : _enteringTree) {
    if (_shapes[static_cast<size_t>(index)].used && !IsMover(index) && !_tree.Holds(index)) _treeDirty = true;
  }
  _enteringTree.clear();
  _moved.clear();
  // the slots marked dirty, then those on the nodes whose world pose changed
  for (size_t k = 0; k < _dirtySlots.size(); ++k) {
    const int i = _dirtySlots[k];
    if (_shapes[static_cast<size_t>(i)].dirty) ReadInSync(i);
  }
  _dirtySlots.clear();
  if (changes > 0) {
    for (int pose : _poses.Changed()) {
      if (static_cast<size_t>(pose) >= _shapesAtPose.size()) continue;
      for (int i = _shapesAtPose[static_cast<size_t>(pose)]; i >= 0; i = _shapes[static_cast<size_t>(i)].nextAtPose)
        ReadInSync(i);
    }
  }
  _moved.insert(_moved.end(), _emptied.begin(), _emptied.end());
  _emptied.clear();
  if (!_changedStatics.empty()) {
    // The joined box turns away bodies far from all changes with one test, but it can also span
    // empty space, so the single boxes decide. Boxes from x 0 to 1 and 9 to 10 join to 0 to 10: a
    // body at 5 passes the first test, fails both single ones and sleeps on.
    Aabb all;
    for (const Aabb& box : _changedStatics) all.Add(box);
    for (BodySlot& b : _bodies) {
      Body* body = b.ref.Get();
      if (!b.used || !body || !body->_sleeping || !body->_restBounds.Overlaps(all.Expanded(kWakeMargin))) continue;
      for (const Aabb& box : _changedStatics) {
        if (!box.IsEmpty() && body->_restBounds.Overlaps(box.Expanded(kWakeMargin))) {
          body->WakeUp();
          break;
        }
      }
    }
    _changedStatics.clear();
  }
  if (_treeDirty) {
    _tree.Build(_boxes);
    _treeDirty = false;
  } else if (!_moved.empty()) {
    if (_tree.Refit(_boxes, _moved) > 1.5f) _tree.Build(_boxes);
  }
  if (_moversDirty) {
    _movers.clear();
    for (size_t i = 0; i < _shapes.size(); ++i)
      if (_shapes[i].used && _shapes[i].body >= 0) _movers.push_back(static_cast<int>(i));
    _moversDirty = false;
    _moverBoxes.clear();
    // Maps a shape slot to its place in _moverBoxes: with movers 2 and 5, entry 2 holds 0, entry 5
    // holds 1 and the rest hold -1. The boxes are copied from the bounds, so this comes after the
    // geometry reads.
    _moverAt.assign(_shapes.size(), -1);
    for (int m : _movers) {
      _moverAt[static_cast<size_t>(m)] = static_cast<int>(_moverBoxes.size());
      _moverBoxes.push_back(_shapes[static_cast<size_t>(m)].bounds);
    }
    _moverSweep.Rebuild(_moverBoxes);
    _moverBoxesMoved = false;
  }
  if (_moverBoxesMoved) {
    _moverSweep.Update(_moverBoxes);
    _moverBoxesMoved = false;
  }
}

void PhysicsWorld::ReadInSync(int slot) {
  ShapeSlot& s = _shapes[static_cast<size_t>(slot)];
  // The stamp lets a slot be read once per pass, even when it is both marked dirty and on a node
  // that moved.
  if (!s.used || s.readStamp == _stamp) return;
  s.readStamp = _stamp;
  const Aabb old = s.bounds;
  ReadGeometry(s);
  const auto i = static_cast<size_t>(slot);
  if (s.body < 0) {  // the shapes of bodies are not in the tree: they have a list of their own
    _boxes[i] = s.bounds;
    _moved.push_back(slot);
  } else if (i < _moverAt.size() && _moverAt[i] >= 0) {
    _moverBoxes[static_cast<size_t>(_moverAt[i])] = s.bounds;
    _moverBoxesMoved = true;
  }
  if (CanCarry(s)) {
    // Both places count: bodies asleep on the old one lose their support, and those at the new one
    // may now be touched.
    _changedStatics.push_back(old);
    _changedStatics.push_back(s.bounds);
  }
}

// Wakes sleepers at once for a single box, where Sync gathers many. With the margin of 0.02, a
// body whose rest box starts at 1.00 still wakes for a box that ends at 0.99.
void PhysicsWorld::WakeAround(const Aabb& box) {
  for (BodySlot& b : _bodies) {
    Body* body = b.ref.Get();
    if (b.used && body && body->_sleeping && body->_restBounds.Overlaps(box.Expanded(kWakeMargin))) body->WakeUp();
  }
}

// ---------------------------------------------------------------- geometry tests

bool PhysicsWorld::MovedInStep(const Shape& shape, uint64_t step) const {
  if (shape._slot < 0) return false;
  const int body = _shapes[static_cast<size_t>(shape._slot)].body;
  if (body < 0) return false;
  const Body* b = _bodies[static_cast<size_t>(body)].ref.Get();
  return b && b->_simulatedStep == step;
}

Node* PhysicsWorld::BodyNodeOf(const Shape& shape) const {
  if (shape._slot < 0) return nullptr;
  const int body = _shapes[static_cast<size_t>(shape._slot)].body;
  if (body < 0) return nullptr;
  const Body* b = _bodies[static_cast<size_t>(body)].ref.Get();
  return b ? &b->GetNode() : nullptr;
}

// Tells a change only until the slot is next read, which copies the shape's flag; after that both
// sides agree.
bool PhysicsWorld::ZoneFlagChanged(const Shape& shape) const {
  return shape._slot >= 0 && _shapes[static_cast<size_t>(shape._slot)].zone != shape.IsZone();
}

bool PhysicsWorld::Accepts(const ShapeSlot& slot, LayerMask mask, Zones zones) const {
  if (!slot.used) return false;
  if ((LayerBit(_poses[slot.pose].layer) & mask) == 0) return false;
  if (slot.zone && zones == Zones::Ignore) return false;
  return Usable(slot);
}

// The slot must be a mesh one. The box goes into mesh space for the search and the triangles come
// out in world space, so callers test in world units. A box grows when it is refitted to turned
// axes, so triangles outside worldBox may be visited too and need an exact test.
template <class F>
void PhysicsWorld::ForTrianglesNear(const ShapeSlot& slot, const Aabb& worldBox, F&& visit) const {
  const auto* shape = static_cast<const MeshShape*>(slot.ref.Get());
  const Mesh* mesh = shape->GetMesh();
  if (!mesh) return;
  shape->Triangles().Overlapping(worldBox.Transformed(slot.toLocal), [&](int tri) {
    Vec3 a, b, c;
    mesh->Triangle(tri, a, b, c);
    visit(slot.toWorld.TransformPoint(a), slot.toWorld.TransformPoint(b), slot.toWorld.TransformPoint(c));
  });
}

bool PhysicsWorld::RayAgainst(const ShapeSlot& slot, const Vec3& origin, const Vec3& dir, float maxT,
                              RayResult& out) const {
  switch (slot.kind) {
    case ShapeKind::Box: return Collision::RayBox(origin, dir, slot.box, maxT, out);
    case ShapeKind::Sphere: return Collision::RaySphere(origin, dir, slot.sphere, maxT, out);
    case ShapeKind::Mesh: {
      const auto* shape = static_cast<const MeshShape*>(slot.ref.Get());
      const Mesh* mesh = shape->GetMesh();
      if (!mesh) return false;
      // in mesh space the ray keeps its parameter, so t stays in world units
      const Vec3 lo = slot.toLocal.TransformPoint(origin);
      const Vec3 ld = slot.toLocal.TransformVector(dir);
      int bestTri = -1;
      float bestT = maxT;
      shape->Triangles().AlongRay(lo, ld, maxT, [&](int tri, float& limit) {
        Vec3 a, b, c;
        mesh->Triangle(tri, a, b, c);
        float t = 0;
        if (Collision::RayTriangle(lo, ld, a, b, c, limit, t) && (bestTri < 0 || t < bestT)) {
          bestTri = tri;
          bestT = t;
          // Narrowing the limit puts later triangles beyond this hit out of range: after a hit at
          // 5, one at 7 no longer counts.
          limit = t;
        }
      });
      if (bestTri < 0) return false;
      Vec3 a, b, c;
      mesh->Triangle(bestTri, a, b, c);
      // The normal is taken from the corners in world space, so uneven scale does not tilt it, and
      // is then turned to face the ray, whichever side was hit.
      Vec3 n = Normalized(Cross(slot.toWorld.TransformPoint(b) - slot.toWorld.TransformPoint(a),
                                slot.toWorld.TransformPoint(c) - slot.toWorld.TransformPoint(a)));
      if (Dot(n, dir) > 0) n = -n;
      out.t = bestT;
      out.normal = n;
      return true;
    }
  }
  return false;
}

bool PhysicsWorld::SphereAgainst(const ShapeSlot& slot, const WorldSphere& sphere) const {
  Penetration p;
  switch (slot.kind) {
    case ShapeKind::Box: return Collision::SphereOverlapsBox(sphere, slot.box);
    case ShapeKind::Sphere: {
      const float reach = sphere.radius + slot.sphere.radius;
      const Vec3 d = sphere.centre - slot.sphere.centre;
      // Squared lengths avoid a root, and equality counts as touching: radii 1 and 2 at distance 3
      // compare 9 with 9.
      return Dot(d, d) <= reach * reach;
    }
    case ShapeKind::Mesh: {
      bool hit = false;
      ForTrianglesNear(slot, Collision::BoundsOf(sphere), [&](const Vec3& a, const Vec3& b, const Vec3& c) {
        if (!hit) hit = Collision::SphereTriangle(sphere, a, b, c, 0, p);
      });
      return hit;
    }
  }
  return false;
}

// Tests shape a as if shifted by offset, on copies, so the slot keeps its pose. Against a mesh the
// deepest penetration among its triangles is reported. Read out only when the result is true.
bool PhysicsWorld::Penetrate(const ShapeSlot& a, const Vec3& offset, const ShapeSlot& b, float margin,
                             Penetration& out) const {
  if (a.kind == ShapeKind::Mesh) return false;  // meshes never move into others
  // bounds apart by more than the margin (and a little for rounding): the exact tests below
  // would find the shapes apart too
  if (!Aabb{a.bounds.min + offset, a.bounds.max + offset}.Expanded(margin + 1e-4f).Overlaps(b.bounds)) return false;
  Collision::WorldBox box = a.box;
  WorldSphere sphere = a.sphere;
  box.centre += offset;
  sphere.centre += offset;
  const bool isBox = a.kind == ShapeKind::Box;
  switch (b.kind) {
    case ShapeKind::Box:
      return isBox ? Collision::BoxBox(box, b.box, margin, out) : Collision::SphereBox(sphere, b.box, margin, out);
    case ShapeKind::Sphere:
      return isBox ? Collision::BoxSphere(box, b.sphere, margin, out)
                   : Collision::SphereSphere(sphere, b.sphere, margin, out);
    case ShapeKind::Mesh: {
      bool any = false;
      // Widened by the margin that the triangle tests use, or triangles within the margin but not
      // touching could be missed.
      const Aabb near = (isBox ? Collision::BoundsOf(box) : Collision::BoundsOf(sphere)).Expanded(margin);
      ForTrianglesNear(b, near, [&](const Vec3& p0, const Vec3& p1, const Vec3& p2) {
        Penetration p;
        const bool hit = isBox ? Collision::BoxTriangle(box, p0, p1, p2, margin, p)
                               : Collision::SphereTriangle(sphere, p0, p1, p2, margin, p);
        if (hit && (!any || p.depth > out.depth)) {
          out = p;
          any = true;
        }
      });
      return any;
    }
  }
  return false;
}

// ---------------------------------------------------------------- queries

RayHit PhysicsWorld::MakeHit(int index, const Vec3& origin, const Vec3& dir, const RayResult& r) const {
  Shape* shape = _shapes[static_cast<size_t>(index)].ref.Get();
  return RayHit{shape, &shape->GetNode(), origin + dir * r.t, r.normal, r.t};
}

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask mask, Zones zones) {
  const float len = Length(ray.dir);
  // Written as negations so that NaN fails too, as these comparisons are false for NaN. A zero
  // direction gives no hit.
  if (!(len > 1e-12f) || !(maxDistance >= 0)) return std::nullopt;
  Sync();
  // Unit length makes t a distance: a direction of (0, 0, 2) with maxDistance 10 still reaches 10
  // units, not 20.
  const Vec3 dir = ray.dir / len;
  int best = -1;
  RayResult bestResult;
  AlongRay(ray.origin, dir, maxDistance, [&](int i, float& maxT) {
    const ShapeSlot& s = _shapes[static_cast<size_t>(i)];
    if (!Accepts(s, mask, zones)) return;
    RayResult r;
    if (!RayAgainst(s, ray.origin, dir, maxT, r)) return;
    // equal distances go to the older shape, whatever order the tree gives
    if (best < 0 || r.t < bestResult.t || (r.t == bestResult.t && s.id < _shapes[static_cast<size_t>(best)].id)) {
      best = i;
      bestResult = r;
      maxT = r.t;
    }
  });
  if (best < 0) return std::nullopt;
  return MakeHit(best, ray.origin, dir, bestResult);
}

size_t PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, std::vector<RayHit>& out, LayerMask mask,
                                Zones zones) {
  out.clear();
  const float len = Length(ray.dir);
  if (!(len > 1e-12f) || !(maxDistance >= 0)) return 0;
  Sync();
  const Vec3 dir = ray.dir / len;
  struct Found {
    float t;
    uint64_t id;
    int slot;
    RayResult r;
  };
  std::vector<Found> found;
  // The limit is left alone, because every accepted shape up to maxDistance is wanted, not just
  // the nearest.
  AlongRay(ray.origin, dir, maxDistance, [&](int i, float&) {
    const ShapeSlot& s = _shapes[static_cast<size_t>(i)];
    if (!Accepts(s, mask, zones)) return;
    RayResult r;
    if (RayAgainst(s, ray.origin, dir, maxDistance, r)) found.push_back({r.t, s.id, i, r});
  });
  std::sort(found.begin(), found.end(),
            [](const Found& a, const Found& b) { return a.t < b.t || (a.t == b.t && a.id < b.id); });
  for (const Found& f : found) out.push_back(MakeHit(f.slot, ray.origin, dir, f.r));
  return out.size();
}

size_t PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::vector<Shape*>& out, LayerMask mask,
                                   Zones zones) {
  out.clear();
  if (!(radius >= 0)) return 0;
  Sync();
  const WorldSphere sphere{centre, radius};
  _found.clear();
  Overlapping(Collision::BoundsOf(sphere), [&](int i) {
    const ShapeSlot& s = _shapes[static_cast<size_t>(i)];
    if (Accepts(s, mask, zones) && SphereAgainst(s, sphere)) _found.emplace_back(s.id, i);
  });
  // Entries sort by id first, which turns the order of the search into creation order: ids 9, 3, 5
  // come out as 3, 5, 9.
  std::sort(_found.begin(), _found.end());
  for (const auto& f : _found) out.push_back(_shapes[static_cast<size_t>(f.second)].ref.Get());
  return out.size();
}

}  // namespace Engine
