// The registry's answer: a kind of target, the target's scene object (or none) and a point
// that callers may fill in for themselves.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/map/TargetType.h"

struct TargetInfo {
  TargetType type = TargetType::Hole;
  Engine::Ref<Engine::Node> target;  // empty: no target
  Engine::Vec3 pos{};                // left at zero by the registry
};
