// Scripted input for tests and bots: taps, drags and button presses by node path, all
// through Input::Inject so they take the same way as a finger. A tap goes down in the next
// frame and up in the frame after.
#pragma once

#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

class Node;
class Runtime;

// "Canvas/Panel/Button": a root's name, then names below it; nullptr when there is none.
Node* FindNodeByPath(Runtime& runtime, std::string_view path);

void TapScreen(Runtime& runtime, Vec2 screen);
// Taps the centre of the element's screen rectangle. False (with an error line) when the
// node does not exist or has no UiBox; a warning when another element covers that point.
bool PressButton(Runtime& runtime, std::string_view nodePath);
bool PressButton(Node& node);
// Taps the node's position as the main camera sees it. False (error line) without a camera
// or when the node is behind it.
bool TapNode(Runtime& runtime, const Node& node);
// Down at `from`, `frames` moves in equal steps (one per frame), up at `to` in the frame after the last.
void DragScreen(Runtime& runtime, Vec2 from, Vec2 to, int frames);

}  // namespace Engine
