// Anything that reacts to a tap: blocks, pickups, the boss, the advertised bonus.
#pragma once

#include "engine/core/Math.h"

namespace Engine {
class Node;
}

class ITapable {
 public:
  virtual ~ITapable() = default;
  // The tapped object and the world point the tap hit.
  virtual void TapToObject(Engine::Node& target, const Engine::Vec3& hitPoint) = 0;
};
