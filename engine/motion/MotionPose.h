// A part's pose from the clip tracks of a motion player: where the drawing puts a part of a
// character (its local position and rotation) instead of the node's own values this frame.
#pragma once

#include "engine/core/Math.h"

namespace Engine {

class Node;

struct PartPose {
  const Node* part = nullptr;
  Vec3 position;  // local, in the parent's space
  Quat rotation;  // local
};

}  // namespace Engine
