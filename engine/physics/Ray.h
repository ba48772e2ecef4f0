// Rays and what they hit, for the physics queries (taps, drags, aiming).
#pragma once

#include <limits>

#include "engine/core/Math.h"

namespace Engine {

class Node;
class Shape;

struct Ray {
  Vec3 origin;
  Vec3 dir{0, 0, 1};  // any length but zero
};

// Valid until the frame moves on: keep a Ref<Shape> to hold on to the shape.
struct RayHit {
  Shape* shape = nullptr;
  Node* node = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

// Whether queries see zone (trigger) shapes.
enum class Zones : bool { Ignore, Include };

constexpr float kUnlimitedDistance = std::numeric_limits<float>::infinity();

}  // namespace Engine
