// Floating numbers: a short text ("+120") spawned from a style template under an interface
// element, rising and fading by the style's own tween track, which discards it at the end.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace Engine {

class Node;
class Runtime;
class UiBox;
struct TemplateAsset;

class FloatingNumbers {
 public:
  // The style holds a UiText (the text is set on it) and an auto-playing TweenTrack that
  // discards the node when done. nullptr (with an error line) when the style cannot be spawned.
  static Node* Spawn(const TemplateAsset& style, UiBox& parent, Vec2 anchored, std::string text);
};

}  // namespace Engine
