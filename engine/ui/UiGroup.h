// A group over a subtree of the interface: its alpha multiplies into everything below;
// with blocksPointer false nothing below it catches the pointer (taps go through to what
// lies behind); with interactive false no button below it can be pressed.
#pragma once

#include "engine/core/Reflect.h"
#include "engine/scene/Attachment.h"

namespace Engine {

class Node;

class UiGroup final : public Attachment {
 public:
  float alpha = 1;
  bool blocksPointer = true;
  bool interactive = true;
  ENGINE_FIELDS(alpha, blocksPointer, interactive)

  // Product of the alphas of the live groups on this node and above it.
  static float AlphaAt(const Node& node);
  // False when a live group on this node or above it lets the pointer through.
  static bool PointerPassesAt(const Node& node);
  static bool InteractiveAt(const Node& node);
};

}  // namespace Engine
