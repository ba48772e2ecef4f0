// xoshiro256** seeded through splitmix64; unbiased ranges by rejection.
#include "engine/core/Rng.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
// Expands one 64-bit seed into four state words and steps them as xoshiro256**. The ranged, real
// and vector draws all reduce to NextU64 and share that state, so the order and number of draws
// decide each later value. Adding or dropping one draw shifts everything after it.
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
constexpr uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Rng::Reseed(uint64_t seed) {
  _seed = seed;
  uint64_t x = seed;
  for (auto& s : _s) s = SplitMix(x);
}

uint64_t Rng::NextU64() {
  const uint64_t result = Rotl(_s[1] * 5, 7) * 9;
  const uint64_t t = _s[1] << 17;
  _s[2] ^= _s[0];
  _s[3] ^= _s[1];
  _s[1] ^= _s[2];
  _s[0] ^= _s[3];
  _s[2] ^= t;
  _s[3] = Rotl(_s[3], 45);
  return result;
}

int Rng::IntIn(int lo, int hiExclusive) {
  if (hiExclusive <= lo) return lo;
  // Widened to 64 bits first, since a span such as INT_MIN to INT_MAX overflows int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hiExclusive) - lo);
  // For span 10 the limit ends in 610, a multiple of 10, so the top draws cannot favour low
  // remainders.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;  // reject the uneven tail
  uint64_t draw = NextU64();
  while (draw >= limit) draw = NextU64();
  return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(draw % span));
}

double Rng::Unit() { return static_cast<double>(NextU64() >> 11) * 0x1.0p-53; }

double Rng::RealIn(double lo, double hi) {
  // 53 random bits over [0, 2^53 - 1] so both ends can come up
  const double t = static_cast<double>(NextU64() >> 11) / 9007199254740991.0;
  return lo + (hi - lo) * t;
}

Vec3 Rng::UnitVector() {
  // uniform on the sphere: z uniform in [-1, 1], angle uniform
  const double z = RealIn(-1.0, 1.0);
  const double angle = Unit() * 6.283185307179586;
  // The clamp keeps sqrt from a negative argument.
  const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
  return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle)), static_cast<float>(z)};
}

Vec3 Rng::InsideUnitSphere() {
  // Volume grows with the cube of the radius: a draw of 0.5 gives about 0.79.
  const double radius = std::cbrt(Unit());
  return UnitVector() * static_cast<float>(radius);
}

}  // namespace Engine
