// Each particle's birth, direction and speed follow from its number and the seed, so any moment is computed without
// state.
#include <algorithm>
#include <cmath>

#include "engine/core/Clock.h"
#include "engine/fx/FxEmitter.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSurface.h"
#include "engine/view/View.h"

namespace Engine {

namespace {
constexpr float kPi = 3.14159265358979323846f;

// SplitMix64: a well-mixed 64-bit value of a counter (visual jitter only, never game randomness).
uint64_t Mix(uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

float Unit(uint64_t& state) {
  state = Mix(state);
  return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
}

Color LerpColor(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// The emitter's own seed, or one from its creation when it names none.
uint64_t SeedOf(int seed, uint64_t creation) {
  return Mix(seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(seed)) : (creation | (1ull << 40)));
}

float Seconds(int64_t nanos) { return static_cast<float>(NanosToSeconds(nanos)); }

// Where a homing particle heads: an interface element's screen point seen at `depth` through
// the main camera, else the target's world position.
Vec3 TargetPoint(const Node& target, const Vec3& from) {
  const auto placed = UiLayout::Place(target);
  if (!placed || !placed->surface) return target.Position();
  if (auto world = UiLayout::ToWorld(*placed->surface, placed->pivot)) return *world;
  const View* view = target.Rt().FindSystem<View>();
  const ViewCamera* camera = view ? view->MainCamera() : nullptr;
  if (!camera) return target.Position();
  const float depth = std::max(camera->WorldToScreen(from).z, camera->nearPlane * 2);
  return camera->ScreenToWorld(placed->pivot.x, placed->pivot.y, depth);
}
}  // namespace

void FxEmitter::VisibleParticles(std::vector<FxParticle>& out) const {
  if (!Live()) return;
  AddThrown(out);
  AddHoming(out);
}

void FxEmitter::AddThrown(std::vector<FxParticle>& out) const {
  if (_playedAt < 0 || (emitBurst <= 0 && !(emitRate > 0)) || !(lifetime > 0)) return;
  const float now = Seconds(_flightClock - _playedAt);
  const float stop = _stoppedAt < 0 ? now : Seconds(_stoppedAt - _playedAt);
  const float cycle = std::max(duration, 1e-3f);
  const float emitEnd = looping ? stop : std::min(stop, cycle);
  const Node& node = GetNode();
  const Vec3 origin = node.Position();
  const Quat facing = node.Rotation();
  const Vec3 up = facing.Rotate(Vec3::Up()), side = facing.Rotate(Vec3::Right()),
             ahead = facing.Rotate(Vec3::Forward());
  const float cosSpread = std::cos(DegToRad(Clamp(spread, 0.0f, 180.0f)));
  const uint64_t base = SeedOf(seed, CreationIndex());
  int shown = 0;

  const auto add = [&](float born, uint64_t id) {
    const float age = now - born;
    if (age < 0 || age >= lifetime || shown >= maxParticles) return;
    ++shown;
    uint64_t state = base ^ Mix(id);
    const float cosAngle = 1 - Unit(state) * (1 - cosSpread);
    const float sinAngle = std::sqrt(std::max(0.0f, 1 - cosAngle * cosAngle));
    const float turn = 2 * kPi * Unit(state);
    const Vec3 direction = up * cosAngle + (side * std::cos(turn) + ahead * std::sin(turn)) * sinAngle;
    const float speed = startSpeed * (0.75f + 0.5f * Unit(state));
    const float life = age / lifetime;
    FxParticle p;
    p.position = origin + direction * (speed * age) + Vec3{0, -0.5f * gravity * age * age, 0};
    p.size = Lerp(startSize, endSize, life);
    p.color = LerpColor(startColor, endColor, life);
    out.push_back(p);
  };
  // bursts at each cycle start still in view; ids keep the cycle and the number apart
  if (emitBurst > 0) {
    const int first = std::max(0, static_cast<int>(std::floor((now - lifetime) / cycle)));
    const int last = looping ? static_cast<int>(std::floor(emitEnd / cycle)) : 0;
    for (int c = first; c <= last; ++c)
      for (int i = 0; i < emitBurst; ++i)
        add(static_cast<float>(c) * cycle, (1ull << 62) | (static_cast<uint64_t>(c) << 24) | static_cast<uint64_t>(i));
  }
  // a steady rate: particle k is born at k / rate
  if (emitRate > 0) {
    const auto firstK = static_cast<int64_t>(std::max(0.0f, std::ceil((now - lifetime) * emitRate)));
    for (int64_t k = firstK; static_cast<float>(k) / emitRate < emitEnd && static_cast<float>(k) / emitRate <= now; ++k)
      add(static_cast<float>(k) / emitRate, static_cast<uint64_t>(k));
  }
}

void FxEmitter::AddHoming(std::vector<FxParticle>& out) const {
  const Node* target = attractTo.Get();
  if (_pending.empty() || !target) return;
  const Vec3 origin = GetNode().Position();
  const Vec3 goal = TargetPoint(*target, origin);
  const uint64_t base = Mix(SeedOf(seed, CreationIndex()));
  for (const Flight& f : _pending) {
    if (f.due <= f.start) continue;
    const float t = Clamp(Seconds(_flightClock - f.start) / Seconds(f.due - f.start), 0.0f, 1.0f);
    uint64_t state = base ^ Mix(static_cast<uint64_t>(f.index) + (static_cast<uint64_t>(f.start) << 16));
    // a little arc to one side, then speeding up into the target
    const Vec3 bow{Unit(state) - 0.5f, 0.6f + Unit(state) * 0.4f, Unit(state) - 0.5f};
    const float eased = t * t;
    const float lift = std::sin(kPi * t) * 0.8f;
    FxParticle p;
    p.position = Lerp(origin, goal, eased) + bow * lift;
    p.size = startSize;
    p.color = startColor;
    out.push_back(p);
  }
}

}  // namespace Engine
