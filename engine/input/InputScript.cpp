// Each helper queues its events frame by frame on the input system.
#include "engine/input/InputScript.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiBox.h"
#include "engine/view/View.h"

namespace Engine {

// Splits the path at its first '/' and matches the part before it against the root names:
// "Canvas/Panel/Button" looks for "Panel/Button" below a root "Canvas". Several roots may share a
// name, so a root without the rest of the path does not end the search. Retiring roots are passed
// over.
Node* FindNodeByPath(Runtime& runtime, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Node* root : runtime.Roots()) {
    if (root->Name() != rootName || root->Retiring()) continue;
    if (slash == std::string_view::npos) return root;
    if (Node* found = root->FindPath(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

void TapScreen(Runtime& runtime, Vec2 screen) {
  Input& input = Input::Of(runtime);
  input.Inject(InputEvent::Down(screen));
  input.InjectAfter(1, InputEvent::Up(screen));
}

bool PressButton(Runtime& runtime, std::string_view nodePath) {
  Node* node = FindNodeByPath(runtime, nodePath);
  if (!node) {
    runtime.GetLog().Error(fmt::format("PressButton: no node '{}'", nodePath));
    return false;
  }
  return PressButton(*node);
}

bool PressButton(Node& node) {
  Runtime& runtime = node.Rt();
  const UiBox* box = node.Get<UiBox>();
  if (!box) {
    runtime.GetLog().Error(fmt::format("PressButton: '{}' has no UiBox", node.Path()));
    return false;
  }
  const Vec2 centre = box->ScreenRect().Centre();
  const Node* top = Ui::Of(runtime).HitTest(centre);
  // The hit may be the button's node or something below it, such as its label; either counts as
  // reaching the button. A covered button only gets a warning: the tap is still sent and the
  // result is still true, so true does not prove that the button was hit.
  if (!top || !(top == &node || top->IsBelow(node)))
    runtime.GetLog().Warning(fmt::format("PressButton: '{}' is covered at ({}, {}) by '{}'", node.Path(), centre.x,
                                         centre.y, top ? top->Path() : std::string("nothing that catches the pointer")));
  TapScreen(runtime, centre);
  return true;
}

bool TapNode(Runtime& runtime, const Node& node) {
  const View* view = runtime.FindSystem<View>();
  const ViewCamera* camera = view ? view->MainCamera() : nullptr;
  if (!camera) {
    runtime.GetLog().Error(fmt::format("TapNode '{}': no main camera", node.Path()));
    return false;
  }
  // z tells whether the point is in front of the camera, and x and y are only used when it is.
  // Nothing here checks whether another shape or the interface covers that point.
  const Vec3 s = camera->WorldToScreen(node.Position());
  if (s.z <= 0) {
    runtime.GetLog().Error(fmt::format("TapNode '{}': behind the main camera", node.Path()));
    return false;
  }
  TapScreen(runtime, {s.x, s.y});
  return true;
}

void DragScreen(Runtime& runtime, Vec2 from, Vec2 to, int frames) {
  Input& input = Input::Of(runtime);
  // At least one step, so t never divides by zero and a drag with 0 or negative frames still moves
  // to its target.
  const int steps = std::max(1, frames);
  input.Inject(InputEvent::Down(from));
  for (int i = 1; i <= steps; ++i) {
    // From x = 0 to 100 with 4 frames, the moves land on 25, 50, 75 and 100 in passes 1 to 4, and
    // the release follows in pass 5.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    input.InjectAfter(i, InputEvent::Move(from + (to - from) * t));
  }
  input.InjectAfter(steps + 1, InputEvent::Up(to));
}

}  // namespace Engine
