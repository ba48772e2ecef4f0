// The physics system: registration, the step (sync, solve, ledger) and event delivery.
#include "engine/physics/Physics.h"

#include "engine/physics/Body.h"
#include "engine/physics/BodySolver.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PairLedger.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape.h"
#include "engine/runtime/Runtime.h"

namespace Engine {

// Joins three parts behind one engine system: a world that holds shapes and bodies, a solver that
// steps them, and a ledger of touching pairs. Queries go straight to the world, while shapes and
// bodies register through private calls that also keep the ledger in line. A physics step opens
// the ledger, syncs the world, runs the solver, closes the ledger and only then delivers the
// events, so handlers run when the bookkeeping of that step is finished.
Physics::Physics()
    : _world(std::make_unique<PhysicsWorld>()), _solver(std::make_unique<BodySolver>()),
      _pairs(std::make_unique<PairLedger>()) {}

// Defined here because the header only declares the three owned classes, and unique_ptr needs
// complete types to delete them.
Physics::~Physics() = default;

void Physics::OnAdded(Runtime& runtime) { _world->Watch(runtime); }

Physics& Physics::Of(Runtime& runtime) { return SystemOf<Physics>(runtime); }

void Physics::SetGravity(const Vec3& gravity) {
  _gravity = gravity;
  for (BodySlot& slot : _world->Bodies()) {
    if (Body* body = slot.used ? slot.ref.Get() : nullptr) body->WakeUp();
  }
}

std::optional<RayHit> Physics::Raycast(const Ray& ray, float maxDistance, LayerMask mask, Zones zones) {
  return _world->Raycast(ray, maxDistance, mask, zones);
}

size_t Physics::RaycastAll(const Ray& ray, float maxDistance, std::vector<RayHit>& out, LayerMask mask, Zones zones) {
  return _world->RaycastAll(ray, maxDistance, out, mask, zones);
}

size_t Physics::OverlapSphere(const Vec3& centre, float radius, std::vector<Shape*>& out, LayerMask mask,
                              Zones zones) {
  return _world->OverlapSphere(centre, radius, out, mask, zones);
}

int Physics::ShapeCount() const { return _world->ShapeCount(); }
int Physics::BodyCount() const { return _world->BodyCount(); }
int Physics::AwakeBodyCount() const { return _solver->AwakeCount(*_world); }

void Physics::Register(Shape& shape) { _world->AddShape(shape); }

void Physics::Unregister(Shape& shape) {
  // Pairs are keyed by creation index, the number the world also stores as the slot id. Dropping
  // them here means no Exit follows for a shape that leaves.
  _pairs->Forget(shape.CreationIndex());
  _world->RemoveShape(shape);
}

void Physics::Reshaped(Shape& shape) {
  // A pair fixes its zone flag when it is made, so a shape that becomes or stops being a zone
  // needs new pairs. The check must come before a sync copies the new flag into the slot.
  if (_world->ZoneFlagChanged(shape)) _pairs->Forget(shape.CreationIndex());
  _world->ShapeChanged(shape);
}

void Physics::Register(Body& body) { _world->AddBody(body); }

void Physics::Unregister(Body& body) { _world->RemoveBody(body); }

void Physics::OnNodesRemoved(Runtime&, std::span<Node* const> nodes) { _world->NodesRemoved(nodes); }

void Physics::OnPhysicsStep(Runtime&, float step) {
  // Counting starts at 1, so the lastStep of 0 in a new pair cannot pass for the current step.
  ++_steps;
  if (_world->BodyCount() == 0) return;  // contacts need a body
  _pairs->BeginStep(_steps);
  _world->Sync();
  _solver->Step(*_world, *_pairs, step, _gravity, _steps);
  std::vector<PairEvent> events;
  _pairs->EndStep(*_world, events);
  Dispatch(events);
}

namespace {
// The shape's node, then its body's node when that is another one; while `open` holds.
template <class Open, class F>
void ForReceivers(const PhysicsWorld& world, Shape& shape, Open&& open, F&& deliver) {
  Node* nodes[2] = {&shape.GetNode(), world.BodyNodeOf(shape)};
  if (nodes[1] == nodes[0]) nodes[1] = nullptr;
  // Copied before the calls, since a handler may change the node's attachment list; a ref that no
  // longer gives an attachment is passed over.
  std::vector<Ref<Attachment>> receivers;
  for (Node* node : nodes) {
    if (!node) continue;
    receivers.clear();
    for (const auto& a : node->Attachments()) receivers.emplace_back(a.get());
    for (auto& ref : receivers) {
      if (!open()) return;
      if (Attachment* a = ref.Get()) deliver(*a);
    }
  }
}
}  // namespace

void Physics::Dispatch(const std::vector<PairEvent>& events) {
  for (const PairEvent& e : events) {
    // a shape removed, switched off or discarded by an earlier handler gets and causes nothing more
    auto open = [&] {
      Shape* a = e.first.Get();
      Shape* b = e.second.Get();
      return a && b && _world->Usable(*a) && _world->Usable(*b) && !a->GetNode().Retiring() &&
             !b->GetNode().Retiring();
    };
    if (!open()) continue;
    Shape& first = *e.first.Get();
    Shape& second = *e.second.Get();
    if (e.kind == PairEventKind::Contact) {
      const Contact toFirst{first, second, e.point, e.normal};
      ForReceivers(*_world, first, open, [&](Attachment& a) { DeliverContact(a, toFirst); });
      // The normal points towards the shape named first, so the second side gets it reversed: (0,
      // 1, 0) becomes (0, -1, 0).
      const Contact toSecond{second, first, e.point, -e.normal};
      ForReceivers(*_world, second, open, [&](Attachment& a) { DeliverContact(a, toSecond); });
      continue;
    }
    const ZonePhase phase = e.kind == PairEventKind::Enter  ? ZonePhase::Enter
                            : e.kind == PairEventKind::Stay ? ZonePhase::Stay
                                                            : ZonePhase::Exit;
    ForReceivers(*_world, first, open, [&](Attachment& a) { DeliverZone(a, phase, second); });
    ForReceivers(*_world, second, open, [&](Attachment& a) { DeliverZone(a, phase, first); });
  }
}

}  // namespace Engine
