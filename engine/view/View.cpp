// The camera list is kept in creation order; dead handles are dropped when it is read.
#include "engine/view/View.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/runtime/Runtime.h"
#include "engine/scene/TypeRegistry.h"

namespace Engine {

// Keeps the screen size and the list of cameras, and chooses among the cameras. They enter through
// Register, called from ViewCamera::OnCreated, and are held as Ref handles. Register, MainCamera
// and Cameras each call Prune first, because they then dereference the handles without a check.
View& View::Of(Runtime& runtime) { return SystemOf<View>(runtime); }

Vec2 View::ScreenSizeOf(Runtime& runtime) {
  const View* view = runtime.FindSystem<View>();
  return view ? view->ScreenSize() : kReferenceScreen;
}

void View::SetScreenSize(Vec2 pixels) {
  const bool whole = std::floor(pixels.x) == pixels.x && std::floor(pixels.y) == pixels.y;
  // The negated comparison also refuses NaN. A width of 1080.5 fails the whole-pixel test, and a
  // refused size leaves the previous one in place.
  if (!(pixels.x >= 1 && pixels.y >= 1) || !whole) {
    CurrentLog().Error(fmt::format("Screen size {}x{} refused: it needs whole pixels above zero", pixels.x, pixels.y));
    return;
  }
  _screen = pixels;
}

void View::Register(ViewCamera& camera) {
  Prune();
  // Finds the place by creation index, so a camera with index 7 goes between 3 and 9 even if it
  // registers last.
  const auto at = std::upper_bound(_cameras.begin(), _cameras.end(), camera.CreationIndex(),
                                   [](uint64_t index, const Ref<ViewCamera>& c) { return index < c->CreationIndex(); });
  _cameras.insert(at, Ref<ViewCamera>(&camera));
}

void View::Prune() const {
  std::erase_if(_cameras, [](const Ref<ViewCamera>& c) { return !c; });
}

ViewCamera* View::MainCamera() const {
  Prune();
  // The main flag is tried over the whole list first, so a main camera wins even when it draws to
  // a render target.
  for (const auto& c : _cameras)
    if (c->Live() && c->main) return c.Get();
  for (const auto& c : _cameras)
    if (c->Live() && c->target.empty()) return c.Get();
  return nullptr;
}

void View::Cameras(std::vector<ViewCamera*>& out) const {
  Prune();
  const size_t first = out.size();
  for (const auto& c : _cameras)
    if (c->Live()) out.push_back(c.Get());
  // Sorts only the cameras added by this call, leaving earlier entries of out alone; the stable
  // sort keeps creation order among equal orders.
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                   [](const ViewCamera* a, const ViewCamera* b) { return a->order < b->order; });
}

void RegisterViewTypes(TypeRegistry& registry) { registry.Add<ViewCamera>("ViewCamera"); }

}  // namespace Engine
