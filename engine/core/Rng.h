// The game's one seeded random source (xoshiro256**). Every draw in the game goes through
// the running game's Rng, so the same seed and input replay exactly on every platform.
#pragma once

#include <cstdint>

#include "engine/core/Math.h"

namespace Engine {

class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { Reseed(seed); }
  void Reseed(uint64_t seed);
  uint64_t Seed() const { return _seed; }

  uint64_t NextU64();
  // Uniform whole number in [lo, hiExclusive); lo when the range is empty.
  int IntIn(int lo, int hiExclusive);
  // Uniform real in [lo, hi], both ends reachable.
  double RealIn(double lo, double hi);
  float FloatIn(float lo, float hi) { return static_cast<float>(RealIn(lo, hi)); }
  // Uniform real in [0, 1).
  double Unit();
  Vec3 UnitVector();
  Vec3 InsideUnitSphere();

 private:
  uint64_t _seed = 0;
  uint64_t _s[4] = {};
};

}  // namespace Engine
