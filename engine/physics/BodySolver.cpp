// Integration, sub-stepped sweeps, push-out with Coulomb friction, pair impulses and sleep.
#include "engine/physics/BodySolver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Bytes.h"
#include "engine/physics/Body.h"
#include "engine/physics/PairLedger.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine {

using Collision::Penetration;

namespace {
// Advances bodies by one step. Step reads each pose, sweeps bodies that were moved from outside,
// carries kinematic ones along their velocity and pushes dynamic ones out of what blocks them. It
// then syncs the world, so that Collide can meet pairs of awake dynamic bodies at their new
// places, and judges sleep last. Touches go to the PairLedger on the way. The candidate, written,
// push and support lists are shared members, refilled by each stage before it uses them.
constexpr float kSlop = 0.01f;             // resting contacts count within this gap
constexpr int kMaxSubsteps = 64;
// Each round clears only the deepest overlap, so a corner of two walls takes at least two.
constexpr int kPushOutRounds = 4;
constexpr float kSleepSpeed = 0.08f;
constexpr float kSleepTurn = 5.0f;         // degrees per second
constexpr int kStepsBeforeSleep = 20;
constexpr float kWakeImpact = 1.0f;        // approach speed that wakes a sleeping body
constexpr float kBounceSpeed = 0.5f;       // slower impacts do not bounce

Quat Turned(const Quat& rotation, const Vec3& degreesPerSecond, float dt) {
  const float speed = Length(degreesPerSecond);
  if (speed <= 0) return rotation;
  return (Quat::AngleAxis(speed * dt, degreesPerSecond / speed) * rotation).Normalized();
}

// Takes the approach speed out along the normal (giving back `bounce` of it) and removes up
// to friction x that change of the sliding speed.
float Respond(Vec3& velocity, const Vec3& normal, const Vec3& otherVelocity, float friction, float bounce) {
  // Changes only `velocity`; the other side's velocity is just read. The result is the approach
  // speed, or 0 when the two are not closing in.
  const Vec3 rel = velocity - otherVelocity;
  const float vn = Dot(rel, normal);
  if (vn >= 0) return 0;
  const float give = -vn > kBounceSpeed ? bounce : 0.0f;
  // At vn = -2 with a bounce of 0.5 the change is 3 along the normal, so the body leaves at 1.
  const Vec3 dvNormal = normal * (-vn * (1 + give));
  const Vec3 slide = rel - normal * vn;
  const float slideSpeed = Length(slide);
  Vec3 dvSlide;
  // The cap of 1 lets friction stop the slide but not reverse it. With friction 0.6 and a normal
  // change of 3, up to 1.8 of the sliding speed goes: 4 becomes 2.2.
  if (slideSpeed > 0) dvSlide = slide * (-std::min(1.0f, friction * Length(dvNormal) / slideSpeed));
  velocity += dvNormal + dvSlide;
  return -vn;
}

// Half the smallest width of the body's moving shapes: the longest sub-step.
float Spacing(const PhysicsWorld& world, const std::vector<int>& shapes) {
  // Meshes are left out because they are not moved against other shapes. If nothing else is found
  // the result is -1, which callers read as nothing to sweep; otherwise a floor of 0.001 keeps the
  // step count from exploding for flat shapes.
  float smallest = Aabb::kInf;
  for (int s : shapes) {
    const ShapeSlot& slot = world.Shapes()[static_cast<size_t>(s)];
    if (slot.kind != ShapeKind::Mesh) smallest = std::min(smallest, slot.minExtent);
  }
  return smallest == Aabb::kInf ? -1.0f : std::max(0.5f * smallest, 1e-3f);
}

int Substeps(float distance, float spacing) {
  if (spacing <= 0 || distance <= 0) return 1;
  // A distance of 0.5 at spacing 0.2 gives 3 sub-steps. At that spacing the cap is reached at 12.8
  // units; beyond it the sub-steps grow longer than the spacing.
  return std::clamp(static_cast<int>(std::ceil(distance / spacing)), 1, kMaxSubsteps);
}
}  // namespace

// Collects what a straight move could meet: one box spans the body's shapes at both ends, and so
// the way between. `from` and `to` are offsets from the present bounds, not positions. The list
// stays empty when the body has no bounds.
void BodySolver::Gather(PhysicsWorld& world, int body, const Vec3& from, const Vec3& to) {
  _candidates.clear();
  const auto& shapes = world.Shapes();
  Aabb swept;
  for (int s : world.Bodies()[static_cast<size_t>(body)].shapes) {
    const Aabb& b = shapes[static_cast<size_t>(s)].bounds;
    if (b.IsEmpty()) continue;
    swept.Add(Aabb{b.min + from, b.max + from});
    swept.Add(Aabb{b.min + to, b.max + to});
  }
  if (swept.IsEmpty()) return;
  // Widened by the gap, so that resting contacts, which need no overlap, are among the candidates.
  world.Overlapping(swept.Expanded(kSlop), [&](int i) {
    const ShapeSlot& c = shapes[static_cast<size_t>(i)];
    if (c.body != body && world.Usable(c)) _candidates.push_back(i);
  });
}

// Only reports touches along the way; it pushes nothing and changes no velocity.
void BodySolver::Sweep(PhysicsWorld& world, PairLedger& pairs, int body, const Vec3& from, const Vec3& to) {
  const std::vector<int>& own = world.Bodies()[static_cast<size_t>(body)].shapes;
  const float spacing = Spacing(world, own);
  if (spacing < 0) return;
  Gather(world, body, from, to);
  if (_candidates.empty()) return;
  const auto& shapes = world.Shapes();
  const int n = Substeps(Length(to - from), spacing);
  // Starts at 1, so the beginning of the way is not tested but its end is.
  for (int k = 1; k <= n; ++k) {
    const Vec3 offset = from + (to - from) * (static_cast<float>(k) / static_cast<float>(n));
    for (int s : own) {
      const ShapeSlot& mine = shapes[static_cast<size_t>(s)];
      if (mine.kind == ShapeKind::Mesh || !world.Usable(mine)) continue;
      for (int c : _candidates) {
        const ShapeSlot& other = shapes[static_cast<size_t>(c)];
        if (mine.zone && other.zone) continue;
        Penetration p;
        if (!world.Penetrate(mine, offset, other, 0, p)) continue;
        if (mine.zone) {
          pairs.TouchZone(mine, other);
        } else if (other.zone) {
          pairs.TouchZone(other, mine);
        } else {
          pairs.TouchContact(mine, other, p.point, p.normal);
        }
      }
    }
  }
}

// Moves in sub-steps and pushes out of blockers after each one. `velocity` is changed in place;
// the result holds the offset really travelled and whether something held the body up. The node
// itself is not touched here.
BodySolver::Moved BodySolver::MoveDynamic(PhysicsWorld& world, PairLedger& pairs, int body, Body& b,
                                          const Vec3& delta, Vec3& velocity, const Vec3& up) {
  Moved result;
  const std::vector<int>& own = world.Bodies()[static_cast<size_t>(body)].shapes;
  const float spacing = Spacing(world, own);
  if (spacing < 0) {
    // With no shape that can be swept, the body takes the whole move unhindered.
    result.offset = delta;
    return result;
  }
  Gather(world, body, {}, delta);
  const auto& shapes = world.Shapes();
  auto& bodies = world.Bodies();
  // what blocks: static shapes, kinematic and sleeping bodies; awake dynamic ones meet in Collide
  auto blocks = [&](const ShapeSlot& other) {
    if (other.zone) return false;
    if (other.body < 0) return true;
    const Body* ob = bodies[static_cast<size_t>(other.body)].ref.Get();
    // Meshes of awake dynamic bodies block as well, because Collide skips mesh shapes and the pair
    // would otherwise never meet.
    return !ob || ob->kinematic || ob->_sleeping || other.kind == ShapeKind::Mesh;
  };
  auto otherVelocity = [&](const ShapeSlot& other) {
    if (other.body < 0) return Vec3{};
    const Body* ob = bodies[static_cast<size_t>(other.body)].ref.Get();
    return ob ? ob->_velocity : Vec3{};
  };
  // the candidates sorted once: zones (met by solid shapes) and solid ones (met by zones), and
  // what blocks; a body woken below stops blocking, and its shapes leave that list
  _zones.clear();
  _solids.clear();
  _blockers.clear();
  for (int c : _candidates) {
    const ShapeSlot& other = shapes[static_cast<size_t>(c)];
    (other.zone ? _zones : _solids).push_back(c);
    if (blocks(other)) _blockers.push_back(c);
  }
  const int n = Substeps(Length(delta), spacing);
  Vec3 part = delta / static_cast<float>(n);
  Vec3 offset;
  for (int k = 1; k <= n; ++k) {
    offset += part;
    for (int s : own) {
      const ShapeSlot& mine = shapes[static_cast<size_t>(s)];
      if (mine.kind == ShapeKind::Mesh || !world.Usable(mine)) continue;
      for (int c : mine.zone ? _solids : _zones) {  // one of the two must be a zone
        const ShapeSlot& other = shapes[static_cast<size_t>(c)];
        Penetration p;
        if (!world.Penetrate(mine, offset, other, 0, p)) continue;
        if (mine.zone) {
          pairs.TouchZone(mine, other);
        } else {
          pairs.TouchZone(other, mine);
        }
      }
    }
    for (int round = 0; round < kPushOutRounds; ++round) {
      Penetration deepest;
      int mineSlot = -1, otherSlot = -1;
      for (int s : own) {
        const ShapeSlot& mine = shapes[static_cast<size_t>(s)];
        if (mine.zone || mine.kind == ShapeKind::Mesh || !world.Usable(mine)) continue;
        for (int c : _blockers) {
          const ShapeSlot& other = shapes[static_cast<size_t>(c)];
          Penetration p;
          // Picks the deepest real overlap over all pairs of shapes; mere closeness, with a depth
          // of 0 or less, is left to the resting pass below.
          if (world.Penetrate(mine, offset, other, 0, p) && p.depth > 0 && (mineSlot < 0 || p.depth > deepest.depth)) {
            deepest = p;
            mineSlot = s;
            otherSlot = c;
          }
        }
      }
      if (mineSlot < 0) break;
      const ShapeSlot& other = shapes[static_cast<size_t>(otherSlot)];
      offset += deepest.normal * deepest.depth;
      // the rest of the move slides along what it met
      part -= deepest.normal * std::min(0.0f, Dot(part, deepest.normal));
      pairs.TouchContact(shapes[static_cast<size_t>(mineSlot)], other, deepest.point, deepest.normal);
      const float impact = Respond(velocity, deepest.normal, otherVelocity(other), b.friction, b.bounciness);
      // 0.5 is the cosine of 60 degrees: ground tilted less than that holds the body up, steeper
      // surfaces do not.
      if (Dot(deepest.normal, up) > 0.5f) result.supported = true;
      if (other.body >= 0 && impact > kWakeImpact) {
        if (Body* ob = bodies[static_cast<size_t>(other.body)].ref.Get(); ob && ob->_sleeping) {
          ob->WakeUp();
          const int woken = other.body;
          // The woken body now counts as an awake dynamic one, so the pair is left to Collide,
          // which moves both sides by mass.
          std::erase_if(_blockers, [&](int c) { return shapes[static_cast<size_t>(c)].body == woken; });
        }
      }
    }
  }
  // resting contacts: what it lies on or leans against stays touching
  for (int s : own) {
    const ShapeSlot& mine = shapes[static_cast<size_t>(s)];
    if (mine.zone || mine.kind == ShapeKind::Mesh || !world.Usable(mine)) continue;
    for (int c : _blockers) {
      const ShapeSlot& other = shapes[static_cast<size_t>(c)];
      Penetration p;
      // Tests at the final offset with the gap added, so a body just pushed clear of the floor
      // still counts as lying on it and can fall asleep.
      if (!world.Penetrate(mine, offset, other, kSlop, p)) continue;
      pairs.TouchContact(mine, other, p.point, p.normal);
      if (Dot(p.normal, up) > 0.5f) {
        result.supported = true;
        // a body at rest on a support does not creep into it
        const float vn = Dot(velocity - otherVelocity(other), p.normal);
        if (vn < 0) Respond(velocity, p.normal, otherVelocity(other), b.friction, 0);
      }
    }
  }
  result.offset = offset;
  return result;
}

// The caller must have checked that the body still exists. The index is noted so that its last
// pose can be read again after the next Sync.
void BodySolver::Write(PhysicsWorld& world, int body, const Vec3& position, const Quat& rotation, bool turn) {
  Body* b = world.Bodies()[static_cast<size_t>(body)].ref.Get();
  Node& node = b->GetNode();
  node.SetPosition(position);
  if (turn) node.SetRotation(rotation);
  _written.push_back(body);
}

void BodySolver::Step(PhysicsWorld& world, PairLedger& pairs, float dt, const Vec3& gravity, uint64_t step) {
  auto& bodies = world.Bodies();
  // Without gravity there is no down, so +Y stands in for up.
  const Vec3 up = Length(gravity) > 0 ? -Normalized(gravity) : Vec3{0, 1, 0};
  _written.clear();
  _supported.assign(bodies.size(), 0);
  for (size_t i = 0; i < bodies.size(); ++i) {
    const int bi = static_cast<int>(i);
    if (!bodies[i].used) continue;
    Body* body = bodies[i].ref.Get();
    if (!body) continue;
    const PoseCache::World& pose = world.Poses().WorldOf(bodies[i].pose);
    const Vec3 position = pose.Position();
    const Quat rotation = pose.rotation;
    // On the first step after switching on, the present pose becomes the last one; otherwise the
    // difference from an old pose would count as a move.
    if (!body->_placed) {
      body->_placed = true;
      body->_lastPosition = position;
      body->_lastRotation = rotation;
    }
    // An exact comparison: any difference from the pose the solver stored means something else
    // moved the node.
    if (!SameBits(position, body->_lastPosition) || !SameBits(rotation, body->_lastRotation)) {
      // moved by code or a tween: it is there now, and what it passed on the way is touched
      body->WakeUp();
      body->_simulatedStep = step;
      // The shapes already stand at the new pose, so the way is given backwards from there: a move
      // from x = 2 to x = 5 runs from offset -3 to 0.
      Sweep(world, pairs, bi, body->_lastPosition - position, {});
      body->_lastPosition = position;
      body->_lastRotation = rotation;
    }
    if (body->_sleeping) continue;
    const bool turns = !body->freezeRotation && Length(body->_angularVelocity) > 0;
    const Quat turned = turns ? Turned(rotation, body->_angularVelocity, dt) : rotation;
    if (body->kinematic) {
      // Forces do not act on kinematic bodies; dropping them stops them from piling up and acting
      // later if the body turns dynamic.
      body->_pendingAcceleration = {};
      if (body->_velocity == Vec3{} && !turns) continue;  // idle: nothing passes through it
      body->_simulatedStep = step;
      const Vec3 delta = body->_velocity * dt;
      Sweep(world, pairs, bi, {}, delta);
      Write(world, bi, position + delta, turned, turns);
      continue;
    }
    body->_simulatedStep = step;
    const Vec3 v0 = body->_velocity + body->_pendingAcceleration * dt;
    body->_pendingAcceleration = {};
    const Vec3 accel = body->useGravity ? gravity : Vec3{};
    // Exact for constant acceleration: from rest at -10 for 0.1 s the body moves -0.05 and ends at
    // speed -1.
    const Vec3 delta = v0 * dt + accel * (0.5f * dt * dt);
    Vec3 velocity = v0 + accel * dt;
    const Moved moved = MoveDynamic(world, pairs, bi, *body, delta, velocity, up);
    body->_velocity = velocity;
    if (moved.supported) {
      _supported[i] = 1;
      // Damps the spin of a supported body, as contacts do not act on it: after five steps about a
      // third is left, so it can drop below the sleep limit.
      body->_angularVelocity *= 0.8f;
    }
    if (!(moved.offset == Vec3{}) || turns) Write(world, bi, position + moved.offset, turned, turns);
  }
  if (!_written.empty()) {
    // The last pose must be what the world reads back, bit for bit. Storing the computed values
    // could differ by rounding, and the next step would take that for an outside move, wake the
    // body and reset its rest count.
    world.Sync();
    for (int bi : _written) {
      BodySlot& slot = bodies[static_cast<size_t>(bi)];
      if (Body* body = slot.ref.Get(); slot.used && body) {
        body->_lastPosition = world.Poses().WorldOf(slot.pose).Position();
        body->_lastRotation = world.Poses().WorldOf(slot.pose).rotation;
      }
    }
  }
  Collide(world, pairs, up, step);
  // sleep: slow and supported for a while
  for (size_t i = 0; i < bodies.size(); ++i) {
    Body* body = bodies[i].used ? bodies[i].ref.Get() : nullptr;
    if (!body || body->kinematic || body->_sleeping || body->_simulatedStep != step) continue;
    if (_supported[i] && Length(body->_velocity) < kSleepSpeed && Length(body->_angularVelocity) < kSleepTurn) {
      // The 20 steps must follow one another; one fast or unsupported step starts the count again.
      if (++body->_restSteps >= kStepsBeforeSleep) {
        body->_sleeping = true;
        // Cleared so that bodies resting on the sleeper see a support standing still.
        body->_velocity = {};
        body->_angularVelocity = {};
        Aabb rest;
        for (int s : bodies[i].shapes) rest.Add(world.Shapes()[static_cast<size_t>(s)].bounds);
        body->_restBounds = rest;
      }
    } else {
      body->_restSteps = 0;
    }
  }
}

// Separates overlapping pairs of awake dynamic bodies and exchanges impulses between them. It
// needs the bounds synced after the moves. Velocities change at once, while position changes
// gather in _pushes and are written together at the end.
void BodySolver::Collide(PhysicsWorld& world, PairLedger& pairs, const Vec3& up, uint64_t step) {
  auto& bodies = world.Bodies();
  const auto& shapes = world.Shapes();
  _pushes.assign(bodies.size(), Vec3{});
  bool pushed = false;
  for (size_t i = 0; i < bodies.size(); ++i) {
    Body* a = bodies[i].used ? bodies[i].ref.Get() : nullptr;
    if (!a || a->kinematic || a->_sleeping || a->_simulatedStep != step) continue;
    for (int s : bodies[i].shapes) {
      const ShapeSlot& mine = shapes[static_cast<size_t>(s)];
      if (mine.zone || mine.kind == ShapeKind::Mesh || !world.Usable(mine)) continue;
      _candidates.clear();
      // only bodies meet here: the shapes of bodies
      const Aabb reach = mine.bounds.Expanded(kSlop);
      world.OverlappingMovers(reach, [&](int c) { _candidates.push_back(c); });
      for (int c : _candidates) {
        const ShapeSlot& other = shapes[static_cast<size_t>(c)];
        if (other.body < 0 || other.body == static_cast<int>(i) || other.zone || other.kind == ShapeKind::Mesh ||
            !world.Usable(other))
          continue;
        Body* b = bodies[static_cast<size_t>(other.body)].ref.Get();
        // kinematic and sleeping bodies were met as obstacles; awake pairs once, from the lower slot
        if (!b || b->kinematic || b->_sleeping || (b->_simulatedStep == step && other.body < static_cast<int>(i)))
          continue;
        Penetration p;
        // Nodes have not moved yet, so the difference of the two pushes stands in for what earlier
        // pairs corrected; without it the same overlap could be pushed out twice.
        if (!world.Penetrate(mine, _pushes[i] - _pushes[static_cast<size_t>(other.body)], other, kSlop, p)) continue;
        pairs.TouchContact(mine, other, p.point, p.normal);
        // Bodies within the gap but not overlapping are reported as touching and otherwise left
        // alone.
        if (p.depth <= 0) continue;
        const float ia = 1 / a->UsedMass(), ib = 1 / b->UsedMass();
        const float total = ia + ib;
        // The lighter body gives way more: with masses 1 and 3, it takes 3/4 of the depth and the
        // heavier one 1/4.
        _pushes[i] += p.normal * (p.depth * ia / total);
        _pushes[static_cast<size_t>(other.body)] -= p.normal * (p.depth * ib / total);
        pushed = true;
        const float vn = Dot(a->_velocity - b->_velocity, p.normal);
        if (vn < 0) {
          const float bounce = -vn > kBounceSpeed ? std::max(a->bounciness, b->bounciness) : 0.0f;
          // With masses 1 and 3, vn = -2 and no bounce, j is 1.5: one velocity changes by 1.5, the
          // other by 0.5 the opposite way, which closes the difference of 2.
          const float j = -(1 + bounce) * vn / total;
          a->_velocity += p.normal * (j * ia);
          b->_velocity -= p.normal * (j * ib);
        }
        // The normal points from the other shape towards this one, so upward means this body rests
        // on the other and downward the reverse.
        if (Dot(p.normal, up) > 0.5f) _supported[i] = 1;
        if (Dot(p.normal, up) < -0.5f) _supported[static_cast<size_t>(other.body)] = 1;
        // Puts a body that had not moved this step, such as one just woken, among those checked
        // for sleep; its rest count starts over because it was pushed.
        b->_simulatedStep = step;
        b->_restSteps = 0;
      }
    }
  }
  if (!pushed) return;
  // The list from the move stage has been used up; now it holds only bodies that were pushed
  // apart.
  _written.clear();
  for (size_t i = 0; i < bodies.size(); ++i) {
    if (_pushes[i] == Vec3{}) continue;
    Body* body = bodies[i].ref.Get();
    if (!body) continue;
    const PoseCache::World& pose = world.Poses().WorldOf(bodies[i].pose);
    Write(world, static_cast<int>(i), pose.Position() + _pushes[i], pose.rotation, false);
  }
  world.Sync();
  // Same rereading as after the moves, so these pushes do not look like outside moves in the next
  // step.
  for (int bi : _written) {
    BodySlot& slot = bodies[static_cast<size_t>(bi)];
    if (Body* body = slot.ref.Get(); slot.used && body) {
      body->_lastPosition = world.Poses().WorldOf(slot.pose).Position();
      body->_lastRotation = world.Poses().WorldOf(slot.pose).rotation;
    }
  }
}

int BodySolver::AwakeCount(PhysicsWorld& world) const {
  int count = 0;
  for (const BodySlot& slot : world.Bodies()) {
    const Body* body = slot.used ? slot.ref.Get() : nullptr;
    // Kinematic bodies count as awake too, even idle ones, since the sleep check leaves them out.
    if (body && !body->_sleeping) ++count;
  }
  return count;
}

}  // namespace Engine
