// Scroll position <-> content offset; drags are converted from screen pixels to the position.
#include "engine/ui/UiScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Node.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiLayout.h"

namespace Engine {

namespace {
// Turns a scroll position into an offset of the content and a drag back into a position.
// SetPosition writes to the bar when there is one and to _position otherwise, and Position reads
// from the same place. DragBy changes only the position; the content moves at the next Apply.
float Clamped01(float v) { return std::isnan(v) ? 0.0f : Clamp(v, 0.0f, 1.0f); }
}  // namespace

void UiScroller::OnCreated() { Ui::Of(Rt()).Register(*this); }

float UiScroller::Position() const { return bar ? bar->Value() : _position; }

void UiScroller::SetPosition(float v) {
  if (bar) bar->SetValue(v);
  else _position = Clamped01(v);
}

float UiScroller::Overflow() const {
  const UiBox* window = GetNode().Get<UiBox>();
  if (!content || !window) return 0;
  const Vec2 w = window->LaidOutSize(), c = content->LaidOutSize();
  return std::max(0.0f, axis == UiAxis::Horizontal ? c.x - w.x : c.y - w.y);
}

void UiScroller::Apply() {
  if (!content) return;
  const float overflow = Overflow();
  // With an overflow of 300, horizontal position 0.5 gives x = -150; vertical position 1 gives y =
  // 0 and position 0 gives y = 300.
  if (axis == UiAxis::Horizontal) content->anchored.x = -Position() * overflow;
  else content->anchored.y = (1 - Position()) * overflow;
}

void UiScroller::DragBy(float screenDelta) {
  const float overflow = Overflow();
  const auto placed = UiLayout::Place(GetNode());
  if (overflow <= 0 || !placed) return;
  const float scale = std::abs(axis == UiAxis::Horizontal ? placed->scale.x : placed->scale.y);
  if (scale <= 0) return;
  // At scale 0.5 and overflow 400, a drag of 100 is 200 reference pixels, so the position drops by
  // 0.5 and the content follows the pointer.
  SetPosition(Position() - screenDelta / scale / overflow);
}

}  // namespace Engine
