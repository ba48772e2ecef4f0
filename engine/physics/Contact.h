// A contact between two shapes, as delivered to the attachments of each shape's node after
// a fixed step: `mine` is the shape on the receiving node, `normal` points from `other`
// towards `mine` (the way `mine` is pushed out).
#pragma once

#include "engine/core/Math.h"

namespace Engine {

class Shape;

struct Contact {
  Shape& mine;
  Shape& other;
  Vec3 point;
  Vec3 normal;
};

}  // namespace Engine
