// The bars are placed by anchors, as fractions of the cover's own rectangle on the screen.
#include "game/flow/LoadingCover.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace {
void Place(const Engine::Ref<Engine::UiBox>& bar, Engine::Vec2 min, Engine::Vec2 max) {
  if (!bar) return;
  bar->SetAnchors(min, max);
  bar->size = {0, 0};
  bar->anchored = {0, 0};
}
}  // namespace

void LoadingCover::Layout() {
  const auto* self = GetNode().Get<Engine::UiBox>();
  if (!self) return;
  const Engine::UiRect cover = self->ScreenRect();
  if (cover.Width() <= 0 || cover.Height() <= 0) return;
  const Engine::Vec2 centre = cover.Centre();
  Engine::UiRect hole{centre, centre};
  if (opening && opening->GetNode().OnInTree()) hole = opening->ScreenRect();
  // the opening in fractions of the cover, kept inside it
  auto fx = [&](float x) { return std::clamp((x - cover.min.x) / cover.Width(), 0.0f, 1.0f); };
  auto fy = [&](float y) { return std::clamp((y - cover.min.y) / cover.Height(), 0.0f, 1.0f); };
  const float x0 = fx(hole.min.x), x1 = std::max(x0, fx(hole.max.x));
  const float y0 = fy(hole.min.y), y1 = std::max(y0, fy(hole.max.y));
  Place(bottom, {0, 0}, {1, y0});
  Place(top, {0, y1}, {1, 1});
  Place(left, {0, y0}, {x0, y1});
  Place(right, {x1, y0}, {1, y1});
}
