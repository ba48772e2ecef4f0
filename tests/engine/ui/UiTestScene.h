// Small builders for interface test scenes: a screen surface and boxed elements under it.
#pragma once

#include <string>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSurface.h"
#include "engine/view/View.h"

namespace UiTest {

using Engine::Node;
using Engine::Vec2;

// The systems exist before any frame runs, in frame order.
inline void InstallSystems(Engine::Runtime& rt, Vec2 screen = {1080, 1920}) {
  Engine::View::Of(rt).SetScreenSize(screen);
  Engine::Input::Of(rt);
  Engine::Ui::Of(rt);
}

inline Node& Surface(Engine::Runtime& rt, const std::string& name = "Canvas", int order = 0) {
  Node& node = rt.MakeNode(name);
  node.Attach<Engine::UiSurface>().order = order;
  return node;
}

inline Engine::UiBox& Box(Node& node, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 anchored, Vec2 size) {
  auto& box = node.Attach<Engine::UiBox>();
  box.anchorMin = anchorMin;
  box.anchorMax = anchorMax;
  box.pivot = pivot;
  box.anchored = anchored;
  box.size = size;
  return box;
}

inline Node& Element(Engine::Runtime& rt, Node& parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                     Vec2 pivot, Vec2 anchored, Vec2 size) {
  Node& node = rt.MakeNode(name, &parent);
  Box(node, anchorMin, anchorMax, pivot, anchored, size);
  return node;
}

// A full-screen image, transparent, catching the pointer or not.
inline Engine::UiImage& Blocker(Engine::Runtime& rt, Node& parent, bool catches) {
  Node& node = Element(rt, parent, "Blocker", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  auto& image = node.Attach<Engine::UiImage>();
  image.color.a = 0;
  image.catchesPointer = catches;
  return image;
}

}  // namespace UiTest
