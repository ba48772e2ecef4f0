// TweenValue: one to four numbers that a tween interpolates (a float, a 2D point, a 3D point
// or euler angles, a colour), and the channel that says what part of a node a tween drives.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

namespace Engine {

// What a tween drives on its node. Control by target (cancel / finish / restart on a node) may
// name one channel or All. Two tweens on one channel of one node both write; the one made later wins.
enum class TweenChannel : uint8_t {
  None = 0,  // not bound to a node (plain numbers)
  Position,
  Rotation,
  Scale,
  Color,
  Alpha,
  Fill,
  Anchored,
  Material,
  Value,
  All = 255,  // only for control by target
};
ENGINE_ENUM(TweenChannel, None, Position, Rotation, Scale, Color, Alpha, Fill, Anchored, Material, Value, All)

enum class TweenValueKind : uint8_t {
  Float,
  Vec2,
  Vec3,
  Color,
  Rotation,  // euler degrees, interpolated the shortest way
};

struct TweenValue {
  std::array<float, 4> v{};
  uint8_t count = 0;  // how many numbers were given; 0: none

  TweenValue() = default;
  TweenValue(float f) : v{f, 0, 0, 0}, count(1) {}                    // NOLINT: values convert naturally
  TweenValue(Vec2 p) : v{p.x, p.y, 0, 0}, count(2) {}                 // NOLINT
  TweenValue(const Vec3& p) : v{p.x, p.y, p.z, 0}, count(3) {}        // NOLINT
  TweenValue(const Color& c) : v{c.r, c.g, c.b, c.a}, count(4) {}     // NOLINT

  bool Empty() const { return count == 0; }
  float AsFloat() const { return v[0]; }
  Vec2 AsVec2() const { return {v[0], v[1]}; }
  Vec3 AsVec3() const { return {v[0], v[1], v[2]}; }
  // Three numbers are an opaque colour.
  Color AsColor() const { return {v[0], v[1], v[2], count == 3 ? 1.0f : v[3]}; }
  friend bool operator==(const TweenValue&, const TweenValue&) = default;
};

// How many numbers a value of this kind holds.
constexpr uint8_t ValueCount(TweenValueKind kind) {
  switch (kind) {
    case TweenValueKind::Float: return 1;
    case TweenValueKind::Vec2: return 2;
    case TweenValueKind::Color: return 4;
    default: return 3;
  }
}

}  // namespace Engine
