// BodySolver: one fixed step of the bodies: exact gravity, sub-stepped moves pushed out of
// what blocks them (friction, bounce), impulses between bodies, sleep; moves written by code
// swept from the old pose to the new one for contacts and zones.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Body;
class PairLedger;
class PhysicsWorld;
struct ShapeSlot;

// Dynamic bodies integrate x += v dt + g dt^2 / 2 and move in sub-steps no longer than half
// their smallest width, so fast small bodies do not pass through thin shapes.
class BodySolver {
 public:
  void Step(PhysicsWorld& world, PairLedger& pairs, float dt, const Vec3& gravity, uint64_t step);
  int AwakeCount(PhysicsWorld& world) const;

 private:
  struct Moved {
    Vec3 offset;
    bool supported = false;
  };
  // Contacts and zones along a path of the body (offsets from its present pose), no response.
  void Sweep(PhysicsWorld& world, PairLedger& pairs, int body, const Vec3& from, const Vec3& to);
  Moved MoveDynamic(PhysicsWorld& world, PairLedger& pairs, int body, Body& b, const Vec3& delta, Vec3& velocity,
                    const Vec3& up);
  void Collide(PhysicsWorld& world, PairLedger& pairs, const Vec3& up, uint64_t step);
  void Write(PhysicsWorld& world, int body, const Vec3& position, const Quat& rotation, bool turn);
  void Gather(PhysicsWorld& world, int body, const Vec3& from, const Vec3& to);

  std::vector<int> _candidates;
  std::vector<int> _zones, _solids, _blockers;  // a dynamic move's candidates, sorted
  std::vector<int> _written;
  std::vector<Vec3> _pushes;
  std::vector<char> _supported;
};

}  // namespace Engine
